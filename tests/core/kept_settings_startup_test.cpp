// config/config.sol that cannot be read (mode 000, run as an unprivileged user), that is far
// too large, or that is read-only, through a start-up and a settings change: its bytes and
// mode stay as the user left them (the large one moved aside whole as config.sol.damaged),
// and the user is told once.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "core/core.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "core/state.h"
#include "platform/engine/engine.h"
#include "platform/os/hooks.h"
#include "platform/os/messagebox.h"
#include "support/settings_fixture.h"
#include "support/startup_run.h"
#include "support/temp_workdir.h"
#include "support/unprivileged.h"

namespace {

using testing_support::TempWorkdir;

struct KeptCase {
  const char* name;
  mode_t mode;
  size_t bytes;        // the file's size: the installed settings, or a far larger file
  const char* told;    // what the one message says
  const char* keptAs;  // where the user's bytes are afterwards
};

void PrintTo(const KeptCase& c, std::ostream* os) { *os << c.name; }

std::string FileOf(size_t bytes) {
  std::string text = testing_support::InstalledSettings({{11, "muof"}});
  while (text.size() < bytes) text += text;
  return text.substr(0, bytes);
}

struct stat StatOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
  return st;
}

class KeptSettingsStartupTest : public ::testing::TestWithParam<KeptCase> {
 protected:
  void SetUp() override {
    alarm(120);
    plat::Init({plat::Renderer::Null});
    eng::SetSyncRate(0);
  }
  void TearDown() override {
    alarm(0);
    plat::hooks::clock = nullptr;
  }
  TempWorkdir dir_;
};

TEST_P(KeptSettingsStartupTest, BytesAndModeStayAndTheUserIsToldOnce) {
  const KeptCase& c = GetParam();
  testing_support::WriteConfigFolder(dir_);
  const std::string users = FileOf(c.bytes);
  dir_.Write("config/config.sol", users);
  ASSERT_EQ(::chmod("config/config.sol", c.mode), 0);

  testing_support::RunUnprivileged(dir_.path(), [&] {
    testing_support::StartUpToTheFrameLoop();
    // A settings change, as a menu switch writes it.
    std::memcpy(SettingsRecords[11], "muon", 4);
    WriteSettingsFile(kSettingsPath);
    WriteSettingsFile(kSettingsPath);
    int told = 0;
    for (const auto& box : plat::test::MessageBoxes()) told += box.text.find(c.told) != std::string::npos;
    EXPECT_EQ(told, 1) << c.told;
  });

  const std::string kept = std::string(c.keptAs);
  EXPECT_EQ(StatOf(kept).st_mode & 0777, c.mode);
  ASSERT_EQ(::chmod(kept.c_str(), 0600), 0);  // readable here whoever this is
  EXPECT_TRUE(dir_.Read(kept) == users) << kept << " changed";
  if (kept != "config/config.sol") {
    // The settings of the run were written in the large file's place.
    std::string written = dir_.Read("config/config.sol");
    ASSERT_EQ(written.size(), 336u);
    EXPECT_EQ(written.substr(11 * 6, 4), "muon");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Settings, KeptSettingsStartupTest,
    ::testing::Values(KeptCase{"Unreadable", 0000, 336, "cannot be read as a settings file", "config/config.sol"},
                      KeptCase{"FiftyMegabytes", 0640, 50u << 20, "is larger than 1048576 bytes: it was kept as",
                               "config/config.sol.damaged"},
                      KeptCase{"ReadOnly", 0444, 336, "Cannot write config\\config.sol (it is read-only)",
                               "config/config.sol"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
