#pragma once

// Extended reals as exact rationals, and the one rounding every operation of
// the calculations ends with: to a 64-bit significand, to nearest with ties
// to even, down into the subnormals, with the extended range as the limit;
// the rounding to 32-bit integers and the integer division beside it.
// Nothing here touches floating-point hardware; the core's ExtendedBits
// carry bit patterns in and out.

#include <gmpxx.h>

#include <cstdint>
#include <optional>

#include "calc/extended.h"

namespace brennola::model {

// An extended real: sign and exact magnitude, or an infinity, or a NaN.
struct Real {
    enum class Kind { kFinite, kInfinite, kNaN };
    Kind kind = Kind::kFinite;
    bool negative = false;
    mpq_class magnitude;  // exact; only meaningful when finite

    bool IsFinite() const { return kind == Kind::kFinite; }
    bool IsZero() const { return IsFinite() && magnitude == 0; }
    // The signed value of a finite real.
    mpq_class Value() const { return negative ? mpq_class(-magnitude) : magnitude; }
};

// The 80-bit fields: sign, biased exponent, significand with the integer bit.
struct Pattern {
    bool negative = false;
    std::uint16_t exponent = 0;
    std::uint64_t significand = 0;

    friend bool operator==(const Pattern&, const Pattern&) = default;
};

inline constexpr long kExponentBias = 16383;
// Weight of the last significand bit of the smallest subnormal.
inline constexpr long kSmallestBitExponent = 1 - kExponentBias - 63;
// The smallest normal magnitude is 2^kSmallestNormalExponent.
inline constexpr long kSmallestNormalExponent = 1 - kExponentBias;
// A rounded magnitude of 2^kOverflowExponent or more is beyond the range.
inline constexpr long kOverflowExponent = 16384;

mpq_class PowerOfTwo(long n);
mpq_class PowerOfTen(long n);

// 64-bit values to and from GMP's integers, whatever the width of unsigned
// long (32 bits on 32-bit targets). ToUint64 takes 0 ≤ value < 2^64.
mpz_class FromUint64(std::uint64_t value);
std::uint64_t ToUint64(const mpz_class& value);

// floor(log2 q) for q > 0.
long FloorLog2(const mpq_class& q);

// The nearest integer to q ≥ 0, ties to even.
mpz_class RoundHalfEven(const mpq_class& q);

// Rounds an exact magnitude ≥ 0 to the nearest extended magnitude, ties to
// even: 64 significant bits for normal results, multiples of 2^-16445 below.
// Nothing when the rounded magnitude is 2^16384 or more.
std::optional<mpq_class> RoundMagnitude(const mpq_class& magnitude);

// The operators of the calculations on finite operands, each one rounding of
// the exact result. A zero sum is +0 unless both operands are -0. Raise
// EOverflow beyond the range, EZeroDivide for x ÷ 0 with x ≠ 0, EInvalidOp
// for 0 ÷ 0.
Real Add(const Real& a, const Real& b);
Real Multiply(const Real& a, const Real& b);
Real Divide(const Real& a, const Real& b);

// Exact: every 32-bit integer is an extended real.
Real FromInteger(long value);

// The nearest integer, ties to even; EInvalidOp when it lies outside
// -2147483648 … 2147483647, and for infinities and NaNs.
std::int32_t RoundToInt32(const Real& value);

// The quotient truncated toward zero; EDivByZero for a divisor 0 and
// EIntOverflow when the quotient does not fit in 32 bits.
std::int32_t DivideTruncating(std::int32_t dividend, std::int32_t divisor);

// The fields of an extended real; requires a value the format can hold
// (finite ones must already be rounded). Infinity and the one quiet NaN are
// written in their usual patterns.
Pattern ToPattern(const Real& real);
// The value of a canonical pattern: the integer bit set exactly when the
// exponent field is not 0; an exponent field 7FFF is an infinity for the
// significand 8000000000000000 and a NaN otherwise.
Real FromPattern(const Pattern& pattern);

// Bit carriers between the model and the code under test.
ExtendedBits ToBits(const Pattern& pattern);
Pattern FromBits(const ExtendedBits& bits);

}  // namespace brennola::model
