/*
 * Names operations, compares two outcomes and renders a case as text. The operation decides which
 * member of an Outcome counts: truth for the two comparisons, integer for RoundToInt32 and value
 * for the rest, and SameOutcome and FormatOutcome must keep to the same choice. Both look at the
 * fault first and turn to a result only when there is none. Describe builds its line from the
 * other formatters.
 */
#include "reference_case.h"

#include <cinttypes>
#include <cstdio>

namespace brennola::reference {

namespace {

// Infinity has the integer bit alone in its significand, 0x8000000000000000, so that bit is masked
// off and whatever remains marks a NaN.
bool IsNaN(const ExtendedBits& bits) {
    return bits.exponent == ExtendedBits::kMaxExponent &&
           (bits.significand & ~ExtendedBits::kIntegerBit) != 0;
}

// The value the bits stand for, readable without the hardware: the integer
// significand times a power of two, so that no digit is lost.
std::string FormatValue(const ExtendedBits& bits) {
    const char* sign = bits.negative ? "-" : "+";
    char buffer[64];
    if (bits.exponent == ExtendedBits::kMaxExponent) {
        if (IsNaN(bits)) {
            std::snprintf(buffer, sizeof buffer, "%sNaN", sign);
        } else {
            std::snprintf(buffer, sizeof buffer, "%sinf", sign);
        }
    } else if (bits.significand == 0) {
        std::snprintf(buffer, sizeof buffer, "%s0", sign);
    } else {
        // Subnormals share the scale of the smallest normal exponent.
        const int exponent = (bits.exponent == 0 ? 1 : bits.exponent) -
                             ExtendedBits::kExponentBias - (ExtendedBits::kSignificandBits - 1);
        // One is exponent 0x3FFF with significand 0x8000000000000000: 16383 - 16383 - 63 gives
        // "+0x8000000000000000p-63". A subnormal counts as exponent 1 and so ends in p-16445.
        std::snprintf(buffer, sizeof buffer, "%s0x%016" PRIX64 "p%+d", sign, bits.significand,
                      exponent);
    }
    return buffer;
}

const char* FaultName(const Outcome& outcome) {
    switch (outcome.fault) {
        case Fault::kNone:
            return "no fault";
        case Fault::kInvalidOp:
            return "EInvalidOp";
        case Fault::kZeroDivide:
            return "EZeroDivide";
        case Fault::kOverflow:
            return "EOverflow";
        case Fault::kOther:
            return outcome.otherKind;
    }
    return "?";
}

std::string FormatOutcome(Operation operation, const Outcome& outcome) {
    if (outcome.fault != Fault::kNone) {
        return FaultName(outcome);
    }
    switch (operation) {
        case Operation::kEqual:
        case Operation::kLess:
            return outcome.truth ? "true" : "false";
        case Operation::kRoundToInt32:
            return std::to_string(outcome.integer);
        default:
            return FormatBits(outcome.value) + " " + FormatValue(outcome.value);
    }
}

}  // namespace

const char* OperationName(Operation operation) {
    switch (operation) {
        case Operation::kAdd:
            return "add";
        case Operation::kSubtract:
            return "subtract";
        case Operation::kMultiply:
            return "multiply";
        case Operation::kDivide:
            return "divide";
        case Operation::kNegate:
            return "negate";
        case Operation::kEqual:
            return "equal";
        case Operation::kLess:
            return "less";
        case Operation::kRoundToInt32:
            return "round_to_int32";
        case Operation::kFromInt:
            return "from_int";
    }
    // Reached only by a value outside the enumerators, which each have a case above.
    return "?";
}

// Searches kOperations, not the enumeration itself, so an operation left out of that array cannot
// be selected by name. The match is exact and case-sensitive, and an unknown name gives nullopt.
std::optional<Operation> OperationNamed(std::string_view name) {
    for (const Operation operation : kOperations) {
        if (name == OperationName(operation)) {
            return operation;
        }
    }
    return std::nullopt;
}

bool SameOutcome(Operation operation, const Outcome& expected, const Outcome& got) {
    if (expected.fault != got.fault) {
        return false;
    }
    // Equal faults settle the comparison, because a raised fault leaves no result to compare.
    if (expected.fault != Fault::kNone) {
        return true;
    }
    switch (operation) {
        case Operation::kEqual:
        case Operation::kLess:
            return expected.truth == got.truth;
        case Operation::kRoundToInt32:
            return expected.integer == got.integer;
        default:
            // Bits are compared, not numbers, so +0 and -0 differ here. x87Flags takes no part,
            // since only the x87 side fills it.
            return expected.value == got.value || (IsNaN(expected.value) && IsNaN(got.value));
    }
}

std::string FormatBits(const ExtendedBits& bits) {
    char buffer[64];
    // The cast gives %X the unsigned int it expects.
    std::snprintf(buffer, sizeof buffer, "{%s, 0x%04X, 0x%016" PRIX64 "}",
                  bits.negative ? "true" : "false", static_cast<unsigned>(bits.exponent),
                  bits.significand);
    return buffer;
}

// Shows only the operands the operation uses. For from_int of 7 the tail reads " 7: expected
// {false, 0x4001, 0xE000000000000000} +0xE000000000000000p-61", then the other side's answer in
// the same form.
std::string Describe(Operation operation, const Operands& operands, const Outcome& expected,
                     const Outcome& got) {
    std::string text = OperationName(operation);
    text += " [";
    text += operands.family;
    text += "]";
    switch (operation) {
        case Operation::kFromInt:
            text += " " + std::to_string(operands.integer);
            break;
        case Operation::kNegate:
        case Operation::kRoundToInt32:
            text += " a=" + FormatBits(operands.a) + " " + FormatValue(operands.a);
            break;
        default:
            text += " a=" + FormatBits(operands.a) + " " + FormatValue(operands.a);
            text += " b=" + FormatBits(operands.b) + " " + FormatValue(operands.b);
            break;
    }
    text += ": expected " + FormatOutcome(operation, expected);
    text += ", got " + FormatOutcome(operation, got);
    return text;
}

}  // namespace brennola::reference
