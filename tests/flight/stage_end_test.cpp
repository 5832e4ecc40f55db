// The end of a stage: judged lost by the defended body or the hull (exactly 0 loses), the
// report's lines, the space key latched and acted on once it is up again (also with the
// report off), the next stage's size, one stop of spaceship mode for a crash and a breach,
// a crash latched at a won stage acting at the next loss, and the best score raised only then.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "catalogue/catalogue.h"
#include "catalogue/state.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "flight/flight.h"
#include "flight/stage_end.h"
#include "flight/state.h"
#include "planets/state.h"
#include "platform/engine/engine.h"
#include "platform/engine/input.h"
#include "spaceship/state.h"
#include "stars/state.h"
#include "support/temp_workdir.h"

namespace {

constexpr int kEarth = 123, kMoon = 0;

class StageEndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::Init({plat::Renderer::Null});
    ResetFlightState();
    LanguageFlag = 0;
    BuildMessageTexts();
    // A locale grouping by threes with commas.
    std::strcpy(NumberDecimalSeparator, ".");
    std::strcpy(NumberThousandSeparator, ",");
    NumberFormat.Grouping = 3;
    FrameTime = 1000;
    EnteredSystemStar = -1;
    SpaceshipModeActive = 1;
    AsteroidsGameActive = 1;
    SpaceshipOptions.showAsteroidsReport = 1;
    std::strcpy(PlanetCatalog.shortName[kEarth], "Earth");
    std::strcpy(MoonCatalog.shortName[kMoon], "Moon");
    std::strcpy(SpaceshipDefinition.CurrentSpaceshipName, "Orca");
    PlanetIntegrity[kEarth] = 60;
    MoonIntegrity[kMoon] = 40;
    DefendedBody = kEarth;
    DefendedBodyKind = 1;
    HullIntegrity = 30;
    AsteroidStage = 3;
    AsteroidCount = FragmentCount = 0;  // nothing alive
  }
  void TearDown() override {
    Space(false);
    plat::Shutdown();
  }
  static void Space(bool down) { plat::test::MutableInput().diKeys[plat::dik::kSpace] = down; }
  // One press and release of the space key over two stage-end steps.
  static void PressSpace() {
    Space(true);
    ShowStageEnd();
    Space(false);
    ShowStageEnd();
  }
  static std::string Line(bool lost, int n) {
    for (const StageEndLine& l : StageEndLines(lost))
      if (l.line == n) return l.text;
    return "(none)";
  }

  testing_support::TempWorkdir dir_;
};

TEST_F(StageEndTest, TheStageIsLostByTheDefendedBodyOrTheHullAndExactlyZeroLoses) {
  struct Case {
    int kind;
    bool planetGone, moonGone;
    float hull;
    bool lost;
  } cases[] = {
      {1, true, false, 30, true},  {1, false, true, 30, false}, {5, false, true, 30, true},
      {5, true, false, 30, false}, {1, false, false, 0, true},  {1, false, false, 0.5f, false},
      {0, true, true, 30, false},  {0, false, false, -1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << c.planetGone << c.moonGone << " " << c.hull);
    DefendedBodyKind = c.kind;
    DefendedBody = c.kind == 5 ? kMoon : kEarth;
    PlanetDestroyed[kEarth] = c.planetGone;
    MoonDestroyed[kMoon] = c.moonGone;
    HullIntegrity = c.hull;
    EXPECT_EQ(StageLost(), c.lost);
  }
  DefendedBody = kPlanetRows + 3;  // outside its table: only the hull decides
  DefendedBodyKind = 1;
  HullIntegrity = 1;
  EXPECT_FALSE(StageLost());
}

TEST_F(StageEndTest, TheReportNamesTheStageTheBodyAndTheScoresWithTheLocalesGrouping) {
  AsteroidStage = 12345;
  AsteroidScore = 1234567;
  AsteroidHighScore = 5000;
  EXPECT_EQ(Line(false, 5), "ASTEROIDS GAME");
  EXPECT_EQ(Line(false, 7), "STAGE COMPLETED: 12345");
  EXPECT_EQ(Line(false, 9), "Earth 60%");
  EXPECT_EQ(Line(false, 11), "Score: 1,234,567");
  EXPECT_EQ(Line(false, 12), "(none)");
  EXPECT_EQ(Line(false, 14), "- Press space to continue -");
  EXPECT_EQ(Line(true, 7), "- GAME OVER -");
  EXPECT_EQ(Line(true, 12), "New high score!");
  AsteroidScore = 10;
  EXPECT_EQ(Line(true, 12), "High score: 5,000");
  DefendedBodyKind = 5;
  DefendedBody = kMoon;
  EXPECT_EQ(Line(true, 9), "Moon 40%");
  DefendedBodyKind = 99;
  EXPECT_EQ(Line(true, 9), "Orca 30%");
  LanguageFlag = 1;
  BuildMessageTexts();
  EXPECT_EQ(Line(true, 7), "- FIN DE JUEGO -");
  EXPECT_EQ(Line(true, 14), "- Pulsa espacio para continuar -");
}

