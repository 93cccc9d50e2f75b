#include "calc/six_byte_real.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "calc/errors.h"

namespace brennola {
namespace {

using Bytes = SixByteReal::Bytes;

// Builds an extended real from its parts so that values on bit boundaries are
// exact: (-1)^negative × significand × 2^(power - 63).
Extended Make(bool negative, int power, std::uint64_t significand) {
    return Extended::FromBits(
        {negative, static_cast<std::uint16_t>(power + ExtendedBits::kExponentBias), significand});
}

constexpr std::uint64_t kOne = std::uint64_t{1} << 63;

struct NarrowRow {
    const char* name;
    Extended value;
    Bytes bytes;
};

class NarrowTest : public ::testing::TestWithParam<NarrowRow> {};

TEST_P(NarrowTest, GivesTheBytes) {
    EXPECT_EQ(SixByteReal::Narrow(GetParam().value).bytes(), GetParam().bytes);
}

const NarrowRow kNarrowRows[] = {
    {"One", Extended(1.0L), {0x81, 0, 0, 0, 0, 0x00}},
    {"MinusOne", Extended(-1.0L), {0x81, 0, 0, 0, 0, 0x80}},
    {"Half", Extended(0.5L), {0x80, 0, 0, 0, 0, 0x00}},
    {"MinusOneAndAHalf", Extended(-1.5L), {0x81, 0, 0, 0, 0, 0xC0}},
    {"Five", Extended(5.0L), {0x83, 0, 0, 0, 0, 0x20}},
    {"Hundred", Extended(100.0L), {0x87, 0, 0, 0, 0, 0x48}},
    {"Sixteenth", Extended(0.0625L), {0x7D, 0, 0, 0, 0, 0x00}},
    {"NearestToOnePointFourRoundsDown", Extended(1.4L), {0x81, 0x33, 0x33, 0x33, 0x33, 0x33}},
    {"NearestToOneTenthRoundsUp", Extended(0.1L), {0x7D, 0xCD, 0xCC, 0xCC, 0xCC, 0x4C}},
    {"TieGoesAwayFromZero", Make(false, 0, kOne | (kOne >> 40)), {0x81, 0x01, 0, 0, 0, 0}},
    {"TieFromOddGoesUpToo",
     Make(false, 0, kOne | (kOne >> 39) | (kOne >> 40)),
     {0x81, 0x02, 0, 0, 0, 0}},
    {"NegativeTieAwayFromZero", Make(true, 0, kOne | (kOne >> 40)), {0x81, 0x01, 0, 0, 0, 0x80}},
    {"JustBelowTieRoundsDown", Make(false, 0, kOne | ((kOne >> 40) - 1)), {0x81, 0, 0, 0, 0, 0}},
    {"CarryIntoNextPower", Make(false, 0, ~std::uint64_t{0} << 23), {0x82, 0, 0, 0, 0, 0}},
    {"CarryIntoNextPowerFromBelowTie",
     Make(false, 0, ~std::uint64_t{0} << 22),
     {0x82, 0, 0, 0, 0, 0}},
    {"Largest", Make(false, 126, ~std::uint64_t{0} << 24), {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}},
    {"LargestBelowOverflowRoundsDown",
     Make(false, 126, (~std::uint64_t{0} << 24) | 0x7FFFFF),
     {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}},
    {"Smallest", Make(false, -128, kOne), {0x01, 0, 0, 0, 0, 0}},
    {"JustBelowSmallestRoundsUp",
     Make(false, -129, ~std::uint64_t{0} << 23),
     {0x01, 0, 0, 0, 0, 0}},
    {"NextBelowBecomesZero", Make(false, -129, (~std::uint64_t{0} << 23) - 1), {0, 0, 0, 0, 0, 0}},
    {"TinyBecomesZero", Extended(1e-40L), {0, 0, 0, 0, 0, 0}},
    {"NegativeTinyBecomesPlainZero", Extended(-1e-40L), {0, 0, 0, 0, 0, 0}},
    {"NegativeZeroBecomesPlainZero", Extended(-0.0L), {0, 0, 0, 0, 0, 0}},
    {"ExtendedDenormalBecomesZero", Extended::FromBits({false, 0, 1}), {0, 0, 0, 0, 0, 0}},
};

INSTANTIATE_TEST_SUITE_P(EdgeCases, NarrowTest, ::testing::ValuesIn(kNarrowRows),
                         [](const auto& info) { return std::string(info.param.name); });

struct OverflowRow {
    const char* name;
    Extended value;
};

class NarrowOverflowTest : public ::testing::TestWithParam<OverflowRow> {};

TEST_P(NarrowOverflowTest, RaisesAndLeavesTheDestination) {
    SixByteReal destination = SixByteReal::Narrow(Extended(5.0L));
    EXPECT_THROW(destination = SixByteReal::Narrow(GetParam().value), EOverflow);
    EXPECT_EQ(destination.Widen(), Extended(5.0L));
}

const OverflowRow kOverflowRows[] = {
    {"RoundsUpToTwoTo127", Make(false, 126, ~std::uint64_t{0} << 23)},
    {"TenTo39", Extended(1e39L)},
    {"MinusTenTo39", Extended(-1e39L)},
    {"Infinity", Extended(INFINITY)},
    {"NaN", Extended(NAN)},
};

INSTANTIATE_TEST_SUITE_P(EdgeCases, NarrowOverflowTest, ::testing::ValuesIn(kOverflowRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SixByteRealTest, WidensExactlyAndNarrowsBackToTheSameBytes) {
    const Bytes samples[] = {
        {0x81, 0, 0, 0, 0, 0},
        {0x81, 0x33, 0x33, 0x33, 0x33, 0x33},
        {0x01, 0, 0, 0, 0, 0x80},
        {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F},
        {0x7D, 0xCD, 0xCC, 0xCC, 0xCC, 0x4C},
        {0x9A, 0x01, 0x02, 0x03, 0x04, 0xF5},
    };
    for (const Bytes& bytes : samples) {
        const SixByteReal real = SixByteReal::FromBytes(bytes);
        EXPECT_EQ(SixByteReal::Narrow(real.Widen()).bytes(), bytes);
    }
}

TEST(SixByteRealTest, WideningShowsTheFortyBitRounding) {
    // 1.4 is held 3.64e-13 low, 0.1 held 2.27e-14 high.
    const long double onePointFour = SixByteReal::Narrow(Extended(1.4L)).Widen().native();
    EXPECT_NEAR(static_cast<double>(1.4L - onePointFour), 3.64e-13, 0.01e-13);
    const long double oneTenth = SixByteReal::Narrow(Extended(0.1L)).Widen().native();
    EXPECT_NEAR(static_cast<double>(oneTenth - 0.1L), 2.27e-14, 0.01e-14);
}

TEST(SixByteRealTest, ExponentZeroWidensToPositiveZeroWhateverTheRest) {
    const Extended zero = SixByteReal::FromBytes({0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}).Widen();
    EXPECT_EQ(zero.Bits(), (ExtendedBits{false, 0, 0}));
}

TEST(SixByteRealTest, WidenedBitsHaveTheIntegerBitAndTheFractionOnTop) {
    const ExtendedBits bits = SixByteReal::FromBytes({0x83, 0, 0, 0, 0, 0x20}).Widen().Bits();
    EXPECT_EQ(bits, (ExtendedBits{false, 16383 + 2, 0xA000000000000000ULL}));
}

}  // namespace
}  // namespace brennola
