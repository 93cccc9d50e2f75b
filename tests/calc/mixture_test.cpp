/*
 * Checks the commands of a petrol and oil mixture calculator against a table of named text fields
 * that stands in for the form. Each test fills the fields, runs a command and looks at the
 * captions written, the order of reads and writes, or the error raised. BtnMixRechnenClick writes
 * the oil amount; BtnKostenClick writes that first and then the price per litre of the mixture, so
 * a failure in between leaves the new amount beside the old price. The fixture pins a comma as
 * decimal mark, and the last test checks the constant for one thousandth in integer arithmetic.
 */
#include "calc/mixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "calc/errors.h"
#include "calc/uint128.h"
#include "support/field_table.h"
#include "support/pinned_mark.h"
#include "support/row_name.h"

namespace brennola {
namespace {

using test_support::FieldTable;

// No expected answer looks like this, so finding it in a panel shows that nothing was written
// there.
constexpr const char* kUntouched = "(vorher)";

class MixtureTest : public ::testing::Test {
protected:
    // Petrol amount, ratio, petrol price, pack price, pack size; both panels
    // start with a caption of their own so that a test sees what was kept.
    static FieldTable Inputs(std::string petrol, std::string ratio, std::string petrolPrice = "",
                             std::string packPrice = "", std::string packSize = "") {
        // The texts are set directly, which leaves the table's write log empty: the tests that
        // compare the log expect just the writes of the command.
        FieldTable fields;
        fields.texts = {{"EdtBenzin", petrol},
                        {"CbMix", ratio},
                        {"EdtBenzinpreis", petrolPrice},
                        {"EdtOelKosten", packPrice},
                        {"EdtOelPackungMenge", packSize},
                        {"POelmenge", kUntouched},
                        {"PEuroproliter", kUntouched}};
        return fields;
    }

private:
    // Held by the fixture for the length of each test, because the mark in force decides how the
    // inputs are parsed and how the price is written.
    test_support::PinnedMark mark_{','};
};

// An error kind by its class name, with its whole message.
struct Error {
    std::string kind;
    std::string message;

