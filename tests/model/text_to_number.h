#pragma once

// Field texts to numbers: the grammar of decimal and whole-number texts and
// the value each valid text denotes.

#include <cstdint>
#include <string_view>

#include "extended.h"

namespace brennola::model {

// blanks* [+|-] digits* [mark digits*] [(E|e) [+|-] digits*] blanks*, with at
// least one digit or the mark in the mantissa and exponent digits taken
// while their running value is below 500 (one left over refuses the text).
// The value: M accumulated digit by digit, each ×10 and +digit rounded to
// extended; then M × 10^S (S the exponent minus the decimals) rounded once;
// zero for S ≤ -5120; negated by "-". Refuses (EConvertError) an invalid
// text and an M or result beyond the extended range.
Real ParseDecimal(std::string_view text, char mark);

// blanks* then [+|-]digits in -2147483648 … 2147483647, or $hexdigits of at
// most 32 significant bits taken as two's complement; else EConvertError.
std::int32_t ParseInteger(std::string_view text);

}  // namespace brennola::model
