// The crash of the ship (null renderer, a ship of two boxes): the report's lines in both
// languages, the shell that grows round the wreck and fades, the asteroids game's hull, and
// Escape or a quit ending the sequence with its clean-up.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <string>

#include "catalogue/catalogue.h"
#include "catalogue/state.h"
#include "core/services/resource_plan.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "flight/state.h"
#include "media/lib/ship_media.h"
#include "navigation/state.h"
#include "overlay/overlay.h"
#include "overlay/state.h"
#include "platform/engine/effects.h"
#include "platform/engine/engine.h"
#include "platform/engine/images.h"
#include "platform/engine/input.h"
#include "platform/engine/objects.h"
#include "platform/engine/runtime.h"
#include "ship_load_fixture.h"
#include "spaceship/crash.h"
#include "spaceship/spaceship.h"
#include "spaceship/state.h"
#include "stars/state.h"
#include "support/settings_fixture.h"

namespace {

using namespace ship_load_fixture;
using plat::test::ScriptEvent;

void EnglishNumbers() {
  std::strcpy(NumberDecimalSeparator, ".");
  std::strcpy(NumberThousandSeparator, ",");
  NumberFormat.LeadingZero = 1;
  NumberFormat.Grouping = 3;
  NumberFormat.NegativeOrder = 1;
}

TEST(ShipCrashReport, TheFlightTimeReadsInWordsInBothLanguages) {
  const double second = 1.0 / 86400;
  struct Case {
    double days;
    bool spanish;
    const char* text;
  } cases[] = {
      {368, false, "after 1 year and 3 days of flight."},
      {2.0 / 24 + 5 * second, false, "after 2 hours and 5 seconds of flight."},
      {0, false, ""},
      {368, true, "después de 1 año y 3 días de vuelo."},
      {365 * 3 + 1 + 1.0 / 24, false, "after 3 years 1 days and 1 hours of flight."},
      {61 * second, false, "after 1 minutes and 1 seconds of flight."},
      {730, true, "después de 2 años de vuelo."},
      {-4, false, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(CrashFlightTimeText(c.days, c.spanish), c.text) << c.days;
}

TEST(ShipCrashReport, TheSpeedAddsKilometresAnHourBelowOneKilometreASecond) {
  EnglishNumbers();
  EXPECT_EQ(CrashSpeedText(0.5, false), "at a speed of 0.50 km/s ( 1,800.00 km/h )");
  EXPECT_EQ(CrashSpeedText(12.25, false), "at a speed of 12.25 km/s ");
  EXPECT_EQ(CrashSpeedText(0.5, true), "a una velocidad de 0.50 km/s ( 1,800.00 km/h )");
}

class ShipCrashTest : public ShipLoad {
 protected:
  void SetUp() override {
    ShipLoad::SetUp();
    plat::Shutdown();
    plat::Init({plat::Renderer::Null, 640, 480, 32});
    WriteShipPacks();
    WriteCrashPacks();
    StartupPhase = 0;
    testing_support::WriteConfigFolder(dir_);
    ReadSettingsFile(kSettingsPath);
    BuildMessageTexts();
    LoadMainMenu();
    EnableSpaceshipMenu(0);
    ViewHeight = 480;
    WritePackedModel(1, BoxModel(2));
    Basic(2, 1);
    EnteredSystemStar = 0;
    SceneScale = 5;
    StartSpaceshipMode();
    ASSERT_EQ(SpaceshipModeActive, 1);
    EnglishNumbers();
    SpaceshipOptions.crashing = 1;
    ShipStepFactor = 25;  // the shell passes 500 in three frames
    std::strcpy(NearestObjectName, "Mars");
    std::strcpy(SpaceshipDefinition.CurrentSpaceshipName, "T");
  }
  void TearDown() override {
    plat::test::ClearScript();
    plat::test::ResetRunning();
    ShipLoad::TearDown();
  }
  static void WriteCrashPacks() {
    std::ofstream("dat0001/dat00694.orv", std::ios::binary)
        << testing_support::PackOf({"", BoxModel(1), BoxModel(1, "Shell"), ""});
    std::vector<std::string> stars(25, "");
    stars.push_back(Png(200, 220, 255));
    std::ofstream("dat0001/dat009.orv", std::ios::binary) << testing_support::PackOf(stars);
    WritePack(60069, {"", media::FlameScrollEffectText()});
  }
};

}  // namespace

TEST_F(ShipCrashTest, TheShellGrowsRoundTheWreckFadesAndTheModeEnds) {
  ShipClosingSpeed = -0.5;
  ASSERT_EQ(eng::ObjectExists(ShipCrashShellObject), 0);
  // Watch the shell from inside the sequence: the scene's frame runs once a pass.
  RunShipCrash();
  EXPECT_EQ(SpaceshipModeActive, 0) << "the mode ended";
  EXPECT_EQ(ClockPaused, 0);
  EXPECT_EQ(LabelDimming, 75);
  EXPECT_EQ(eng::ObjectExists(ShipCrashShellObject), 0) << "the shell is deleted";
  EXPECT_EQ(eng::ImageExists(550014), 0);
  EXPECT_EQ(ShipWrecked, 1);
  EXPECT_EQ(ShipIntact, 0);
}

TEST_F(ShipCrashTest, DuringTheGameTheModeStaysAndTheHullIsGone) {
  AsteroidsGameActive = 1;
  ShipHitByAsteroid = 1;
  AsteroidDamage[3] = 7;
  FragmentDamage[150] = 9;
  HullIntegrity = 60;
  const std::vector<std::string> lines = CrashReportLines(false);
  EXPECT_EQ(lines[2], " crashed against an asteroid");
  EXPECT_EQ(CrashReportLines(true)[2], " chocó contra un asteroide");
  RunShipCrash();
  EXPECT_EQ(SpaceshipModeActive, 1);
  // The shell's effect stays with the ship, left at the faded shell's last phase (t = 0).
  ASSERT_EQ(eng::EffectExists(63209), 1);
  const auto& values = plat::Effect(63209)->values;
  EXPECT_FLOAT_EQ(values.at("fade").v[0], 0.5f);
  EXPECT_FLOAT_EQ(values.at("look_up_coordinate").v[0], 0);
  EXPECT_EQ(ShipWrecked, 1);
  EXPECT_EQ(HullIntegrity, 0);
  EXPECT_EQ(AsteroidDamage[3], 0);
  EXPECT_EQ(FragmentDamage[150], 0);
  AsteroidsGameActive = 0;
}

TEST_F(ShipCrashTest, TheReportNamesTheBodyAndTheShipAndReadsInSpanish) {
  ShipClosingSpeed = -0.5;
  DayNumber = ShipMissionStartDay + 368;
  const std::vector<std::string> en = CrashReportLines(false);
  ASSERT_EQ(en.size(), 7u);
  EXPECT_EQ(en[0], "- SPACESHIP CRASHED -");
  EXPECT_EQ(en[1], "Spaceship T");
  EXPECT_EQ(en[2], " crashed against Mars");
  EXPECT_EQ(en[3], "at a speed of 0.50 km/s ( 1,800.00 km/h )");
  EXPECT_EQ(en[5], "after 1 year and 3 days of flight.");
  EXPECT_EQ(en[6], "- Press Escape to continue -");
  const std::vector<std::string> es = CrashReportLines(true);
  EXPECT_EQ(es[0], "- NAVE ESPACIAL ESTRELLADA -");
  EXPECT_EQ(es[2], " chocó contra Mars");
  EXPECT_EQ(es[5], "después de 1 año y 3 días de vuelo.");
  EXPECT_EQ(es[6], "- Pulse Escape para continuar -");
  // The date: month first in English, day first in Spanish.
  DstDisplayTime = {14, 3, 7, 2031};
  SimCalendar.minute = 5;
  SimCalendar.second = 9.7;
  EXPECT_EQ(CrashReportLines(false)[4], "on date 07/03/2031 at 14:05:09");
  EXPECT_EQ(CrashReportLines(true)[4], "en fecha 03/07/2031 a las 14:05:09");
}

TEST_F(ShipCrashTest, EscapeWhileTheShellGrowsOrAQuitEndsTheSequenceWithItsCleanUp) {
  ShipStepFactor = 0.01;  // thousands of frames unless something ends it
  struct Case {
    const char* what;
    bool quit;
  } cases[] = {{"Escape", false}, {"a quit", true}};
  for (const Case& c : cases) {
    if (!SpaceshipModeActive) StartSpaceshipMode();
    if (c.quit) {
      eng::RequestQuit();
    } else {
      plat::test::ScriptInput({{ScriptEvent(ScriptEvent::KeyDown, SDL_SCANCODE_ESCAPE)},
                               {ScriptEvent(ScriptEvent::KeyUp, SDL_SCANCODE_ESCAPE)}});
    }
    RunShipCrash();
    EXPECT_EQ(ShipIntact, 1) << c.what << ": ended while growing";
    EXPECT_EQ(SpaceshipModeActive, 0) << c.what;
    EXPECT_EQ(ClockPaused, 0) << c.what;
    EXPECT_EQ(eng::ObjectExists(ShipCrashShellObject), 0) << c.what;
    plat::test::ResetRunning();
  }
}

TEST_F(ShipCrashTest, AMissingShellIsLoggedOnceAndTheCrashStillEnds) {
  std::filesystem::remove("dat0001/dat00694.orv");
  RunShipCrash();
  EXPECT_EQ(CrashShellFaultLogged, 1);
  EXPECT_EQ(SpaceshipModeActive, 0);
}
