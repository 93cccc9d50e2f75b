#pragma once

// Field text to number: the parse direction of the number texts. Field texts
// are UTF-8; only ASCII bytes can be part of a number, so every other byte
// makes a text invalid wherever it stands.

#include <cstdint>
#include <string_view>

#include "extended.h"

namespace brennola {

// Decimal text to extended real. Accepts, and nothing else:
//   blanks*  [+|-]  digits* [RegionalDecimalMark digits*]  [(E|e) [+|-] digits*]  blanks*
// where a blank is the space only, the mantissa holds at least one digit or
// the separator (the separator alone is zero), and an empty exponent run is
// the exponent 0. Exponent digits are taken while the running value stays
// below 500; a digit left over refuses the text (so |exponent| ≤ 4999).
//
// The mantissa digits, separator skipped, accumulate as M = M × 10 + digit,
// each step rounded to extended; the result is M × 10^S (S = exponent minus
// the number of decimals), correctly rounded to extended, ties to even. A
// scale of -5120 or below gives zero; tiny results become subnormal or zero;
// a "-" gives negative zero for a zero mantissa.
//
// Raises EConvertError (the text quoted whole) for an invalid text and for
// M or the result beyond the extended range; never a floating-point error
// kind. Integer arithmetic only, so it neither depends on nor changes the
// caller's floating-point settings. Two stages: the grammar's one scan, then
// the value through one product with a tabled power of five.
Extended TextToExtended(std::string_view text);

// Whole-number text to signed 32-bit integer. Accepts leading blanks, then
// either [+|-]digits (range -2147483648 … 2147483647, no wrap-around) or
// $hexdigits (at most 32 significant bits, taken as two's complement), up to
// the end of the text. Raises EConvertError (the text quoted whole)
// otherwise.
std::int32_t TextToInteger(std::string_view text);

}  // namespace brennola
