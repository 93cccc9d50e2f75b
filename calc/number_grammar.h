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
// one. (Filled in place: a result built aside and copied whole would cost a
// stalled load on the common path.)
bool ScanDecimal(std::string_view text, char mark, DecimalText& result) noexcept;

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

}  // namespace brennola::detail
