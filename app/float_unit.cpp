#include "float_unit.h"

#if defined(__x86_64__) || defined(__i386__)
#include <cfenv>
#endif

namespace brennola {

#if defined(__x86_64__) || defined(__i386__)

namespace {

// x87 control word: all six exceptions masked (bits 0-5), precision control
// 11 = 64-bit significand (bits 8-9), rounding control 00 = nearest (bits
// 10-11). The infinity bit 12 is ignored by every processor since the 80387.
constexpr unsigned short kControlWord = 0x037F;

unsigned short ReadControlWord() noexcept {
    unsigned short word;
    __asm__ volatile("fnstcw %0" : "=m"(word));
    return word;
}

}  // namespace

void ResetFloatUnit() noexcept {
    // fesetenv empties the x87 register stack too and resets the SSE state.
    std::fesetenv(FE_DFL_ENV);
    std::feclearexcept(FE_ALL_EXCEPT);
    std::fesetround(FE_TONEAREST);
    const unsigned short word = kControlWord;
    __asm__ volatile("fldcw %0" : : "m"(word));
}

bool IsFloatUnitReset() noexcept {
    return ReadControlWord() == kControlWord && std::fegetround() == FE_TONEAREST;
}

#else

void ResetFloatUnit() noexcept {}

#endif

}  // namespace brennola
