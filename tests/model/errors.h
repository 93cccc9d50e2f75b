#pragma once

// The error kinds as the model raises them: the class name and the message
// the rules give for it. Thrown as a plain value so that the model never
// shares a type with the code it checks.

#include <string>
#include <string_view>

namespace brennola::model {

struct Fault {
    std::string kind;
    std::string message;

    friend bool operator==(const Fault&, const Fault&) = default;
};

// The fixed-message kinds of arithmetic and integer steps.
[[noreturn]] void RaiseDivByZero();
[[noreturn]] void RaiseIntOverflow();
[[noreturn]] void RaiseZeroDivide();
[[noreturn]] void RaiseInvalidOp();
[[noreturn]] void RaiseOverflow();

// The two refusals of a field text, quoting it whole.
[[noreturn]] void RefuseFloatText(std::string_view text);
[[noreturn]] void RefuseIntegerText(std::string_view text);

}  // namespace brennola::model
