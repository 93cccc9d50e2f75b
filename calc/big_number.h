#pragma once

// The exact big number, for the rare product of a 64-bit number and a
// power of five that the table (powers_of_five.h) leaves too close to a
// rounding boundary. Internal to the numeric core.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "powers_of_five.h"

namespace brennola::detail {

// An unsigned integer of up to kCapacity 64-bit words, little-endian, with
// no zero word at the top (zero has none). Large enough for 5^5400 times a
// 64-bit number shifted by 200 bits, the most either direction needs; an
// operation whose result would not fit terminates the program. On the
// stack, no allocation.
class BigNumber {
public:
    static constexpr std::size_t kCapacity = 210;

    explicit BigNumber(std::uint64_t value) noexcept;

    bool IsZero() const noexcept { return size_ == 0; }
    int BitLength() const noexcept;

    void MultiplyBy(std::uint64_t factor) noexcept;
    // Times 5^n for n ≥ 0.
    void MultiplyByPowerOfFive(int n) noexcept;
    // Times 2^bits for bits ≥ 0.
    void ShiftLeft(int bits) noexcept;

    // The leading 128 bits, exactly, with every bit below them in `sticky`:
    // this = (bits + f) × 2^exponent with 0 ≤ f < 1. A number of fewer
    // than 128 bits is shifted up, to a negative exponent. Requires a
    // non-zero number.
    ScaledHead Head() const noexcept;

    // The quotient of this by `divisor` (non-zero) in 64-bit words, schoolbook
    // style: each quotient word is estimated from the leading words and
    // corrected at most twice. `remainderNonZero` tells whether the division
    // left anything.
    BigNumber DividedBy(const BigNumber& divisor, bool& remainderNonZero) const noexcept;

private:
    std::span<const std::uint64_t> Words() const noexcept { return {words_.data(), size_}; }
    void Reserve(std::size_t size) const noexcept;
    void Push(std::uint64_t word) noexcept;
    void Trim() noexcept;

    std::array<std::uint64_t, kCapacity + 1> words_{};
    std::size_t size_ = 0;
};

// x × 5^n for x ≠ 0 and -5400 ≤ n ≤ 5400, always exact: by big-number
// products, and for n < 0 by long division in 64-bit words (the remainder
// goes into `sticky`). Some microseconds at the far ends; no allocation.
// Terminates the program on an n outside the range.
ScaledHead ExactFivePowerProduct(std::uint64_t x, int n) noexcept;

}  // namespace brennola::detail
