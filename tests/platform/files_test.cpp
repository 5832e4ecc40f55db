// Paths, Windows text mode, atomic replacement and the numbered engine files.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/engine/engine.h"
#include "platform/os/files.h"
#include "support/temp_workdir.h"

using testing_support::TempWorkdir;

namespace {

std::string ReadAll(FILE* f) {
  std::string s;
  int c;
  while ((c = std::fgetc(f)) != EOF) s += char(c);
  std::fclose(f);
  return s;
}

}  // namespace

TEST(PathTest, BackslashesAndCaseResolveToTheFileOnDisk) {
  TempWorkdir dir;
  dir.Write("Media/flares3/plano.dbo", "x");
  EXPECT_EQ(plat::MapPath("media\\flares3\\plano.dbo"), "Media/flares3/plano.dbo");
  EXPECT_EQ(plat::MapPath("config\\\\config.sol"), "config/config.sol");  // not there: kept
  dir.Write("media/x.txt", "y");  // media/ and Media/ are two folders: the exact one wins
  EXPECT_EQ(plat::MapPath("media\\x.txt"), "media/x.txt");
}

TEST(TextModeTest, ReadingDropsCrOfCrLfAndStopsAtCtrlZ) {
  TempWorkdir dir;
  dir.Write("a.txt", std::string("muon\r\nmuof\nlone\rcr\r\n\x1Aignored"));
  FILE* f = plat::fopen_text("a.txt", "r");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(ReadAll(f), "muon\nmuof\nlone\rcr\n");
}

TEST(TextModeTest, FixedWidthRecordsReadAlikeFromCrLfAndLf) {
  TempWorkdir dir;
  dir.Write("crlf.sol", "640 \r\nmetx\r\n");
  dir.Write("lf.sol", "640 \nmetx\n");
  for (const char* name : {"crlf.sol", "lf.sol"}) {
    FILE* f = plat::fopen_text(name, "r");
    ASSERT_NE(f, nullptr);
    char rec[2][6] = {};
    ASSERT_EQ(std::fread(rec[0], 1, 5, f), 5u);
    ASSERT_EQ(std::fread(rec[1], 1, 5, f), 5u);
    std::fclose(f);
    EXPECT_STREQ(rec[0], "640 \n") << name;
    EXPECT_STREQ(rec[1], "metx\n") << name;
  }
}

TEST(TextModeTest, WritingTurnsLineFeedsIntoCrLf) {
  TempWorkdir dir;
  FILE* f = plat::fopen_text("config\\out.sol", "w");
  ASSERT_EQ(f, nullptr);  // the folder does not exist
  ASSERT_TRUE(plat::MakeDirectory("config"));
  f = plat::fopen_text("config\\out.sol", "w");
  ASSERT_NE(f, nullptr);
  std::fputs("1\n", f);
  std::fprintf(f, "%s\n%s", "ab", "c");
  std::fclose(f);
  EXPECT_EQ(dir.Read("config/out.sol"), "1\r\nab\r\nc");
}

// What stands where a file is read: only a regular file is read, at once, whatever the
// opener (whole, text mode, binary, engine file).
TEST(ReadingTest, OnlyRegularFilesAreReadAndNothingWaits) {
  TempWorkdir dir;
  plat::EnableLogFile(dir.path() + "/plat.log");
  dir.Write("config/real.sol", "muon\r\n");
  ASSERT_EQ(::mkfifo("config/pipe.sol", 0644), 0);
  ASSERT_EQ(::symlink("/dev/zero", "config/zeros.sol"), 0);
  ASSERT_EQ(::symlink("real.sol", "config/link.sol"), 0);
  ASSERT_TRUE(plat::MakeDirectory("config/folder.sol"));
  alarm(30);  // a reader that waits on the pipe fails here instead of hanging the suite
  for (const char* refused : {"config\\pipe.sol", "config\\zeros.sol", "config\\folder.sol"}) {
    std::string bytes = "old";
    EXPECT_FALSE(plat::ReadWholeFile(refused, bytes)) << refused;
    EXPECT_TRUE(bytes.empty()) << refused;
    EXPECT_EQ(plat::fopen_text(refused, "r"), nullptr) << refused;
    EXPECT_EQ(plat::fopen_bin(refused, "rb"), nullptr) << refused;
    eng::OpenToRead(3, refused);
    EXPECT_EQ(eng::FileOpen(3), 0) << refused;
  }
  alarm(0);
  std::string bytes;
  EXPECT_TRUE(plat::ReadWholeFile("config\\link.sol", bytes));  // a link to a regular file is read
  EXPECT_EQ(bytes, "muon\r\n");
  // The refusals are the layer's report; a missing file is not one.
  EXPECT_FALSE(plat::ReadWholeFile("config\\missing.sol", bytes));
  std::string log = dir.Read("plat.log");
  EXPECT_NE(log.find("file config\\pipe.sol not read: not a regular file"), std::string::npos) << log;
  EXPECT_NE(log.find("file config\\zeros.sol not read: not a regular file"), std::string::npos) << log;
  EXPECT_EQ(log.find("missing.sol"), std::string::npos) << log;
}

