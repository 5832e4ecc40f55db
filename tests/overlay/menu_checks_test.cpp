// The simulator's menu: loaded from its table in both languages, the spaceship items greyed,
// every check mark and grey state set from the state, the bar attached and detached.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "catalogue/state.h"
#include "core/services/menu_resource.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "flight/state.h"
#include "navigation/state.h"
#include "overlay/overlay.h"
#include "overlay/state.h"
#include "planets/state.h"
#include "platform/engine/engine.h"
#include "platform/os/hooks.h"
#include "platform/os/menu.h"
#include "platform/os/messagebox.h"
#include "platform/os/window.h"
#include "platform/os/winproc.h"
#include "spaceship/state.h"
#include "stars/state.h"
#include "support/settings_fixture.h"
#include "support/temp_workdir.h"

namespace {

bool Checked(unsigned id) { return win::MenuItemChecked(MainMenu, id); }
bool Greyed(unsigned id) { return win::MenuItemGrayed(MainMenu, id); }
std::string TextOf(unsigned id) { return win::FindMenuItem(MainMenu, id, win::MF_BYCOMMAND)->text; }

class MenuChecksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::Init({plat::Renderer::Null, 1024, 768, 32});
    StartupPhase = 0;
    testing_support::WriteConfigFolder(dir_);
    ReadSettingsFile(kSettingsPath);
    LoadMainMenu();
    ASSERT_NE(MainMenu, nullptr);
    // Inside the Solar System, free camera, normal time.
    SceneScale = 5;
    EnteredSystemStar = 0;
    StarCatalog.planetCount[0] = 9;
    TimeMode = 11;
  }
  void TearDown() override { plat::Shutdown(); }
  testing_support::TempWorkdir dir_;
};

// The texts of every item and popup in the model against the table, walked together.
void ExpectTexts(win::HMENU menu, int& row, int depth, bool spanish) {
  int position = 0;
  while (row < kMenuCommandRows && MenuCommandTable[row].depth >= depth) {
    const MenuCommandRow& r = MenuCommandTable[row++];
    const win::MenuItemRecord& item = menu->items[size_t(position++)];
    if (r.kind == MenuRowKind::kSeparator) {
      EXPECT_TRUE(item.separator) << row;
      continue;
    }
    const char* wanted = r.keepsText || !spanish ? r.english : r.spanish;
    if (r.kind == MenuRowKind::kItem && SpaceshipModeActive && r.shipEnglish) wanted = spanish ? r.shipSpanish : r.shipEnglish;
    EXPECT_EQ(item.text, wanted) << "row " << row - 1;
    if (r.kind == MenuRowKind::kItem) {
      EXPECT_EQ(item.id, r.id);
    }
    if (r.kind == MenuRowKind::kPopup) ExpectTexts(item.submenu.get(), row, depth + 1, spanish);
  }
}

}  // namespace

TEST_F(MenuChecksTest, TheMenuTakesEveryTextOfItsLanguageByCommandAndByPosition) {
  EXPECT_EQ(win::GetMenuItemCount(MainMenu), 10);
  for (int language : {0, 1, 0}) {
    LanguageFlag = language;
    ApplyMenuLanguage();
    int row = 0;
    ExpectTexts(MainMenu, row, 1, language != 0);
    EXPECT_EQ(row, kMenuCommandRows);
  }
}

