/*
 * Checks the conversion between 80-bit extended reals and a six-byte real in both directions,
 * mostly against exact byte patterns. Two tables drive Narrow: one pairs inputs with the bytes
 * they must give, the other lists inputs that must raise EOverflow. The remaining tests go through
 * Widen, first as a round trip from bytes and back, then as measured rounding error, then as raw
 * bits of the widened result.
 */
#include "calc/six_byte_real.h"

#include <gtest/gtest.h>

#include "calc/errors.h"
#include "support/extended_values.h"
#include "support/row_name.h"

namespace brennola {
namespace {

using Bytes = SixByteReal::Bytes;
using test_support::Binary;
using test_support::FromDouble;
using test_support::ToDouble;

// The extended reals nearest to 1.4, 0.1, 10^-40 and 10^39.
const Extended kNearestToOnePointFour = Binary(0xB333333333333333ULL, -63);
const Extended kNearestToOneTenth = Binary(0xCCCCCCCCCCCCCCCDULL, -67);
const Extended kNearestToTenToMinus40 = Binary(0x8B61313BBABCE2C6ULL, -196);
const Extended kNearestToTenTo39 = Binary(0xBC143FA4E250EB31ULL, 66);

// Builds an extended real from its parts so that values on bit boundaries are
// exact: (-1)^negative × significand × 2^(power - 63).
Extended Make(bool negative, int power, std::uint64_t significand) {
    // The power is that of the leading bit, so Make(false, -128, kOne) is exactly 2^-128. The
    // significand must carry its integer bit in bit 63 itself; nothing here adds it.
    return Extended::FromBits(
        {negative, static_cast<std::uint16_t>(power + ExtendedBits::kExponentBias), significand});
}

// The integer bit alone, so 1.0 at power 0. Narrowing keeps bits 63 to 24, which makes kOne >> 39
// the last kept bit and kOne >> 40 exactly half of it.
constexpr std::uint64_t kOne = std::uint64_t{1} << 63;

struct NarrowRow {
    const char* name;
    Extended value;
    // Exponent byte first, with 0x81 standing for 2^0, then the fraction from its lowest byte to
    // its highest. The top bit of the last byte is the sign, and the integer bit is not stored: 5
    // = 1.25 × 2^2 gives 0x83 and a last byte of 0x20.
    Bytes bytes;
};

class NarrowTest : public ::testing::TestWithParam<NarrowRow> {};

TEST_P(NarrowTest, GivesTheBytes) {
    EXPECT_EQ(SixByteReal::Narrow(GetParam().value).bytes(), GetParam().bytes);
}

// Range is judged after rounding. At power -129, 41 leading ones round up to 2^-128 and give
// exponent byte 0x01, while one unit less rounds down, stays below that power and becomes zero.
// Zero results are six zero bytes, whatever the sign of the input.
const NarrowRow kNarrowRows[] = {
    {"One", Extended::FromInt(1), {0x81, 0, 0, 0, 0, 0x00}},
    {"MinusOne", Extended::FromInt(-1), {0x81, 0, 0, 0, 0, 0x80}},
    {"Half", FromDouble(0.5), {0x80, 0, 0, 0, 0, 0x00}},
    {"MinusOneAndAHalf", FromDouble(-1.5), {0x81, 0, 0, 0, 0, 0xC0}},
    {"Five", Extended::FromInt(5), {0x83, 0, 0, 0, 0, 0x20}},
    {"Hundred", Extended::FromInt(100), {0x87, 0, 0, 0, 0, 0x48}},
    {"Sixteenth", FromDouble(0.0625), {0x7D, 0, 0, 0, 0, 0x00}},
    {"NearestToOnePointFourRoundsDown",
     kNearestToOnePointFour,
     {0x81, 0x33, 0x33, 0x33, 0x33, 0x33}},
    {"NearestToOneTenthRoundsUp", kNearestToOneTenth, {0x7D, 0xCD, 0xCC, 0xCC, 0xCC, 0x4C}},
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
    {"TinyBecomesZero", kNearestToTenToMinus40, {0, 0, 0, 0, 0, 0}},
    {"NegativeTinyBecomesPlainZero", -kNearestToTenToMinus40, {0, 0, 0, 0, 0, 0}},
    {"NegativeZeroBecomesPlainZero", -Extended(), {0, 0, 0, 0, 0, 0}},
    {"ExtendedDenormalBecomesZero", Extended::FromBits({false, 0, 1}), {0, 0, 0, 0, 0, 0}},
};

INSTANTIATE_TEST_SUITE_P(EdgeCases, NarrowTest, ::testing::ValuesIn(kNarrowRows),
                         test_support::RowName());

struct OverflowRow {
    const char* name;
    Extended value;
};

class NarrowOverflowTest : public ::testing::TestWithParam<OverflowRow> {};

TEST_P(NarrowOverflowTest, RaisesAndLeavesTheDestination) {
    // Starts from a known value, so the last check can tell an untouched destination from one
    // overwritten before the throw.
    SixByteReal destination = SixByteReal::Narrow(Extended::FromInt(5));
    EXPECT_THROW(destination = SixByteReal::Narrow(GetParam().value), EOverflow);
    EXPECT_EQ(destination.Widen(), Extended::FromInt(5));
}

// The first row is the lowest overflow by rounding: 41 ones at power 126 are a tie, which carries
// to 2^127, and that would need an exponent byte of 256. Infinity and NaN raise the same error, as
// the format has no bytes for them.
const OverflowRow kOverflowRows[] = {
    {"RoundsUpToTwoTo127", Make(false, 126, ~std::uint64_t{0} << 23)},
    {"TenTo39", kNearestToTenTo39},
    {"MinusTenTo39", -kNearestToTenTo39},
    {"Infinity", test_support::kInfinity},
    {"NaN", test_support::kQuietNaN},
};

INSTANTIATE_TEST_SUITE_P(EdgeCases, NarrowOverflowTest, ::testing::ValuesIn(kOverflowRows),
                         test_support::RowName());

TEST(SixByteRealTest, WidensExactlyAndNarrowsBackToTheSameBytes) {
    // Exponent byte 0 is left out because such bytes widen to zero and could not come back if any
    // other byte were set. The last sample has different values in its fraction bytes, so a
    // swapped byte order would show.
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
    // Both differences are exact in extended.
    const Extended onePointFour = SixByteReal::Narrow(kNearestToOnePointFour).Widen();
    // Held value subtracted from the input here, the other way round below, so that both
    // differences are positive. The cut-off part of 1.4 is 0.2 of the last kept bit: 0.2 × 2^-39
    // is about 3.64e-13.
    EXPECT_NEAR(ToDouble(kNearestToOnePointFour - onePointFour), 3.64e-13, 0.01e-13);
    const Extended oneTenth = SixByteReal::Narrow(kNearestToOneTenth).Widen();
    EXPECT_NEAR(ToDouble(oneTenth - kNearestToOneTenth), 2.27e-14, 0.01e-14);
}

TEST(SixByteRealTest, ExponentZeroWidensToPositiveZeroWhateverTheRest) {
    const Extended zero = SixByteReal::FromBytes({0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}).Widen();
    // Compared as bits because the input has its sign bit set, and a negative zero could pass a
    // comparison by value.
    EXPECT_EQ(zero.Bits(), (ExtendedBits{false, 0, 0}));
}

TEST(SixByteRealTest, WidenedBitsHaveTheIntegerBitAndTheFractionOnTop) {
    const ExtendedBits bits = SixByteReal::FromBytes({0x83, 0, 0, 0, 0, 0x20}).Widen().Bits();
    // 0x83 lies 2 above 0x81, hence 16383 + 2. The fraction 0x20 is a quarter, so the significand
    // is binary 1.01, with the integer bit made explicit: 0xA at the top.
    EXPECT_EQ(bits, (ExtendedBits{false, 16383 + 2, 0xA000000000000000ULL}));
}

}  // namespace
}  // namespace brennola
