#include "number_grammar.h"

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

// The leading significant digits and the rest of a mantissa of more than
// 19 digits, [start, end) with at most one separator in it: the first 19
// digits after any leading zeros give `leading`, exactly; what follows them
// is `rest`. Runs of leading zeros are skipped eight at a time.
[[gnu::noinline]] void SplitLongMantissa(const char* start, const char* end, char mark,
                                         DecimalText& result) noexcept {
    std::uint64_t m = 0;
    int budget = 19;
    const char* q = start;
    for (;;) {
        while (m == 0 && end - q >= 8 && std::memcmp(q, "00000000", 8) == 0) {
            q += 8;
        }
        if (q == end) {
            break;
        }
        if (*q == mark) {
            ++q;
            continue;
        }
        if (m != 0 || *q != '0') {
            m = m * 10 + DigitValue(*q);
            if (--budget == 0) {
                ++q;
                // The rest starts at a digit.
                if (q != end && *q == mark) {
                    ++q;
                }
                break;
            }
        }
        ++q;
    }
    result.leading = m;
    if (q != end) {
        result.rest = std::string_view(q, static_cast<std::size_t>(end - q));
    }
}

}  // namespace

bool ScanDecimal(std::string_view text, char mark, DecimalText& result) noexcept {
    const char* p = text.data();
    const char* const end = p + text.size();
    result.rest = {};
    p = SkipSign(SkipBlanks(p, end), end, result.negative);

    // Field texts have a few digits: up to 19 in all are read straight into
    // M, whatever zeros lead, as that is exact below 10^19 < 2^64. A longer
    // mantissa is counted first and split afterwards.
    const char* const mantissaStart = p;
    std::uint64_t m = 0;
    while (p != end && IsDigit(*p)) {
        m = m * 10 + DigitValue(*p);
        ++p;
    }
    std::int64_t decimals = 0;
    bool marked = false;
    if (p != end && *p == mark) {
        marked = true;
        const char* const fractionStart = ++p;
        while (p != end && IsDigit(*p)) {
            m = m * 10 + DigitValue(*p);
            ++p;
        }
        decimals = p - fractionStart;
    }
    if (p == mantissaStart) {
        return false;
    }
    if (p - mantissaStart - (marked ? 1 : 0) <= 19) {
        result.leading = m;
    } else {
        SplitLongMantissa(mantissaStart, p, mark, result);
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
