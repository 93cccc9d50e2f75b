#pragma once

// The extended real as the x87 unit computes it: `long double` with the same
// fault checks as `Extended`, and RoundToInt32 through roundl and fmodl.
// This was the program's arithmetic before `Extended` became integer
// arithmetic; it stays here as the yardstick the benchmarks measure the
// software type against. Only where `long double` is the 80-bit format.

#include <cfloat>
#include <cmath>
#include <cstdint>

#include "calc/extended.h"
#include "support/x87_layout.h"

#if (defined(__x86_64__) || defined(_M_X64)) && LDBL_MANT_DIG == 64
#define BRENNOLA_BENCH_X87 1

namespace brennola::bench {

class X87Extended {
public:
    X87Extended() noexcept = default;
    explicit X87Extended(long double value) noexcept : value_(value) {}

    static X87Extended FromBits(const ExtendedBits& bits) noexcept {
        return X87Extended(ToX87(bits));
    }

    long double Value() const noexcept { return value_; }
    bool IsFinite() const noexcept { return std::isfinite(value_); }

    friend X87Extended operator+(X87Extended a, X87Extended b) {
        return Checked(a.value_ + b.value_, a, b);
    }
    friend X87Extended operator-(X87Extended a, X87Extended b) {
        return Checked(a.value_ - b.value_, a, b);
    }
    friend X87Extended operator*(X87Extended a, X87Extended b) {
        return Checked(a.value_ * b.value_, a, b);
    }
    friend X87Extended operator/(X87Extended a, X87Extended b) {
        if (b.value_ == 0) {
            return DivideByZero(a, b);
        }
        return Checked(a.value_ / b.value_, a, b);
    }

private:
    static X87Extended Checked(long double result, X87Extended a, X87Extended b) {
        if (std::isfinite(result)) [[likely]] {
            return X87Extended(result);
        }
        return CheckNonFinite(result, a, b);
    }
    static X87Extended CheckNonFinite(long double result, X87Extended a, X87Extended b);
    static X87Extended DivideByZero(X87Extended a, X87Extended b);

    long double value_ = 0;
};

// Ties to even, EInvalidOp outside 32 bits and for infinities and NaNs.
std::int32_t RoundToInt32(X87Extended value);

}  // namespace brennola::bench

#endif
