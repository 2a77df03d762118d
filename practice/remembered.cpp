#include "practice/remembered.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "platform/decimal.h"
#include "practice/line_practice.h"

namespace vellumo {
namespace {

constexpr std::array<std::string_view, 3> kLanguageNames{"both", "english", "chinese"};

template <class Number>
std::optional<Number> ParseNumber(std::string_view text) {
  Number value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Reads `key` into `value` when it is there and `accept` takes it; a value that is there and is
// not taken marks the whole read as damaged.
template <class Value, class Parse>
void ReadValue(const SettingsStore& store, std::string_view key, Value& value, bool& damaged,
               Parse parse) {
  const std::optional<std::string> text = store.Read(key);
  if (!text) return;
  const std::optional<Value> parsed = parse(*text);
  if (parsed) {
    value = *parsed;
  } else {
    damaged = true;
  }
}

}  // namespace

RememberedRead ReadRemembered(const SettingsStore& store) {
  RememberedRead read;
  Remembered& v = read.values;
  bool& damaged = read.damaged;
  const auto text = [](const std::string& s) { return std::optional<std::string>(s); };
  ReadValue(store, "folder", v.folder, damaged, text);
  ReadValue(store, "lesson", v.lesson, damaged, text);
  ReadValue(store, "position", v.positionSeconds, damaged, [](const std::string& s) {
    const std::optional<double> seconds = ParseDecimal(s);
    return seconds && std::isfinite(*seconds) && *seconds >= 0 ? seconds : std::nullopt;
  });
  ReadValue(store, "speed", v.speed, damaged, [](const std::string& s) {
    const std::optional<double> speed = ParseDecimal(s);
    const bool known = speed && std::find(kSpeeds.begin(), kSpeeds.end(), *speed) != kSpeeds.end();
    return known ? speed : std::nullopt;
  });
  ReadValue(store, "textSize", v.textSize, damaged, [](const std::string& s) {
    const std::optional<int> size = ParseNumber<int>(s);
    const bool fits = size && *size >= kSmallestTextSize && *size <= kLargestTextSize;
    return fits ? size : std::nullopt;
  });
  ReadValue(store, "sentenceMode", v.sentenceMode, damaged, [](const std::string& s) {
    return s == "1" || s == "0" ? std::optional<bool>(s == "1") : std::nullopt;
  });
  ReadValue(store, "repeat", v.repeatTimes, damaged, [](const std::string& s) {
    const std::optional<int> times = ParseNumber<int>(s);
    return times && LinePractice::IsRepeatCount(*times) ? times : std::nullopt;
  });
  ReadValue(store, "languages", v.languages, damaged, [](const std::string& s) {
    const auto* found = std::find(kLanguageNames.begin(), kLanguageNames.end(), s);
    return found != kLanguageNames.end()
               ? std::optional<Languages>(static_cast<Languages>(found - kLanguageNames.begin()))
               : std::nullopt;
  });
  return read;
}

void WriteRemembered(SettingsStore& store, const Remembered& values) {
  store.Write("folder", values.folder);
  store.Write("lesson", values.lesson);
  store.Write("position", DecimalText(std::max(0.0, values.positionSeconds)));
  store.Write("speed", DecimalText(values.speed));
  store.Write("textSize", std::to_string(values.textSize));
  store.Write("sentenceMode", values.sentenceMode ? "1" : "0");
  store.Write("repeat", std::to_string(values.repeatTimes));
  store.Write("languages", kLanguageNames[static_cast<std::size_t>(values.languages)]);
}

}  // namespace vellumo
