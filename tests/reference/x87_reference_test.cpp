// The extended real held to the x87 unit over generated operands, and the
// generator held to its promise of hard cases.

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "operand_generator.h"
#include "reference_run.h"
#include "support/row_name.h"
#include "x87_unit.h"

namespace brennola::reference {
namespace {

// About a million cases in all; brennola_x87_reference runs more.
constexpr std::uint64_t kSeed = 20250610;
// Nine operations at this count make 1,080,000 compared cases. The coverage rows search the same
// number with the same seed, so a hard case they find is one the comparison also meets.
constexpr std::uint64_t kCasesPerOperation = 120'000;
constexpr int kReportedMismatches = 20;

// Parameterized by operation, so a mismatch is charged to the operation that caused it.
class X87ReferenceTest : public ::testing::TestWithParam<Operation> {};

TEST_P(X87ReferenceTest, AgreesBitForBitAndFaultForFault) {
    int reported = 0;
    const RunSummary summary =
        RunReference(GetParam(), kSeed, kCasesPerOperation, [&](const std::string& mismatch) {
            // Prints the first twenty mismatches and drops the text of later ones, which
            // summary.mismatches still counts.
            if (reported++ < kReportedMismatches) {
                ADD_FAILURE() << mismatch;
            }
        });
    EXPECT_EQ(summary.mismatches, 0U) << "of " << summary.cases << " cases";
}

// The suite takes its parameters from kOperations, so an operation added there is compared without
// a change here. GoogleTest accepts only letters, digits and underscores in these names, which
// OperationName must respect.
INSTANTIATE_TEST_SUITE_P(EachOperation, X87ReferenceTest, ::testing::ValuesIn(kOperations),
                         [](const ::testing::TestParamInfo<Operation>& info) {
                             return std::string(OperationName(info.param));
                         });

// Predicates on a generated case and the unit's answer to it, each naming a
// hard case that the comparison above is meant to meet.

using Limits = std::numeric_limits<long double>;

long double A(const Operands& o) {
    return ToX87(o.a);
}
long double B(const Operands& o) {
    return ToX87(o.b);
}
// Meaningful only for operations that answer in value; after a comparison or RoundToInt32 that
// member does not hold the answer.
long double Result(const Outcome& e) {
    return ToX87(e.value);
}
// The unit raises this flag when rounding changed the result, which the result's bits alone cannot
// show.
bool Inexact(const Outcome& e) {
    return (e.x87Flags & FE_INEXACT) != 0;
}
// An infinite or NaN result can come without a fault, for example from an infinite operand, so the
// value is tested as well. The tie checks need a finite result to measure from.
bool Finite(const Outcome& e) {
    return e.fault == Fault::kNone && std::isfinite(Result(e));
}

// The exact result is r + error; it is a tie when the error is half the gap
// from r to its neighbour on the error's side.
bool IsTie(long double r, long double error) {
    if (error == 0) {
        return false;
    }
    // The side matters at a power of two, where the gaps differ. For r = 1 the gap is 2^-63
    // upwards but 2^-64 downwards, so an error of -2^-65 is a tie and +2^-65 is not.
    const long double neighbour =
        std::nextafter(r, error > 0 ? Limits::infinity() : -Limits::infinity());
    return 2 * std::fabs(error) == std::fabs(neighbour - r);
}

// Knuth's two-sum: the rounding error of a + b, exactly.
bool SumTie(long double a, long double b, const Outcome& e) {
    if (!Finite(e)) {
        return false;
    }
    const long double s = Result(e);
    // The part of b that survived in the rounded sum.
    const long double bVirtual = s - a;
    // The parentheses must stay, since regrouping the terms algebraically would cancel them to
    // zero. With a = 1 and b = 2^-64, s rounds to 1, bVirtual is 0 and the error is 2^-64, half
    // the gap of 2^-63 above 1: a tie.
    const long double error = (a - (s - bVirtual)) + (b - bVirtual);
    return IsTie(s, error);
}

// The remainder of a fused multiply-add is exact while it does not
// underflow, which the magnitude bound keeps it from.
constexpr long double kFusedExact = 0x1p-16000L;

bool ProductTie(const Operands& o, const Outcome& e) {
    if (!Finite(e) || std::fabs(Result(e)) < kFusedExact) {
        return false;
    }
    // The fused operation rounds once, so it yields the exact product minus the rounded one. (1 +
    // 2^-63) × 1.5 is 1.5 + 2^-63 + 2^-64, which rounds to even as 1.5 + 2^-62; the remainder is
    // -2^-64, half a gap.
    return IsTie(Result(e), std::fma(A(o), B(o), -Result(e)));
}

// a − q × b, exact; the quotient is within 2^-40 units of a midpoint.
bool QuotientNearTie(const Operands& o, const Outcome& e) {
    // Nearness is asked for because an exact tie cannot occur here: a midpoint has 65 significant
    // bits, and its product with b would need more than the 64 that a has. A zero divisor gives no
    // finite quotient, so the later division by B(o) is never by zero.
    if (!Finite(e) || std::fabs(A(o)) < kFusedExact || std::fabs(Result(e)) < kFusedExact ||
        !std::isfinite(B(o))) {
        return false;
    }
    const long double q = Result(e);
    const long double remainder = std::fma(-q, B(o), A(o));
    if (remainder == 0) {
        return false;
    }
    // Dividing by b carries over its sign, so the error points to the side of q on which the exact
    // quotient lies.
    const long double error = remainder / B(o);
    const long double gap =
        std::fabs(std::nextafter(q, error > 0 ? Limits::infinity() : -Limits::infinity()) - q);
    // The ratio is 0.5 at a midpoint. A ratio of 0.5 + 2^-41 passes, while 0.4 does not.
    return std::fabs(std::fabs(error) / gap - 0.5L) < 0x1p-40L;
}

// A subnormal result may also be exact; the flag keeps only those that lost bits below the
// smallest subnormal.
bool SubnormalInexact(const Outcome& e) {
    return Finite(e) && e.value.exponent == 0 && e.value.significand != 0 && Inexact(e);
}

// The sign is ignored, so both 2^-16382 and its negative qualify.
bool IsSmallestNormal(const ExtendedBits& bits) {
    return bits.exponent == 1 && bits.significand == ExtendedBits::kIntegerBit;
}

// Rounded to nearest it is the smallest normal; truncated it is not, so the
// exact result lay below it.
bool RoundsUpIntoSmallestNormal(Operation operation, const Operands& o, const Outcome& e) {
    if (!Finite(e) || !IsSmallestNormal(e.value)) {
        return false;
    }
    // Subnormals lie 2^-16445 apart. An exact 2^-16382 - 2^-16447 rounds to the smallest normal,
    // but truncated it stops one step lower with exponent 0. Truncation goes toward zero, so the
    // test works for either sign.
    std::fesetround(FE_TOWARDZERO);
    const Outcome truncated = X87Outcome(operation, o);
    // Nearest must be back before returning, because the caller goes on to generate and evaluate
    // further cases in the same environment.
    std::fesetround(FE_TONEAREST);
    return !IsSmallestNormal(truncated.value);
}

// The flag rules out cases where the largest finite value is exact, such as adding zero to it.
bool LargestFiniteByRounding(const Outcome& e) {
    return Finite(e) && e.value.exponent == 0x7FFE && e.value.significand == ~std::uint64_t{0} &&
           Inexact(e);
}

// A significand of the integer bit alone is a power of two. (1 - 2^-64) + 3 × 2^-66 lies a quarter
// gap below 1 and rounds up to it; 1 + 2^-70 rounds down to it and counts too.
bool PowerOfTwoByRounding(const Outcome& e) {
    return Finite(e) && e.value.exponent != 0 && e.value.significand == ExtendedBits::kIntegerBit &&
           Inexact(e);
}

bool IsZero(const ExtendedBits& bits) {
    return bits.exponent == 0 && bits.significand == 0;
}

// Checking a is enough: if a is not zero and the result is, b must have cancelled it.
bool CancelsToZero(const Operands& o, const Outcome& e) {
    return Finite(e) && IsZero(e.value) && !IsZero(o.a);
}

// The sign is read from the bits, since -0 and +0 compare equal as numbers.
bool NegativeZero(const Outcome& e) {
    return Finite(e) && IsZero(e.value) && e.value.negative;
}

// Removing the integer part is exact, so comparing with 0.5 is sound. An infinite operand gives
// NaN in the subtraction and fails the test.
bool RoundingTie(const Operands& o, const Outcome& e) {
    const long double x = A(o);
    return e.fault == Fault::kNone && std::fabs(x - std::trunc(x)) == 0.5L;
}

struct CoverageRow {
    const char* name;
    Operation operation;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    bool (*reached)(const Operands&, const Outcome&);
};

// A row passes once one generated case satisfies its predicate, so a new row must describe
// something the generator reaches within kCasesPerOperation cases.
const CoverageRow kCoverageRows[] = {
    {"add_tie", Operation::kAdd,
     [](const Operands& o, const Outcome& e) { return SumTie(A(o), B(o), e); }},
    {"add_cancels_to_zero", Operation::kAdd,
     [](const Operands& o, const Outcome& e) { return CancelsToZero(o, e); }},
    {"add_negative_zero", Operation::kAdd,
     [](const Operands&, const Outcome& e) { return NegativeZero(e); }},
    {"add_power_of_two_by_rounding", Operation::kAdd,
     [](const Operands&, const Outcome& e) { return PowerOfTwoByRounding(e); }},
    {"add_largest_finite_by_rounding", Operation::kAdd,
     [](const Operands&, const Outcome& e) { return LargestFiniteByRounding(e); }},
    {"add_overflow", Operation::kAdd,
     [](const Operands&, const Outcome& e) { return e.fault == Fault::kOverflow; }},
    {"add_invalid", Operation::kAdd,
     [](const Operands&, const Outcome& e) { return e.fault == Fault::kInvalidOp; }},
    {"add_subnormal_result", Operation::kAdd,
     [](const Operands&, const Outcome& e) {
         // Inexactness is not asked for, because a sum this small is exact: both operands are
         // multiples of the smallest subnormal, and so is their sum.
         return Finite(e) && e.value.exponent == 0 && e.value.significand != 0;
     }},
    {"subtract_tie", Operation::kSubtract,
     [](const Operands& o, const Outcome& e) { return SumTie(A(o), -B(o), e); }},
    {"subtract_cancels_to_zero", Operation::kSubtract,
     [](const Operands& o, const Outcome& e) { return CancelsToZero(o, e); }},
    {"subtract_negative_zero", Operation::kSubtract,
     [](const Operands&, const Outcome& e) { return NegativeZero(e); }},
    {"subtract_power_of_two_by_rounding", Operation::kSubtract,
     [](const Operands&, const Outcome& e) { return PowerOfTwoByRounding(e); }},
    {"subtract_overflow", Operation::kSubtract,
     [](const Operands&, const Outcome& e) { return e.fault == Fault::kOverflow; }},
    {"multiply_tie", Operation::kMultiply,
     [](const Operands& o, const Outcome& e) { return ProductTie(o, e); }},
    {"multiply_subnormal_inexact", Operation::kMultiply,
     [](const Operands&, const Outcome& e) { return SubnormalInexact(e); }},
    {"multiply_rounds_up_into_smallest_normal", Operation::kMultiply,
     [](const Operands& o, const Outcome& e) {
         // The operation is passed along because the predicate computes the case a second time
         // with truncation.
         return RoundsUpIntoSmallestNormal(Operation::kMultiply, o, e);
     }},
    {"multiply_power_of_two_by_rounding", Operation::kMultiply,
     [](const Operands&, const Outcome& e) { return PowerOfTwoByRounding(e); }},
    {"multiply_largest_finite_by_rounding", Operation::kMultiply,
     [](const Operands&, const Outcome& e) { return LargestFiniteByRounding(e); }},
    {"multiply_overflow", Operation::kMultiply,
     [](const Operands&, const Outcome& e) { return e.fault == Fault::kOverflow; }},
    {"multiply_invalid", Operation::kMultiply,
     [](const Operands&, const Outcome& e) { return e.fault == Fault::kInvalidOp; }},
    {"multiply_negative_zero", Operation::kMultiply,
     [](const Operands&, const Outcome& e) { return NegativeZero(e); }},
    {"divide_near_tie", Operation::kDivide,
     [](const Operands& o, const Outcome& e) { return QuotientNearTie(o, e); }},
    {"divide_subnormal_inexact", Operation::kDivide,
     [](const Operands&, const Outcome& e) { return SubnormalInexact(e); }},
    {"divide_rounds_up_into_smallest_normal", Operation::kDivide,
     [](const Operands& o, const Outcome& e) {
         return RoundsUpIntoSmallestNormal(Operation::kDivide, o, e);
     }},
    {"divide_power_of_two_by_rounding", Operation::kDivide,
     [](const Operands&, const Outcome& e) { return PowerOfTwoByRounding(e); }},
    {"divide_largest_finite_by_rounding", Operation::kDivide,
     [](const Operands&, const Outcome& e) { return LargestFiniteByRounding(e); }},
    {"divide_overflow", Operation::kDivide,
     [](const Operands&, const Outcome& e) { return e.fault == Fault::kOverflow; }},
    {"divide_zero_divide", Operation::kDivide,
     [](const Operands&, const Outcome& e) { return e.fault == Fault::kZeroDivide; }},
    {"divide_zero_by_zero", Operation::kDivide,
     [](const Operands& o, const Outcome& e) {
         // Zero by zero is an invalid operation, not a zero divide, so the operands are checked
         // along with the fault.
         return e.fault == Fault::kInvalidOp && IsZero(o.a) && IsZero(o.b);
     }},
    {"divide_infinity_by_zero", Operation::kDivide,
     [](const Operands& o, const Outcome& e) {
         // Dividing an infinity by zero is exact and raises nothing, so a zero divisor alone must
         // not lead to a fault.
         return e.fault == Fault::kNone && std::isinf(A(o)) && IsZero(o.b);
     }},
    {"divide_nan_by_zero", Operation::kDivide,
     [](const Operands& o, const Outcome& e) {
         // The NaN passes through to the result, and the zero divisor again raises no fault.
         return e.fault == Fault::kNone && std::isnan(A(o)) && IsZero(o.b);
     }},
    {"round_tie_in_range", Operation::kRoundToInt32,
     [](const Operands& o, const Outcome& e) { return RoundingTie(o, e); }},
    {"round_tie_to_int32_min", Operation::kRoundToInt32,
     [](const Operands& o, const Outcome& e) {
         // Ties go to even, so both -2147483647.5 and -2147483648.5 round to -2147483648 and are
         // in range, although the second operand lies below the minimum.
         return RoundingTie(o, e) && e.integer == std::numeric_limits<std::int32_t>::min();
     }},
    {"round_tie_past_int32_max", Operation::kRoundToInt32,
     [](const Operands& o, const Outcome& e) {
         // The even neighbour is 2147483648, one past the maximum, so this tie is a fault where
         // its negative is not.
         return e.fault == Fault::kInvalidOp && A(o) == 2147483647.5L;
     }},
    {"round_near_tie", Operation::kRoundToInt32,
     [](const Operands& o, const Outcome& e) {
         // Catches operands just beside a tie, such as a fraction of 0.5 + 2^-30, where dropping
         // low bits too early would turn them into a tie and could change the answer.
         const long double fraction = std::fabs(A(o) - std::trunc(A(o)));
         return e.fault == Fault::kNone && fraction != 0.5L &&
                std::fabs(fraction - 0.5L) < 0x1p-20L;
     }},
    {"round_to_int32_max", Operation::kRoundToInt32,
     [](const Operands&, const Outcome& e) {
         return e.fault == Fault::kNone && e.integer == std::numeric_limits<std::int32_t>::max();
     }},
    {"round_beyond_64_bits", Operation::kRoundToInt32,
     [](const Operands& o, const Outcome&) {
         // Such an operand does not fit a signed 64-bit integer, apart from -2^63 itself. Only the
         // operand is tested, whatever the answer.
         return std::isfinite(A(o)) && std::fabs(A(o)) >= 0x1p63L;
     }},
    {"negate_nan", Operation::kNegate,
     [](const Operands& o, const Outcome&) { return std::isnan(A(o)); }},
    {"negate_to_negative_zero", Operation::kNegate,
     [](const Operands&, const Outcome& e) { return IsZero(e.value) && e.value.negative; }},
    {"equal_zeros_of_both_signs", Operation::kEqual,
     [](const Operands& o, const Outcome& e) {
         // b needs no zero check, since only a zero equals a zero.
         return e.truth && IsZero(o.a) && o.a.negative != o.b.negative;
     }},
    {"equal_nan_to_itself", Operation::kEqual,
     [](const Operands& o, const Outcome& e) {
         // The bits are identical, yet the answer must be false: a comparison by bits alone would
         // get this wrong.
         return !e.truth && std::isnan(A(o)) && o.a == o.b;
     }},
    {"less_neighbours", Operation::kLess,
     [](const Operands& o, const Outcome& e) {
         // No value lies between the two operands, so the order hangs on the smallest possible
         // difference.
         return e.truth && std::nextafter(A(o), Limits::infinity()) == B(o);
     }},
    {"less_zeros_of_both_signs", Operation::kLess,
     [](const Operands& o, const Outcome& e) {
         // The sign bits differ but the values are equal, so -0 is not less than +0.
         return !e.truth && IsZero(o.a) && IsZero(o.b) && o.a.negative && !o.b.negative;
     }},
    {"from_int_int32_min", Operation::kFromInt,
     [](const Operands& o, const Outcome&) {
         // Its magnitude, 2147483648, does not fit in 32 signed bits, so negating it at that width
         // would overflow.
         return o.integer == std::numeric_limits<std::int32_t>::min();
     }},
};

// One test per table row, so a case the generator no longer reaches is reported by itself.
class GeneratorCoverageTest : public ::testing::TestWithParam<CoverageRow> {};

// The generator reaches the row's case within the cases of one operation.
TEST_P(GeneratorCoverageTest, Reaches) {
    const CoverageRow& row = GetParam();
    // Must outlive the loop, as both X87Outcome and the predicates' own long double arithmetic run
    // under these settings.
    const X87Environment environment;
    // Each row starts afresh from the seed, so its outcome does not depend on the order in which
    // rows run.
    OperandGenerator generator(kSeed);
    for (std::uint64_t i = 0; i < kCasesPerOperation; ++i) {
        const Operands operands = generator.Next(row.operation);
        // The search ends at the first hit, so the full count is spent only on a row that is rare
        // or not reached.
        if (row.reached(operands, X87Outcome(row.operation, operands))) {
            return;
        }
    }
    // A failure here concerns the generated operands, not the extended real, which this test never
    // calls.
    ADD_FAILURE() << "not one of " << kCasesPerOperation << " cases";
}

INSTANTIATE_TEST_SUITE_P(HardCases, GeneratorCoverageTest, ::testing::ValuesIn(kCoverageRows),
                         test_support::RowName());

}  // namespace
}  // namespace brennola::reference