    // Lets an optional Error be compared as a whole, so a row checks kind and wording in one
    // expectation.
    friend bool operator==(const Error&, const Error&) = default;
};

void PrintTo(const Error& error, std::ostream* out) {
    *out << error.kind << " \"" << error.message << '"';
}

// Integer and floating-point division have separate kinds: a ratio of 0 raises EDivByZero, a pack
// size of 0 raises EZeroDivide. The texts are compared in full.
const Error kDivByZero{"EDivByZero", "Division durch Null"};
const Error kIntOverflow{"EIntOverflow", "Integer-Überlauf"};
const Error kInvalidOp{"EInvalidOp", "Fehler bei Fließkommaoperation"};
const Error kZeroDivide{"EZeroDivide", "Fließkommadivision durch Null"};
const Error kOverflow{"EOverflow", "Überlauf bei Fließkommaoperation"};

// The refusals name the offending text.
Error NoFloat(const std::string& text) {
    return {"EConvertError", "'" + text + "' ist kein gültiger Fließkommawert"};
}

Error NoInteger(const std::string& text) {
    return {"EConvertError", "'" + text + "' ist kein gültiger Integerwert"};
}

// Runs a command and gives what it raised, or nothing when it succeeded.
template <typename Command>
std::optional<Error> Raised(Command command) {
    // Takes just the Exception family; anything else escapes and fails the test. Kind and message
    // are copied into strings, since the exception is gone once the handler ends.
    try {
        command();
    } catch (const Exception& e) {
        return Error{e.ClassName(), e.Message()};
    }
    return std::nullopt;
}

struct OilRow {
    const char* name;
    const char* petrol;
    const char* ratio;
    const char* oilText;  // expected caption, or kUntouched when it raises
    std::optional<Error> error;
};

// WithParamInterface adds the parameter alone. TestWithParam would bring in ::testing::Test a
// second time, beside the one from MixtureTest.
class OilAmountTest : public MixtureTest, public ::testing::WithParamInterface<OilRow> {};

// The oil amount written, or the error raised with nothing written.
TEST_P(OilAmountTest, WritesItOrRaises) {
    const OilRow& row = GetParam();
    FieldTable fields = Inputs(row.petrol, row.ratio);
    // An empty optional on both sides means success, so this also catches an error in a row that
    // expects none.
    EXPECT_EQ(Raised([&] { BtnMixRechnenClick(fields); }), row.error);
    EXPECT_EQ(fields.texts["POelmenge"], row.oilText);
    EXPECT_EQ(fields.texts["PEuroproliter"], kUntouched);
    EXPECT_EQ(fields.texts["EdtBenzin"], row.petrol) << "inputs are never written";
}

// The litres times 1000 are rounded to a 32-bit integer, ties to even, and then divided by the
// ratio, cutting toward zero: 10 at 33 is 10000 / 33 = 303, and -5 at 3 is -5000 / 3 = -1666.
// Rounding comes first, so 2147483,6475 fails although its quotient by 50 would fit. 1E4929 times
// 1000 is still a finite extended and fails in the rounding; 1,2E4929 already overflows in the
// product.
const OilRow kOilRows[] = {
    {"TenLitresAtFifty", "10", "50", "200 ml", std::nullopt},
    {"TruncatesThirtyThree", "10", "33", "303 ml", std::nullopt},
    {"TenLitresAtTwentyFive", "10", "25", "400 ml", std::nullopt},
    {"NegativeTruncatesTowardZero", "-1", "33", "-30 ml", std::nullopt},
    {"NegativeRatio", "5", "-3", "-1666 ml", std::nullopt},
    {"NegativePetrol", "-5", "3", "-1666 ml", std::nullopt},
    {"TieToEvenDown", "0,0625", "1", "62 ml", std::nullopt},
    {"TieToEvenUp", "0,1875", "1", "188 ml", std::nullopt},
    {"ThousandfoldRoundsToTwoPointFive", "0,0025", "1", "2 ml", std::nullopt},
    {"ThousandfoldRoundsToThreePointFive", "0,0035", "1", "4 ml", std::nullopt},
    {"TinyAmount", "0,0004", "50", "0 ml", std::nullopt},
    {"LargestPetrol", "2147483,647", "50", "42949672 ml", std::nullopt},
    {"TieAboveRangeRaises", "2147483,6475", "50", kUntouched, kInvalidOp},
    {"TieAtLowerEndRoundsIn", "-2147483,6485", "1", "-2147483648 ml", std::nullopt},
    {"BelowRangeRaises", "-2147483,649", "1", kUntouched, kInvalidOp},
    {"MinimumByMinusOneOverflows", "-2147483,648", "-1", kUntouched, kIntOverflow},
    {"MinimumByOne", "-2147483,648", "1", "-2147483648 ml", std::nullopt},
    {"RatioZero", "10", "0", kUntouched, kDivByZero},
    {"RatioNoNumber", "10", "abc", kUntouched, NoInteger("abc")},
    {"PetrolEmpty", "", "50", kUntouched, NoFloat("")},
    {"FiniteProductFarOutside", "1E4929", "50", kUntouched, kInvalidOp},
    {"ProductBeyondExtended", "1,2E4929", "50", kUntouched, kOverflow},
    {"HexRatio", "10", "$32", "200 ml", std::nullopt},
};

INSTANTIATE_TEST_SUITE_P(EdgeCases, OilAmountTest, ::testing::ValuesIn(kOilRows),
                         test_support::RowName());

struct PriceRow {
    const char* name;
    const char* petrol;
    const char* ratio;
    const char* petrolPrice;
    const char* packPrice;
    const char* packSize;
    const char* oilText;
    const char* priceText;  // expected caption, or kUntouched when it raises
    std::optional<Error> error;
};

class MixturePriceTest : public MixtureTest, public ::testing::WithParamInterface<PriceRow> {};

// Both answers written, or a stop at the failing step with what came
// before it written.
TEST_P(MixturePriceTest, WritesBothOrStops) {
    const PriceRow& row = GetParam();
    FieldTable fields = Inputs(row.petrol, row.ratio, row.petrolPrice, row.packPrice, row.packSize);
    // The captions are checked after a failure too: most failing rows expect the oil amount to be
    // there already.
    EXPECT_EQ(Raised([&] { BtnKostenClick(fields); }), row.error);
    EXPECT_EQ(fields.texts["POelmenge"], row.oilText);
    EXPECT_EQ(fields.texts["PEuroproliter"], row.priceText);
}

// The price is the cost of petrol and oil over their joint volume. Typical: 10 l at 1,40 and 0,2 l
// at 5 cost 15, over 10,2 l that is 1,4706, shown as 1,471. Ratio -1 makes the volume 0, which
// with equal prices is 0/0 and so invalid. The result passes through thousandths in 32 bits, hence
// the failure near 2941176 euros. 1E39, and 1E38 for half a litre, overflow though an extended
// holds them: prices go through a narrower type.
const PriceRow kPriceRows[] = {
    {"Typical", "10", "50", "1,40", "5", "1", "200 ml", "1,471 €", std::nullopt},
    {"DearerOil", "10", "50", "1,40", "12,95", "1", "200 ml", "1,626 €", std::nullopt},
    {"RatioThirtyThree", "10", "33", "1,40", "5", "1", "303 ml", "1,506 €", std::nullopt},
    {"HalfLitrePack", "5", "25", "1,459", "8,99", "0,5", "200 ml", "2,094 €", std::nullopt},
    {"TrailingZerosRemoved", "20", "40", "1,699", "9,95", "1", "500 ml", "1,9 €", std::nullopt},
    {"WholeEuro", "1", "1", "1", "3", "1", "1000 ml", "2 €", std::nullopt},
    {"PriceTieToEvenDown", "1", "50", "0,0625", "0,0625", "1", "20 ml", "0,062 €", std::nullopt},
    {"PriceTieToEvenUp", "1", "50", "0,1875", "0,1875", "1", "20 ml", "0,188 €", std::nullopt},
    {"NegativePrice", "10", "50", "-1,40", "5", "1", "200 ml", "-1,275 €", std::nullopt},
    {"PetrolPriceNarrowsToZero", "10", "50", "1E-40", "0", "1", "200 ml", "0 €", std::nullopt},
    {"ZeroPackSize", "10", "50", "1,40", "5", "0", "200 ml", kUntouched, kZeroDivide},
    {"ZeroPackPriceAndSize", "10", "50", "1,40", "0", "0", "200 ml", kUntouched, kInvalidOp},
    {"NoPetrol", "0", "50", "1,40", "5", "1", "0 ml", kUntouched, kInvalidOp},
    {"RatioMinusOne", "10", "-1", "1,40", "5", "1", "-10000 ml", kUntouched, kZeroDivide},
    {"RatioMinusOneEqualPrices", "10", "-1", "2", "2", "1", "-10000 ml", kUntouched, kInvalidOp},
    {"PetrolPriceTooLarge", "10", "50", "1E39", "5", "1", "200 ml", kUntouched, kOverflow},
    {"OilPriceTooLarge", "10", "50", "1,40", "1E38", "0,5", "200 ml", kUntouched, kOverflow},
    {"PriceBeyondThirtyTwoBits", "10", "50", "3000000", "5", "1", "200 ml", kUntouched, kInvalidOp},
    {"LargestPriceInRange", "10", "50", "2147483,6", "0", "1", "200 ml", "2105376,078 €",
     std::nullopt},
    {"PetrolPriceNoNumber", "10", "50", "1.40", "5", "1", "200 ml", kUntouched, NoFloat("1.40")},
    {"PackPriceEmpty", "10", "50", "1,40", "", "1", "200 ml", kUntouched, NoFloat("")},
    {"PackSizeNoNumber", "10", "50", "1,40", "5", "x", "200 ml", kUntouched, NoFloat("x")},
    {"OilAmountFailsFirst", "10", "0", "1,40", "5", "1", kUntouched, kUntouched, kDivByZero},
};

INSTANTIATE_TEST_SUITE_P(EdgeCases, MixturePriceTest, ::testing::ValuesIn(kPriceRows),
                         test_support::RowName());

TEST_F(MixtureTest, PriceReadsInTheStatedOrderAndWritesOilAmountFirst) {
    FieldTable fields = Inputs("10", "50", "1,40", "5", "1");
    BtnKostenClick(fields);
    // CbMix is read twice and EdtBenzin once. The log holds each read in turn, so an added,
    // dropped or moved read fails here.
    const std::vector<std::string> reads = {"EdtBenzin",      "CbMix",        "CbMix",
                                            "EdtBenzinpreis", "EdtOelKosten", "EdtOelPackungMenge"};
    EXPECT_EQ(fields.reads, reads);
    const std::vector<std::pair<std::string, std::string>> writes = {{"POelmenge", "200 ml"},
                                                                     {"PEuroproliter", "1,471 €"}};
    EXPECT_EQ(fields.writes, writes);
}

TEST_F(MixtureTest, FailedPriceKeepsThePreviousPrice) {
    FieldTable fields = Inputs("10", "50", "1,40", "5", "1");
    BtnKostenClick(fields);
    fields.texts["EdtOelPackungMenge"] = "0";
    fields.texts["EdtBenzin"] = "20";
    // The new 20 litres give 20000 / 50 = 400 ml, written before the division of the pack price by
    // 0 raises. The price panel then still shows the answer for the earlier inputs.
    EXPECT_THROW(BtnKostenClick(fields), EZeroDivide);
    EXPECT_EQ(fields.texts["POelmenge"], "400 ml");
    EXPECT_EQ(fields.texts["PEuroproliter"], "1,471 €");
}

TEST_F(MixtureTest, ClearEmptiesPetrolAndBothAnswersOnly) {
    FieldTable fields = Inputs("10", "50", "1,40", "5", "1");
    // A field that the calculation does not read, added to see that clearing leaves it alone.
    fields.texts["CbBenzin"] = "Normal";
    BtnKostenClick(fields);
    // A copy, not a reference, since the next command changes the table. The write log is emptied
    // as well, so that it holds the writes of the clearing alone.
    const auto before = fields.texts;
    fields.writes.clear();
    Neu1Click(fields);

    const std::vector<std::pair<std::string, std::string>> writes = {
        {"EdtBenzin", ""}, {"POelmenge", ""}, {"PEuroproliter", ""}};
    EXPECT_EQ(fields.writes, writes);
    for (const auto& [name, text] : fields.texts) {
        const bool cleared = name == "EdtBenzin" || name == "POelmenge" || name == "PEuroproliter";
        // A field that the command had newly added would be missing from the copy, and at() would
        // throw and fail the test.
        EXPECT_EQ(text, cleared ? "" : before.at(name)) << name;
    }
}

TEST_F(MixtureTest, SeparatorSwitchBetweenCalculations) {
    FieldTable fields = Inputs("10", "50", "1,40", "5", "1");
    BtnKostenClick(fields);
    EXPECT_EQ(fields.texts["PEuroproliter"], "1,471 €");

    // Takes over from the fixture's comma until the end of this test. The mark is looked up at
    // each calculation, not once at the start.
    const test_support::PinnedMark fullStop('.');
    EXPECT_THROW(BtnKostenClick(fields), EConvertError) << "a comma is no separator any more";
    fields.texts["EdtBenzinpreis"] = "1.40";
    // 1500 / 50 gives 30 ml. The price per litre depends on the ratio and not on the amount, so it
    // is the same 1.471 as before, now written with a full stop.
    fields.texts["EdtBenzin"] = "1.5";
    BtnKostenClick(fields);
    EXPECT_EQ(fields.texts["POelmenge"], "30 ml");
    EXPECT_EQ(fields.texts["PEuroproliter"], "1.471 €");
}

TEST(ThousandthFactorTest, IsTheExtendedNearestToOneThousandth) {
    const ExtendedBits bits = ThousandthFactor().Bits();
    ASSERT_FALSE(bits.negative);
    // d = m × 2^-73 with 2^63 ≤ m < 2^64. Nearest to 1/1000 means
    // |1000·m − 2^73| < 500, checked in exact integer arithmetic.
    ASSERT_EQ(bits.exponent - ExtendedBits::kExponentBias - 63, -73);
    // The core's 128-bit integer: the compiler's where it has one, else the
    // pair of words that 32-bit targets use (tested on its own).
    const Uint128 scaled = Uint128{bits.significand} * 1000;
    // Neither number comes near 128 bits: with the significand below 2^64, the product stays below
    // 2^74.
    const Uint128 twoTo73 = Uint128{1} << 73;
    // The integers are unsigned, so the smaller is taken from the larger; the other way round the
    // difference would wrap to a huge value.
    const Uint128 distance = scaled > twoTo73 ? scaled - twoTo73 : twoTo73 - scaled;
    EXPECT_TRUE(distance < Uint128{500});
    // The two can never be equal, as 1000·m is divisible by 5 and a power of two is not. The
    // nearest value therefore lies on one side, and this pins which.
    EXPECT_TRUE(scaled < twoTo73) << "d lies below 0.001";
}

}  // namespace
}  // namespace brennola
