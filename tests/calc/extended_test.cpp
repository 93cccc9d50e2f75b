/*
 * Checks a software form of the x87 extended type: its bit layout, the four operations,
 * comparison, and the conversion and division that lead to 32-bit integers. Most cases are rows of
 * a table that a parameterised test runs through Apply, which picks the operation by its
 * character. Faults, exact results and NaN patterns have separate tables, since a fault arrives as
 * an exception, a result is compared bit for bit, and a NaN cannot be compared by value. The
 * shared constants and helpers at the top feed all of these tables.
 */
#include "calc/extended.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>

#include "calc/errors.h"
#include "support/extended_values.h"
#include "support/row_name.h"

namespace brennola {
namespace {

using test_support::Binary;
using test_support::FromDouble;
using test_support::kInfinity;
using test_support::kIntegerBit;
using test_support::kLargestFinite;
using test_support::kQuietNaN;
using test_support::kSmallestNormal;
using test_support::kSmallestSubnormal;

// Builds a value straight from its fields. Bits() returns such patterns unchanged, so rows can
// also use ones that arithmetic does not produce, such as a normal exponent without the integer
// bit.
Extended Bits(bool negative, std::uint16_t exponent, std::uint64_t significand) {
    return Extended::FromBits({negative, exponent, significand});
}

// Both constants stand above the tables that copy them: objects at namespace scope that need
// initialising at run time are set up from top to bottom within one source file.
const Extended kOne = Extended::FromInt(1);
const Extended kNegativeZero = -Extended();

// A value is significand × 2^(exponent - 0x3FFF - 63), with the leading 1 stored explicitly in bit
// 63. So 1 has exponent 0x3FFF and the top bit alone, and -5/2 = -1.25 × 2^1 has exponent 0x4000
// and significand 1.25 × 2^63 = 0xA000000000000000.
TEST(ExtendedBitsTest, LayoutOfKnownValues) {
    EXPECT_EQ(kOne.Bits(), (ExtendedBits{false, 0x3FFF, 0x8000000000000000ULL}));
    EXPECT_EQ((Extended::FromInt(-5) / Extended::FromInt(2)).Bits(),
              (ExtendedBits{true, 0x4000, 0xA000000000000000ULL}));
    // Checked by its bits because == treats the two zeros as equal and would not notice a lost
    // sign.
    EXPECT_EQ(kNegativeZero.Bits(), (ExtendedBits{true, 0, 0}));
    // The smallest normal is 2^-16382; 63 places further down is 2^-16445, the weight of the last
    // bit when the exponent field is 0, which leaves significand 1.
    EXPECT_EQ((kSmallestNormal * Binary(1, -63)).Bits(), (ExtendedBits{false, 0, 1}));
    // An infinity keeps the integer bit set. The same exponent with significand 0 is a different
    // pattern, which operations treat as a NaN.
    EXPECT_EQ(FromDouble(INFINITY).Bits(), (ExtendedBits{false, 0x7FFF, 1ULL << 63}));
    const ExtendedBits d{false, 0x3FF5, 0x83126E978D4FDF3BULL};
    // The round trip must not round or normalise: the low bits of this significand are in use, so
    // a detour through double would lose some of them.
    EXPECT_EQ(Extended::FromBits(d).Bits(), d);
}

TEST(ExtendedBitsTest, FromIntIsExactOverTheWholeRange) {
    EXPECT_EQ(Extended::FromInt(0).Bits(), (ExtendedBits{false, 0, 0}));
    EXPECT_EQ(Extended::FromInt(-1).Bits(), (ExtendedBits{true, 0x3FFF, kIntegerBit}));
    // 2^31 - 1 has its leading bit at 2^30, hence exponent 0x3FFF + 30 = 0x401D, and its 31 ones
    // move up by 33 places.
    EXPECT_EQ(Extended::FromInt(2147483647).Bits(),
              (ExtendedBits{false, 0x401D, 0xFFFFFFFE00000000ULL}));
    // Written as a subtraction because 2147483648 does not fit a 32-bit int, so its negated
    // literal would have a wider type.
    EXPECT_EQ(Extended::FromInt(-2147483647 - 1).Bits(), (ExtendedBits{true, 0x401E, kIntegerBit}));
    // All 64 bits are significant here, the widest integer that the significand holds without
    // rounding.
    EXPECT_EQ(Extended::FromUint64(~std::uint64_t{0}).Bits(),
              (ExtendedBits{false, 0x403E, ~std::uint64_t{0}}));
}

// One operation and the fault it must raise. The error is given by class name so that a single
// table can cover several exception types.
struct ArithmeticRow {
    const char* name;
    char op;
    Extended a;
    Extended b;
    const char* error;  // nullptr: no fault
};

// Division sits in the default branch, which also takes any character that is not one of the other
// three, so a row's op has to be '+', '-', '*' or '/'.
Extended Apply(char op, Extended a, Extended b) {
    switch (op) {
        case '+':
            return a + b;
        case '-':
            return a - b;
        case '*':
            return a * b;
        default:
            return a / b;
    }
}

class ArithmeticFaultTest : public ::testing::TestWithParam<ArithmeticRow> {};

// Exactly the three faults, invalid operation, division by zero and
// overflow, raise an error kind; everything else passes.
TEST_P(ArithmeticFaultTest, RaisesOnlyTheThree) {
    const ArithmeticRow& row = GetParam();
    if (row.error == nullptr) {
        EXPECT_NO_THROW(Apply(row.op, row.a, row.b));
        return;
    }
    // An exception that is not an EMathError passes this handler and fails the test in gtest, so a
    // fault from outside the family is not mistaken for the expected one.
    try {
        Apply(row.op, row.a, row.b);
        ADD_FAILURE() << "no fault";
    } catch (const EMathError& e) {
        // The base class catches all three kinds; the name tells them apart, for example
        // EInvalidOp for 0/0 from EZeroDivide for 5/0.
        EXPECT_STREQ(e.ClassName(), row.error);
    }
}

// The largest finite value is (2^64 - 1) × 2^16320, so its last bit weighs 2^16320. Adding half of
// that, 2^16319, is a tie that goes to the even neighbour 2^16384 and overflows; adding 2^16318 is
// a quarter and rounds back down. An infinite operand gives an infinite result without a fault,
// even when divided by zero, while combinations with no meaningful value, such as infinity minus
// infinity, are invalid.
const ArithmeticRow kArithmeticRows[] = {
    {"NonZeroByZero", '/', Extended::FromInt(5), Extended(), "EZeroDivide"},
    {"NegativeByNegativeZero", '/', Extended::FromInt(-5), kNegativeZero, "EZeroDivide"},
    {"SubnormalByZero", '/', kSmallestSubnormal, Extended(), "EZeroDivide"},
    {"ZeroByZero", '/', Extended(), Extended(), "EInvalidOp"},
    {"InfinityByInfinity", '/', kInfinity, -kInfinity, "EInvalidOp"},
    {"ZeroTimesInfinity", '*', Extended(), kInfinity, "EInvalidOp"},
    {"ProductOverflows", '*', kLargestFinite, Extended::FromInt(2), "EOverflow"},
    {"SumOverflows", '+', kLargestFinite, kLargestFinite, "EOverflow"},
    {"DifferenceOverflows", '-', -kLargestFinite, kLargestFinite, "EOverflow"},
    {"QuotientOverflows", '/', kLargestFinite, Binary(1, -1), "EOverflow"},
    {"QuotientOfSubnormalOverflows", '/', kLargestFinite, kSmallestSubnormal, "EOverflow"},
    // Half a unit above the largest finite value is a tie, and the even
    // neighbour is beyond the range.
    {"TieAboveLargestOverflows", '+', kLargestFinite, Binary(1, 16319), "EOverflow"},
    {"InfinityMinusInfinity", '-', kInfinity, kInfinity, "EInvalidOp"},
    {"InfinityPlusNegativeInfinity", '+', kInfinity, -kInfinity, "EInvalidOp"},
    {"UnderflowPassesSilently", '*', kSmallestNormal, kSmallestNormal, nullptr},
    {"DenormalOperandPasses", '+', kSmallestSubnormal, kOne, nullptr},
    {"InexactPasses", '/', kOne, Extended::FromInt(3), nullptr},
    {"LargestFiniteSumPasses", '+', kLargestFinite, kOne, nullptr},
    {"BelowTieAboveLargestPasses", '+', kLargestFinite, Binary(1, 16318), nullptr},
    {"InfinityByZeroPasses", '/', kInfinity, Extended(), nullptr},
    {"InfinityTimesLargestPasses", '*', kInfinity, kLargestFinite, nullptr},
    {"NaNPassesSilently", '*', kQuietNaN, Extended(), nullptr},
    {"NaNByZeroPasses", '/', kQuietNaN, Extended(), nullptr},
    {"NaNMinusInfinityPasses", '-', kQuietNaN, kInfinity, nullptr},
    // Patterns the x87 unit refuses as operands count as NaNs.
    {"UnnormalPassesLikeANaN", '/', Bits(false, 0x3FFF, 0x4000000000000000ULL), Extended(),
     nullptr},
    {"PseudoInfinityPassesLikeANaN", '-', Bits(false, 0x7FFF, 0), Bits(false, 0x7FFF, 0), nullptr},
};

// gtest wants parameter names that are unique within a suite and made of letters, digits and
// underscores; keep to that when adding rows.
INSTANTIATE_TEST_SUITE_P(Faults, ArithmeticFaultTest, ::testing::ValuesIn(kArithmeticRows),
                         test_support::RowName());

// Exact results on the boundaries of the rounding: ties, carries into the
// exponent, cancellation and signed zeros, gradual underflow and the
// results that round up into the smallest normal. Each row is what the x87
// unit gives with a 64-bit precision and every exception masked.
struct ResultRow {
    const char* name;
    char op;
    Extended a;
    Extended b;
    Extended result;  // a NaN here stands for any NaN
};

class ExactResultTest : public ::testing::TestWithParam<ResultRow> {};

// The result is the one rounding of the exact result.
TEST_P(ExactResultTest, RoundsOnce) {
    const ResultRow& row = GetParam();
    const Extended result = Apply(row.op, row.a, row.b);
    // A NaN is unequal to itself, so this is false exactly for the rows that expect one. Those
    // accept any NaN here; the precise pattern is the business of NaNResultTest.
    if (row.result == row.result) {
        // Bits rather than ==, which would let +0 pass for -0.
        EXPECT_EQ(result.Bits(), row.result.Bits());
    } else {
        EXPECT_FALSE(result == result) << ::testing::PrintToString(result) << " is no NaN";
    }
}

// Binary(m, e) is m × 2^e, and with exponent field 0 the last bit weighs 2^-16445. In such units
// the smallest normal is 2^63, so SubnormalTieToEvenBelowSmallestNormal gives 2^63 × (1 - 3/2^64)
// = 2^63 - 1.5, a tie between 2^63 - 2 and 2^63 - 1 that goes to the even 0x7FFFFFFFFFFFFFFE. With
// factor 1 - 2^-64 the product is 2^63 - 0.5 and ties up into the smallest normal.
// ProductTieToEvenUp has (2^63 + 1) × 1.5, ending in 1.5 units, which becomes 2; its counterpart
// ends in 4.5, which becomes 4.
const ResultRow kResultRows[] = {
    // 1 + 2^-64 is halfway between 1 and 1 + 2^-63: to even, down.
    {"TieToEvenDown", '+', kOne, Binary(1, -64), kOne},
    {"TieToEvenUp", '+', Binary(0x8000000000000001ULL, -63), Binary(1, -64),
     Binary(0x8000000000000002ULL, -63)},
    {"AboveTieRoundsUp", '+', kOne, Binary(0x8000000000000001ULL, -127),
     Binary(0x8000000000000001ULL, -63)},
    // (2 - 2^-63) + 2^-64 ties up to the even 2: the carry moves the exponent.
    {"TieCarriesIntoExponent", '+', Binary(~std::uint64_t{0}, -63), Binary(1, -64),
     Extended::FromInt(2)},
    {"SumCarriesIntoExponent", '+', Binary(0xC000000000000000ULL, -63),
     Binary(0xC000000000000000ULL, -63), Extended::FromInt(3)},
    // Far below the last bit, only the sticky information remains.
    {"DistantOperandLeavesTheSum", '+', kOne, Binary(1, -200), kOne},
    {"DistantOperandLeavesTheDifference", '-', kOne, Binary(1, -200), kOne},
    // 1 - 2^-65 would tie up to 1; the bits far below break the tie down.
    {"StickyBitsBreakTheTieDown", '-', kOne, Binary(0x8000000000000001ULL, -128),
     Binary(~std::uint64_t{0}, -64)},
    {"DifferenceBorrowsAcrossThePower", '-', kOne, Binary(1, -64), Binary(~std::uint64_t{0}, -64)},
    {"DifferenceRoundsBackUpToThePower", '-', Extended::FromInt(2),
     Binary(0x8000000000000001ULL, -128), Extended::FromInt(2)},
    {"CancellationIsExact", '-', kOne, Binary(~std::uint64_t{0}, -64), Binary(1, -64)},
    {"CancellationIntoTheSubnormals", '-', Bits(false, 2, kIntegerBit | 1),
     Bits(false, 2, kIntegerBit), Bits(false, 0, 2)},
    // Zeros: x + (-x) is +0, signs of zero sums, products and quotients.
    {"SumOfOppositesIsPositiveZero", '+', Extended::FromInt(-7), Extended::FromInt(7), Extended()},
    {"DifferenceOfEqualsIsPositiveZero", '-', Extended::FromInt(-7), Extended::FromInt(-7),
     Extended()},
    {"NegativeZeroPlusNegativeZero", '+', kNegativeZero, kNegativeZero, kNegativeZero},
    {"NegativeZeroMinusZero", '-', kNegativeZero, Extended(), kNegativeZero},
    {"ZeroMinusZero", '-', Extended(), Extended(), Extended()},
    {"NegativeZeroPlusZero", '+', kNegativeZero, Extended(), Extended()},
    {"ValuePlusNegativeZero", '+', Extended::FromInt(-3), kNegativeZero, Extended::FromInt(-3)},
    {"ZeroTimesNegative", '*', Extended(), Extended::FromInt(-3), kNegativeZero},
    {"NegativeZeroByNegative", '/', kNegativeZero, Extended::FromInt(-3), Extended()},
    {"NegativeByInfinity", '/', Extended::FromInt(-3), kInfinity, kNegativeZero},
    // Gradual underflow: the result is denormalised, then rounded once.
    {"HalfOfSmallestNormal", '*', kSmallestNormal, Binary(1, -1),
     Bits(false, 0, 0x4000000000000000ULL)},
    {"SubnormalsAddUpToNormal", '+', Bits(false, 0, 0x4000000000000000ULL),
     Bits(false, 0, 0x4000000000000000ULL), kSmallestNormal},
    {"RoundsUpIntoSmallestNormal", '*', kSmallestNormal, Binary(~std::uint64_t{0}, -64),
     kSmallestNormal},
    {"SubnormalTieToEvenBelowSmallestNormal", '*', kSmallestNormal,
     Binary(0xFFFFFFFFFFFFFFFDULL, -64), Bits(false, 0, 0x7FFFFFFFFFFFFFFEULL)},
    {"HalfOfSmallestSubnormalTiesToZero", '/', kSmallestSubnormal, Extended::FromInt(2),
     Extended()},
    {"NegativeUnderflowKeepsItsSign", '*', -kSmallestSubnormal, Binary(1, -1), kNegativeZero},
    {"AboveHalfOfSmallestSubnormalRoundsUp", '*', kSmallestSubnormal,
     Binary(0x8000000000000001ULL, -64), kSmallestSubnormal},
    {"SubnormalTieToEvenUp", '/', Bits(false, 0, 3), Extended::FromInt(2), Bits(false, 0, 2)},
    {"SubnormalTieToEvenDown", '/', Bits(false, 0, 5), Extended::FromInt(2), Bits(false, 0, 2)},
    {"ProductFarBelowTheRangeIsZero", '*', kSmallestSubnormal, kSmallestSubnormal, Extended()},
    {"SubnormalTimesLargeIsNormal", '*', kSmallestSubnormal, Binary(1, 16383), Binary(1, -62)},
    {"SubnormalBySubnormal", '/', Bits(false, 0, 3), kSmallestSubnormal, Extended::FromInt(3)},
    // Products and quotients rounded at the 64th bit.
    {"ProductTieToEvenUp", '*', Binary(0x8000000000000001ULL, -63), Binary(3, -1),
     Binary(0xC000000000000002ULL, -63)},
    {"ProductTieToEvenDown", '*', Binary(0x8000000000000003ULL, -63), Binary(3, -1),
     Binary(0xC000000000000004ULL, -63)},
    {"ProductRoundsAwayTheLowBits", '*', Binary(0x8000000000000001ULL, -63),
     Binary(0x8000000000000001ULL, -63), Binary(0x8000000000000002ULL, -63)},
    {"OneThird", '/', kOne, Extended::FromInt(3), Binary(0xAAAAAAAAAAAAAAABULL, -65)},
    {"TwoThirds", '/', Extended::FromInt(2), Extended::FromInt(3),
     Binary(0xAAAAAAAAAAAAAAABULL, -64)},
    {"QuotientJustBelowTwo", '/', Binary(~std::uint64_t{0}, -63),
     Binary(0x8000000000000001ULL, -63), Binary(0xFFFFFFFFFFFFFFFDULL, -63)},
    {"LargestTimesOne", '*', kLargestFinite, kOne, kLargestFinite},
    {"LargestByTwo", '/', kLargestFinite, Extended::FromInt(2), Binary(~std::uint64_t{0}, 16319)},
    // Infinities and NaNs.
    {"InfinityMinusLargest", '-', kInfinity, kLargestFinite, kInfinity},
    {"NegativeInfinityTimesNegative", '*', -kInfinity, Extended::FromInt(-2), kInfinity},
    {"InfinityByNegativeZero", '/', kInfinity, kNegativeZero, -kInfinity},
    {"NaNPlusOne", '+', kQuietNaN, kOne, kQuietNaN},
    {"OneByNaN", '/', kOne, kQuietNaN, kQuietNaN},
    {"UnnormalTimesOne", '*', Bits(false, 0x3FFF, 0x4000000000000000ULL), kOne, kQuietNaN},
    // A pseudo-denormal is read by its value and written in its normal form.
    {"PseudoDenormalPlusZero", '+', Bits(false, 0, kIntegerBit), Extended(), kSmallestNormal},
    {"PseudoDenormalTimesTwo", '*', Bits(false, 0, kIntegerBit), Extended::FromInt(2),
     Bits(false, 2, kIntegerBit)},
};

INSTANTIATE_TEST_SUITE_P(Boundaries, ExactResultTest, ::testing::ValuesIn(kResultRows),
                         test_support::RowName());

// The NaN an operation gives, bit for bit: a pattern the x87 unit refuses
// as an operand makes it answer with its default NaN, on either side and
// beside a NaN too; otherwise the NaN operand comes back made quiet.
struct NaNRow {
    const char* name;
    char op;
    Extended a;
    Extended b;
    // Raw fields instead of an Extended: a NaN equals nothing, itself included, so sign, quiet bit
    // and payload can only be checked as bits.
    ExtendedBits result;
};

// The exponent is that of a normal number, but the integer bit is clear, which the format does not
// allow there.
const Extended kUnnormal = Bits(false, 0x3FFF, 0x4000000000000000ULL);
// An infinity's exponent without the integer bit.
const Extended kPseudoInfinity = Bits(false, 0x7FFF, 0);
// Bit 62 marks a NaN as quiet; the 0x123 below it is a payload that can be recognised if it
// survives an operation.
const Extended kNaNWithPayload = Bits(false, 0x7FFF, 0xC000000000000123ULL);
// Negative, quiet and without payload. The sign matters: it tells this answer from a positive NaN
// operand handed through.
constexpr ExtendedBits kDefaultNaN{true, 0x7FFF, 0xC000000000000000ULL};

// The two rows with a refused pattern beside kNaNWithPayload put it on either side, so neither
// operand order may let the payload win. In the last row the significand goes from
// 0x8000000000000123 to 0xC000000000000123: setting bit 62 makes it quiet and the payload stays.
const NaNRow kNaNRows[] = {
    {"RefusedFirstOperand", '*', kUnnormal, kOne, kDefaultNaN},
    {"RefusedSecondOperand", '+', kOne, kUnnormal, kDefaultNaN},
    {"RefusedBesideANaN", '-', kNaNWithPayload, kPseudoInfinity, kDefaultNaN},
    {"RefusedBeforeANaN", '/', kPseudoInfinity, kNaNWithPayload, kDefaultNaN},
    {"SignallingNaNComesBackQuiet",
     '+',
     Bits(false, 0x7FFF, 0x8000000000000123ULL),
     kOne,
     {false, 0x7FFF, 0xC000000000000123ULL}},
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of the row
// type. Without it a failing row would be printed as raw bytes.
void PrintTo(const NaNRow& row, std::ostream* out) {
    *out << row.name;
}

class NaNResultTest : public ::testing::TestWithParam<NaNRow> {};

TEST_P(NaNResultTest, GivesTheUnitsNaN) {
    const NaNRow& row = GetParam();
    // No row may raise either: an exception out of Apply fails the test before the comparison.
    EXPECT_EQ(Apply(row.op, row.a, row.b).Bits(), row.result);
}

INSTANTIATE_TEST_SUITE_P(Operands, NaNResultTest, ::testing::ValuesIn(kNaNRows),
                         test_support::RowName());

TEST(ExtendedTest, RoundsToTheSixtyFourBitSignificand) {
    // 1 + 2^-64 is a tie between 1 and 1 + 2^-63: ties go to even, to 1.
    const Extended tiny = Binary(1, -64);
    EXPECT_EQ(kOne + tiny, kOne);
    // 1 + 2^-63 + 2^-64 ties up to the even 1 + 2^-62.
    const Extended oneUlp = Binary(1, -63);
    // The inner sum is exact and ends in an odd bit, 0x8000000000000001. The tie then goes up to
    // 0x8000000000000002 × 2^-63, which is (2^62 + 1) × 2^-62.
    EXPECT_EQ((kOne + oneUlp) + tiny, Binary((std::uint64_t{1} << 62) + 1, -62));
}

// Negation is not a subtraction from zero: 0 - 0 gives +0, as the row ZeroMinusZero shows, and an
// unnormal operand would come back as the default NaN. Here zero, NaN and unnormal must keep all
// their other bits.
TEST(ExtendedTest, NegationFlipsOnlyTheSign) {
    for (const Extended value : {Extended(), kOne, kSmallestSubnormal, kLargestFinite, kInfinity,
                                 kQuietNaN, Bits(false, 0x3FFF, 0x4000000000000000ULL)}) {
        ExtendedBits flipped = value.Bits();
        flipped.negative = !flipped.negative;
        EXPECT_EQ((-value).Bits(), flipped) << ::testing::PrintToString(value);
    }
}

// With equal and less both false a row means either greater or unordered, which these two
// operators do not tell apart.
struct CompareRow {
    const char* name;
    Extended a;
    Extended b;
    bool equal;
    bool less;
};

class CompareTest : public ::testing::TestWithParam<CompareRow> {};

TEST_P(CompareTest, ComparesTheValues) {
    const CompareRow& row = GetParam();
    EXPECT_EQ(row.a == row.b, row.equal);
    EXPECT_EQ(row.a < row.b, row.less);
}

// Comparing the fields one by one would fail several rows. Zeros with different signs are equal;
// among negatives the larger significand is the smaller value; and a pseudo-denormal, exponent
// field 0 with the integer bit set, weighs the same as exponent field 1 and so equals the smallest
// normal despite its different bits.
const CompareRow kCompareRows[] = {
    {"Equal", kOne, Extended::FromInt(1), true, false},
    {"Less", kOne, Extended::FromInt(2), false, true},
    {"Greater", Extended::FromInt(2), kOne, false, false},
    {"ZerosAreEqual", kNegativeZero, Extended(), true, false},
    {"NegativeZeroIsNotLess", kNegativeZero, Extended(), true, false},
    {"NegativeBelowZero", Extended::FromInt(-1), kNegativeZero, false, true},
    {"NegativeOrderReversed", Extended::FromInt(-3), Extended::FromInt(-2), false, true},
    {"NegativeOrderReversedWithinExponent", -Binary(0x8000000000000001ULL, -63), -kOne, false,
     true},
    {"SubnormalAboveZero", Extended(), kSmallestSubnormal, false, true},
    {"SubnormalBelowNormal", Bits(false, 0, 0x7FFFFFFFFFFFFFFFULL), kSmallestNormal, false, true},
    {"NegativeSubnormalAboveNegativeNormal", -kSmallestNormal, -kSmallestSubnormal, false, true},
    {"LargestBelowInfinity", kLargestFinite, kInfinity, false, true},
    {"NegativeInfinityBelowEverything", -kInfinity, -kLargestFinite, false, true},
    {"NaNEqualsNothing", kQuietNaN, kQuietNaN, false, false},
    {"NaNIsNotLess", kQuietNaN, kInfinity, false, false},
    {"NothingIsLessThanNaN", -kInfinity, kQuietNaN, false, false},
    {"UnnormalIsUnordered", Bits(false, 0x3FFF, 0x4000000000000000ULL), kOne, false, false},
    {"PseudoDenormalEqualsItsNormalForm", Bits(false, 0, kIntegerBit), kSmallestNormal, true,
     false},
};

INSTANTIATE_TEST_SUITE_P(Values, CompareTest, ::testing::ValuesIn(kCompareRows),
                         test_support::RowName());

struct RoundRow {
    const char* name;
    Extended value;
    std::int32_t rounded;
};

class RoundToInt32Test : public ::testing::TestWithParam<RoundRow> {};

TEST_P(RoundToInt32Test, NearestTiesToEven) {
    EXPECT_EQ(RoundToInt32(GetParam().value), GetParam().rounded);
}

// Ties go to the even integer, so 2.5 gives 2 and 3.5 gives 4. The range applies to the rounded
// integer, not to the operand: -2147483648.5 lies below the range but ties to the even -2147483648
// and is accepted.
const RoundRow kRoundRows[] = {
    {"TwoPointFive", Binary(5, -1), 2},
    {"ThreePointFive", Binary(7, -1), 4},
    {"MinusTwoPointFive", -Binary(5, -1), -2},
    {"MinusThreePointFive", -Binary(7, -1), -4},
    {"HalfToZero", Binary(1, -1), 0},
    {"JustAboveHalf", Binary(0x8000000000000001ULL, -64), 1},
    {"JustBelowHalf", Binary(~std::uint64_t{0}, -65), 0},
    {"NegativeZero", kNegativeZero, 0},
    {"Subnormal", kSmallestSubnormal, 0},
    {"NotATie", Binary(0x9FFFFF94A035950DULL, -62), 2},               // 2.4999999
    {"UpperEnd", Binary(0xFFFFFFFECCCCCCCDULL, -33), 2147483647},     // 2147483647.4
    {"UpperEndTieToEvenBelow", Binary(4294967293, -1), 2147483646},   // 2147483646.5
    {"LowerEndTieToEven", -Binary(4294967297, -1), -2147483647 - 1},  // -2147483648.5
    {"LowerEnd", Extended::FromInt(-2147483647 - 1), -2147483647 - 1},
};

INSTANTIATE_TEST_SUITE_P(Ties, RoundToInt32Test, ::testing::ValuesIn(kRoundRows),
                         test_support::RowName());

// The nearest misses on both sides: 2147483647.5 ties to the even 2147483648, one too many, and
// -2147483648.5 - 2^-32 is just past the tie, so it rounds to -2147483649.
TEST(RoundToInt32Test, OutsideTheRangeIsAnInvalidOperation) {
    for (const Extended value : {
             Binary(4294967295, -1),                // 2147483647.5
             FromDouble(-2147483649.0),             //
             -Binary(0x8000000080000001ULL, -32),   // -2147483648.5 - 2^-32
             Binary(0xDC56BB0BA24CC361ULL, 16310),  // 1e4929
             Binary(1, 32),                         //
             kLargestFinite, kInfinity, -kInfinity, kQuietNaN,
             Bits(false, 0x3FFF, 0x4000000000000000ULL),  // an unnormal
         }) {
        EXPECT_THROW(RoundToInt32(value), EInvalidOp) << ::testing::PrintToString(value);
    }
}

TEST(RoundToInt32Test, IndependentOfTheRoundingMode) {
    // The mode is state of the whole thread. Under it, hardware rounding to the current mode would
    // turn 2.5 into 3.
    std::fesetround(FE_UPWARD);
    const std::int32_t rounded = RoundToInt32(Binary(5, -1));
    // Put back before the check, so that gtest and the tests that follow run in the default mode.
    std::fesetround(FE_TONEAREST);
    EXPECT_EQ(rounded, 2);
}

// -1000 / 33 is -30.3…; rounding down would give -31. The last line is the most negative value
// with a divisor that leaves it in range.
TEST(DivideTruncatingTest, TruncatesTowardZero) {
    EXPECT_EQ(DivideTruncating(-1000, 33), -30);
    EXPECT_EQ(DivideTruncating(1000, -33), -30);
    EXPECT_EQ(DivideTruncating(10000, 33), 303);
    EXPECT_EQ(DivideTruncating(-2147483647 - 1, 1), -2147483647 - 1);
}

// Integer 0/0 counts as division by zero, unlike the Extended 0/0, which is an invalid operation.
// -2147483648 / -1 would be 2147483648, one beyond the range; the built-in division is undefined
// there, so the case has to be caught before dividing.
TEST(DivideTruncatingTest, Faults) {
    EXPECT_THROW(DivideTruncating(10, 0), EDivByZero);
    EXPECT_THROW(DivideTruncating(0, 0), EDivByZero);
    EXPECT_THROW(DivideTruncating(-2147483647 - 1, -1), EIntOverflow);
}

}  // namespace
}  // namespace brennola
