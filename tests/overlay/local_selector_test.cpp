// The local selector: the layout by width class on fixture systems, the choice of each kind
// of body through the dialog's real loop with scripted input (and in spaceship mode as the
// ship's target), the icons' spheres and pictures, D, and missing picture packs.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue/state.h"
#include "core/core.h"
#include "core/services/resource_plan.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "flight/state.h"
#include "navigation/state.h"
#include "overlay/local_selector.h"
#include "overlay/overlay.h"
#include "overlay/state.h"
#include "planets/scene_frame.h"
#include "planets/state.h"
#include "platform/engine/camera.h"
#include "platform/engine/engine.h"
#include "platform/engine/images.h"
#include "platform/engine/objects.h"
#include "platform/engine/sound.h"
#include "platform/os/hooks.h"
#include "spaceship/state.h"
#include "stars/state.h"
#include "support/audio_files.h"
#include "support/pack_bytes.h"
#include "support/settings_fixture.h"
#include "support/temp_workdir.h"

using plat::test::ScriptEvent;
using Steps = std::vector<std::vector<ScriptEvent>>;

namespace {

constexpr int kStar = 7;      // rows 300 ... 302, moons 100 ... 102
constexpr int kLongStar = 8;  // six rows of four moons each: the list wraps

void Name(char (&field)[60], const char* text) { std::snprintf(field, sizeof field, "%s", text); }

// Star 7: an ordinary planet with two moons, a disc (kind 9), a companion star (kind 55) with
// one moon; the Sun with three planets; star 8 with six planets of four moons each.
void FixtureSystems() {
  Name(StarCatalog.name[kStar], "Fixture Star");
  StarCatalog.firstPlanet[kStar] = 300;
  StarCatalog.planetCount[kStar] = 3;
  StarCatalog.colourClass[kStar] = 2;
  const struct {
    int row, kind, moons, firstMoon;
    const char* name;
  } rows[] = {{300, 1, 2, 100, "Fixture b"}, {301, 9, 0, 0, "Fixture disc"}, {302, 55, 1, 102, "Fixture B"}};
  for (const auto& r : rows) {
    PlanetCatalog.kind[r.row] = r.kind;
    PlanetCatalog.moonCount[r.row] = r.moons;
    PlanetCatalog.firstMoon[r.row] = r.firstMoon;
    Name(PlanetCatalog.name[r.row], r.name);
  }
  PlanetCatalog.ringType[301] = 2;
  PlanetCatalog.colourClass[302] = 3;
  for (int m = 100; m <= 102; ++m) {
    MoonCatalog.kind[m] = 1;
    MoonCatalog.planetRow[m] = m < 102 ? 300 : 302;
    Name(MoonCatalog.name[m], m == 100 ? "Moon one" : m == 101 ? "Moon two" : "Moon three");
  }
  MoonCatalog.kind[102] = 60;
  MoonCatalog.colourClass[102] = 12;  // no picture of its own

  StarCatalog.firstPlanet[0] = 121;
  StarCatalog.planetCount[0] = 3;
  for (int r = 121; r <= 123; ++r) PlanetCatalog.kind[r] = 1;

  StarCatalog.firstPlanet[kLongStar] = 400;
  StarCatalog.planetCount[kLongStar] = 6;
  for (int p = 0; p < 6; ++p) {
    PlanetCatalog.kind[400 + p] = 1;
    PlanetCatalog.moonCount[400 + p] = 4;
    PlanetCatalog.firstMoon[400 + p] = 200 + 4 * p;
  }
}

// The icon pictures' packs: the grey map, and the skipped member with the seven sun maps.
void WriteIconPacks(const testing_support::TempWorkdir& dir) {
  dir.Write("dat0001/dat13047.orv", testing_support::PackOf({testing_support::TinyBitmap()}));
  std::vector<std::string> maps(8, testing_support::TinyBitmap());
  maps[0].clear();
  dir.Write("dat0001/dat002.orv", testing_support::PackOf(maps));
}

class LocalSelectorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::Init({plat::Renderer::Null, 1280, 720, 32});
    eng::SetSyncRate(0);
    CreateEngineRegisters();
    testing_support::WriteConfigFolder(dir_);
    ReadSettingsFile(kSettingsPath);
    StartupPhase = 0;
    LanguageFlag = 0;
    BuildMessageTexts();
    View(1280, 720);
    FixtureSystems();
    WriteIconPacks(dir_);
    EnteredSystemStar = kStar;
    CameraFov = 55;
    CameraNearRange = 1, CameraFarRange = 100000;
    eng::SetCameraRangeCur(CameraNearRange, CameraFarRange);
    SelectedObject = {kStar, kTargetStar, kStar, 0, 0};
    CameraMode = 0;
    SceneFrameCalls.DrawQueuedLabels = [] {};
  }
  void TearDown() override {
    SceneFrameCalls = RealSceneFrameServices();
    plat::test::ClearScript();
    plat::Shutdown();
  }
  static void View(int w, int h) {
    ViewWidth = w, ViewHeight = h, ViewCentreX = w / 2, ViewCentreY = h / 2;
  }
  // Where each item's icon will stand when the dialog opens on the current view.
  static std::vector<LocalSelectorItem> Places(int star) {
    const LocalLayout l = LocalLayoutOf(DialogWidthClass(), LanguageFlag);
    BuildLocalSelectorItems(star);
    PlaceLocalItems(LocalPanelOf(star, l), l);
    return {LocalSelectorItems, LocalSelectorItems + LocalSelectorItemCount};
  }
  // The script, then far behind it a quit: a dialog that missed its end still ends.
  static void RunScripted(Steps script) {
    for (int i = 0; i < 60; ++i) script.push_back({});
    script.push_back({{ScriptEvent::Close}});
    plat::test::ClearScript();
    plat::test::ScriptInput(script);
    RunLocalSelectorDialog();
  }
  testing_support::TempWorkdir dir_;
};

