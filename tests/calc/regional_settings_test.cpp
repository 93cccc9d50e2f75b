#include "calc/regional_settings.h"

#include <gtest/gtest.h>

#include <string>

#include "support/pinned_mark.h"
#include "support/row_name.h"

#if defined(_WIN32)
#include <windows.h>

#include <ostream>
#else
#include <locale.h>
#include <clocale>
#include <cstdlib>
#include <optional>
#include <vector>
#endif

namespace brennola {
namespace {

TEST(DecimalMarkFromRadixTest, OneByteOrTheFullStop) {
    EXPECT_EQ(DecimalMarkFromRadix(","), ',');
    EXPECT_EQ(DecimalMarkFromRadix("."), '.');
    EXPECT_EQ(DecimalMarkFromRadix(""), '.');
    EXPECT_EQ(DecimalMarkFromRadix(nullptr), '.');
    EXPECT_EQ(DecimalMarkFromRadix("\xD9\xAB"), '.') << "Arabic decimal separator, two bytes";
}

#if !defined(_WIN32)
// Sets the locale variables for one test and puts them back afterwards.
class LocaleEnvironment : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : kNames) {
            const char* value = std::getenv(name);
            saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
            unsetenv(name);
        }
    }
    void TearDown() override {
        for (const auto& [name, value] : saved_) {
            if (value) {
                setenv(name, value->c_str(), 1);
            } else {
                unsetenv(name);
            }
        }
    }
    static bool LocaleKnown(const char* name) {
        locale_t probe = newlocale(LC_NUMERIC_MASK, name, static_cast<locale_t>(nullptr));
        if (probe == static_cast<locale_t>(nullptr)) {
            return false;
        }
        freelocale(probe);
        return true;
    }
    // Empty when the locale's own data is there; else why not. A C library
    // that takes a name no locale has (WebAssembly's) gives every name the
    // C locale's data, so there a name it takes says nothing.
    static std::string LocaleMissing(const char* name) {
        if (LocaleKnown("xx_NOWHERE.UTF-8")) {
            return "this C library takes any locale name and has no locale data";
        }
        if (!LocaleKnown(name)) {
            return std::string(name) + " is not generated on this machine";
        }
        return {};
    }

private:
    static constexpr const char* kNames[] = {"LC_ALL", "LC_NUMERIC", "LANG"};
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
    // A mark no locale gives, so that each reading must write its own.
    test_support::PinnedMark mark_{'?'};
};

TEST_F(LocaleEnvironment, GermanLocaleGivesComma) {
    if (const std::string missing = LocaleMissing("de_DE.UTF-8"); !missing.empty()) {
        GTEST_SKIP() << missing;
    }
    setenv("LANG", "de_DE.UTF-8", 1);
    ReadRegionalSettings();
    EXPECT_EQ(RegionalDecimalMark, ',');
}

TEST_F(LocaleEnvironment, NumericCategoryOverridesLang) {
    if (const std::string missing = LocaleMissing("de_DE.UTF-8"); !missing.empty()) {
        GTEST_SKIP() << missing;
    }
    setenv("LANG", "de_DE.UTF-8", 1);
    setenv("LC_NUMERIC", "C.UTF-8", 1);
    ReadRegionalSettings();
    EXPECT_EQ(RegionalDecimalMark, '.');
    setenv("LC_ALL", "de_DE.UTF-8", 1);
    ReadRegionalSettings();
    EXPECT_EQ(RegionalDecimalMark, ',');
}

TEST_F(LocaleEnvironment, UnknownLocaleGivesFullStop) {
    setenv("LC_ALL", "xx_NOWHERE.UTF-8", 1);
    ReadRegionalSettings();
    EXPECT_EQ(RegionalDecimalMark, '.');
}

TEST_F(LocaleEnvironment, ProcessLocaleStaysC) {
    setenv("LC_ALL", "de_DE.UTF-8", 1);
    ReadRegionalSettings();
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
}
#else
// One row: the thread's locale, and a decimal separator of the user's own
// when the row sets one (through the Control Panel's setting, which applies
// to the user's default locale only).
struct WindowsRegion {
    const char* name;
    LCID locale;
    const char* userDecimal;
    char expected;
};

void PrintTo(const WindowsRegion& row, std::ostream* out) {
    *out << row.name;
}

const LCID kGerman = MAKELCID(MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN), SORT_DEFAULT);
const LCID kEnglish = MAKELCID(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), SORT_DEFAULT);

const WindowsRegion kWindowsRegions[] = {
    {"German", kGerman, nullptr, ','},
    {"English", kEnglish, nullptr, '.'},
    {"UserSeparator", LOCALE_USER_DEFAULT, ";", ';'},
    // Does not fit the buffer of two: the call fails, whatever it left there.
    {"UserSeparatorOfTwoCharacters", LOCALE_USER_DEFAULT, "<>", '.'},
};

// Puts the thread's locale, the user's separator and the mark back after
// each row. The user's settings are the same for every process, so ctest
// runs these rows one at a time.
class WindowsRegionTest : public ::testing::TestWithParam<WindowsRegion> {
protected:
    void SetUp() override {
        savedLocale_ = GetThreadLocale();
        ASSERT_GT(GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, savedDecimal_,
                                 sizeof savedDecimal_),
                  0);
    }
    void TearDown() override {
        if (GetParam().userDecimal != nullptr && savedDecimal_[0] != 0) {
            SetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, savedDecimal_);
        }
        SetThreadLocale(savedLocale_);
    }

private:
    LCID savedLocale_ = 0;
    char savedDecimal_[8] = {};
    // A mark no setting gives, so that the reading must write its own.
    test_support::PinnedMark mark_{'?'};
};

TEST_P(WindowsRegionTest, ThreadLocaleGivesTheMark) {
    const WindowsRegion& row = GetParam();
    if (row.userDecimal != nullptr) {
        ASSERT_TRUE(SetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, row.userDecimal));
    }
    ASSERT_TRUE(SetThreadLocale(row.locale));
    ReadRegionalSettings();
    EXPECT_EQ(RegionalDecimalMark, row.expected);
}

INSTANTIATE_TEST_SUITE_P(Rows, WindowsRegionTest, ::testing::ValuesIn(kWindowsRegions),
                         test_support::RowName());
#endif

}  // namespace
}  // namespace brennola
