// The simulator's window procedure: every menu command's request bytes, the commands carried
// out at once, repaints, pen and mouse clicks, and the wait for released input.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/services/menu_resource.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "navigation/state.h"
#include "overlay/overlay.h"
#include "overlay/state.h"
#include "planets/state.h"
#include "platform/engine/engine.h"
#include "platform/os/files.h"
#include "platform/os/hooks.h"
#include "platform/os/messagebox.h"
#include "platform/os/shell.h"
#include "platform/os/window.h"
#include "platform/os/winproc.h"
#include "spaceship/state.h"
#include "support/settings_fixture.h"
#include "support/temp_workdir.h"
#include "support/unprivileged.h"

using plat::test::ScriptEvent;

namespace {

std::vector<uint32_t> g_engineMessages;
intptr_t RecordingEngineProc(uint32_t message, uintptr_t wParam, intptr_t lParam) {
  g_engineMessages.push_back(message);
  win::DefaultWindowProc(message, wParam, lParam);  // a close ends the run
  return 77;
}

std::set<int> RequestsSet() {
  std::set<int> set;
  for (int i = 0; i < kMenuIdCount; ++i)
    if (CommandRequests[i]) set.insert(kFirstMenuId + i);
  return set;
}

class WindowProcedureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::Init({plat::Renderer::Null});
    win::SetWindowProc(&RecordingEngineProc);
    LoadMainMenu();
    g_engineMessages.clear();
    testing_support::WriteConfigFolder(dir_);
    ReadSettingsFile(kSettingsPath);
  }
  void TearDown() override { plat::Shutdown(); }
  static intptr_t Choose(int id) {
    std::memset(CommandRequests, 0, sizeof CommandRequests);
    CommandPending = 0;
    return win::SendToWindowProc(win::WM_COMMAND, uintptr_t(id), 0);
  }
  testing_support::TempWorkdir dir_;
};

}  // namespace

TEST(MenuCommandTableTest, ItemsAndIgnoredIdsCoverEveryCommandIdOnce) {
  std::map<int, int> seen;
  int items = 0, popups = 0, barPopups = 0;
  for (int i = 0; i < kMenuCommandRows; ++i) {
    const MenuCommandRow& row = MenuCommandTable[i];
    if (row.kind == MenuRowKind::kItem) ++items, ++seen[row.id];
    if (row.kind == MenuRowKind::kPopup) ++popups, barPopups += row.depth == 1;
    if (i + 1 < kMenuCommandRows) {
      EXPECT_LE(MenuCommandTable[i + 1].depth, row.depth + (row.kind == MenuRowKind::kPopup)) << i;
    }
  }
  for (uint16_t id : kUnusedMenuIds) ++seen[id];
  EXPECT_EQ(items, 219);
  EXPECT_EQ(std::size(kUnusedMenuIds), 72u);
  EXPECT_EQ(popups, 38);
  EXPECT_EQ(barPopups, 10);
  for (int id = 40001; id <= 40291; ++id) EXPECT_EQ(seen[id], 1) << id;
  EXPECT_EQ(seen.size(), 291u);
}

// Items that set other bytes than their own, or none; every other item sets its own alone.
TEST_F(WindowProcedureTest, EveryItemSetsItsRequestBytesAndThePendingFlag) {
  const std::map<int, std::set<int>> special = {
      {40062, {40062}}, {40063, {40062}}, {40064, {40062}}, {40117, {40117}}, {40118, {40117}},
      {40119, {40117}}, {40283, {40035}}, {40141, {40140, 40141}}, {40143, {40142, 40143}},
      {40102, {}}, {40079, {}}, {40169, {}}, {40175, {}}, {40176, {}}, {40182, {}}, {40200, {}},
      {40154, {}}, {40152, {}}, {40013, {}}, {40149, {}}};
  std::set<int> timeSpeeds;
  for (int id = 40050; id <= 40056; ++id) timeSpeeds.insert(id);
  for (int id = 40086; id <= 40100; ++id)
    if (id != 40093) timeSpeeds.insert(id);
  int checked = 0;
  for (int i = 0; i < kMenuCommandRows; ++i) {
    const MenuCommandRow& row = MenuCommandTable[i];
    if (row.kind != MenuRowKind::kItem) continue;
    SpaceshipModeActive = 0;
    AutoFovOn = 0;
    EXPECT_EQ(Choose(row.id), 0) << row.id;
    EXPECT_EQ(CommandPending, 1) << row.id;
    std::set<int> expected = {row.id};
    if (auto it = special.find(row.id); it != special.end()) expected = it->second;
    if (timeSpeeds.count(row.id)) expected.clear();
    EXPECT_EQ(RequestsSet(), expected) << row.id;
    ++checked;
  }
  EXPECT_EQ(checked, 219);
  EXPECT_TRUE(g_engineMessages.empty()) << "a command never reaches the engine's procedure";
}

