#include "extended.h"

#include <cmath>
#include <cstring>

#include "errors.h"

namespace brennola {

// The in-memory order of the x87 format on little-endian machines: eight
// bytes of significand, then two bytes holding the sign and the exponent.
// (Six bytes of padding follow in a `long double` object.)
static_assert(sizeof(Extended::Native) >= 10);

Extended Extended::FromBits(const ExtendedBits& bits) noexcept {
    unsigned char raw[sizeof(Native)] = {};
    std::memcpy(raw, &bits.significand, 8);
    const auto signAndExponent =
        static_cast<std::uint16_t>(bits.exponent | (bits.negative ? 0x8000U : 0U));
    std::memcpy(raw + 8, &signAndExponent, 2);
    Native value;
    std::memcpy(&value, raw, sizeof value);
    return Extended(value);
}

ExtendedBits Extended::Bits() const noexcept {
    unsigned char raw[sizeof(Native)];
    std::memcpy(raw, &value_, sizeof raw);
    ExtendedBits bits;
    std::memcpy(&bits.significand, raw, 8);
    std::uint16_t signAndExponent;
    std::memcpy(&signAndExponent, raw + 8, 2);
    bits.negative = (signAndExponent & 0x8000U) != 0;
    bits.exponent = static_cast<std::uint16_t>(signAndExponent & ExtendedBits::kMaxExponent);
    return bits;
}

// A NaN out of non-NaN operands is an invalid operation (∞ − ∞, 0 × ∞), an
// infinity out of finite ones is an overflow.
Extended Extended::CheckNonFinite(Native result, Extended a, Extended b) {
    if (std::isnan(result)) {
        if (!std::isnan(a.value_) && !std::isnan(b.value_)) {
            throw EInvalidOp();
        }
    } else if (a.IsFinite() && b.IsFinite()) {
        throw EOverflow();
    }
    return Extended(result);
}

Extended Extended::DivideByZero(Extended a, Extended b) {
    if (!std::isnan(a.value_)) {
        if (a.value_ == 0) {
            throw EInvalidOp();
        }
        // ∞ ÷ 0 is no fault on the x87 either; only a finite non-zero value is.
        if (a.IsFinite()) {
            throw EZeroDivide();
        }
    }
    return Extended(a.value_ / b.value_);
}

std::int32_t RoundToInt32(Extended value) {
    const Extended::Native x = value.native();
    if (!std::isfinite(x)) {
        throw EInvalidOp();
    }
    // roundl goes half away from zero; a tie that landed on an odd integer
    // steps back toward zero. Both steps are exact in extended.
    Extended::Native r = std::round(x);
    if (std::fabs(r - x) == 0.5L && std::fmod(r, 2.0L) != 0) {
        r -= std::copysign(1.0L, x);
    }
    if (r < -2147483648.0L || r > 2147483647.0L) {
        throw EInvalidOp();
    }
    return static_cast<std::int32_t>(r);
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