Steps Still(int n) { return Steps(size_t(n)); }
Steps MoveTo(int x, int y) {
  Steps s = {{{ScriptEvent::MouseMove, x, y}}};
  for (int i = 0; i < 6; ++i) s.push_back({});
  return s;
}
Steps PressAt(int x, int y) {
  Steps s = MoveTo(x, y);
  s.push_back({{ScriptEvent::MouseDown, 1}});
  for (int i = 0; i < 6; ++i) s.push_back({});
  s.push_back({{ScriptEvent::MouseUp, 1}});
  for (int i = 0; i < 6; ++i) s.push_back({});
  return s;
}
Steps operator+(Steps a, const Steps& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

}  // namespace

TEST_F(LocalSelectorTest, PanelRowsAndTheHeightUnitByWidthClass) {
  struct Case {
    int width, height, star;
    int h, heightUnit;
  } cases[] = {
      {640, 600, kStar, 480, 10},           // (3 + 9) x 40; F 0: no extra height
      {640, 480, kStar, 478, 10},           // capped at ViewHeight - 2
      {800, 600, kStar, 480 + 11 * 5, 11},  // plus H x F
      {1024, 768, kStar, 480 + 14 * 15, 14},
      {1280, 720, kStar, 718, 20},  // 880, capped
      {1280, 720, 0, 480, 20},      // the Sun: no H x F
      {1600, 1200, kStar, 480 + 24 * 25, 24},
      {1600, 900, 0, (3 + 8) * 45, 24},
      {1152, 1200, kStar, 480 + 24 * 25, 24},  // another class keeps the last H
      {640, 600, kStar, 480, 10},
      {1152, 1200, kStar, 480 + 10 * 25, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height) + " star " + std::to_string(c.star));
    View(c.width, c.height);
    const LocalLayout l = LocalLayoutOf(DialogWidthClass(), 0);
    EXPECT_EQ(LocalSelectorHeightUnit, c.heightUnit);
    const LocalPanel p = LocalPanelOf(c.star, l);
    EXPECT_EQ(p.h, c.h);
    EXPECT_EQ(p.left, 50);
    EXPECT_EQ(p.right, c.width - 50);
    EXPECT_EQ(p.top, c.height / 2 - c.h / 2);
    BuildLocalSelectorItems(c.star);
    PlaceLocalItems(p, l);
    const LocalSelectorItem* it = LocalSelectorItems;
    EXPECT_EQ(it[0].x, 90);
    EXPECT_EQ(it[0].y, p.top + 80);
    EXPECT_EQ(it[1].x, 50 + 90) << "a planet";
    EXPECT_EQ(it[1].y, p.top + 80 + l.pitch);
    if (c.star == kStar) {
      EXPECT_EQ(it[2].x, 50 + 140) << "a moon";
      EXPECT_EQ(it[2].y, p.top + 80 + 2 * l.pitch);
      EXPECT_EQ(it[6].kind, kLocalItemMoon);
      EXPECT_EQ(it[6].y, p.top + 80 + 6 * l.pitch) << "no wrap in a short list";
    }
  }
  View(1600, 900);
  EXPECT_EQ(LocalLayoutOf(1600, 0).buttonWidth, 88);
  EXPECT_EQ(LocalLayoutOf(1680, 1).buttonWidth, 96);
  EXPECT_EQ(LocalLayoutOf(1280, 1).underlineLength, 55);
}

