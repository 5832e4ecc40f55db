// The safe writer: every way the layer writes (whole files, streams, new files, the engine's
// numbered files, the forms' writer) refuses a link, a named pipe or a folder at the name or
// at its temporary and leaves what it leads to alone; a stale temporary is removed; the old
// file stays whole until the new one is; read-only files, hard links, fresh folders and
// files kept aside.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/engine/engine.h"
#include "platform/forms/errors.h"
#include "platform/forms/files.h"
#include "platform/os/files.h"
#include "platform/os/log.h"
#include "platform/os/safe_writer.h"
#include "support/temp_workdir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::TempWorkdir;

bool WriteStream(const char* path, const char* mode, const std::string& bytes) {
  FILE* f = mode[1] == 't' ? plat::fopen_text(path, std::string(1, mode[0]).c_str()) : plat::fopen_bin(path, mode);
  if (!f) return false;
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  return std::fclose(f) == 0;
}

bool FormsWrite(const char* path) {
  try {
    forms::WriteLines(path, {"1"});
  } catch (const forms::FormError&) {
    return false;
  }
  return true;
}

struct WayCase {
  const char* name;
  std::function<bool(const char* path)> write;
  bool usesTemporary;  // replaces by a rename from "name.tmp"
};

const WayCase kWays[] = {
    {"ReplaceFile", [](const char* p) { return plat::ReplaceFile(p, "new"); }, true},
    {"ReplaceTextFile", [](const char* p) { return plat::ReplaceTextFile(p, "new\n"); }, true},
    {"ReplaceScratchFile", [](const char* p) { return plat::ReplaceScratchFile(p, "new"); }, true},
    {"BinaryStream", [](const char* p) { return WriteStream(p, "wb", "new"); }, true},
    {"TextStream", [](const char* p) { return WriteStream(p, "wt", "new\n"); }, true},
    {"AppendingStream", [](const char* p) { return WriteStream(p, "ab", "new"); }, false},
    {"AppendingTextStream", [](const char* p) { return WriteStream(p, "at", "new\n"); }, false},
    {"NewFile", [](const char* p) { return plat::CreateNewFile(p, "new"); }, false},
    {"EngineFile",
     [](const char* p) {
       eng::OpenToWrite(7, p);
       bool open = eng::FileOpen(7) != 0;
       eng::WriteByte(7, 'n');
       eng::CloseFile(7);
       return open;
     },
     true},
    {"FormsLines", FormsWrite, true},
};

enum class Planted { Link, NamedPipe, Folder };

struct PlantCase {
  const WayCase* way;
  Planted kind;
  bool atTemporary;
};

std::string CaseName(const PlantCase& c) {
  const char* kind = c.kind == Planted::Link ? "Link" : c.kind == Planted::NamedPipe ? "NamedPipe" : "Folder";
  return std::string(c.way->name) + kind + (c.atTemporary ? "AtTemporary" : "");
}
void PrintTo(const PlantCase& c, std::ostream* os) { *os << CaseName(c); }

class PlantedKindTest : public ::testing::TestWithParam<PlantCase> {};

TEST_P(PlantedKindTest, IsRefusedAndWhatItLeadsToIsLeftAlone) {
  const PlantCase& c = GetParam();
  TempWorkdir dir;
  plat::EnableLogFile(dir.path() + "/plat.log");
  dir.Write("outside/precious.txt", "keep");
  dir.Write("run/config/other.sol", "other");
  const std::string name = "run/config/x.sol", planted = name + (c.atTemporary ? ".tmp" : "");
  switch (c.kind) {
    case Planted::Link: ASSERT_EQ(::symlink((dir.path() + "/outside/precious.txt").c_str(), planted.c_str()), 0); break;
    case Planted::NamedPipe: ASSERT_EQ(::mkfifo(planted.c_str(), 0644), 0); break;
    case Planted::Folder: ASSERT_TRUE(fs::create_directory(planted)); break;
  }
  alarm(30);  // a writer that opened the pipe would wait here
  EXPECT_FALSE(c.way->write("run\\config\\x.sol"));
  alarm(0);
  EXPECT_EQ(dir.Read("outside/precious.txt"), "keep");
  EXPECT_EQ(fs::symlink_status(planted).type(), c.kind == Planted::Link        ? fs::file_type::symlink
                                                : c.kind == Planted::NamedPipe ? fs::file_type::fifo
                                                                               : fs::file_type::directory);
  EXPECT_EQ(dir.Read("run/config/other.sol"), "other");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path() + "/run/config"), fs::directory_iterator()), 2);
  EXPECT_NE(dir.Read("plat.log").find("not written: "), std::string::npos) << dir.Read("plat.log");
}

std::vector<PlantCase> PlantCases() {
  std::vector<PlantCase> cases;
  for (const WayCase& w : kWays)
    for (Planted kind : {Planted::Link, Planted::NamedPipe, Planted::Folder}) {
      cases.push_back({&w, kind, false});
      if (w.usesTemporary) cases.push_back({&w, kind, true});
    }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Ways, PlantedKindTest, ::testing::ValuesIn(PlantCases()),
                         [](const auto& info) { return CaseName(info.param); });

// ---- Replacing ----

