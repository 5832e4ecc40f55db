// Numbers on screen follow the separators of the user's locale.
#include <gtest/gtest.h>

#include <locale.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "core/core.h"
#include "core/services/state.h"
#include "navigation/state.h"
#include "platform/os/hooks.h"
#include "support/temp_workdir.h"
#include "support/required.h"

namespace {

struct LocaleCase {
  const char* name;
  const char* positive;  // 1234.5 with 2 decimals
  const char* negative;  // -1234.5 with 2 decimals
  const char* data;      // 1234.5678 with 2 decimals
  const char* dataMore;  // the same with the scientific data shown
};
void PrintTo(const LocaleCase& c, std::ostream* os) { *os << c.name; }


class LocaleNumberTest : public ::testing::TestWithParam<LocaleCase> {
 protected:
  void SetUp() override {
    const char* name = GetParam().name;
    locale_t probe = newlocale(LC_ALL_MASK, name, locale_t(0));
    ORVEX_SKIP_UNLESS(probe, "locale " << name << " is not installed (scripts/setup generates it)");
    freelocale(probe);
    setenv("LC_ALL", name, 1);
    StartupPhase = 0;
    ReadLocaleFormat();
  }
};

TEST_P(LocaleNumberTest, SeparatorsAndDecimals) {
  const LocaleCase& c = GetParam();
  EXPECT_STREQ(FormatLocaleNumber(2, 1234.5), c.positive);
  EXPECT_STREQ(FormatLocaleNumber(2, -1234.5), c.negative);
  EXPECT_STREQ(FormatDataNumber(2, 1234.5678), c.data);
  ScientificDataShown = 1;
  EXPECT_STREQ(FormatDataNumber(2, 1234.5678), c.dataMore);
  EXPECT_STREQ(FormatLocaleNumber(2, 1234.5678), c.data) << "the locale formatter ignores the scientific data";
}

INSTANTIATE_TEST_SUITE_P(Locales, LocaleNumberTest,
                         ::testing::Values(LocaleCase{"en_US.UTF-8", "1,234.50", "-1,234.50", "1,234.57", "1,234.568"},
                                           LocaleCase{"de_DE.UTF-8", "1.234,50", "-1.234,50", "1.234,57", "1.234,568"}),
                         [](const auto& info) {
                           std::string n = info.param.name;
                           return n.substr(0, n.find('.'));
                         });

TEST(NumberFormatTest, ReadsTheLocaleOnceAndLogsItDuringStartUp) {
  testing_support::TempWorkdir dir;
  plat::hooks::numberSeparators = [] { return plat::hooks::NumberSeparators{",", " "}; };
  StartupPhase = 1;
  ReadLocaleFormat();
  EXPECT_EQ(dir.Read("bootlog.txt"), "Rflc1...Ok\r\nRflf2...Ok\r\n");
  EXPECT_EQ(NumberFormat.Grouping, 3u);
  EXPECT_EQ(NumberFormat.LeadingZero, 1u);
  EXPECT_EQ(NumberFormat.NegativeOrder, 1u);
  EXPECT_STREQ(FormatLocaleNumber(0, 9876543.4), "9 876 543");
  EXPECT_STREQ(FormatLocaleNumber(1, 0.25), "0,3");
  // Separators are read at start-up, not per call.
  plat::hooks::numberSeparators = [] { return plat::hooks::NumberSeparators{".", ","}; };
  EXPECT_STREQ(FormatLocaleNumber(1, 1000), "1 000,0");
  plat::hooks::numberSeparators = nullptr;
}

TEST(NumberFormatTest, OutOfRangeValuesGiveAnEmptyTextNotTheLastResult) {
  plat::hooks::numberSeparators = [] { return plat::hooks::NumberSeparators{".", ","}; };
  StartupPhase = 0;
  ReadLocaleFormat();
  EXPECT_STREQ(FormatLocaleNumber(2, 12.0), "12.00");
  EXPECT_STREQ(FormatLocaleNumber(2, 1e300), "");
  EXPECT_STREQ(FormatLocaleNumber(2, 12.0), "12.00");
  EXPECT_STREQ(FormatLocaleNumber(2, std::nan("")), "");
  plat::hooks::numberSeparators = nullptr;
}

}  // namespace
