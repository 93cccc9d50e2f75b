#pragma once

// The one unsigned 128-bit integer of the numeric core. Where the compiler
// has `unsigned __int128` it is that; elsewhere it is a pair of 64-bit words
// with the same operators, written so that code using it reads the same
// either way. -DBRENNOLA_PORTABLE_UINT128 (the CMake option of that name)
// forces the pair, so that it is built and tested on x86-64 as well.

#include <bit>
#include <compare>
#include <concepts>
#include <cstdint>

#if defined(__SIZEOF_INT128__) && !defined(BRENNOLA_PORTABLE_UINT128)
#define BRENNOLA_NATIVE_UINT128 1
#else
#define BRENNOLA_NATIVE_UINT128 0
#endif

namespace brennola {

#if BRENNOLA_NATIVE_UINT128

__extension__ typedef unsigned __int128 Uint128;

constexpr Uint128 MakeUint128(std::uint64_t high, std::uint64_t low) noexcept {
    return (static_cast<Uint128>(high) << 64) | low;
}
constexpr std::uint64_t High64(Uint128 value) noexcept {
    return static_cast<std::uint64_t>(value >> 64);
}
constexpr std::uint64_t Low64(Uint128 value) noexcept {
    return static_cast<std::uint64_t>(value);
}

#else

// Arithmetic modulo 2^128, shifts by 0 to 127 places, like the native type.
class Uint128 {
public:
    constexpr Uint128() noexcept = default;
    constexpr Uint128(std::uint64_t value) noexcept : low_(value) {}  // NOLINT: widening
    static constexpr Uint128 FromWords(std::uint64_t high, std::uint64_t low) noexcept {
        Uint128 value;
        value.high_ = high;
        value.low_ = low;
        return value;
    }

    constexpr std::uint64_t high() const noexcept { return high_; }
    constexpr std::uint64_t low() const noexcept { return low_; }
    // The low bits, like a cast of the native type.
    template <std::integral T>
    constexpr explicit operator T() const noexcept {
        return static_cast<T>(low_);
    }
    constexpr explicit operator bool() const noexcept { return (high_ | low_) != 0; }

    friend constexpr bool operator==(Uint128 a, Uint128 b) noexcept {
        return a.high_ == b.high_ && a.low_ == b.low_;
    }
    friend constexpr std::strong_ordering operator<=>(Uint128 a, Uint128 b) noexcept {
        return a.high_ != b.high_ ? a.high_ <=> b.high_ : a.low_ <=> b.low_;
    }

    friend constexpr Uint128 operator+(Uint128 a, Uint128 b) noexcept {
        const std::uint64_t low = a.low_ + b.low_;
        return FromWords(a.high_ + b.high_ + (low < a.low_ ? 1 : 0), low);
    }
    friend constexpr Uint128 operator-(Uint128 a, Uint128 b) noexcept {
        return FromWords(a.high_ - b.high_ - (a.low_ < b.low_ ? 1 : 0), a.low_ - b.low_);
    }
    friend constexpr Uint128 operator*(Uint128 a, Uint128 b) noexcept {
        Uint128 product = Full(a.low_, b.low_);
        product.high_ += a.high_ * b.low_ + a.low_ * b.high_;
        return product;
    }
    friend constexpr Uint128 operator/(Uint128 a, Uint128 b) noexcept {
        Uint128 remainder;
        return Divide(a, b, remainder);
    }
    friend constexpr Uint128 operator%(Uint128 a, Uint128 b) noexcept {
        Uint128 remainder;
        Divide(a, b, remainder);
        return remainder;
    }

    friend constexpr Uint128 operator&(Uint128 a, Uint128 b) noexcept {
        return FromWords(a.high_ & b.high_, a.low_ & b.low_);
    }
    friend constexpr Uint128 operator|(Uint128 a, Uint128 b) noexcept {
        return FromWords(a.high_ | b.high_, a.low_ | b.low_);
    }
    friend constexpr Uint128 operator^(Uint128 a, Uint128 b) noexcept {
        return FromWords(a.high_ ^ b.high_, a.low_ ^ b.low_);
    }
    constexpr Uint128 operator~() const noexcept { return FromWords(~high_, ~low_); }

