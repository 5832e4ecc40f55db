// CleanTempFiles: what it keeps, what it deletes, and that nothing outside the working
// folder is touched through a symbolic link.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "core/core.h"
#include "support/temp_workdir.h"

namespace fs = std::filesystem;

namespace {

struct Entry {
  const char* path;
  bool kept;
};

constexpr Entry kEntries[] = {
    {"dat0001/dat00701.orv", true},        // a pack
    {"dat0001/dat12934.orv", true},        // named like a pack
    {"dat0001/star-x.txt", false},         // left over from an extraction
    {"dat0001/music1.wav", false},
    {"dat0001/DAT00701.ORV", false},       // names are compared with their case
    {"dat0001/orv", false},                // does not begin with "dat"
    {"dat0001/ab", true},                  // one or two characters are left alone
    {"dat0001/temp/dat13000.orv", true},   // the temporary packs folder keeps packs
    {"dat0001/temp/x.orv", true},
    {"dat0001/temp/music7.wav", false},
    {"dat0001/other/leftover.txt", true},  // other folders are not entered
    {"stencilshadow.FX", false},
    {"config/temp.sol", false},
    {"config/config.sol", true},
    {"config/ssel.tmp", false},
    {"config/config.sol.tmp", false},
    {"config/fecha.sol", true},
    {"config/tmp", false},                 // three characters ending in "tmp"
    {"bootlog.txt", true},
};

TEST(CleanTempFiles, KeepsPacksAndDeletesLeftovers) {
  testing_support::TempWorkdir dir;
  for (const Entry& e : kEntries) dir.Write(e.path, "x");
  CleanTempFiles();
  for (const Entry& e : kEntries) EXPECT_EQ(dir.Exists(e.path), e.kept) << e.path;
  EXPECT_TRUE(dir.Exists("dat0001/temp"));
}

TEST(CleanTempFiles, NeverFollowsASymbolicLinkOutOfTheWorkingFolder) {
  testing_support::TempWorkdir outside;
  outside.Write("precious.txt", "keep");
  outside.Write("folder/precious.wav", "keep");
  const std::string out = outside.path();
  {
    testing_support::TempWorkdir dir;
    dir.Write("dat0001/dat00701.orv", "x");
    fs::create_symlink(out + "/precious.txt", "dat0001/star-x.txt");
    fs::create_symlink(out + "/folder", "dat0001/temp");
    fs::create_directories("config");
    fs::create_symlink(out + "/precious.txt", "config/ssel.tmp");
    fs::create_symlink(out + "/precious.txt", "stencilshadow.FX");
    CleanTempFiles();
    EXPECT_TRUE(dir.Exists("dat0001/dat00701.orv"));
  }
  {
    // A data folder that is itself a link to a folder elsewhere is not cleaned either.
    testing_support::TempWorkdir dir;
    fs::create_symlink(out + "/folder", "dat0001");
    fs::create_symlink(out + "/folder", "config");
    CleanTempFiles();
  }
  EXPECT_EQ(outside.Read("precious.txt"), "keep");
  EXPECT_EQ(outside.Read("folder/precious.wav"), "keep");
}

}  // namespace
