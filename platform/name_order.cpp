/*
 * Sorts names through byte keys in which numbers compare by value. The key builder walks a name
 * once, turning each run of ASCII digits or Chinese numerals into the same marked form and
 * lowering the other bytes. The sort builds all keys first, orders key and name pairs, and moves
 * the names back.
 */
#include "platform/name_order.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>

#include "platform/ascii_case.h"
#include "platform/utf8.h"

namespace vellumo {
namespace {

// A number's place in a key: before every letter, and its count of digits first, so that 9 comes
// before 10.
constexpr char kNumberMark = '\x01';

std::optional<int> ChineseDigit(char32_t c) {
  switch (c) {
    case U'零':
    case U'〇':
      return 0;
    case U'一':
      return 1;
    case U'二':
    case U'两':
      return 2;
    case U'三':
      return 3;
    case U'四':
      return 4;
    case U'五':
      return 5;
    case U'六':
      return 6;
    case U'七':
      return 7;
    case U'八':
      return 8;
    case U'九':
      return 9;
    default:
      return std::nullopt;
  }
}

std::optional<std::uint64_t> ChineseUnit(char32_t c) {
  switch (c) {
    case U'十':
      return 10;
    case U'百':
      return 100;
    case U'千':
      return 1000;
    case U'万':
      return 10000;
    default:
      return std::nullopt;
  }
}

// The value of Chinese numerals: 十二 12, 二十 20, 一百零五 105, 三万 30000; written digit by digit
// without units (一〇五), 105 too.
std::uint64_t ChineseValue(const std::vector<char32_t>& numerals) {
  const bool positional = std::none_of(numerals.begin(), numerals.end(),
                                       [](char32_t c) { return ChineseUnit(c).has_value(); });
  std::uint64_t total = 0;
  if (positional) {
    for (const char32_t c : numerals)
      total = total * 10 + static_cast<std::uint64_t>(*ChineseDigit(c));
    return total;
  }
  // `section` gathers the part below 万, and `digit` waits for its unit. In 一百零五, 1 times 100 goes
  // to `section`, 零 sets the digit to 0, 五 replaces it with 5, and the end adds them to 105.
  std::uint64_t section = 0;
  std::uint64_t digit = 0;
  bool digitSeen = false;
  for (const char32_t c : numerals) {
    if (const std::optional<int> d = ChineseDigit(c)) {
      digit = static_cast<std::uint64_t>(*d);
      digitSeen = true;
      continue;
    }
    const std::uint64_t unit = *ChineseUnit(c);
    if (unit == 10000) {
      // 万 multiplies all gathered before it: 十二万 has section 10 and digit 2, giving 120000.
      total += (section + digit) * unit;
      section = 0;
    } else {
      section += (digitSeen ? digit : 1) * unit;  // 十 alone is ten
    }
    digit = 0;
    digitSeen = false;
  }
  return total + section + digit;
}

void AppendNumber(std::string& key, std::string digits) {
  // "007" becomes "7". For "000" nothing but zeros is found, and the bound of size minus one keeps
  // the last, giving "0". `digits` must not be empty, or that bound would wrap around.
  digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size() - 1));
  key += kNumberMark;
  // The count must fit one char, so it stops at 127; numbers longer than that are compared by
  // their digits alone.
  key += static_cast<char>(std::min<std::size_t>(digits.size(), 0x7F));
  key += digits;
}

bool IsChineseNumeral(char32_t c) {
  return ChineseDigit(c).has_value() || ChineseUnit(c).has_value();
}

}  // namespace

std::string NameOrderKey(std::string_view name) {
  std::string key;
  key.reserve(name.size() + 4);
  std::size_t pos = 0;
  while (pos < name.size()) {
    if (name[pos] >= '0' && name[pos] <= '9') {
      std::size_t end = pos;
      while (end < name.size() && name[end] >= '0' && name[end] <= '9') ++end;
      AppendNumber(key, std::string(name.substr(pos, end - pos)));
      pos = end;
      continue;
    }
    std::vector<char32_t> numerals;
    std::size_t end = pos;
    for (std::optional<Utf8Character> c;
         (c = DecodeUtf8At(name, end)) && IsChineseNumeral(c->codePoint); end += c->length) {
      numerals.push_back(c->codePoint);
    }
    if (!numerals.empty()) {
      AppendNumber(key, std::to_string(ChineseValue(numerals)));
      pos = end;
      continue;
    }
    key += LowerAscii(name[pos]);
    ++pos;
  }
  return key;
}

void SortInNameOrder(std::vector<std::string>& names) {
  // Each key is made once, not at every comparison: a folder may hold thousands.
  std::vector<std::pair<std::string, std::string>> keyed;
  keyed.reserve(names.size());
  for (std::string& name : names) {
    std::string key = NameOrderKey(name);
    keyed.emplace_back(std::move(key), std::move(name));
  }
  // Equal keys fall back to the original name, so "Unit 2" comes before "unit 02" whatever order
  // they arrived in.
  std::sort(keyed.begin(), keyed.end());
  for (std::size_t i = 0; i < names.size(); ++i) names[i] = std::move(keyed[i].second);
}

}  // namespace vellumo
