#pragma once

// The table of powers of five that both directions of the number texts
// scale by. A power of ten is a power of five times a power of two, so both
// come down to a 64-bit number times a power of five, cut to its leading
// 128 bits: through this table where that is exact enough to decide the
// rounding, and by the exact big number (big_number.h) where it is not.
// Internal to the numeric core.

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>

#include "rounding.h"
#include "uint128.h"

namespace brennola::detail {

constexpr int BitLength(std::uint64_t value) {
    return 64 - std::countl_zero(value);
}

// The 64 bits from bit `at` up of a number in little-endian words; bits
// below bit 0 and above the last word are zeros.
constexpr std::uint64_t BitsAt(std::span<const std::uint64_t> words, int at) noexcept {
    const auto word = [&](int i) -> std::uint64_t {
        return i >= 0 && i < static_cast<int>(words.size()) ? words[static_cast<std::size_t>(i)]
                                                            : 0;
    };
    const int index = at >= 0 ? at / 64 : -((-at + 63) / 64);
    const int part = at - 64 * index;
    if (part == 0) {
        return word(index);
    }
    return (word(index) >> part) | (word(index + 1) << (64 - part));
}

// 5^0 … 5^27. 5^27 is the largest power of five below 2^63, so a 64-bit
// number times any of them fits in 127 bits.
inline constexpr int kMaxSmallFivePower = 27;

inline constexpr std::array<std::uint64_t, kMaxSmallFivePower + 1> kSmallPowersOfFive = [] {
    std::array<std::uint64_t, kMaxSmallFivePower + 1> powers{};
    powers[0] = 1;
    for (std::size_t i = 1; i < powers.size(); ++i) {
        powers[i] = powers[i - 1] * 5;
    }
    return powers;
}();

// The table: 5^(27a) = (bits + δ) × 2^exponent with 2^127 ≤ bits < 2^128
// and 0 ≤ δ < 1, for a from kMinTableStep on. The small powers in front
// give every n between kMinTablePower and kMaxTablePower: every scale
// either direction needs for a finite extended real, subnormals included,
// and for the decimal scales down to -5119.
struct TablePower {
    Uint128 bits = 0;
    int exponent = 0;
};

inline constexpr int kTableStep = kMaxSmallFivePower;
inline constexpr int kMinTableStep = -190;
inline constexpr int kTableSize = 376;
inline constexpr int kMinTablePower = kMinTableStep * kTableStep;
inline constexpr int kMaxTablePower = (kMinTableStep + kTableSize) * kTableStep - 1;
// 5^0, 5^27 and 5^54 fit in 128 bits; from 5^81 on the entries are cut.
inline constexpr int kMaxExactTableStep = 2;

extern const std::array<TablePower, kTableSize> kTablePowers;

// 5^-n for 0 ≤ n ≤ 27 the same way, so that the scales of typed amounts
// take one 64-by-128-bit product.
extern const std::array<TablePower, kMaxSmallFivePower + 1> kSmallReciprocals;

// How many units of its last bit a head through a truncated power can lie
// below its product, at most.
inline constexpr unsigned kInexactHeadBound = 3;

// A product x × 5^n cut to its leading 128 bits: x × 5^n = (bits + f) ×
// 2^exponent with 2^127 ≤ bits < 2^128. When `exact`, 0 ≤ f < 1 and
// `sticky` tells whether f > 0. Otherwise the product went through a
// truncated power and all that is known is 0 < f < kInexactHeadBound.
struct ScaledHead {
    Uint128 bits = 0;
    int exponent = 0;
    bool exact = true;
    bool sticky = false;
};

// x × 5^n for x ≠ 0 and kMinTablePower ≤ n ≤ kMaxTablePower, through the
// table: exact for 0 ≤ n < 81, where the powers fit in 128 bits, and within
// the bound above for every other n. A few nanoseconds.
[[gnu::always_inline]] inline ScaledHead FivePowerProduct(std::uint64_t x, int n) noexcept {
    const int normalize = std::countl_zero(x);
    x <<= normalize;
    ScaledHead head;
    if (n >= -kMaxSmallFivePower && n < 0) {
        // 5^n = 5^-(-n) directly from its reciprocal entry: x × bits has
        // 191 or 192 bits.
        const TablePower& entry = kSmallReciprocals[static_cast<std::size_t>(-n)];
        const Uint128 low = MultiplyWide(x, Low64(entry.bits));
        const Uint128 upper = MultiplyWide(x, High64(entry.bits)) + High64(low);
        const std::uint64_t w0 = Low64(low);
        head.exact = false;
        if ((High64(upper) >> 63) != 0) {
            head.bits = upper;
            head.sticky = w0 != 0;
            head.exponent = entry.exponent + 64 - normalize;
        } else {
            head.bits = (upper << 1) | (w0 >> 63);
            head.sticky = (w0 << 1) != 0;
            head.exponent = entry.exponent + 63 - normalize;
        }
        return head;
    }
    if (n >= 0 && n <= kMaxSmallFivePower) {
        // 5^n itself fits in 64 bits: the product is exact as it stands.
        const Uint128 scaled = MultiplyWide(x, kSmallPowersOfFive[static_cast<std::size_t>(n)]);
        const int zeros = CountLeadingZeros(scaled);
        head.bits = scaled << zeros;
        head.exponent = -zeros - normalize;
        return head;
    }
    // n = 27a + b with 0 ≤ b < 27, whatever the sign of n.
    const int a = (n >= 0 ? n : n - (kTableStep - 1)) / kTableStep;
    const int b = n - a * kTableStep;
    const Uint128 scaled = MultiplyWide(x, kSmallPowersOfFive[static_cast<std::size_t>(b)]);
    const TablePower& entry = kTablePowers[static_cast<std::size_t>(a - kMinTableStep)];

    // The 256-bit product of scaled (below 2^127) and the entry's bits.
    const std::uint64_t xh = High64(scaled);
    const std::uint64_t xl = Low64(scaled);
    const std::uint64_t th = High64(entry.bits);
    const std::uint64_t tl = Low64(entry.bits);
    const Uint128 ll = MultiplyWide(xl, tl);
    const Uint128 lh = MultiplyWide(xl, th);
    const Uint128 hl = MultiplyWide(xh, tl);
    const Uint128 hh = MultiplyWide(xh, th);
    const Uint128 middle = Uint128{High64(ll)} + Low64(lh) + Low64(hl);
    const Uint128 upper = hh + High64(lh) + High64(hl) + High64(middle);
    const std::uint64_t w1 = Low64(middle);
    const std::uint64_t w0 = Low64(ll);

    // With x ≥ 2^63 the product is at least 2^190, and below 2^255 as
    // scaled is below 2^127: its leading bit lies in the upper half, below
    // its top, or at most two bits under it.
    const int zeros =
        High64(upper) != 0 ? std::countl_zero(High64(upper)) : 64 + std::countl_zero(Low64(upper));
    head.exponent = entry.exponent + 128 - zeros - normalize;
    head.exact = a <= kMaxExactTableStep && a >= 0;
    if (zeros < 64) {
        head.bits = (upper << zeros) | (w1 >> (64 - zeros));
        head.sticky = (w1 << zeros) != 0 || w0 != 0;
    } else if (zeros == 64) {
        head.bits = MakeUint128(Low64(upper), w1);
        head.sticky = w0 != 0;
    } else {
        const int part = zeros - 64;
        head.bits = MakeUint128((Low64(upper) << part) | (w1 >> (64 - part)),
                                (w1 << part) | (w0 >> (64 - part)));
        head.sticky = (w0 << part) != 0;
    }
    return head;
}

// How (head.bits + f) × 2^head.exponent rounds to a multiple of
// 2^(head.exponent + k), to nearest with ties to even, for k ≥ 1: kDown
// keeps head.bits >> k, kUp adds one to it. kUnsure only for an inexact
// head whose bound on f leaves the rounding open; the exact head decides.
inline Rounding RoundingAt(const ScaledHead& head, int k) noexcept {
    // head.bits < 2^128 and f < 3 put the value below half of any unit
    // from 2^130 on; below 2^129 too when the bits leave room for f.
    constexpr Uint128 kAllOnes = ~Uint128{0};
    if (k >= 130 || (k == 129 && (head.exact || head.bits <= kAllOnes - (kInexactHeadBound - 1)))) {
        return Rounding::kDown;
    }
    if (k == 129) {
        return Rounding::kUnsure;
    }
    const Uint128 half = Uint128{1} << (k - 1);
    const Uint128 rest = k == 128 ? head.bits : head.bits & ((half << 1) - 1);
    if (head.exact) {
        const bool keptOdd = k < 128 && ((head.bits >> k) & 1) != 0;
        return RoundsUp(rest, half, head.sticky, keptOdd) ? Rounding::kUp : Rounding::kDown;
    }
    // The dropped part is rest + f, which reaches the half from at most
    // kInexactHeadBound - 1 units below it. Where it reaches a whole unit,
    // the kept part grows by one and what is left is below the bound: the
    // same as rounding up.
    return RoundingWithin(rest, half, kInexactHeadBound - 1);
}

}  // namespace brennola::detail
