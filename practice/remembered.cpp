/*
 * Keeps the learner's state as short texts in a SettingsStore, one key for each value.
 * ReadRemembered parses each key by itself: a missing one leaves the default, and one its parser
 * refuses leaves the default and sets damaged. WriteRemembered uses the same keys and forms, so
 * the two functions, the name tables and the parsers have to change together.
 */
#include "practice/remembered.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <sstream>

#include "platform/decimal.h"
#include "practice/line_practice.h"

namespace vellumo {
namespace {

// A name's place in the table is the numeric value of its Languages entry; reading and writing
// both cast by it, so the order must match the enum.
constexpr std::array<std::string_view, 3> kLanguageNames{"both", "english", "chinese"};
// By TextEncoding: automatic is never written.
constexpr std::array<std::string_view, 3> kEncodingNames{"auto", "gbk", "utf8"};
// A 64-bit hash in hexadecimal, four bits to a digit.
constexpr std::size_t kLessonKeyLength = 16;

template <class Number>
std::optional<Number> ParseNumber(std::string_view text) {
  Number value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character that does not fit, so without the check of end "12px"
  // would pass as 12.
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

// "KEY:gbk KEY:utf8 ...": each lesson's choice, the latest last.
std::optional<std::vector<LessonEncodingChoice>> ParseLessonEncodings(std::string_view text) {
  std::vector<LessonEncodingChoice> choices;
  while (!text.empty()) {
    const std::size_t space = text.find(' ');
    const std::string_view item = text.substr(0, space);
    // With no space left, the item was the last one and the loop ends. Two spaces in a row give an
    // empty item, which is refused below.
    text = space == std::string_view::npos ? std::string_view() : text.substr(space + 1);
    const std::size_t colon = item.find(':');
    // One malformed item refuses the whole list, not just itself. No colon at all gives npos,
    // which fails here too.
    if (colon != kLessonKeyLength) return std::nullopt;
    // The search skips "auto", but the index is still counted from begin(), so "gbk" gives 1, its
    // TextEncoding value.
    const auto* found =
        std::find(kEncodingNames.begin() + 1, kEncodingNames.end(), item.substr(colon + 1));
    if (found == kEncodingNames.end()) return std::nullopt;
    choices.push_back({std::string(item.substr(0, colon)),
                       static_cast<TextEncoding>(found - kEncodingNames.begin())});
  }
  return choices;
}

// A window's rectangle as "left top width height"; a window is at least a pixel wide and high, and
// lies within the reach of any screen.
std::optional<bool> ParseFlag(const std::string& text) {
  // Only these two texts are flags; "true" or an empty text counts as damaged.
  return text == "1" || text == "0" ? std::optional<bool>(text == "1") : std::nullopt;
}

std::optional<Rect> ParseWindowRect(const std::string& text) {
  if (text.empty()) return Rect{};  // none kept
  std::istringstream in(text);
  Rect rect;
  std::string rest;
  constexpr int kReach = 100000;
  // Reading a fifth word has to fail: "10 20 800 600" is taken, "10 20 800 600 5" is refused.
  if (!(in >> rect.left >> rect.top >> rect.width >> rect.height) || (in >> rest) ||
      rect.width < 1 || rect.height < 1 || rect.width > kReach || rect.height > kReach ||
      std::abs(rect.left) > kReach || std::abs(rect.top) > kReach) {
    return std::nullopt;
  }
  return rect;
}

std::string WindowRectText(const Rect& rect) {
  // A rectangle without size becomes an empty text, which ParseWindowRect reads back as none kept
  // rather than as damage.
  if (rect.width < 1 || rect.height < 1) return {};
  return std::to_string(rect.left) + " " + std::to_string(rect.top) + " " +
         std::to_string(rect.width) + " " + std::to_string(rect.height);
}

}  // namespace

std::string LessonKey(std::string_view recordingPath) {
  // Written out here because the key is stored between runs, and std::hash need not give the same
  // value in another run.
  std::uint64_t hash = 14695981039346656037ULL;  // FNV-1a
  for (const char c : recordingPath) {
    hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
  }
  std::string key(kLessonKeyLength, '0');
  // Fills from the last digit backwards, taking the low four bits each time. Small hashes keep
  // their leading zeros: 0x2f ends in "2f" after fourteen zeros, so the length
  // ParseLessonEncodings checks always holds.
  for (std::size_t at = kLessonKeyLength; at-- > 0; hash >>= 4)
    key[at] = "0123456789abcdef"[hash & 15];
  return key;
}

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
    // The comparison is exact: the text written for a speed must parse back to the very same
    // double, or the speed is refused and counted as damaged.
    const bool known = speed && std::find(kSpeeds.begin(), kSpeeds.end(), *speed) != kSpeeds.end();
    return known ? speed : std::nullopt;
  });
  ReadValue(store, "textSize", v.textSize, damaged, [](const std::string& s) {
    const std::optional<int> size = ParseNumber<int>(s);
    const bool fits = size && *size >= kSmallestTextSize && *size <= kLargestTextSize;
    return fits ? size : std::nullopt;
  });
  ReadValue(store, "sentenceMode", v.sentenceMode, damaged, ParseFlag);
  ReadValue(store, "longLinesFitted", v.longLinesFitted, damaged, ParseFlag);
  ReadValue(store, "repeat", v.repeatTimes, damaged, [](const std::string& s) {
    const std::optional<int> times = ParseNumber<int>(s);
    // The same test SetRepeatTimes uses, so a count taken here is not turned into 0 there.
    return times && LinePractice::IsRepeatCount(*times) ? times : std::nullopt;
  });
  ReadValue(store, "languages", v.languages, damaged, [](const std::string& s) {
    const auto* found = std::find(kLanguageNames.begin(), kLanguageNames.end(), s);
    return found != kLanguageNames.end()
               ? std::optional<Languages>(static_cast<Languages>(found - kLanguageNames.begin()))
               : std::nullopt;
  });
  ReadValue(store, "lessonEncodings", v.lessonEncodings, damaged, ParseLessonEncodings);
  ReadValue(store, "playWindow", v.playWindow, damaged, ParseWindowRect);
  ReadValue(store, "readingWindow", v.readingWindow, damaged, ParseWindowRect);
  return read;
}

