#include "calc/mixture.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "calc/errors.h"
#include "calc/regional_settings.h"
#include "support/field_table.h"
#include "support/pinned_mark.h"

namespace brennola {
namespace {

using test_support::FieldTable;

constexpr const char* kUntouched = "(vorher)";

class MixtureTest : public ::testing::Test {
protected:
    // Petrol amount, ratio, petrol price, pack price, pack size; both panels
    // start with a caption of their own so that a test sees what was kept.
    static FieldTable Inputs(std::string petrol, std::string ratio, std::string petrolPrice = "",
                             std::string packPrice = "", std::string packSize = "") {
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
    test_support::PinnedMark mark_{','};
};

// Runs a command and gives the class name and message of what it raised, or
// nothing when it succeeded.
template <typename Command>
std::optional<std::pair<std::string, std::string>> Raised(Command command) {
    try {
        command();
    } catch (const Exception& e) {
        return std::pair<std::string, std::string>(e.ClassName(), e.Message());
    }
    return std::nullopt;
}

// Checks that exactly the expected error kind was raised, or none.
void ExpectRaised(const std::optional<std::pair<std::string, std::string>>& raised,
                  const char* error) {
    if (error == nullptr) {
        EXPECT_FALSE(raised) << raised->first << ": " << raised->second;
    } else if (!raised) {
        ADD_FAILURE() << "expected " << error << ", nothing was raised";
    } else {
        EXPECT_EQ(raised->first, error);
    }
}

struct OilRow {
    const char* name;
    const char* petrol;
    const char* ratio;
    const char* oilText;  // expected caption, or kUntouched when it raises
    const char* error;    // expected error kind, or nullptr
};

class OilAmountTest : public MixtureTest, public ::testing::WithParamInterface<OilRow> {};

TEST_P(OilAmountTest, WritesOilAmountOrRaises) {
    const OilRow& row = GetParam();
    FieldTable fields = Inputs(row.petrol, row.ratio);
    ExpectRaised(Raised([&] { BtnMixRechnenClick(fields); }), row.error);
    EXPECT_EQ(fields.texts["POelmenge"], row.oilText);
    EXPECT_EQ(fields.texts["PEuroproliter"], kUntouched);
    EXPECT_EQ(fields.texts["EdtBenzin"], row.petrol) << "inputs are never written";
}

const OilRow kOilRows[] = {
    {"TenLitresAtFifty", "10", "50", "200 ml", nullptr},
    {"TruncatesThirtyThree", "10", "33", "303 ml", nullptr},
    {"TenLitresAtTwentyFive", "10", "25", "400 ml", nullptr},
    {"NegativeTruncatesTowardZero", "-1", "33", "-30 ml", nullptr},
    {"NegativeRatio", "5", "-3", "-1666 ml", nullptr},
    {"NegativePetrol", "-5", "3", "-1666 ml", nullptr},
    {"TieToEvenDown", "0,0625", "1", "62 ml", nullptr},
    {"TieToEvenUp", "0,1875", "1", "188 ml", nullptr},
    {"ThousandfoldRoundsToTwoPointFive", "0,0025", "1", "2 ml", nullptr},
    {"ThousandfoldRoundsToThreePointFive", "0,0035", "1", "4 ml", nullptr},
    {"TinyAmount", "0,0004", "50", "0 ml", nullptr},
    {"LargestPetrol", "2147483,647", "50", "42949672 ml", nullptr},
    {"TieAboveRangeRaises", "2147483,6475", "50", kUntouched, "EInvalidOp"},
    {"TieAtLowerEndRoundsIn", "-2147483,6485", "1", "-2147483648 ml", nullptr},
    {"BelowRangeRaises", "-2147483,649", "1", kUntouched, "EInvalidOp"},
    {"MinimumByMinusOneOverflows", "-2147483,648", "-1", kUntouched, "EIntOverflow"},
    {"MinimumByOne", "-2147483,648", "1", "-2147483648 ml", nullptr},
    {"RatioZero", "10", "0", kUntouched, "EDivByZero"},
    {"RatioNoNumber", "10", "abc", kUntouched, "EConvertError"},
    {"PetrolEmpty", "", "50", kUntouched, "EConvertError"},
    {"FiniteProductFarOutside", "1E4929", "50", kUntouched, "EInvalidOp"},
    {"ProductBeyondExtended", "1,2E4929", "50", kUntouched, "EOverflow"},
    {"HexRatio", "10", "$32", "200 ml", nullptr},
};

INSTANTIATE_TEST_SUITE_P(EdgeCases, OilAmountTest, ::testing::ValuesIn(kOilRows),
                         [](const auto& info) { return std::string(info.param.name); });

struct PriceRow {
    const char* name;
    const char* petrol;
    const char* ratio;
    const char* petrolPrice;
    const char* packPrice;
    const char* packSize;
    const char* oilText;
    const char* priceText;  // expected caption, or kUntouched when it raises
    const char* error;
};

class MixturePriceTest : public MixtureTest, public ::testing::WithParamInterface<PriceRow> {};

TEST_P(MixturePriceTest, WritesBothAnswersOrStopsAtTheFailingStep) {
    const PriceRow& row = GetParam();
    FieldTable fields = Inputs(row.petrol, row.ratio, row.petrolPrice, row.packPrice, row.packSize);
    ExpectRaised(Raised([&] { BtnKostenClick(fields); }), row.error);
    EXPECT_EQ(fields.texts["POelmenge"], row.oilText);
    EXPECT_EQ(fields.texts["PEuroproliter"], row.priceText);
}

const PriceRow kPriceRows[] = {
    {"Typical", "10", "50", "1,40", "5", "1", "200 ml", "1,471 €", nullptr},
    {"DearerOil", "10", "50", "1,40", "12,95", "1", "200 ml", "1,626 €", nullptr},
    {"RatioThirtyThree", "10", "33", "1,40", "5", "1", "303 ml", "1,506 €", nullptr},
    {"HalfLitrePack", "5", "25", "1,459", "8,99", "0,5", "200 ml", "2,094 €", nullptr},
    {"TrailingZerosRemoved", "20", "40", "1,699", "9,95", "1", "500 ml", "1,9 €", nullptr},
    {"WholeEuro", "1", "1", "1", "3", "1", "1000 ml", "2 €", nullptr},
    {"PriceTieToEvenDown", "1", "50", "0,0625", "0,0625", "1", "20 ml", "0,062 €", nullptr},
    {"PriceTieToEvenUp", "1", "50", "0,1875", "0,1875", "1", "20 ml", "0,188 €", nullptr},
    {"NegativePrice", "10", "50", "-1,40", "5", "1", "200 ml", "-1,275 €", nullptr},
    {"PetrolPriceNarrowsToZero", "10", "50", "1E-40", "0", "1", "200 ml", "0 €", nullptr},
    {"ZeroPackSize", "10", "50", "1,40", "5", "0", "200 ml", kUntouched, "EZeroDivide"},
    {"ZeroPackPriceAndSize", "10", "50", "1,40", "0", "0", "200 ml", kUntouched, "EInvalidOp"},
    {"NoPetrol", "0", "50", "1,40", "5", "1", "0 ml", kUntouched, "EInvalidOp"},
    {"RatioMinusOne", "10", "-1", "1,40", "5", "1", "-10000 ml", kUntouched, "EZeroDivide"},
    {"RatioMinusOneEqualPrices", "10", "-1", "2", "2", "1", "-10000 ml", kUntouched, "EInvalidOp"},
    {"PetrolPriceTooLarge", "10", "50", "1E39", "5", "1", "200 ml", kUntouched, "EOverflow"},
    {"OilPriceTooLarge", "10", "50", "1,40", "1E38", "0,5", "200 ml", kUntouched, "EOverflow"},
    {"PriceBeyondThirtyTwoBits", "10", "50", "3000000", "5", "1", "200 ml", kUntouched,
     "EInvalidOp"},
    {"LargestPriceInRange", "10", "50", "2147483,6", "0", "1", "200 ml", "2105376,078 €", nullptr},
    {"PetrolPriceNoNumber", "10", "50", "1.40", "5", "1", "200 ml", kUntouched, "EConvertError"},
    {"PackPriceEmpty", "10", "50", "1,40", "", "1", "200 ml", kUntouched, "EConvertError"},
    {"PackSizeNoNumber", "10", "50", "1,40", "5", "x", "200 ml", kUntouched, "EConvertError"},
    {"OilAmountFailsFirst", "10", "0", "1,40", "5", "1", kUntouched, kUntouched, "EDivByZero"},
};

INSTANTIATE_TEST_SUITE_P(EdgeCases, MixturePriceTest, ::testing::ValuesIn(kPriceRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MixtureTest, PriceReadsInTheStatedOrderAndWritesOilAmountFirst) {
    FieldTable fields = Inputs("10", "50", "1,40", "5", "1");
    BtnKostenClick(fields);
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
    EXPECT_THROW(BtnKostenClick(fields), EZeroDivide);
    EXPECT_EQ(fields.texts["POelmenge"], "400 ml");
    EXPECT_EQ(fields.texts["PEuroproliter"], "1,471 €");
}

TEST_F(MixtureTest, ErrorMessagesNameTheOffendingText) {
    FieldTable fields = Inputs("", "50");
    try {
        BtnMixRechnenClick(fields);
        FAIL() << "no error";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "'' ist kein gültiger Fließkommawert");
    }
    fields = Inputs("10", "abc");
    try {
        BtnMixRechnenClick(fields);
        FAIL() << "no error";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "'abc' ist kein gültiger Integerwert");
    }
}

TEST_F(MixtureTest, ClearEmptiesPetrolAndBothAnswersOnly) {
    FieldTable fields = Inputs("10", "50", "1,40", "5", "1");
    fields.texts["CbBenzin"] = "Normal";
    BtnKostenClick(fields);
    const auto before = fields.texts;
    fields.writes.clear();
    Neu1Click(fields);

    const std::vector<std::pair<std::string, std::string>> writes = {
        {"EdtBenzin", ""}, {"POelmenge", ""}, {"PEuroproliter", ""}};
    EXPECT_EQ(fields.writes, writes);
    for (const auto& [name, text] : fields.texts) {
        const bool cleared = name == "EdtBenzin" || name == "POelmenge" || name == "PEuroproliter";
        EXPECT_EQ(text, cleared ? "" : before.at(name)) << name;
    }
}

TEST_F(MixtureTest, SeparatorSwitchBetweenCalculations) {
    FieldTable fields = Inputs("10", "50", "1,40", "5", "1");
    BtnKostenClick(fields);
    EXPECT_EQ(fields.texts["PEuroproliter"], "1,471 €");

    RegionalDecimalMark = '.';
    EXPECT_THROW(BtnKostenClick(fields), EConvertError) << "a comma is no separator any more";
    fields.texts["EdtBenzinpreis"] = "1.40";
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
    __extension__ using U128 = unsigned __int128;
    const U128 scaled = U128{bits.significand} * 1000;
    const U128 twoTo73 = U128{1} << 73;
    const U128 distance = scaled > twoTo73 ? scaled - twoTo73 : twoTo73 - scaled;
    EXPECT_LT(distance, U128{500});
    EXPECT_LT(scaled, twoTo73) << "d lies below 0.001";
}

}  // namespace
}  // namespace brennola
