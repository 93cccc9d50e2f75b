/*
 * Models extended-real arithmetic with exact GMP rationals. Add, Multiply and Divide compute the
 * true result and round it once through RoundMagnitude, to 64 significant bits with ties to even,
 * raising a fault on overflow. ToPattern and FromPattern convert between such values and their
 * sign, exponent and significand fields. Conversion to 32-bit integers and integer division also
 * work on unbounded numbers and check the range at the end.
 */
#include "extended.h"

#include <cstdlib>

#include "errors.h"

namespace brennola::model {

namespace {

// Exact for base 2, but zero counts as one bit, so callers deal with zero beforehand.
long BitLength(const mpz_class& z) {
    return static_cast<long>(mpz_sizeinbase(z.get_mpz_t(), 2));
}

const mpz_class& TwoTo64() {
    static const mpz_class value = mpz_class(1) << 64;
    return value;
}

const mpz_class kLowest("-2147483648");
const mpz_class kHighest("2147483647");

// The raise function must not return: get_si below relies on the value being in range.
std::int32_t Checked(const mpz_class& value, void (*raise)()) {
    if (value < kLowest || value > kHighest) {
        raise();
    }
    return static_cast<std::int32_t>(value.get_si());
}

}  // namespace

mpq_class PowerOfTwo(long n) {
    mpq_class result(1);
    if (n >= 0) {
        mpq_mul_2exp(result.get_mpq_t(), result.get_mpq_t(), static_cast<mp_bitcnt_t>(n));
    } else {
        mpq_div_2exp(result.get_mpq_t(), result.get_mpq_t(), static_cast<mp_bitcnt_t>(-n));
    }
    return result;
}

mpq_class PowerOfTen(long n) {
    mpz_class power;
    mpz_ui_pow_ui(power.get_mpz_t(), 10, static_cast<unsigned long>(n >= 0 ? n : -n));
    // With 1 as numerator the fraction is already in lowest terms, so it needs no reduction.
    return n >= 0 ? mpq_class(power) : mpq_class(mpz_class(1), power);
}

// Needs q > 0. For 4/5 both lengths are 3, so the guess is 0, and since 4/5 < 1 the result is -1.
long FloorLog2(const mpq_class& q) {
    // 2^(n-1) ≤ num < 2^n and 2^(d-1) ≤ den < 2^d put q within a factor of
    // two of 2^(n-d); one comparison decides.
    const long guess = BitLength(q.get_num()) - BitLength(q.get_den());
    return q >= PowerOfTwo(guess) ? guess : guess - 1;
}

mpz_class RoundHalfEven(const mpq_class& q) {
    mpz_class whole;
    // The floor leaves a rest from 0 up to but not including 1, for negative q too. So 5/2 gives
    // 2, 7/2 gives 4 and -5/2 gives -2.
    mpz_fdiv_q(whole.get_mpz_t(), q.get_num_mpz_t(), q.get_den_mpz_t());
    const mpq_class rest = q - whole;
    if (rest > mpq_class(1, 2) || (rest == mpq_class(1, 2) && mpz_odd_p(whole.get_mpz_t()))) {
        ++whole;
    }
    return whole;
}

namespace {

// The same rounding for a whole number, by shifts alone: the mantissa
// accumulation rounds thousands of these per text.
std::optional<mpq_class> RoundWholeMagnitude(const mpz_class& magnitude) {
    const long length = BitLength(magnitude);
    if (length <= 64) {
        return mpq_class(magnitude);
    }
    // At least 1 here, so the shift by dropped - 1 for the half is valid. For 2^64 + 3 one bit is
    // dropped, the rest equals the half, kept is odd, and the result is 2^64 + 4.
    const auto dropped = static_cast<mp_bitcnt_t>(length - 64);
    mpz_class kept = magnitude >> dropped;
    const mpz_class rest = magnitude - (kept << dropped);
    const mpz_class half = mpz_class(1) << (dropped - 1);
    if (rest > half || (rest == half && mpz_odd_p(kept.get_mpz_t()))) {
        // A carry out of 64 set bits gives 2^64, which shifted back is still the right power of
        // two.
        ++kept;
    }
    const mpz_class rounded = kept << dropped;
    // More bits than kOverflowExponent means at least 2^kOverflowExponent, the same limit that
    // RoundMagnitude applies to fractions.
    if (BitLength(rounded) > kOverflowExponent) {
        return std::nullopt;
    }
    return mpq_class(rounded);
}

}  // namespace

std::optional<mpq_class> RoundMagnitude(const mpq_class& magnitude) {
    // Zero has no leading bit for FloorLog2 to find, so it has to leave first.
    if (magnitude == 0) {
        return mpq_class(0);
    }
    if (magnitude.get_den() == 1) {
        return RoundWholeMagnitude(magnitude.get_num());
    }
    // The last kept bit: 63 places below the leading one, but never below
    // the last bit of the subnormals.
    long lastBit = FloorLog2(magnitude) - 63;
    if (lastBit < kSmallestBitExponent) {
        // With the bit position fixed, tiny values lose precision step by step, and half of the
        // smallest subnormal or less becomes zero without a fault.
        lastBit = kSmallestBitExponent;
    }
    const mpq_class rounded =
        mpq_class(RoundHalfEven(magnitude / PowerOfTwo(lastBit))) * PowerOfTwo(lastBit);
    // Tested after rounding, because a value below the limit can be rounded up to it.
    if (rounded >= PowerOfTwo(kOverflowExponent)) {
        return std::nullopt;
    }
    return rounded;
}

namespace {

Real Rounded(bool negative, const mpq_class& magnitude) {
    const std::optional<mpq_class> rounded = RoundMagnitude(magnitude);
    if (!rounded) {
        RaiseOverflow();
    }
    // The sign is kept even when the magnitude has rounded to zero, which yields a negative zero.
    return Real{Real::Kind::kFinite, negative, *rounded};
}

}  // namespace

Real Add(const Real& a, const Real& b) {
    const mpq_class exact = a.Value() + b.Value();
    // An exact zero has no sign of its own: -0 plus -0 stays negative, while 1 plus -1 gives a
    // positive zero.
    if (exact == 0) {
        return Real{Real::Kind::kFinite, a.negative && b.negative, 0};
    }
    return Rounded(exact < 0, abs(exact));
}

Real Multiply(const Real& a, const Real& b) {
    // Reads only sign and magnitude, so both operands must be finite; the same goes for Divide.
    return Rounded(a.negative != b.negative, a.magnitude * b.magnitude);
}

Real Divide(const Real& a, const Real& b) {
    // Must come before the division, since GMP cannot divide by zero. Zero by zero is an invalid
    // operation, anything else by zero a zero divide.
    if (b.magnitude == 0) {
        if (a.magnitude == 0) {
            RaiseInvalidOp();
        }
        RaiseZeroDivide();
    }
    return Rounded(a.negative != b.negative, a.magnitude / b.magnitude);
}

Real FromInteger(long value) {
    return Real{Real::Kind::kFinite, value < 0, mpq_class(value < 0 ? -value : value)};
}

// Expects a finite magnitude that has already been rounded. For 1 the last bit is 2^-63, the
// significand 2^63 and the exponent field equals the bias. A NaN always gets the same significand,
// so its original bits are not kept.
Pattern ToPattern(const Real& real) {
    Pattern pattern;
    pattern.negative = real.negative;
    if (real.kind != Real::Kind::kFinite) {
        pattern.exponent = 0x7FFF;
        pattern.significand =
            real.kind == Real::Kind::kInfinite ? 0x8000000000000000ULL : 0xC000000000000000ULL;
        return pattern;
    }
    if (real.magnitude == 0) {
        return pattern;
    }
    long lastBit = FloorLog2(real.magnitude) - 63;
    if (lastBit < kSmallestBitExponent) {
        lastBit = kSmallestBitExponent;
    }
    const mpq_class scaled = real.magnitude / PowerOfTwo(lastBit);
    // Refuses, in this order, bits below the last place, more than 64 bits, and an exponent that
    // reaches the field value kept for infinities and NaNs.
    if (scaled.get_den() != 1 || scaled.get_num() >= TwoTo64() ||
        lastBit + 63 + kExponentBias >= 0x7FFF) {
        std::abort();  // not an extended real: a fault of the model itself
    }
    // mpz_get_ui gives an unsigned long, which has 32 bits on 32-bit targets.
    pattern.significand = ToUint64(scaled.get_num());
    // Only the subnormals lack the integer bit; their exponent field is 0.
    pattern.exponent = (pattern.significand >> 63) != 0
                           ? static_cast<std::uint16_t>(lastBit + 63 + kExponentBias)
                           : 0;
    return pattern;
}

mpz_class FromUint64(std::uint64_t value) {
    mpz_class result;
    // One word of the value's own size and byte order.
    mpz_import(result.get_mpz_t(), 1, 1, sizeof value, 0, 0, &value);
    return result;
}

std::uint64_t ToUint64(const mpz_class& value) {
    // Checked before the export, which would otherwise write more than one word into result and
    // would drop the sign.
    if (sgn(value) < 0 || mpz_sizeinbase(value.get_mpz_t(), 2) > 64) {
        std::abort();  // no 64-bit value: a fault of the model itself
    }
    std::uint64_t result = 0;  // mpz_export writes nothing for zero
    mpz_export(&result, nullptr, 1, sizeof result, 0, 0, value.get_mpz_t());
    return result;
}

Real FromPattern(const Pattern& pattern) {
    Real real;
    real.negative = pattern.negative;
    if (pattern.exponent == 0x7FFF) {
        real.kind =
            pattern.significand == 0x8000000000000000ULL ? Real::Kind::kInfinite : Real::Kind::kNaN;
        return real;
    }
    const mpz_class significand = FromUint64(pattern.significand);
    // Field 0 has the same scale as field 1; only the missing integer bit tells subnormals apart.
    const long exponent = pattern.exponent == 0 ? 1 : pattern.exponent;
    real.magnitude = mpq_class(significand) * PowerOfTwo(exponent - kExponentBias - 63);
    return real;
}

ExtendedBits ToBits(const Pattern& pattern) {
    return {pattern.negative, pattern.exponent, pattern.significand};
}

Pattern FromBits(const ExtendedBits& bits) {
    return {bits.negative, bits.exponent, bits.significand};
}

std::int32_t RoundToInt32(const Real& value) {
    if (!value.IsFinite()) {
        RaiseInvalidOp();
    }
    // Half-even rounding is symmetric, so the sign can follow later. The range is checked after
    // rounding: 2147483647.25 passes and 2147483647.5 raises, yet -2147483648.5 passes because its
    // tie goes to the even -2147483648.
    const mpz_class magnitude = RoundHalfEven(value.magnitude);
    return Checked(value.negative ? mpz_class(-magnitude) : magnitude, RaiseInvalidOp);
}

std::int32_t DivideTruncating(std::int32_t dividend, std::int32_t divisor) {
    if (divisor == 0) {
        RaiseDivByZero();
    }
    mpz_class quotient;
    // Truncates toward zero, so -7 by 2 gives -3. Only -2147483648 by -1 leaves the range, and the
    // unbounded quotient lets Checked see it.
    mpz_tdiv_q(quotient.get_mpz_t(), mpz_class(dividend).get_mpz_t(),
               mpz_class(divisor).get_mpz_t());
    return Checked(quotient, RaiseIntOverflow);
}

}  // namespace brennola::model
