#pragma once

// What the fuzz targets share: failing loudly on a broken invariant, and the
// floating-point settings of a caller, set and compared.

#include <cfenv>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#if !defined(__x86_64__) && !defined(__i386__)
#error "the fuzz targets check the x87 control word and so need an x86 processor"
#endif
#include <xmmintrin.h>

namespace brennola::fuzz {

[[noreturn]] inline void Fail(const std::string& what) {
    std::fprintf(stderr, "broken invariant: %s\n", what.c_str());
    std::abort();
}

inline void Require(bool holds, const std::string& what) {
    if (!holds) {
        Fail(what);
    }
}

inline std::string Quoted(std::string_view text) {
    return "'" + std::string(text) + "'";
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

inline FloatSettings CurrentSettings() {
    FloatSettings settings;
    __asm__ volatile("fnstcw %0" : "=m"(settings.controlWord));
    settings.rounding = std::fegetround();
    settings.mxcsrControl = _mm_getcsr() & 0xFFC0U;
    return settings;
}

inline std::string Describe(const FloatSettings& settings) {
    char text[80];
    std::snprintf(text, sizeof text, "control word %04X, rounding %d, MXCSR %04X",
                  settings.controlWord, settings.rounding, settings.mxcsrControl);
    return text;
}

// The x87 exception flags (status word bits 0-5).
inline unsigned ExceptionFlags() {
    unsigned short status;
    __asm__ volatile("fnstsw %0" : "=m"(status));
    return status & 0x3FU;
}

// A caller's settings picked by `choice`: every precision (24, 53, 64 bits)
// with every rounding mode, exceptions always masked so that the harness
// itself cannot trap, and an inexact flag left pending.
inline void InstallCallerSettings(unsigned choice) {
    static const int kModes[] = {FE_TONEAREST, FE_DOWNWARD, FE_UPWARD, FE_TOWARDZERO};
    static const unsigned short kRoundingBits[] = {0x0000, 0x0400, 0x0800, 0x0C00};
    static const unsigned short kPrecisionBits[] = {0x0300, 0x0200, 0x0000};
    const unsigned mode = choice % 4;
    const unsigned precision = choice / 4 % 3;
    std::fesetround(kModes[mode]);
    const auto word =
        static_cast<unsigned short>(0x007F | kPrecisionBits[precision] | kRoundingBits[mode]);
    __asm__ volatile("fldcw %0" : : "m"(word));
    volatile long double third = 1.0L;
    third = third / 3.0L;
}

}  // namespace brennola::fuzz
