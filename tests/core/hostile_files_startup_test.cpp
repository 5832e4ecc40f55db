// Start-up with damaged or hostile files where the run folder's own should be: one byte
// changed in the star pack, a named pipe or a link to a device that never ends in place of
// the settings, extra settings, daylight-saving and display files, a month 13 in the
// daylight-saving table, a settings file whose first line is split in two. Each gives its
// report, start-up comes to its end, and the user's files are kept.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "catalogue/built_star_packs.h"
#include "core/core.h"
#include "core/state.h"
#include "platform/engine/engine.h"
#include "platform/os/hooks.h"
#include "platform/os/messagebox.h"
#include "support/pack_bytes.h"
#include "support/settings_fixture.h"
#include "support/startup_run.h"
#include "support/temp_workdir.h"
#include "support/required.h"

namespace {

namespace fs = std::filesystem;
using testing_support::TempWorkdir;

std::string Fifo(const char* path) {
  std::remove(path);
  if (::mkfifo(path, 0644) != 0) ADD_FAILURE() << "mkfifo " << path;
  return {};
}

std::string LinkToZeros(const char* path) {
  std::remove(path);
  if (::symlink("/dev/zero", path) != 0) ADD_FAILURE() << "symlink " << path;
  return {};
}

// A daylight-saving table as the launcher writes it, with one row's months as given.
std::string DstTable(const char* changedRow) {
  std::string text = "1\r\n";
  char row[40];
  for (int year = 1966; year <= 2066; ++year) {
    std::snprintf(row, sizeof row, "%04d 03 27 10 3002:0003:00", year);
    text += std::string(year == 2024 && changedRow ? changedRow : row) + "\r\n";
  }
  return text + "0\r\n1\r\n-1\r\n";
}

struct HostileCase {
  const char* name;
  // Puts the damage in place; returns the bytes that must survive somewhere (empty: none).
  std::function<std::string(const TempWorkdir&)> damage;
  const char* report;
  const char* keptAs;  // where the user's bytes are kept, or nullptr
  bool needsStarPack = false;
};

void PrintTo(const HostileCase& c, std::ostream* os) { *os << c.name; }

class HostileFilesStartupTest : public ::testing::TestWithParam<HostileCase> {
 protected:
  void SetUp() override {
    alarm(120);  // a reader that waits for ever fails the test instead of hanging the suite
    plat::Init({plat::Renderer::Null});
    eng::SetSyncRate(0);
    plat::EnableLogFile(dir_.path() + "/plat.log");
  }
  void TearDown() override {
    alarm(0);
    plat::hooks::clock = nullptr;
  }
  // Start-up up to the frame loop, which then ends.
  void StartUp() { testing_support::StartUpToTheFrameLoop(); }
  std::string Reports() const {
    std::string all = dir_.Read("bootlog.txt") + dir_.Read("plat.log");
    for (const auto& box : plat::test::MessageBoxes()) all += box.title + " " + box.text + "\n";
    return all;
  }
  TempWorkdir dir_;
};

TEST_P(HostileFilesStartupTest, ReportedAndStartUpComesToItsEnd) {
  const HostileCase& c = GetParam();
  if (c.needsStarPack) ORVEX_SKIP_UNLESS(testing_support::CopyBuiltStarPacks(), "the run folder has no star packs");
  testing_support::WriteConfigFolder(dir_);
  std::string kept = c.damage(dir_);
  StartUp();

  std::string log = dir_.Read("bootlog.txt");
  EXPECT_NE(log.find("START"), std::string::npos) << log;
  EXPECT_NE(Reports().find(c.report), std::string::npos) << Reports();
  if (c.keptAs) {
    EXPECT_EQ(dir_.Read(c.keptAs), kept);
  }
  // The device behind a link is never replaced, only the link.
  EXPECT_TRUE(fs::is_character_file("/dev/zero"));
}

INSTANTIATE_TEST_SUITE_P(
    Damage, HostileFilesStartupTest,
    ::testing::Values(
        HostileCase{"OneByteOfTheStarPack",
                    [](const TempWorkdir& dir) {
                      // Star 100's planet count goes from 0 to 1.6 billion.
                      std::string pack = dir.Read("dat0001/dat00701.orv");
                      testing_support::DamagePlanetCounts(pack, 100, 100);
                      dir.Write("dat0001/dat00701.orv", pack);
                      return pack;
                    },
                    "planet rows outside the planet catalogue", "dat0001/dat00701.orv", true},
        HostileCase{"SettingsAsNamedPipe", [](const TempWorkdir&) { return Fifo("config/config.sol"); },
                    "cannot be read as a settings file", nullptr},
        HostileCase{"SettingsAsLinkToZeros", [](const TempWorkdir&) { return LinkToZeros("config/config.sol"); },
                    "cannot be read as a settings file", nullptr},
        HostileCase{"ExtraSettingsAsNamedPipe", [](const TempWorkdir&) { return Fifo("config/ConfigV13.sol"); },
                    "ConfigV13.sol cannot be read", nullptr},
        HostileCase{"ExtraSettingsAsLinkToZeros", [](const TempWorkdir&) { return LinkToZeros("config/ConfigV13.sol"); },
                    "ConfigV13.sol cannot be read", nullptr},
        HostileCase{"DaylightSavingAsNamedPipe", [](const TempWorkdir&) { return Fifo("config/fecDST.sol"); },
                    "fecDST.sol not read: not a regular file", nullptr},
        HostileCase{"DaylightSavingAsLinkToZeros", [](const TempWorkdir&) { return LinkToZeros("config/fecDST.sol"); },
                    "fecDST.sol not read: not a regular file", nullptr},
        HostileCase{"DisplayModeAsNamedPipe", [](const TempWorkdir&) { return Fifo("config/dspmod.sol"); },
                    "dspmod.sol not read: not a regular file", nullptr},
        HostileCase{"DisplayModeAsLinkToZeros", [](const TempWorkdir&) { return LinkToZeros("config/dspmod.sol"); },
                    "dspmod.sol not read: not a regular file", nullptr},
        HostileCase{"Month13",
                    [](const TempWorkdir& dir) {
                      std::string table = DstTable("2024 13 27 10 3002:0003:00");
                      dir.Write("config/fecDST.sol", table);
                      return table;
                    },
                    "config\\fecDST.sol is damaged", "config/fecDST.sol"},
        HostileCase{"SplitFirstRecord",
                    [](const TempWorkdir& dir) {
                      std::string settings = testing_support::InstalledSettings();
                      settings.insert(2, "\r\n");
                      dir.Write("config/config.sol", settings);
                      return settings;
                    },
                    "config.sol is damaged from line 1", "config/config.sol.damaged"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
