#include "text_to_number.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <limits>
#include <optional>

#include "big_binary.h"
#include "errors.h"
#include "float_unit.h"
#include "regional_settings.h"

namespace brennola {

namespace {

using Native = Extended::Native;
using detail::BinaryHead;
using detail::Uint128;

// Powers of ten up to 10^27 = 5^27 × 2^27 have at most 64 significant bits,
// so they are exact extended reals and one multiplication or division by
// them is correctly rounded.
constexpr int kMaxExactPowerOfTen = 27;

constexpr std::array<Native, kMaxExactPowerOfTen + 1> kPowersOfTen = [] {
    std::array<Native, kMaxExactPowerOfTen + 1> powers{};
    powers[0] = 1;
    for (std::size_t i = 1; i < powers.size(); ++i) {
        powers[i] = powers[i - 1] * 10;
    }
    return powers;
}();

// At this scale and below the value is zero by definition, even where the
// rounded product would not be.
constexpr std::int64_t kZeroScale = -5120;

// Exponent digits are taken only while the running value is below this.
constexpr int kExponentDigitLimit = 500;

constexpr int kExponentBias = ExtendedBits::kExponentBias;
// Weight of the last significand bit of the smallest subnormal, 2^-16445.
constexpr std::int64_t kMinLastBit = 1 - kExponentBias - (ExtendedBits::kSignificandBits - 1);

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

unsigned DigitValue(char c) {
    return static_cast<unsigned>(c - '0');
}

[[noreturn]] void RefuseFloat(std::string_view text) {
    throw InvalidFloatText(text);
}

[[noreturn]] void RefuseInteger(std::string_view text) {
    throw InvalidIntegerText(text);
}

// The mantissa digits read as one whole number, M = M × 10 + digit with both
// operations rounded to extended. The parse keeps M in 64 bits while it fits,
// where the extended steps are exact too; a longer mantissa is read again by
// this, with exactly the defined roundings. Out of line so that the digit
// loop of a short text holds no extended register.
[[gnu::noinline]] Native AccumulateInExtended(const char* digits, const char* end) {
    Native m = 0;
    for (; digits != end && !std::isinf(m); ++digits) {
        if (IsDigit(*digits)) {  // the one other character is the separator
            m = m * 10;
            m = m + static_cast<Native>(DigitValue(*digits));
        }
    }
    return m;
}

// The one rounding to extended of an exact value (bits + f) × 2^exponent
// (see BinaryHead): to nearest, ties to even, at bit 64 for normal results
// and at 2^-16445 for subnormal ones. When `sticky` is set, `bits` must hold
// at least 65 significant bits so that the rounding bit is among them.
// Gives nothing for a result beyond the largest extended real.
std::optional<Native> RoundToExtended(Uint128 bits, bool sticky, std::int64_t exponent) {
    const int length = 128 - (static_cast<std::uint64_t>(bits >> 64) != 0
                                  ? std::countl_zero(static_cast<std::uint64_t>(bits >> 64))
                                  : 64 + std::countl_zero(static_cast<std::uint64_t>(bits)));
    const std::int64_t leadingBit = exponent + length - 1;
    std::int64_t lastBit = std::max(leadingBit - (ExtendedBits::kSignificandBits - 1), kMinLastBit);
    const std::int64_t dropped = lastBit - exponent;

    Uint128 significand = 0;
    if (dropped <= 0) {
        significand = bits << -dropped;
    } else if (dropped <= 128) {
        const Uint128 half = Uint128{1} << (dropped - 1);
        const Uint128 rest = bits & (half + (half - 1));
        significand = dropped == 128 ? 0 : bits >> dropped;
        if (rest > half || (rest == half && (sticky || (significand & 1) != 0))) {
            ++significand;
        }
    }
    // Otherwise the value is below half the smallest subnormal: zero.

    if ((significand >> 64) != 0) {
        // Rounded up to 2^64: one bit longer, so one place coarser.
        significand >>= 1;
        ++lastBit;
    }
    if (significand == 0) {
        return Native{0};
    }
    // A significand that reached bit 63 is normal; only the subnormal ones,
    // at the lowest scale, keep the exponent field 0.
    const std::int64_t biased = (significand >> 63) != 0
                                    ? lastBit + (ExtendedBits::kSignificandBits - 1) + kExponentBias
                                    : 0;
    if (biased >= ExtendedBits::kMaxExponent) {
        return std::nullopt;
    }
    ExtendedBits result;
    result.exponent = static_cast<std::uint16_t>(biased);
    result.significand = static_cast<std::uint64_t>(significand);
    return Extended::FromBits(result).native();
}

// M × 10^scale for M = significand × 2^exponent ≠ 0, correctly rounded,
// where one hardware operation will not do; nothing on overflow.
[[gnu::noinline]] std::optional<Native> ScaleExactly(std::uint64_t significand,
                                                     std::int64_t exponent, std::int64_t scale) {
    // M × 10^scale = significand × 5^scale × 2^(exponent + scale), exactly.
    const BinaryHead head = scale >= 0 ? detail::MultiplyByPowerOfFive(significand, scale)
                                       : detail::DivideByPowerOfFive(significand, -scale);
    return RoundToExtended(head.bits, head.sticky, head.exponent + exponent + scale);
}

// Keeps a result computed before what follows: the compiler knows nothing of
// the floating-point settings and could otherwise move the arithmetic past
// the point where the caller's settings come back.
void KeepComputed(Native& value) {
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
    __asm__ volatile("" : "+t"(value) : : "memory");
#elif defined(__GNUC__)
    __asm__ volatile("" : "+m"(value) : : "memory");
#endif
}

}  // namespace

Extended TextToExtended(std::string_view text) {
    FloatSettingsGuard guard;
    const char mark = RegionalDecimalMark;
    const char* p = text.data();
    const char* const end = p + text.size();

    while (p != end && *p == ' ') {
        ++p;
    }
    bool negative = false;
    if (p != end && (*p == '+' || *p == '-')) {
        negative = *p == '-';
        ++p;
    }

    // M while it fits in 64 bits; once it does not, `fits` stays false and
    // AccumulateInExtended takes over.
    constexpr std::uint64_t kLimit = std::numeric_limits<std::uint64_t>::max() / 10;
    constexpr unsigned kLastDigit = std::numeric_limits<std::uint64_t>::max() % 10;
    std::uint64_t small = 0;
    bool fits = true;
    const auto take = [&](unsigned digit) {
        if (fits && (small < kLimit || (small == kLimit && digit <= kLastDigit))) {
            small = small * 10 + digit;
        } else {
            fits = false;
        }
    };

    const char* const mantissaStart = p;
    while (p != end && IsDigit(*p)) {
        take(DigitValue(*p));
        ++p;
    }
    std::int64_t decimals = 0;
    if (p != end && *p == mark) {
        ++p;
        const char* const fractionStart = p;
        while (p != end && IsDigit(*p)) {
            take(DigitValue(*p));
            ++p;
        }
        decimals = p - fractionStart;
    }
    const char* const mantissaEnd = p;
    if (p == mantissaStart) {
        RefuseFloat(text);
    }

    int exponent = 0;
    if (p != end && (*p == 'E' || *p == 'e')) {
        ++p;
        bool negativeExponent = false;
        if (p != end && (*p == '+' || *p == '-')) {
            negativeExponent = *p == '-';
            ++p;
        }
        // A digit left over here is not a blank and so refuses the text below.
        while (p != end && IsDigit(*p) && exponent < kExponentDigitLimit) {
            exponent = exponent * 10 + static_cast<int>(DigitValue(*p));
            ++p;
        }
        if (negativeExponent) {
            exponent = -exponent;
        }
    }

    while (p != end && *p == ' ') {
        ++p;
    }
    if (p != end) {
        RefuseFloat(text);
    }

    const std::int64_t scale = exponent - decimals;
    Native value = 0;
    if (!fits) {
        const Native large = AccumulateInExtended(mantissaStart, mantissaEnd);
        if (std::isinf(large)) {
            RefuseFloat(text);
        }
        if (scale > kZeroScale) {
            const ExtendedBits bits = Extended(large).Bits();
            const std::optional<Native> scaled = ScaleExactly(
                bits.significand,
                bits.exponent - kExponentBias - (ExtendedBits::kSignificandBits - 1), scale);
            if (!scaled) {
                RefuseFloat(text);
            }
            value = *scaled;
        }
    } else if (small != 0 && scale > kZeroScale) {
        if (scale >= -kMaxExactPowerOfTen && scale <= kMaxExactPowerOfTen) {
            // Both operands exact, so the hardware's one rounding is the right one.
            const auto m = static_cast<Native>(small);
            value = scale >= 0 ? m * kPowersOfTen[static_cast<std::size_t>(scale)]
                               : m / kPowersOfTen[static_cast<std::size_t>(-scale)];
        } else {
            const std::optional<Native> scaled = ScaleExactly(small, 0, scale);
            if (!scaled) {
                RefuseFloat(text);
            }
            value = *scaled;
        }
    }
    KeepComputed(value);
    return Extended(negative ? -value : value);
}

std::int32_t TextToInteger(std::string_view text) {
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p != end && *p == ' ') {
        ++p;
    }

