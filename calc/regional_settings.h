#pragma once

// The user's decimal separator, the only thing the number texts take from
// the platform. One byte; a full stop where the platform gives none usable.

namespace brennola {

// Process-wide; read by TextToExtended and ExtendedToText, written by
// ReadRegionalSettings (and by tests that pin a separator). Only ever
// touched on the one thread of the message loop.
extern char RegionalDecimalMark;

// Reads the decimal separator of the user's regional settings into
// RegionalDecimalMark. On Linux that is the numeric locale as the C library
// resolves LC_ALL, LC_NUMERIC and LANG; the process locale is not changed.
// A separator of more than one byte, or none at all, gives the full stop.
// Never fails.
void ReadRegionalSettings() noexcept;

// The separator for a radix text as a locale reports it: its one byte, or
// the full stop when it is empty or longer than one byte.
char DecimalMarkFromRadix(const char* radix) noexcept;

}  // namespace brennola
