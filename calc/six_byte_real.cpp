#include "six_byte_real.h"

#include "errors.h"

namespace brennola {

namespace {

constexpr int kDroppedBits = ExtendedBits::kSignificandBits - 1 - SixByteReal::kFractionBits;  // 24
constexpr std::uint64_t kFractionMask = (std::uint64_t{1} << SixByteReal::kFractionBits) - 1;

}  // namespace

SixByteReal SixByteReal::Narrow(Extended value) {
    const ExtendedBits bits = value.Bits();

    // The 40 leading bits of the significand, plus the highest dropped bit:
    // round to nearest, ties away from zero.
    std::uint64_t rounded =
        (bits.significand >> kDroppedBits) + ((bits.significand >> (kDroppedBits - 1)) & 1U);
    int exponent = bits.exponent;
    if (rounded >> (kFractionBits + 1) != 0) {
        // Carried out of the 40 bits: the value rounded up to the next power
        // of two, whose fraction is zero.
        rounded = 0;
        ++exponent;
    }

    const int e = exponent - kExtendedExponentOffset;
    if (e <= 0) {
        return SixByteReal();  // zero, denormals and every tiny magnitude
    }
    if (e >= 256) {
        throw EOverflow();  // also infinities and NaNs, whose exponent is 7FFF
    }

    const std::uint64_t fraction = rounded & kFractionMask;
    Bytes bytes;
    bytes[0] = static_cast<std::uint8_t>(e);
    for (int i = 1; i <= 5; ++i) {
        bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(fraction >> (8 * (i - 1)));
    }
    if (bits.negative) {
        bytes[5] = static_cast<std::uint8_t>(bytes[5] | 0x80U);
    }
    return FromBytes(bytes);
}

Extended SixByteReal::Widen() const noexcept {
    if (bytes_[0] == 0) {
        return Extended();
    }
    std::uint64_t fraction = bytes_[5] & 0x7FU;
    for (int i = 4; i >= 1; --i) {
        fraction = (fraction << 8) | bytes_[static_cast<std::size_t>(i)];
    }
    ExtendedBits bits;
    bits.negative = (bytes_[5] & 0x80U) != 0;
    bits.exponent = static_cast<std::uint16_t>(bytes_[0] + kExtendedExponentOffset);
    bits.significand = ExtendedBits::kIntegerBit | (fraction << kDroppedBits);
    return Extended::FromBits(bits);
}

}  // namespace brennola
