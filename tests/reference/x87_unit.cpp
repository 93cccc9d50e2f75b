/*
 * Carries out one operation on the x87 unit and returns its result with the fault it raises.
 * X87Outcome sends the four arithmetic operations to ArithmeticOutcome, which runs them through
 * Arithmetic and derives the fault twice, from the flags and from the values. RoundToInt32 goes to
 * RoundingOutcome, and the remaining operations are answered in place without a fault. An
 * X87Environment has to be alive around the calls, because results depend on its precision and
 * rounding mode, and its masks keep an exception from trapping before the flags are read.
 */
#include "x87_unit.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>

#include "support/float_environment.h"

namespace brennola::reference {

static_assert(std::numeric_limits<long double>::digits == 64 && sizeof(long double) >= 10,
              "long double must be the x87 80-bit format");

namespace {

// Inexact and underflow count as no fault. Invalid is tested first, so it wins should several
// flags be set.
Fault FaultFromFlags(int flags) {
    if ((flags & FE_INVALID) != 0) {
        return Fault::kInvalidOp;
    }
    if ((flags & FE_DIVBYZERO) != 0) {
        return Fault::kZeroDivide;
    }
    if ((flags & FE_OVERFLOW) != 0) {
        return Fault::kOverflow;
    }
    return Fault::kNone;
}

// The same fault read off the operands and the result alone: a NaN out of
// non-NaN operands is invalid, an infinity out of finite ones an overflow, a
// finite non-zero value over zero a division by zero and 0 ÷ 0 invalid.
Fault FaultFromResult(Operation operation, long double a, long double b, long double result) {
    // Has to come before the overflow test: 1 ÷ 0 gives an infinity from two finite operands and
    // would be read as an overflow there. An infinite dividend is left out, since infinity ÷ 0 is
    // infinity without a fault.
    if (operation == Operation::kDivide && b == 0 && std::isfinite(a)) {
        return a == 0 ? Fault::kInvalidOp : Fault::kZeroDivide;
    }
    if (std::isnan(result)) {
        return Fault::kInvalidOp;
    }
    if (std::isinf(result) && std::isfinite(a) && std::isfinite(b)) {
        return Fault::kOverflow;
    }
    return Fault::kNone;
}

// Volatile operands and result pin the operation between the clearing and
// the reading of the flags; the compiler may not move it across either call.
long double Arithmetic(Operation operation, long double a, long double b, int& flags) {
    volatile long double x = a;
    volatile long double y = b;
    volatile long double result = 0;
    std::feclearexcept(FE_ALL_EXCEPT);
    switch (operation) {
        case Operation::kAdd:
            result = x + y;
            break;
        case Operation::kSubtract:
            result = x - y;
            break;
        case Operation::kMultiply:
            result = x * y;
            break;
        default:
            result = x / y;
            break;
    }
    flags = std::fetestexcept(FE_ALL_EXCEPT);
    return result;
}

Outcome ArithmeticOutcome(Operation operation, const Operands& operands) {
    const long double a = ToX87(operands.a);
    const long double b = ToX87(operands.b);
    Outcome outcome;
    const long double result = Arithmetic(operation, a, b, outcome.x87Flags);
    outcome.value = FromX87(result);
    // A signalling NaN raises the invalid flag, yet NaN operands carry no fault, so the outcome
    // leaves here before the flags are turned into one.
    if (std::isnan(a) || std::isnan(b)) {
        return outcome;
    }
    outcome.fault = FaultFromFlags(outcome.x87Flags);
    if (outcome.fault != FaultFromResult(operation, a, b, result)) {
        throw std::logic_error("the x87 flags and result tell different faults");
    }
    return outcome;
}

Outcome RoundingOutcome(const Operands& operands) {
    volatile long double x = ToX87(operands.a);
    Outcome outcome;
    if (!std::isfinite(x)) {
        outcome.fault = Fault::kInvalidOp;
        return outcome;
    }
    std::feclearexcept(FE_ALL_EXCEPT);
    // Rounds in the current mode, which X87Environment sets to nearest with ties to even: 2.5
    // gives 2 and 3.5 gives 4.
    volatile long long rounded = std::llrintl(x);
    outcome.x87Flags = std::fetestexcept(FE_ALL_EXCEPT);
    // Beyond 64 bits the unit stores its integer indefinite and flags invalid.
    if ((outcome.x87Flags & FE_INVALID) != 0 ||
        rounded < std::numeric_limits<std::int32_t>::min() ||
        rounded > std::numeric_limits<std::int32_t>::max()) {
        // The range is tested after rounding: 2147483647.25 becomes 2147483647 and passes, while
        // 2147483647.5 ties to 2147483648 and is refused.
        outcome.fault = Fault::kInvalidOp;
        return outcome;
    }
    outcome.integer = rounded;
    return outcome;
}

}  // namespace

X87Environment::X87Environment() noexcept {
    // Saved before the first change, or the destructor would hand back this class's settings
    // instead of the caller's.
    std::fegetenv(&saved_);
    std::fesetround(FE_TONEAREST);
    test_support::SetX87ControlWord(test_support::kCalculationControlWord);
    std::feclearexcept(FE_ALL_EXCEPT);
}

X87Environment::~X87Environment() {
    std::fesetenv(&saved_);
}

Outcome X87Outcome(Operation operation, const Operands& operands) {
    Outcome outcome;
    switch (operation) {
        case Operation::kAdd:
        case Operation::kSubtract:
        case Operation::kMultiply:
        case Operation::kDivide:
            return ArithmeticOutcome(operation, operands);
        case Operation::kNegate:
            outcome.value = FromX87(-ToX87(operands.a));
            return outcome;
        case Operation::kEqual:
            // A NaN on either side makes both comparisons false, and no fault is reported for it.
            outcome.truth = ToX87(operands.a) == ToX87(operands.b);
            return outcome;
        case Operation::kLess:
            outcome.truth = ToX87(operands.a) < ToX87(operands.b);
            return outcome;
        case Operation::kRoundToInt32:
            return RoundingOutcome(operands);
        case Operation::kFromInt:
            outcome.value = FromX87(static_cast<long double>(operands.integer));
            return outcome;
    }
    return outcome;
}

}  // namespace brennola::reference
