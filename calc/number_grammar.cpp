#include "number_grammar.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstring>

namespace brennola::detail {

namespace {

bool IsDigit(char c) noexcept {
    return c >= '0' && c <= '9';
}

bool IsHexDigit(char c) noexcept {
    return IsDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

unsigned DigitValue(char c) noexcept {
    return static_cast<unsigned>(c - '0');
}

// A blank is the space character only.
const char* SkipBlanks(const char* p, const char* end) noexcept {
    while (p != end && *p == ' ') {
        ++p;
    }
    return p;
}

constexpr std::uint64_t kAsciiZeros = 0x3030'3030'3030'3030ULL;

// Eight characters from p, the first in the lowest byte.
std::uint64_t Load8(const char* p) noexcept {
    std::uint64_t word = 0;
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(&word, p, 8);
    } else {
        for (int i = 0; i < 8; ++i) {
            word |= std::uint64_t{static_cast<unsigned char>(p[i])} << (8 * i);
        }
    }
    return word;
}

// The top bit of each byte that is no digit "0" … "9": seven bits plus an
// offset reach 0x80 from "9" + 1 on, and stay below it up to "0" - 1; no
// sum carries into the next byte.
std::uint64_t NonDigitBytes(std::uint64_t word) noexcept {
    constexpr std::uint64_t kLow7 = 0x7F7F'7F7F'7F7F'7F7FULL;
    constexpr std::uint64_t kTopBits = 0x8080'8080'8080'8080ULL;
    const std::uint64_t aboveNine = (word & kLow7) + 0x4646'4646'4646'4646ULL;
    const std::uint64_t fromZero = (word & kLow7) + 0x5050'5050'5050'5050ULL;
    return (aboveNine | ~fromZero | word) & kTopBits;
}

// 10^n for 0 ≤ n ≤ 19.
std::uint64_t PowerOfTen(std::ptrdiff_t n) noexcept {
    static constexpr std::array<std::uint64_t, 20> kPowers = [] {
        std::array<std::uint64_t, 20> powers{};
        powers[0] = 1;
        for (std::size_t i = 1; i < powers.size(); ++i) {
            powers[i] = powers[i - 1] * 10;
        }
        return powers;
    }();
    return kPowers[static_cast<std::size_t>(n)];
}

// The value of eight digit characters, the first the most significant:
// pairs, then pairs of pairs, by multiplications that keep the lanes apart.
std::uint64_t EightDigitValue(std::uint64_t word) noexcept {
    word -= kAsciiZeros;
    word = word * 10 + (word >> 8);
    constexpr std::uint64_t kLanes = 0x0000'00FF'0000'00FFULL;
    return ((word & kLanes) * (100 + (1'000'000ULL << 32)) +
            ((word >> 16) & kLanes) * (1 + (10'000ULL << 32))) >>
           32;
}

// A run of digits from p, taken into m as m × 10 + digit (modulo 2^64).
// (In a local: the characters could alias m for all the compiler knows.)
const char* ReadShortDigits(const char* p, const char* end, std::uint64_t& m) noexcept {
    std::uint64_t value = m;
    for (; p != end && IsDigit(*p); ++p) {
        value = value * 10 + DigitValue(*p);
    }
    m = value;
    return p;
}

// The same eight at a time while there are eight characters, the last
// few digits of the run out of the word that holds its end. After 24
// digits of the run only its end is looked for: m then has more than 19
// digits, which the caller reads again.
[[gnu::noinline]] const char* ReadLongDigits(const char* p, const char* end,
                                             std::uint64_t& m) noexcept {
    const char* const start = p;
    std::uint64_t value = m;
    while (end - p >= 8) {
        const std::uint64_t word = Load8(p);
        const std::uint64_t nonDigits = NonDigitBytes(word);
        if (nonDigits != 0) {
            // The first k characters are digits: moved up to the end of a
            // word of zeros.
            const int k = std::countr_zero(nonDigits) / 8;
            if (k != 0) {
                const std::uint64_t digits = (word << (64 - 8 * k)) | (kAsciiZeros >> (8 * k));
                value = value * PowerOfTen(k) + EightDigitValue(digits);
            }
            m = value;
            return p + k;
        }
        value = value * 100'000'000 + EightDigitValue(word);
        p += 8;
        if (p - start == 24) {
            for (; end - p >= 8; p += 8) {
                const std::uint64_t ahead = NonDigitBytes(Load8(p));
                if (ahead != 0) {
                    m = value;
                    return p + std::countr_zero(ahead) / 8;
                }
            }
            break;
        }
    }
    m = value;
    return ReadShortDigits(p, end, m);
}

// Field texts are short: a run is read digit by digit unless eight
// characters or more are left.
[[gnu::always_inline]] inline const char* ReadDigits(const char* p, const char* end,
                                                     std::uint64_t& m) noexcept {
    return end - p >= 8 ? ReadLongDigits(p, end, m) : ReadShortDigits(p, end, m);
}

// An optional "+" or "-" at p; `negative` tells which.
const char* SkipSign(const char* p, const char* end, bool& negative) noexcept {
    negative = false;
    if (p != end && (*p == '+' || *p == '-')) {
        negative = *p == '-';
        ++p;
    }
    return p;
}

// Exponent digits are taken only while the running value is below this.
constexpr int kExponentDigitLimit = 500;

// The value of the n ≤ 19 digits at p.
std::uint64_t DigitsValue(const char* p, std::ptrdiff_t n) noexcept {
    std::uint64_t m = 0;
    for (; n >= 8; n -= 8, p += 8) {
        m = m * 100'000'000 + EightDigitValue(Load8(p));
    }
    for (; n > 0; --n, ++p) {
        m = m * 10 + DigitValue(*p);
    }
    return m;
}

// The first of the zeros at p up to end that is not one.
const char* SkipZeros(const char* p, const char* end) noexcept {
    while (end - p >= 8 && Load8(p) == kAsciiZeros) {
        p += 8;
    }
    while (p != end && *p == '0') {
        ++p;
    }
    return p;
}

// The leading significant digits and the rest of a mantissa of more than
// 19 digits: the whole digits [whole, wholeEnd), then the decimals
// [fraction, end), which follow the separator or, without one, are empty
// at wholeEnd. The first 19 digits after any leading zeros give `leading`,
// exactly; the rest starts at the digit after them.
[[gnu::noinline]] void SplitLongMantissa(const char* whole, const char* wholeEnd,
                                         const char* fraction, const char* end,
                                         DecimalText& result) noexcept {
    constexpr std::ptrdiff_t kDigits = 19;
    const char* p = SkipZeros(whole, wholeEnd);
    const char* next = nullptr;
    if (p != wholeEnd) {
        if (wholeEnd - p >= kDigits) {
            result.leading = DigitsValue(p, kDigits);
            next = p + kDigits;
        } else {
            const std::ptrdiff_t decimals = std::min(kDigits - (wholeEnd - p), end - fraction);
            result.leading = DigitsValue(p, wholeEnd - p) * PowerOfTen(decimals) +
                             DigitsValue(fraction, decimals);
            next = fraction + decimals;
        }
    } else {
        p = SkipZeros(fraction, end);
        const std::ptrdiff_t decimals = std::min(kDigits, end - p);
        result.leading = DigitsValue(p, decimals);
        next = p + decimals;
    }
    if (next == wholeEnd) {
        next = fraction;
    }
    if (next != end) {
        result.rest = std::string_view(next, static_cast<std::size_t>(end - next));
        // Only the separator between them is no digit.
        result.restDigits = result.rest.size() - (next < wholeEnd && fraction != wholeEnd ? 1 : 0);
    }
}

}  // namespace

bool ScanDecimal(std::string_view text, char mark, DecimalText& result) noexcept {
    const char* p = text.data();
    const char* const end = p + text.size();
    result.rest = {};
    result.restDigits = 0;
    p = SkipSign(SkipBlanks(p, end), end, result.negative);

    // Field texts have a few digits: up to 19 in all are read straight into
    // M, whatever zeros lead, as that is exact below 10^19 < 2^64. A longer
    // mantissa is counted first and split afterwards.
    const char* const mantissaStart = p;
    std::uint64_t m = 0;
    p = ReadDigits(p, end, m);
    const char* const wholeEnd = p;
    const char* fractionStart = p;
    if (p != end && *p == mark) {
        fractionStart = ++p;
        p = ReadDigits(p, end, m);
    }
    if (p == mantissaStart) {
        return false;
    }
    const std::int64_t decimals = p - fractionStart;
    if ((wholeEnd - mantissaStart) + decimals <= 19) {
        result.leading = m;
    } else {
        SplitLongMantissa(mantissaStart, wholeEnd, fractionStart, p, result);
    }

    int exponent = 0;
    if (p != end && (*p == 'E' || *p == 'e')) {
        bool negativeExponent = false;
        p = SkipSign(p + 1, end, negativeExponent);
        // A digit left over here is not a blank and so refuses the text below.
        while (p != end && IsDigit(*p) && exponent < kExponentDigitLimit) {
            exponent = exponent * 10 + static_cast<int>(DigitValue(*p));
            ++p;
        }
        if (negativeExponent) {
            exponent = -exponent;
        }
    }
    result.scale = exponent - decimals;
    return SkipBlanks(p, end) == end;
}

std::optional<WholeText> ScanWhole(std::string_view text) noexcept {
    const char* p = SkipBlanks(text.data(), text.data() + text.size());
    const char* const end = text.data() + text.size();
    WholeText result;
    if (p != end && *p == '$') {
        result.hexadecimal = true;
        ++p;
    } else {
        p = SkipSign(p, end, result.negative);
    }
    if (p == end) {
        return std::nullopt;
    }
    for (const char* digit = p; digit != end; ++digit) {
        if (result.hexadecimal ? !IsHexDigit(*digit) : !IsDigit(*digit)) {
            return std::nullopt;
        }
    }
    result.digits = std::string_view(p, static_cast<std::size_t>(end - p));
    return result;
}

}  // namespace brennola::detail
