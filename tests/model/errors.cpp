/*
 * Builds each Fault from a fixed kind and a German message and throws it by value, so no function
 * here returns; the two Refuse functions share one kind and differ only in the wording after the
 * quoted text.
 */
#include "errors.h"

namespace brennola::model {

void RaiseDivByZero() {
    throw Fault{"EDivByZero", "Division durch Null"};
}

void RaiseIntOverflow() {
    throw Fault{"EIntOverflow", "Integer-Überlauf"};
}

void RaiseZeroDivide() {
    throw Fault{"EZeroDivide", "Fließkommadivision durch Null"};
}

void RaiseInvalidOp() {
    throw Fault{"EInvalidOp", "Fehler bei Fließkommaoperation"};
}

void RaiseOverflow() {
    throw Fault{"EOverflow", "Überlauf bei Fließkommaoperation"};
}

void RefuseFloatText(std::string_view text) {
    throw Fault{"EConvertError", "'" + std::string(text) + "' ist kein gültiger Fließkommawert"};
}

void RefuseIntegerText(std::string_view text) {
    throw Fault{"EConvertError", "'" + std::string(text) + "' ist kein gültiger Integerwert"};
}

}  // namespace brennola::model
