#pragma once

// The six-byte real: narrowing from an extended real and widening back, in
// exact rationals.

#include <array>
#include <cstdint>

#include "extended.h"

namespace brennola::model {

using SixBytes = std::array<std::uint8_t, 6>;

// The magnitude rounded to 40 significant bits, to nearest with ties away
// from zero; zero bytes when the biased exponent (bias 129) comes out 0 or
// less; EOverflow when it reaches 256, and for infinities and NaNs. The
// operand is an extended real, so every magnitude below the smallest normal
// one (whose exponent is far below the format's) also gives zero.
SixBytes Narrow(const Real& value);

// Exact: (-1)^sign × 2^(e-129) × (1 + f/2^39), or +0 for e = 0.
Real Widen(const SixBytes& bytes);

}  // namespace brennola::model
