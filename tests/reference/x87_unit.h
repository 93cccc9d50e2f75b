#pragma once

// The x87 unit's answers, through `long double`, which is its 80-bit format
// on x86-64. Built only there.

#include <cfenv>

#include "reference_case.h"
#include "support/x87_layout.h"

namespace brennola::reference {

// Installs the unit's calculation settings for its lifetime: round to
// nearest, 64-bit precision, every exception masked, flags cleared. The
// destructor gives the caller its own settings back.
class X87Environment {
public:
    X87Environment() noexcept;
    ~X87Environment();
    X87Environment(const X87Environment&) = delete;
    X87Environment& operator=(const X87Environment&) = delete;

private:
    std::fenv_t saved_;
};

// The unit's result of the operation and the fault the arithmetic raises
// for it: EInvalidOp, EZeroDivide and EOverflow where the unit flags an
// invalid operation, a division by zero and an overflow; none for NaN
// operands, which propagate. RoundToInt32 rounds with the unit's integer
// store (ties to even) and is EInvalidOp outside 32 bits. Must run inside
// an X87Environment. Throws std::logic_error when the flags and the result
// tell different faults, which would be a fault of this reference.
Outcome X87Outcome(Operation operation, const Operands& operands);

}  // namespace brennola::reference
