#pragma once

// The program's own extended real, asked the same questions as the x87 unit.

#include "reference_case.h"

namespace brennola::reference {

// The result of the operation on `Extended`, or the error kind it raised.
Outcome SoftwareOutcome(Operation operation, const Operands& operands);

}  // namespace brennola::reference
