#pragma once

// The extended real: the 80-bit binary floating-point format of the x87
// family, in software. All extended arithmetic of the program goes through
// `Extended`, in 64- and 128-bit integer arithmetic, so that every processor
// and compiler gives the same bits and none of it depends on or changes the
// floating-point unit's settings.
//
// Each operation delivers its exact result rounded once to the format: to
// nearest with ties to even, at the 64th significant bit for normal results
// and at 2^-16445 for subnormal ones (gradual underflow), exactly as the x87
// unit rounds with a 64-bit precision control and every exception masked.
// Signed zeros follow the same rules: x + (-x) is +0, -0 + -0 is -0, and a
// product or quotient takes the exclusive or of the signs.
//
// Exactly three conditions raise, from the operation itself: a finite
// non-zero value divided by zero (EZeroDivide); an invalid operation,
// 0 ÷ 0, ∞ ÷ ∞, 0 × ∞ or ∞ - ∞ (EInvalidOp); and a result of finite
// operands beyond the extended range (EOverflow). Underflow, denormal
// operands and inexact results pass silently. A NaN operand gives a NaN and
// raises nothing, and so does a pattern the x87 unit refuses as an operand
// (an unnormal, a pseudo-infinity or a pseudo-NaN), which counts as a NaN
// everywhere; a pseudo-denormal (exponent field 0, integer bit set) has the
// value it would have with exponent field 1.

#include <bit>
#include <cstdint>

#include "rounding.h"
#include "uint128.h"

namespace brennola {

// The 80-bit layout, described once: sign, biased exponent, significand with
// the explicit integer bit. Value of a finite pattern: (-1)^negative ×
// significand × 2^(max(exponent, 1) - 16383 - 63).
struct ExtendedBits {
    static constexpr int kExponentBias = 16383;
    static constexpr std::uint16_t kMaxExponent = 0x7FFF;  // infinities and NaNs
    static constexpr int kSignificandBits = 64;
    static constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;

    bool negative = false;
    std::uint16_t exponent = 0;     // biased; 0 for zero and denormals
    std::uint64_t significand = 0;  // bit 63 is the explicit integer bit

    friend constexpr bool operator==(const ExtendedBits&, const ExtendedBits&) = default;
};

class Extended;

namespace detail {

// A normal operand: exponent field 1 … 7FFE with the integer bit set.
constexpr bool IsNormal(const ExtendedBits& bits) noexcept {
    return static_cast<std::uint16_t>(bits.exponent - 1) < ExtendedBits::kMaxExponent - 1 &&
           (bits.significand & ExtendedBits::kIntegerBit) != 0;
}

// A NaN, or a pattern the x87 unit refuses as an operand: compares unequal
// to everything, itself included.
constexpr bool IsUnordered(const ExtendedBits& bits) noexcept {
    if (bits.exponent == ExtendedBits::kMaxExponent) {
        return bits.significand != ExtendedBits::kIntegerBit;
    }
    return bits.exponent != 0 && (bits.significand & ExtendedBits::kIntegerBit) == 0;
}

// Rounds sig + extra / 2^64 (sig with its integer bit set) to nearest, ties
// to even, under the biased exponent `exponent`; gives false when the result
// leaves the normal range, which the complete paths then deal with.
constexpr bool RoundNormal(bool negative, int exponent, std::uint64_t sig, std::uint64_t extra,
                           ExtendedBits& result) noexcept {
    if (RoundsUp(extra, kHalfWord, false, (sig & 1) != 0) && ++sig == 0) {
        sig = ExtendedBits::kIntegerBit;
        ++exponent;
    }
    if (exponent < 1 || exponent >= ExtendedBits::kMaxExponent) {
        return false;
    }
    result = {negative, static_cast<std::uint16_t>(exponent), sig};
    return true;
}

// The product of two significands (integer bits set) normalised to a
// significand and its rounding word, and whether it reached [2, 4).
struct Product {
    std::uint64_t significand;
    std::uint64_t extra;
    bool carried;
};

constexpr Product MultiplySignificands(std::uint64_t x, std::uint64_t y) noexcept {
    // [2^126, 2^128): the leading bit is bit 126 or 127.
    const Uint128 product = MultiplyWide(x, y);
    const std::uint64_t high = High64(product);
    const std::uint64_t low = Low64(product);
    if ((high >> 63) != 0) {
        return {high, low, true};
    }
    return {(high << 1) | (low >> 63), low << 1, false};
}

// x ÷ y for two significands (integer bits set) as a 64-bit quotient in
// [2^63, 2^64), the rounding word, and whether x ÷ y lay below one. The
// remainder against half the divisor is all the rounding needs to know of
// the bits that follow: zero, below a half, or above. Never exactly a half,
// which would take 2^(s+1) × x = (2k+1) × y for the dividend x × 2^s with
// s ≥ 63: a y below 2^64 has fewer than 64 factors of two.
struct Quotient {
    std::uint64_t significand;
    std::uint64_t extra;
    bool belowOne;
};

constexpr Quotient DivideSignificands(std::uint64_t x, std::uint64_t y) noexcept {
    const bool belowOne = x < y;
    std::uint64_t remainder = 0;
    const std::uint64_t quotient =
        belowOne ? DivideWide(x, 0, y, remainder) : DivideWide(x >> 1, x << 63, y, remainder);
    std::uint64_t extra = 0;
    if (remainder != 0) {
        // 2r against y without overflow: y ≥ 2^63 > r.
        const std::uint64_t rest = y - remainder;
        extra = remainder > rest ? kHalfWord | 1 : 1;
    }
    return {quotient, extra, belowOne};
}

// The complete operations, for whatever the inline paths below leave:
// zeros, subnormals, infinities, NaNs, and results beyond the normal range.
Extended Add(Extended a, Extended b, bool subtract);
Extended Multiply(Extended a, Extended b);
Extended Divide(Extended a, Extended b);

}  // namespace detail

class Extended {
public:
    constexpr Extended() noexcept = default;  // +0

