#include "regional_settings.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <langinfo.h>
#include <locale.h>
#endif

namespace brennola {

char RegionalDecimalMark = '.';

char DecimalMarkFromRadix(const char* radix) noexcept {
    if (radix == nullptr || radix[0] == '\0' || radix[1] != '\0') {
        return '.';
    }
    return radix[0];
}

void ReadRegionalSettings() noexcept {
#if defined(_WIN32)
    // A buffer of two: a separator of more than one character does not fit,
    // the call fails and the full stop applies.
    char buffer[2] = {};
    const int length = GetLocaleInfoA(GetThreadLocale(), LOCALE_SDECIMAL, buffer, sizeof buffer);
    RegionalDecimalMark = length > 0 ? buffer[0] : '.';
#else
    // A locale object of its own, so that the process locale (and with it
    // every printf of the libraries) stays "C".
    locale_t user = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(nullptr));
    if (user == static_cast<locale_t>(nullptr)) {
        RegionalDecimalMark = '.';
        return;
    }
    RegionalDecimalMark = DecimalMarkFromRadix(nl_langinfo_l(RADIXCHAR, user));
    freelocale(user);
#endif
}

}  // namespace brennola
