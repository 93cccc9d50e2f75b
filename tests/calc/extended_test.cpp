#include "calc/extended.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "calc/errors.h"

namespace brennola {
namespace {

using Limits = std::numeric_limits<long double>;

TEST(ExtendedBitsTest, LayoutOfKnownValues) {
    EXPECT_EQ(Extended(1.0L).Bits(), (ExtendedBits{false, 0x3FFF, 0x8000000000000000ULL}));
    EXPECT_EQ(Extended(-2.5L).Bits(), (ExtendedBits{true, 0x4000, 0xA000000000000000ULL}));
    EXPECT_EQ(Extended(-0.0L).Bits(), (ExtendedBits{true, 0, 0}));
    EXPECT_EQ(Extended(Limits::denorm_min()).Bits(), (ExtendedBits{false, 0, 1}));
    EXPECT_EQ(Extended(Limits::infinity()).Bits(), (ExtendedBits{false, 0x7FFF, 1ULL << 63}));
    const ExtendedBits d{false, 0x3FF5, 0x83126E978D4FDF3BULL};
    EXPECT_EQ(Extended::FromBits(d).Bits(), d);
}

struct ArithmeticRow {
    const char* name;
    char op;
    long double a;
    long double b;
    const char* error;  // nullptr: no fault
};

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

TEST_P(ArithmeticFaultTest, RaisesExactlyTheThreeFaults) {
    const ArithmeticRow& row = GetParam();
    const Extended a(row.a);
    const Extended b(row.b);
    if (row.error == nullptr) {
        EXPECT_NO_THROW(Apply(row.op, a, b));
        return;
    }
    try {
        Apply(row.op, a, b);
        ADD_FAILURE() << "no fault";
    } catch (const EMathError& e) {
        EXPECT_STREQ(e.ClassName(), row.error);
    }
}

const ArithmeticRow kArithmeticRows[] = {
    {"NonZeroByZero", '/', 5.0L, 0.0L, "EZeroDivide"},
    {"NegativeByNegativeZero", '/', -5.0L, -0.0L, "EZeroDivide"},
    {"ZeroByZero", '/', 0.0L, 0.0L, "EInvalidOp"},
    {"ProductOverflows", '*', Limits::max(), 2.0L, "EOverflow"},
    {"SumOverflows", '+', Limits::max(), Limits::max(), "EOverflow"},
    {"DifferenceOverflows", '-', -Limits::max(), Limits::max(), "EOverflow"},
    {"QuotientOverflows", '/', Limits::max(), 0.5L, "EOverflow"},
    {"InfinityMinusInfinity", '-', Limits::infinity(), Limits::infinity(), "EInvalidOp"},
    {"UnderflowPassesSilently", '*', Limits::min(), Limits::min(), nullptr},
    {"DenormalOperandPasses", '+', Limits::denorm_min(), 1.0L, nullptr},
    {"InexactPasses", '/', 1.0L, 3.0L, nullptr},
    {"LargestFiniteSumPasses", '+', Limits::max(), 1.0L, nullptr},
};

INSTANTIATE_TEST_SUITE_P(Faults, ArithmeticFaultTest, ::testing::ValuesIn(kArithmeticRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ExtendedTest, RoundsToTheSixtyFourBitSignificand) {
    // 1 + 2^-64 is a tie between 1 and 1 + 2^-63: ties go to even, to 1.
    const Extended tiny(std::ldexp(1.0L, -64));
    EXPECT_EQ(Extended(1.0L) + tiny, Extended(1.0L));
    // 1 + 2^-63 + 2^-64 ties up to the even 1 + 2^-62.
    const Extended oneUlp(std::ldexp(1.0L, -63));
    EXPECT_EQ((Extended(1.0L) + oneUlp) + tiny, Extended(1.0L + std::ldexp(1.0L, -62)));
}

struct RoundRow {
    const char* name;
    long double value;
    std::int32_t rounded;
};

class RoundToInt32Test : public ::testing::TestWithParam<RoundRow> {};

TEST_P(RoundToInt32Test, NearestTiesToEven) {
    EXPECT_EQ(RoundToInt32(Extended(GetParam().value)), GetParam().rounded);
}

const RoundRow kRoundRows[] = {
    {"TwoPointFive", 2.5L, 2},
    {"ThreePointFive", 3.5L, 4},
    {"MinusTwoPointFive", -2.5L, -2},
    {"MinusThreePointFive", -3.5L, -4},
    {"HalfToZero", 0.5L, 0},
    {"JustAboveHalf", 0.5L + std::ldexp(1.0L, -64), 1},
    {"NotATie", 2.4999999L, 2},
    {"UpperEnd", 2147483647.4L, 2147483647},
    {"LowerEndTieToEven", -2147483648.5L, -2147483647 - 1},
};

INSTANTIATE_TEST_SUITE_P(Ties, RoundToInt32Test, ::testing::ValuesIn(kRoundRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RoundToInt32Test, OutsideTheRangeIsAnInvalidOperation) {
    for (const long double value :
         {2147483647.5L, -2147483649.0L, -2147483648.5L - std::ldexp(1.0L, -32), 1e4929L,
          Limits::infinity(), Limits::quiet_NaN()}) {
        EXPECT_THROW(RoundToInt32(Extended(value)), EInvalidOp) << static_cast<double>(value);
    }
}

TEST(RoundToInt32Test, IndependentOfTheRoundingMode) {
    std::fesetround(FE_UPWARD);
    const std::int32_t rounded = RoundToInt32(Extended(2.5L));
    std::fesetround(FE_TONEAREST);
    EXPECT_EQ(rounded, 2);
}

TEST(DivideTruncatingTest, TruncatesTowardZero) {
    EXPECT_EQ(DivideTruncating(-1000, 33), -30);
    EXPECT_EQ(DivideTruncating(1000, -33), -30);
    EXPECT_EQ(DivideTruncating(10000, 33), 303);
    EXPECT_EQ(DivideTruncating(-2147483647 - 1, 1), -2147483647 - 1);
}

TEST(DivideTruncatingTest, Faults) {
    EXPECT_THROW(DivideTruncating(10, 0), EDivByZero);
    EXPECT_THROW(DivideTruncating(0, 0), EDivByZero);
    EXPECT_THROW(DivideTruncating(-2147483647 - 1, -1), EIntOverflow);
}

}  // namespace
}  // namespace brennola
