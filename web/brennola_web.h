#pragma once

// The numeric core for a web page: the three commands of the window over a
// table of field texts, through a C interface that a WebAssembly module
// exports. Texts are UTF-8 with their length, so a text may hold any
// character, a zero byte too. Everything lives in the one module instance and
// is used from the page's one thread.
//
// A command runs over the texts the page set last:
//   brennola_set_text("EdtBenzin", "10", 2)          each control it may read
//   brennola_run("BtnMixRechnen")                     → 0, or an error number
//   brennola_text("POelmenge"), brennola_text_length  "200 ml", 6
//   brennola_error_kind(), brennola_error_text()      after an error
// A command stops at its first failing step and leaves what it wrote before.

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

// The error numbers brennola_run gives; 0 for none.
enum {
    BRENNOLA_OK = 0,
    BRENNOLA_ECONVERTERROR = 1,
    BRENNOLA_EDIVBYZERO = 2,
    BRENNOLA_EINTOVERFLOW = 3,
    BRENNOLA_EINVALIDOP = 4,
    BRENNOLA_EZERODIVIDE = 5,
    BRENNOLA_EOVERFLOW = 6,
    // An error kind of the core's that no command raises today.
    BRENNOLA_OTHER_ERROR = 7,
    BRENNOLA_UNKNOWN_COMMAND = -1
};

// The decimal separator for reading and writing numbers, from the radix text
// the page's number format gives for its language ("," or "."): its one byte,
// or the full stop when it is empty or longer than one byte.
void brennola_set_decimal_separator(const char* radix);
// The separator in use, one byte.
char brennola_decimal_separator(void);

// Replaces the text of a control by name. Returns 0, or -1 for a name that
// is no control of the commands (the text is then not kept).
int brennola_set_text(const char* control, const char* text, size_t length);
// The text of a control: what the page set or a command wrote, or empty.
// Valid until the next call into the module.
const char* brennola_text(const char* control);
size_t brennola_text_length(const char* control);

// Runs "BtnMixRechnen", "BtnKosten" or "Neu1"; any other name runs nothing.
int brennola_run(const char* command);

// After a command that failed: the error kind's name ("EConvertError" ...)
// and the text its message box shows (the message with the display's full
// stop). Empty after a run that did not fail. Valid until the next run.
const char* brennola_error_kind(void);
const char* brennola_error_text(void);
size_t brennola_error_text_length(void);

#ifdef __cplusplus
}
#endif