    // Exact: every 32-bit integer is an extended real.
    static constexpr Extended FromInt(std::int32_t value) noexcept {
        const std::uint64_t magnitude = value < 0
                                            ? std::uint64_t{0} - static_cast<std::uint64_t>(value)
                                            : static_cast<std::uint64_t>(value);
        Extended result = FromUint64(magnitude);
        result.bits_.negative = value < 0;
        return result;
    }

    // Exact: a 64-bit significand holds every 64-bit integer.
    static constexpr Extended FromUint64(std::uint64_t value) noexcept {
        if (value == 0) {
            return Extended();
        }
        const int shift = std::countl_zero(value);
        return FromBits({false,
                         static_cast<std::uint16_t>(ExtendedBits::kExponentBias + 63 - shift),
                         value << shift});
    }

    // Any pattern, taken as it is.
    static constexpr Extended FromBits(const ExtendedBits& bits) noexcept {
        Extended result;
        result.bits_ = bits;
        return result;
    }

    constexpr ExtendedBits Bits() const noexcept { return bits_; }

    constexpr bool IsZero() const noexcept { return bits_.exponent == 0 && bits_.significand == 0; }
    // Zero, subnormal or normal: not an infinity, not a NaN.
    constexpr bool IsFinite() const noexcept {
        return bits_.exponent != ExtendedBits::kMaxExponent && !detail::IsUnordered(bits_);
    }

    // a + b and a - b, rounded once to nearest, ties to even. Raise
    // EInvalidOp for ∞ - ∞ (and ∞ + -∞) and EOverflow for a result of finite
    // operands beyond the range. The exact zero of x - x is +0. Two normal
    // operands less than 64 binary places apart with a normal result take
    // the inline path; everything else the complete one out of line.
    friend Extended operator+(Extended a, Extended b) {
        ExtendedBits sum;
        if (AddNormal(a.bits_, b.bits_, false, sum)) [[likely]] {
            return FromBits(sum);
        }
        return detail::Add(a, b, false);
    }
    friend Extended operator-(Extended a, Extended b) {
        ExtendedBits difference;
        if (AddNormal(a.bits_, b.bits_, true, difference)) [[likely]] {
            return FromBits(difference);
        }
        return detail::Add(a, b, true);
    }
    // a × b, rounded once to nearest, ties to even. Raises EInvalidOp for
    // 0 × ∞ and EOverflow for a result of finite operands beyond the range.
    friend Extended operator*(Extended a, Extended b) {
        const ExtendedBits& x = a.bits_;
        const ExtendedBits& y = b.bits_;
        if (detail::IsNormal(x) && detail::IsNormal(y)) [[likely]] {
            const detail::Product p = detail::MultiplySignificands(x.significand, y.significand);
            const int exponent =
                x.exponent + y.exponent - ExtendedBits::kExponentBias + (p.carried ? 1 : 0);
            ExtendedBits result;
            if (detail::RoundNormal(x.negative != y.negative, exponent, p.significand, p.extra,
                                    result)) [[likely]] {
                return FromBits(result);
            }
        }
        return detail::Multiply(a, b);
    }
    // a ÷ b, rounded once to nearest, ties to even. Raises EZeroDivide for
    // a finite non-zero a and a zero b, EInvalidOp for 0 ÷ 0 and ∞ ÷ ∞, and
    // EOverflow for a result of finite operands beyond the range; ∞ ÷ 0 is
    // ∞ and raises nothing.
    friend Extended operator/(Extended a, Extended b) {
        const ExtendedBits& x = a.bits_;
        const ExtendedBits& y = b.bits_;
        if (detail::IsNormal(x) && detail::IsNormal(y)) [[likely]] {
            const detail::Quotient q = detail::DivideSignificands(x.significand, y.significand);
            const int exponent =
                x.exponent - y.exponent + ExtendedBits::kExponentBias - (q.belowOne ? 1 : 0);
            ExtendedBits result;
            if (detail::RoundNormal(x.negative != y.negative, exponent, q.significand, q.extra,
                                    result)) [[likely]] {
                return FromBits(result);
            }
        }
        return detail::Divide(a, b);
    }

