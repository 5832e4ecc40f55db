// The media-pack reader: members taken in order, written where the loader names them, and a
// damaged pack stopped without writing or loading half a member.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/core.h"
#include "core/services/state.h"
#include "platform/engine/engine.h"
#include "platform/os/messagebox.h"
#include "support/pack_member.h"
#include "support/temp_workdir.h"

namespace {

using testing_support::PackMember;

class MediaPackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::Init({plat::Renderer::Null});
    plat::test::ClearMessageBoxes();
  }
  void TearDown() override {
    for (int n : {1, 5, 16}) eng::CloseFile(n);
  }
  testing_support::TempWorkdir dir_;
};

TEST_F(MediaPackTest, SkippedFirstMemberThenExtractionInOrder) {
  dir_.Write("dat0001/dat00701.orv", PackMember("RIFF unwanted") + PackMember("second member") + PackMember("") + PackMember("4th"));
  // A file that happens to bear the throw-away name is not touched by the skip.
  dir_.Write("dat0001/music1.wav", "kept");
  OpenPack("dat0001\\dat00701.orv", 1);
  PackSkip("dat0001\\music1.wav");
  EXPECT_EQ(dir_.Read("dat0001/music1.wav"), "kept");

  PackExtract("dat0001\\new folder\\deeper\\names.txt", 1);
  EXPECT_EQ(dir_.Read("dat0001/new folder/deeper/names.txt"), "second member");

  // A zero-length member gives an empty file.
  PackExtract("dat0001\\empty.bin", 1);
  ASSERT_TRUE(dir_.Exists("dat0001/empty.bin"));
  EXPECT_EQ(dir_.Read("dat0001/empty.bin"), "");
  EXPECT_EQ(eng::FileEnd(1), 0);

  PackExtract("dat0001\\last.bin", 1);
  EXPECT_EQ(dir_.Read("dat0001/last.bin"), "4th");
  EXPECT_EQ(eng::FileEnd(1), 1);
  eng::CloseFile(1);
  EXPECT_TRUE(plat::test::MessageBoxes().empty());
  EXPECT_FALSE(dir_.Exists("bootlog.txt"));
}

TEST_F(MediaPackTest, OtherFileNumbersAndFile16) {
  dir_.Write("dat0001/a.orv", PackMember("a1") + PackMember("a2"));
  dir_.Write("dat0001/b.orv", PackMember("bitmap4") + PackMember("b2"));
  OpenPack("dat0001\\a.orv", 5);
  OpenPack("dat0001\\b.orv", 16);
  PackSkipFile16();
  EXPECT_FALSE(dir_.Exists("dat0001/bitmap4.bmp"));
  PackExtract("dat0001\\from16.txt", 16);
  PackExtract("dat0001\\from5.txt", 5);
  EXPECT_EQ(dir_.Read("dat0001/from16.txt"), "b2");
  EXPECT_EQ(dir_.Read("dat0001/from5.txt"), "a1");
}

TEST_F(MediaPackTest, ReadRawFileTakesWholeColumnsOnly) {
  std::vector<int16_t> column = {7, 7, 7};
  dir_.Write("dat0001/col.bin", std::string("\x01\x00\x02\x00\x03\x00", 6));
  ReadRawFile("dat0001\\col.bin", column.data(), 2, 3);
  EXPECT_EQ(column, (std::vector<int16_t>{1, 2, 3}));

  // A missing file and a short file both leave the table as it was.
  column = {7, 7, 7};
  ReadRawFile("dat0001\\none.bin", column.data(), 2, 3);
  dir_.Write("dat0001/short.bin", std::string("\x01\x00\x02", 3));
  ReadRawFile("dat0001\\short.bin", column.data(), 2, 3);
  EXPECT_EQ(column, (std::vector<int16_t>{7, 7, 7}));
  EXPECT_NE(dir_.Read("bootlog.txt").find("dat0001\\short.bin holds 3 of 6 bytes"), std::string::npos);
}

