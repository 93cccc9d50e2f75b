#pragma once

// The first stage of the format direction: a binary value m × 2^q rounded
// to 18 significant decimal digits. Internal to the numeric core; the tests
// reach it so that the rounding can be checked on its own against an
// independent exact formatter.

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
// through one product with a tabled power of five. Gives nullopt where the
// table's precision leaves the rounding open (a digit tail within about
// 2^-62 of a half) or the power lies outside the table. Requires m ≠ 0.
std::optional<Decimal18> RoundTo18DigitsFast(std::uint64_t m, int q) noexcept;

// The same rounding through the exact product, by big-number arithmetic
// on the stack (no allocation): some microseconds at the ends of the
// range. Requires m ≠ 0 and kMinBinaryExponent ≤ q ≤ kMaxBinaryExponent;
// terminates the program otherwise rather than give wrong digits.
Decimal18 RoundTo18DigitsExact(std::uint64_t m, int q) noexcept;

// The fast path where it decides, else the exact one; both give the same
// digits. Same preconditions as RoundTo18DigitsExact.
Decimal18 RoundTo18Digits(std::uint64_t m, int q) noexcept;

}  // namespace brennola::detail
