/*
 * Checks unsigned 128-bit arithmetic against fixed answers, from the one-word building blocks up
 * to the full operators. MultiplyWide and DivideWide are driven by tables of rows that hold each
 * operand and result as 64-bit words, high word first. The operators on Uint128 follow: carries,
 * shifts, comparison and leading zeros in plain tests, then / and % through a table of their own.
 * The tests share no mutable state, so they can run in any order, and a new case in a table needs
 * only a new row.
 */
#include "calc/uint128.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "support/row_name.h"

// The same rows hold for the compiler's 128-bit integer and for the two-word
// one (-DBRENNOLA_PORTABLE_UINT128=ON); the expected values are worked out
// with exact integers outside the program.

namespace brennola {
namespace {

// 2^64 - 1, the largest word: adding one to it must carry into the next word.
constexpr std::uint64_t kAllOnes = ~std::uint64_t{0};

// The product is high × 2^64 + low, which cannot overflow: even the largest factors stay below
// 2^128.
struct ProductRow {
    const char* name;
    std::uint64_t a;
    std::uint64_t b;
    std::uint64_t high;
    std::uint64_t low;
};

class MultiplyWideTest : public ::testing::TestWithParam<ProductRow> {};

TEST_P(MultiplyWideTest, GivesTheFullProduct) {
    const ProductRow& row = GetParam();
    const Uint128 product = MultiplyWide(row.a, row.b);
    EXPECT_EQ(High64(product), row.high);
    EXPECT_EQ(Low64(product), row.low);
}

// LargestSquared is (2^64 - 1)^2 = 2^128 - 2^65 + 1, hence high 2^64 - 2 and low 1.
// CarriesBetweenHalves is (2^32 + 1)(2^32 - 1) = 2^64 - 1, which just stays out of the high word.
// Mixed multiplies the divisor and quotient of the Corrections01 row below; adding that row's
// remainder gives its dividend.
const ProductRow kProductRows[] = {
    {"LargestSquared", kAllOnes, kAllOnes, 0xFFFFFFFFFFFFFFFEULL, 1},
    {"CarriesBetweenHalves", 0x100000001ULL, 0xFFFFFFFFULL, 0, kAllOnes},
    {"IntoTheHighWord", std::uint64_t{1} << 63, 2, 1, 0},
    {"Mixed", 0x9ED2AA0CFFD21F09ULL, 0x45DAE51B8D8E1888ULL, 0x2B56955DDA2D3B3DULL,
     0x678E837BC68754C8ULL},
    {"ByZero", 0, kAllOnes, 0, 0},
};

INSTANTIATE_TEST_SUITE_P(Rows, MultiplyWideTest, ::testing::ValuesIn(kProductRows),
                         test_support::RowName());

// The dividend is high × 2^64 + low. Keep high below divisor in new rows, as it is in these:
// otherwise the quotient needs more than the 64 bits it is returned in.
struct QuotientRow {
    const char* name;
    std::uint64_t high;
    std::uint64_t low;
    std::uint64_t divisor;
    std::uint64_t quotient;
    std::uint64_t remainder;
};

class DivideWideTest : public ::testing::TestWithParam<QuotientRow> {};

TEST_P(DivideWideTest, GivesQuotientAndRemainder) {
    const QuotientRow& row = GetParam();
    // No row expects a remainder of zero, so a division that never wrote this variable would fail.
    std::uint64_t remainder = 0;
    EXPECT_EQ(DivideWide(row.high, row.low, row.divisor, remainder), row.quotient);
    EXPECT_EQ(remainder, row.remainder);
}

// The two-word division estimates each 32-bit quotient digit from the
// divisor's top half and corrects it by up to two: the rows are named by
// the corrections they need in the first and the second digit.
const QuotientRow kQuotientRows[] = {
    {"LargestQuotient", 0x7FFFFFFFFFFFFFFFULL, kAllOnes, std::uint64_t{1} << 63, kAllOnes,
     0x7FFFFFFFFFFFFFFFULL},
    {"SmallDivisor", 5, 124, 7, 0xB6DB6DB6DB6DB6EDULL, 1},
    {"Corrections01", 0x2B56955DDA2D3B3DULL, 0x85AE8770F9DBA1DBULL, 0x9ED2AA0CFFD21F09ULL,
     0x45DAE51B8D8E1888ULL, 0x1E2003F533544D13ULL},
    {"Corrections02", 0x3D4449727ULL, 0x409872A9A02F6F31ULL, 0x404319766DULL, 0xF411429DB58640FULL,
     0x2ACAF6EACEULL},
    {"Corrections10", 0x5375C6BD69FE29ULL, 0x87B0B125EC1D7DA0ULL, 0x58608FCB91CE37ULL,
     0xF1C1B53FFE683A83ULL, 0xBB3125F70817BULL},
    {"Corrections11", 0xA02FDAA1AD864C44ULL, 0x2E81D66D346C6E2BULL, 0xB2EA6928F6236BF2ULL,
     0xE533BF89A38454CAULL, 0xA77DA0D69E45D937ULL},
    {"Corrections12", 0x28DBD25E63B229F1ULL, 0xCC11D357C30D8B76ULL, 0xC4069545DE11CC9DULL,
     0x355C040BFC0B5823ULL, 0xAFDF1786F18999FFULL},
    {"Corrections20", 0x6C960715F42ULL, 0x629EEA3DB2D1BD32ULL, 0x80BDB17BF97ULL,
     0xD7EC103667EDE87DULL, 0xFA12CD5877ULL},
    {"Corrections21", 0x7A488020E2B28D73ULL, 0xCDA6F95A43C39B12ULL, 0x8EF8C5F1FCFADBC8ULL,
     0xDAF4B049A06E24FCULL, 0x63946E6285FB2232ULL},
    {"Corrections22", 0x6CDA0E7CA3D076C5ULL, 0x9F223D5470108633ULL, 0x9441032AFE6B8554ULL,
     0xBBF62E1AC769162FULL, 0x74EC654C8169D3C7ULL},
};

INSTANTIATE_TEST_SUITE_P(Rows, DivideWideTest, ::testing::ValuesIn(kQuotientRows),
                         test_support::RowName());

TEST(Uint128Test, CarriesAndBorrowsBetweenTheWords) {
    EXPECT_EQ(MakeUint128(0, kAllOnes) + 1, MakeUint128(1, 0));
    EXPECT_EQ(MakeUint128(1, 0) - 1, MakeUint128(0, kAllOnes));
    // The borrow runs out of the top word, so zero wraps to 2^128 - 1.
    EXPECT_EQ(Uint128{0} - 1, MakeUint128(kAllOnes, kAllOnes));
    // Modulo 2^128: 3 × 2^127 wraps to 2^127.
    EXPECT_EQ(MakeUint128(3, 1) * MakeUint128(0, 1ULL << 63), MakeUint128(1ULL << 63, 1ULL << 63));
}

TEST(Uint128Test, ShiftsAcrossTheWords) {
    const Uint128 x = MakeUint128(0x0123456789ABCDEFULL, 0xFEDCBA9876543210ULL);
    // Counts of 0 and 64 are edge cases for two words: bits crossing over move by 64 minus the
    // count, and C++ leaves a shift of a 64-bit word by 64 undefined.
    EXPECT_EQ(x << 0, x);
    EXPECT_EQ(x >> 0, x);
    EXPECT_EQ(x << 4, MakeUint128(0x123456789ABCDEFFULL, 0xEDCBA98765432100ULL));
    EXPECT_EQ(x >> 4, MakeUint128(0x00123456789ABCDEULL, 0xFFEDCBA987654321ULL));
    EXPECT_EQ(x << 64, MakeUint128(0xFEDCBA9876543210ULL, 0));
    EXPECT_EQ(x >> 64, MakeUint128(0, 0x0123456789ABCDEFULL));
    // Beyond 64 the low word moves up whole and then by the other 4 bits, losing its top digit F.
    EXPECT_EQ(x << 68, MakeUint128(0xEDCBA98765432100ULL, 0));
    EXPECT_EQ(x >> 120, MakeUint128(0, 0x01));
    EXPECT_EQ(Uint128{1} << 127, MakeUint128(1ULL << 63, 0));
    Uint128 shifted = x;
    shifted >>= 68;
    EXPECT_EQ(shifted, MakeUint128(0, 0x00123456789ABCDEULL));
}

TEST(Uint128Test, ComparesTheHighWordFirst) {
    EXPECT_LT(MakeUint128(0, kAllOnes), MakeUint128(1, 0));
    EXPECT_LT(MakeUint128(1, 0), MakeUint128(1, 1));
    // The smaller number has the larger low word here, so comparing low words first would fail.
    EXPECT_GT(MakeUint128(2, 0), MakeUint128(1, kAllOnes));
    EXPECT_EQ(MakeUint128(0, 7), Uint128{7});
}

TEST(Uint128Test, CountsLeadingZeros) {
    // Zero has no set bit to find, so the answer is the full width.
    EXPECT_EQ(CountLeadingZeros(0), 128);
    EXPECT_EQ(CountLeadingZeros(1), 127);
    EXPECT_EQ(CountLeadingZeros(MakeUint128(1, 0)), 63);
    EXPECT_EQ(CountLeadingZeros(MakeUint128(1ULL << 63, 0)), 0);
}

// Unlike in QuotientRow, divisor and quotient may take both words. Each row satisfies dividend =
// quotient × divisor + remainder, with remainder below a nonzero divisor.
struct DivisionRow {
    const char* name;
    Uint128 dividend;
    Uint128 divisor;
    Uint128 quotient;
    Uint128 remainder;
};

class DivisionTest : public ::testing::TestWithParam<DivisionRow> {};

TEST_P(DivisionTest, GivesQuotientAndRemainder) {
    const DivisionRow& row = GetParam();
    EXPECT_EQ(row.dividend / row.divisor, row.quotient);
    EXPECT_EQ(row.dividend % row.divisor, row.remainder);
}

// ByMoreThan32Bits can be checked by hand: modulo 2^32 + 1, 2^32 counts as -1, so 2^127 leaves
// -2^31 and the remainder is 2^32 + 1 - 2^31 + 12345 = 0x8000303A. In ByATopBitWord, (2^63 +
// 1)(2^64 - 2) = 2^127 - 2, so the remainder is the dividend's low word plus 2.
const DivisionRow kDivisionRows[] = {
    {"LargestByTen", MakeUint128(kAllOnes, kAllOnes), 10,
     MakeUint128(0x1999999999999999ULL, 0x9999999999999999ULL), 5},
    {"ByMoreThan32Bits", MakeUint128(1ULL << 63, 12345), 0x100000001ULL,
     MakeUint128(0x7FFFFFFFULL, 0x800000007FFFFFFFULL), 0x8000303AULL},
    {"ByAWide", MakeUint128(1ULL << 63, 5), MakeUint128(1ULL << 62, 0), 2, 5},
    {"OneWordByAWide", 12345, MakeUint128(1, 0), 0, 12345},
    {"ByAPowerOfTwo", MakeUint128(0x123456789ABCDEF0ULL, 0xFEDCBA9876543210ULL),
     0x1000000000000000ULL, MakeUint128(1, 0x23456789ABCDEF0FULL), 0x0EDCBA9876543210ULL},
    {"ByOne", MakeUint128(3, 4), 1, MakeUint128(3, 4), 0},
    // A one-word divisor with its top bit set: the running remainder, still
    // below it, overflows the word when doubled.
    {"ByAFullWord", MakeUint128(0xFFFFFFFFFFFFFFFEULL, kAllOnes), kAllOnes,
     MakeUint128(0, kAllOnes), 0xFFFFFFFFFFFFFFFEULL},
    {"ByATopBitWord", MakeUint128(1ULL << 63, 0x0123456789ABCDEFULL), 0x8000000000000001ULL,
     MakeUint128(0, 0xFFFFFFFFFFFFFFFEULL), 0x0123456789ABCDF1ULL},
};

INSTANTIATE_TEST_SUITE_P(Rows, DivisionTest, ::testing::ValuesIn(kDivisionRows),
                         test_support::RowName());

}  // namespace
}  // namespace brennola
