// config\fecha.sol: the seven lines the simulator writes, and what it takes back from the
// dialog's answer or keeps when the file is missing, short or damaged.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/services/state.h"
#include "navigation/navigation.h"
#include "navigation/state.h"
#include "platform/engine/engine.h"
#include "support/temp_workdir.h"

namespace {

// The simulator gets the path with a backslash while the tests read and write config/fecha.sol, so
// both spellings must lead to the same file.
const char* kPath = "config\\fecha.sol";

class DateFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::Init({plat::Renderer::Null});
    std::filesystem::create_directories("config");
  }
  void TearDown() override { plat::Shutdown(); }

  // 2024-02-29 12:05:09 offered and written.
  void Offer(int language) {
    LanguageFlag = language;
    const char* numbers[6] = {"2024", "2", "29", "12", "5", "9"};
    // Record 0 is not filled here: WriteDateFile sets it from LanguageFlag. The size 6 leaves room
    // for five characters and the terminator; the write adds the line feed.
    for (int r = 1; r <= 6; ++r) std::snprintf(DateFileRecords[r], 6, "%s", numbers[r - 1]);
    WriteDateFile(kPath);
  }
  // Compares numbers, not text: atoi stops at the line feed that ends a record, so "02\n" and
  // "2\n" both give 2. Record 0, the language, is left out.
  std::vector<int> Values() {
    std::vector<int> v;
    for (int r = 1; r <= 6; ++r) v.push_back(std::atoi(DateFileRecords[r]));
    return v;
  }

  testing_support::TempWorkdir dir_;
};

TEST_F(DateFileTest, WritesSevenLinesWithTheLanguageFirst) {
  Offer(1);
  EXPECT_EQ(dir_.Read("config/fecha.sol"), "1\r\n2024\r\n2\r\n29\r\n12\r\n5\r\n9\r\n");
  Offer(0);
  EXPECT_EQ(dir_.Read("config/fecha.sol"), "0\r\n2024\r\n2\r\n29\r\n12\r\n5\r\n9\r\n");
  EXPECT_STREQ(DateFileRecords[1], "2024\n");
  // A number longer than a record holds is cut to four characters, inside its record.
  std::snprintf(DateFileRecords[1], 6, "%s", "12345");
  WriteDateFile(kPath);
  EXPECT_STREQ(DateFileRecords[1], "1234\n");
  // Nine characters cover the language line (3) and the cut year with its line end (6).
  EXPECT_EQ(dir_.Read("config/fecha.sol").substr(0, 9), "0\r\n1234\r\n");
}

struct ReadCase {
  const char* name;
  const char* file;  // nullptr: no file
  std::vector<int> values;
};

// An answer is taken whole or not at all: in "month 13" the year 2000 is good by itself, yet the
// offered 2024 stays. The day is not checked against its month, so 31 April passes.
TEST_F(DateFileTest, ReadsTheAnswerOrKeepsTheOfferedDate) {
  const std::vector<int> offered = {2024, 2, 29, 12, 5, 9};
  const ReadCase cases[] = {
      {"the dialog's answer with leading zeros", "1\r\n2000\r\n02\r\n29\r\n05\r\n5\r\n09\r\n", {2000, 2, 29, 5, 5, 9}},
      {"line feeds alone", "0\n1999\n12\n31\n23\n59\n59\n", {1999, 12, 31, 23, 59, 59}},
      {"no line end after the last line", "0\n1999\n12\n31\n23\n59\n0", {1999, 12, 31, 23, 59, 0}},
      {"a day past its month", "0\r\n2023\r\n4\r\n31\r\n0\r\n0\r\n0\r\n", {2023, 4, 31, 0, 0, 0}},
      {"the range's ends", "0\r\n1800\r\n1\r\n1\r\n0\r\n0\r\n0\r\n", {1800, 1, 1, 0, 0, 0}},
      {"no file", nullptr, offered},
      {"six lines", "0\r\n2000\r\n1\r\n1\r\n0\r\n0\r\n", offered},
      {"a line over four characters", "0\r\n12345\r\n1\r\n1\r\n0\r\n0\r\n0\r\n", offered},
      {"letters", "0\r\nabc\r\n1\r\n1\r\n0\r\n0\r\n0\r\n", offered},
      {"month 13", "0\r\n2000\r\n13\r\n1\r\n0\r\n0\r\n0\r\n", offered},
      {"year 1799", "0\r\n1799\r\n1\r\n1\r\n0\r\n0\r\n0\r\n", offered},
      {"hour 24", "0\r\n2000\r\n1\r\n1\r\n24\r\n0\r\n0\r\n", offered},
      {"second 60", "0\r\n2000\r\n1\r\n1\r\n0\r\n0\r\n60\r\n", offered},
      {"day 0", "0\r\n2000\r\n1\r\n0\r\n0\r\n0\r\n0\r\n", offered},
      {"an empty line", "0\r\n2000\r\n1\r\n\r\n0\r\n0\r\n0\r\n", offered},
      {"a blank before the number", "0\r\n2000\r\n 1\r\n1\r\n0\r\n0\r\n0\r\n", offered},
      {"a sign", "0\r\n2000\r\n1\r\n1\r\n-0\r\n0\r\n0\r\n", offered},
      {"a language line over four characters", "00000\r\n2000\r\n1\r\n1\r\n0\r\n0\r\n0\r\n", offered},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Offering again resets the records, so no case sees what the one before it read. It also
    // writes the file, which is why the case without a file has to delete it.
    Offer(0);
    if (c.file)
      dir_.Write("config/fecha.sol", c.file);
    else
      std::remove("config/fecha.sol");
    ReadDateFile(kPath);
    EXPECT_EQ(Values(), c.values);
    // Taken or refused, an answer must leave each of the seven records as one to four characters
    // and a line feed, or as a bare line feed at the least.
    for (int r = 0; r < 7; ++r) {
      std::string record = DateFileRecords[r];
      EXPECT_TRUE(!record.empty() && record.size() <= 5 && record.back() == '\n') << r << " '" << record << "'";
    }
  }
}

// Values() skips record 0, so the language needs its own check: 0 is offered and the file answers
// 1.
TEST_F(DateFileTest, TheLanguageLineIsReadBackToo) {
  Offer(0);
  dir_.Write("config/fecha.sol", "1\r\n2000\r\n1\r\n1\r\n0\r\n0\r\n0\r\n");
  ReadDateFile(kPath);
  EXPECT_STREQ(DateFileRecords[0], "1\n");
}

}  // namespace
