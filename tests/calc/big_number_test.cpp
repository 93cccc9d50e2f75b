#include "calc/big_number.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <ostream>

#include "support/row_name.h"

namespace brennola::detail {
namespace {

// The cut-down product must keep every cut-off bit in the sticky flag, also
// those in whole limbs below the leading 128 bits: the text rows can only
// reach such bits in near-halfway cases.
struct ProductHeadRow {
    const char* name;
    std::uint64_t significand;
    std::int64_t power;
    std::uint64_t high;
    std::uint64_t low;
    std::int64_t exponent;
    bool sticky;
};

const ProductHeadRow kProductHeadRows[] = {
    {"FitsIn128Bits", 3, 27, 0x1, 0x363156BBEE3016D7, 0, false},
    {"CutOffBitIsZero", std::uint64_t{1} << 63, 28, 0x813F3978F8940984, 0x4000000000000000, 1,
     false},
    {"CutWithinLowestKeptLimb", 1, 56, 0x82818F1281ED449F, 0xBFF8F10E7A8921A4, 3, true},
    {"OnlyAWholeLimbBelowIsNonZero", 1, 83, 0xD2D80DB02AABD62B, 0xF50A3FA490C30190, 65, true},
};

void PrintTo(const ProductHeadRow& row, std::ostream* out) {
    *out << row.name;
}

class ProductHeadTest : public ::testing::TestWithParam<ProductHeadRow> {};

TEST_P(ProductHeadTest, KeepsLeadingBitsAndStickyRest) {
    const ProductHeadRow& row = GetParam();
    // The head comes with its leading bit at the top: a shorter product is
    // shifted up, which the rows, written as the product stands, follow here.
    Uint128 bits = MakeUint128(row.high, row.low);
    std::int64_t exponent = row.exponent;
    while (High64(bits) >> 63 == 0) {
        bits <<= 1;
        --exponent;
    }
    const ScaledHead head = ExactFivePowerProduct(row.significand, static_cast<int>(row.power));
    EXPECT_EQ(High64(head.bits), High64(bits));
    EXPECT_EQ(Low64(head.bits), Low64(bits));
    EXPECT_EQ(head.exponent, exponent);
    EXPECT_EQ(head.sticky, row.sticky);
}

INSTANTIATE_TEST_SUITE_P(Rows, ProductHeadTest, ::testing::ValuesIn(kProductHeadRows),
                         test_support::RowName());

// The product of the factors, times 2^shift; a first factor 0 makes zero.
BigNumber Product(const std::array<std::uint64_t, 3>& factors, int shift) {
    BigNumber product(factors[0]);
    product.MultiplyBy(factors[1]);
    product.MultiplyBy(factors[2]);
    product.ShiftLeft(shift);
    return product;
}

constexpr std::uint64_t kAllOnes = ~std::uint64_t{0};

// The head of numbers the products of the conversions do not form: with
// whole zero words below it, all of them or under a non-zero one.
struct HeadRow {
    const char* name;
    std::array<std::uint64_t, 3> factors;
    int shift;
    std::uint64_t high;
    std::uint64_t low;
    int exponent;
    bool sticky;
};

const HeadRow kHeadRows[] = {
    // (2^63 + 1) × 2^200: nothing below the 128 bits.
    {"OnlyZeroWordsBelow", {0x8000000000000001, 1, 1}, 200, 0x8000000000000001, 0, 136, false},
    // (b-1)^3 b = [b-3, 2, b-1, 0] with b = 2^64: the lowest word is zero,
    // the one above it is not.
    {"ZeroWordUnderANonZeroOne", {kAllOnes, kAllOnes, kAllOnes}, 64, kAllOnes - 2, 2, 128, true},
};

void PrintTo(const HeadRow& row, std::ostream* out) {
    *out << row.name;
}

class HeadTest : public ::testing::TestWithParam<HeadRow> {};

TEST_P(HeadTest, KeepsLeadingBitsAndStickyRest) {
    const HeadRow& row = GetParam();
    const ScaledHead head = Product(row.factors, row.shift).Head();
    EXPECT_EQ(High64(head.bits), row.high);
    EXPECT_EQ(Low64(head.bits), row.low);
    EXPECT_EQ(head.exponent, row.exponent);
    EXPECT_EQ(head.sticky, row.sticky);
}

INSTANTIATE_TEST_SUITE_P(Rows, HeadTest, ::testing::ValuesIn(kHeadRows), test_support::RowName());

// The long division's corrections, each with operands built to need it:
// products of words just below 2^64, whose top words mislead the estimate;
// and the divisions with nothing to estimate. The quotients are the exact
// floors, worked out with b = 2^64 beside each.
struct DivisionRow {
    const char* name;
    std::array<std::uint64_t, 3> dividendFactors;
    int dividendShift;
    std::array<std::uint64_t, 3> divisorFactors;
    int divisorShift;
    std::uint64_t quotientHigh;
    std::uint64_t quotientLow;
    bool remainderNonZero;
};

const DivisionRow kDivisionRows[] = {
    // (b-1)^2 (b-2) b^2 / (b-1)^3 = (b-2) b^2 / (b-1), floor b^2 - b - 2.
    // The divisor's top two words, b-3 and 2, give the first quotient word
    // as b-1, which its low word b-1 makes one too many: the divisor is
    // added back, and the second word comes from the remainder restored.
    {"EstimateOneTooManyIsAddedBack",
     {kAllOnes, kAllOnes, kAllOnes - 1},
     128,
     {kAllOnes, kAllOnes, kAllOnes},
     0,
     kAllOnes - 1,
     kAllOnes - 1,
     true},
    // (b-2) b^2 / (b-1)^2, floor b-1: the remainder's top word equals the
    // divisor's, so the estimate is held to one word.
    {"EqualTopWordsClampTheEstimate",
     {kAllOnes - 1, 1, 1},
     128,
     {kAllOnes, kAllOnes, 1},
     0,
     0,
     kAllOnes,
     true},
    // (b-2)(b-4) b / (b-3)^2, floor b-1: clamped as above, and the rest of
    // the estimate, 8 + (b-6), is beyond one word, so no correction can be
    // due.
    {"ClampedEstimateWithTheRestBeyondAWord",
     {kAllOnes - 1, kAllOnes - 3, 1},
     64,
     {kAllOnes - 2, kAllOnes - 2, 1},
     0,
     0,
     kAllOnes,
     true},
    // 5 b / 3: the divisor is shifted up by 62 bits, which carries the
    // dividend into a word more.
    {"NormalisingShiftLengthensTheDividend",
     {5, 1, 1},
     64,
     {3, 1, 1},
     0,
     1,
     0xAAAAAAAAAAAAAAAA,
     true},
    {"DividendOfFewerWords", {7, 1, 1}, 0, {3, 1, 1}, 64, 0, 0, true},
    {"DividendBelowADivisorOfAsManyWords", {3, 1, 1}, 0, {5, 1, 1}, 0, 0, 0, true},
    {"ZeroDividend", {0, 1, 1}, 64, {5, 1, 1}, 0, 0, 0, false},
};

void PrintTo(const DivisionRow& row, std::ostream* out) {
    *out << row.name;
}

class LongDivisionTest : public ::testing::TestWithParam<DivisionRow> {};

TEST_P(LongDivisionTest, GivesTheExactQuotient) {
    const DivisionRow& row = GetParam();
    const BigNumber dividend = Product(row.dividendFactors, row.dividendShift);
    const BigNumber divisor = Product(row.divisorFactors, row.divisorShift);
    // Zero stays zero when shifted: no zero words on top.
    ASSERT_EQ(dividend.IsZero(), row.dividendFactors[0] == 0);
    bool remainderNonZero = !row.remainderNonZero;
    const BigNumber quotient = dividend.DividedBy(divisor, remainderNonZero);
    EXPECT_EQ(remainderNonZero, row.remainderNonZero);
    if (row.quotientHigh == 0 && row.quotientLow == 0) {
        EXPECT_TRUE(quotient.IsZero());
        EXPECT_EQ(quotient.BitLength(), 0);
        return;
    }
    // Every other quotient here fits in 128 bits, which the head holds
    // shifted up.
    ASSERT_LE(quotient.BitLength(), 128);
    const ScaledHead head = quotient.Head();
    const Uint128 value = head.bits >> -head.exponent;
    EXPECT_EQ(High64(value), row.quotientHigh);
    EXPECT_EQ(Low64(value), row.quotientLow);
    EXPECT_FALSE(head.sticky);
}

INSTANTIATE_TEST_SUITE_P(Rows, LongDivisionTest, ::testing::ValuesIn(kDivisionRows),
                         test_support::RowName());

}  // namespace
}  // namespace brennola::detail
