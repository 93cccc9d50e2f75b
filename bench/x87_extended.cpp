#include "x87_extended.h"

#ifdef BRENNOLA_BENCH_X87

#include "calc/errors.h"

namespace brennola::bench {

// A NaN out of non-NaN operands is an invalid operation, an infinity out of
// finite ones an overflow.
X87Extended X87Extended::CheckNonFinite(long double result, X87Extended a, X87Extended b) {
    if (std::isnan(result)) {
        if (!std::isnan(a.value_) && !std::isnan(b.value_)) {
            throw EInvalidOp();
        }
    } else if (a.IsFinite() && b.IsFinite()) {
        throw EOverflow();
    }
    return X87Extended(result);
}

X87Extended X87Extended::DivideByZero(X87Extended a, X87Extended b) {
    if (!std::isnan(a.value_)) {
        if (a.value_ == 0) {
            throw EInvalidOp();
        }
        if (a.IsFinite()) {  // ∞ ÷ 0 is no fault
            throw EZeroDivide();
        }
    }
    return X87Extended(a.value_ / b.value_);
}

std::int32_t RoundToInt32(X87Extended value) {
    const long double x = value.Value();
    if (!std::isfinite(x)) {
        throw EInvalidOp();
    }
    // roundl goes half away from zero; a tie that landed on an odd integer
    // steps back toward zero. Both steps are exact in extended.
    long double r = std::round(x);
    if (std::fabs(r - x) == 0.5L && std::fmod(r, 2.0L) != 0) {
        r -= std::copysign(1.0L, x);
    }
    if (r < -2147483648.0L || r > 2147483647.0L) {
        throw EInvalidOp();
    }
    return static_cast<std::int32_t>(r);
}

}  // namespace brennola::bench

#endif
