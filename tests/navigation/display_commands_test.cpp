// The display commands through the input poll: names, orbits, constellations and the grid
// with their fades and menu forms, the date readout and its parts, scientific data,
// statistics, the picture request, the menu bar on Space and the frame rate.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <string>
#include <vector>

#include "navigation/camera_fixture.h"
#include "overlay/overlay.h"
#include "platform/os/hooks.h"
#include "platform/os/menu.h"
#include "support/settings_fixture.h"
#include "support/temp_workdir.h"

using plat::test::ScriptEvent;

namespace {

class DisplayCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_support::SetUpCameraWorld();
    plat::test::SkipWaits(true);
    CreateKeyListener();
    InitKeyPoller();
    Key.listeners.push_back(KeyListener);
    LoadMainMenu();
    ASSERT_NE(MainMenu, nullptr);
    FrameTime = 100000;
    UserTipsOn = 0;
    SystemMessagesOff = 0;
    dir_.Write("config/keep", "");
  }
  void TearDown() override {
    plat::hooks::runProgramWait = nullptr;
    plat::test::SkipWaits(false);
    plat::Shutdown();
  }

  static void Poll(std::vector<ScriptEvent> events) {
    plat::test::ScriptInput({std::move(events)});
    PollInput();
    plat::test::ClearScript();
  }
  // Down in one poll, up in the next, then a poll with nothing held.
  static void Press(SDL_Scancode key) {
    Poll({{ScriptEvent::KeyDown, key}});
    Poll({{ScriptEvent::KeyUp, key}});
    Poll({});
  }
  // The key and its character arrive together, as from a keyboard.
  static void Type(SDL_Scancode key, const char* text) {
    Poll({{ScriptEvent::KeyDown, key}, {ScriptEvent::Text, 0, 0, text}});
    Poll({{ScriptEvent::KeyUp, key}});
    Poll({});
  }
  static void Request(int id) {
    CommandRequest(id) = 1;
    CommandPending = 1;
    Poll({});
  }
  static bool Ticked(int id) { return win::MenuItemChecked(MainMenu, unsigned(id)); }
  static std::string Notice() { return NoticeMessage.text; }
  // Enough idle frames for any fade to reach its end, then a busy one: the menu's marks are
  // brought up to date by the command pass.
  static void FadeAway() {
    for (int i = 0; i < 60; ++i) Poll({});
    CommandPending = 1;
    Poll({});
  }

  testing_support::TempWorkdir dir_;
};

}  // namespace

TEST_F(DisplayCommandsTest, NamesCycleWithTheKeyAndTheMenuFormsSaveTheirMode) {
  DataLabelMode = 0;
  LabelAlpha = 200;
  std::vector<std::string> said;
  std::vector<int> modes;
  for (int i = 0; i < 3; ++i) {
    Press(SDL_SCANCODE_N);
    said.push_back(Notice());
    modes.push_back(DataLabelMode);
  }
  EXPECT_EQ(said, (std::vector<std::string>{"Names ON", "Showing names and data", "Names OFF"}));
  EXPECT_EQ(modes, (std::vector<int>{1, 2, 2}));
  EXPECT_EQ(FadingOut.labels, 1);
  // A fourth press while the labels fade: on again at mode 1.
  Press(SDL_SCANCODE_N);
  EXPECT_EQ(Notice(), "Names ON");
  EXPECT_EQ(DataLabelMode, 1);
  EXPECT_EQ(FadingOut.labels, 0);
  EXPECT_FALSE(dir_.Exists("config/ConfigV13.sol")) << "the key saves nothing";

  // Names and Data, then Names from the menu: ticks and the file follow.
  Request(40021);
  EXPECT_EQ(DataLabelMode, 2);
  EXPECT_TRUE(Ticked(40020) && Ticked(40021));
  ASSERT_TRUE(dir_.Exists("config/ConfigV13.sol"));
  EXPECT_EQ(dir_.Read("config/ConfigV13.sol")[0], '2');
  Request(40021);
  EXPECT_EQ(DataLabelMode, 1);
  EXPECT_EQ(LabelAlpha, 5) << "from 0, faded in by one step";
  EXPECT_TRUE(Ticked(40020));
  EXPECT_FALSE(Ticked(40021));
  Request(40020);
  EXPECT_EQ(Notice(), "Names OFF");
  EXPECT_EQ(FadingOut.labels, 1);
  EXPECT_FALSE(Ticked(40020) || Ticked(40021)) << "unticked at once, while the names fade";
  FadeAway();
  EXPECT_EQ(DataLabelMode, 0);
  EXPECT_FALSE(Ticked(40020) || Ticked(40021));
  Request(40020);
  EXPECT_EQ(Notice(), "Names ON");
  EXPECT_EQ(DataLabelMode, 1);
  EXPECT_EQ(dir_.Read("config/ConfigV13.sol")[0], '1');
}