    friend constexpr Uint128 operator<<(Uint128 a, int n) noexcept {
        if (n == 0) {
            return a;
        }
        if (n >= 64) {
            return FromWords(a.low_ << (n - 64), 0);
        }
        return FromWords((a.high_ << n) | (a.low_ >> (64 - n)), a.low_ << n);
    }
    friend constexpr Uint128 operator>>(Uint128 a, int n) noexcept {
        if (n == 0) {
            return a;
        }
        if (n >= 64) {
            return FromWords(0, a.high_ >> (n - 64));
        }
        return FromWords(a.high_ >> n, (a.low_ >> n) | (a.high_ << (64 - n)));
    }

    constexpr Uint128& operator+=(Uint128 b) noexcept { return *this = *this + b; }
    constexpr Uint128& operator-=(Uint128 b) noexcept { return *this = *this - b; }
    constexpr Uint128& operator*=(Uint128 b) noexcept { return *this = *this * b; }
    constexpr Uint128& operator&=(Uint128 b) noexcept { return *this = *this & b; }
    constexpr Uint128& operator|=(Uint128 b) noexcept { return *this = *this | b; }
    constexpr Uint128& operator<<=(int n) noexcept { return *this = *this << n; }
    constexpr Uint128& operator>>=(int n) noexcept { return *this = *this >> n; }
    constexpr Uint128& operator++() noexcept { return *this = *this + 1; }

    // The full product of two 64-bit words, from 32-bit halves.
    static constexpr Uint128 Full(std::uint64_t a, std::uint64_t b) noexcept {
        const std::uint64_t aLow = a & 0xFFFFFFFFU;
        const std::uint64_t aHigh = a >> 32;
        const std::uint64_t bLow = b & 0xFFFFFFFFU;
        const std::uint64_t bHigh = b >> 32;
        const std::uint64_t lowLow = aLow * bLow;
        const std::uint64_t highLow = aHigh * bLow;
        const std::uint64_t lowHigh = aLow * bHigh;
        const std::uint64_t highHigh = aHigh * bHigh;
        // Each sum below fits in 64 bits: (2^32 - 1)^2 + 2 (2^32 - 1) < 2^64.
        const std::uint64_t middle = (lowLow >> 32) + (highLow & 0xFFFFFFFFU) + lowHigh;
        return FromWords(highHigh + (highLow >> 32) + (middle >> 32),
                         (middle << 32) | (lowLow & 0xFFFFFFFFU));
    }

private:
    // Schoolbook division, one quotient bit per step from the divisor's
    // length on; a divisor of one 32-bit digit goes by digits instead, and
    // one of one 64-bit word by its high word and then bits in single words
    // (cheap enough for the tables that are computed at compile time).
    static constexpr Uint128 Divide(Uint128 a, Uint128 b, Uint128& remainder) noexcept {
        if (b.high_ == 0 && b.low_ <= 0xFFFFFFFFU) {
            const std::uint64_t d = b.low_;
            std::uint64_t rest = 0;
            std::uint64_t digits[4] = {a.high_ >> 32, a.high_ & 0xFFFFFFFFU, a.low_ >> 32,
                                       a.low_ & 0xFFFFFFFFU};
            for (std::uint64_t& digit : digits) {
                const std::uint64_t current = (rest << 32) | digit;
                digit = current / d;
                rest = current % d;
            }
            remainder = rest;
            return FromWords((digits[0] << 32) | digits[1], (digits[2] << 32) | digits[3]);
        }
        if (b.high_ == 0) {
            const std::uint64_t d = b.low_;
            // rest < d throughout: rest × 2 + 1 may need 65 bits, its carry.
            std::uint64_t rest = a.high_ % d;
            std::uint64_t low = a.low_;
            std::uint64_t quotient = 0;
            for (int bit = 0; bit < 64; ++bit) {
                const bool carry = (rest >> 63) != 0;
                rest = (rest << 1) | (low >> 63);
                low <<= 1;
                quotient <<= 1;
                if (carry || rest >= d) {
                    rest -= d;
                    quotient |= 1;
                }
            }
            remainder = rest;
            return FromWords(a.high_ / d, quotient);
        }
        Uint128 quotient;
        Uint128 rest;
        const int length = 128 - CountLeadingZeros(a);
        for (int bit = length - 1; bit >= 0; --bit) {
            rest = (rest << 1) | ((a >> bit) & 1);
            quotient <<= 1;
            if (rest >= b) {
                rest -= b;
                quotient |= 1;
            }
        }
        remainder = rest;
        return quotient;
    }

