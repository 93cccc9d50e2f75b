#include "extended.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <optional>
#include <utility>

#include "errors.h"

namespace brennola {

namespace {

constexpr std::uint64_t kIntegerBit = ExtendedBits::kIntegerBit;
constexpr std::uint64_t kQuietBit = std::uint64_t{1} << 62;
constexpr int kBias = ExtendedBits::kExponentBias;
constexpr std::uint16_t kMaxExponent = ExtendedBits::kMaxExponent;

// The x87 unit's answer to an invalid operation with every exception
// masked, "real indefinite".
constexpr ExtendedBits kDefaultNaN{true, kMaxExponent, kIntegerBit | kQuietBit};

enum class Kind { kZero, kFinite, kInfinite, kNaN };

Kind Classify(const ExtendedBits& bits) {
    if (detail::IsUnordered(bits)) {
        return Kind::kNaN;
    }
    if (bits.exponent == kMaxExponent) {
        return Kind::kInfinite;
    }
    return bits.exponent == 0 && bits.significand == 0 ? Kind::kZero : Kind::kFinite;
}

// The two operands of an arithmetic operation: bits and kind of each.
struct Operands {
    ExtendedBits x;
    ExtendedBits y;
    Kind xKind;
    Kind yKind;
};

Operands Classify(Extended a, Extended b) {
    const ExtendedBits x = a.Bits();
    const ExtendedBits y = b.Bits();
    return {x, y, Classify(x), Classify(y)};
}

// A finite non-zero value as significand × 2^(exponent - 16383 - 63) with
// the integer bit set; subnormals get an exponent below 1.
struct Unpacked {
    int exponent;
    std::uint64_t significand;
};

Unpacked Unpack(const ExtendedBits& bits) {
    if (bits.exponent == 0) {
        const int shift = std::countl_zero(bits.significand);
        return {1 - shift, bits.significand << shift};
    }
    return {bits.exponent, bits.significand};
}

Extended Zero(bool negative) {
    return Extended::FromBits({negative, 0, 0});
}

Extended Infinity(bool negative) {
    return Extended::FromBits({negative, kMaxExponent, kIntegerBit});
}

// A finite value as it is, but a pseudo-denormal in its normal pattern, as
// the unit writes any result.
Extended Canonical(ExtendedBits bits) {
    if (bits.exponent == 0 && (bits.significand & kIntegerBit) != 0) {
        bits.exponent = 1;
    }
    return Extended::FromBits(bits);
}

bool IsNaNPattern(const ExtendedBits& bits) {
    return bits.exponent == kMaxExponent && (bits.significand & kIntegerBit) != 0 &&
           bits.significand != kIntegerBit;
}

// The NaN of an operation with a NaN operand, as the x87 unit picks it: a
// refused pattern gives the default NaN; otherwise the NaN operand, made
// quiet; of two, a quiet one before a signalling one, else the larger
// significand.
Extended PropagateNaN(const ExtendedBits& a, const ExtendedBits& b) {
    const bool aNaN = IsNaNPattern(a);
    const bool bNaN = IsNaNPattern(b);
    if ((!aNaN && Classify(a) == Kind::kNaN) || (!bNaN && Classify(b) == Kind::kNaN)) {
        return Extended::FromBits(kDefaultNaN);
    }
    ExtendedBits chosen = aNaN ? a : b;
    if (aNaN && bNaN) {
        const bool aQuiet = (a.significand & kQuietBit) != 0;
        const bool bQuiet = (b.significand & kQuietBit) != 0;
        if (aQuiet != bQuiet) {
            chosen = aQuiet ? a : b;
        } else {
            chosen = b.significand > a.significand ? b : a;
        }
    }
    chosen.significand |= kQuietBit;
    return Extended::FromBits(chosen);
}

// The one rounding of (sig + extra / 2^64) × 2^(exponent - 16383 - 63),
// sig with its integer bit set, to nearest with ties to even: at the last
// significand bit for a normal result, at 2^-16445 below the normal range.
// Bit 63 of `extra` is the rounding bit; any bits below it only need to be
// non-zero exactly when the rest of the exact value is. Nothing when the
// result is beyond the largest extended real.
std::optional<ExtendedBits> RoundToFormat(bool negative, std::int64_t exponent, std::uint64_t sig,
                                          std::uint64_t extra) {
    if (exponent >= 1) {
        ExtendedBits result;
        const auto field = static_cast<int>(std::min<std::int64_t>(exponent, kMaxExponent));
        if (detail::RoundNormal(negative, field, sig, extra, result)) {
            return result;
        }
        return std::nullopt;  // at or rounded up to exponent 7FFF
    }
    // Below the normal range the value is shifted to the subnormals' scale
    // first, the bits shifted out joining the sticky ones, and then rounded
    // once: exactly the unit's denormalising and rounding.
    const std::int64_t shift = 1 - exponent;
    if (shift < 64) {
        const int s = static_cast<int>(shift);
        const std::uint64_t lost = extra << (64 - s);
        extra = (sig << (64 - s)) | (extra >> s) | (lost != 0 ? 1 : 0);
        sig >>= s;
    } else if (shift == 64) {
        extra = sig | (extra != 0 ? 1 : 0);
        sig = 0;
    } else if (shift < 128) {
        const int s = static_cast<int>(shift - 64);
        const std::uint64_t lost = (sig << (64 - s)) | extra;
        extra = (sig >> s) | (lost != 0 ? 1 : 0);
        sig = 0;
    } else {
        extra = 1;  // all of it below the rounding bit, and sig is not zero
        sig = 0;
    }
    if (detail::RoundsUp(extra, detail::kHalfWord, false, (sig & 1) != 0)) {
        ++sig;  // below 2^63 before, so at most 2^63 now: the smallest normal
    }
    const std::uint16_t field = (sig & kIntegerBit) != 0 ? 1 : 0;
    return ExtendedBits{negative, field, sig};
}

// The rounded result of finite operands; beyond the range an overflow.
Extended RoundResult(bool negative, std::int64_t exponent, std::uint64_t sig, std::uint64_t extra) {
    const std::optional<ExtendedBits> result = RoundToFormat(negative, exponent, sig, extra);
    if (!result) {
        throw EOverflow();
    }
    return Extended::FromBits(*result);
}

}  // namespace

namespace detail {

Extended Add(Extended a, Extended b, bool subtract) {
    const auto [x, y, xKind, yKind] = Classify(a, b);
    if (xKind == Kind::kNaN || yKind == Kind::kNaN) {
        return PropagateNaN(x, y);
    }
    const bool yNegative = y.negative != subtract;
    if (xKind == Kind::kInfinite || yKind == Kind::kInfinite) {
        if (xKind == yKind && x.negative != yNegative) {
            throw EInvalidOp();  // ∞ - ∞
        }
        return Infinity(xKind == Kind::kInfinite ? x.negative : yNegative);
    }
    if (yKind == Kind::kZero) {
        // -0 + -0 is -0; every other sum with a zero is the other operand.
        return xKind == Kind::kZero ? Zero(x.negative && yNegative) : Canonical(x);
    }
    if (xKind == Kind::kZero) {
        ExtendedBits other = y;
        other.negative = yNegative;
        return Canonical(other);
    }

    Unpacked large = Unpack(x);
    Unpacked small = Unpack(y);
    bool largeNegative = x.negative;
    bool smallNegative = yNegative;
    if (large.exponent < small.exponent ||
        (large.exponent == small.exponent && large.significand < small.significand)) {
        std::swap(large, small);
        std::swap(largeNegative, smallNegative);
    }
    // The smaller operand aligned in 128 bits; what falls off the end only
    // counts as sticky, in the lowest bit, far below the rounding bit.
    const int distance = large.exponent - small.exponent;
    const Uint128 big = MakeUint128(large.significand, 0);
    Uint128 aligned = 0;
    bool sticky = false;
    if (distance < 128) {
        aligned = MakeUint128(small.significand, 0) >> distance;
        sticky = distance > 64 && (small.significand << (128 - distance)) != 0;
    } else {
        sticky = true;
    }
    if (sticky) {
        aligned |= 1;
    }
    int exponent = large.exponent;
    Uint128 total = 0;
    if (largeNegative == smallNegative) {
        total = big + aligned;
        if (total < big) {
            // Carried out of 128 bits: one place coarser, the lost bit sticky.
            total = (total >> 1) | MakeUint128(kIntegerBit, 0) | (total & 1);
            ++exponent;
        }
    } else {
        total = big - aligned;
        if (total == 0) {
            return Zero(false);  // x + (-x) is +0 when rounding to nearest
        }
        const int shift = CountLeadingZeros(total);
        total <<= shift;
        exponent -= shift;
    }
    return RoundResult(largeNegative, exponent, High64(total), Low64(total));
}

Extended Multiply(Extended a, Extended b) {
    const auto [x, y, xKind, yKind] = Classify(a, b);
    if (xKind == Kind::kNaN || yKind == Kind::kNaN) {
        return PropagateNaN(x, y);
    }
    const bool negative = x.negative != y.negative;
    if (xKind == Kind::kInfinite || yKind == Kind::kInfinite) {
        if (xKind == Kind::kZero || yKind == Kind::kZero) {
            throw EInvalidOp();  // 0 × ∞
        }
        return Infinity(negative);
    }
    if (xKind == Kind::kZero || yKind == Kind::kZero) {
        return Zero(negative);
    }
    const Unpacked u = Unpack(x);
    const Unpacked v = Unpack(y);
    const Product p = MultiplySignificands(u.significand, v.significand);
    const int exponent = u.exponent + v.exponent - kBias + (p.carried ? 1 : 0);
    return RoundResult(negative, exponent, p.significand, p.extra);
}

Extended Divide(Extended a, Extended b) {
    const auto [x, y, xKind, yKind] = Classify(a, b);
    const bool negative = x.negative != y.negative;
    if (yKind == Kind::kZero) {
        if (xKind == Kind::kZero) {
            throw EInvalidOp();  // 0 ÷ 0
        }
        if (xKind == Kind::kFinite) {
            throw EZeroDivide();
        }
        // A NaN stays one, and ∞ ÷ 0 is ∞: no fault on the x87 either.
        return xKind == Kind::kNaN ? PropagateNaN(x, y) : Infinity(negative);
    }
    if (xKind == Kind::kNaN || yKind == Kind::kNaN) {
        return PropagateNaN(x, y);
    }
    if (xKind == Kind::kInfinite) {
        if (yKind == Kind::kInfinite) {
            throw EInvalidOp();  // ∞ ÷ ∞
        }
        return Infinity(negative);
    }
    if (yKind == Kind::kInfinite || xKind == Kind::kZero) {
        return Zero(negative);
    }
    const Unpacked u = Unpack(x);
    const Unpacked v = Unpack(y);
    const Quotient q = DivideSignificands(u.significand, v.significand);
    const int exponent = u.exponent - v.exponent + kBias - (q.belowOne ? 1 : 0);
    return RoundResult(negative, exponent, q.significand, q.extra);
}

}  // namespace detail

std::int32_t RoundToInt32(Extended value) {
    if (!value.IsFinite()) {
        throw EInvalidOp();
    }
    if (value.IsZero()) {
        return 0;
    }
    const ExtendedBits bits = value.Bits();
    const Unpacked u = Unpack(bits);
    // The magnitude lies in [2^power, 2^(power + 1)).
    const int power = u.exponent - kBias;
    if (power < -1) {
        return 0;  // below one half
    }
    if (power > 31) {
        throw EInvalidOp();  // 2^32 or more
    }
    // The whole part and the fraction with its rounding bit at bit 63.
    const int fractionBits = 63 - power;  // 32 … 64
    const std::uint64_t whole = fractionBits == 64 ? 0 : u.significand >> fractionBits;
    const std::uint64_t fraction =
        fractionBits == 64 ? u.significand : u.significand << (64 - fractionBits);
    const std::uint64_t rounded =
        whole + (detail::RoundsUp(fraction, detail::kHalfWord, false, (whole & 1) != 0) ? 1 : 0);
    constexpr std::uint64_t kMostNegative = std::uint64_t{1} << 31;
    if (bits.negative) {
        if (rounded > kMostNegative) {
            throw EInvalidOp();
        }
        return static_cast<std::int32_t>(-static_cast<std::int64_t>(rounded));
    }
    if (rounded >= kMostNegative) {
        throw EInvalidOp();
    }
    return static_cast<std::int32_t>(rounded);
}

std::int32_t DivideTruncating(std::int32_t dividend, std::int32_t divisor) {
    if (divisor == 0) {
        throw EDivByZero();
    }
    if (dividend == std::numeric_limits<std::int32_t>::min() && divisor == -1) {
        throw EIntOverflow();
    }
    return dividend / divisor;  // C++ division truncates toward zero
}

}  // namespace brennola
