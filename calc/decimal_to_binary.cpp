#include "decimal_to_binary.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "big_number.h"
#include "powers_of_five.h"

namespace brennola::detail {

namespace {

constexpr int kExponentBias = ExtendedBits::kExponentBias;
constexpr int kSignificandBits = ExtendedBits::kSignificandBits;
// Weight of the last significand bit of the smallest subnormal, 2^-16445.
constexpr int kMinLastBit = 1 - kExponentBias - (kSignificandBits - 1);
// Values from 2^kOverflowBit on are beyond the largest extended real.
constexpr int kOverflowBit = ExtendedBits::kMaxExponent - kExponentBias;

// At this scale and below the value is zero by definition, even where the
// rounded product would not be.
constexpr std::int64_t kZeroScale = -5120;

// A positive binary value significand × 2^exponent.
struct Binary {
    std::uint64_t significand = 0;
    int exponent = 0;
};

// (high × 2^64 + low) × 2^exponent rounded to 64 significant bits, to
// nearest with ties to even, for 0 < high < 2^63.
[[gnu::always_inline]] inline Binary RoundTo64Bits(std::uint64_t high, std::uint64_t low,
                                                   int exponent) noexcept {
    const int shift = BitLength(high);
    std::uint64_t kept = (high << (64 - shift)) | (low >> shift);
    const std::uint64_t rest = low & ((std::uint64_t{1} << shift) - 1);
    const std::uint64_t half = std::uint64_t{1} << (shift - 1);
    if (RoundsUp(rest, half, false, (kept & 1) != 0) && ++kept == 0) {
        // Rounded up to 2^64: one bit longer, so one place coarser.
        return {std::uint64_t{1} << 63, exponent + shift + 1};
    }
    return {kept, exponent + shift};
}

// M + digit rounded to 64 significant bits, the sum formed exactly, for a
// normalised M = significand × 2^exponent with 0 ≤ exponent < 5. The sum
// reaches 2^64, so its high word is not zero: from exponent 1 on it holds
// the significand's top bit, and exponent 0 comes only from ten times the
// 19 digits 1844674407370955161, 2^64 - 6, followed by a digit of 6 or more
// (see below).
Binary PlusDigit(Binary m, unsigned digit) noexcept {
    const int e = m.exponent;
    const std::uint64_t low = (m.significand << e) + digit;
    const std::uint64_t carry = low < digit ? 1 : 0;
    const std::uint64_t high = (e == 0 ? 0 : m.significand >> (64 - e)) + carry;
    return RoundTo64Bits(high, low, 0);
}

// Whether M + M/4 rounds up as below, by the four low bits of M: one bit
// each for M mod 16, without the carry and with it. They decide the
// dropped part and the last bit of t, so the rounding need not wait for t.
constexpr unsigned RoundUpMask(bool carry) {
    unsigned mask = 0;
    for (unsigned x = 0; x < 16; ++x) {
        const unsigned t = x + (x >> 2);
        const unsigned quarters = x & 3;
        // Without the carry t is kept and the quarters dropped; with it t/2
        // is kept and t's last bit and the quarters are the dropped eighths.
        const bool up = carry ? RoundsUp((t & 1) * 4 + quarters, 4U, false, (t & 2) != 0)
                              : RoundsUp(quarters, 2U, false, (t & 1) != 0);
        mask |= (up ? 1U : 0U) << x;
    }
    return mask;
}

// M × 10 rounded to 64 significant bits for a normalised M (2^63 ≤
// significand), without a wide product: 10M / 8 = M + M/4 is the whole
// part t plus (M mod 4) / 4, where three quarters round up and two are the
// tie. Where t carries out of 64 bits the product has 68 bits and one more
// goes: 10M / 16 = 2^63 + t/2 + (M mod 4) / 8, where half of t's last bit
// and any eighth round up and the half alone is the tie. Both are formed
// and one is chosen: the carry follows the leading bits, which step by
// log2 10 each time, and over a few dozen steps a branch on it misses
// often enough to cost more than the other half.
[[gnu::always_inline]] inline Binary TimesTenNormalised(Binary m) noexcept {
    constexpr unsigned kUpWithoutCarry = RoundUpMask(false);
    constexpr unsigned kUpWithCarry = RoundUpMask(true);
    const std::uint64_t x = m.significand;
    const std::uint64_t t = x + (x >> 2);
    const bool carry = t < x;
    const auto low = static_cast<unsigned>(x & 15);
    const std::uint64_t withoutCarry = t + ((kUpWithoutCarry >> low) & 1);
    // kept stays below 2^64 - 1 with the carry.
    const std::uint64_t withCarry =
        ((std::uint64_t{1} << 63) | (t >> 1)) + ((kUpWithCarry >> low) & 1);
    // Nor does it reach 2^64 without: that would take t = 2^64 - 1 and a
    // round up, but t = 5 (x div 4) + x mod 4 and 2^64 - 1 is a multiple of
    // 5, so x mod 4 = 0 and nothing is dropped.
    const std::uint64_t kept = carry ? withCarry : withoutCarry;
    return {kept, m.exponent + (carry ? 4 : 3)};
}

// M of the scanned mantissa, accumulated with the rounding of every step;
// nothing once it is beyond the extended range.
std::optional<Binary> AccumulateRounded(const DecimalText& text) noexcept {
    // Exact while below 2^64: below kLimit × 10, or kLimit × 10 plus a
    // digit up to the last one of 2^64 - 1.
    constexpr std::uint64_t kLimit = ~std::uint64_t{0} / 10;
    constexpr unsigned kLastDigit = ~std::uint64_t{0} % 10;
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    const std::string_view rest = text.rest;
    Binary m{text.leading, 0};
    std::size_t i = 0;
    std::size_t taken = 0;
    for (; i < rest.size(); ++i) {
        const char c = rest[i];
        if (!isDigit(c)) {
            continue;  // the one other character is the separator
        }
        const auto digit = static_cast<unsigned>(c - '0');
        if (m.significand > kLimit || (m.significand == kLimit && digit > kLastDigit)) {
            break;
        }
        m.significand = m.significand * 10 + digit;
        ++taken;
    }
    // Beyond 2^64 the sum is formed exactly and rounded while a digit can
    // still reach half a unit. From 2^5 units on no digit can (9 < 16), so
    // after that only the number of steps left counts. M is above 2^60
    // here: normalised, its exponent stays at 0 or more from the first step.
    if (i < rest.size()) {
        const int zeros = std::countl_zero(m.significand);
        m = {m.significand << zeros, -zeros};
    }
    for (; i < rest.size(); ++i) {
        const char c = rest[i];
        if (!isDigit(c)) {
            continue;
        }
        m = TimesTenNormalised(m);
        ++taken;
        if (m.exponent >= 5) {
            break;
        }
        const auto digit = static_cast<unsigned>(c - '0');
        if (digit != 0) {
            m = PlusDigit(m, digit);
        }
    }
    for (std::size_t steps = text.restDigits - taken; steps > 0; --steps) {
        m = TimesTenNormalised(m);
        if (m.exponent + kSignificandBits > kOverflowBit) {
            return std::nullopt;
        }
    }
    return m;
}

// floor(scale × log2 10) within one, for |scale| ≤ 5200.
int Log2OfPowerOfTen(std::int64_t scale) noexcept {
    return static_cast<int>((scale * 14267572527LL) >> 32);
}

// The rounding of (head.bits + f) × 2^exponent to an extended real: at bit
// 64 for normal results, at 2^-16445 for subnormal ones. kUnsure when the
// head leaves the rounding open.
enum class Outcome { kValue, kOverflow, kUnsure };

// The result goes out as scalars: a result struct written field by field
// and then copied whole would cost a stalled load on the common path.
[[gnu::always_inline]] inline Outcome RoundHead(const ScaledHead& head, int exponent,
                                                std::uint64_t& significandOut,
                                                int& biasedOut) noexcept {
    const int leadingBit = exponent + 127;
    int lastBit = std::max(leadingBit - (kSignificandBits - 1), kMinLastBit);
    const int dropped = lastBit - exponent;
    if (dropped == 64 && leadingBit < kOverflowBit) {
        // A normal result: the high word is the significand, the low word
        // decides, and only a carry to 2^64 can change the exponent.
        const std::uint64_t rest = Low64(head.bits);
        std::uint64_t significand = High64(head.bits);
        bool up = false;
        if (head.exact) {
            up = RoundsUp(rest, kHalfWord, head.sticky, (significand & 1) != 0);
        } else {
            const Rounding rounding = RoundingWithin(rest, kHalfWord, kInexactHeadBound);
            if (rounding == Rounding::kUnsure) {
                return Outcome::kUnsure;
            }
            up = rounding == Rounding::kUp;
        }
        if (up && ++significand == 0) {
            significand = ExtendedBits::kIntegerBit;
            ++lastBit;
        }
        const int biased = lastBit + (kSignificandBits - 1) + kExponentBias;
        if (biased >= ExtendedBits::kMaxExponent) {
            return Outcome::kOverflow;
        }
        significandOut = significand;
        biasedOut = biased;
        return Outcome::kValue;
    }
    const Rounding rounding = RoundingAt(head, dropped);
    if (rounding == Rounding::kUnsure) {
        return Outcome::kUnsure;
    }
    Uint128 significand = dropped >= 128 ? 0 : head.bits >> dropped;
    if (rounding == Rounding::kUp) {
        ++significand;
    }
    if (High64(significand) != 0) {
        significand >>= 1;
        ++lastBit;
    }
    // A significand that reached bit 63 is normal; only the subnormal ones,
    // at the lowest scale, keep the exponent field 0.
    const int biased =
        (Low64(significand) >> 63) != 0 ? lastBit + (kSignificandBits - 1) + kExponentBias : 0;
    if (biased >= ExtendedBits::kMaxExponent) {
        return Outcome::kOverflow;
    }
    significandOut = Low64(significand);
    biasedOut = biased;
    return Outcome::kValue;
}

// The infinity that stands for a value beyond the largest extended real.
constexpr ExtendedBits kBeyondRange{false, ExtendedBits::kMaxExponent, ExtendedBits::kIntegerBit};

// The same from the exact product, for the rare head too close to a
// rounding boundary. Out of line so that the common path keeps its head
// in registers.
[[gnu::noinline]] ExtendedBits RoundExactly(std::uint64_t significand, int scale,
                                            int binaryScale) noexcept {
    const ScaledHead head = ExactFivePowerProduct(significand, scale);
    std::uint64_t rounded = 0;
    int biased = 0;
    if (RoundHead(head, head.exponent + binaryScale, rounded, biased) != Outcome::kValue) {
        return kBeyondRange;
    }
    return {false, static_cast<std::uint16_t>(biased), rounded};
}

// 19 leading digits and fewer than this many more stay below the largest
// extended real, about 1.19 × 10^4932.
constexpr std::size_t kDigitsBelowOverflow = 4880;

// Values below 10 to this are less than half the smallest subnormal,
// 2^-16446 ≈ 1.82 × 10^-4951, and round to zero.
constexpr std::int64_t kZeroPowerOfTen = -4951;

}  // namespace

ExtendedBits GeneralDecimalToBinary(const DecimalText& text) noexcept {
    Binary m{text.leading, 0};
    if (!text.rest.empty()) {
        // Zero by its scale, unless M itself is beyond the range; or zero
        // by the number of its digits alone: M, rounding and all, stays
        // below 10^(19 + restDigits), so the digits need not be read.
        const auto digits = static_cast<std::int64_t>(19 + text.restDigits);
        if (text.rest.size() < kDigitsBelowOverflow &&
            (text.scale <= kZeroScale || text.scale + digits <= kZeroPowerOfTen)) {
            return {};
        }
        const std::optional<Binary> rounded = AccumulateRounded(text);
        if (!rounded) {
            return kBeyondRange;
        }
        m = *rounded;
    }
    if (m.significand == 0 || text.scale <= kZeroScale) {
        return {};
    }

    // 2^(length-1) ≤ M × 10^scale / 2^log2Ten < 2^(length+1): decided here
    // when far enough beyond either end of the range.
    const auto scale = static_cast<int>(text.scale);
    const int length = m.exponent + BitLength(m.significand) + Log2OfPowerOfTen(scale);
    if (length - 2 > kOverflowBit) {
        return kBeyondRange;
    }
    // Below 2^-16447, less than half the smallest subnormal: zero.
    if (length + 2 < kMinLastBit - 2) {
        return {};
    }

    // M × 10^scale = significand × 5^scale × 2^(exponent + scale).
    const int binaryScale = m.exponent + scale;
    const ScaledHead head = FivePowerProduct(m.significand, scale);
    std::uint64_t significand = 0;
    int biased = 0;
    switch (RoundHead(head, head.exponent + binaryScale, significand, biased)) {
        case Outcome::kValue:
            return {false, static_cast<std::uint16_t>(biased), significand};
        case Outcome::kOverflow:
            return kBeyondRange;
        case Outcome::kUnsure:
            break;
    }
    return RoundExactly(m.significand, scale, binaryScale);
}

}  // namespace brennola::detail