    static constexpr int CountLeadingZeros(Uint128 value) noexcept {
        return value.high_ != 0 ? std::countl_zero(value.high_) : 64 + std::countl_zero(value.low_);
    }

    std::uint64_t low_ = 0;
    std::uint64_t high_ = 0;
};

constexpr Uint128 MakeUint128(std::uint64_t high, std::uint64_t low) noexcept {
    return Uint128::FromWords(high, low);
}
constexpr std::uint64_t High64(Uint128 value) noexcept {
    return value.high();
}
constexpr std::uint64_t Low64(Uint128 value) noexcept {
    return value.low();
}

#endif

// The exact product of two 64-bit words.
constexpr Uint128 MultiplyWide(std::uint64_t a, std::uint64_t b) noexcept {
#if BRENNOLA_NATIVE_UINT128
    return static_cast<Uint128>(a) * b;
#else
    return Uint128::Full(a, b);
#endif
}

// Leading zero bits: 128 for zero.
constexpr int CountLeadingZeros(Uint128 value) noexcept {
    const std::uint64_t high = High64(value);
    return high != 0 ? std::countl_zero(high) : 64 + std::countl_zero(Low64(value));
}

// (high × 2^64 + low) ÷ divisor for high < divisor, so that the quotient
// fits in 64 bits; the remainder goes to `remainder`.
constexpr std::uint64_t DivideWide(std::uint64_t high, std::uint64_t low, std::uint64_t divisor,
                                   std::uint64_t& remainder) noexcept {
#if BRENNOLA_NATIVE_UINT128
    const Uint128 dividend = MakeUint128(high, low);
    const auto quotient = static_cast<std::uint64_t>(dividend / divisor);
    remainder = static_cast<std::uint64_t>(dividend - static_cast<Uint128>(quotient) * divisor);
    return quotient;
#else
    // Two steps of long division by 32-bit digits of the normalised divisor;
    // each estimate is at most two too large (the classic divlu method).
    const int shift = std::countl_zero(divisor);
    const std::uint64_t d = divisor << shift;
    const std::uint64_t dHigh = d >> 32;
    const std::uint64_t dLow = d & 0xFFFFFFFFU;
    const std::uint64_t n = shift == 0 ? high : (high << shift) | (low >> (64 - shift));
    const std::uint64_t rest = low << shift;
    std::uint64_t digits[2] = {rest >> 32, rest & 0xFFFFFFFFU};
    std::uint64_t top = n;
    std::uint64_t quotient = 0;
    for (const std::uint64_t digit : digits) {
        std::uint64_t q = top / dHigh;
        std::uint64_t r = top % dHigh;
        while (q > 0xFFFFFFFFU || q * dLow > ((r << 32) | digit)) {
            --q;
            r += dHigh;
            if (r > 0xFFFFFFFFU) {
                break;
            }
        }
        top = ((top << 32) | digit) - q * d;
        quotient = (quotient << 32) | q;
    }
    remainder = top >> shift;
    return quotient;
#endif
}

}  // namespace brennola
