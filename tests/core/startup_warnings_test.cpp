// The data faults of the start-up met before the extra settings are read (the data colour's
// config/color.sol, the exploration flags' statistics.dat): with the warnings switched on in
// config/ConfigV13.sol they reach the "WARNING:" box as later faults do, once; with them off
// they reach only the logs.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "core/core.h"
#include "core/services/state.h"
#include "core/state.h"
#include "platform/engine/engine.h"
#include "platform/os/hooks.h"
#include "platform/os/messagebox.h"
#include "support/settings_fixture.h"
#include "support/startup_run.h"
#include "support/temp_workdir.h"

namespace {

constexpr const char* kColourFault = "config\\color.sol: not three colour components";
constexpr const char* kStatsFault = "statistics.dat holds 3 of";

class StartupWarningsTest : public ::testing::TestWithParam<int> {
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
  int Boxes(const std::string& text) const {
    int n = 0;
    for (const auto& box : plat::test::MessageBoxes()) n += box.title == "WARNING:" && box.text.find(text) != std::string::npos;
    return n;
  }
  testing_support::TempWorkdir dir_;
};

TEST_P(StartupWarningsTest, EarlyFaultsFollowTheWarningSwitch) {
  const int warnings = GetParam();
  testing_support::WriteConfigFolder(dir_, {}, "wind", "   3", warnings);
  dir_.Write("config/color.sol", "12");
  dir_.Write("statistics.dat", "abc");
  testing_support::StartUpToTheFrameLoop();
  EXPECT_EQ(Boxes(kColourFault), warnings);
  EXPECT_EQ(Boxes(kStatsFault), warnings);
  const std::string log = dir_.Read("bootlog.txt");
  EXPECT_NE(log.find(kColourFault), std::string::npos) << log;
  EXPECT_NE(log.find(kStatsFault), std::string::npos) << log;
  EXPECT_TRUE(HeldStartupWarnings.empty());
}

INSTANTIATE_TEST_SUITE_P(Switch, StartupWarningsTest, ::testing::Values(0, 1),
                         [](const auto& info) { return info.param ? std::string("On") : std::string("Off"); });

}  // namespace
