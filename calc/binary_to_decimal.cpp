#include "binary_to_decimal.h"

#include <bit>
#include <cstdlib>

#include "big_number.h"
#include "powers_of_five.h"
#include "rounding.h"

namespace brennola::detail {

namespace {

constexpr std::uint64_t kTen17 = 100'000'000'000'000'000ULL;
constexpr std::uint64_t kTen18 = 1'000'000'000'000'000'000ULL;

// floor(b log10 2), exact for |b| ≤ 16600 (checked against a long-double
// logarithm for every b there; b log10 2 comes no closer to an integer
// than 2.7 × 10^-5, and the constant is off by less than 10^-6 at the ends).
int FloorLog10OfPowerOfTwo(int b) noexcept {
    return static_cast<int>((static_cast<std::int64_t>(b) * 1292913986) >> 32);
}

// Rounds an 18-digit head up by one unit; 10^18 becomes 10^17 with the
// exponent raised, so the head keeps exactly 18 digits.
Decimal18 RoundUp(std::uint64_t head, int exponent) noexcept {
    ++head;
    if (head == kTen18) {
        return {kTen17, exponent + 1};
    }
    return {head, exponent};
}

// whole + (fraction + s) / 2^64, with 0 ≤ s < 1 and `sticky` telling
// whether s > 0, rounded to 18 digits: 10^17 ≤ whole < 2 × 10^18 are the
// digits before the point of value × 10^(18 - exponent). Eighteen digits
// round by the fraction; of nineteen, the last one and whatever follows it
// decide.
Decimal18 RoundWhole(std::uint64_t whole, std::uint64_t fraction, bool sticky,
                     int exponent) noexcept {
    if (whole < kTen18) {
        return RoundsUp(fraction, kHalfWord, sticky, (whole & 1) != 0) ? RoundUp(whole, exponent)
                                                                       : Decimal18{whole, exponent};
    }
    const std::uint64_t kept = whole / 10;
    const auto last = static_cast<unsigned>(whole % 10);
    return RoundsUp(last, 5U, fraction != 0 || sticky, (kept & 1) != 0)
               ? RoundUp(kept, exponent + 1)
               : Decimal18{kept, exponent + 1};
}

// m × 2^q for m ≥ 2^63 from the head of m × 5^scale that `product` gives,
// or no digits (zero) when it leaves the rounding open. (Not an optional:
// that would come back through memory.)
template <typename Product>
Decimal18 Round(std::uint64_t m, int q, Product product) noexcept {
    // 2^b ≤ value < 2^(b+1) with b = q + 63 puts 10^(exponent-1) ≤ value <
    // 2 × 10^exponent, so value × 10^(18 - exponent) has 18 or 19 digits
    // before the point, and below 2 × 10^18.
    const int exponent = FloorLog10OfPowerOfTwo(q + 63) + 1;
    const int scale = 18 - exponent;
    const ScaledHead head = product(m, scale);
    // value × 10^scale = (head.bits + f) × 2^-dropped. Its whole part lies
    // between 10^17 and 2 × 10^18, so 67 ≤ dropped ≤ 71: the whole part
    // comes from the high word, and the fraction is read as the 64-bit word
    // `fraction` (units of 2^-64) with `below` the bits under it.
    const int shift = -(head.exponent + scale + q) - 64;
    const std::uint64_t high = High64(head.bits);
    const std::uint64_t low = Low64(head.bits);
    const std::uint64_t whole = high >> shift;
    const std::uint64_t fraction = (high << (64 - shift)) | (low >> shift);
    const std::uint64_t below = low & ((std::uint64_t{1} << shift) - 1);
    // An inexact head's f adds less than 4 units to `fraction`, and makes
    // the rest after the digits non-zero. Of eighteen digits it must not be
    // able to carry the fraction to the half. Nineteen round by their last
    // digit, so only a carry into the whole part could matter, and only where
    // it makes that digit a 5 with nothing after it, a tie: from any other
    // digit the carried value rounds as the one below it. (Whole numbers
    // from 10^19 on are such values: divided by ten through the truncated
    // 5^-1, they fall just below a whole number or a half.)
    if (!head.exact) {
        const bool open = whole < kTen18
                              ? RoundingWithin(fraction, kHalfWord, 4) == Rounding::kUnsure
                              : fraction >= ~std::uint64_t{0} - 4 && whole % 10 == 4;
        if (open) {
            return {};
        }
    }
    return RoundWhole(whole, fraction, !head.exact || below != 0 || head.sticky, exponent);
}

// The same for 0 ≤ scale ≤ 27, the price band and its neighbours, where
// 5^scale fits in 64 bits and the product is exact: split at the binary
// point as it stands.
Decimal18 RoundExactSmall(std::uint64_t m, int q, int exponent, int scale) noexcept {
    const Uint128 product = MultiplyWide(m, kSmallPowersOfFive[static_cast<std::size_t>(scale)]);
    // value × 10^scale = product × 2^-point with 3 ≤ point ≤ 70: the whole
    // part lies below 2 × 10^18, and m ≥ 2^63 keeps it at least 10^17. (The
    // test for a point of 0 is never true, but without it GCC saves the
    // registers of the tabled products on this path too, some 5 % of a
    // price text.)
    const int point = -(q + scale);
    const std::uint64_t whole = Low64(product >> point);
    const Uint128 below = point == 0 ? Uint128{0} : product << (128 - point);
    return RoundWhole(whole, High64(below), Low64(below) != 0, exponent);
}

// The fast rounding, no digits where it does not decide.
Decimal18 RoundThroughTable(std::uint64_t m, int q) noexcept {
    const int normalize = std::countl_zero(m);
    m <<= normalize;
    q -= normalize;
    const int exponent = FloorLog10OfPowerOfTwo(q + 63) + 1;
    const int scale = 18 - exponent;
    if (scale >= 0 && scale <= kMaxSmallFivePower) {
        return RoundExactSmall(m, q, exponent, scale);
    }
    if (scale > kMaxTablePower || scale < kMinTablePower) {
        return {};
    }
    return Round(m, q, [](std::uint64_t x, int n) { return FivePowerProduct(x, n); });
}

}  // namespace

std::optional<Decimal18> RoundTo18DigitsFast(std::uint64_t m, int q) noexcept {
    const Decimal18 rounded = RoundThroughTable(m, q);
    if (rounded.digits == 0) {
        return std::nullopt;
    }
    return rounded;
}

Decimal18 RoundTo18DigitsExact(std::uint64_t m, int q) noexcept {
    if (m == 0 || q < kMinBinaryExponent || q > kMaxBinaryExponent) {
        std::abort();
    }
    const int normalize = std::countl_zero(m);
    // The exact head always decides.
    return Round(m << normalize, q - normalize,
                 [](std::uint64_t x, int n) { return ExactFivePowerProduct(x, n); });
}

Decimal18 RoundTo18Digits(std::uint64_t m, int q) noexcept {
    const Decimal18 rounded = RoundThroughTable(m, q);
    if (rounded.digits != 0) [[likely]] {
        return rounded;
    }
    return RoundTo18DigitsExact(m, q);
}

}  // namespace brennola::detail
