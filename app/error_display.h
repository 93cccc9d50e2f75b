#pragma once

// How an error's message becomes the text of its box.

#include <string>
#include <string_view>

namespace brennola {

// The text the error box shows for a message: a full stop is appended when
// the last byte is above 0x2E (the full stop itself), so a text ending in a
// letter, a digit, "/", ":" or any non-ASCII character gets one; a text
// ending in ".", "!", ")", ",", "-", a blank or a line break does not, and
// an empty text stays empty.
std::string ErrorBoxText(std::string_view message);

// The text of the last-resort display of a failed start:
//   "Exception <class> im Modul <module> bei <place>.\n<message>[.]"
// where any last character but the full stop gets a full stop.
std::string StartupFailureText(std::string_view className, std::string_view module,
                               const void* place, std::string_view message);

}  // namespace brennola
