#pragma once

// The second stage of the parse direction: a scanned decimal text to the
// extended real nearest to it. Internal to the numeric core.

#include <bit>
#include <cstddef>
#include <cstdint>

#include "extended.h"
#include "number_grammar.h"
#include "powers_of_five.h"
#include "rounding.h"

namespace brennola::detail {

// The magnitude of M × 10^scale for a scanned text, as an extended real:
//   - M, the mantissa digits as one whole number, is accumulated digit by
//     digit as M × 10 + digit, the product and the sum each rounded to 64
//     significant bits (to nearest, ties to even), so exact below 2^64;
//   - M × 10^scale is then rounded once, to nearest with ties to even, to a
//     normal or subnormal extended real or to zero; a scale of -5120 or
//     below gives zero by definition.
// Gives an infinity when M or the result lies beyond the largest extended
// real. The sign is the caller's: the magnitude comes out positive. Integer
// arithmetic only: one product with a tabled power of five, and an exact
// big-number one only for the rare product too close to a rounding boundary
// for the table's precision. Inline below for the texts typed into fields:
// a whole number, or M below 2^64 scaled by 10^-1 … 10^-27.
[[gnu::always_inline]] inline ExtendedBits DecimalToBinary(const DecimalText& text) noexcept;

// The same for every text, out of line.
ExtendedBits GeneralDecimalToBinary(const DecimalText& text) noexcept;

// M × 10^-k for 0 < M < 2^64 and 1 ≤ k ≤ 27: one product with the tabled
// 5^-k, and a normal result whatever M and k. Zero where that product
// leaves the rounding open.
[[gnu::always_inline]] inline ExtendedBits SmallQuotient(std::uint64_t m, int k) noexcept {
    const int zeros = std::countl_zero(m);
    const std::uint64_t x = m << zeros;
    const TablePower& entry = kSmallReciprocals[static_cast<std::size_t>(k)];
    // x × bits has 191 or 192 bits: the upper 128 of them, and one more
    // below where the product is one bit short.
    const Uint128 low = MultiplyWide(x, Low64(entry.bits));
    const Uint128 upper = MultiplyWide(x, High64(entry.bits)) + High64(low);
    const bool full = (High64(upper) >> 63) != 0;
    std::uint64_t significand = full ? High64(upper) : (High64(upper) << 1) | (Low64(upper) >> 63);
    const std::uint64_t rest = full ? Low64(upper) : (Low64(upper) << 1) | (Low64(low) >> 63);
    // The truncated power leaves less than 3 units of `rest` out, so only a
    // rest just below the half is undecided.
    const Rounding rounding = RoundingWithin(rest, kHalfWord, 3);
    if (rounding == Rounding::kUnsure) {
        return {};
    }
    int biased = entry.exponent + (full ? 128 : 127) - zeros - k + 63 + ExtendedBits::kExponentBias;
    if (rounding == Rounding::kUp && ++significand == 0) {
        significand = ExtendedBits::kIntegerBit;
        ++biased;
    }
    return {false, static_cast<std::uint16_t>(biased), significand};
}

[[gnu::always_inline]] inline ExtendedBits DecimalToBinary(const DecimalText& text) noexcept {
    if (text.rest.empty() && text.leading != 0) {
        if (text.scale == 0) {
            // A whole number below 2^64: exact, only shifted into place.
            const int zeros = std::countl_zero(text.leading);
            return {false, static_cast<std::uint16_t>(ExtendedBits::kExponentBias + 63 - zeros),
                    text.leading << zeros};
        }
        if (text.scale < 0 && text.scale >= -kMaxSmallFivePower) {
            const ExtendedBits quotient =
                SmallQuotient(text.leading, static_cast<int>(-text.scale));
            if (quotient.exponent != 0) {
                return quotient;
            }
        }
    }
    return GeneralDecimalToBinary(text);
}

}  // namespace brennola::detail