TEST_F(DisplayCommandsTest, OrbitsConstellationsAndTheGridFadeOutAndComeBackDuringTheFade) {
  struct Step {
    SDL_Scancode key;
    const char* notice;
  };
  // Planet orbits: on, off (fading), on again during the fade.
  OrbitLinesMode = 0;
  OrbitLineAlpha = 100;
  Press(SDL_SCANCODE_O);
  EXPECT_EQ(Notice(), "Planet orbits ON");
  EXPECT_EQ(OrbitLinesMode, 1);
  EXPECT_EQ(OrbitLinesFade, 1);
  EXPECT_EQ(OrbitLineAlpha, 15) << "from 0, three frames of fade-in";
  Press(SDL_SCANCODE_O);
  EXPECT_EQ(Notice(), "Planet orbits OFF");
  EXPECT_EQ(FadingOut.orbits, 1);
  Request(40083);
  EXPECT_EQ(Notice(), "Planet orbits ON");
  EXPECT_EQ(FadingOut.orbits, 0);
  EXPECT_EQ(OrbitLinesMode, 1);
  Press(SDL_SCANCODE_O);
  FadeAway();
  EXPECT_EQ(OrbitLinesMode, 0);
  EXPECT_EQ(OrbitLinesFade, 0);
  EXPECT_FALSE(Ticked(40083));

  // Constellations by key: figures, boundaries, off, and on again during the fade.
  const Step keys[] = {{SDL_SCANCODE_C, "Constellations ON"},
                       {SDL_SCANCODE_C, "Showing constellations and constellation boundaries"},
                       {SDL_SCANCODE_C, "Constellations OFF"},
                       {SDL_SCANCODE_C, "Constellations ON"}};
  const int modes[] = {1, 2, 2, 1};
  for (int i = 0; i < 4; ++i) {
    Press(keys[i].key);
    EXPECT_EQ(Notice(), keys[i].notice) << i;
    EXPECT_EQ(ConstellationMode, modes[i]) << i;
  }
  EXPECT_EQ(FadingOut.constellations + FadingOut.boundaries, 0);
  EXPECT_TRUE(Ticked(40023));
  EXPECT_FALSE(Ticked(40024));
  // The menu forms: boundaries on, then back to figures, then off.
  Request(40024);
  EXPECT_EQ(ConstellationMode, 2);
  EXPECT_TRUE(Ticked(40023) && Ticked(40024));
  Request(40024);
  EXPECT_EQ(ConstellationMode, 1);
  EXPECT_EQ(Notice(), "Constellations ON");
  EXPECT_FALSE(Ticked(40024));
  Request(40023);
  EXPECT_EQ(Notice(), "Constellations OFF");
  EXPECT_EQ(FadingOut.constellations + FadingOut.boundaries, 2);
  EXPECT_FALSE(Ticked(40023) || Ticked(40024)) << "unticked at once, while the figures fade";
  FadeAway();
  EXPECT_EQ(ConstellationMode, 0);
  EXPECT_FALSE(Ticked(40023) || Ticked(40024));
  Request(40023);
  EXPECT_EQ(ConstellationMode, 1);
  EXPECT_TRUE(Ticked(40023));

  // The grid, from the menu only.
  GridMode = 0;
  Request(40081);
  EXPECT_EQ(GridMode, 1);
  EXPECT_EQ(Notice(), "Celestial Coordinates Grid ON");
  EXPECT_TRUE(Ticked(40081));
  Request(40081);
  EXPECT_EQ(Notice(), "Celestial Coordinates Grid OFF");
  EXPECT_EQ(FadingOut.grid[0] + FadingOut.grid[1], 2);
  Request(40081);
  EXPECT_EQ(Notice(), "Celestial Coordinates Grid ON");
  EXPECT_EQ(FadingOut.grid[0] + FadingOut.grid[1], 0);
  EXPECT_EQ(GridMode, 1);
  EXPECT_TRUE(Ticked(40081));
  Request(40081);
  FadeAway();
  EXPECT_EQ(GridMode, 0);
  EXPECT_FALSE(Ticked(40081)) << "unticked when the fade ends";
}

