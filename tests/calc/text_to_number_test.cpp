#include "calc/text_to_number.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "calc/errors.h"
#include "support/extended_values.h"
#include "support/float_environment.h"
#include "support/pinned_mark.h"
#include "support/row_name.h"

namespace brennola {
namespace {

using namespace std::string_view_literals;
using test_support::Binary;
using test_support::FromDouble;

// Bit for bit, so that -0 differs from +0 and a last-bit error shows.
::testing::AssertionResult SameBits(Extended actual, Extended expected) {
    if (actual.Bits() == expected.Bits()) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "got " << test_support::Describe(actual.Bits())
                                         << ", want " << test_support::Describe(expected.Bits());
}

// The message of the EConvertError raised, or nothing when the text was
// accepted. Any other error kind escapes and fails the test.
std::optional<std::string> FloatRefusal(std::string_view text) {
    try {
        TextToExtended(text);
    } catch (const EConvertError& error) {
        return error.Message();
    }
    return std::nullopt;
}

std::optional<std::string> IntegerRefusal(std::string_view text) {
    try {
        TextToInteger(text);
    } catch (const EConvertError& error) {
        return error.Message();
    }
    return std::nullopt;
}

std::string FloatMessage(std::string_view text) {
    return "'" + std::string(text) + "' ist kein gültiger Fließkommawert";
}

std::string IntegerMessage(std::string_view text) {
    return "'" + std::string(text) + "' ist kein gültiger Integerwert";
}

class CommaTest : public ::testing::Test {
private:
    test_support::PinnedMark mark_{','};
};

// A row with the separator it is written with pinned.
template <typename Row>
class RowTest : public ::testing::TestWithParam<Row> {
private:
    test_support::PinnedMark mark_{this->GetParam().mark};
};

// Rows print as their text (or their name), in failure messages and test
// listings, not as bytes.
template <typename Row>
requires requires(const Row& row) {
    row.name;
}
void PrintTo(const Row& row, std::ostream* out) {
    if constexpr (requires { row.text; }) {
        *out << '"' << row.text << '"';
    } else {
        *out << row.name;
    }
}

const Extended kLargest = test_support::kLargestFinite;
const Extended kNegativeZero = -Extended();

struct ParseRow {
    const char* name;
    char mark;
    std::string_view text;
    Extended expected;
};

const ParseRow kParseRows[] = {
    {"Plain", ',', "1,5", FromDouble(1.5)},
    {"BlanksAround", ',', "  1,5  ", FromDouble(1.5)},
    {"PlusSign", ',', "+1,5", FromDouble(1.5)},
    {"MinusSign", ',', "-1,5", -FromDouble(1.5)},
    {"NegativeExponent", ',', "15E-1", FromDouble(1.5)},
    {"EmptyExponentAfterDecimals", ',', "1,5E", FromDouble(1.5)},
    {"FractionOnly", ',', ",5", FromDouble(0.5)},
    {"EmptyFraction", ',', "5,", Extended::FromInt(5)},
    {"MarkAlone", ',', ",", Extended()},
    {"MarkAloneWithExponent", ',', ",E3", Extended()},
    {"NegativeMarkAlone", ',', "-,", kNegativeZero},
    {"NegativeZero", ',', "-0", kNegativeZero},
    {"LowerCaseExponent", ',', "1e3", Extended::FromInt(1000)},
    {"UpperCaseExponent", ',', "1E3", Extended::FromInt(1000)},
    {"SignedExponent", ',', "1E+3", Extended::FromInt(1000)},
    {"ExponentLeadingZero", ',', "1E+03", Extended::FromInt(1000)},
    {"EmptyExponent", ',', "1E", Extended::FromInt(1)},
    {"EmptyPositiveExponent", ',', "1E+", Extended::FromInt(1)},
    {"EmptyNegativeExponent", ',', "1E-", Extended::FromInt(1)},
    {"LeadingZeros", ',', "0000000000000000000000001", Extended::FromInt(1)},
    {"NearestToOneTenth", ',', "0,1", Binary(0xCCCCCCCCCCCCCCCDULL, -67)},
    {"NearestTo2345Hundredths", ',', "23,45", Binary(0xBB9999999999999AULL, -59)},
    {"FullStopMark", '.', "1.5", FromDouble(1.5)},
    {"FullStopMarkOneTenth", '.', "0.1", Binary(0xCCCCCCCCCCCCCCCDULL, -67)},
    // The extended real nearest to 2147483.647.
    {"FieldValue", ',', "2147483,647", Binary(0x83126E96872B020CULL, -42)},
    {"NegativeFastPathDivision", ',', "-2,5E-7", -Binary(0x8637BD05AF6C69B6ULL, -85)},
    // Exponents: leading zeros are free, 500 and more stop the digit run.
    {"ExponentTakesFourDigits", ',', "1E0500", Binary(0xF9B2FF649B8695D7ULL, 1597)},
    {"ExponentLeadingZerosFree", ',', "0E0004999", Extended()},
    {"LargePowerOfTen", ',', "1E4932", Binary(0xD72CB2A95C7EF6CDULL, 16320)},
    {"ScaleFromDecimalsAndExponent", ',', "0,0000001E4939", Binary(0xD72CB2A95C7EF6CDULL, 16320)},
    {"ZeroWithLargestExponent", ',', "0E4999", Extended()},
    {"UnderflowToZero", ',', "1E-4999", Extended()},
    {"NegativeUnderflowToZero", ',', "-1E-4999", kNegativeZero},
    // The ends of the range, each side of the rounding boundary.
    {"RoundsToLargest", ',', "1,1897314953572317650E4932", kLargest},
    {"SmallestSubnormal", ',', "3,6451995318824746025E-4951", Binary(0x1, -16445)},
    {"NegativeSmallestSubnormal", ',', "-3,6451995318824746025E-4951", -Binary(0x1, -16445)},
    {"SubnormalWithFewBits", ',', "1E-4940", Binary(0x663278E62, -16445)},
    {"BelowHalfSmallestSubnormal", ',', "1,8225997659412373012E-4951", Extended()},
    {"AboveHalfSmallestSubnormal", ',', "1,8225997659412373013E-4951", Binary(0x1, -16445)},
    {"LargestSubnormal", ',', "3,3621031431120935058E-4932", Binary(0x7FFFFFFFFFFFFFFFULL, -16445)},
    {"SubnormalRoundsUpToNormal", ',', "3,3621031431120935062E-4932",
     Binary(0x8000000000000000ULL, -16445)},
    // The mantissa outgrowing 64 bits: the last exact step, then the first
    // one done in extended.
    {"LargestWholeMantissa", ',', "18446744073709551615", Binary(0xFFFFFFFFFFFFFFFFULL, 0)},
    {"MantissaReaching2To64", ',', "18446744073709551616", Binary(0x8000000000000000ULL, 1)},
    // 2 (2^64 - 1) + 1 is halfway between 2^65 - 2, which ends in an odd
    // significand, and 2^65: rounding up carries into the exponent.
    {"MantissaTieCarriesIntoTheExponent", ',', "36893488147419103231",
     Binary(0x8000000000000000ULL, 2)},
    // A separator that sorts after the digits, in the part of the mantissa
    // that is summed digit by digit beyond 2^64.
    {"MarkAfterTheDigitsAmongTheRoundedOnes", ';', "28740576201210895389;71965",
     Binary(0xC76D84E3F49C4E0EULL, 1)},
    // Beyond 2^64 the mantissa is rounded at every step, not once at the end:
    // the exact 184467440737095516175 would give ...A000000000000001p+4.
    {"MantissaRoundedPerDigit", ',', "184467440737095516175", Binary(0xA000000000000000ULL, 4)},
    {"WrittenOutPowerOfTen", ',', "1000000000000000000000000000000",
     Binary(0xC9F2C9CD04674EDEULL, 36)},
    {"ManyDecimals", ',', "0,1234567890123456789012345", Binary(0xFCD6E9BA37B2F8E1ULL, -67)},
    {"ManyDecimalsOfPi", ',', "3,14159265358979323846264338327950288",
     Binary(0xC90FDAA22168C236ULL, -62)},
    // Exact halfway cases: a 65-bit-wide mantissa times ten.
    {"TieRoundsDownToEven", ',', "18446744073709551620E1", Binary(0xA000000000000002ULL, 4)},
    {"TieRoundsUpToEven", ',', "18446744073709551628E1", Binary(0xA000000000000008ULL, 4)},
    // One unit in the 130th bit above halfway: only the bit cut off below
    // the leading 128 tells it from a tie.
    {"JustAboveHalfway", ',', "10335268819871173361E28", Binary(0x90D3F56665CCF91DULL, 93)},
    // Just below a power of two: rounding up carries into the exponent.
    {"CarryIntoExponent", ',', "7307508186654514591E29", Binary(0x8000000000000000ULL, 96)},
    {"CarryIntoExponentAfterDivision", ',', "4656612873077392578E-28",
     Binary(0x8000000000000000ULL, -94)},
    // Closer to a tie than the products through the table can tell, so the
    // exact product decides. Just below: 1.24 × 2^-64 of a unit under it,
    // where the tabled 5^-27 leaves the quotient open.
    {"ExactQuotientJustBelowATie", ',', "6710664283229058382E-27",
     Binary(0xE693A0952A7ADB5AULL, -91)},
    {"ExactQuotientJustBelowATieOnePlaceDown", ',', "3355332141614529191E-27",
     Binary(0xE693A0952A7ADB5AULL, -92)},
    // A subnormal result 0.34 × 2^-66 of its unit below a tie.
    {"SubnormalExactQuotientJustBelowATie", ',', "11269076429644125704E-4951",
     Binary(0x2AE7286B1DC7EC2FULL, -16445)},
    // Just above: 0.04 × 2^-64 of a unit over it, where the truncated 5^81
    // puts the product below it; the bits below the tie make it round up
    // from an even significand.
    {"ExactProductJustAboveATie", ',', "15155176843843854903E91",
     Binary(0x810F6DC5A555072FULL, 303)},
};

using ParseTest = RowTest<ParseRow>;

TEST_P(ParseTest, GivesTheExactValue) {
    const ParseRow& row = GetParam();
    EXPECT_TRUE(SameBits(TextToExtended(row.text), row.expected)) << row.text;
}

INSTANTIATE_TEST_SUITE_P(Rows, ParseTest, ::testing::ValuesIn(kParseRows), test_support::RowName());

struct RefusedRow {
    const char* name;
    char mark;
    std::string_view text;
};

const RefusedRow kRefusedFloatRows[] = {
    {"Empty", ',', ""},
    {"BlanksOnly", ',', "   "},
    {"LonePlus", ',', "+"},
    {"LoneMinus", ',', "-"},
    {"ExponentWithoutMantissa", ',', "E3"},
    {"SignAndExponentOnly", ',', "-E3"},
    {"FullStopWhileComma", ',', "1.5"},
    {"CommaWhileFullStop", '.', "1,5"},
    {"BlankGrouping", ',', "1 000"},
    {"FullStopGrouping", ',', "1.000,5"},
    {"TwoMarks", ',', "1,,5"},
    {"TrailingLetter", ',', "  1,5x"},
    {"BlankAfterSign", ',', "- 1"},
    {"TwoSigns", ',', "--1"},
    {"PlusMinus", ',', "+-1"},
    {"SignAfterNumber", ',', "1-"},
    {"BlankBeforeExponent", ',', "1,5 E3"},
    {"BlankInExponent", ',', "1E 5"},
    {"TwoExponentSigns", ',', "1E+-3"},
    {"MarkInExponent", ',', "1E1,5"},
    {"TwoExponents", ',', "1E3E3"},
    {"Infinity", ',', "INF"},
    {"Hexadecimal", ',', "0x10"},
    {"Tab", ',', "1,5\t"},
    {"LeadingTab", ',', "\t1,5"},
    {"EmbeddedNul", ',',
     "1\0"
     "5"sv},
    {"TrailingNul", ',', "1,5\0"sv},
    {"NoBreakSpaceUtf8", ',',
     "1\xC2\xA0"
     "000"},
    {"NoBreakSpaceLatin1", ',', "1\xA0"},
    {"NonAsciiLetter", ',', "1,5\xC3\xA9"},
    // Overflow, by value or by rounding past the largest extended real.
    {"PowerBeyondRange", ',', "1E4933"},
    {"ProductBeyondRange", ',', "99E4931"},
    {"BeyondTheTopPowerOfTwo", ',', "1,1897314953572317651E4932"},
    // Below 2^16384, but rounding up carries past the largest exponent.
    {"RoundsBeyondLargest", ',', "118973149535723176507134569009941063925760E4891"},
    // An exponent digit left over once the running value reached 500.
    {"ExponentTooLarge", ',', "1E5000"},
    {"NegativeExponentTooLarge", ',', "1E-5000"},
    {"ExponentTooLargeAfterZeros", ',', "0E0005000"},
};

using RefusedFloatTest = RowTest<RefusedRow>;

TEST_P(RefusedFloatTest, QuotesTheWholeText) {
    const RefusedRow& row = GetParam();
    EXPECT_EQ(FloatRefusal(row.text), FloatMessage(row.text));
}

INSTANTIATE_TEST_SUITE_P(Rows, RefusedFloatTest, ::testing::ValuesIn(kRefusedFloatRows),
                         test_support::RowName());

// A mantissa is read eight characters at a time: wherever the words end,
// the separator stands or zeros lead, the digits are the same number M and
// the scale is the same, so the value is too.
struct MantissaRow {
    const char* name;
    char mark;
    std::size_t digits;
};

const MantissaRow kMantissaRows[] = {
    {"SevenDigits", ',', 7},         {"EightDigits", ',', 8},       {"NineDigits", ',', 9},
    {"FifteenDigits", ',', 15},      {"SixteenDigits", ',', 16},    {"SeventeenDigits", ',', 17},
    {"NineteenDigits", ',', 19},     {"TwentyDigits", ',', 20},     {"TwentyThreeDigits", ',', 23},
    {"TwentyFourDigits", ',', 24},   {"TwentyFiveDigits", ',', 25}, {"FortyDigits", ',', 40},
    {"FortyDigitsFullStop", '.', 40}};

using MantissaLayoutTest = RowTest<MantissaRow>;

TEST_P(MantissaLayoutTest, SeparatorAndLeadingZerosChangeNothing) {
    const MantissaRow& row = GetParam();
    std::mt19937_64 random(row.digits);
    std::string digits(1, static_cast<char>('1' + random() % 9));
    while (digits.size() < row.digits) {
        digits += static_cast<char>('0' + random() % 10);
    }
    for (const std::size_t zeros : {0U, 1U, 7U, 8U, 9U, 16U, 20U}) {
        const std::string mantissa = std::string(zeros, '0') + digits;
        for (std::size_t point = 0; point <= mantissa.size(); ++point) {
            const auto decimals = static_cast<int>(mantissa.size() - point);
            const std::string written =
                mantissa.substr(0, point) + row.mark + mantissa.substr(point);
            // Scaled by the exponent, and ending at the last digit.
            for (const int scale : {-30, 25}) {
                const std::string text = written + "E" + std::to_string(scale + decimals);
                ASSERT_TRUE(SameBits(TextToExtended(text),
                                     TextToExtended(digits + "E" + std::to_string(scale))))
                    << text;
            }
            ASSERT_TRUE(SameBits(TextToExtended(written),
                                 TextToExtended(digits + "E" + std::to_string(-decimals))))
                << written;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, MantissaLayoutTest, ::testing::ValuesIn(kMantissaRows),
                         test_support::RowName());

TEST_F(CommaTest, RefusalMessageKeepsTheBlanks) {
    EXPECT_EQ(FloatRefusal("  1,5x"), "'  1,5x' ist kein gültiger Fließkommawert");
}

constexpr std::size_t kMegabyte = 1 << 20;

TEST_F(CommaTest, MegabyteOfDigitsOverflowsTheMantissa) {
    const std::string text(kMegabyte, '1');
    EXPECT_EQ(FloatRefusal(text), FloatMessage(text));
}

TEST_F(CommaTest, MegabyteOfLeadingZerosIsFree) {
    EXPECT_TRUE(SameBits(TextToExtended(std::string(kMegabyte, '0') + "1"), Extended::FromInt(1)));
}

TEST_F(CommaTest, MegabyteOfDecimalsScalesToZero) {
    EXPECT_TRUE(SameBits(TextToExtended("0," + std::string(kMegabyte, '0') + "1"), Extended()));
}

// The mantissa alone must stay in range, whatever the scale does afterwards.
TEST_F(CommaTest, MantissaOverflowIsRefusedEvenWhenScaledBack) {
    const std::string inRange = "1" + std::string(4900, '0') + "E-4900";
    EXPECT_EQ(FloatRefusal(inRange), std::nullopt);
    const std::string beyond = "1" + std::string(4933, '0') + "E-4900";
    EXPECT_EQ(FloatRefusal(beyond), FloatMessage(beyond));
}

// A scale of -5120 or below is zero by definition, even where the rounded
// value would not be: here M is about 10^321 and M × 10^-5120 about 10^-4799.
TEST_F(CommaTest, ScaleOfMinus5120IsZero) {
    const std::string digits = "1" + std::string(200, '0') + ",";
    EXPECT_TRUE(SameBits(TextToExtended(digits + std::string(120, '0') + "E-4999"),
                         Binary(0x8617645DB44028C0ULL, -16005)));
    EXPECT_TRUE(SameBits(TextToExtended(digits + std::string(121, '0') + "E-4999"), Extended()));
    EXPECT_TRUE(
        SameBits(TextToExtended("-" + digits + std::string(121, '0') + "E-4999"), kNegativeZero));
}

#if BRENNOLA_TEST_X87

// Round upward with a 53-bit significand, as a caller might have left it.
constexpr unsigned short kForeignControlWord = 0x0A7F;

// The caller's settings are foreign, and no exception flag is pending when
// the conversion starts: any flag afterwards is the conversion's own.
class ForeignSettingsTest : public CommaTest {
protected:
    void Install() {
        saved_.Restore();
        std::feclearexcept(FE_ALL_EXCEPT);
        test_support::SetX87ControlWord(kForeignControlWord);
    }
    void Uninstall() { saved_.Restore(); }

private:
    test_support::SavedFloatEnvironment saved_;
};

TEST_F(ForeignSettingsTest, ResultIsNearestAndSettingsComeBack) {
    struct Case {
        std::string_view text;
        Extended expected;
    };
    // One for each way to the result: one division, the mantissa rounded per
    // digit, and the exact slow path into the subnormals.
    const Case cases[] = {
        {"0,1", Binary(0xCCCCCCCCCCCCCCCDULL, -67)},
        {"184467440737095516175", Binary(0xA000000000000000ULL, 4)},
        {"1E-4940", Binary(0x663278E62, -16445)},
    };
    for (const Case& c : cases) {
        Install();
        const Extended result = TextToExtended(c.text);
        const unsigned short after = test_support::X87ControlWord();
        const unsigned flags = test_support::X87ExceptionFlags();
        Uninstall();
        EXPECT_TRUE(SameBits(result, c.expected)) << c.text;
        EXPECT_EQ(after, kForeignControlWord) << c.text;
        EXPECT_EQ(flags, 0U) << c.text;
    }
}

TEST_F(ForeignSettingsTest, RefusalLeavesSettingsAndNoFlags) {
    for (const std::string_view text : {"1E4933"sv, "1,5x"sv, "1,1897314953572317651E4932"sv}) {
        Install();
        const std::optional<std::string> refusal = FloatRefusal(text);
        const unsigned short after = test_support::X87ControlWord();
        const unsigned flags = test_support::X87ExceptionFlags();
        Uninstall();
        EXPECT_EQ(refusal, FloatMessage(text));
        EXPECT_EQ(after, kForeignControlWord) << text;
        EXPECT_EQ(flags, 0U) << text;
    }
}

#endif

#if BRENNOLA_TEST_LONG_DOUBLE_IS_EXTENDED
// glibc's strtold rounds correctly, so for mantissas that are exact (up to
// 19 digits) both must agree to the bit, on the slow path as on the fast one.
TEST_F(CommaTest, AgreesWithCorrectlyRoundedLibraryConversion) {
    const test_support::SavedFloatEnvironment saved;
    std::fesetenv(FE_DFL_ENV);
    struct Band {
        const char* name;
        int lowestPower;  // decimal magnitude of the values, roughly
        int highestPower;
        int count;
    };
    const Band bands[] = {
        {"whole range", -4975, 4940, 6000},
        {"subnormal", -4955, -4928, 3000},
        {"near overflow", 4925, 4933, 3000},
        {"single operation", -30, 30, 3000},
    };
    std::mt19937_64 random(0x5EED2024);
    std::vector<std::string> failures;
    for (const Band& band : bands) {
        std::uniform_int_distribution<int> power(band.lowestPower, band.highestPower);
        for (int i = 0; i < band.count; ++i) {
            const int length = std::uniform_int_distribution<int>(1, 19)(random);
            std::string digits;
            for (int d = 0; d < length; ++d) {
                digits += static_cast<char>(
                    '0' + std::uniform_int_distribution<int>(d == 0 ? 1 : 0, 9)(random));
            }
            const int integerDigits = std::uniform_int_distribution<int>(0, length)(random);
            const int exponent = power(random) - integerDigits;
            const bool negative = (random() & 1) != 0;
            const std::string sign = negative ? "-" : "";
            const std::string head =
                sign + digits.substr(0, static_cast<std::size_t>(integerDigits));
            const std::string tail = digits.substr(static_cast<std::size_t>(integerDigits)) + "E" +
                                     std::to_string(exponent);
            const std::string ours = head + "," + tail;
            const std::string theirs = head + "." + tail;

            const long double expected = std::strtold(theirs.c_str(), nullptr);
            const std::optional<std::string> refusal = FloatRefusal(ours);
            if (expected == std::numeric_limits<long double>::infinity() ||
                expected == -std::numeric_limits<long double>::infinity()) {
                if (refusal != FloatMessage(ours)) {
                    failures.push_back(std::string(band.name) + ": " + ours + " not refused");
                }
            } else if (refusal) {
                failures.push_back(std::string(band.name) + ": " + ours + " refused");
            } else {
                const ::testing::AssertionResult same =
                    SameBits(TextToExtended(ours), test_support::FromLongDouble(expected));
                if (!same) {
                    failures.push_back(std::string(band.name) + ": " + ours + " " + same.message());
                }
            }
        }
    }
    std::string report;
    for (std::size_t i = 0; i < failures.size() && i < 10; ++i) {
        report += failures[i] + "\n";
    }
    EXPECT_TRUE(failures.empty()) << failures.size() << " mismatches, first:\n" << report;
}
#endif

struct IntegerRow {
    const char* name;
    std::string_view text;
    std::int32_t expected;
};

const IntegerRow kIntegerRows[] = {
    {"Plain", "50", 50},
    {"LeadingBlanks", "  50", 50},
    {"PlusSign", "+50", 50},
    {"LeadingZero", "050", 50},
    {"MinusSign", "-50", -50},
    {"NegativeZero", "-0", 0},
    {"Largest", "2147483647", 2147483647},
    {"LargestWithLeadingZeros", "00000000002147483647", 2147483647},
    {"Smallest", "-2147483648", std::numeric_limits<std::int32_t>::min()},
    {"SmallestWithLeadingZeros", "-00000000002147483648", std::numeric_limits<std::int32_t>::min()},
    {"HexUpperCase", "$1F", 31},
    {"HexLowerCase", "$1f", 31},
    {"HexAfterBlankWithZeros", " $001F", 31},
    {"HexLargest", "$7FFFFFFF", 2147483647},
    {"HexTopBitIsSign", "$80000000", std::numeric_limits<std::int32_t>::min()},
    {"HexAllOnes", "$FFFFFFFF", -1},
    {"HexAllOnesLeadingZeros", "$00000000FFFFFFFF", -1},
    {"HexTenDigits", "$0000000100", 256},
    {"HexZero", "$0", 0},
};

class IntegerTest : public ::testing::TestWithParam<IntegerRow> {};

TEST_P(IntegerTest, GivesTheValue) {
    const IntegerRow& row = GetParam();
    EXPECT_EQ(TextToInteger(row.text), row.expected) << row.text;
}

INSTANTIATE_TEST_SUITE_P(Rows, IntegerTest, ::testing::ValuesIn(kIntegerRows),
                         test_support::RowName());

struct RefusedIntegerRow {
    const char* name;
    std::string_view text;
};

const RefusedIntegerRow kRefusedIntegerRows[] = {
    {"TrailingBlank", "50 "},
    {"InnerBlank", "5 0"},
    {"BlankAfterSign", "- 50"},
    {"Decimals", "5,0"},
    {"Exponent", "1E2"},
    {"CPrefix", "0x10"},
    {"LonePlus", "+"},
    {"LoneMinus", "-"},
    {"LoneDollar", "$"},
    {"Empty", ""},
    {"BlanksOnly", "   "},
    {"LeadingTab", "\t50"},
    {"EmbeddedNul",
     "5\0"
     "0"sv},
    {"NoBreakSpace",
     "\xC2\xA0"
     "50"},
    {"JustBeyondLargest", "2147483648"},
    {"JustBeyondSmallest", "-2147483649"},
    {"WouldWrapToZero", "4294967296"},
    {"ManyDigits", "99999999999999999999999"},
    {"Hex33Bits", "$100000000"},
    {"Hex33BitsAllOnes", "$1FFFFFFFF"},
    {"HexBadDigit", "$1G"},
    {"HexBlank", "$ 1"},
    {"HexTrailingBlank", "$1 "},
    {"MinusBeforeDollar", "-$10"},
    {"PlusBeforeDollar", "+$10"},
    {"MinusAfterDollar", "$-10"},
};

class RefusedIntegerTest : public ::testing::TestWithParam<RefusedIntegerRow> {};

TEST_P(RefusedIntegerTest, QuotesTheWholeText) {
    const RefusedIntegerRow& row = GetParam();
    EXPECT_EQ(IntegerRefusal(row.text), IntegerMessage(row.text));
}

INSTANTIATE_TEST_SUITE_P(Rows, RefusedIntegerTest, ::testing::ValuesIn(kRefusedIntegerRows),
                         test_support::RowName());

TEST(IntegerTextTest, RefusalMessageKeepsTheBlanks) {
    EXPECT_EQ(IntegerRefusal("  5 0"), "'  5 0' ist kein gültiger Integerwert");
}

}  // namespace
}  // namespace brennola
