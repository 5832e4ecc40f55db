// Every file the simulator writes, with a link to a file outside the run folder, a named pipe
// or a folder planted at its name or at its temporary "name.tmp": the write is refused and
// reported, the outside file keeps its bytes, what was planted stays, and no other file of the
// run folder changes. The name lists' folder is made fresh, so entries planted in it are
// removed (never what they lead to) and the lists written; a folder among them is refused.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>

#include "catalogue/catalogue.h"
#include "core/core.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "navigation/dialog_commands.h"
#include "navigation/navigation.h"
#include "navigation/selection_import.h"
#include "overlay/overlay.h"
#include "platform/engine/engine.h"
#include "platform/os/hooks.h"
#include "platform/os/log.h"
#include "support/pack_bytes.h"
#include "support/required.h"
#include "support/settings_fixture.h"
#include "support/temp_workdir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::TempWorkdir;

void WriteFile(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// A plain file's bytes; empty for anything else, which is never opened (a pipe would wait).
std::string ReadFile(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

constexpr const char* kPrecious = "the user's own file\n";

enum class Planted { Link, NamedPipe, Folder };
const char* NameOf(Planted p) { return p == Planted::Link ? "Link" : p == Planted::NamedPipe ? "NamedPipe" : "Folder"; }

// A file outside the run folder that a planted link leads to.
class Outside {
 public:
  Outside() {
    std::string pattern = (fs::temp_directory_path() / "orvex-outside-XXXXXX").string();
    if (!mkdtemp(pattern.data())) ADD_FAILURE() << "mkdtemp";
    folder_ = pattern;
    WriteFile(File(), kPrecious);
  }
  ~Outside() {
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }
  std::string File() const { return folder_ + "/precious.txt"; }
  std::string Bytes() const { return ReadFile(File()); }
  // Nothing was added beside it either.
  size_t Entries() const { return size_t(std::distance(fs::directory_iterator(folder_), fs::directory_iterator())); }

 private:
  std::string folder_;
};

void Plant(Planted kind, const std::string& path, const Outside& outside) {
  fs::create_directories(fs::path(path).parent_path().empty() ? "." : fs::path(path).parent_path());
  switch (kind) {
    case Planted::Link: ASSERT_EQ(::symlink(outside.File().c_str(), path.c_str()), 0) << path; break;
    case Planted::NamedPipe: ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0) << path; break;
    case Planted::Folder: ASSERT_TRUE(fs::create_directory(path)) << path; break;
  }
}

bool Still(Planted kind, const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return false;
  return kind == Planted::Link ? S_ISLNK(st.st_mode) : kind == Planted::NamedPipe ? S_ISFIFO(st.st_mode) : S_ISDIR(st.st_mode);
}

// Every plain file of the run folder but the logs and the planted name, with its bytes;
// anything else by its kind.
std::map<std::string, std::string> RunFolder(const std::string& root, const std::string& planted) {
  std::map<std::string, std::string> found;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
    std::string name = it->path().lexically_relative(root).string();
    if (name == "bootlog.txt" || name == "reports.log" || name == "plat.log" || name == planted) continue;
    struct stat st {};
    ::lstat(it->path().c_str(), &st);
    found[name] = S_ISREG(st.st_mode) ? ReadFile(it->path().string()) : "kind " + std::to_string(st.st_mode & S_IFMT);
  }
  return found;
}

struct WriterCase {
  const char* name;
  const char* file;  // as it stands in the run folder
  std::function<void()> write;
  bool toldAsDataFault = true;  // a "Cannot write" line besides the layer's
  // A member's name in the data folder is no user's file: what was planted there is removed
  // after the refusal, so that the load finds nothing rather than what it leads to.
  bool plantedStays = true;
};

const WriterCase kWriters[] = {
    {"Settings", "config/config.sol", [] { WriteSettingsFile(kSettingsPath); }},
    {"ExtraSettings", "config/ConfigV13.sol", [] { WriteConfigV13(); }},
    {"DataColour", "config/color.sol", [] { WriteDataColorFile("config\\color.sol"); }},
    {"ExplorationStats", "statistics.dat", [] { SaveExplorationStats(); }},
    {"DateFile", "config/fecha.sol", [] { WriteDateFile("config\\fecha.sol"); }},
    {"ListPosition", "config/star_pos.sol", [] { WriteListPosition("config\\star_pos.sol", 21); }},
    {"StarColumn", "dat0001/star-x.txt",
     [] {
       OpenPack("dat0001\\dat00999.orv", 1);
       PackExtract("dat0001\\star-x.txt", 1);
       eng::CloseFile(1);
     },
     true, false},
    {"BootLog", "bootlog.txt", [] { LogBootTag("Init"); }, false},
    {"LayerLog", "plat.log", [] { plat::EnableLogFile("plat.log"); }, false},
};

struct PlantedCase {
  const WriterCase* writer;
  Planted kind;
  bool atTemporary;  // planted at "name.tmp" rather than the name
};

