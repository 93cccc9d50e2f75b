#pragma once

// The six-byte real: a 48-bit floating-point format in which the price
// calculation holds its money values between steps. No arithmetic is done in
// it; values enter by narrowing from an extended real and leave by widening.
//
//   byte 0      biased exponent e, bias 129; e = 0 is the value zero
//   bytes 1-4   fraction bits 0-31 (least significant first)
//   byte 5      bits 0-6: fraction bits 32-38; bit 7: sign
//
// Value: (-1)^sign × 2^(e-129) × (1 + f/2^39). 40 significant bits; no
// infinities, NaNs, denormals or negative zero. Magnitudes run from 2^-128
// to 2^127 - 2^87.

#include <array>
#include <cstdint>

#include "extended.h"

namespace brennola {

class SixByteReal {
public:
    static constexpr int kExponentBias = 129;
    static constexpr int kFractionBits = 39;
    // e = E - kExtendedExponentOffset, E the biased extended exponent.
    static constexpr int kExtendedExponentOffset = ExtendedBits::kExponentBias - kExponentBias;

    using Bytes = std::array<std::uint8_t, 6>;

    constexpr SixByteReal() noexcept = default;  // zero
    static constexpr SixByteReal FromBytes(const Bytes& bytes) noexcept {
        SixByteReal real;
        real.bytes_ = bytes;
        return real;
    }

    // Rounds the magnitude to 40 significant bits, to nearest with ties away
    // from zero (only the highest dropped bit is looked at). Magnitudes below
    // 2^-128 - 2^-169 become zero (six zero bytes, whatever the sign).
    // Raises EOverflow from 2^127 - 2^86 on, and for infinities and NaNs.
    static SixByteReal Narrow(Extended value);

    // Exact. Byte 0 = 0 gives +0 whatever the other bytes hold.
    Extended Widen() const noexcept;

    constexpr const Bytes& bytes() const noexcept { return bytes_; }

    friend constexpr bool operator==(const SixByteReal&, const SixByteReal&) = default;

private:
    Bytes bytes_{};
};

}  // namespace brennola