void WriteRemembered(SettingsStore& store, const Remembered& values) {
  store.Write("folder", values.folder);
  store.Write("lesson", values.lesson);
  // The reader refuses negative positions, so they are written as 0. With 0.0 as the first
  // argument, std::max gives 0.0 for a NaN as well.
  store.Write("position", DecimalText(std::max(0.0, values.positionSeconds)));
  store.Write("speed", DecimalText(values.speed));
  store.Write("textSize", std::to_string(values.textSize));
  store.Write("sentenceMode", values.sentenceMode ? "1" : "0");
  store.Write("longLinesFitted", values.longLinesFitted ? "1" : "0");
  store.Write("repeat", std::to_string(values.repeatTimes));
  store.Write("languages", kLanguageNames[static_cast<std::size_t>(values.languages)]);
  std::string encodings;
  // Order is kept, as the latest choice stands last. An entry of kAutomatic must not be in the
  // list: it would be written as "auto", and the next read would refuse the whole list.
  for (const LessonEncodingChoice& choice : values.lessonEncodings) {
    // The space goes only between items, since a leading one would read back as an empty item.
    if (!encodings.empty()) encodings += ' ';
    encodings += choice.lesson + ":" +
                 std::string(kEncodingNames[static_cast<std::size_t>(choice.encoding)]);
  }
  store.Write("lessonEncodings", encodings);
  store.Write("playWindow", WindowRectText(values.playWindow));
  store.Write("readingWindow", WindowRectText(values.readingWindow));
}

}  // namespace vellumo