    if (p != end && *p == '$') {
        ++p;
        if (p == end) {
            RefuseInteger(text);
        }
        std::uint64_t value = 0;
        for (; p != end; ++p) {
            unsigned digit = 0;
            if (IsDigit(*p)) {
                digit = DigitValue(*p);
            } else if (*p >= 'A' && *p <= 'F') {
                digit = static_cast<unsigned>(*p - 'A' + 10);
            } else if (*p >= 'a' && *p <= 'f') {
                digit = static_cast<unsigned>(*p - 'a' + 10);
            } else {
                RefuseInteger(text);
            }
            value = value * 16 + digit;
            if (value > std::numeric_limits<std::uint32_t>::max()) {
                RefuseInteger(text);
            }
        }
        // The 32 bits as two's complement: 80000000 and above are negative.
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
    }

    bool negative = false;
    if (p != end && (*p == '+' || *p == '-')) {
        negative = *p == '-';
        ++p;
    }
    if (p == end) {
        RefuseInteger(text);
    }
    // The magnitude of the most negative value; checked at every digit so
    // that no number of digits can wrap around.
    constexpr std::uint64_t kMaxMagnitude = std::uint64_t{1} << 31;
    std::uint64_t magnitude = 0;
    for (; p != end; ++p) {
        if (!IsDigit(*p)) {
            RefuseInteger(text);
        }
        magnitude = magnitude * 10 + DigitValue(*p);
        if (magnitude > kMaxMagnitude) {
            RefuseInteger(text);
        }
    }
    if (negative) {
        return static_cast<std::int32_t>(-static_cast<std::int64_t>(magnitude));
    }
    if (magnitude == kMaxMagnitude) {
        RefuseInteger(text);
    }
    return static_cast<std::int32_t>(magnitude);
}

}  // namespace brennola
