// config/config.sol: exact widths on disk, the quality caps, CR LF and LF alike, and what a
// missing, short, damaged or wrong-width file (or something else in its place) gets.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "core/core.h"
#include "core/services/state.h"
#include "platform/os/messagebox.h"
#include "support/temp_workdir.h"
#include "support/required.h"

namespace {

std::string Record(int r) { return std::string(SettingsRecords[r], 5); }

// The 56 lines of a file, each four characters and the given line end.
std::string SettingsText(const char* lineEnd, int changedRecord = -1, const char* changedText = nullptr) {
  std::string text;
  for (int r = 0; r < kSettingsRecordCount; ++r)
    text += std::string(r == changedRecord ? changedText : DefaultSettingsRecords[r]) + lineEnd;
  return text;
}

class SettingsFileTest : public ::testing::Test {
 protected:
  void SetUp() override { plat::test::ClearMessageBoxes(); }
  testing_support::TempWorkdir dir_;
};

TEST_F(SettingsFileTest, WrittenFileIs56LinesOfFourCharactersAndCrLf) {
  dir_.Write("config/config.sol", SettingsText("\r\n"));
  ReadSettingsFile(kSettingsPath);
  WriteSettingsFile(kSettingsPath);
  std::string bytes = dir_.Read("config/config.sol");
  ASSERT_EQ(bytes.size(), 336u);
  for (int r = 0; r < kSettingsRecordCount; ++r) {
    EXPECT_EQ(bytes.substr(r * 6, 4), DefaultSettingsRecords[r]) << "record " << r;
    EXPECT_EQ(bytes.substr(r * 6 + 4, 2), "\r\n") << "record " << r;
  }
  EXPECT_FALSE(dir_.Exists("config/config.sol.tmp"));
  EXPECT_TRUE(plat::test::MessageBoxes().empty());
}

TEST_F(SettingsFileTest, LfOnlyReadsTheSameAsCrLf) {
  dir_.Write("config/config.sol", SettingsText("\r\n"));
  ReadSettingsFile(kSettingsPath);
  SettingsRecord crlf[kSettingsRecordCount];
  std::memcpy(crlf, SettingsRecords, sizeof crlf);
  dir_.Write("config/config.sol", SettingsText("\n"));
  ReadSettingsFile(kSettingsPath);
  for (int r = 0; r < kSettingsRecordCount; ++r) EXPECT_EQ(Record(r), std::string(crlf[r], 5)) << "record " << r;
  EXPECT_EQ(Record(11), "muon\n");
  EXPECT_TRUE(plat::test::MessageBoxes().empty());
}

struct CapCase {
  int record;
  const char* stored;
  const char* capped;
};

void PrintTo(const CapCase& c, std::ostream* os) { *os << "record " << c.record << " " << c.stored; }

class QualityCapTest : public SettingsFileTest, public ::testing::WithParamInterface<CapCase> {};

TEST_P(QualityCapTest, AppliedOnReadingAndOnWriting) {
  const CapCase& c = GetParam();
  dir_.Write("config/config.sol", SettingsText("\r\n", c.record, c.stored));
  ReadSettingsFile(kSettingsPath);
  EXPECT_EQ(Record(c.record), std::string(c.capped) + "\n");

  // A record changed in memory after reading is capped by the writer too.
  std::memcpy(SettingsRecords[c.record], c.stored, 4);
  WriteSettingsFile(kSettingsPath);
  EXPECT_EQ(Record(c.record), std::string(c.capped) + "\n");
  EXPECT_EQ(dir_.Read("config/config.sol").substr(c.record * 6, 6), std::string(c.capped) + "\r\n");
}

INSTANTIATE_TEST_SUITE_P(Caps, QualityCapTest,
                         ::testing::Values(CapCase{3, "exob", "meob"}, CapCase{3, "hiob", "meob"},
                                           CapCase{3, "loob", "loob"}, CapCase{3, "meob", "meob"},
                                           CapCase{2, "hitx", "metx"}, CapCase{2, "lotx", "lotx"},
                                           CapCase{4, "sohw", "sode"}, CapCase{4, "sode", "sode"}));

TEST_F(SettingsFileTest, RecordZeroPassesThroughUnchanged) {
  dir_.Write("config/config.sol", SettingsText("\r\n", 0, "\xBAz#!"));
  ReadSettingsFile(kSettingsPath);
  WriteSettingsFile(kSettingsPath);
  EXPECT_EQ(dir_.Read("config/config.sol").substr(0, 6), "\xBAz#!\r\n");
}

// What stands at config\config.sol: nothing, a file of the case's bytes, a named pipe no
// program writes into, or a link to a device that never ends.
enum class Stands { Nothing, File, NamedPipe, LinkToZeros };

struct BadFileCase {
  const char* name;
  Stands stands;
  std::string bytes;
  int recordsKept;  // leading records taken from the file; the rest get their defaults
  const char* reportSays;
};

void PrintTo(const BadFileCase& c, std::ostream* os) { *os << c.name; }

std::string Truncated(size_t bytes) {
  std::string text;
  for (int r = 0; r < kSettingsRecordCount; ++r) text += std::string(r % 2 ? "ABCD" : "wxyz") + "\r\n";
  return text.substr(0, bytes);
}

class BadSettingsFileTest : public SettingsFileTest, public ::testing::WithParamInterface<BadFileCase> {};

TEST_P(BadSettingsFileTest, GetsAClearReportAndTheDefaultsAndTheFileIsKept) {
  const BadFileCase& c = GetParam();
  dir_.Write("config/color.sol", "");
  if (c.stands == Stands::File) dir_.Write("config/config.sol", c.bytes);
  if (c.stands == Stands::NamedPipe) {
    ASSERT_EQ(::mkfifo("config/config.sol", 0644), 0);
  }
  if (c.stands == Stands::LinkToZeros) {
    ASSERT_EQ(::symlink("/dev/zero", "config/config.sol"), 0);
  }
  ReadSettingsFile(kSettingsPath);

  for (int r = 0; r < kSettingsRecordCount; ++r) {
    std::string expected = r < c.recordsKept ? Truncated(336).substr(r * 6, 4) : DefaultSettingsRecords[r];
    if (r == 4) expected = "sode";
    EXPECT_EQ(Record(r), expected + "\n") << "record " << r;
  }
  ASSERT_EQ(plat::test::MessageBoxes().size(), 1u);
  EXPECT_EQ(plat::test::MessageBoxes()[0].title, "Warning:");
  EXPECT_NE(plat::test::MessageBoxes()[0].text.find(c.reportSays), std::string::npos) << plat::test::MessageBoxes()[0].text;
  EXPECT_NE(dir_.Read("bootlog.txt").find(c.reportSays), std::string::npos);

  // Read again at the next settings pass: not told a second time.
  ReadSettingsFile(kSettingsPath);
  EXPECT_EQ(plat::test::MessageBoxes().size(), 1u);

  // The reader never writes the user's file; a copy survives the next write.
  if (c.stands == Stands::File) {
    EXPECT_EQ(dir_.Read("config/config.sol"), c.bytes);
    EXPECT_EQ(dir_.Read("config/config.sol.damaged"), c.bytes);
  } else {
    EXPECT_FALSE(dir_.Exists("config/config.sol.damaged"));
  }
  // The writer puts a settings file in place of a missing or damaged one; a named pipe or a
  // link it could not read stays as it is, and nothing is written through it.
  WriteSettingsFile(kSettingsPath);
  struct stat st {};
  ASSERT_EQ(::lstat("config/config.sol", &st), 0);
  if (c.stands == Stands::NamedPipe) {
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
  } else if (c.stands == Stands::LinkToZeros) {
    EXPECT_TRUE(S_ISLNK(st.st_mode));
  } else {
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(dir_.Read("config/config.sol").size(), 336u);
  }
  if (c.stands == Stands::File) {
    EXPECT_EQ(dir_.Read("config/config.sol.damaged"), c.bytes);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, BadSettingsFileTest,
    ::testing::Values(BadFileCase{"Missing", Stands::Nothing, "", 0, "missing"},
                      BadFileCase{"Empty", Stands::File, "", 0, "incomplete (0 of 56"},
                      BadFileCase{"TenRecords", Stands::File, Truncated(60), 10, "incomplete (10 of 56"},
                      BadFileCase{"CutInsideRecord20", Stands::File, Truncated(20 * 6 + 2), 20, "incomplete (20 of 56"},
                      BadFileCase{"ZeroFilled", Stands::File, std::string(336, '\0'), 0, "damaged from line 1"},
                      BadFileCase{"DamagedFromRecord30", Stands::File, Truncated(30 * 6) + std::string(156, '\x01'), 30,
                                  "damaged from line 31"},
                      // A line split in two, and one a character short: the record holds the
                      // line end of the next line, and every later record is shifted onto one.
                      BadFileCase{"SplitFirstRecord", Stands::File, "wx\r\nyz\r\n" + Truncated(336).substr(6), 0,
                                  "damaged from line 1"},
                      BadFileCase{"ThreeCharacterRecord10", Stands::File, Truncated(60) + "wxy\r\n" + Truncated(336).substr(66),
                                  10, "damaged from line 11"},
                      BadFileCase{"NamedPipe", Stands::NamedPipe, "", 0, "cannot be read as a settings file"},
                      BadFileCase{"LinkToDevice", Stands::LinkToZeros, "", 0, "cannot be read as a settings file"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsFileTest, LastLineWithoutItsLineEndIsComplete) {
  std::string text = SettingsText("\r\n");
  text.resize(text.size() - 2);
  dir_.Write("config/config.sol", text);
  ReadSettingsFile(kSettingsPath);
  EXPECT_EQ(Record(55), "ACPA\n");
  EXPECT_TRUE(plat::test::MessageBoxes().empty());
}

TEST_F(SettingsFileTest, FailedWriteLeavesTheOldFileWhole) {
  std::string old = SettingsText("\r\n");
  dir_.Write("config/config.sol", old);
  ReadSettingsFile(kSettingsPath);
  // The temporary file cannot be created: a folder stands in its place.
  ASSERT_EQ(::mkdir("config/config.sol.tmp", 0755), 0);
  std::memcpy(SettingsRecords[11], "muof", 4);
  WriteSettingsFile(kSettingsPath);
  EXPECT_EQ(dir_.Read("config/config.sol"), old);
  EXPECT_NE(dir_.Read("bootlog.txt").find("Cannot write config\\config.sol"), std::string::npos);
}

TEST_F(SettingsFileTest, TheShippedFileReadsCleanly) {
  const char* run = std::getenv("ORVEX_RUN_DIR");
  std::ifstream shipped(std::string(run ? run : ".") + "/config/config.sol", std::ios::binary);
  ORVEX_SKIP_UNLESS(shipped, "no run folder built");
  std::ostringstream bytes;
  bytes << shipped.rdbuf();
  dir_.Write("config/config.sol", bytes.str());
  ReadSettingsFile(kSettingsPath);
  EXPECT_TRUE(plat::test::MessageBoxes().empty());
  for (int r = 0; r < kSettingsRecordCount; ++r) EXPECT_EQ(Record(r), std::string(DefaultSettingsRecords[r]) + "\n");
}

struct NumberCase {
  int value;
  const char* record;
};

TEST(SettingsNumberRecord, DigitsPaddedWithBlanksToFourCharacters) {
  for (NumberCase c : {NumberCase{0, "0   \n"}, NumberCase{5, "5   \n"}, NumberCase{55, "55  \n"},
                       NumberCase{100, "100 \n"}, NumberCase{-330, "-330\n"}, NumberCase{12345, "1234\n"}}) {
    SetNumberRecord(30, c.value);
    EXPECT_EQ(std::string(SettingsRecords[30], 6), std::string(c.record, 6)) << c.value;
  }
}

}  // namespace
