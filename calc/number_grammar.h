#pragma once

// The first stage of the parse direction: the grammar of the number texts.
// One scan over a text says whether it is valid and hands the pieces that
// give its value to the next stage. Internal to the numeric core.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace brennola::detail {

// A valid decimal text, taken apart.
struct DecimalText {
    bool negative = false;
    // The mantissa digits read as one whole number M: `leading` holds its
    // first significant digits, at most 19 of them, so it is exact; `rest`
    // is the mantissa after them as written, further digits and perhaps the
    // separator, empty when there are none.
    std::uint64_t leading = 0;
    std::string_view rest;
    std::size_t restDigits = 0;  // the digits in `rest`
    // The exponent minus the number of digits after the separator.
    std::int64_t scale = 0;
};

// Scans blanks* [+|-] digits* [mark digits*] [(E|e) [+|-] digits*] blanks*
// with a blank being the space only, at least one digit or the mark in the
// mantissa, and exponent digits taken while their running value is below
// 500 (a digit left over makes the text invalid). Fills `result` and gives
// true for a valid text; false, with `result` unspecified, for an invalid
// one. (Filled in place, and inline below: a result built aside and copied
// whole, or a call that takes it through memory, would cost a third of the
// time of a field text.)
[[gnu::always_inline]] inline bool ScanDecimal(std::string_view text, char mark,
                                               DecimalText& result) noexcept;

// A valid whole-number text, taken apart: one or more decimal digits with
// a sign, or one or more hexadecimal digits after "$".
struct WholeText {
    bool negative = false;
    bool hexadecimal = false;
    std::string_view digits;
};

// Scans blanks* ([+|-] digits+ | $ hexdigits+) up to the end of the text.
// Nothing for an invalid text; the range is the value's business.
std::optional<WholeText> ScanWhole(std::string_view text) noexcept;

// The pieces of the scan.

inline bool IsDigit(char c) noexcept {
    return c >= '0' && c <= '9';
}

inline unsigned DigitValue(char c) noexcept {
    return static_cast<unsigned>(c - '0');
}

// A blank is the space character only.
inline const char* SkipBlanks(const char* p, const char* end) noexcept {
    while (p != end && *p == ' ') {
        ++p;
    }
    return p;
}

// An optional "+" or "-" at p; `negative` tells which.
inline const char* SkipSign(const char* p, const char* end, bool& negative) noexcept {
    negative = false;
    if (p != end && (*p == '+' || *p == '-')) {
        negative = *p == '-';
        ++p;
    }
    return p;
}

// Where a run of digits ends, and the digits taken as m × 10 + digit
// (modulo 2^64) into the value m had before it.
struct DigitRun {
    const char* end;
    std::uint64_t value;
};

// A run of digits from p, one at a time.
[[gnu::always_inline]] inline DigitRun ReadShortDigits(const char* p, const char* end,
                                                       std::uint64_t m) noexcept {
    for (; p != end && IsDigit(*p); ++p) {
        m = m * 10 + DigitValue(*p);
    }
    return {p, m};
}

// The same where eight characters or more are left: the end of the run a
// word at a time, then its value, if it has at most 19 digits, eight at a
// time. A longer run leaves the value meaningless, and the caller reads
// the digits again.
DigitRun ReadLongDigits(const char* p, const char* end, std::uint64_t m) noexcept;

// Field texts are short: a run is read digit by digit unless it has two
// digits or more and eight characters or more are left. (A run of one digit
// before a separator or an exponent is common, and a word costs more.)
[[gnu::always_inline]] inline DigitRun ReadDigits(const char* p, const char* end,
                                                  std::uint64_t m) noexcept {
    return end - p >= 8 && IsDigit(p[0]) && IsDigit(p[1]) ? ReadLongDigits(p, end, m)
                                                          : ReadShortDigits(p, end, m);
}

// Fills leading, rest and restDigits for a mantissa of more than 19 digits:
// the whole digits [whole, wholeEnd), then the decimals [fraction, end),
// which follow the separator or, without one, are empty at wholeEnd. The
// first 19 digits after any leading zeros give `leading`, exactly; the rest
// starts at the digit after them.
void SplitLongMantissa(const char* whole, const char* wholeEnd, const char* fraction,
                       const char* end, DecimalText& result) noexcept;

// Exponent digits are taken only while the running value is below this.
inline constexpr int kExponentDigitLimit = 500;

[[gnu::always_inline]] inline bool ScanDecimal(std::string_view text, char mark,
                                               DecimalText& result) noexcept {
    const char* p = text.data();
    const char* const end = p + text.size();
    result.rest = {};
    result.restDigits = 0;
    p = SkipSign(SkipBlanks(p, end), end, result.negative);

    // Field texts have a few digits: up to 19 in all are read straight into
    // M, whatever zeros lead, as that is exact below 10^19 < 2^64. A longer
    // mantissa is counted first and split afterwards.
    const char* const mantissaStart = p;
    DigitRun run = ReadDigits(p, end, 0);
    const char* const wholeEnd = run.end;
    const char* fractionStart = wholeEnd;
    if (run.end != end && *run.end == mark) {
        fractionStart = run.end + 1;
        run = ReadDigits(fractionStart, end, run.value);
    }
    p = run.end;
    if (p == mantissaStart) {
        return false;
    }
    const std::int64_t decimals = p - fractionStart;
    if ((wholeEnd - mantissaStart) + decimals <= 19) {
        result.leading = run.value;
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

}  // namespace brennola::detail
