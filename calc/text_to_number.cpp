#include "text_to_number.h"

#include <array>
#include <cstddef>
#include <limits>
#include <optional>

#include "big_binary.h"
#include "errors.h"
#include "regional_settings.h"

namespace brennola {

namespace {

using detail::BinaryHead;

// Powers of ten up to 10^27 = 5^27 × 2^27 have at most 64 significant bits,
// so they are exact extended reals and one multiplication or division by
// them is correctly rounded.
constexpr int kMaxExactPowerOfTen = 27;

constexpr std::array<Extended, kMaxExactPowerOfTen + 1> kPowersOfTen = [] {
    std::array<Extended, kMaxExactPowerOfTen + 1> powers{};
    std::uint64_t powerOfFive = 1;
    for (std::size_t i = 0; i < powers.size(); ++i, powerOfFive *= 5) {
        // 10^i = 5^i × 2^i
        ExtendedBits bits = Extended::FromUint64(powerOfFive).Bits();
        bits.exponent = static_cast<std::uint16_t>(bits.exponent + i);
        powers[i] = Extended::FromBits(bits);
    }
    return powers;
}();

// At this scale and below the value is zero by definition, even where the
// rounded product would not be.
constexpr std::int64_t kZeroScale = -5120;

// Exponent digits are taken only while the running value is below this.
constexpr int kExponentDigitLimit = 500;

constexpr int kExponentBias = ExtendedBits::kExponentBias;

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
// this, with exactly the defined roundings. Nothing when M outgrows the
// extended range: only the multiplication can overflow, and that refuses the
// text rather than raise.
[[gnu::noinline]] std::optional<Extended> AccumulateInExtended(const char* digits,
                                                               const char* end) {
    const Extended ten = Extended::FromInt(10);
    Extended m;
    try {
        for (; digits != end; ++digits) {
            if (IsDigit(*digits)) {  // the one other character is the separator
                m = m * ten;
                m = m + Extended::FromInt(static_cast<std::int32_t>(DigitValue(*digits)));
            }
        }
    } catch (const EOverflow&) {
        return std::nullopt;
    }
    return m;
}

// M × 10^scale for M = significand × 2^exponent ≠ 0, correctly rounded,
// where one extended operation will not do; nothing on overflow.
[[gnu::noinline]] std::optional<Extended> ScaleExactly(std::uint64_t significand,
                                                       std::int64_t exponent, std::int64_t scale) {
    // M × 10^scale = significand × 5^scale × 2^(exponent + scale), exactly.
    const BinaryHead head = scale >= 0 ? detail::MultiplyByPowerOfFive(significand, scale)
                                       : detail::DivideByPowerOfFive(significand, -scale);
    return Extended::Rounded(false, head.bits, head.sticky, head.exponent + exponent + scale);
}

}  // namespace

Extended TextToExtended(std::string_view text) {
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
    Extended value;
    if (!fits) {
        const std::optional<Extended> large = AccumulateInExtended(mantissaStart, mantissaEnd);
        if (!large) {
            RefuseFloat(text);
        }
        if (scale > kZeroScale) {
            const ExtendedBits bits = large->Bits();
            const std::optional<Extended> scaled = ScaleExactly(
                bits.significand,
                bits.exponent - kExponentBias - (ExtendedBits::kSignificandBits - 1), scale);
            if (!scaled) {
                RefuseFloat(text);
            }
            value = *scaled;
        }
    } else if (small != 0 && scale > kZeroScale) {
        if (scale >= -kMaxExactPowerOfTen && scale <= kMaxExactPowerOfTen) {
            // Both operands exact, so the operation's one rounding is the right one.
            const Extended m = Extended::FromUint64(small);
            value = scale >= 0 ? m * kPowersOfTen[static_cast<std::size_t>(scale)]
                               : m / kPowersOfTen[static_cast<std::size_t>(-scale)];
        } else {
            const std::optional<Extended> scaled = ScaleExactly(small, 0, scale);
            if (!scaled) {
                RefuseFloat(text);
            }
            value = *scaled;
        }
    }
    return negative ? -value : value;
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
