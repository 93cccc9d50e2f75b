#pragma once

// The second stage of the parse direction: a scanned decimal text to the
// extended real nearest to it. Internal to the numeric core.

#include "extended.h"
#include "number_grammar.h"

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
// for the table's precision.
ExtendedBits DecimalToBinary(const DecimalText& text) noexcept;

}  // namespace brennola::detail
