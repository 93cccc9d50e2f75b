#pragma once

// The x87 unit's 80-bit format as it lies in a `long double` on x86-64:
// eight bytes of significand, then two bytes of sign and exponent, then
// padding. For the tests and benchmarks that hold the software extended real
// to the hardware; only where `long double` is that format.

#include <cfloat>
#include <cstdint>
#include <cstring>

#include "calc/extended.h"

#if (defined(__x86_64__) || defined(_M_X64)) && LDBL_MANT_DIG == 64

namespace brennola {

inline long double ToX87(const ExtendedBits& bits) noexcept {
    unsigned char raw[sizeof(long double)] = {};
    std::memcpy(raw, &bits.significand, 8);
    const auto signAndExponent =
        static_cast<std::uint16_t>(bits.exponent | (bits.negative ? 0x8000U : 0U));
    std::memcpy(raw + 8, &signAndExponent, 2);
    long double value;
    std::memcpy(&value, raw, sizeof value);
    return value;
}

inline ExtendedBits FromX87(long double value) noexcept {
    unsigned char raw[sizeof(long double)];
    std::memcpy(raw, &value, sizeof raw);
    ExtendedBits bits;
    std::memcpy(&bits.significand, raw, 8);
    std::uint16_t signAndExponent;
    std::memcpy(&signAndExponent, raw + 8, 2);
    bits.negative = (signAndExponent & 0x8000U) != 0;
    bits.exponent = static_cast<std::uint16_t>(signAndExponent & ExtendedBits::kMaxExponent);
    return bits;
}

}  // namespace brennola

#endif
