/*
 * Builds the errors for refused field texts, with one helper wording the sentence and each public
 * function supplying only its noun.
 */
#include "errors.h"

namespace brennola {

namespace {

// `what` must be a masculine German noun, since the fixed "kein gültiger" is inflected for one.
EConvertError Refusal(std::string_view text, std::string_view what) {
    std::string message;
    message.reserve(text.size() + what.size() + 3);
    message += '\'';
    message += text;
    message += "' ist kein gültiger ";
    message += what;
    return EConvertError(std::move(message));
}

}  // namespace

EConvertError InvalidFloatText(std::string_view text) {
    return Refusal(text, "Fließkommawert");
}

EConvertError InvalidIntegerText(std::string_view text) {
    return Refusal(text, "Integerwert");
}

}  // namespace brennola
