// The 56 settings records as the small programs read and write them, and the language.
#include <gtest/gtest.h>

#include <string>

#include "menu/menu.h"
#include "menu/state.h"
#include "support/dialog_program.h"
#include "support/temp_workdir.h"

namespace {

TEST(SettingsRecordsTest, ReadsAndWritesAllFiftySixRecords) {
  testing_support::TempWorkdir dir;
  std::string file = testing_support::SettingsFile({{0, "1024"}, {14, "1   "}, {41, "CSOA"}, {55, "LAST"}});
  dir.Write("config/config.sol", file);
  ReadConfigLines();
  EXPECT_EQ(ConfigLines[0], "1024");
  EXPECT_EQ(ConfigLines[41], "CSOA");
  EXPECT_EQ(ConfigLines[55], "LAST");
  WriteConfigLines();
  EXPECT_EQ(dir.Read("config/config.sol"), file);
  EXPECT_EQ(file.size(), 336u);
}

TEST(SettingsRecordsTest, ShortFileIsAnError) {
  testing_support::TempWorkdir dir;
  dir.Write("config/config.sol", "1024\r\nhitx\r\n");
  try {
    ReadConfigLines();
    ADD_FAILURE();
  } catch (const forms::FormError& e) {
    EXPECT_EQ(e.number, forms::err::kInputPastEnd);
  }
}

TEST(SettingsRecordsTest, LanguageRecordIsAStrictNumber) {
  struct Case {
    const char* record;
    bool spanish;
  } cases[] = {{"0   ", false}, {"1   ", true}, {"2   ", true}, {" 0", false}};
  for (const Case& c : cases) {
    ConfigLines[14] = c.record;
    EXPECT_EQ(SpanishLanguage(), c.spanish) << c.record;
  }
  ConfigLines[14] = "es  ";
  EXPECT_THROW(SpanishLanguage(), forms::FormError);
}

}  // namespace