TEST_F(WindowProcedureTest, TheTimeSpeedItemsCarryTheirSteps) {
  const std::map<int, int> steps = {{40056, 10}, {40055, 9},  {40054, 8},  {40053, 7},  {40052, 6},  {40051, 5},
                                    {40050, 4},  {40100, 3},  {40099, 2},  {40098, 1},  {40097, 0},  {40096, -1},
                                    {40095, -2}, {40094, -3}, {40092, -4}, {40091, -5}, {40090, -6}, {40089, -7},
                                    {40088, -8}, {40087, -9}, {40086, -10}};
  for (auto [id, step] : steps) {
    const MenuCommandRow* row = FindMenuCommand(id);
    ASSERT_NE(row, nullptr) << id;
    EXPECT_EQ(row->action, MenuAction::kTimeSpeedStep) << id;
    EXPECT_EQ(row->value, step) << id;
    EXPECT_STREQ(row->english, row->spanish) << id;
  }
  EXPECT_STREQ(FindMenuCommand(40097)->english, "Normal");
}

TEST_F(WindowProcedureTest, AnIdWithoutItemSetsOnlyThePendingFlagAndStaysHere) {
  for (int id : {40008, 40061, 40000, 40292, 0, 65535}) {
    EXPECT_EQ(Choose(id), 0) << id;
    EXPECT_EQ(CommandPending, 1) << id;
    EXPECT_TRUE(RequestsSet().empty()) << id;
  }
  EXPECT_TRUE(g_engineMessages.empty());
}

TEST_F(WindowProcedureTest, RepaintsWaitForTheFrameLoopAndOtherMessagesPassOn) {
  FrameLoopRunning = 0;
  int64_t fastSyncs = plat::FastSyncCalls();
  EXPECT_EQ(win::SendToWindowProc(win::WM_PAINT), 77);
  EXPECT_EQ(plat::FastSyncCalls(), fastSyncs) << "before the first pass only the engine repaints";
  EXPECT_EQ(FastSyncNext, 0);
  FrameLoopRunning = 1;
  CameraMouseControl = 1;
  win::SendToWindowProc(win::WM_PAINT);
  EXPECT_EQ(plat::FastSyncCalls(), fastSyncs + 1);
  EXPECT_EQ(FastSyncNext, 1);
  EXPECT_EQ(CameraMouseControl, 1) << "the mouse steering comes back after the repaint";
  LeftDoubleClicked = 1;
  win::SendToWindowProc(win::WM_SETFOCUS);
  EXPECT_EQ(LeftDoubleClicked, 0) << "every message clears the double click";
  EXPECT_EQ(g_engineMessages, (std::vector<uint32_t>{win::WM_PAINT, win::WM_PAINT, win::WM_SETFOCUS}));
}

TEST_F(WindowProcedureTest, PenAndTouchClicksAreToldFromMouseClicks) {
  struct Step {
    std::vector<ScriptEvent> events;
    int penTouch;
  };
  const Step steps[] = {
      {{{ScriptEvent::Touch, 1, 1}}, 1},
      {{{ScriptEvent::MouseMove, 40, 50}}, 1},
      {{{ScriptEvent::Wheel, 2}}, 1},
      {{{ScriptEvent::Touch, 1, 0}}, 1},
      {{{ScriptEvent::MouseDown, 1}}, 0},
      {{{ScriptEvent::MouseMove, 60, 50}, {ScriptEvent::Wheel, -1}}, 0},
      {{{ScriptEvent::MouseUp, 1}}, 0},
      {{{ScriptEvent::Touch, 3, 1}, {ScriptEvent::Touch, 3, 0}}, 1},
      {{{ScriptEvent::MouseDown, 3}, {ScriptEvent::MouseUp, 3}}, 0},
      {{{ScriptEvent::MouseDown, 2}, {ScriptEvent::MouseUp, 2}}, 0},  // the middle button tells nothing
  };
  for (size_t n = 0; n < std::size(steps); ++n) {
    plat::test::ScriptInput({steps[n].events});
    plat::PumpEvents();
    EXPECT_EQ(PenTouchInput, steps[n].penTouch) << "step " << n;
  }
  for (uint32_t m : {win::WM_LBUTTONDOWN, win::WM_LBUTTONUP, win::WM_RBUTTONDOWN, win::WM_RBUTTONUP})
    EXPECT_NE(std::find(g_engineMessages.begin(), g_engineMessages.end(), m), g_engineMessages.end()) << m;
}

