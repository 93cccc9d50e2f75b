#pragma once

// Operands for the comparison with the x87 unit, from a seed and repeatable.
// Most of them are hard cases for a rounding: exact and near ties, results
// beside a power of two, cancellation to zero and signed zeros, subnormal
// operands and results, results that round up into the smallest normal or
// out of the range, the ties and range ends of RoundToInt32, infinities and
// NaNs. The rest are random bit patterns.
//
// Every pattern is canonical: the integer bit is set exactly when the
// exponent is not zero. The unit's other encodings (unnormals,
// pseudo-denormals) are no values of the extended real.

#include <cstdint>
#include <random>

#include "reference_case.h"

namespace brennola::reference {

class OperandGenerator {
public:
    explicit OperandGenerator(std::uint64_t seed) : engine_(seed) {}

    Operands Next(Operation operation);

private:
    std::mt19937_64 engine_;
};

}  // namespace brennola::reference
