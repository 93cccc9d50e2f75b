#pragma once

// The error kinds of Brennola. Every failure of a calculation is raised as one
// of these; nothing in the core catches them, the application shows them.
//
//   Exception
//   ├── EConvertError            a field text is no number
//   ├── EIntError
//   │   ├── EDivByZero           integer division by zero
//   │   └── EIntOverflow         -2147483648 ÷ -1
//   └── EMathError
//       ├── EInvalidOp           0 ÷ 0, rounding outside 32 bits
//       ├── EZeroDivide          x ÷ 0 with x ≠ 0
//       └── EOverflow            beyond the extended or six-byte range
//
// Messages are German, UTF-8, and fixed when the error is raised.

#include <exception>
#include <string>
#include <string_view>

namespace brennola {

class Exception : public std::exception {
public:
    explicit Exception(std::string message) : message_(std::move(message)) {}

    const std::string& Message() const noexcept { return message_; }
    // The name of the error kind, for the last-resort display of a failed start.
    virtual const char* ClassName() const noexcept { return "Exception"; }
    const char* what() const noexcept override { return message_.c_str(); }

private:
    std::string message_;
};

#define BRENNOLA_ERROR_KIND(Name, Base)                                   \
    class Name : public Base {                                            \
    public:                                                               \
        using Base::Base;                                                 \
        const char* ClassName() const noexcept override { return #Name; } \
    }

BRENNOLA_ERROR_KIND(EConvertError, Exception);
BRENNOLA_ERROR_KIND(EIntError, Exception);
BRENNOLA_ERROR_KIND(EMathError, Exception);

#undef BRENNOLA_ERROR_KIND

// The kinds below always carry the same message.
#define BRENNOLA_FIXED_ERROR_KIND(Name, Base, Text)                       \
    class Name : public Base {                                            \
    public:                                                               \
        Name() : Base(Text) {}                                            \
        const char* ClassName() const noexcept override { return #Name; } \
    }

BRENNOLA_FIXED_ERROR_KIND(EDivByZero, EIntError, "Division durch Null");
BRENNOLA_FIXED_ERROR_KIND(EIntOverflow, EIntError, "Integer-Überlauf");
BRENNOLA_FIXED_ERROR_KIND(EInvalidOp, EMathError, "Fehler bei Fließkommaoperation");
BRENNOLA_FIXED_ERROR_KIND(EZeroDivide, EMathError, "Fließkommadivision durch Null");
BRENNOLA_FIXED_ERROR_KIND(EOverflow, EMathError, "Überlauf bei Fließkommaoperation");

#undef BRENNOLA_FIXED_ERROR_KIND

// The two refusals of a field text. The text is quoted whole and unchanged:
// blanks, control characters and all, however long it is.
EConvertError InvalidFloatText(std::string_view text);
EConvertError InvalidIntegerText(std::string_view text);

}  // namespace brennola
