#pragma once

// Numbers to field texts: whole numbers, and extended reals in the general
// format with 15 significant digits.

#include <cstdint>
#include <string>

#include "extended.h"

namespace brennola::model {

// Decimal digits, "-" before a negative value.
std::string FormatInteger(std::int32_t value);

// "0" for zeros and subnormals, "INF" and "NAN"; otherwise the magnitude
// rounded exactly to 18 significant digits (ties to even), then to 15 by the
// 16th digit alone, trailing zeros removed, in fixed notation for decimal
// exponents -3 … 15 and scientific notation outside, with `mark` as the
// decimal separator.
std::string FormatExtended(const Real& value, char mark);

}  // namespace brennola::model
