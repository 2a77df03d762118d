#include "platform/decimal.h"

#include <array>
#include <cstdint>
#include <locale>
#include <sstream>

namespace vellumo {
namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Digits, an optional fraction and an optional exponent, the form the slow path may read.
bool IsDecimalForm(std::string_view text) {
  std::size_t at = text.starts_with('-') ? 1 : 0;
  std::size_t digits = 0;
  for (; at < text.size() && IsDigit(text[at]); ++at) ++digits;
  if (at < text.size() && text[at] == '.') {
    for (++at; at < text.size() && IsDigit(text[at]); ++at) ++digits;
  }
  if (digits == 0) return false;
  if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
    ++at;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
    const std::size_t exponentStart = at;
    while (at < text.size() && IsDigit(text[at])) ++at;
    if (at == exponentStart) return false;
  }
  return at == text.size();
}

// Up to 15 digits and a fraction of up to 22: the digits as an integer and the power of ten are
// both exact doubles, so one division gives the nearest double. nullopt for any other text.
std::optional<double> ParseShortDecimal(std::string_view text) {
  static constexpr std::array<double, 23> kPowers{1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                  1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                  1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  const bool negative = text.starts_with('-');
  std::uint64_t mantissa = 0;
  int digits = 0;
  int fractionDigits = 0;
  bool inFraction = false;
  for (std::size_t at = negative ? 1 : 0; at < text.size(); ++at) {
    const char c = text[at];
    if (c == '.' && !inFraction) {
      inFraction = true;
      continue;
    }
    if (!IsDigit(c) || ++digits > 15) return std::nullopt;
    mantissa = mantissa * 10 + static_cast<std::uint64_t>(c - '0');
    if (inFraction) ++fractionDigits;
  }
  if (digits == 0) return std::nullopt;
  const double value = static_cast<double>(mantissa) / kPowers[fractionDigits];
  return negative ? -value : value;
}

}  // namespace

std::optional<double> ParseDecimal(std::string_view text) {
  if (!IsDecimalForm(text)) return std::nullopt;
  if (const std::optional<double> quick = ParseShortDecimal(text)) return quick;
  std::istringstream in{std::string(text)};
  in.imbue(std::locale::classic());
  double value = 0;
  in >> value;
  if (in.fail()) return std::nullopt;
  return value;
}

std::string DecimalText(double value) {
  std::string text;
  for (int precision = 1; precision <= 17; ++precision) {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out.precision(precision);
    out << value;
    text = out.str();
    if (ParseDecimal(text) == value) break;
  }
  return text;
}

}  // namespace vellumo