TEST_F(MenuChecksTest, SpaceshipTextsAndTheUntranslatedShadows) {
  LanguageFlag = 1;
  SpaceshipModeActive = 1;
  ApplyMenuLanguage();
  EXPECT_EQ(TextOf(40139), "Apu&ntar Sol\tF1");
  EXPECT_EQ(TextOf(40065), "&Piloto Autom\xE1tico\tA");
  SpaceshipModeActive = 0;
  ApplyMenuLanguage();
  EXPECT_EQ(TextOf(40139), "Orb&itar Sol\tF1");
  EXPECT_EQ(TextOf(40035), "Viaje Aleat&orio\tR");
  // Shadows, with its four items, keeps its resource text in Spanish.
  win::HMENU visual = win::GetSubMenu(MainMenu, 6);
  bool found = false;
  for (int p = 0; p < win::GetMenuItemCount(visual); ++p)
    if (win::GetSubMenu(visual, p) && visual->items[size_t(p)].text == "Shadows") found = true;
  EXPECT_TRUE(found);
  EXPECT_EQ(TextOf(40195), "Detailed");
  EXPECT_EQ(TextOf(40198), "Off");
  EXPECT_EQ(visual->items[0].text, "F&iltro Solar");
}

TEST_F(MenuChecksTest, SpaceshipItemsAreGreyedAndANewLanguageKeepsMarksAndGreyStates) {
  EnableSpaceshipMenu(0);
  EXPECT_TRUE(Greyed(40287));
  EXPECT_TRUE(Greyed(40261));
  EXPECT_TRUE(Greyed(40250));
  EXPECT_FALSE(Greyed(40219)) << "Start Spaceship Mode is not one of them";
  EXPECT_FALSE(Greyed(40253));
  win::CheckMenuItem(MainMenu, 40016, win::MF_CHECKED);
  LanguageFlag = 1;
  ApplyMenuLanguage();
  EXPECT_TRUE(Greyed(40287)) << "a language change at run time must not free the spaceship items";
  EXPECT_TRUE(Checked(40016));
  EnableSpaceshipMenu(1);
  EXPECT_FALSE(Greyed(40287));
}

TEST(MenuLoadingTest, AMenuThatCannotLoadIsReportedOnceAndTheMouseSteers) {
  plat::Init({plat::Renderer::Null});
  testing_support::TempWorkdir dir;
  static int engineCalls;
  engineCalls = 0;
  win::SetWindowProc([](uint32_t, uintptr_t, intptr_t) -> intptr_t { return ++engineCalls; });
  plat::hooks::menuLoadFails = [] { return true; };
  plat::test::ClearMessageBoxes();
  LanguageFlag = 0;
  CameraMouseControl = 0;
  LoadMainMenu();
  plat::hooks::menuLoadFails = nullptr;
  ASSERT_EQ(plat::test::MessageBoxes().size(), 1u);
  EXPECT_EQ(plat::test::MessageBoxes()[0].title, "Error:");
  EXPECT_EQ(plat::test::MessageBoxes()[0].text, "Could not load the menu.");
  EXPECT_EQ(MainMenu, nullptr);
  EXPECT_EQ(MenuMissing, 1);
  EXPECT_EQ(CameraMouseControl, 1);
  EXPECT_FALSE(eng::MouseShown());
  EXPECT_EQ(win::SendToWindowProc(win::WM_SETFOCUS), 1) << "the window procedure is installed all the same";
  SyncMenuChecks();  // nothing to set, nothing breaks
  plat::Shutdown();
}

TEST_F(MenuChecksTest, TheOrbitSizeThatFollowsIsTheOnlyOneToChoose) {
  OrbitSizeMode = 0;  // Real chosen: the update advanced 2 to 0
  SyncMenuChecks();
  EXPECT_TRUE(Checked(40062));
  EXPECT_FALSE(Checked(40063) || Checked(40064));
  EXPECT_TRUE(Greyed(40062));
  EXPECT_FALSE(Greyed(40063));
  EXPECT_TRUE(Greyed(40064));
  OrbitSizeMode = 2;
  SyncMenuChecks();
  EXPECT_TRUE(Checked(40064));
  EXPECT_FALSE(Greyed(40062));
  SceneScale = 3;  // outside a planetary system all three are greyed, and the selector
  SyncMenuChecks();
  for (unsigned id : {40062u, 40063u, 40064u, 40002u, 40060u}) EXPECT_TRUE(Greyed(id)) << id;
}

