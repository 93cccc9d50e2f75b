#pragma once

// A run of generated cases of one operation, each answered by the x87 unit
// and by the extended real and compared.

#include <cstdint>
#include <functional>
#include <string>

#include "reference_case.h"

namespace brennola::reference {

struct RunSummary {
    std::uint64_t cases = 0;
    std::uint64_t mismatches = 0;
};

// Runs `count` cases of `operation` from the generator seeded with `seed`,
// under the unit's calculation settings, and hands each mismatch as one line
// (case number, operation, operands, expected and got) to `report`.
RunSummary RunReference(Operation operation, std::uint64_t seed, std::uint64_t count,
                        const std::function<void(const std::string&)>& report);

}  // namespace brennola::reference
