#pragma once

// The process-wide decimal separator in tests: pinned for as long as a
// PinnedMark lives (as a fixture's member, for one test), and the texts of
// rows written with a comma, for another separator.

#include <string>

#include "calc/regional_settings.h"

namespace brennola::test_support {

// Sets the separator and gives the old one back on destruction, so that no
// test depends on the order in which the others ran.
class PinnedMark {
public:
    explicit PinnedMark(char mark) : saved_(RegionalDecimalMark) { RegionalDecimalMark = mark; }
    ~PinnedMark() { RegionalDecimalMark = saved_; }
    PinnedMark(const PinnedMark&) = delete;
    PinnedMark& operator=(const PinnedMark&) = delete;

private:
    char saved_;
};

// `text` with every comma replaced by `mark`.
inline std::string WithMark(std::string text, char mark) {
    for (char& c : text) {
        if (c == ',') {
            c = mark;
        }
    }
    return text;
}

}  // namespace brennola::test_support
