#pragma once

// Pins the process-wide decimal separator for as long as it lives and gives
// the old one back afterwards.

#include "calc/regional_settings.h"

namespace brennola::test_support {

class PinnedMark {
public:
    explicit PinnedMark(char mark) : saved_(RegionalDecimalMark) { RegionalDecimalMark = mark; }
    ~PinnedMark() { RegionalDecimalMark = saved_; }
    PinnedMark(const PinnedMark&) = delete;
    PinnedMark& operator=(const PinnedMark&) = delete;

private:
    char saved_;
};

}  // namespace brennola::test_support
