// Decimal numbers as the program reads and writes them ("0.75", "41.5", "02.01"), the same in
// every locale and with every standard library this builds with: the host's number conversions
// follow the user's locale (a decimal comma) or are missing for floating point.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vellumo {

// The double nearest to the whole of `text`: an optional "-", digits with an optional fraction,
// and an optional exponent. nullopt for anything else, also for trailing bytes.
std::optional<double> ParseDecimal(std::string_view text);

// The shortest text that ParseDecimal reads back as `value` (finite values only).
std::string DecimalText(double value);

}  // namespace vellumo
