/*
 * Checks what a caller sees of the error kinds: class name, German message and place in the
 * hierarchy. ExpectKind compares the texts, both for the kinds with a fixed message and for the
 * errors built around a refused input. Ancestry is checked by throwing a kind and expecting its
 * base.
 */
#include "calc/errors.h"

#include <gtest/gtest.h>

#include <string>

namespace brennola {
namespace {

template <typename Kind>
void ExpectKind(const Kind& error, const char* className, const char* message) {
    EXPECT_STREQ(error.ClassName(), className);
    EXPECT_EQ(error.Message(), message);
    EXPECT_STREQ(error.what(), message);
}

TEST(ErrorKindsTest, FixedMessages) {
    ExpectKind(EDivByZero(), "EDivByZero", "Division durch Null");
    ExpectKind(EIntOverflow(), "EIntOverflow", "Integer-Überlauf");
    ExpectKind(EInvalidOp(), "EInvalidOp", "Fehler bei Fließkommaoperation");
    ExpectKind(EZeroDivide(), "EZeroDivide", "Fließkommadivision durch Null");
    ExpectKind(EOverflow(), "EOverflow", "Überlauf bei Fließkommaoperation");
}

TEST(ErrorKindsTest, Hierarchy) {
    EXPECT_THROW(throw EDivByZero(), EIntError);
    EXPECT_THROW(throw EIntOverflow(), EIntError);
    EXPECT_THROW(throw EInvalidOp(), EMathError);
    EXPECT_THROW(throw EZeroDivide(), EMathError);
    EXPECT_THROW(throw EOverflow(), EMathError);
    EXPECT_THROW(throw InvalidFloatText("x"), Exception);
    EXPECT_THROW(throw EMathError("m"), Exception);
}

TEST(ErrorKindsTest, RefusalsQuoteTheTextWholeAndUnchanged) {
    ExpectKind(InvalidFloatText("  1,5x"), "EConvertError",
               "'  1,5x' ist kein gültiger Fließkommawert");
    ExpectKind(InvalidIntegerText(""), "EConvertError", "'' ist kein gültiger Integerwert");
    // The literal is split because "\02" would be read as one octal escape. The length is given
    // since a plain C string would end at the NUL.
    const std::string withNul(
        "1\0"
        "2",
        3);
    const char expected[] =
        "'1\0"
        "2' ist kein gültiger Integerwert";
    // sizeof counts the closing zero, hence the 1 taken off.
    EXPECT_EQ(InvalidIntegerText(withNul).Message(), std::string(expected, sizeof expected - 1));
    const std::string longText(100000, '9');
    EXPECT_EQ(InvalidFloatText(longText).Message().size(),
              longText.size() + std::string("'' ist kein gültiger Fließkommawert").size());
}

}  // namespace
}  // namespace brennola