TEST_F(LocalSelectorTest, ALongListWrapsOnceBeforeAPlanetAndMoonsStayWithTheirPlanet) {
  // 640 x 480: h 478, top 1, bottom 479; pitch 15, rows pass 389 from item 21 on.
  View(640, 480);
  std::vector<LocalSelectorItem> it = Places(kLongStar);
  ASSERT_EQ(it.size(), 31u);
  EXPECT_EQ(it[20].kind, kLocalItemMoon);
  EXPECT_EQ(it[20].x, 50 + 140);
  EXPECT_EQ(it[20].y, 1 + 80 + 15 * 20) << "the fourth planet's last moon stays in the first column";
  EXPECT_EQ(it[21].kind, kLocalItemPlanet);
  EXPECT_EQ(it[21].x, 50 + 200 + 90) << "the fifth planet opens column D";
  EXPECT_EQ(it[21].y, 1 + 80) << "at the star's height";
  for (int m = 22; m <= 25; ++m) {
    EXPECT_EQ(it[size_t(m)].x, 50 + 200 + 140);
    EXPECT_EQ(it[size_t(m)].y, 1 + 80 + 15 * (m - 21));
  }
  EXPECT_EQ(it[26].x, 50 + 200 + 90);
  EXPECT_EQ(it[30].y, 1 + 80 + 15 * 9) << "no second wrap";
}

TEST_F(LocalSelectorTest, ItemsPastTheTableAreLeftOut) {
  StarCatalog.planetCount[kLongStar] = 30;
  for (int p = 0; p < 30; ++p) {
    PlanetCatalog.kind[400 + p] = 1;
    PlanetCatalog.moonCount[400 + p] = 4;
    PlanetCatalog.firstMoon[400 + p] = 200 + 4 * p;
  }
  BuildLocalSelectorItems(kLongStar);
  EXPECT_EQ(LocalSelectorItemCount, 100);
  EXPECT_EQ(LocalSelectorItems[99].kind, kLocalItemMoon);
  EXPECT_EQ(LocalSelectorItems[99].target, 250000 + 200 + 4 * 19 + 2);  // the nineteenth planet's third moon
}

