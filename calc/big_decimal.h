#pragma once

// Exact decimal digits of binary values m × 2^q, for the format direction of
// the number texts. Internal to the numeric core; the tests reach the
// 18-digit rounding through it so that it can be checked on its own against
// an independent exact formatter.

#include <cstdint>
#include <optional>

namespace brennola::detail {

// A positive value rounded to 18 significant digits: 0.d1…d18 × 10^exponent,
// held as the whole number digits = d1…d18, so 10^17 ≤ digits < 10^18.
struct Decimal18 {
    std::uint64_t digits = 0;
    int exponent = 0;

    friend bool operator==(const Decimal18&, const Decimal18&) = default;
};

// The exponents q that the exact path accepts; every finite extended real,
// subnormals included, lies well inside (-16445 ≤ q ≤ 16320).
inline constexpr int kMinBinaryExponent = -16500;
inline constexpr int kMaxBinaryExponent = 16500;

// m × 2^q rounded to 18 significant digits, to nearest with ties to even,
// exactly, by 128-bit integer arithmetic. Covers the values from about
// 10^-9 to 10^18 (every price and quantity of the calculations) and gives
// nullopt outside that band. Requires m ≠ 0.
std::optional<Decimal18> RoundTo18DigitsFast(std::uint64_t m, int q) noexcept;

// The same rounding for every m ≠ 0 and kMinBinaryExponent ≤ q ≤
// kMaxBinaryExponent, through the complete decimal expansion of m × 2^q on
// the stack (no allocation). Slow at the extremes: some milliseconds at the
// bottom of the extended range. Terminates the program on a q outside the
// range rather than give wrong digits.
Decimal18 RoundTo18DigitsExact(std::uint64_t m, int q) noexcept;

// The fast path where it applies, else the exact one; both give the same
// digits. Same preconditions as RoundTo18DigitsExact.
Decimal18 RoundTo18Digits(std::uint64_t m, int q) noexcept;

}  // namespace brennola::detail
