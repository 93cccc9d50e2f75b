/*
 * Builds the texts for the error box and for a failed start, each with its own rule for the
 * closing full stop.
 */
#include "error_display.h"

#include <cstdio>

namespace brennola {

std::string ErrorBoxText(std::string_view message) {
    std::string text(message);
    // Without the cast, bytes from 0x80 up would be negative where char is signed and get no full
    // stop.
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') {
        text += '.';
    }
    return text;
}

std::string StartupFailureText(std::string_view className, std::string_view module,
                               const void* place, std::string_view message) {
    char address[2 * sizeof(void*) + 3];
    std::snprintf(address, sizeof address, "%p", place);
    std::string text = "Exception ";
    text += className;
    text += " im Modul ";
    text += module;
    text += " bei ";
    text += address;
    text += ".\n";
    text += message;
    if (!message.empty() && message.back() != '.') {
        text += '.';
    }
    return text;
}

}  // namespace brennola
