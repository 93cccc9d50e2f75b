#pragma once

// The floating-point settings a caller of the core may leave behind, set and
// read back, for the tests and fuzz targets that check the core neither
// depends on them nor changes them. The x87 control word and MXCSR exist on
// x86 only; elsewhere BRENNOLA_TEST_X87 is 0 and what needs them is left out
// of the build.

#include <cfenv>
#include <cstdio>
#include <string>

#if defined(__x86_64__) || defined(__i386__)
#define BRENNOLA_TEST_X87 1
#else
#define BRENNOLA_TEST_X87 0
#endif

namespace brennola::test_support {

// The whole floating-point environment, saved on construction and given
// back by Restore() and on destruction.
class SavedFloatEnvironment {
public:
    SavedFloatEnvironment() noexcept { std::fegetenv(&saved_); }
    ~SavedFloatEnvironment() { Restore(); }
    SavedFloatEnvironment(const SavedFloatEnvironment&) = delete;
    SavedFloatEnvironment& operator=(const SavedFloatEnvironment&) = delete;

    void Restore() const noexcept { std::fesetenv(&saved_); }

private:
    std::fenv_t saved_;
};

#if BRENNOLA_TEST_X87

// 64-bit precision, rounding to nearest, every exception masked.
inline constexpr unsigned short kCalculationControlWord = 0x037F;

inline unsigned short X87ControlWord() {
    unsigned short word;
    __asm__ volatile("fnstcw %0" : "=m"(word));
    return word;
}

inline void SetX87ControlWord(unsigned short word) {
    __asm__ volatile("fldcw %0" : : "m"(word));
}

// The x87 exception flags (status word bits 0-5).
inline unsigned X87ExceptionFlags() {
    unsigned short status;
    __asm__ volatile("fnstsw %0" : "=m"(status));
    return status & 0x3FU;
}

// The settings a conversion must hand back: the x87 control word (precision,
// rounding, masks), the rounding mode as the C library reports it, and the
// control half of MXCSR.
struct FloatSettings {
    unsigned short controlWord = 0;
    int rounding = 0;
    unsigned mxcsrControl = 0;

    friend bool operator==(const FloatSettings&, const FloatSettings&) = default;
};

inline FloatSettings CurrentFloatSettings() {
    FloatSettings settings;
    settings.controlWord = X87ControlWord();
    settings.rounding = std::fegetround();
    unsigned mxcsr;
    __asm__ volatile("stmxcsr %0" : "=m"(mxcsr));
    settings.mxcsrControl = mxcsr & 0xFFC0U;
    return settings;
}

inline std::string Describe(const FloatSettings& settings) {
    char text[80];
    std::snprintf(text, sizeof text, "control word %04X, rounding %d, MXCSR %04X",
                  settings.controlWord, settings.rounding, settings.mxcsrControl);
    return text;
}

// A caller's settings picked by `choice`: every precision (24, 53, 64 bits)
// with every rounding mode, exceptions always masked so that the caller
// itself cannot trap, and an inexact flag left pending.
inline void InstallCallerSettings(unsigned choice) {
    static const int kModes[] = {FE_TONEAREST, FE_DOWNWARD, FE_UPWARD, FE_TOWARDZERO};
    static const unsigned short kRoundingBits[] = {0x0000, 0x0400, 0x0800, 0x0C00};
    static const unsigned short kPrecisionBits[] = {0x0300, 0x0200, 0x0000};
    const unsigned mode = choice % 4;
    const unsigned precision = choice / 4 % 3;
    std::fesetround(kModes[mode]);
    SetX87ControlWord(
        static_cast<unsigned short>(0x007F | kPrecisionBits[precision] | kRoundingBits[mode]));
    volatile long double third = 1.0L;
    third = third / 3.0L;
}

#endif

}  // namespace brennola::test_support