TEST_F(LocalSelectorTest, APressOnAnIconChoosesItAndTheCameraTravelsThere) {
  struct Case {
    int item;
    TargetState chosen;
  } cases[] = {
      {0, {kStar, kTargetStar, kStar, 0, 0}},
      {1, {100000 + kStar + 300, kTargetPlanet, kStar, 1, 0}},
      {3, {250000 + 101, kTargetMoon, kStar, 1, 2}},
      {4, {HelperConeObject, kTargetPlanet, kStar, 2, 0}},  // the disc
      {6, {250000 + 102, kTargetMoon, kStar, 3, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    SelectedObject = {kStar, kTargetStar, kStar, 0, 0};
    CameraMode = 0;
    OrbitalCameraSelected = 0;
    TravelActive = 0;
    const std::vector<LocalSelectorItem> it = Places(kStar);
    RunScripted(Still(3) + PressAt(it[size_t(c.item)].x, it[size_t(c.item)].y));
    EXPECT_TRUE(eng::Running()) << "the choice ended the list, not the quit";
    EXPECT_EQ(SelectedObject.index, c.chosen.index);
    EXPECT_EQ(SelectedObject.kind, c.chosen.kind);
    EXPECT_EQ(SelectedObject.hostStar, kStar);
    EXPECT_EQ(SelectedObject.planetOrdinal, c.chosen.planetOrdinal);
    if (c.chosen.kind == kTargetMoon) {
      EXPECT_EQ(SelectedObject.moonOrdinal, c.chosen.moonOrdinal);
    }
    EXPECT_EQ(CameraMode, 2);
    EXPECT_EQ(OrbitalCameraSelected, 1);
    EXPECT_EQ(TravelActive, 1);
    EXPECT_EQ(PreviousSelectedObject.index, kStar);
    EXPECT_EQ(SavedSelectedObject.index, c.chosen.index);
  }
}

TEST_F(LocalSelectorTest, APressOnEmptyPanelDoesNothingAndCancelChangesNothing) {
  const TargetState before = SelectedObject;
  // cx 640, bottom 360 + 359: Cancel from 598 to 682 by 679 to 699.
  const LocalPanel p = LocalPanelOf(kStar, LocalLayoutOf(1280, 0));
  RunScripted(Still(3) + PressAt(900, 300) + MoveTo(640, p.bottom - 30) + PressAt(640, p.bottom - 30));
  EXPECT_TRUE(eng::Running()) << "Cancel ended the list, not the quit";
  EXPECT_EQ(SelectedObject.index, before.index);
  EXPECT_EQ(SelectedObject.kind, before.kind);
  EXPECT_EQ(CameraMode, 0);
  EXPECT_EQ(TravelActive, 0);
  EXPECT_EQ(PanelShiftRight, 0);
  EXPECT_EQ(LabelDimming, 75);
  EXPECT_EQ(PanelDim, 0);
}

TEST_F(LocalSelectorTest, InSpaceshipModeTheChoiceBecomesTheShipsTargetAndCancelSendsItAgain) {
  SpaceshipModeActive = 1;
  ShipHudShown = 1;
  struct Case {
    int item;  // -1: Cancel
    int kind, index;
  } cases[] = {{1, kTargetPlanet, 300}, {4, kTargetPlanet, 301}, {3, kTargetMoon, 101}, {-1, kTargetMoon, 101}};
  const LocalPanel p = LocalPanelOf(kStar, LocalLayoutOf(1280, 0));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    ShipTargetKind = ShipTargetIndex = -7;
    CameraMode = 2;
    CameraMoved = 0;  // no saved target to go back to first
    const std::vector<LocalSelectorItem> it = Places(kStar);
    if (c.item >= 0)
      RunScripted(Still(3) + PressAt(it[size_t(c.item)].x, it[size_t(c.item)].y));
    else
      RunScripted(Still(3) + PressAt(640, p.bottom - 30));
    EXPECT_EQ(ShipTargetKind, c.kind);
    EXPECT_EQ(ShipTargetIndex, c.index);
    EXPECT_EQ(CameraMode, 0);
    EXPECT_EQ(ShipHudShown, 1) << "the head-up display shows again";
  }
}

TEST_F(LocalSelectorTest, TheIconsSpheresAndPicturesAndWhatTheEndDeletes) {
  // Pictures the body objects wear, and the ring picture of type 2.
  for (int image : {int(BluePointImage), 150020, 45024, 801, 802}) plat::CreateImage(image, 4, 4);
  eng::MakeObjectSphereDefault(100000 + kStar + 300, 1);
  eng::TextureObject(100000 + kStar + 300, 801);
  eng::MakeObjectSphereDefault(250000 + 100, 1);
  eng::TextureObject(250000 + 100, 802);
  CameraFov = 40;
  eng::SetCameraFovCur(40);
  {
    LocalSelector selector;
    EXPECT_FLOAT_EQ(plat::Camera(0)->fov, 55) << "the list is seen at 55 degrees";
    auto image = [](int item) { return plat::Object(800000 + item)->limbs[0].stages[0].imageNumber; };
    auto size = [](int item) { return eng::ObjectSize(800000 + item); };
    EXPECT_EQ(image(0), 19011) << "the star by its colour class";
    EXPECT_NEAR(size(0), 0.8 / 2, 0.02);
    EXPECT_EQ(image(1), 801) << "a planet wears its body's picture";
    EXPECT_NEAR(size(1), 0.5 / 2, 0.02);
    EXPECT_EQ(image(2), 802) << "a moon its own";
    EXPECT_NEAR(size(2), 0.3 / 2, 0.02);
    EXPECT_EQ(image(3), 19009) << "a moon without an object: grey";
    EXPECT_EQ(image(4), 150020) << "a disc outside the Sun's system: its ring picture";
    EXPECT_EQ(image(5), 19012) << "a companion star by its class";
    EXPECT_EQ(image(6), 19009) << "a class outside the pictures: grey";
    for (int k = 0; k <= 6; ++k) {
      const plat::ObjectState* o = plat::Object(800000 + k);
      EXPECT_TRUE(o->lateRender);
      EXPECT_FALSE(o->light);
      EXPECT_FALSE(o->ambient);
      EXPECT_FALSE(o->wireframe);
    }
    ASSERT_NE(plat::Object(LocalSelectorBackdropObject), nullptr);
    EXPECT_EQ(plat::Object(LocalSelectorBackdropObject)->limbs[0].stages[0].imageNumber, 19009);
    EXPECT_FLOAT_EQ(plat::Object(LocalSelectorBackdropObject)->material.alpha, 75);

    // The hovered icon at twice its size, back the next pass.
    MousePosition = {LocalSelectorItems[1].x, LocalSelectorItems[1].y};
    selector.Pass();
    MousePosition = {LocalSelectorItems[1].x, LocalSelectorItems[1].y};
    selector.Pass();
    EXPECT_EQ(selector.Hovered(), 1);
    EXPECT_FLOAT_EQ(plat::Object(800001)->sx, 200);
    MousePosition = {1200, 100};
    selector.Pass();
    EXPECT_EQ(selector.Hovered(), -1);
    EXPECT_FLOAT_EQ(plat::Object(800001)->sx, 100);
    selector.Finish();
  }
  for (int k = 0; k <= 6; ++k) EXPECT_FALSE(eng::ObjectExists(800000 + k));
  EXPECT_FALSE(eng::ObjectExists(LocalSelectorBackdropObject));
  for (int i = 19009; i <= 19016; ++i) EXPECT_FALSE(eng::ImageExists(i));
  EXPECT_FALSE(eng::SpriteExists(DialogPanelSprite));
  EXPECT_FLOAT_EQ(plat::Camera(0)->fov, 40) << "the field of view back";
}

TEST_F(LocalSelectorTest, TheSunsDiscAMultipleStarAndTheGalacticCentreAndTouchSizes) {
  plat::CreateImage(int(BluePointImage), 4, 4);
  plat::CreateImage(45024, 4, 4);
  PlanetCatalog.kind[122] = 9;
  EnteredSystemStar = 0;
  PenTouchSeen = 1;
  {
    LocalSelector selector;
    EXPECT_EQ(plat::Object(800002)->limbs[0].stages[0].imageNumber, 45024) << "the Sun's belt";
    EXPECT_NEAR(eng::ObjectSize(800001), 1.2 * 0.5 / 2, 0.02) << "x 1.2 with pen or touch";
    selector.Finish();
  }
  PenTouchSeen = 0;
  HasStellarBodies[kStar] = 1;
  PlanetCatalog.kind[300] = 0;
  EnteredSystemStar = kStar;
  {
    LocalSelector selector;
    for (int item : {0, 1}) {
      EXPECT_TRUE(plat::Object(800000 + item)->wireframe) << item;
      EXPECT_EQ(plat::Object(800000 + item)->limbs[0].stages[0].imageNumber, int(BluePointImage)) << item;
    }
    selector.Finish();
  }
  StarCatalog.planetCount[kGalacticCentre] = 0;
  StarCatalog.colourClass[kGalacticCentre] = 3;
  EnteredSystemStar = kGalacticCentre;
  {
    LocalSelector selector;
    EXPECT_EQ(plat::Object(800000)->limbs[0].stages[0].imageNumber, 19009) << "the galactic centre is grey";
    selector.Finish();
  }
}

TEST_F(LocalSelectorTest, DTogglesScientificDataOnceWhileItsNoticeShows) {
  ScientificDataShown = 0;
  LocalSelector selector;
  auto typeD = [&selector](const char* typed) {
    plat::test::ClearScript();
    plat::test::ScriptInput({{{ScriptEvent::Text, 0, 0, typed}}, {}});
    PollDialogInput();
    selector.Pass();
  };
  typeD("d");
  EXPECT_EQ(ScientificDataShown, 1);
  EXPECT_STREQ(NoticeMessage.text, "Scientific data ON");
  EXPECT_EQ(NoticeMessage.kind, 7);
  typeD("D");
  EXPECT_EQ(ScientificDataShown, 1) << "ignored while the notice shows";
  for (int i = 0; i < 60 && NoticeMessage.kind; ++i) selector.Pass();
  EXPECT_EQ(NoticeMessage.kind, 0) << "faded out and cleared";
  typeD("D");
  EXPECT_EQ(ScientificDataShown, 0);
  EXPECT_STREQ(NoticeMessage.text, "Scientific data OFF");
  selector.Finish();
}

TEST_F(LocalSelectorTest, DBeepsOnlyWithTheConfirmationSoundOnAndWithoutTheMenusRequest) {
  struct Case {
    int music;
    uint8_t clickOn, requested;
    bool beeps;
  } cases[] = {{1, 1, 0, true}, {1, 0, 0, false}, {0, 1, 0, false}, {1, 1, 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.music) + std::to_string(c.clickOn) + std::to_string(c.requested));
    eng::DeleteSound(ClickSound);
    const std::string wav = testing_support::WavTone(8000, 1, 0.5);
    ASSERT_TRUE(plat::LoadSoundFromMemory(std::vector<uint8_t>(wav.begin(), wav.end()), ClickSound, false));
    MusicActive = c.music;
    ClickSoundOn = c.clickOn;
    CommandRequest(40022) = c.requested;
    NoticeMessage = {};
    const uint8_t before = ScientificDataShown;
    LocalSelector selector;
    plat::test::ClearScript();
    plat::test::ScriptInput({{{ScriptEvent::Text, 0, 0, "d"}}, {}});
    PollDialogInput();
    selector.Pass();
    EXPECT_EQ(eng::SoundPlaying(ClickSound) != 0, c.beeps);
    EXPECT_NE(ScientificDataShown, before) << "D acts either way";
    EXPECT_EQ(CommandRequest(40022), 0);
    selector.Finish();
  }
}

TEST_F(LocalSelectorTest, WithoutThePicturePacksTheIconsAreGreyOrPlainAndThatIsToldOnce) {
  std::vector<std::string> boxes;
  WarningMessagesOn = 1;
  plat::hooks::messageBox = [&boxes](const std::string&, const std::string& text) {
    boxes.push_back(text);
    return 1;
  };
  std::filesystem::remove(dir_.path() + "/dat0001/dat002.orv");
  {
    LocalSelector selector;
    EXPECT_EQ(plat::Object(800000)->limbs[0].stages[0].imageNumber, 19009) << "the star's class picture is missing";
    selector.Finish();
  }
  std::filesystem::remove(dir_.path() + "/dat0001/dat13047.orv");
  for (int round = 0; round < 2; ++round) {
    LocalSelector selector;
    EXPECT_EQ(plat::Object(800000)->limbs[0].stages[0].imageNumber, 0) << "plain";
    EXPECT_TRUE(eng::ObjectExists(LocalSelectorBackdropObject));
    selector.Finish();
  }
  plat::hooks::messageBox = nullptr;
  ASSERT_EQ(boxes.size(), 1u) << "told once";
  EXPECT_NE(boxes[0].find("dat002.orv"), std::string::npos);
}
