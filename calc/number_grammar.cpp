#include "number_grammar.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>

#include "digit_word.h"

namespace brennola::detail {

namespace {

bool IsHexDigit(char c) noexcept {
    return IsDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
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

// The value of the n ≤ 19 digits at p, in a text that ends at end: eight
// at a time, and the last few out of a word too where the text has room
// for it.
std::uint64_t DigitsValue(const char* p, std::ptrdiff_t n, const char* end) noexcept {
    std::uint64_t m = 0;
    for (; n >= 8; n -= 8, p += 8) {
        m = m * 100'000'000 + EightDigitValue(Load8(p));
    }
    if (n != 0 && end - p >= 8) {
        // The n digits moved up to the end of a word of zeros.
        const int bits = 8 * static_cast<int>(n);
        return m * PowerOfTen(n) +
               EightDigitValue((Load8(p) << (64 - bits)) | (kAsciiZeros >> bits));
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

}  // namespace

DigitRun ReadLongDigits(const char* p, const char* end, std::uint64_t m) noexcept {
    // Where the run ends, a word at a time, then its value only if it can
    // still be part of 19 digits.
    const char* q = p;
    for (; end - q >= 8; q += 8) {
        const std::uint64_t nonDigits = NonDigitBytes(Load8(q));
        if (nonDigits != 0) {
            q += std::countr_zero(nonDigits) / 8;
            break;
        }
    }
    if (end - q < 8) {
        // The last few characters of the text, one at a time.
        while (q != end && IsDigit(*q)) {
            ++q;
        }
    }
    if (q - p > 19) {
        return {q, 0};
    }
    return {q, m * PowerOfTen(q - p) + DigitsValue(p, q - p, end)};
}

void SplitLongMantissa(const char* whole, const char* wholeEnd, const char* fraction,
                       const char* end, DecimalText& result) noexcept {
    constexpr std::ptrdiff_t kDigits = 19;
    const char* p = SkipZeros(whole, wholeEnd);
    const char* next = nullptr;
    if (p != wholeEnd) {
        if (wholeEnd - p >= kDigits) {
            result.leading = DigitsValue(p, kDigits, end);
            next = p + kDigits;
        } else {
            const std::ptrdiff_t decimals = std::min(kDigits - (wholeEnd - p), end - fraction);
            result.leading = DigitsValue(p, wholeEnd - p, end) * PowerOfTen(decimals) +
                             DigitsValue(fraction, decimals, end);
            next = fraction + decimals;
        }
    } else {
        p = SkipZeros(fraction, end);
        const std::ptrdiff_t decimals = std::min(kDigits, end - p);
        result.leading = DigitsValue(p, decimals, end);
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
