#include "float_unit.h"

#include <cfenv>

#if (defined(__x86_64__) || defined(__i386__)) && (defined(__GNUC__) || defined(__clang__))
#define BRENNOLA_X87 1
#else
#define BRENNOLA_X87 0
#endif

namespace brennola {

namespace {

#if BRENNOLA_X87
// x87 control word: all six exceptions masked (bits 0-5), precision control
// 11 = 64-bit significand (bits 8-9), rounding control 00 = nearest (bits
// 10-11). The infinity bit 12 is ignored by every processor since the 80387.
constexpr unsigned short kControlWord = 0x037F;

unsigned short ReadControlWord() noexcept {
    unsigned short word;
    __asm__ volatile("fnstcw %0" : "=m"(word));
    return word;
}

void WriteControlWord(unsigned short word) noexcept {
    __asm__ volatile("fldcw %0" : : "m"(word));
}

void ClearFlags() noexcept {
    __asm__ volatile("fnclex");
}
#endif

}  // namespace

void ResetFloatUnit() noexcept {
    // fesetenv empties the x87 register stack too and resets the SSE state.
    std::fesetenv(FE_DFL_ENV);
    std::feclearexcept(FE_ALL_EXCEPT);
    std::fesetround(FE_TONEAREST);
#if BRENNOLA_X87
    WriteControlWord(kControlWord);
#endif
}

FloatSettingsGuard::FloatSettingsGuard() noexcept {
#if BRENNOLA_X87
    // Under the calculation environment (every exception masked) there is
    // nothing to do: a flag cannot fault, and the program never reads one.
    // Only a foreign environment is swapped out, its pending flags first.
    savedControlWord_ = ReadControlWord();
    if (savedControlWord_ != kControlWord) {
        ClearFlags();
        WriteControlWord(kControlWord);
    }
#else
    savedRounding_ = std::fegetround();
    if (savedRounding_ != FE_TONEAREST) {
        std::feclearexcept(FE_ALL_EXCEPT);
        std::fesetround(FE_TONEAREST);
    }
#endif
}

FloatSettingsGuard::~FloatSettingsGuard() {
#if BRENNOLA_X87
    if (savedControlWord_ != kControlWord) {
        // The flags raised meanwhile must not fault under the caller's
        // control word, which may unmask them.
        ClearFlags();
        WriteControlWord(savedControlWord_);
    }
#else
    if (savedRounding_ != FE_TONEAREST) {
        std::feclearexcept(FE_ALL_EXCEPT);
        std::fesetround(savedRounding_);
    }
#endif
}

bool IsCalculationEnvironment() noexcept {
#if BRENNOLA_X87
    return ReadControlWord() == kControlWord && std::fegetround() == FE_TONEAREST;
#else
    return std::fegetround() == FE_TONEAREST;
#endif
}

}  // namespace brennola