    // Exact, never raises: flips the sign, of zeros and NaNs too.
    constexpr Extended operator-() const noexcept {
        Extended result = *this;
        result.bits_.negative = !bits_.negative;
        return result;
    }

    // Numeric comparison: -0 equals +0, a NaN equals nothing and is neither
    // less nor greater than anything. Never raises.
    friend constexpr bool operator==(Extended a, Extended b) noexcept {
        if (detail::IsUnordered(a.bits_) || detail::IsUnordered(b.bits_)) {
            return false;
        }
        if (a.IsZero() && b.IsZero()) {
            return true;
        }
        return a.bits_.negative == b.bits_.negative &&
               a.MagnitudeExponent() == b.MagnitudeExponent() &&
               a.bits_.significand == b.bits_.significand;
    }
    friend constexpr bool operator<(Extended a, Extended b) noexcept {
        if (detail::IsUnordered(a.bits_) || detail::IsUnordered(b.bits_) ||
            (a.IsZero() && b.IsZero())) {
            return false;
        }
        if (a.bits_.negative != b.bits_.negative) {
            return a.bits_.negative;
        }
        return a.bits_.negative ? MagnitudeLess(b, a) : MagnitudeLess(a, b);
    }

private:
    // The exponent field by value: a pseudo-denormal counts as exponent 1.
    constexpr int MagnitudeExponent() const noexcept {
        return bits_.exponent == 0 && (bits_.significand & ExtendedBits::kIntegerBit) != 0
                   ? 1
                   : bits_.exponent;
    }
    static constexpr bool MagnitudeLess(Extended a, Extended b) noexcept {
        const int x = a.MagnitudeExponent();
        const int y = b.MagnitudeExponent();
        return x != y ? x < y : a.bits_.significand < b.bits_.significand;
    }

    // a ± b for two normal operands whose exponents differ by less than 64
    // and whose result is normal; false otherwise.
    [[gnu::always_inline]] static constexpr bool AddNormal(const ExtendedBits& a,
                                                           const ExtendedBits& b, bool subtract,
                                                           ExtendedBits& result) noexcept {
        if (!detail::IsNormal(a) || !detail::IsNormal(b)) {
            return false;
        }
        const bool bNegative = b.negative != subtract;
        // x is the operand of the larger magnitude.
        const bool swap =
            a.exponent < b.exponent || (a.exponent == b.exponent && a.significand < b.significand);
        const ExtendedBits& x = swap ? b : a;
        const ExtendedBits& y = swap ? a : b;
        const bool xNegative = swap ? bNegative : a.negative;
        const int distance = x.exponent - y.exponent;
        if (distance >= 64) {
            return false;
        }
        // y aligned to x: whole part and the bits shifted out, exactly.
        const std::uint64_t yWhole = distance == 0 ? y.significand : y.significand >> distance;
        const std::uint64_t yOut = distance == 0 ? 0 : y.significand << (64 - distance);
        int exponent = x.exponent;
        if (a.negative == bNegative) {
            std::uint64_t sig = x.significand + yWhole;
            std::uint64_t extra = yOut;
            if (sig < yWhole) {
                // Carried into bit 64: one place coarser, the lost bit kept
                // as sticky beside the others.
                extra = (sig << 63) | (extra >> 1) | (extra & 1);
                sig = (sig >> 1) | ExtendedBits::kIntegerBit;
                ++exponent;
            }
            return detail::RoundNormal(xNegative, exponent, sig, extra, result);
        }
        // |x| ≥ |y|: the difference is exact in 128 bits and not negative.
        const Uint128 difference = MakeUint128(x.significand, 0) - MakeUint128(yWhole, yOut);
        if (difference == 0) {
            return false;  // a zero result: its sign rule is for the complete path
        }
        const int shift = CountLeadingZeros(difference);
        const Uint128 normalised = difference << shift;
        return detail::RoundNormal(xNegative, exponent - shift, High64(normalised),
                                   Low64(normalised), result);
    }

    ExtendedBits bits_;
};

// Rounds to the nearest integer, ties to even (2.5 gives 2, 3.5 gives 4,
// -2.5 gives -2). Raises EInvalidOp when the rounded value lies outside
// -2147483648 … 2147483647, and for infinities and NaNs.
std::int32_t RoundToInt32(Extended value);

// Integer division truncating toward zero (-1000 ÷ 33 = -30). Raises
// EDivByZero for a divisor 0 and EIntOverflow for -2147483648 ÷ -1.
std::int32_t DivideTruncating(std::int32_t dividend, std::int32_t divisor);

}  // namespace brennola