TEST_F(WindowProcedureTest, TheFiveSettingsSwitchesWriteTheFileAndTheirMarks) {
  struct Switch {
    int id;
    uint8_t* state;
    int record;
    const char* checked;
    const char* unchecked;
  };
  const Switch switches[] = {
      {40169, &AutoTravelToMarked, 27, "ATSA", "ATSD"}, {40175, &NebulaFogOn, 38, "NFOA", "NFOD"},
      {40176, &SystemMessagesOff, 40, "SYMD", "SYMA"},  {40182, &StarSurfaceOscillationOn, 39, "ASEA", "ASED"},
      {40200, &AutoApproachOn, 55, "ACPA", "ACPD"}};
  for (const Switch& s : switches) {
    // The installed file as the golden start, with the switch off.
    std::string golden = testing_support::InstalledSettings({{s.record, s.unchecked}});
    dir_.Write("config/config.sol", golden);
    ReadSettingsFile(kSettingsPath);
    *s.state = 0;
    Choose(s.id);
    EXPECT_EQ(*s.state, 1) << s.id;
    EXPECT_TRUE(win::MenuItemChecked(MainMenu, unsigned(s.id))) << s.id;
    EXPECT_EQ(dir_.Read("config/config.sol"), testing_support::InstalledSettings({{s.record, s.checked}})) << s.id;
    EXPECT_TRUE(RequestsSet().empty()) << s.id;
    Choose(s.id);
    EXPECT_EQ(*s.state, 0) << s.id;
    EXPECT_FALSE(win::MenuItemChecked(MainMenu, unsigned(s.id))) << s.id;
    EXPECT_EQ(dir_.Read("config/config.sol"), golden) << "chosen twice, the file is as it began: " << s.id;
  }
}

TEST_F(WindowProcedureTest, TurningOffSystemMessagesWritesSymdAndChecksTheItem) {
  SystemMessagesOff = 0;
  Choose(40176);
  EXPECT_EQ(SystemMessagesOff, 1);
  EXPECT_TRUE(win::MenuItemChecked(MainMenu, 40176));
  EXPECT_EQ(dir_.Read("config/config.sol").substr(40 * 6, 4), "SYMD");
}

TEST_F(WindowProcedureTest, AFailedSettingsWriteKeepsTheSwitchedStateAndTheOldFile) {
  std::string before = dir_.Read("config/config.sol");
  testing_support::RunUnprivileged(dir_.path(), [&] {
    ASSERT_EQ(std::system(("chmod 555 '" + dir_.path() + "/config'").c_str()), 0);
    AutoApproachOn = 1;
    Choose(40200);
    std::system(("chmod 755 '" + dir_.path() + "/config'").c_str());
    EXPECT_EQ(AutoApproachOn, 0);
    EXPECT_FALSE(win::MenuItemChecked(MainMenu, 40200));
    EXPECT_EQ(dir_.Read("config/config.sol"), before);
  });
}

TEST_F(WindowProcedureTest, UserTipsSwitchTheirMarkerFile) {
  // Off with the marker present: the user's file stays as it is.
  dir_.Write("config/usrtip.sol", "kept");
  UserTipsOn = 1;
  Choose(40152);
  EXPECT_EQ(UserTipsOn, 0);
  EXPECT_EQ(dir_.Read("config/usrtip.sol"), "kept");
  // On: the marker goes and the 13 tips start again.
  for (int i = 0; i < 13; ++i) TipShowCounts[i] = i + 1, TipVisible[i] = 1;
  Choose(40152);
  EXPECT_EQ(UserTipsOn, 1);
  EXPECT_FALSE(dir_.Exists("config/usrtip.sol"));
  for (int i = 0; i < 13; ++i) EXPECT_EQ(TipShowCounts[i] + TipVisible[i], 0) << i;
  // Off without a marker makes an empty one; on with none deletes nothing and still resets.
  Choose(40152);
  EXPECT_EQ(dir_.Read("config/usrtip.sol"), "");
  dir_.Write("config/usrtip.sol.keep", "x");
  plat::DeleteFile(dir_.path() + "/config/usrtip.sol");
  TipShowCounts[4] = 9;
  Choose(40152);
  EXPECT_EQ(UserTipsOn, 1);
  EXPECT_EQ(TipShowCounts[4], 0);
  EXPECT_TRUE(dir_.Exists("config/usrtip.sol.keep"));
  EXPECT_TRUE(dir_.Exists("config/config.sol"));
}

