/*
 * Computes each result as an unbounded GMP integer and brings it down to 32 bits only in one
 * shared range test, to which each caller hands the fault to raise.
 */
#include "integer_rounding.h"

#include "fault.h"

namespace brennola::model {

namespace {

const mpz_class kLowest("-2147483648");
const mpz_class kHighest("2147483647");

std::int32_t Checked(const mpz_class& value, void (*raise)()) {
    if (value < kLowest || value > kHighest) {
        raise();
    }
    return static_cast<std::int32_t>(value.get_si());
}

}  // namespace

std::int32_t RoundToInt32(const Real& value) {
    if (!value.IsFinite()) {
        RaiseInvalidOp();
    }
    const mpz_class magnitude = RoundHalfEven(value.magnitude);
    // The sign goes on after rounding: ties to even is symmetric, so 2.5 gives 2 and -2.5 gives
    // -2.
    return Checked(value.negative ? mpz_class(-magnitude) : magnitude, RaiseInvalidOp);
}

std::int32_t DivideTruncating(std::int32_t dividend, std::int32_t divisor) {
    if (divisor == 0) {
        RaiseDivByZero();
    }
    mpz_class quotient;
    mpz_tdiv_q(quotient.get_mpz_t(), mpz_class(dividend).get_mpz_t(),
               mpz_class(divisor).get_mpz_t());
    // -2147483648 / -1 arrives here as 2147483648, one past the range.
    return Checked(quotient, RaiseIntOverflow);
}

}  // namespace brennola::model
