#include "calc/powers_of_five.h"

#include "calc/big_number.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>
#include <vector>

#include "support/row_name.h"

namespace brennola::detail {
namespace {

constexpr std::uint64_t kTopBit = std::uint64_t{1} << 63;

// 2^63 × 5^n for a tabled power is the entry itself, shifted: the exact
// product must give the same leading bits, so every entry is the exact
// floor of its power's leading 128 bits (the table of 5^(27a) is built in
// 256-bit steps, the reciprocals of 5^1 … 5^27 by long division).
TEST(PowerTableTest, EveryEntryIsTheTruncatedPower) {
    std::vector<int> powers;
    for (int step = kMinTableStep; step < kMinTableStep + kTableSize; ++step) {
        powers.push_back(step * kTableStep);
    }
    // The reciprocals of the small powers.
    for (int n = -kMaxSmallFivePower; n < 0; ++n) {
        powers.push_back(n);
    }
    for (const int n : powers) {
        const ScaledHead fast = FivePowerProduct(kTopBit, n);
        const ScaledHead exact = ExactFivePowerProduct(kTopBit, n);
        ASSERT_TRUE(fast.bits == exact.bits) << "5^" << n;
        ASSERT_EQ(fast.exponent, exact.exponent) << "5^" << n;
        // The entry is exact exactly when the power has no bits below the 128.
        ASSERT_EQ(fast.exact, !exact.sticky) << "5^" << n;
    }
}

// Over every power and many operands: the exact product lies within the
// bound the fast one claims, bits + f with 0 < f < 3 for an inexact head.
TEST(PowerTableTest, ProductsStayWithinTheirBound) {
    std::mt19937_64 random(2718);
    std::uniform_int_distribution<int> power(kMinTablePower, kMaxTablePower);
    for (int i = 0; i < 20000; ++i) {
        // Now and then a power of five times a power of two, whose products
        // are powers of two or exact.
        const std::uint64_t x = i % 7 == 0 ? kSmallPowersOfFive[random() % 28] << (random() % 2)
                                           : random() >> (random() % 64);
        if (x == 0) {
            continue;
        }
        const int n = i < 2000 ? kMinTablePower + i * (kMaxTablePower - kMinTablePower) / 1999
                               : power(random);
        const ScaledHead fast = FivePowerProduct(x, n);
        const ScaledHead exact = ExactFivePowerProduct(x, n);
        if (fast.exact) {
            ASSERT_TRUE(fast.bits == exact.bits && fast.exponent == exact.exponent &&
                        fast.sticky == exact.sticky)
                << x << " × 5^" << n;
        } else if (exact.exponent == fast.exponent + 1) {
            // A power of two approached from below: fast.bits + f reached
            // 2^128, which is exact.bits = 2^127 one place up.
            ASSERT_TRUE(exact.bits == MakeUint128(kTopBit, 0) && fast.bits >= ~Uint128{0} - 1)
                << x << " × 5^" << n;
        } else {
            // exact.bits + exact's f = fast.bits + fast's f, 0 < fast's f < 3.
            ASSERT_EQ(fast.exponent, exact.exponent) << x << " × 5^" << n;
            ASSERT_TRUE(exact.bits >= fast.bits && exact.bits - fast.bits <= 2)
                << x << " × 5^" << n;
            ASSERT_TRUE(exact.bits != fast.bits || exact.sticky) << x << " × 5^" << n;
        }
    }
}

// 64 bits from any place of a number in words, zeros beyond both ends.
struct BitsRow {
    const char* name;
    int at;
    std::uint64_t bits;
};

constexpr std::array<std::uint64_t, 2> kWords = {0x0123456789ABCDEF, 0xFEDCBA9876543211};

const BitsRow kBitsRows[] = {
    {"WholeWord", 64, 0xFEDCBA9876543211},
    {"AcrossTwoWords", 4, 0x10123456789ABCDE},
    {"BelowBitZero", -8, 0x23456789ABCDEF00},
    {"AboveTheTopWord", 68, 0x0FEDCBA987654321},
    {"WhollyBelow", -64, 0},
    {"WhollyAbove", 128, 0},
};

class BitsAtTest : public ::testing::TestWithParam<BitsRow> {};

TEST_P(BitsAtTest, ReadsTheWords) {
    EXPECT_EQ(BitsAt(kWords, GetParam().at), GetParam().bits);
}

INSTANTIATE_TEST_SUITE_P(Rows, BitsAtTest, ::testing::ValuesIn(kBitsRows), test_support::RowName());

struct RoundingRow {
    const char* name;
    std::uint64_t high;
    std::uint64_t low;
    bool exact;
    bool sticky;
    int k;
    Rounding expected;
};

constexpr std::uint64_t kHalfWord = kTopBit;
constexpr std::uint64_t kAllOnes = ~std::uint64_t{0};

// The decision at the rounding position, on both sides of each boundary.
const RoundingRow kRoundingRows[] = {
    {"ExactTieKeepsEven", 2, kHalfWord, true, false, 64, Rounding::kDown},
    {"ExactTieRoundsOddUp", 3, kHalfWord, true, false, 64, Rounding::kUp},
    {"ExactTieWithStickyRoundsUp", 2, kHalfWord, true, true, 64, Rounding::kUp},
    {"ExactJustBelowHalf", 3, kHalfWord - 1, true, true, 64, Rounding::kDown},
    {"ExactTieInsideTheHighWord", 0x8000000000000018, 0, true, false, 68, Rounding::kUp},
    {"InexactAtHalfRoundsUp", 2, kHalfWord, false, false, 64, Rounding::kUp},
    {"InexactJustBelowHalfIsOpen", 2, kHalfWord - 1, false, false, 64, Rounding::kUnsure},
    {"InexactTwoBelowHalfIsOpen", 2, kHalfWord - 2, false, false, 64, Rounding::kUnsure},
    {"InexactThreeBelowHalfRoundsDown", 2, kHalfWord - 3, false, false, 64, Rounding::kDown},
    {"InexactCarryIntoKeptRoundsUp", 2, kAllOnes, false, false, 64, Rounding::kUp},
    // Rounding away every bit: only the leading bit against the half.
    {"ExactWholeHeadIsATie", kHalfWord, 0, true, false, 128, Rounding::kDown},
    {"ExactWholeHeadAboveTie", kHalfWord, 1, true, false, 128, Rounding::kUp},
    {"InexactWholeHeadAtTie", kHalfWord, 0, false, false, 128, Rounding::kUp},
    {"ExactBelowHalfOfTwiceTheHead", kAllOnes, kAllOnes, true, true, 129, Rounding::kDown},
    {"InexactMightReachHalf", kAllOnes, kAllOnes - 1, false, false, 129, Rounding::kUnsure},
    {"InexactCannotReachHalf", kAllOnes, kAllOnes - 2, false, false, 129, Rounding::kDown},
    {"FarBelowHalf", kAllOnes, kAllOnes, false, false, 130, Rounding::kDown},
};

class RoundingTest : public ::testing::TestWithParam<RoundingRow> {};

TEST_P(RoundingTest, Decides) {
    const RoundingRow& row = GetParam();
    const ScaledHead head{MakeUint128(row.high, row.low), 0, row.exact, row.sticky};
    EXPECT_EQ(RoundingAt(head, row.k), row.expected);
}

INSTANTIATE_TEST_SUITE_P(Rows, RoundingTest, ::testing::ValuesIn(kRoundingRows),
                         test_support::RowName());

}  // namespace
}  // namespace brennola::detail
