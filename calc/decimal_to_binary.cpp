#include "decimal_to_binary.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "conversion_internals.h"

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

// value × 2^exponent (value < 2^128) rounded to 64 significant bits, to
// nearest with ties to even.
Binary RoundTo64Bits(Uint128 value, int exponent) noexcept {
    const int length =
        High(value) != 0 ? 128 - std::countl_zero(High(value)) : BitLength(Low(value));
    if (length <= kSignificandBits) {
        return {Low(value), exponent};
    }
    const int dropped = length - kSignificandBits;
    const Uint128 half = Uint128{1} << (dropped - 1);
    const Uint128 rest = value & ((half << 1) - 1);
    Uint128 kept = value >> dropped;
    if (rest > half || (rest == half && (kept & 1) != 0)) {
        ++kept;
    }
    if (High(kept) != 0) {
        // Rounded up to 2^64: one bit longer, so one place coarser.
        return {std::uint64_t{1} << 63, exponent + dropped + 1};
    }
    return {Low(kept), exponent + dropped};
}

// M of a mantissa that does not fit in 64 bits, accumulated with the
// rounding of every step; nothing once it is beyond the extended range.
std::optional<Binary> AccumulateRounded(std::string_view mantissa) noexcept {
    Binary m;
    for (const char c : mantissa) {
        if (c < '0' || c > '9') {
            continue;  // the one other character is the separator
        }
        m = RoundTo64Bits(Uint128{m.significand} * 10, m.exponent);
        const auto digit = static_cast<unsigned>(c - '0');
        // From 2^5 units on, a digit is below half a unit and leaves M as it
        // is; below that the sum is formed exactly.
        if (digit != 0 && m.exponent < 5) {
            m = RoundTo64Bits((Uint128{m.significand} << m.exponent) + digit, 0);
        }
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
// 64 for normal results, at 2^-16445 for subnormal ones. Nothing when the
// head leaves the rounding open, or for a result beyond the range.
enum class Outcome { kValue, kOverflow, kUnsure };

Outcome RoundHead(const ScaledHead& head, int exponent, ExtendedBits& result) noexcept {
    const int leadingBit = exponent + 127;
    int lastBit = std::max(leadingBit - (kSignificandBits - 1), kMinLastBit);
    const int dropped = lastBit - exponent;
    const Rounding rounding = RoundingAt(head, dropped);
    if (rounding == Rounding::kUnsure) {
        return Outcome::kUnsure;
    }
    Uint128 significand = dropped >= 128 ? 0 : head.bits >> dropped;
    if (rounding == Rounding::kUp) {
        ++significand;
    }
    if (High(significand) != 0) {
        significand >>= 1;
        ++lastBit;
    }
    // A significand that reached bit 63 is normal; only the subnormal ones,
    // at the lowest scale, keep the exponent field 0.
    const int biased =
        (Low(significand) >> 63) != 0 ? lastBit + (kSignificandBits - 1) + kExponentBias : 0;
    if (biased >= ExtendedBits::kMaxExponent) {
        return Outcome::kOverflow;
    }
    result = {false, static_cast<std::uint16_t>(biased), Low(significand)};
    return Outcome::kValue;
}

}  // namespace

std::optional<ExtendedBits> DecimalToBinary(const DecimalText& text) noexcept {
    Binary m{text.leading, 0};
    if (!text.fits) {
        const std::optional<Binary> rounded = AccumulateRounded(text.mantissa);
        if (!rounded) {
            return std::nullopt;
        }
        m = *rounded;
    }
    const ExtendedBits zero{};
    if (m.significand == 0 || text.scale <= kZeroScale) {
        return zero;
    }

    // 2^(length-1) ≤ M × 10^scale / 2^log2Ten < 2^(length+1): decided here
    // when far enough beyond either end of the range.
    const auto scale = static_cast<int>(text.scale);
    const int length = m.exponent + BitLength(m.significand) + Log2OfPowerOfTen(scale);
    if (length - 2 > kOverflowBit) {
        return std::nullopt;
    }
    // Below 2^-16447, less than half the smallest subnormal: zero.
    if (length + 2 < kMinLastBit - 2) {
        return zero;
    }

    // M × 10^scale = significand × 5^scale × 2^(exponent + scale).
    ExtendedBits result;
    const int binaryScale = m.exponent + scale;
    ScaledHead head = FivePowerProduct(m.significand, scale);
    Outcome outcome = RoundHead(head, head.exponent + binaryScale, result);
    if (outcome == Outcome::kUnsure) {
        head = ExactFivePowerProduct(m.significand, scale);
        outcome = RoundHead(head, head.exponent + binaryScale, result);
    }
    if (outcome == Outcome::kOverflow) {
        return std::nullopt;
    }
    return result;
}

}  // namespace brennola::detail
