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

}  // namespace

std::optional<DecimalText> ScanDecimal(std::string_view text, char mark) noexcept {
    const char* p = text.data();
    const char* const end = p + text.size();
    DecimalText result;
    p = SkipSign(SkipBlanks(p, end), end, result.negative);

    // The first 19 significant digits are read on the way, below 10^19 <
    // 2^64; leading zeros count for nothing, and runs of them are skipped
    // eight at a time.
    std::uint64_t m = 0;
    int budget = 19;
    const char* restStart = nullptr;
    const auto readDigits = [&](const char* q) {
        if (m == 0) {
            while (end - q >= 8 && std::memcmp(q, "00000000", 8) == 0) {
                q += 8;
            }
        }
        for (; q != end && IsDigit(*q); ++q) {
            if (budget == 0) {
                if (restStart == nullptr) {
                    restStart = q;
                }
            } else if (m != 0 || *q != '0') {
                m = m * 10 + DigitValue(*q);
                --budget;
            }
        }
        return q;
    };

    const char* const mantissaStart = p;
    p = readDigits(p);
    std::int64_t decimals = 0;
    if (p != end && *p == mark) {
        const char* const fractionStart = p + 1;
        p = readDigits(fractionStart);
        decimals = p - fractionStart;
    }
    if (p == mantissaStart) {
        return std::nullopt;
    }
    result.leading = m;
    if (restStart != nullptr) {
        result.rest = std::string_view(restStart, static_cast<std::size_t>(p - restStart));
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
