#include "calc/regional_settings.h"

#include <gtest/gtest.h>

#include <locale.h>
#include <clocale>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace brennola {
namespace {

TEST(DecimalMarkFromRadixTest, OneByteOrTheFullStop) {
    EXPECT_EQ(DecimalMarkFromRadix(","), ',');
    EXPECT_EQ(DecimalMarkFromRadix("."), '.');
    EXPECT_EQ(DecimalMarkFromRadix(""), '.');
    EXPECT_EQ(DecimalMarkFromRadix(nullptr), '.');
    EXPECT_EQ(DecimalMarkFromRadix("\xD9\xAB"), '.') << "Arabic decimal separator, two bytes";
}

// Sets the locale variables for one test and puts them back afterwards.
class LocaleEnvironment : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : kNames) {
            const char* value = std::getenv(name);
            saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
            unsetenv(name);
        }
        savedMark_ = RegionalDecimalMark;
    }
    void TearDown() override {
        for (const auto& [name, value] : saved_) {
            if (value) {
                setenv(name, value->c_str(), 1);
            } else {
                unsetenv(name);
            }
        }
        RegionalDecimalMark = savedMark_;
    }
    static bool LocaleAvailable(const char* name) {
        locale_t probe = newlocale(LC_NUMERIC_MASK, name, static_cast<locale_t>(nullptr));
        if (probe == static_cast<locale_t>(nullptr)) {
            return false;
        }
        freelocale(probe);
        return true;
    }

private:
    static constexpr const char* kNames[] = {"LC_ALL", "LC_NUMERIC", "LANG"};
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
    char savedMark_ = '.';
};

TEST_F(LocaleEnvironment, GermanLocaleGivesComma) {
    if (!LocaleAvailable("de_DE.UTF-8")) {
        GTEST_SKIP() << "de_DE.UTF-8 is not generated on this machine";
    }
    setenv("LANG", "de_DE.UTF-8", 1);
    ReadRegionalSettings();
    EXPECT_EQ(RegionalDecimalMark, ',');
}

TEST_F(LocaleEnvironment, NumericCategoryOverridesLang) {
    if (!LocaleAvailable("de_DE.UTF-8")) {
        GTEST_SKIP() << "de_DE.UTF-8 is not generated on this machine";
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
    RegionalDecimalMark = ',';
    setenv("LC_ALL", "xx_NOWHERE.UTF-8", 1);
    ReadRegionalSettings();
    EXPECT_EQ(RegionalDecimalMark, '.');
}

TEST_F(LocaleEnvironment, ProcessLocaleStaysC) {
    setenv("LC_ALL", "de_DE.UTF-8", 1);
    ReadRegionalSettings();
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
}

}  // namespace
}  // namespace brennola
