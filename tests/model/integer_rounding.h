#pragma once

// Rounding extended reals to 32-bit integers, and integer division.

#include <cstdint>

#include "exact_extended.h"

namespace brennola::model {

// The nearest integer, ties to even; EInvalidOp when it lies outside
// -2147483648 … 2147483647, and for infinities and NaNs.
std::int32_t RoundToInt32(const Real& value);

// The quotient truncated toward zero; EDivByZero for a divisor 0 and
// EIntOverflow when the quotient does not fit in 32 bits.
std::int32_t DivideTruncating(std::int32_t dividend, std::int32_t divisor);

}  // namespace brennola::model
