// The in-scene dialog commands of the request pass: each dialog runs with the bar hidden, the
// pointer shown and the eight dialog items grey, and gives each item back the state it had;
// the follow-ups of the particle amount, the shadow detail, the lights and the asteroids.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/services/services.h"
#include "core/services/state.h"
#include "navigation/command_frame.h"
#include "navigation/dialog_commands.h"
#include "navigation/state.h"
#include "overlay/overlay.h"
#include "overlay/state.h"
#include "planets/scene_frame.h"
#include "platform/engine/engine.h"
#include "platform/os/hooks.h"
#include "platform/os/menu.h"
#include "spaceship/state.h"
#include "stars/state.h"
#include "support/settings_fixture.h"
#include "support/temp_workdir.h"

using plat::test::ScriptEvent;
using Steps = std::vector<std::vector<ScriptEvent>>;

namespace {

// What one pass of the running dialog saw.
struct PassView {
  bool barShown, pointerShown;
  std::vector<bool> grey;  // the eight items
};
std::vector<PassView> Seen;

std::vector<bool> GreyItems() {
  std::vector<bool> grey;
  for (int id : kDialogMenuItems) grey.push_back(win::MenuItemGrayed(MainMenu, unsigned(id)));
  return grey;
}

void RecordPass() { Seen.push_back({MenuBarShown != 0, eng::MouseShown(), GreyItems()}); }

void Append(Steps& to, const Steps& more) { to.insert(to.end(), more.begin(), more.end()); }

Steps PressAt(int x, int y) {
  Steps s = {{{ScriptEvent::MouseMove, x, y}, {ScriptEvent::MouseDown, 1}}};
  for (int i = 0; i < 12; ++i) s.push_back({});
  s.push_back({{ScriptEvent::MouseUp, 1}});
  for (int i = 0; i < 12; ++i) s.push_back({});
  return s;
}

// 640 x 480: the slider's track from 220 to 420 at y 160.
Steps DragTo(int x) {
  Steps s = {{{ScriptEvent::MouseMove, 320, 160}, {ScriptEvent::MouseDown, 1}}};
  for (int i = 0; i < 12; ++i) s.push_back({});
  s.push_back({{ScriptEvent::MouseMove, x, 160}});
  for (int i = 0; i < 12; ++i) s.push_back({});
  s.push_back({{ScriptEvent::MouseUp, 1}});
  for (int i = 0; i < 12; ++i) s.push_back({});
  return s;
}

class InSceneDialogsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::Init({plat::Renderer::Null, 640, 480, 32});
    eng::SetSyncRate(0);
    testing_support::WriteConfigFolder(dir_, {{25, "psof"}});
    ReadSettingsFile(kSettingsPath);
    std::memcpy(PreviousSettingsRecords, SettingsRecords, sizeof SettingsRecords);
    StartupPhase = 0;
    ViewWidth = 640;
    ViewHeight = 480;
    OverlayAlpha = 255;
    EnteredSystemStar = -1;
    LoadMainMenu();
    ASSERT_NE(MainMenu, nullptr);
    ShowMenuBar();
    SceneFrameCalls.DrawQueuedLabels = RecordPass;
    Seen.clear();
  }
  void TearDown() override {
    SceneFrameCalls = RealSceneFrameServices();
    plat::test::ClearScript();
    plat::Shutdown();
  }
  // The request through the request pass, the script, then the Accept at (x, y) and far behind
  // it a quit, so that a dialog which missed its Accept still ends.
  void Run(int request, Steps script, int x, int y) {
    Steps all(4);  // the bar's hiding waits for the button let go first
    Append(all, script);
    script = all;
    Append(script, PressAt(x, y));
    for (int i = 0; i < 80; ++i) script.push_back({});
    script.push_back({{ScriptEvent::Close}});
    plat::test::ClearScript();
    plat::test::ScriptInput(script);
    CommandRequest(request) = 1;
    HandleMenuRequests();
    EXPECT_TRUE(eng::Running()) << request << ": Accept ended it, not the quit";
    EXPECT_EQ(CommandRequest(request), 0);
  }
  std::string FileText() { return dir_.Read("config/config.sol"); }
  testing_support::TempWorkdir dir_;
};

