/*
 * Answers an operation with the Extended type and turns exceptions into fault values, so that the
 * result can be compared with the x87 unit's. SoftwareOutcome calls Evaluate, which either returns
 * a filled Outcome or throws; Raised then builds the Outcome from the fault alone.
 */
#include "software_unit.h"

#include <exception>

#include "calc/errors.h"

namespace brennola::reference {

namespace {

Outcome Evaluate(Operation operation, const Operands& operands) {
    const Extended a = Extended::FromBits(operands.a);
    const Extended b = Extended::FromBits(operands.b);
    Outcome outcome;
    // Each case fills just the member that SameOutcome reads for that operation; the others keep
    // their defaults.
    switch (operation) {
        case Operation::kAdd:
            outcome.value = (a + b).Bits();
            break;
        case Operation::kSubtract:
            outcome.value = (a - b).Bits();
            break;
        case Operation::kMultiply:
            outcome.value = (a * b).Bits();
            break;
        case Operation::kDivide:
            outcome.value = (a / b).Bits();
            break;
        case Operation::kNegate:
            outcome.value = (-a).Bits();
            break;
        case Operation::kEqual:
            outcome.truth = a == b;
            break;
        case Operation::kLess:
            outcome.truth = a < b;
            break;
        case Operation::kRoundToInt32:
            outcome.integer = RoundToInt32(a);
            break;
        case Operation::kFromInt:
            outcome.value = Extended::FromInt(operands.integer).Bits();
            break;
    }
    return outcome;
}

Outcome Raised(Fault fault, const char* kind = "") {
    Outcome outcome;
    outcome.fault = fault;
    outcome.otherKind = kind;
    return outcome;
}

}  // namespace

// C++ takes the first handler that matches, so the specific error kinds must stand before
// Exception, and std::exception comes last. The two general handlers yield kOther with a name to
// print.
Outcome SoftwareOutcome(Operation operation, const Operands& operands) {
    try {
        return Evaluate(operation, operands);
    } catch (const EInvalidOp&) {
        return Raised(Fault::kInvalidOp);
    } catch (const EZeroDivide&) {
        return Raised(Fault::kZeroDivide);
    } catch (const EOverflow&) {
        return Raised(Fault::kOverflow);
    } catch (const Exception& e) {
        return Raised(Fault::kOther, e.ClassName());
    } catch (const std::exception&) {
        return Raised(Fault::kOther, "std::exception");
    }
}

}  // namespace brennola::reference