TEST_F(WindowProcedureTest, CommandsWithTheirOwnSideEffects) {
  // Control Camera with Mouse: request 40287 in spaceship mode, the steering switch otherwise.
  SpaceshipModeActive = 1;
  CameraMouseControl = 1;
  Choose(40102);
  EXPECT_EQ(RequestsSet(), std::set<int>{40287});
  EXPECT_EQ(CameraMouseControl, 1);
  SpaceshipModeActive = 0;
  Choose(40102);
  EXPECT_TRUE(RequestsSet().empty());
  EXPECT_EQ(CameraMouseControl, 0);
  Choose(40102);
  EXPECT_EQ(CameraMouseControl, 1);

  // Set Camera FOV: the automatic field of view is switched off through its own request.
  win::CheckMenuItem(MainMenu, 40038, win::MF_CHECKED);
  AutoFovOn = 0;
  Choose(40180);
  EXPECT_EQ(RequestsSet(), std::set<int>{40180});
  EXPECT_FALSE(win::MenuItemChecked(MainMenu, 40038));
  AutoFovOn = 1;
  Choose(40180);
  EXPECT_EQ(RequestsSet(), (std::set<int>{40038, 40180}));

  // Set Particle Amount: solar particles switched on in memory when they were off.
  std::memcpy(SettingsRecords[25], "pson\n", 6);
  win::CheckMenuItem(MainMenu, 40164, win::MF_CHECKED);
  Choose(40163);
  EXPECT_EQ(RequestsSet(), std::set<int>{40163});
  EXPECT_TRUE(win::MenuItemChecked(MainMenu, 40164)) << "nothing to switch on";
  std::memcpy(SettingsRecords[25], "psof\n", 6);
  Choose(40163);
  EXPECT_STREQ(SettingsRecords[25], "pson\n");
  EXPECT_FALSE(win::MenuItemChecked(MainMenu, 40164));

  // Set Volume: the next settings pass applies record 44 again.
  KeepRecordAsApplied(44);
  Choose(40184);
  EXPECT_STREQ(PreviousSettingsRecords[44], "X");

  // The cameras and their choice.
  std::memset(CommandRequests, 0, sizeof CommandRequests);
  CommandRequest(40037) = 1;
  OrbitalCameraSelected = 1;
  win::SendToWindowProc(win::WM_COMMAND, 40036, 0);
  EXPECT_EQ(RequestsSet(), std::set<int>{40036});
  EXPECT_EQ(OrbitalCameraSelected, 0);
  win::SendToWindowProc(win::WM_COMMAND, 40037, 0);
  EXPECT_EQ(RequestsSet(), std::set<int>{40037});
  EXPECT_EQ(OrbitalCameraSelected, 1);

  // Orbit sizes store the size before the one wanted.
  for (auto [id, mode] : {std::pair{40062, 2}, {40063, 0}, {40064, 1}}) {
    Choose(id);
    EXPECT_EQ(OrbitSizeMode, mode) << id;
  }

  // Camera speeds.
  const float factors[] = {0.1f, 0.01f, 0.001f};
  for (int k = 0; k < 3; ++k) {
    Choose(40117 + k);
    EXPECT_EQ(CameraSpeedFactor, factors[k]);
    for (int j = 0; j < 3; ++j) EXPECT_EQ(CameraSpeedChoice[j], j == k ? 1 : 0) << k << j;
  }

  // Shadows are built again.
  ShadowBuildPending = 1;
  ShadowRebuild = 0;
  Choose(40196);
  EXPECT_EQ(ShadowRebuild, 1);
  EXPECT_EQ(ShadowBuildPending, 0);

  // The small time-speed items clear the Large qualifier.
  std::memset(CommandRequests, 0, sizeof CommandRequests);
  win::SendToWindowProc(win::WM_COMMAND, 40141, 0);
  win::SendToWindowProc(win::WM_COMMAND, 40140, 0);
  EXPECT_EQ(RequestsSet(), std::set<int>{40140});

  // Ra / Dec.
  RaDecShown = 0;
  Choose(40154);
  EXPECT_EQ(RaDecShown, 1);
  EXPECT_TRUE(win::MenuItemChecked(MainMenu, 40154));
  Choose(40154);
  EXPECT_EQ(RaDecShown, 0);
  EXPECT_FALSE(win::MenuItemChecked(MainMenu, 40154));
}

