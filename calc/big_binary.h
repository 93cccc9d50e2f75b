#pragma once

// Exact products and quotients by powers of five, for the decimal scale of
// the text-to-number conversion when one hardware operation cannot round
// correctly. Internal to the numeric core.

#include <cstdint>

#include "uint128.h"

namespace brennola::detail {

// An exact value cut down to its leading bits: (bits + f) × 2^exponent with
// 0 ≤ f < 1, and `sticky` set exactly when f > 0. That is all a correct
// rounding needs to know of the bits that were cut off.
struct BinaryHead {
    Uint128 bits = 0;
    std::int64_t exponent = 0;
    bool sticky = false;
};

// significand × 5^n for n ≥ 0, computed exactly and cut to its leading 128
// bits (all of them, with no sticky, when it has no more).
BinaryHead MultiplyByPowerOfFive(std::uint64_t significand, std::int64_t n);

// significand ÷ 5^n for n ≥ 1 and significand ≠ 0, by exact long division:
// `bits` holds the first 66 or 67 significant bits of the quotient and
// `sticky` tells whether the remainder is non-zero.
BinaryHead DivideByPowerOfFive(std::uint64_t significand, std::int64_t n);

}  // namespace brennola::detail