TEST_F(InSceneDialogsTest, EachDialogRunsWithTheBarHiddenAndTheEightItemsGreyThenGivesThemBack) {
  struct Case {
    int request, acceptX, acceptY;
  } cases[] = {{40080, 320, 205}, {40144, 320, 305}, {40163, 320, 205}, {40180, 320, 205}, {40184, 320, 205},
               {40197, 320, 205}, {40244, 320, 205}, {40255, 320, 205}, {40256, 320, 205}};
  const int colourAccept = RecordIs(1, "640 ") ? 385 : 305;
  for (Case& c : cases) {
    if (c.request == 40144) c.acceptY = colourAccept;
    SCOPED_TRACE(c.request);
    // Set Data Color grey before: it must be grey again after, the others enabled.
    for (int id : kDialogMenuItems)
      win::EnableMenuItem(MainMenu, unsigned(id), win::MF_BYCOMMAND | (id == 40144 ? win::MF_GRAYED : win::MF_ENABLED));
    Seen.clear();
    Run(c.request, {}, c.acceptX, c.acceptY);
    ASSERT_FALSE(Seen.empty());
    for (const PassView& v : Seen) {
      EXPECT_FALSE(v.barShown);
      EXPECT_TRUE(v.pointerShown);
      EXPECT_EQ(v.grey, std::vector<bool>(8, true));
    }
    EXPECT_TRUE(MenuBarShown);
    std::vector<bool> after = GreyItems();
    for (int i = 0; i < 8; ++i) {
      if (kDialogMenuItems[i] == 40244) continue;  // SyncMenuChecks decides it by the lighting
      EXPECT_EQ(after[size_t(i)], kDialogMenuItems[i] == 40144) << kDialogMenuItems[i];
    }
  }
}

TEST_F(InSceneDialogsTest, TheLocalSelectorRunsWithTheBarHiddenAndGreysNoItem) {
  for (int id : kDialogMenuItems) win::EnableMenuItem(MainMenu, unsigned(id), win::MF_BYCOMMAND | win::MF_ENABLED);
  // The Sun's list without bodies at 640 x 480: h 360, its Cancel from 280 to 360 by 380 to 400.
  Run(40002, {}, 320, 390);
  ASSERT_FALSE(Seen.empty());
  for (const PassView& v : Seen) {
    EXPECT_FALSE(v.barShown);
    EXPECT_TRUE(v.pointerShown);
    EXPECT_EQ(v.grey, std::vector<bool>(8, false));
  }
  EXPECT_TRUE(MenuBarShown);
}

TEST_F(InSceneDialogsTest, GreyingAndEnablingGiveEachItemTheStateItHad) {
  const std::vector<bool> before = {false, true, false, true, false, true, false, false};
  for (int i = 0; i < 8; ++i)
    win::EnableMenuItem(MainMenu, unsigned(kDialogMenuItems[i]), win::MF_BYCOMMAND | (before[size_t(i)] ? win::MF_GRAYED : 0));
  GreyDialogMenuItems();
  EXPECT_EQ(GreyItems(), std::vector<bool>(8, true));
  EnableDialogMenuItems();
  EXPECT_EQ(GreyItems(), before);
  // A second round finds the same states.
  GreyDialogMenuItems();
  EnableDialogMenuItems();
  EXPECT_EQ(GreyItems(), before);
}

TEST_F(InSceneDialogsTest, TheParticleAmountSwitchesTheParticlesOnAndStoresTheRecordsExactly) {
  Run(40163, {}, 320, 205);
  EXPECT_EQ(FileText(), testing_support::InstalledSettings({{25, "pson"}}));
  EXPECT_FALSE(win::MenuItemChecked(MainMenu, 40164));
  EXPECT_EQ(std::string(PreviousSettingsRecords[25], 4), "pson");
  EXPECT_EQ(std::string(SettingsRecords[25], 4), "pson");
}

TEST_F(InSceneDialogsTest, TheShadowDetailTurnsDetailedShadowsOnWithItsLayers) {
  std::memcpy(SettingsRecords[4], "sode", 4);
  std::memcpy(SettingsRecords[52], "SOHS", 4);
  WriteSettingsFile(kSettingsPath);
  Run(40197, DragTo(320), 320, 205);  // the middle: 5 layers
  // Record 4 is held at "sode" by this build's settings writer (no shadows of the old kind).
  std::string file = FileText();
  EXPECT_EQ(file.substr(52 * 6, 4), "SOHA");
  EXPECT_EQ(file.substr(53 * 6, 4), "5   ");
  EXPECT_TRUE(win::MenuItemChecked(MainMenu, 40195));
  EXPECT_FALSE(win::MenuItemChecked(MainMenu, 40196));
}

TEST_F(InSceneDialogsTest, TheShipsOptionsAreWrittenAfterAChangedLightCountAndAfterEitherAsteroidAmount) {
  const char* options = "User/Spaceships/Spaceship_config.txt";
  struct Case {
    int request;
    Steps script;
    bool written;
  } cases[] = {{40244, {}, false}, {40244, DragTo(420), true}, {40255, {}, true}, {40256, {}, true}};
  for (Case& c : cases) {
    SCOPED_TRACE(c.request);
    std::filesystem::remove(dir_.path() + "/" + options);
    Run(c.request, c.script, 320, 205);
    EXPECT_EQ(dir_.Exists(options), c.written);
  }
  EXPECT_EQ(ShipLightCount, 8);
}

}  // namespace