TEST_F(WindowProcedureTest, TheUserManualOfTheLanguageOpensFromTheRunFolder) {
  size_t before = plat::test::ShellOpens().size();
  char* here = realpath(dir_.path().c_str(), nullptr);
  std::string folder = here;
  std::free(here);
  LanguageFlag = 0;
  Choose(40013);
  EXPECT_EQ(plat::test::ShellOpens().size(), before) << "no manual, nothing opened";
  ASSERT_EQ(plat::test::MessageBoxes().size(), 1u) << "but the user is told where it should be";
  EXPECT_EQ(plat::test::MessageBoxes()[0].title, "User Manual");
  EXPECT_NE(plat::test::MessageBoxes()[0].text.find(folder + "/User manual.html"), std::string::npos)
      << plat::test::MessageBoxes()[0].text;
  dir_.Write("User manual.html", "en");
  dir_.Write("Manual de Usuario.html", "es");
  Choose(40013);
  ASSERT_EQ(plat::test::ShellOpens().size(), before + 1);
  EXPECT_EQ(plat::test::ShellOpens().back(), folder + "/User manual.html");
  LanguageFlag = 1;
  Choose(40013);
  EXPECT_EQ(plat::test::ShellOpens().back(), folder + "/Manual de Usuario.html");
  EXPECT_EQ(plat::test::MessageBoxes().size(), 1u) << "opened: nothing more to say";
}

// The opener could not be started (or failed): the box names the manual of the language.
TEST_F(WindowProcedureTest, AManualNoBrowserShowsIsNamedInAMessageBox) {
  dir_.Write("Manual de Usuario.html", "es");
  plat::hooks::shellOpen = [](const std::string&) { return false; };
  LanguageFlag = 1;
  Choose(40013);
  plat::hooks::shellOpen = nullptr;
  ASSERT_EQ(plat::test::MessageBoxes().size(), 1u);
  EXPECT_EQ(plat::test::MessageBoxes()[0].title, "Manual de Usuario");
  const std::string& text = plat::test::MessageBoxes()[0].text;
  EXPECT_EQ(text.rfind("No se ha podido abrir el manual de usuario", 0), 0u) << text;
  EXPECT_NE(text.find("/Manual de Usuario.html"), std::string::npos) << text;
}

TEST_F(WindowProcedureTest, TheWebPageOpensOnlyAPlainAddress) {
  size_t before = plat::test::ShellOpens().size();
  LanguageFlag = 0;
  dir_.Write("config/prodpage.sol", "https://example.org/a b\r\nhttps://example.org/es\r\n");
  Choose(40149);
  EXPECT_EQ(plat::test::ShellOpens().size(), before);
  LanguageFlag = 1;
  Choose(40149);
  ASSERT_EQ(plat::test::ShellOpens().size(), before + 1);
  EXPECT_EQ(plat::test::ShellOpens().back(), "https://example.org/es");
}

TEST_F(WindowProcedureTest, WaitingForReleasedInputFollowsTheButtonsAndEndsOnQuit) {
  // Next Object chosen with the button still down: the wait inside the command lets the pump
  // go on taking input until the button is up.
  plat::test::ScriptInput({{{ScriptEvent::MouseDown, 1}}});
  plat::PumpEvents();
  plat::test::ScriptInput({{}, {}, {{ScriptEvent::MouseUp, 1}}, {{ScriptEvent::MouseMove, 5, 5}}, {}});
  win::PostCommand(40114);
  plat::PumpEvents();
  EXPECT_EQ(CommandRequest(40114), 1);
  EXPECT_EQ(eng::MouseClick(), 0);
  // A button that is never let go: a quit ends the wait.
  plat::test::ClearScript();
  plat::test::ScriptInput({{{ScriptEvent::MouseDown, 3}}, {{ScriptEvent::Close}}});
  WaitForInputRelease();
  EXPECT_FALSE(eng::Running());
  EXPECT_EQ(eng::MouseClick(), 2);
}