TEST_F(StageEndTest, TheSpaceKeyIsLatchedWhileHeldAndActsOnceItIsUpAlsoWithTheReportOff) {
  for (bool report : {true, false}) {
    SCOPED_TRACE(report);
    SpaceshipOptions.showAsteroidsReport = report;
    AsteroidsGameActive = 1;
    HullIntegrity = 0;  // lost: the game ends, the mode goes on
    ShowStageEnd();
    EXPECT_EQ(AsteroidsGameActive, 1);
    Space(true);
    // The frame loop runs on while the key is held.
    const int before = FpsFrameCount;
    for (int k = 0; k < 3; ++k) {
      ShowStageEnd();
      CountFramesPerSecond();
    }
    EXPECT_EQ(FpsFrameCount, before + 3);
    EXPECT_EQ(StageEndSpacePressed, 1);
    EXPECT_EQ(AsteroidsGameActive, 1);
    Space(false);
    ShowStageEnd();
    EXPECT_EQ(StageEndSpacePressed, 0);
    EXPECT_EQ(AsteroidsGameActive, 0);
    EXPECT_EQ(SpaceshipModeActive, 1);
  }
}

TEST_F(StageEndTest, AWonStageGrowsByFiveUpToFifty) {
  struct Case {
    int count, next;
  } cases[] = {{1, 5}, {4, 5}, {5, 10}, {10, 15}, {45, 50}, {47, 50}, {50, 50}, {7, 12}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    AsteroidsGameActive = 1;
    AsteroidCount = c.count;
    FragmentCount = 4 * c.count;
    for (int i = 0; i < c.count; ++i) AsteroidTable[i].health = 0;
    for (int j = 0; j < 4 * c.count; ++j) FragmentTable[j].health = 0;
    const int stage = AsteroidStage;
    MouseCombatMode = 0;
    PressSpace();
    EXPECT_EQ(AsteroidCount, c.next);
    EXPECT_EQ(FragmentCount, 4 * c.next);
    EXPECT_EQ(AsteroidStage, stage + 1);
    EXPECT_EQ(AsteroidsGameActive, 1);
    EXPECT_EQ(MouseCombatMode, 1);
    RemoveAsteroidsGame();
  }
}

TEST_F(StageEndTest, ACrashAndABreachEndSpaceshipModeOnceAndACrashAtAWonStageActsAtTheNextLoss) {
  // Both at a lost stage: the latches cleared together, the mode ended.
  ShipOnSurface = 1;
  HullBreached = 1;
  HullIntegrity = -20;
  ShowStageEnd();
  EXPECT_EQ(ShipOnSurface, 0);
  EXPECT_EQ(HullBreached, 0);
  EXPECT_EQ(ShipHudShown, 0);
  EXPECT_EQ(StageEndShipCrashed, 1);
  EXPECT_EQ(StageEndHullBreached, 1);
  PressSpace();
  EXPECT_EQ(StageEndShipCrashed, 0);
  EXPECT_EQ(StageEndHullBreached, 0);
  EXPECT_EQ(SpaceshipModeActive, 0);

  // A crash at a won stage is kept through it and ends the mode at the next loss, even one of
  // the defended body alone.
  SpaceshipModeActive = 1;
  AsteroidsGameActive = 1;
  HullIntegrity = 50;
  AsteroidCount = 1;
  ShipOnSurface = 1;
  PressSpace();
  EXPECT_EQ(StageEndShipCrashed, 1);
  EXPECT_EQ(SpaceshipModeActive, 1);
  EXPECT_EQ(AsteroidsGameActive, 1);
  for (int i = 0; i < AsteroidCount; ++i) AsteroidTable[i].health = 0;
  for (int j = 0; j < FragmentCount; ++j) FragmentTable[j].health = 0;
  PlanetDestroyed[kEarth] = 1;
  PressSpace();
  EXPECT_EQ(StageEndShipCrashed, 0);
  EXPECT_EQ(SpaceshipModeActive, 0);
}

TEST_F(StageEndTest, TheBestScoreIsRaisedOnlyAfterSpaceAtALoss) {
  AsteroidScore = 900;
  AsteroidHighScore = 100;
  HullIntegrity = 50;
  PressSpace();  // won
  EXPECT_EQ(AsteroidHighScore, 100);
  RemoveAsteroidsGame();
  AsteroidsGameActive = 1;
  HullIntegrity = 0;
  ShowStageEnd();
  EXPECT_EQ(Line(true, 12), "New high score!");
  EXPECT_EQ(AsteroidHighScore, 100);
  PressSpace();
  EXPECT_EQ(AsteroidHighScore, 900);
}

}  // namespace