TEST(ReadingTest, AFileOverItsKindsLimitIsRefused) {
  TempWorkdir dir;
  dir.Write("config/limit.sol", std::string(plat::kTextFileLimit, 'a'));
  dir.Write("config/over.sol", std::string(plat::kTextFileLimit + 1, 'a'));
  std::string bytes;
  EXPECT_TRUE(plat::ReadWholeFile("config\\limit.sol", bytes, plat::kTextFileLimit));
  EXPECT_EQ(bytes.size(), plat::kTextFileLimit);
  EXPECT_FALSE(plat::ReadWholeFile("config\\over.sol", bytes, plat::kTextFileLimit));
  EXPECT_EQ(plat::fopen_text("config\\over.sol", "r"), nullptr);  // a text file: 1 MB at most
  EXPECT_TRUE(plat::ReadWholeFile("config\\over.sol", bytes));    // a media file may be larger
  FILE* f = plat::fopen_bin("config\\over.sol", "rb");              // a binary open reads any length
  ASSERT_NE(f, nullptr);
  std::fclose(f);
}

TEST(ReplaceFileTest, ReplacesWholeAndLeavesNoTemporary) {
  TempWorkdir dir;
  dir.Write("config/config.sol", "old");
  ASSERT_TRUE(plat::ReplaceTextFile("config\\config.sol", "muon\nmuof\n"));
  EXPECT_EQ(dir.Read("config/config.sol"), "muon\r\nmuof\r\n");
  EXPECT_FALSE(dir.Exists("config/config.sol.tmp"));
  EXPECT_FALSE(plat::ReplaceFile("nofolder/x.sol", "y"));
}

TEST(DeleteFileTest, RemovesALinkButNeverItsTargetOrAFolder) {
  TempWorkdir dir;
  dir.Write("target.txt", "keep");
  ASSERT_EQ(symlink("target.txt", "link.txt"), 0);
  EXPECT_TRUE(plat::DeleteFile("link.txt"));
  EXPECT_TRUE(dir.Exists("target.txt"));
  EXPECT_FALSE(dir.Exists("link.txt"));
  ASSERT_TRUE(plat::MakeDirectory("sub/deeper"));
  EXPECT_FALSE(plat::DeleteFile("sub"));
  EXPECT_TRUE(plat::PathExists("sub/deeper"));
  EXPECT_FALSE(plat::FileExists("sub"));
}

TEST(EngineFileTest, BlocksAreReadInOrderAndAShortBlockIsRefused) {
  TempWorkdir dir;
  std::string pack;
  auto member = [&](const std::string& bytes, uint32_t length) {
    for (int i = 0; i < 4; ++i) pack += char((length >> (8 * i)) & 0xFF);
    pack += bytes;
  };
  member("abc", 3);
  member("", 0);
  member("xy", 9);  // claims more bytes than are left
  dir.Write("dat0001/p.orv", pack);

  eng::OpenToRead(1, "dat0001\\p.orv");
  ASSERT_EQ(eng::FileOpen(1), 1);
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(plat::ReadFileBlockToMemory(1, bytes));
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "abc");
  EXPECT_EQ(eng::FileEnd(1), 0);
  ASSERT_TRUE(eng::ReadFileBlock(1, "dat0001\\empty.txt"));
  EXPECT_TRUE(dir.Exists("dat0001/empty.txt"));
  EXPECT_EQ(dir.Read("dat0001/empty.txt"), "");
  EXPECT_FALSE(eng::ReadFileBlock(1, "dat0001\\half.txt"));
  EXPECT_FALSE(dir.Exists("dat0001/half.txt"));
  EXPECT_EQ(eng::FileEnd(1), 1);
  eng::CloseFile(1);
  eng::CloseFile(1);  // closing a closed number is harmless
  EXPECT_EQ(eng::FileOpen(1), 0);
}

TEST(EngineFileTest, MissingFileRecordsTheErrorAndStaysClosed) {
  TempWorkdir dir;
  eng::ClearErrorNumber();
  eng::OpenToRead(2, "nothing.orv");
  EXPECT_EQ(eng::FileOpen(2), 0);
  EXPECT_NE(eng::ErrorNumber(), 0);
  std::vector<uint8_t> bytes;
  EXPECT_FALSE(plat::ReadFileBlockToMemory(2, bytes));
}
