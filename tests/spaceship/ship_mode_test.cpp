// Entering and leaving spaceship mode (null renderer, a fixture sky): the world re-based only
// from the orbital camera, the gauges by screen, the engine sound as sound or music 32, the
// mode's messages, the near range, the menu's grey states and the ship gone after the stop.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "catalogue/catalogue.h"
#include "catalogue/state.h"
#include "core/services/resource_plan.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "navigation/state.h"
#include "overlay/overlay.h"
#include "overlay/state.h"
#include "platform/engine/effects.h"
#include "platform/engine/engine.h"
#include "platform/engine/objects.h"
#include "platform/engine/sound.h"
#include "platform/engine/sprites.h"
#include "platform/os/menu.h"
#include "ship_load_fixture.h"
#include "spaceship/spaceship.h"
#include "spaceship/state.h"
#include "stars/state.h"
#include "support/audio_files.h"
#include "support/settings_fixture.h"

namespace {

using namespace ship_load_fixture;

bool Greyed(unsigned id) { return win::MenuItemGrayed(MainMenu, id); }
bool Checked(unsigned id) { return win::MenuItemChecked(MainMenu, id); }

// A test begins on the null platform with a two-box ship ready to load and the spaceship menu
// greyed. Start can be called again inside a test for a new platform at another screen size.
// Values a case needs are set after it, because Start reads the settings and sets the scale, the
// stars and the selection itself.
class ShipModeTest : public ShipLoad {
 protected:
  void SetUp() override {
    ShipLoad::SetUp();
    Start(1280, 720);
  }
  // The platform at that screen, the settings, the menu and the texts; a ship of two boxes.
  void Start(int width, int height) {
    // The base class's SetUp, or the case before, has already started the platform, so it is
    // closed before it starts again at the new size.
    plat::Shutdown();
    plat::Init({plat::Renderer::Null, width, height, 32});
    WriteShipPacks();
    StartupPhase = 0;
    testing_support::WriteConfigFolder(dir_);
    ReadSettingsFile(kSettingsPath);
    BuildMessageTexts();
    LoadMainMenu();
    EnableSpaceshipMenu(0);
    ViewHeight = height;
    WritePackedModel(1, BoxModel(2));
    Basic(2, 1);
    EnteredSystemStar = 0;
    SceneScale = 5;
    StarCatalog.planetCount[0] = 9;
    // Star s stands at (s, s, s), so a test can tell from the index alone how far a star was
    // moved.
    for (int s = 0; s < kStarCount; ++s) StarCatalog.x[s] = StarCatalog.y[s] = StarCatalog.z[s] = s;
    SelectedObject = {3, kTargetStar, 0, 0, 0};
  }
  // The file holds a WAV tone whatever its name, so a difference between x.wav and x.WAV can come
  // from the name alone.
  void Sound(const std::string& file) {
    dir_.Write("User/Spaceships/T/Sounds/" + file, testing_support::WavTone(22050, 1, 0.1));
    File("spaceship_sound_config.txt", {"User\\Spaceships\\T\\Sounds\\" + file, "1", "1", "1", "1"});
  }
};

// A start from the orbital camera saves its mode and both selections, leaves the orbit and shifts
// the sky by the camera's step; from the free camera the stars stay. Either way CameraMode ends at
// 0 and the selected star becomes the ship's target.
TEST_F(ShipModeTest, OnlyTheOrbitalCameraReBasesTheWorldOnTheCameraAndItsOrbitIsLeft) {
  struct Case {
    const char* label;
    int cameraMode;
    double shift;  // what every star moves by
  };
  const Case cases[] = {{"orbital camera", 2, -1.5}, {"free camera", 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Start(1280, 720);
    CameraMode = int16_t(c.cameraMode);
    CameraStepStart = {};
    // With the step's start at 0 the camera is 1.5 along x, so the re-base takes 1.5 from the x of
    // every star: star 7 goes to 5.5 while its y stays 7.
    CameraStep = {1.5, 0, 0};
    SelectedObject = {7, kTargetStar, 0, 0, 0};
    PreviousSelectedObject = {4, kTargetPlanet, 0, 0, 0};
    StartSpaceshipMode();
    int moved = 0;
    for (int s = 0; s < kStarCount; ++s) moved += StarCatalog.x[s] == s + c.shift && StarCatalog.y[s] == s;
    EXPECT_EQ(moved, kStarCount);
    EXPECT_EQ(CameraMode, 0);
    EXPECT_EQ(SpaceshipModeActive, 1);
    if (c.cameraMode == 2) {
      EXPECT_EQ(SavedCameraMode, 2);
      EXPECT_EQ(SavedSelectedObject.index, 7);
      EXPECT_EQ(SavedSelectedObject.previousIndex, 4);
      EXPECT_EQ(PreviousSelectedObject.kind, kTargetStar);
      EXPECT_EQ(ArrivedTarget, -1);
      EXPECT_TRUE(eng::ObjectExists(CameraProxyObject));
      EXPECT_EQ(CameraStep.x, 0);
    }
    // The ship's target is the selection, its camera the orbital one about the ship.
    EXPECT_EQ(ShipTargetKind, kTargetStar);
    EXPECT_EQ(ShipTargetIndex, 7);
    EXPECT_STREQ(ShipTarget.typeText, "Star");
    EXPECT_EQ(ShipCameraView, 6);
    EXPECT_EQ(ShipMouseCamera, 1);
    EXPECT_EQ(ShipFreeView, 0);
    StopSpaceshipMode();
  }
}

// A request needs all three: the orbital camera, RebaseArmed set, and the sun farther than
// 316200000 times SceneScale, here 1.581e9. Making the request clears RebaseArmed; without one it
// keeps its value.
TEST_F(ShipModeTest, AFarReBaseIsAskedOnlyFromTheOrbitalCameraWhenArmedAndTheSunIsBeyondTheLimit) {
  const double limit = 5 * 316200000.0;  // SceneScale 5
  struct Case {
    const char* label;
    int cameraMode;
    uint8_t armed;
    double sunDistance;
    uint8_t requested;
  };
  const Case cases[] = {
      {"orbital, armed, beyond", 2, 1, limit * 1.01, 1},
      {"orbital, armed, within", 2, 1, limit * 0.99, 0},
      {"orbital, not armed", 2, 0, limit * 2, 0},
      {"free camera", 0, 1, limit * 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Start(1280, 720);
    CameraMode = int16_t(c.cameraMode);
    RebaseArmed = c.armed;
    RebaseRequested = 0;
    // The table holds squared distances and its entry 0 is the sun, so the case's distance is
    // squared first.
    StarDistanceSq[0] = c.sunDistance * c.sunDistance;
    StartSpaceshipMode();
    EXPECT_EQ(RebaseRequested, c.requested);
    EXPECT_EQ(RebaseArmed, c.requested ? 0 : c.armed);
  }
}

// 1920 x 1200 (1.6 to 1) gets the large gauges and 1600 x 1200 (1.33 to 1) the small ones. 1920 x
// 1024 is wider still in shape, but its height of 1024 keeps the gauges small.
TEST_F(ShipModeTest, TheGaugesAreLargeOnlyOnWideScreensOfAnotherHeightThan1024) {
  struct Case {
    int width, height;
    float length, inset;
  };
  const Case cases[] = {{1920, 1200, 0.5f, 0}, {1920, 1024, 0.3f, 0.05f}, {1600, 1200, 0.3f, 0.05f},
                        {1280, 1024, 0.3f, 0.05f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    Start(c.width, c.height);
    StartSpaceshipMode();
    EXPECT_FLOAT_EQ(CockpitGaugeLength, c.length);
    EXPECT_FLOAT_EQ(CockpitGaugeInset, c.inset);
    EXPECT_NEAR(eng::ObjectSizeX(ShipGaugeObjects.Number(5)), c.length, 1e-4) << "the bars are made at that length";
    StopSpaceshipMode();
  }
}

// Sounds and music are numbered apart, so the test looks for the engine's number in both: in
// flight exactly one of them exists, after the stop neither does. Upper or lower case in the
// file's ending decides which.
TEST_F(ShipModeTest, ALowerCaseWavIsSound32AnyOtherNameMusic32AndTheStopDeletesIt) {
  struct Case {
    const char* file;
    uint8_t wave;
  };
  for (const Case& c : {Case{"x.wav", 1}, Case{"x.WAV", 0}}) {
    SCOPED_TRACE(c.file);
    Start(1280, 720);
    Sound(c.file);
    StartSpaceshipMode();
    EXPECT_EQ(EngineSoundIsWave, c.wave);
    EXPECT_EQ(eng::SoundExists(ShipEngineSound), c.wave);
    EXPECT_EQ(eng::MusicExists(ShipEngineMusic), 1 - c.wave);
    StopSpaceshipMode();
    EXPECT_EQ(eng::SoundExists(ShipEngineSound), 0);
    EXPECT_EQ(eng::MusicExists(ShipEngineMusic), 0);
  }
  // A sound outside the ship's folder is refused: the mode flies silent.
  Start(1280, 720);
  dir_.Write("User/Spaceships/x.wav", testing_support::WavTone(22050, 1, 0.1));
  File("spaceship_sound_config.txt", {"User\\Spaceships\\x.wav", "1", "1", "1", "1"});
  StartSpaceshipMode();
  EXPECT_EQ(eng::SoundExists(ShipEngineSound), 0);
  EXPECT_EQ(eng::MusicExists(ShipEngineMusic), 0);
  EXPECT_EQ(SpaceshipModeActive, 1);
}

// In flight the notice stands a quarter of the way down the screen, after the stop three quarters:
// 180 and 540 of 720. The status line is at 15 or 85 percent plus one label line, 108 + 14 = 122
// and 612 + 14 = 626. SystemMessagesOff changes none of this.
TEST_F(ShipModeTest, TheModesMessagesArePlacedOnTheLineTheShipMovesWithMessagesOffToo) {
  for (uint8_t off : {uint8_t(1), uint8_t(0)}) {
    SCOPED_TRACE(off ? "messages off" : "messages on");
    Start(1280, 720);
    LabelLineHeight = 14;
    SystemMessagesOff = off;
    StartSpaceshipMode();
    EXPECT_STREQ(NoticeMessage.text, "Orbital camera");
    EXPECT_EQ(NoticeMessage.alpha, 255);
    EXPECT_EQ(NoticeMessage.kind, 1);
    EXPECT_EQ(TravelActive, 1);
    EXPECT_EQ(NoticeLineY, 180);  // a quarter of 720
    EXPECT_EQ(StatusLineY, int(720 * 0.15 + 14));
    StopSpaceshipMode();
    EXPECT_STREQ(NoticeMessage.text, "Spaceship mode finished.");
    EXPECT_EQ(NoticeMessage.kind, 2);
    EXPECT_EQ(NoticeLineY, 540);
    EXPECT_EQ(StatusLineY, int(720 * 0.85 + 14));
  }
  Start(1280, 720);
  LanguageFlag = 1;
  // Start built the texts before the flag was changed, so they are built again. The expected
  // Spanish text is in a single-byte encoding, with E1 for the accented a.
  BuildMessageTexts();
  StartSpaceshipMode();
  EXPECT_STREQ(NoticeMessage.text, "C\xE1mara orbital");
  StopSpaceshipMode();
  EXPECT_STREQ(NoticeMessage.text, "Fin de modo nave espacial.");
}

// The limit is written back to NormalNearRange itself, so the stop has no old value to restore: a
// stored 5 is still 1.4 after the flight.
TEST_F(ShipModeTest, ANearRangeAbove14BecomesItForTheRestOfTheRunOneBelowStays) {
  struct Case {
    float stored, after;
  };
  for (const Case& c : {Case{0.9f, 0.9f}, Case{5.0f, 1.4f}}) {
    SCOPED_TRACE(c.stored);
    Start(1280, 720);
    NormalNearRange = c.stored;
    StartSpaceshipMode();
    EXPECT_FLOAT_EQ(CameraNearRange, c.after);
    EXPECT_FLOAT_EQ(NormalNearRange, c.after);
    StopSpaceshipMode();
    EXPECT_FLOAT_EQ(NormalNearRange, c.after);
  }
}

TEST_F(ShipModeTest, TheObservatorysItemsAreGreyedInFlightAndTheStopEnablesThemWithAutoOrbitAndRandomTravel) {
  const unsigned greyed[] = {40060, 40062, 40063, 40064, 40057, 40040, 40096, 40095, 40094, 40092,
                             40091, 40090, 40089, 40088, 40087, 40086, 40034, 40200, 40169};
  // Both items are greyed by hand first; otherwise finding them enabled after the stop would prove
  // nothing.
  win::EnableMenuItem(MainMenu, 40065, win::MF_BYCOMMAND | win::MF_GRAYED);
  win::EnableMenuItem(MainMenu, 40035, win::MF_BYCOMMAND | win::MF_GRAYED);
  EXPECT_TRUE(Greyed(40232));
  StartSpaceshipMode();
  for (unsigned id : greyed) EXPECT_TRUE(Greyed(id)) << id;
  EXPECT_TRUE(Greyed(40219));
  EXPECT_FALSE(Greyed(40220));
  EXPECT_FALSE(Greyed(40232)) << "the spaceship items are enabled";
  EXPECT_TRUE(Checked(40037)) << "the ship's camera counts as an orbital camera";
  EXPECT_TRUE(Checked(40281));
  StopSpaceshipMode();
  // Of the orbit sizes only the one after the current size can be chosen.
  for (unsigned id : greyed) EXPECT_EQ(Greyed(id), id == 40062 || id == 40064) << id;
  EXPECT_FALSE(Greyed(40065));
  EXPECT_FALSE(Greyed(40035));
  EXPECT_TRUE(Greyed(40232));
  EXPECT_FALSE(Greyed(40219));
  // The free camera is what the mode leaves, and the menu says so.
  EXPECT_EQ(OrbitalCameraSelected, 0);
  EXPECT_TRUE(Checked(40036));
  EXPECT_FALSE(Checked(40037));
}

// The start and the stop both put the clock in mode 11, which is why TimeMode is set to 5 again
// before the stop. The first start puts the next step 0.03 after FrameTime and leaves
// ShipStepScale at 5; the second, with that scale already in place, puts it 0.005 after.
TEST_F(ShipModeTest, TheClockRunsAtTheNormalRateAndTheFixedStepTimerTakesItsScale) {
  TimeMode = 5;
  TimeSpeed = 3;
  DayNumber = 1234.5;
  FrameTime = 10000;
  StartSpaceshipMode();
  EXPECT_EQ(ShipMissionStartDay, 1234.5);
  EXPECT_EQ(TimeMode, 11);
  EXPECT_EQ(TimeSpeed, 0);
  EXPECT_DOUBLE_EQ(ShipNextStepTime, 10000 + 0.03);
  EXPECT_EQ(ShipStepScale, 5);
  TimeMode = 5;
  StopSpaceshipMode();
  EXPECT_EQ(TimeMode, 11);
  EXPECT_EQ(ShipMissionStartDay, 1234.5);
  StartSpaceshipMode();
  EXPECT_DOUBLE_EQ(ShipNextStepTime, 10000 + 0.005);
}

TEST_F(ShipModeTest, TheStopLeavesNoShipObjectNoShipEffectOutsideTheGapAndNoPanelSprite) {
  StartSpaceshipMode();
  ASSERT_TRUE(eng::ObjectExists(ShipObject));
  EXPECT_TRUE(plat::Object(ShipObject)->shown);
  ASSERT_TRUE(eng::EffectExists(63000));
  // A box made by hand inside the ship's block of numbers, which the stop must delete as well: the
  // loop below checks the whole block.
  eng::MakeObjectBox(ShipObjectBlock.Number(499), 1, 1, 1);
  StopSpaceshipMode();
  EXPECT_EQ(SpaceshipModeActive, 0);
  for (int i = ShipObjectBlock.first; i <= ShipObjectBlock.last; ++i)
    EXPECT_FALSE(eng::ObjectExists(ShipObjectBlock.Number(i))) << ShipObjectBlock.Number(i);
  EXPECT_FALSE(eng::EffectExists(63000));
  EXPECT_FALSE(eng::EffectExists(ShipTranslucentEffect));
  EXPECT_FALSE(eng::SpriteExists(HudPanelSprite));
  // A second start builds the ship again.
  StartSpaceshipMode();
  EXPECT_TRUE(eng::ObjectExists(ShipObject));
  EXPECT_TRUE(eng::EffectExists(63000));
}

}  // namespace
