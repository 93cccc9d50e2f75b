#include "calc/number_to_text.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <ostream>
#include <random>
#include <regex>
#include <string>
#include <tuple>
#include <vector>

#include "calc/binary_to_decimal.h"
#include "calc/mixture.h"
#include "support/extended_values.h"
#include "support/pinned_mark.h"

namespace brennola {
namespace {

using detail::Decimal18;
using test_support::Binary;
using test_support::BinaryExponent;
using test_support::FromDouble;
using test_support::kIntegerBit;
using test_support::WithMark;

Extended Bits(bool negative, std::uint16_t exponent, std::uint64_t significand) {
    return Extended::FromBits({negative, exponent, significand});
}

// Each row with either separator, which is pinned for the row. Rows are
// written with a comma.
template <typename Row>
class MarkedRowTest : public ::testing::TestWithParam<std::tuple<Row, char>> {
private:
    test_support::PinnedMark mark_{std::get<1>(this->GetParam())};
};

// "Name_Comma" and "Name_FullStop".
template <typename Row>
std::string MarkedRowName(const ::testing::TestParamInfo<std::tuple<Row, char>>& info) {
    const auto& [row, mark] = info.param;
    return std::string(row.name) + (mark == ',' ? "_Comma" : "_FullStop");
}

#if BRENNOLA_TEST_LONG_DOUBLE_HOLDS_EXTENDED
// glibc formats "%.17Le" exactly, ties to even under round-to-nearest: an
// independent source for the 18-digit intermediate.
Decimal18 GlibcDigits(Extended value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.17Le", std::fabs(test_support::ToLongDouble(value)));
    // "d.ddddddddddddddddde±x"
    std::uint64_t digits = static_cast<std::uint64_t>(buffer[0] - '0');
    for (int i = 2; i < 19; ++i) {
        digits = digits * 10 + static_cast<std::uint64_t>(buffer[i] - '0');
    }
    return {digits, std::atoi(buffer + 20) + 1};
}

std::string Describe(const Decimal18& d) {
    return std::to_string(d.digits) + "e" + std::to_string(d.exponent);
}
#endif

std::string Describe(const ExtendedBits& bits) {
    return test_support::Describe(bits);
}

// Normal and subnormal patterns with the exponent field spread evenly over
// the whole range, plus the ends of it: the bottom of the normals, the
// subnormals below them and the largest values.
std::vector<ExtendedBits> SweepPatterns(std::uint64_t seed, int count) {
    std::mt19937_64 random(seed);
    std::uniform_int_distribution<int> exponent(0, 0x7FFE);
    std::vector<ExtendedBits> patterns;
    const auto add = [&](std::uint16_t field) {
        std::uint64_t significand = random();
        significand = field == 0 ? (significand & (kIntegerBit - 1)) >> (random() % 64)
                                 : significand | kIntegerBit;
        if (significand == 0) {
            significand = 1;
        }
        patterns.push_back({(random() & 1) != 0, field, significand});
    };
    for (int i = 0; i < count; ++i) {
        add(static_cast<std::uint16_t>(exponent(random)));
    }
    for (const std::uint16_t edge : {0, 1, 2, 3, 0x7FFC, 0x7FFD, 0x7FFE}) {
        for (int i = 0; i < 8; ++i) {
            add(edge);
        }
        patterns.push_back({false, edge, edge == 0 ? kIntegerBit - 1 : ~std::uint64_t{0}});
        patterns.push_back({false, edge, edge == 0 ? 1 : kIntegerBit});
    }
    return patterns;
}

TEST(IntegerToTextTest, PlainDecimal) {
    const struct {
        std::int32_t value;
        const char* text;
    } rows[] = {
        {0, "0"},
        {-7, "-7"},
        {9, "9"},
        {10, "10"},
        {-10, "-10"},
        {1000000, "1000000"},
        {2147483647, "2147483647"},
        {-2147483647 - 1, "-2147483648"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(IntegerToText(row.value), row.text) << row.value;
    }
}

struct FormatRow {
    const char* name;
    Extended value;
    const char* text;  // with a comma as separator
};

void PrintTo(const FormatRow& row, std::ostream* os) {
    *os << row.name;
}

class ExtendedToTextTest : public MarkedRowTest<FormatRow> {};

TEST_P(ExtendedToTextTest, Writes) {
    const auto& [row, mark] = GetParam();
    EXPECT_EQ(ExtendedToText(row.value), WithMark(row.text, mark)) << Describe(row.value.Bits());
}

const FormatRow kFormatRows[] = {
    {"OneAndAHalf", FromDouble(1.5), "1,5"},
    {"Two", Extended::FromInt(2), "2"},
    {"Hundred", Extended::FromInt(100), "100"},
    {"MinusHalf", FromDouble(-0.5), "-0,5"},
    {"Zero", Extended(), "0"},
    {"NegativeZero", -Extended(), "0"},
    // The extended reals nearest to the decimals of the row names.
    {"Thousandth", Binary(0x83126E978D4FDF3BULL, -73), "0,001"},
    {"TenThousandthIsStillFixed", Binary(0xD1B71758E219652CULL, -77), "0,0001"},
    {"SmallFixed", Binary(0x80F98FA376922D95ULL, -76), "0,000123"},
    {"HundredThousandthIsScientific", Binary(0xA7C5AC471B478423ULL, -80), "1E-5"},
    {"SmallScientific", Binary(0xCE5C19058A837C21ULL, -80), "1,23E-5"},
    {"NegativeScientific", -Binary(0x8637BD05AF6C69B6ULL, -85), "-2,5E-7"},
    // Rounding up to 10^-4 moves the value into fixed notation: the nearest
    // to 0.00009999999999999995 and to …94.
    {"RoundsUpIntoFixed", Binary(0xD1B71758E21947A8ULL, -77), "0,0001"},
    {"StaysBelowFixed", Binary(0xD1B71758E21941C1ULL, -77), "9,99999999999999E-5"},
    {"FifteenDigitInteger", Binary(123456789012345, 0), "123456789012345"},
    {"IntegerPaddedWithZeros", Binary(100000000000000, 0), "100000000000000"},
    {"TenToTheFifteen", Binary(1000000000000000, 0), "1E15"},
    {"SixteenDigitInteger", Binary(1234567890123456, 0), "1,23456789012346E15"},
    {"HalfRoundsUpToTenToTheFifteen", Binary(1999999999999999, -1), "1E15"},
    // The nearest to 999999999999999.4.
    {"JustBelowHalfStaysFixed", Binary(0xE35FA9319FFFD99AULL, -14), "999999999999999"},
    // The nearest to 10^100 and to 1.5 × 10^300.
    {"TenToTheHundred", Binary(0x924D692CA61BE758ULL, 269), "1E100"},
    {"OneAndAHalfTimesTenToThe300", Binary(0x8F596B3002C1A5E2ULL, 934), "1,5E300"},
    {"OneThird", Extended::FromInt(1) / Extended::FromInt(3), "0,333333333333333"},
    {"TwoThirds", Extended::FromInt(2) / Extended::FromInt(3), "0,666666666666667"},
    // The nearest to 0.12345678901234549996: the 18 digits end in …45500,
    // and their 16th digit rounds up where a direct rounding to 15 digits
    // would not.
    {"SixteenthDigitOfTheEighteen", Binary(0xFCD6E9BA37B291BBULL, -67), "0,123456789012346"},
    // An exact tie in the 19th digit goes to the odd 18th digit's even
    // neighbour above, which carries into the 16th.
    {"TieInTheNineteenthDigit", Binary(1234567890123454995, 0), "1,23456789012346E18"},
    // The nearest to 0.9999999999999995 and to 0.9999999999999999999.
    {"CarryOutOfTheFirstDigit", Binary(0xFFFFFFFFFFFFDBF9ULL, -64), "1"},
    {"CarryAtTheEighteenthDigit", Binary(0xFFFFFFFFFFFFFFFEULL, -64), "1"},
    {"SmallestNormal", Bits(false, 1, kIntegerBit), "3,36210314311209E-4932"},
    {"NegativeSmallestNormalIsLongest", Bits(true, 1, kIntegerBit), "-3,36210314311209E-4932"},
    {"LargestFinite", Bits(false, 0x7FFE, ~std::uint64_t{0}), "1,18973149535723E4932"},
    {"NegativeLargestFinite", Bits(true, 0x7FFE, ~std::uint64_t{0}), "-1,18973149535723E4932"},
    {"LargestSubnormal", Bits(false, 0, kIntegerBit - 1), "0"},
    {"SmallestSubnormal", Bits(false, 0, 1), "0"},
    {"NegativeSubnormal", Bits(true, 0, 12345), "0"},
    // Exponent field 0 with the integer bit set has the smallest normal's
    // value and is written by it.
    {"PseudoDenormal", Bits(false, 0, kIntegerBit), "3,36210314311209E-4932"},
    {"Infinity", test_support::kInfinity, "INF"},
    {"NegativeInfinity", -test_support::kInfinity, "INF"},
    {"QuietNaN", test_support::kQuietNaN, "NAN"},
    {"NegativeNaN", Bits(true, 0x7FFF, 0xC000000000000000ULL), "NAN"},
    // Patterns the processor refuses as operands read as NaNs.
    {"PseudoInfinity", Bits(false, 0x7FFF, 0), "NAN"},
    {"Unnormal", Bits(false, 0x3FFF, 0x4000000000000000ULL), "NAN"},
};

INSTANTIATE_TEST_SUITE_P(EdgeCases, ExtendedToTextTest,
                         ::testing::Combine(::testing::ValuesIn(kFormatRows),
                                            ::testing::Values(',', '.')),
                         MarkedRowName<FormatRow>);

struct PriceRow {
    const char* name;
    std::int32_t k;
    const char* text;  // with a comma as separator
};

void PrintTo(const PriceRow& row, std::ostream* os) {
    *os << row.name;
}

// k × 0.001 as the calculations form their answers.
class PriceTextTest : public MarkedRowTest<PriceRow> {};

TEST_P(PriceTextTest, IsTheDecimalOfKThousandths) {
    const auto& [row, mark] = GetParam();
    EXPECT_EQ(ExtendedToText(Extended::FromInt(row.k) * ThousandthFactor()),
              WithMark(row.text, mark));
}

const PriceRow kPriceRows[] = {
    {"K1234", 1234, "1,234"},
    {"K1500", 1500, "1,5"},
    {"K2000", 2000, "2"},
    {"K50", 50, "0,05"},
    {"K5", 5, "0,005"},
    {"KMinus1", -1, "-0,001"},
    {"K0", 0, "0"},
    {"K1471", 1471, "1,471"},
    {"K1900", 1900, "1,9"},
    {"K62", 62, "0,062"},
    {"KMinus1275", -1275, "-1,275"},
    {"KMax", 2147483647, "2147483,647"},
    {"KMin", -2147483647 - 1, "-2147483,648"},
};

INSTANTIATE_TEST_SUITE_P(Prices, PriceTextTest,
                         ::testing::Combine(::testing::ValuesIn(kPriceRows),
                                            ::testing::Values(',', '.')),
                         MarkedRowName<PriceRow>);

// k/1000 written out from the integer alone.
std::string ThousandthsText(std::int32_t k) {
    const std::int64_t magnitude = k < 0 ? -std::int64_t{k} : std::int64_t{k};
    std::string text = (k < 0 ? "-" : "") + std::to_string(magnitude / 1000);
    std::int64_t fraction = magnitude % 1000;
    if (fraction != 0) {
        int places = 3;
        while (fraction % 10 == 0) {
            fraction /= 10;
            --places;
        }
        std::string decimals = std::to_string(fraction);
        decimals.insert(0, static_cast<std::size_t>(places) - decimals.size(), '0');
        text += "," + decimals;
    }
    return text;
}

class PriceSweepTest : public ::testing::Test {
private:
    test_support::PinnedMark mark_{','};
};

TEST_F(PriceSweepTest, EveryKThousandthsIsItsExactDecimal) {
    std::mt19937 random(20240611);
    std::uniform_int_distribution<std::int32_t> anyK(std::numeric_limits<std::int32_t>::min(),
                                                     std::numeric_limits<std::int32_t>::max());
    std::uniform_int_distribution<std::int32_t> smallK(-100000, 100000);
    std::vector<std::int32_t> ks;
    for (int i = 0; i < 100000; ++i) {
        ks.push_back(anyK(random));
        ks.push_back(smallK(random));
    }
    for (std::int32_t k = -1100; k <= 1100; ++k) {
        ks.push_back(k);
    }
    for (const std::int32_t k : ks) {
        const std::string text = ExtendedToText(Extended::FromInt(k) * ThousandthFactor());
        ASSERT_EQ(text, ThousandthsText(k)) << "k = " << k;
    }
}

#if BRENNOLA_TEST_LONG_DOUBLE_HOLDS_EXTENDED
TEST(EighteenDigitTest, ExactPathMatchesGlibcOverTheWholeRange) {
    for (const ExtendedBits& bits : SweepPatterns(7321, 3000)) {
        const Decimal18 expected = GlibcDigits(Extended::FromBits(bits));
        const int q = BinaryExponent(bits);
        ASSERT_EQ(detail::RoundTo18DigitsExact(bits.significand, q), expected)
            << Describe(bits) << " glibc " << Describe(expected);
        ASSERT_EQ(detail::RoundTo18Digits(bits.significand, q), expected) << Describe(bits);
    }
}
#endif

// Values of the price band and a little beyond, with both paths forced.
TEST(EighteenDigitTest, FastPathAgreesWithExactPath) {
    std::mt19937_64 random(99173);
    std::uniform_int_distribution<int> exponent(0x3FFF - 38, 0x3FFF + 62);
    int fastCount = 0;
    const auto check = [&](std::uint64_t m, int q) {
        const std::optional<Decimal18> fast = detail::RoundTo18DigitsFast(m, q);
        if (!fast) {
            return;
        }
        ++fastCount;
        const Decimal18 exact = detail::RoundTo18DigitsExact(m, q);
        ASSERT_EQ(*fast, exact) << "m = " << m << ", q = " << q;
#if BRENNOLA_TEST_LONG_DOUBLE_HOLDS_EXTENDED
        const Decimal18 glibc = GlibcDigits(Binary(m, q));
        ASSERT_EQ(exact, glibc) << "m = " << m << ", q = " << q;
#endif
    };
    for (int i = 0; i < 20000; ++i) {
        check(random() | kIntegerBit, exponent(random) - ExtendedBits::kExponentBias - 63);
    }
    // Exact ties at the 18th digit for every decimal scale s of the band:
    // o × 2^-(s+1) with o odd makes value × 10^s = o × 5^s / 2.
    std::uint64_t fivePower = 1;
    for (int s = 0; 2000000000000000000ULL / fivePower >= 4; ++s, fivePower *= 5) {
        // o × 5^s from 2 × 10^17 to 2 × 10^18: 18 digits before the half,
        // or 19 where the fast path's first guess of the exponent is low.
        const std::uint64_t low = 200000000000000000ULL / fivePower;
        const std::uint64_t high = 2000000000000000000ULL / fivePower;
        std::uniform_int_distribution<std::uint64_t> odd(low / 2, high / 2 - 1);
        for (int i = 0; i < 200; ++i) {
            check(2 * odd(random) + 1, -(s + 1));
        }
    }
    // The band must really have been exercised.
    EXPECT_GT(fastCount, 20000);
}

TEST(EighteenDigitTest, FastPathCoversEveryPrice) {
    std::mt19937 random(5);
    std::uniform_int_distribution<std::int32_t> anyK(std::numeric_limits<std::int32_t>::min(),
                                                     std::numeric_limits<std::int32_t>::max());
    for (int i = 0; i < 1000; ++i) {
        std::int32_t k = anyK(random);
        if (k == 0) {
            k = 1;
        }
        const ExtendedBits bits = (Extended::FromInt(k) * ThousandthFactor()).Bits();
        EXPECT_TRUE(detail::RoundTo18DigitsFast(bits.significand, BinaryExponent(bits)))
            << "k = " << k;
    }
}

// The 18 digits of m × 2^q where only the bits below a zero fraction word
// decide: 13598589531449101530 × 2^764 × 10^-231 is 1319503517334109405
// and less than 2^-64 more, so its 19th digit 5 rounds up from the even
// 18th. Through the exact product, and through the table, whose inexact
// head has the same zero fraction word.
TEST(EighteenDigitTest, BitsBelowAZeroFractionWordBreakTheTie) {
    const Decimal18 expected{131950351733410941, 250};
#if BRENNOLA_TEST_LONG_DOUBLE_HOLDS_EXTENDED
    EXPECT_EQ(GlibcDigits(Binary(13598589531449101530ULL, 764)), expected);
#endif
    EXPECT_EQ(detail::RoundTo18DigitsExact(13598589531449101530ULL, 764), expected);
    EXPECT_EQ(detail::RoundTo18Digits(13598589531449101530ULL, 764), expected);
    const std::optional<Decimal18> fast = detail::RoundTo18DigitsFast(13598589531449101530ULL, 764);
    if (fast) {
        EXPECT_EQ(*fast, expected);
    }
}

// The fast path takes only the powers the table holds.
TEST(EighteenDigitTest, FastPathRefusesScalesBeyondTheTable) {
    EXPECT_FALSE(detail::RoundTo18DigitsFast(kIntegerBit, 20000));
    EXPECT_FALSE(detail::RoundTo18DigitsFast(kIntegerBit, -20100));
}

// Whole numbers from 10^19 to 2^64 - 1 have 19 digits once divided by ten,
// which the tabled 5^-1 leaves just below a whole number (for a last digit
// 0) or a half (for a 5). The fast path must decide them all but the ties,
// whose 19th digit is a 5 with nothing after it ("…50"), and agree with the
// exact one; here the 20th digit is 0 or 5 in three numbers of four.
TEST(EighteenDigitTest, FastPathCoversWholeNumbersOfTwentyDigits) {
    std::mt19937_64 random(1019);
    std::uniform_int_distribution<std::uint64_t> whole(10'000'000'000'000'000'000ULL,
                                                       ~std::uint64_t{0});
    std::vector<std::uint64_t> numbers = {12345678901234567890ULL, 12345678901234567800ULL,
                                          18446744073709551615ULL, 12345678901234567850ULL,
                                          10'000'000'000'000'000'000ULL};
    for (int i = 0; i < 20000; ++i) {
        const std::uint64_t n = whole(random);
        numbers.push_back(i % 4 == 0 ? n : n - n % 5);
    }
    for (const std::uint64_t n : numbers) {
        const ExtendedBits bits = Extended::FromUint64(n).Bits();
        const int q = BinaryExponent(bits);
        const std::optional<Decimal18> fast = detail::RoundTo18DigitsFast(bits.significand, q);
        const Decimal18 exact = detail::RoundTo18DigitsExact(bits.significand, q);
        if (n % 100 != 50) {
            ASSERT_TRUE(fast.has_value()) << n;
        }
        if (fast) {
            ASSERT_EQ(*fast, exact) << n;
        }
#if BRENNOLA_TEST_LONG_DOUBLE_HOLDS_EXTENDED
        ASSERT_EQ(exact, GlibcDigits(Extended::FromBits(bits))) << n;
#endif
    }
}

// Everywhere else the fast path's product goes through a truncated power;
// it must still decide (the open cases are some 2^-60 of all) and agree.
TEST(EighteenDigitTest, FastPathDecidesAndAgreesOverTheWholeRange) {
    for (const ExtendedBits& bits : SweepPatterns(60221, 6000)) {
        if (bits.significand == 0) {
            continue;
        }
        const int q = BinaryExponent(bits);
        const std::optional<Decimal18> fast = detail::RoundTo18DigitsFast(bits.significand, q);
        ASSERT_TRUE(fast.has_value()) << Describe(bits);
        ASSERT_EQ(*fast, detail::RoundTo18DigitsExact(bits.significand, q)) << Describe(bits);
    }
}

class TextSweepTest : public ::testing::Test {
private:
    test_support::PinnedMark mark_{'.'};
};

// Over the whole range: the length bound, the shape of the text, and that
// the text read back lies within half a unit of its 15th digit.
TEST_F(TextSweepTest, ShortWellFormedAndClose) {
    // The nearest to 0.0000999999999999994, below which 15 digits cannot
    // round up to 10^-4, and 10^15.
    const Extended fixedFrom = Binary(0xD1B71758E21802FEULL, -77);
    const Extended fixedBelow = Binary(1000000000000000, 0);
    const std::regex fixed(R"(-?(0|[1-9][0-9]*)(\.[0-9]*[1-9])?)");
    const std::regex scientific(R"(-?[1-9](\.[0-9]*[1-9])?E-?[1-9][0-9]*)");
    for (const ExtendedBits& bits : SweepPatterns(4455, 3000)) {
        const Extended value = Extended::FromBits(bits);
        const std::string text = ExtendedToText(value);
        ASSERT_LE(text.size(), 23U) << text;
        if (bits.exponent == 0 && (bits.significand & kIntegerBit) == 0) {
            ASSERT_EQ(text, "0") << Describe(bits);
            continue;
        }
        const bool isScientific = text.find('E') != std::string::npos;
        ASSERT_TRUE(std::regex_match(text, isScientific ? scientific : fixed)) << text;
        // Significant digits: leading zeros of "0.000123" do not count.
        std::string digits;
        for (const char c : text.substr(0, text.find('E'))) {
            if (c >= '0' && c <= '9' && (c != '0' || !digits.empty())) {
                digits += c;
            }
        }
        ASSERT_LE(digits.size(), 15U) << text;
        const Extended magnitude = Extended::FromBits({false, bits.exponent, bits.significand});
        if (!isScientific) {
            ASSERT_TRUE(!(magnitude < fixedFrom) && magnitude < fixedBelow) << text;
        }
        EXPECT_EQ(text[0] == '-', bits.negative) << text;
#if BRENNOLA_TEST_LONG_DOUBLE_HOLDS_EXTENDED
        const long double exact = test_support::ToLongDouble(magnitude);
        const long double back = std::fabs(std::strtold(text.c_str(), nullptr));
        EXPECT_LE(std::fabs(back - exact) / exact, 5.01e-15L) << text << " for " << Describe(bits);
#endif
    }
}

class RoundingModeTest : public ::testing::Test {
private:
    test_support::PinnedMark mark_{','};
};

// The caller's rounding mode must not leak into the digits.
TEST_F(RoundingModeTest, DigitsDoNotDependOnIt) {
    const Extended third = Extended::FromInt(1) / Extended::FromInt(3);
    const Extended twoThirds = Extended::FromInt(2) / Extended::FromInt(3);
    const Extended price = Extended::FromInt(1471) * ThousandthFactor();
    for (const int mode : {FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
        std::fesetround(mode);
        const std::string texts[] = {ExtendedToText(third), ExtendedToText(twoThirds),
                                     ExtendedToText(price)};
        std::fesetround(FE_TONEAREST);
        EXPECT_EQ(texts[0], "0,333333333333333") << mode;
        EXPECT_EQ(texts[1], "0,666666666666667") << mode;
        EXPECT_EQ(texts[2], "1,471") << mode;
    }
}

}  // namespace
}  // namespace brennola