TEST_F(DisplayCommandsTest, TheReadoutAndItsPartsOnlyTheMenuFormsSave) {
  DateReadoutShown = 0;
  CurrentDateShown = UniversalDateShown = SimulationDateShown = TimeSpeedShown = 0;
  Press(SDL_SCANCODE_TAB);
  EXPECT_EQ(DateReadoutShown, 1);
  EXPECT_EQ(SimulationDateShown + TimeSpeedShown, 2) << "no part on: simulation time and speed";
  EXPECT_EQ(CurrentDateShown + UniversalDateShown, 0);
  EXPECT_FALSE(dir_.Exists("config/ConfigV13.sol")) << "Tab saves nothing";
  Press(SDL_SCANCODE_TAB);
  EXPECT_EQ(DateDisplayFadingOut, 1);
  Request(40113);
  EXPECT_EQ(DateDisplayFadingOut, 0) << "again during the fade keeps it";
  ASSERT_TRUE(dir_.Exists("config/ConfigV13.sol"));
  // Each part toggles and saves; the last one off fades the readout out.
  Request(40215);
  EXPECT_EQ(CurrentDateShown, 1);
  for (int id : {40215, 40217, 40218}) Request(id);
  EXPECT_EQ(CurrentDateShown + UniversalDateShown + SimulationDateShown + TimeSpeedShown, 0);
  EXPECT_EQ(DateDisplayFadingOut, 1);
  FadeAway();
  EXPECT_EQ(DateReadoutShown, 0);
  ReadConfigV13(kExtraSettingsPath);
  EXPECT_EQ(DateReadoutShown, 1) << "the file holds the state of the last menu form";
  EXPECT_EQ(SimulationDateShown + TimeSpeedShown + CurrentDateShown, 0);
}

TEST_F(DisplayCommandsTest, ScientificDataStatisticsPictureAndFrameRate) {
  ScientificDataShown = 0;
  Press(SDL_SCANCODE_D);
  EXPECT_EQ(ScientificDataShown, 1);
  EXPECT_STREQ(StatusMessage.text, "Scientific data ON");
  Request(40022);
  EXPECT_EQ(ScientificDataShown, 0);
  EXPECT_STREQ(StatusMessage.text, "Scientific data OFF");

  // The key left of 1 sets both statistics latches: the backslash held with it does not fire
  // until it has been seen up.
  StatsPanelShown = 0;
  Poll({{ScriptEvent::KeyDown, SDL_SCANCODE_GRAVE}});
  EXPECT_EQ(StatsPanelShown, 1);
  EXPECT_EQ(StatsPanelAlpha, 5);
  Poll({{ScriptEvent::KeyDown, SDL_SCANCODE_BACKSLASH}});
  EXPECT_EQ(FadingOut.statistics, 1) << "the backslash was up when the tilde fired";
  Poll({{ScriptEvent::KeyUp, SDL_SCANCODE_GRAVE}, {ScriptEvent::KeyUp, SDL_SCANCODE_BACKSLASH}});
  Poll({{ScriptEvent::KeyDown, SDL_SCANCODE_BACKSLASH}, {ScriptEvent::KeyDown, SDL_SCANCODE_GRAVE}});
  EXPECT_EQ(FadingOut.statistics, 0) << "both down at once: one toggle";
  Poll({{ScriptEvent::KeyUp, SDL_SCANCODE_GRAVE}, {ScriptEvent::KeyUp, SDL_SCANCODE_BACKSLASH}});
  Request(40066);
  EXPECT_EQ(FadingOut.statistics, 1);
  FadeAway();
  EXPECT_EQ(StatsPanelShown, 0);
  EXPECT_FALSE(Ticked(40066));

  CommandRequest(kMenuTakePicture) = 0;
  Poll({{ScriptEvent::KeyDown, SDL_SCANCODE_P}});
  EXPECT_EQ(CommandRequest(kMenuTakePicture), 1);
  Poll({{ScriptEvent::KeyUp, SDL_SCANCODE_P}});

  FpsShown = 0;
  Type(SDL_SCANCODE_X, "X");
  EXPECT_EQ(FpsShown, 1);
  Type(SDL_SCANCODE_Q, "q");
  EXPECT_EQ(FpsShown, 1);
  Type(SDL_SCANCODE_X, "x");
  EXPECT_EQ(FpsShown, 0);
}

