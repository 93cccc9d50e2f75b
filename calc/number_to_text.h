#pragma once

// Number to field text: the format direction of the number texts.

#include <cstdint>
#include <string>

#include "extended.h"

namespace brennola {

// Decimal digits with a "-" for negative values; no "+", blanks or grouping.
// Never fails.
std::string IntegerToText(std::int32_t value);

// General format with 15 significant digits and RegionalDecimalMark:
//   - zero of either sign and every subnormal give "0"; infinities "INF",
//     NaNs "NAN";
//   - otherwise the magnitude 0.d1d2… × 10^E is rounded exactly to 18
//     significant digits (ties to even), then to 15 by looking at the 16th
//     digit alone (5 or more rounds up), trailing zeros removed;
//   - fixed notation for -3 ≤ E ≤ 15, else scientific "d,dddE-x" / "dE15"
//     with no "+" and no leading zeros in the exponent.
// Bit patterns no arithmetic produces: a pseudo-denormal (exponent field 0,
// integer bit set) is written by its value; unnormals, pseudo-infinities and
// pseudo-NaNs, which the processor refuses as operands, give "NAN".
// At most 23 characters. Integer arithmetic only, so the digits do not depend
// on the caller's floating-point settings, which it leaves untouched. Never
// fails. Some tens of nanoseconds over the whole range: one product with a
// tabled power of five, and an exact big-number one of some microseconds
// only where that product leaves the 18th digit's rounding open.
std::string ExtendedToText(Extended value);

}  // namespace brennola
