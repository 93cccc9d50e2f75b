#include "number_grammar.h"

#include <limits>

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

// An optional "+" or "-" at p; `negative` tells which.
const char* SkipSign(const char* p, const char* end, bool& negative) noexcept {
    negative = false;
    if (p != end && (*p == '+' || *p == '-')) {
        negative = *p == '-';
        ++p;
    }
    return p;
}

// M of a mantissa of more than 19 characters while it fits in 64 bits:
// below kLimit × 10, or kLimit × 10 plus a digit up to the last one of
// 2^64 - 1. `fits` says whether all of it did.
void ReadLongMantissa(std::string_view mantissa, std::uint64_t& m, bool& fits) noexcept {
    constexpr std::uint64_t kLimit = std::numeric_limits<std::uint64_t>::max() / 10;
    constexpr unsigned kLastDigit = std::numeric_limits<std::uint64_t>::max() % 10;
    m = 0;
    fits = true;
    for (const char c : mantissa) {
        if (!IsDigit(c)) {
            continue;  // the separator
        }
        const unsigned digit = DigitValue(c);
        if (m < kLimit || (m == kLimit && digit <= kLastDigit)) {
            m = m * 10 + digit;
        } else {
            fits = false;
            return;
        }
    }
}

// Exponent digits are taken only while the running value is below this.
constexpr int kExponentDigitLimit = 500;

}  // namespace

std::optional<DecimalText> ScanDecimal(std::string_view text, char mark) noexcept {
    const char* p = text.data();
    const char* const end = p + text.size();
    DecimalText result;
    p = SkipSign(SkipBlanks(p, end), end, result.negative);

    // Up to 19 digits M is below 10^19 < 2^64 and is read on the way;
    // longer mantissas are read again below.
    std::uint64_t m = 0;
    const char* const mantissaStart = p;
    while (p != end && IsDigit(*p)) {
        m = m * 10 + DigitValue(*p);
        ++p;
    }
    std::int64_t decimals = 0;
    if (p != end && *p == mark) {
        ++p;
        const char* const fractionStart = p;
        while (p != end && IsDigit(*p)) {
            m = m * 10 + DigitValue(*p);
            ++p;
        }
        decimals = p - fractionStart;
    }
    if (p == mantissaStart) {
        return std::nullopt;
    }
    result.mantissa = std::string_view(mantissaStart, static_cast<std::size_t>(p - mantissaStart));
    constexpr std::size_t kSafeDigits = 19;
    if (result.mantissa.size() > kSafeDigits) {
        ReadLongMantissa(result.mantissa, m, result.fits);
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
    if (SkipBlanks(p, end) != end) {
        return std::nullopt;
    }
    result.leading = m;
    result.scale = exponent - decimals;
    return result;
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