TEST_F(DisplayCommandsTest, SpaceHidesAndShowsTheBarTipsThriceAndRunsTheMenuProgramWithoutAMenu) {
  MenuMissing = 0;
  ShowMenuBar();
  UserTipsOn = 1;
  SpaceTipCount = 0;
  for (int round = 0; round < 4; ++round) {
    for (uint8_t& tip : TipVisible) tip = 0;
    TipVisible[5] = 1;
    Press(SDL_SCANCODE_SPACE);
    EXPECT_EQ(MenuBarShown, 0) << round;
    EXPECT_EQ(CameraMouseControl, 1) << round;
    EXPECT_EQ(TipVisible[3], round < 3 ? 1 : 0) << round;
    EXPECT_EQ(TipVisible[5], round < 3 ? 0 : 1) << "tip 3 is the only one pending";
    Press(SDL_SCANCODE_SPACE);
    EXPECT_EQ(MenuBarShown, 1) << round;
    EXPECT_EQ(CameraMouseControl, 0) << round;
  }
  EXPECT_EQ(SpaceTipCount, 3);
  EXPECT_TRUE(dir_.Exists("statistics.dat")) << "the exploration statistics are saved first";

  // While picking runs Space does nothing.
  PickingActive = 1;
  Press(SDL_SCANCODE_SPACE);
  EXPECT_EQ(MenuBarShown, 1);
  PickingActive = 0;

  // No menu: the menu program runs instead.
  std::vector<std::string> started;
  plat::hooks::runProgramWait = [&](const std::string& path) {
    started.push_back(path.substr(path.rfind('/') + 1));
    return 0;
  };
  // The settings as applied: the round trip changes none of them.
  testing_support::WriteConfigFolder(dir_);
  ReadSettingsFile(kSettingsPath);
  for (int r = 0; r < kSettingsRecordCount; ++r) KeepRecordAsApplied(r);
  StartupPhase = 0;
  MenuMissing = 1;
  Press(SDL_SCANCODE_SPACE);
  EXPECT_EQ(started, std::vector<std::string>{"Main.bin"});
  EXPECT_EQ(MenuBarShown, 1);
  MenuMissing = 0;
}

TEST_F(DisplayCommandsTest, WithMessagesOffTheCommandsStillAct) {
  SystemMessagesOff = 1;
  NoticeMessage.text[0] = StatusMessage.text[0] = 0;
  DataLabelMode = 0;
  OrbitLinesMode = 0;
  ScientificDataShown = 0;
  Press(SDL_SCANCODE_N);
  Press(SDL_SCANCODE_O);
  Press(SDL_SCANCODE_D);
  EXPECT_EQ(DataLabelMode, 1);
  EXPECT_EQ(OrbitLinesMode, 1);
  EXPECT_EQ(ScientificDataShown, 1);
  EXPECT_EQ(Notice(), "");
  EXPECT_STREQ(StatusMessage.text, "");
}