std::string CaseName(const PlantedCase& c) {
  return std::string(c.writer->name) + NameOf(c.kind) + (c.atTemporary ? "AtTemporary" : "");
}
void PrintTo(const PlantedCase& c, std::ostream* os) { *os << CaseName(c); }

class PlantedNamesTest : public ::testing::TestWithParam<PlantedCase> {
 protected:
  void SetUp() override {
    plat::Init({plat::Renderer::Null});
    plat::EnableLogFile(dir_.path() + "/reports.log");
    testing_support::WriteConfigFolder(dir_);
    dir_.Write("config/fecha.sol", "0\r\n2024\r\n2\r\n29\r\n12\r\n5\r\n9\r\n");
    dir_.Write("statistics.dat", std::string(4 * 16, '\0'));
    dir_.Write("dat0001/dat00999.orv", testing_support::PackOf({"a member"}));
    StartupPhase = 0;
  }
  std::string Reports() const { return ReadFile("reports.log") + ReadFile("bootlog.txt"); }
  TempWorkdir dir_;
  Outside outside_;
};

TEST_P(PlantedNamesTest, TheWriteIsRefusedAndReportedAndNothingElseChanges) {
  const PlantedCase& c = GetParam();
  const std::string file = c.writer->file;
  const std::string planted = file + (c.atTemporary ? ".tmp" : "");
  fs::remove(planted);
  Plant(c.kind, planted, outside_);
  const auto before = RunFolder(dir_.path(), planted);
  alarm(60);  // a writer that opens the pipe waits there: the test fails instead of hanging
  c.writer->write();
  alarm(0);
  EXPECT_EQ(outside_.Bytes(), kPrecious);
  EXPECT_EQ(outside_.Entries(), 1u);
  if (c.writer->plantedStays || c.atTemporary || c.kind == Planted::Folder) {
    EXPECT_TRUE(Still(c.kind, planted));
  }
  EXPECT_EQ(RunFolder(dir_.path(), planted), before);
  // The layer's log is the one writer that cannot report into itself.
  if (file != "plat.log") {
    const std::string reports = Reports();
    const std::string base = file.substr(file.rfind('/') + 1);
    EXPECT_NE(reports.find(base + " not written: "), std::string::npos) << reports;
    if (c.writer->toldAsDataFault) {
      EXPECT_NE(reports.find("Cannot write"), std::string::npos) << reports;
    }
  }
}

std::vector<PlantedCase> AllPlantedCases() {
  std::vector<PlantedCase> cases;
  for (const WriterCase& w : kWriters)
    for (Planted kind : {Planted::Link, Planted::NamedPipe, Planted::Folder})
      for (bool atTemporary : {false, true}) cases.push_back({&w, kind, atTemporary});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Writers, PlantedNamesTest, ::testing::ValuesIn(AllPlantedCases()),
                         [](const auto& info) { return CaseName(info.param); });

// ---- The name lists' folder ----

class PlantedListEntriesTest : public PlantedNamesTest {};

TEST_F(PlantedListEntriesTest, EntriesAreRemovedOrRefusedAndNeverWrittenThrough) {
  const char* run = std::getenv("ORVEX_RUN_DIR");
  ASSERT_NE(run, nullptr);
  // The two packs brightpick.bin's lists come from.
  for (const char* pack : {"dat00701.orv", "dat00704.orv"}) {
    ORVEX_SKIP_UNLESS(fs::exists(fs::path(run) / "dat0001" / pack), "the run folder has no star packs");
    fs::copy_file(fs::path(run) / "dat0001" / pack, fs::path("dat0001") / pack);
  }
  Plant(Planted::Link, "dat0001/lists/dat00700.orv", outside_);
  Plant(Planted::NamedPipe, "dat0001/lists/dat12934.orv", outside_);
  Plant(Planted::Folder, "dat0001/lists/dat12936.orv", outside_);
  alarm(60);
  ExtractNameLists("brightpick.bin");
  alarm(0);
  EXPECT_EQ(outside_.Bytes(), kPrecious);
  EXPECT_EQ(outside_.Entries(), 1u);
  // The link and the pipe are gone and their lists are plain files; the folder stays, refused.
  for (const char* list : {"dat0001/lists/dat00700.orv", "dat0001/lists/dat12934.orv", "dat0001/lists/dat12938.orv"}) {
    struct stat st {};
    ASSERT_EQ(::lstat(list, &st), 0) << list;
    EXPECT_TRUE(S_ISREG(st.st_mode)) << list;
    EXPECT_GT(st.st_size, 0) << list;
  }
  EXPECT_TRUE(Still(Planted::Folder, "dat0001/lists/dat12936.orv"));
  const std::string reports = Reports();
  EXPECT_NE(reports.find("dat00700.orv was a symbolic link and is removed"), std::string::npos) << reports;
  EXPECT_NE(reports.find("Cannot write dat0001\\lists\\dat12936.orv"), std::string::npos) << reports;
  DeleteNameLists();
  EXPECT_EQ(outside_.Bytes(), kPrecious);
  EXPECT_FALSE(dir_.Exists("dat0001/lists/dat00700.orv"));
}

}  // namespace
