// The web page's C interface over the commands: what goes in as field texts
// comes out as the window's panel texts, or as the error number, kind and
// box text; the same program runs natively and under node.

#include "web/brennola_web.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "support/row_name.h"

namespace {

// The interface takes the text with its length, so zero bytes pass through; the control name is
// copied into a std::string first because a string_view need not end in a zero. A failed assertion
// here leaves only this helper, and the calling test runs on with the failure recorded.
void Set(std::string_view control, std::string_view text) {
    ASSERT_EQ(brennola_set_text(std::string(control).c_str(), text.data(), text.size()), 0)
        << control;
}

// Copies by length rather than up to the first zero byte, so a text with a zero inside comes back
// whole. An unknown control gives an empty text.
std::string Text(const char* control) {
    return std::string(brennola_text(control), brennola_text_length(control));
}

std::string ErrorText() {
    return std::string(brennola_error_text(), brennola_error_text_length());
}

// Every control the commands read or write, so that no row sees another's.
void Fields(std::string_view petrol, std::string_view ratio, std::string_view petrolPrice = "",
            std::string_view packPrice = "", std::string_view packSize = "") {
    Set("EdtBenzin", petrol);
    Set("CbMix", ratio);
    Set("EdtBenzinpreis", petrolPrice);
    Set("EdtOelKosten", packPrice);
    Set("EdtOelPackungMenge", packSize);
    // The interface functions take no handle, so the texts outlive a test; without these two lines
    // an earlier row's answer could pass for this one's.
    Set("POelmenge", "");
    Set("PEuroproliter", "");
}

class WebInterfaceTest : public ::testing::Test {
protected:
    // The separator is shared by the whole program and other tests change it, so each test of this
    // fixture starts again from the comma.
    void SetUp() override { brennola_set_decimal_separator(","); }
};

// 10 litres at 1:50 take 10000 / 50 = 200 ml of oil. The price is (10 × 1.40 + 0.2 × 5) / 10.2 =
// 1.4706, shown as 1,471.
TEST_F(WebInterfaceTest, OilAndPriceOfTheTypicalMixture) {
    Fields("10", "50", "1,40", "5", "1");
    ASSERT_EQ(brennola_run("BtnMixRechnen"), BRENNOLA_OK);
    EXPECT_EQ(Text("POelmenge"), "200 ml");
    // The first command leaves the price panel alone, even though the price fields are filled.
    EXPECT_EQ(Text("PEuroproliter"), "");
    EXPECT_STREQ(brennola_error_kind(), "");

    ASSERT_EQ(brennola_run("BtnKosten"), BRENNOLA_OK);
    EXPECT_EQ(Text("POelmenge"), "200 ml");
    EXPECT_EQ(Text("PEuroproliter"), "1,471 €");
    // A command writes its results only; the inputs stay as typed.
    EXPECT_EQ(Text("EdtBenzin"), "10");
}

// One failing input with what must be seen of it. The petrol price of 1,40 and the pack price of 5
// are the same for every row and are set by the test itself.
struct ErrorRow {
    const char* name;
    const char* command;
    const char* petrol;
    const char* ratio;
    const char* packSize;
    int number;
    const char* kind;
    const char* text;  // as the box shows it, with its full stop
    const char* oil;   // what the oil panel shows afterwards
};

// Every kind a command raises, through the interface.
const ErrorRow kErrorRows[] = {
    {"NoFloat", "BtnMixRechnen", "abc", "50", "1", BRENNOLA_ECONVERTERROR, "EConvertError",
     "'abc' ist kein gültiger Fließkommawert.", ""},
    {"NoInteger", "BtnMixRechnen", "10", "x", "1", BRENNOLA_ECONVERTERROR, "EConvertError",
     "'x' ist kein gültiger Integerwert.", ""},
    {"DivByZero", "BtnMixRechnen", "10", "0", "1", BRENNOLA_EDIVBYZERO, "EDivByZero",
     "Division durch Null.", ""},
    {"IntOverflow", "BtnMixRechnen", "-2147483,648", "-1", "1", BRENNOLA_EINTOVERFLOW,
     "EIntOverflow", "Integer-Überlauf.", ""},
    {"InvalidOp", "BtnMixRechnen", "3000000", "50", "1", BRENNOLA_EINVALIDOP, "EInvalidOp",
     "Fehler bei Fließkommaoperation.", ""},
    {"Overflow", "BtnMixRechnen", "1,2E4929", "50", "1", BRENNOLA_EOVERFLOW, "EOverflow",
     "Überlauf bei Fließkommaoperation.", ""},
    // The price fails after the oil amount is written, which stays.
    {"ZeroDivide", "BtnKosten", "10", "50", "0", BRENNOLA_EZERODIVIDE, "EZeroDivide",
     "Fließkommadivision durch Null.", "200 ml"},
};

class WebErrorTest : public WebInterfaceTest, public ::testing::WithParamInterface<ErrorRow> {};

// The amount is petrol × 1000 / ratio, and the rows fail at different steps of it. -2147483,648
// with -1 gives 2147483648, one more than a 32-bit integer holds; 3000000 gives 3000000000 before
// the division, also too large; 1,2E4929 gives 1.2E4932, just past the largest 80-bit extended
// value.
TEST_P(WebErrorTest, GivesKindAndBoxText) {
    const ErrorRow& row = GetParam();
    Fields(row.petrol, row.ratio, "1,40", "5", row.packSize);
    EXPECT_EQ(brennola_run(row.command), row.number);
    EXPECT_STREQ(brennola_error_kind(), row.kind);
    EXPECT_EQ(ErrorText(), row.text);
    EXPECT_EQ(Text("POelmenge"), row.oil);
    // No row reaches a price, not even the one whose oil amount succeeds.
    EXPECT_EQ(Text("PEuroproliter"), "");
}

INSTANTIATE_TEST_SUITE_P(Rows, WebErrorTest, ::testing::ValuesIn(kErrorRows),
                         brennola::test_support::RowName());

TEST_F(WebInterfaceTest, AnErrorIsForgottenByTheNextCommand) {
    Fields("abc", "50");
    ASSERT_EQ(brennola_run("BtnMixRechnen"), BRENNOLA_ECONVERTERROR);
    // Only the petrol text is replaced; the ratio of 50 is still there from the failed run.
    Set("EdtBenzin", "10");
    ASSERT_EQ(brennola_run("BtnMixRechnen"), BRENNOLA_OK);
    EXPECT_STREQ(brennola_error_kind(), "");
    EXPECT_EQ(ErrorText(), "");
}

TEST_F(WebInterfaceTest, AnAnswerStaysUntilReplacedOrCleared) {
    Fields("10", "50", "1,40", "5", "1");
    ASSERT_EQ(brennola_run("BtnKosten"), BRENNOLA_OK);
    Set("EdtBenzin", "abc");
    ASSERT_EQ(brennola_run("BtnMixRechnen"), BRENNOLA_ECONVERTERROR);
    // The conversion fails before anything is written, so both panels still show the answer for 10
    // litres.
    EXPECT_EQ(Text("POelmenge"), "200 ml");
    EXPECT_EQ(Text("PEuroproliter"), "1,471 €");

    // The command empties the petrol amount and both results but keeps the ratio and the prices
    // for the next calculation.
    ASSERT_EQ(brennola_run("Neu1"), BRENNOLA_OK);
    EXPECT_EQ(Text("EdtBenzin"), "");
    EXPECT_EQ(Text("POelmenge"), "");
    EXPECT_EQ(Text("PEuroproliter"), "");
    EXPECT_EQ(Text("CbMix"), "50");
    EXPECT_EQ(Text("EdtOelKosten"), "5");
}

// The radix is what the caller passes in; the mark is the single character that then applies,
// which differs when the radix is not exactly one byte long.
struct SeparatorRow {
    const char* name;
    const char* radix;
    char mark;
    const char* petrol;
    const char* oil;  // empty: refused
};

const SeparatorRow kSeparatorRows[] = {
    {"GermanComma", ",", ',', "1,5", "30 ml"},
    {"GermanRefusesFullStop", ",", ',', "1.5", ""},
    {"EnglishFullStop", ".", '.', "1.5", "30 ml"},
    {"EnglishRefusesComma", ".", '.', "1,5", ""},
    // Arabic's separator is two bytes: the full stop applies.
    {"TwoBytesGiveFullStop", "\xD9\xAB", '.', "1.5", "30 ml"},
    {"EmptyGivesFullStop", "", '.', "1.5", "30 ml"},
};

class WebSeparatorTest : public ::testing::TestWithParam<SeparatorRow> {};

// Setting the separator must come before the run, since the field texts are read as numbers only
// then. 1.5 litres at 1:50 make 1500 / 50 = 30 ml.
TEST_P(WebSeparatorTest, ReadsWithTheMarkItWasGiven) {
    const SeparatorRow& row = GetParam();
    brennola_set_decimal_separator(row.radix);
    EXPECT_EQ(brennola_decimal_separator(), row.mark);
    Fields(row.petrol, "50");
    const int status = brennola_run("BtnMixRechnen");
    EXPECT_EQ(Text("POelmenge"), row.oil);
    // An empty expected oil text starts with its terminating zero, which counts as false and so
    // selects the conversion error.
    EXPECT_EQ(status, *row.oil ? BRENNOLA_OK : BRENNOLA_ECONVERTERROR);
}

INSTANTIATE_TEST_SUITE_P(Rows, WebSeparatorTest, ::testing::ValuesIn(kSeparatorRows),
                         brennola::test_support::RowName());

// The mark serves both directions: 1.40 is read with the full stop, and the result is written with
// it.
TEST_F(WebInterfaceTest, WritesWithTheMarkInUse) {
    brennola_set_decimal_separator(".");
    Fields("10", "50", "1.40", "5", "1");
    ASSERT_EQ(brennola_run("BtnKosten"), BRENNOLA_OK);
    EXPECT_EQ(Text("PEuroproliter"), "1.471 €");
}

// A text goes in whole: a zero byte, a line break and UTF-8 come back
// unchanged in the message that quotes it.
TEST_F(WebInterfaceTest, TextsKeepEveryByte) {
    // The octal escape ends after three digits, so the 2 is a character of its own. The length
    // must be given, as the constructor would otherwise stop at the zero byte: five single bytes,
    // four for the emoji and two for the umlaut make 11.
    const std::string petrol("1\0002 \n🔥ü", 11);
    Fields(petrol, "50");
    ASSERT_EQ(brennola_run("BtnMixRechnen"), BRENNOLA_ECONVERTERROR);
    EXPECT_EQ(ErrorText(), "'" + petrol + "' ist kein gültiger Fließkommawert.");
    EXPECT_EQ(Text("EdtBenzin"), petrol);
}

TEST_F(WebInterfaceTest, UnknownNamesAreRefused) {
    EXPECT_EQ(brennola_set_text("Label1", "x", 1), -1);
    EXPECT_EQ(brennola_set_text("", "x", 1), -1);
    EXPECT_EQ(Text("Label1"), "");
    Fields("abc", "50");
    ASSERT_EQ(brennola_run("BtnMixRechnen"), BRENNOLA_ECONVERTERROR);
    // The failed run before this leaves an error behind, so the empty kind below shows that even
    // an unknown command clears it.
    EXPECT_EQ(brennola_run("Beenden1"), BRENNOLA_UNKNOWN_COMMAND);
    EXPECT_STREQ(brennola_error_kind(), "");
    EXPECT_EQ(Text("EdtBenzin"), "abc");
}

}  // namespace