TEST(SafeWriterTest, AStaleTemporaryGoesAndTheOldFileKeepsItsPermissions) {
  TempWorkdir dir;
  dir.Write("config/x.sol", "old");
  dir.Write("config/x.sol.tmp", "left by a killed write");
  ASSERT_EQ(::chmod("config/x.sol", 0600), 0);
  ASSERT_TRUE(plat::ReplaceFile("config\\x.sol", "new"));
  EXPECT_EQ(dir.Read("config/x.sol"), "new");
  EXPECT_FALSE(dir.Exists("config/x.sol.tmp"));
  struct stat st {};
  ASSERT_EQ(::stat("config/x.sol", &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(SafeWriterTest, AStreamReplacesTheFileOnlyWhenClosed) {
  TempWorkdir dir;
  dir.Write("config/x.sol", "old");
  FILE* f = plat::fopen_bin("config\\x.sol", "wb");
  ASSERT_NE(f, nullptr);
  std::fputs("new", f);
  std::fflush(f);
  EXPECT_EQ(dir.Read("config/x.sol"), "old");
  EXPECT_EQ(std::fclose(f), 0);
  EXPECT_EQ(dir.Read("config/x.sol"), "new");
  EXPECT_FALSE(dir.Exists("config/x.sol.tmp"));
}

// A file with no write bit is left as it is, by root too; so is one with a second hard link,
// which an appending writer would change under both names.
TEST(SafeWriterTest, ReadOnlyFilesAndHardLinksAreLeftAlone) {
  TempWorkdir dir;
  plat::EnableLogFile(dir.path() + "/plat.log");
  dir.Write("config/ro.sol", "old");
  ASSERT_EQ(::chmod("config/ro.sol", 0444), 0);
  std::string why;
  EXPECT_FALSE(plat::MayReplace("config\\ro.sol", &why));
  EXPECT_EQ(why, "it is read-only");
  EXPECT_FALSE(plat::ReplaceFile("config\\ro.sol", "new"));
  EXPECT_FALSE(WriteStream("config\\ro.sol", "ab", "new"));
  EXPECT_EQ(dir.Read("config/ro.sol"), "old");
  struct stat st {};
  ASSERT_EQ(::stat("config/ro.sol", &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0444u);

  dir.Write("elsewhere.log", "kept");
  ASSERT_EQ(::link("elsewhere.log", "config/hard.log"), 0);
  EXPECT_FALSE(WriteStream("config\\hard.log", "ab", "new"));
  EXPECT_EQ(dir.Read("elsewhere.log"), "kept");
  // Appending makes a missing file and adds to a plain one.
  EXPECT_TRUE(WriteStream("config\\log.txt", "ab", "a"));
  EXPECT_TRUE(WriteStream("config\\log.txt", "ab", "b"));
  EXPECT_EQ(dir.Read("config/log.txt"), "ab");
  EXPECT_NE(dir.Read("plat.log").find("file config\\hard.log not written: it has other hard links"), std::string::npos);
}

// ---- New files, fresh folders, files kept aside ----

TEST(SafeWriterTest, ANewFileIsOnlyMadeWhereNothingStands) {
  TempWorkdir dir;
  dir.Write("lists/a.orv", "old");
  std::string why;
  EXPECT_FALSE(plat::CreateNewFile("lists\\a.orv", "new", &why));
  EXPECT_EQ(why, "lists/a.orv is there already");
  EXPECT_EQ(dir.Read("lists/a.orv"), "old");
  EXPECT_TRUE(plat::CreateNewFile("lists\\b.orv", "new"));
  EXPECT_EQ(dir.Read("lists/b.orv"), "new");
}

TEST(SafeWriterTest, AFreshFolderLosesItsEntriesButNotWhatTheyLeadTo) {
  TempWorkdir dir;
  dir.Write("outside/precious.txt", "keep");
  dir.Write("dat0001/lists/old.orv", "stale list");
  ASSERT_EQ(::symlink((dir.path() + "/outside/precious.txt").c_str(), "dat0001/lists/link.orv"), 0);
  ASSERT_EQ(::mkfifo("dat0001/lists/pipe.orv", 0644), 0);
  ASSERT_TRUE(plat::MakeFreshFolder("dat0001\\lists"));
  EXPECT_TRUE(fs::is_empty("dat0001/lists"));
  EXPECT_EQ(dir.Read("outside/precious.txt"), "keep");
  // A folder inside stays (nothing is removed recursively), and so does the folder.
  dir.Write("dat0001/lists/sub/kept", "x");
  ASSERT_TRUE(plat::MakeFreshFolder("dat0001\\lists"));
  EXPECT_EQ(dir.Read("dat0001/lists/sub/kept"), "x");
  // Missing, it is made; a link in its place is refused and its target left empty.
  ASSERT_TRUE(plat::MakeFreshFolder("dat0002\\lists"));
  EXPECT_TRUE(fs::is_directory("dat0002/lists"));
  fs::create_directory("elsewhere");
  fs::remove_all("dat0002/lists");
  fs::create_directory_symlink(dir.path() + "/elsewhere", "dat0002/lists");
  std::string why;
  EXPECT_FALSE(plat::MakeFreshFolder("dat0002\\lists", &why));
  EXPECT_EQ(why, "it is a symbolic link");
}

TEST(SafeWriterTest, OnlyAPlainFileIsKeptAside) {
  TempWorkdir dir;
  dir.Write("outside/precious.txt", "keep");
  dir.Write("config/big.sol", "user's bytes");
  ASSERT_EQ(::chmod("config/big.sol", 0640), 0);
  ASSERT_TRUE(plat::KeepAside("config\\big.sol", "config\\big.sol.damaged"));
  EXPECT_FALSE(dir.Exists("config/big.sol"));
  EXPECT_EQ(dir.Read("config/big.sol.damaged"), "user's bytes");
  struct stat st {};
  ASSERT_EQ(::stat("config/big.sol.damaged", &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  ASSERT_EQ(::symlink((dir.path() + "/outside/precious.txt").c_str(), "config/link.sol"), 0);
  EXPECT_FALSE(plat::KeepAside("config\\link.sol", "config\\link.sol.damaged"));
  EXPECT_FALSE(dir.Exists("config/link.sol.damaged"));
  EXPECT_TRUE(fs::is_symlink("config/link.sol"));
}

}  // namespace