TEST_F(MenuChecksTest, TheNormalRateKeepsTheLastTimeSpeedMark) {
  TimeMode = 5;
  SyncMenuChecks();
  EXPECT_TRUE(Checked(40051));
  EXPECT_FALSE(Checked(40097));
  TimeMode = 11;
  SyncMenuChecks();
  EXPECT_TRUE(Checked(40051));
  TimeMode = 0;
  SyncMenuChecks();
  EXPECT_TRUE(Checked(40097));
  EXPECT_FALSE(Checked(40051));
  TimeMode = 10;
  TimeSpeed = 10.800000190734863;
  SyncMenuChecks();
  EXPECT_TRUE(Greyed(40140));
  EXPECT_TRUE(Greyed(40141));
  EXPECT_FALSE(Greyed(40142));
  TimeSpeed = 10.8;  // the double nearest 10.8 lies below the clamp
  SyncMenuChecks();
  EXPECT_FALSE(Greyed(40141));
}

TEST_F(MenuChecksTest, CamerasGreyTheirOwnCommands) {
  struct Case {
    uint8_t ship, orbital, freeView;
    bool nextGreyed, shortcutsGreyed, orientateGreyed;
  };
  const Case cases[] = {
      {0, 0, 0, true, true, false},   // free camera
      {0, 1, 0, false, false, true},  // orbital camera
      {1, 1, 0, false, true, true},   // spaceship mode, orbital camera
      {1, 1, 1, false, true, false},  // spaceship mode, the ship's free view
  };
  for (const Case& c : cases) {
    SpaceshipModeActive = c.ship;
    OrbitalCameraSelected = c.orbital;
    ShipFreeView = c.freeView;
    SyncMenuChecks();
    EXPECT_EQ(Greyed(40114), c.nextGreyed) << int(c.ship) << int(c.orbital);
    EXPECT_EQ(Greyed(40115), c.nextGreyed);
    for (unsigned id = 40121; id <= 40126; ++id) EXPECT_EQ(Greyed(id), c.shortcutsGreyed) << id;
    for (unsigned id = 40133; id <= 40136; ++id) EXPECT_EQ(Greyed(id), c.orientateGreyed) << id;
    EXPECT_EQ(Checked(40037), c.orbital && !c.freeView);
    EXPECT_EQ(Greyed(40219), c.ship == 1);
    EXPECT_EQ(Greyed(40220), c.ship == 0);
    EXPECT_EQ(Greyed(40096), c.ship == 1) << "no negative time in spaceship mode";
  }
  // The orbital request pending with the orbital camera mode checks it before the choice.
  SpaceshipModeActive = 0;
  OrbitalCameraSelected = 0;
  CameraMode = 2;
  CommandRequest(40037) = 1;
  SyncMenuChecks();
  EXPECT_TRUE(Checked(40037));
  CommandRequest(40037) = 0;
}

