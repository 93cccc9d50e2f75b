#pragma once

// The second stage of the format direction: 18 rounded digits to the
// field text. Internal to the numeric core.

#include <string>

#include "binary_to_decimal.h"

namespace brennola::detail {

// At most 23 characters: "-", 15 digits, the separator, "E-" and 4 digits.
inline constexpr int kMaxTextLength = 23;

// The text of ±0.d1…d18 × 10^exponent: the 18 digits cut to 15 by the 16th
// digit alone (5 or more adds one unit in the 15th place, carrying up to a
// single 1 one place higher), trailing zeros removed; fixed notation with
// `mark` for -3 ≤ exponent ≤ 15, else scientific "d,ddE-x" with no "+" and
// no leading zeros in the exponent.
std::string LayOutDecimal(bool negative, Decimal18 rounded, char mark);

}  // namespace brennola::detail
