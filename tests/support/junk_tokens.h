#pragma once

// What the case generators splice into field texts to make them invalid or
// odd: digits and letters of the grammar, the blank and its look-alikes (tab,
// no-break space in Windows-1252 and in UTF-8), a sign out of place, non-ASCII
// letters, a NUL and the empty piece. Shared by the model's generator and the
// platform case printer, so that both try the same hard inputs.

#include <array>
#include <string_view>

namespace brennola::test_support {

inline constexpr std::array<std::string_view, 20> kJunkTokens = {
    "0",
    "1",
    "5",
    "9",
    "00",
    "E",
    "e",
    "+",
    "-",
    " ",
    "\t",
    "x",
    "$",
    "€",
    "ä",
    "1E",
    "\xC2\xA0",
    "\xA0",
    std::string_view("\0", 1),
    "",
};

// The separator that is not `mark`: a comma for the full stop and the other
// way round.
constexpr char OtherMark(char mark) {
    return mark == ',' ? '.' : ',';
}

}  // namespace brennola::test_support
