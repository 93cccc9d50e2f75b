#pragma once

// The extended real: the 80-bit binary floating-point format of the x87
// family (sign, 15-bit exponent with bias 16383, 64-bit significand with an
// explicit integer bit). Every intermediate result of the calculations is
// rounded to it, to nearest with ties to even.
//
// All extended arithmetic of the program goes through `Extended`. On x86 with
// GCC or Clang `long double` is this very format, so each operator is one
// hardware operation; a software implementation can take the place of
// `Native` on other processors without touching any caller.
//
// Faults are found by explicit checks, not by processor traps (a trap would
// also fire inside the toolkit and its libraries). Exactly three conditions
// raise: a non-zero value divided by zero (EZeroDivide), an invalid operation
// such as 0 ÷ 0 (EInvalidOp) and a result beyond the extended range
// (EOverflow). Underflow, denormal operands and inexact results pass
// silently.

#include <cmath>
#include <cstdint>
#include <limits>

namespace brennola {

// The 80-bit layout, described once. Everything that takes an extended real
// apart or builds one from its fields goes through these.
struct ExtendedBits {
    static constexpr int kExponentBias = 16383;
    static constexpr std::uint16_t kMaxExponent = 0x7FFF;  // infinities and NaNs
    static constexpr int kSignificandBits = 64;
    static constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;

    bool negative = false;
    std::uint16_t exponent = 0;     // biased; 0 for zero and denormals
    std::uint64_t significand = 0;  // bit 63 is the explicit integer bit

    friend bool operator==(const ExtendedBits&, const ExtendedBits&) = default;
};

class Extended {
public:
    using Native = long double;
    static_assert(std::numeric_limits<Native>::digits == 64 &&
                      std::numeric_limits<Native>::max_exponent == 16384 &&
                      std::numeric_limits<Native>::min_exponent == -16381,
                  "long double must be the x87 double-extended format");

    constexpr Extended() noexcept = default;
    constexpr explicit Extended(Native value) noexcept : value_(value) {}
    // Exact: every 32-bit integer is an extended real.
    static constexpr Extended FromInt(std::int32_t value) noexcept {
        return Extended(static_cast<Native>(value));
    }
    static Extended FromBits(const ExtendedBits& bits) noexcept;

    ExtendedBits Bits() const noexcept;
    constexpr Native native() const noexcept { return value_; }

    bool IsZero() const noexcept { return value_ == 0; }
    bool IsFinite() const noexcept { return std::isfinite(value_); }

    // Each operator rounds its exact result once to extended and raises
    // EOverflow, EInvalidOp or EZeroDivide on the conditions above. Inline:
    // an extended real crosses a call boundary through memory, which costs
    // more than the operation.
    friend Extended operator+(Extended a, Extended b) { return Checked(a.value_ + b.value_, a, b); }
    friend Extended operator-(Extended a, Extended b) { return Checked(a.value_ - b.value_, a, b); }
    friend Extended operator*(Extended a, Extended b) { return Checked(a.value_ * b.value_, a, b); }
    friend Extended operator/(Extended a, Extended b) {
        if (b.value_ == 0) {
            return DivideByZero(a, b);
        }
        return Checked(a.value_ / b.value_, a, b);
    }
    constexpr Extended operator-() const noexcept { return Extended(-value_); }

    // Numeric comparison: -0 equals +0, a NaN equals nothing.
    friend constexpr bool operator==(Extended a, Extended b) noexcept {
        return a.value_ == b.value_;
    }
    friend constexpr bool operator<(Extended a, Extended b) noexcept { return a.value_ < b.value_; }

private:
    static Extended Checked(Native result, Extended a, Extended b) {
        if (std::isfinite(result)) [[likely]] {
            return Extended(result);
        }
        return CheckNonFinite(result, a, b);
    }
    // The rare paths, out of line.
    static Extended CheckNonFinite(Native result, Extended a, Extended b);
    static Extended DivideByZero(Extended a, Extended b);

    Native value_ = 0;
};

// Rounds to the nearest integer, ties to even (2.5 gives 2, 3.5 gives 4,
// -2.5 gives -2), whatever the processor's rounding mode. Raises EInvalidOp
// when the rounded value lies outside -2147483648 … 2147483647, and for
// infinities and NaNs.
std::int32_t RoundToInt32(Extended value);

// Integer division truncating toward zero (-1000 ÷ 33 = -30). Raises
// EDivByZero for a divisor 0 and EIntOverflow for -2147483648 ÷ -1.
std::int32_t DivideTruncating(std::int32_t dividend, std::int32_t divisor);

}  // namespace brennola
