#include "calc/big_number.h"

#include <gtest/gtest.h>

#include <cstdint>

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

}  // namespace
}  // namespace brennola::detail