TEST_F(MediaPackTest, DataFileExistsAndDeleteDataFile) {
  dir_.Write("dat0001/x.txt", "x");
  EXPECT_EQ(DataFileExists("dat0001\\x.txt"), 1);
  EXPECT_EQ(DataFileExists("dat0001"), 0);  // a folder
  EXPECT_EQ(DataFileExists("dat0001\\missing.txt"), 0);

  ASSERT_EQ(::chmod("dat0001/x.txt", 0444), 0);  // read-only: cleared before the delete
  DeleteDataFile("dat0001\\x.txt");
  EXPECT_FALSE(dir_.Exists("dat0001/x.txt"));
  DeleteDataFile("dat0001\\x.txt");  // nothing to delete: nothing happens
  DeleteDataFile("dat0001");         // never a folder
  EXPECT_TRUE(dir_.Exists("dat0001"));
}

// ---- Damaged packs ----

struct DamageCase {
  const char* name;
  std::string pack;     // bytes of dat0001/bad.orv; empty = the pack is missing
  int goodMembers;      // members read well before the fault
  const char* reportSays;
};

void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

class DamagedPackTest : public MediaPackTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedPackTest, NothingOfTheBadMemberIsWrittenAndTheRestIsSkipped) {
  const DamageCase& c = GetParam();
  if (!c.pack.empty()) dir_.Write("dat0001/bad.orv", c.pack);
  // A file left by an earlier run must not be loaded in place of the bad member.
  dir_.Write("dat0001/m2.txt", "stale");
  WarningMessagesOn = 1;
  OpenPack("dat0001\\bad.orv", 1);
  PackSkip("dat0001\\bitmap1.bmp");
  for (int m = 2; m <= 4; ++m) PackExtract(("dat0001\\m" + std::to_string(m) + ".txt").c_str(), 1);

  for (int m = 2; m <= 4; ++m)
    EXPECT_EQ(dir_.Exists("dat0001/m" + std::to_string(m) + ".txt"), m <= c.goodMembers) << "member " << m;
  // One report for the pack: a boot-log line and, with warnings on, one "WARNING:" box.
  ASSERT_EQ(plat::test::MessageBoxes().size(), 1u);
  EXPECT_EQ(plat::test::MessageBoxes()[0].title, "WARNING:");
  EXPECT_NE(plat::test::MessageBoxes()[0].text.find(c.reportSays), std::string::npos)
      << plat::test::MessageBoxes()[0].text;
  std::string log = dir_.Read("bootlog.txt");
  EXPECT_NE(log.find(c.reportSays), std::string::npos) << log;
  EXPECT_NE(log.find("dat0001\\bad.orv"), std::string::npos) << log;
  eng::CloseFile(1);

  // The next loader opening a good pack under the same number reads it normally.
  dir_.Write("dat0001/good.orv", PackMember("g1"));
  OpenPack("dat0001\\good.orv", 1);
  PackExtract("dat0001\\g1.txt", 1);
  EXPECT_EQ(dir_.Read("dat0001/g1.txt"), "g1");
  EXPECT_EQ(plat::test::MessageBoxes().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, DamagedPackTest,
    ::testing::Values(
        DamageCase{"MemberRunsPastTheEnd", PackMember("one") + PackMember("two") + PackMember("0123456789", 100), 2,
                   "member 3 runs past its end"},
        DamageCase{"CutInsideALength", PackMember("one") + PackMember("two") + std::string("\x05\x00", 2), 2,
                   "member 3 runs past its end"},
        DamageCase{"FirstMemberRunsPastTheEnd", PackMember("one", 1u << 31), 0, "member 1 runs past its end"},
        DamageCase{"EndsBeforeTheLoadersLastMember", PackMember("one") + PackMember("two") + PackMember("three"), 3,
                   "ends before member 4"},
        DamageCase{"Missing", "", 0, "cannot be opened"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MediaPackTest, WithWarningsOffADamagedPackIsOnlyLogged) {
  dir_.Write("dat0001/bad.orv", PackMember("abc", 9));
  WarningMessagesOn = 0;
  OpenPack("dat0001\\bad.orv", 1);
  PackExtract("dat0001\\a.txt", 1);
  EXPECT_FALSE(dir_.Exists("dat0001/a.txt"));
  EXPECT_TRUE(plat::test::MessageBoxes().empty());
  EXPECT_NE(dir_.Read("bootlog.txt").find("member 1 runs past its end"), std::string::npos);
}

}  // namespace
