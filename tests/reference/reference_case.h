#pragma once

// One case of the comparison between the extended real and the x87 unit:
// the operation, its operands as bit patterns, and what came out of it on
// either side.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "calc/extended.h"

namespace brennola::reference {

enum class Operation {
    kAdd,
    kSubtract,
    kMultiply,
    kDivide,
    kNegate,
    kEqual,
    kLess,
    kRoundToInt32,
    kFromInt,
};

inline constexpr Operation kOperations[] = {
    Operation::kAdd,    Operation::kSubtract,     Operation::kMultiply,
    Operation::kDivide, Operation::kNegate,       Operation::kEqual,
    Operation::kLess,   Operation::kRoundToInt32, Operation::kFromInt,
};

// Lower-case names for the command line and the test names: "add",
// "round_to_int32".
const char* OperationName(Operation operation);
std::optional<Operation> OperationNamed(std::string_view name);

struct Operands {
    ExtendedBits a;
    ExtendedBits b;            // binary operations and comparisons only
    std::int32_t integer = 0;  // FromInt only
    const char* family = "";   // which kind of hard case the generator aimed at
};

enum class Fault { kNone, kInvalidOp, kZeroDivide, kOverflow, kOther };

struct Outcome {
    Fault fault = Fault::kNone;
    const char* otherKind = "";  // the class name of a kOther fault
    ExtendedBits value;          // arithmetic, negation, FromInt
    bool truth = false;          // comparisons
    std::int64_t integer = 0;    // RoundToInt32
    int x87Flags = 0;            // the exception flags the unit raised (x87 side only)
};

// The same fault, and then the same value: equal bits, where two NaNs count
// as equal whatever their payloads and signs.
bool SameOutcome(Operation operation, const Outcome& expected, const Outcome& got);

// "{true, 0x7FFE, 0xFFFFFFFFFFFFFFFF}", the way a table row writes it.
std::string FormatBits(const ExtendedBits& bits);

// The whole case on one line: operation, operands, expected and got.
std::string Describe(Operation operation, const Operands& operands, const Outcome& expected,
                     const Outcome& got);

}  // namespace brennola::reference
