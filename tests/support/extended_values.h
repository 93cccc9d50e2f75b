#pragma once

// Extended values for the test tables, built from integers so that a table
// means the same on every processor and compiler, and the few conversions to
// the machine's own floating-point types that the cross-checks with the C
// library need.

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>

#include "calc/extended.h"

namespace brennola::test_support {

constexpr std::uint64_t kIntegerBit = ExtendedBits::kIntegerBit;

// significand × 2^exponent, which must be an extended real: a value that
// would lose a bit, or lies beyond the range, stops the test program, so that
// no table row is silently rounded.
inline Extended Binary(std::uint64_t significand, int exponent) {
    if (significand == 0) {
        return Extended();
    }
    const int shift = std::countl_zero(significand);
    std::uint64_t normalised = significand << shift;
    // The biased exponent of the normalised significand's integer bit.
    int field = exponent - shift + 63 + ExtendedBits::kExponentBias;
    if (field < 1) {
        const int right = 1 - field;
        if (right >= 64 || (normalised & ((std::uint64_t{1} << right) - 1)) != 0) {
            std::fprintf(stderr, "Binary(%#llx, %d) is no extended real\n",
                         static_cast<unsigned long long>(significand), exponent);
            std::abort();
        }
        normalised >>= right;
        field = 0;
    }
    if (field >= ExtendedBits::kMaxExponent) {
        std::fprintf(stderr, "Binary(%#llx, %d) is beyond the extended range\n",
                     static_cast<unsigned long long>(significand), exponent);
        std::abort();
    }
    return Extended::FromBits({false, static_cast<std::uint16_t>(field), normalised});
}

// The exact value of a double: every double is an extended real.
inline Extended FromDouble(double value) {
    const bool negative = std::signbit(value);
    Extended magnitude;
    if (std::isnan(value)) {
        magnitude = Extended::FromBits({false, ExtendedBits::kMaxExponent, 0xC000000000000000ULL});
    } else if (std::isinf(value)) {
        magnitude = Extended::FromBits({false, ExtendedBits::kMaxExponent, kIntegerBit});
    } else if (value != 0) {
        int exponent = 0;
        const double fraction = std::frexp(std::fabs(value), &exponent);  // [0.5, 1)
        magnitude = Binary(static_cast<std::uint64_t>(std::ldexp(fraction, 53)), exponent - 53);
    }
    return negative ? -magnitude : magnitude;
}

inline const Extended kLargestFinite = Extended::FromBits({false, 0x7FFE, ~std::uint64_t{0}});
inline const Extended kSmallestNormal = Extended::FromBits({false, 1, kIntegerBit});
inline const Extended kSmallestSubnormal = Extended::FromBits({false, 0, 1});
inline const Extended kInfinity = Extended::FromBits({false, 0x7FFF, kIntegerBit});
inline const Extended kQuietNaN = Extended::FromBits({false, 0x7FFF, 0xC000000000000000ULL});

// The binary exponent q of a finite value = significand × 2^q.
inline int BinaryExponent(const ExtendedBits& bits) {
    const int field = bits.exponent == 0 ? 1 : bits.exponent;
    return field - ExtendedBits::kExponentBias - 63;
}

// The nearest double, for approximate checks.
inline double ToDouble(Extended value) {
    const ExtendedBits bits = value.Bits();
    const double magnitude =
        std::ldexp(static_cast<double>(bits.significand), BinaryExponent(bits));
    return bits.negative ? -magnitude : magnitude;
}

// "{false, 0x3FFF, 0x8000000000000000}", the way a table row writes it.
inline std::string Describe(const ExtendedBits& bits) {
    char text[64];
    std::snprintf(text, sizeof text, "{%s, 0x%04X, 0x%016llX}", bits.negative ? "true" : "false",
                  static_cast<unsigned>(bits.exponent),
                  static_cast<unsigned long long>(bits.significand));
    return text;
}

// Where long double holds every extended real exactly (the x87 format
// itself, or IEEE binary128), the C library's conversions of long double
// are an independent check of the number texts.
#if LDBL_MANT_DIG >= 64 && LDBL_MAX_EXP >= 16384 && LDBL_MIN_EXP <= -16381
#define BRENNOLA_TEST_LONG_DOUBLE_HOLDS_EXTENDED 1

inline long double ToLongDouble(Extended value) {
    const ExtendedBits bits = value.Bits();
    const long double magnitude =
        std::ldexp(static_cast<long double>(bits.significand), BinaryExponent(bits));
    return bits.negative ? -magnitude : magnitude;
}

#else
#define BRENNOLA_TEST_LONG_DOUBLE_HOLDS_EXTENDED 0
#endif

// Where long double is the extended real itself, a correctly rounding
// strtold gives the very bits a correctly rounded conversion must.
#if LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384 && LDBL_MIN_EXP == -16381
#define BRENNOLA_TEST_LONG_DOUBLE_IS_EXTENDED 1

// Exact for every finite long double; infinities and NaNs as their patterns.
inline Extended FromLongDouble(long double value) {
    const bool negative = std::signbit(value);
    Extended magnitude;
    if (std::isnan(value)) {
        magnitude = kQuietNaN;
    } else if (std::isinf(value)) {
        magnitude = kInfinity;
    } else if (value != 0) {
        int exponent = 0;
        const long double fraction = std::frexp(std::fabs(value), &exponent);  // [0.5, 1)
        magnitude = Binary(static_cast<std::uint64_t>(std::ldexp(fraction, 64)), exponent - 64);
    }
    return negative ? -magnitude : magnitude;
}

#else
#define BRENNOLA_TEST_LONG_DOUBLE_IS_EXTENDED 0
#endif

}  // namespace brennola::test_support

namespace brennola {

// GoogleTest prints an extended value by its fields.
inline void PrintTo(const Extended& value, std::ostream* out) {
    *out << test_support::Describe(value.Bits());
}

}  // namespace brennola