TEST_F(MenuChecksTest, MarksFollowTheSettingsAndTheSwitches) {
  std::memcpy(SettingsRecords[6], "ashd\n", 6);
  std::memcpy(SettingsRecords[14], "1   \n", 6);
  std::memcpy(SettingsRecords[11], "muof\n", 6);
  MusicOn = 1;
  RaDecShown = 1;
  DataLabelMode = 2;
  ConstellationMode = 1;
  SyncMenuChecks();
  EXPECT_TRUE(Checked(40103));
  EXPECT_FALSE(Checked(40104) || Checked(40105));
  EXPECT_TRUE(Checked(40076));
  EXPECT_FALSE(Checked(40075));
  EXPECT_TRUE(Checked(40179));
  EXPECT_TRUE(Greyed(40185)) << "no next song with the sound off";
  EXPECT_TRUE(Checked(40154));
  EXPECT_TRUE(Checked(40020) && Checked(40021));
  EXPECT_TRUE(Checked(40023));
  EXPECT_FALSE(Checked(40024));
  LabelsBrieflyHidden = 1;
  SyncMenuChecks();
  EXPECT_FALSE(Checked(40020) || Checked(40021));
  // Camera speeds: slow, fast, normal in this order, the last rule that holds wins.
  CameraSpeedChoice[0] = 0, CameraSpeedChoice[1] = 1, CameraSpeedChoice[2] = 0;
  SlowModifierHeld = 1;
  SyncMenuChecks();
  EXPECT_TRUE(Checked(40118)) << "the normal choice's rule comes after the held modifier's";
  EXPECT_FALSE(Checked(40117) || Checked(40119));
  SlowModifierHeld = 0;
  CameraSpeedChoice[1] = 0, CameraSpeedChoice[2] = 1;
  SyncMenuChecks();
  EXPECT_TRUE(Checked(40119));
  EXPECT_FALSE(Checked(40117) || Checked(40118));
  FastModifierHeld = 1;
  SyncMenuChecks();
  EXPECT_TRUE(Checked(40117));
  EXPECT_FALSE(Checked(40118) || Checked(40119));
  FastModifierHeld = 0;
  // Bloom and its techniques.
  BloomOn = 1;
  AdaptiveBloomOn = 1;
  AdaptiveBloomTechnique = 2;
  AdaptiveExposureTechnique = 7;  // another number changes nothing
  SyncMenuChecks();
  EXPECT_TRUE(Checked(40206));
  EXPECT_TRUE(Checked(40213));
  for (unsigned id = 40208; id <= 40210; ++id) EXPECT_TRUE(Greyed(id)) << id;
  EXPECT_FALSE(Greyed(40212));
  // The ship's cameras: the cinematic one before the free view and the numbered views.
  ShipCameraView = 3;
  SyncMenuChecks();
  EXPECT_TRUE(Checked(40278));
  CinematicCameraOn = 1;
  SyncMenuChecks();
  EXPECT_TRUE(Checked(40283));
  EXPECT_FALSE(Checked(40278));
  // While the mouse steers the ship neither mouse-camera item is checked.
  CameraMouseControl = 1;
  ShipMouseCamera = 1;
  SyncMenuChecks();
  EXPECT_FALSE(Checked(40287) || Checked(40102));
  ShipMouseCamera = 0;
  SyncMenuChecks();
  EXPECT_TRUE(Checked(40287) && Checked(40102));
  EXPECT_TRUE(Greyed(40221)) << "Choose Spaceship is always greyed";
}

TEST_F(MenuChecksTest, TheBarTakesNineteenRowsOffTheCamerasView) {
  StartupPhase = 0;
  std::memcpy(PreviousSettingsRecords[3], "X", 2);
  ShowMenuBar();
  EXPECT_EQ(MenuBarShown, 1);
  EXPECT_EQ(win::AttachedMenu(), MainMenu);
  EXPECT_FLOAT_EQ(plat::Camera(0)->aspect, 1024.0f / 749.0f);
  EXPECT_EQ(LineViewport.Y, 19u);
  EXPECT_EQ(LineViewport.Height, 749u);
  EXPECT_STREQ(PreviousSettingsRecords[3], SettingsRecords[3]) << "after start-up the records count as applied";
  EXPECT_TRUE(eng::MouseShown());
  HideMenuBar();
  EXPECT_EQ(MenuBarShown, 0);
  EXPECT_EQ(win::AttachedMenu(), nullptr);
  EXPECT_FLOAT_EQ(plat::Camera(0)->aspect, 1024.0f / 768.0f);
  EXPECT_EQ(LineViewport.Y, 0u);
  EXPECT_FALSE(eng::MouseShown());
  // During start-up the file is read but the applied copy stays.
  StartupPhase = 1;
  std::memcpy(PreviousSettingsRecords[3], "X", 2);
  ShowMenuBar();
  EXPECT_STREQ(PreviousSettingsRecords[3], "X");
}
