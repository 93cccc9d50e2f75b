/*
 * Packs a value as a biased exponent byte, a 39-bit fraction and a sign bit, and unpacks it again;
 * the leading 1 of the significand is implied and not stored. The range is judged on the exponent
 * after rounding, because a carry can raise it by one.
 */
#include "six_byte_real.h"

#include "errors.h"

namespace brennola::model {

namespace {

constexpr long kBias = 129;
constexpr long kFractionBits = 39;

}  // namespace

SixBytes Narrow(const Real& value) {
    if (!value.IsFinite()) {
        RaiseOverflow();
    }
    SixBytes bytes{};
    // Zero has no leading bit for FloorLog2 to find.
    if (value.magnitude == 0) {
        return bytes;
    }
    long exponent = FloorLog2(value.magnitude);
    // n/2^39 with 2^39 ≤ n < 2^40: the leading 40 bits and what is dropped.
    const mpq_class scaled = value.magnitude / PowerOfTwo(exponent - kFractionBits);
    mpz_class rounded;
    mpz_fdiv_q(rounded.get_mpz_t(), scaled.get_num_mpz_t(), scaled.get_den_mpz_t());
    if (scaled - rounded >= mpq_class(1, 2)) {
        ++rounded;  // ties away from zero
    }
    // A significand of forty ones can round up to 2^40; half of that with the next exponent is the
    // same value.
    if (rounded == mpz_class(1) << (kFractionBits + 1)) {
        rounded >>= 1;
        ++exponent;
    }
    const long e = exponent + kBias;
    if (e <= 0) {
        return bytes;
    }
    if (e >= 256) {
        RaiseOverflow();
    }
    const mpz_class fraction = rounded - (mpz_class(1) << kFractionBits);
    // The exponent comes first, then the fraction from its lowest byte up. -1.5 has e = 129 and
    // fraction 2^38, so byte 0 is 0x81 and byte 5 is 0x40, then 0xC0 with the sign.
    bytes[0] = static_cast<std::uint8_t>(e);
    for (int i = 1; i <= 5; ++i) {
        const mpz_class byte = (fraction >> (8 * (i - 1))) & 0xFF;
        bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(byte.get_ui());
    }
    if (value.negative) {
        bytes[5] = static_cast<std::uint8_t>(bytes[5] | 0x80);
    }
    return bytes;
}

Real Widen(const SixBytes& bytes) {
    Real real;
    // Byte 0 alone marks zero; the other bytes, the sign bit included, are ignored.
    if (bytes[0] == 0) {
        return real;
    }
    mpz_class fraction = bytes[5] & 0x7F;
    for (int i = 4; i >= 1; --i) {
        fraction = (fraction << 8) + bytes[static_cast<std::size_t>(i)];
    }
    real.negative = (bytes[5] & 0x80) != 0;
    real.magnitude = (1 + mpq_class(fraction) / PowerOfTwo(kFractionBits)) *
                     PowerOfTwo(static_cast<long>(bytes[0]) - kBias);
    return real;
}

}  // namespace brennola::model
