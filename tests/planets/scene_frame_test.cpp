// The whole-scene update's calls in order, through a recording services table: where the
// system update runs for each kind of target, what runs outside every system, the per-body
// pass and the state the update leaves for the next pass.
#include <gtest/gtest.h>

#include <string>

#include "catalogue/state.h"
#include "core/core.h"
#include "core/services/scene_formulas.h"
#include "core/services/state.h"
#include "navigation/state.h"
#include "overlay/state.h"
#include "planets/planets.h"
#include "planets/scene_frame.h"
#include "planets/state.h"
#include "platform/engine/engine.h"
#include "stars/state.h"
#include "support/scene_frame_calls.h"

using testing_support::CallCount;
using testing_support::CallIndex;
using testing_support::SceneFrameLog;

namespace {

// Star 7 owns planet rows 140 and 141, and these numbers reappear in the recorded call texts, such
// as "DrawPlanetAsPoint 140 1". Changing either constant means changing the texts the tests search
// for.
constexpr int kStar = 7;
constexpr int kFirstRow = 140;

// Holds one scene that is valid for every test below; a test then changes just the globals its
// case depends on. The scene lives in global tables, so SetUp writes these fields again before
// each test.
class SceneFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::Init({plat::Renderer::Null, 640, 480, 32});
    CreateEngineRegisters();
    // From here the update's calls go through the recording table and end up as text in
    // SceneFrameLog, which is emptied so that indices and counts start from this test.
    SceneFrameCalls = testing_support::RecordingSceneFrameServices();
    SceneFrameLog.clear();
    // Star 7 with a planet, a companion star and a moon of the planet; the camera inside.
    StarCatalog.firstPlanet[kStar] = kFirstRow;
    StarCatalog.planetCount[kStar] = 2;
    // The offsets 3, 4, 0 give a squared distance of 9 + 16 + 0 = 25, the value the nearest-object
    // test expects.
    StarCatalog.x[kStar] = 3, StarCatalog.y[kStar] = 4, StarCatalog.z[kStar] = 0;
    PlanetCatalog.kind[kFirstRow] = 3;
    PlanetCatalog.firstMoon[kFirstRow] = 20;
    PlanetCatalog.moonCount[kFirstRow] = 1;
    MoonCatalog.kind[20] = 2;
    // The second row is itself a star, so the body pass is expected to fade its corona (row 141)
    // where the first row is drawn as a point.
    PlanetCatalog.kind[kFirstRow + 1] = kStellarBodyKind;
    PlanetCatalog.moonCount[kFirstRow + 1] = 0;
    StarObjectRadius[kStar] = 1.5f;
    EnteredSystemStar = kStar;
    // A scale of 10 counts as inside the system; the test for outside every system uses 1 with the
    // same star to switch the update off.
    SceneScale = 10;
    // The constellation figures are due, so the sky lines show where the system update ran.
    ConstellationMode = 1;
    StarCatalog.x[0] = 1;
    // Starts far beyond any distance in the scene, so a star that is measured takes over as
    // nearest, and an untouched 1e30 shows that the step was skipped.
    NearestObject.distanceSq = 1e30;
  }
  // The table is global: without this, later tests in the same program would go on recording
  // instead of calling the real services.
  void TearDown() override { SceneFrameCalls = RealSceneFrameServices(); }
};

}  // namespace

// The system update runs once: before the sky lines for any target but a star, after the
// star field for a star; the per-body pass follows the star field either way.
TEST_F(SceneFrameTest, SystemUpdateRunsOnceWhereTheTargetKindPutsIt) {
  struct Case {
    int kind;
    bool afterStarField;
  } cases[] = {{kTargetStar, true},     {kTargetPlanet, false},  {kTargetMoon, false},
               {kTargetNebula, false}, {kTargetCluster, false}, {kTargetGalaxy, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    SceneFrameLog.clear();
    SelectedObject.kind = c.kind;
    // Cleared so that finding star 7 here afterwards proves this pass set it, not the previous
    // case.
    ItemCursor = 0;
    UpdateSceneFrame();
    // Exactly one call rules out an update at both places. It also guards the order checks: a call
    // that is absent has index -1, which would pass as being before the figures.
    ASSERT_EQ(CallCount("UpdatePlanetarySystem"), 1);
    EXPECT_EQ(ItemCursor, kStar);
    int update = CallIndex("UpdatePlanetarySystem");
    int field = CallIndex("UpdateStarField");
    int figures = CallIndex("DrawConstellationFigures");
    ASSERT_GE(figures, 0);
    if (c.afterStarField) {
      EXPECT_GT(update, field);
    } else {
      EXPECT_LT(update, figures);
    }
    // The second number is the body's place in its system counted from 1, so row 140 is planet 1
    // and moon row 20 is moon 1 of its planet.
    int point = CallIndex("DrawPlanetAsPoint 140 1");
    EXPECT_GT(point, field);
    EXPECT_GT(CallIndex("DrawMoonAsPoint 20 1"), point);
    EXPECT_GT(CallIndex("FadeCompanionCorona 141"), point);
  }
}

TEST_F(SceneFrameTest, OutsideEverySystemNoSystemUpdateAndNoBodyPassRun) {
  // Either condition alone must stop the system work: no star entered at a scale of 10, or star 7
  // entered at a scale of 1.
  struct Case {
    int entered;
    double scale;
  } cases[] = {{-1, 10}, {kStar, 1}};
  for (const Case& c : cases) {
    SceneFrameLog.clear();
    EnteredSystemStar = c.entered;
    SceneScale = c.scale;
    for (int kind : {kTargetStar, kTargetPlanet}) {
      SelectedObject.kind = kind;
      UpdateSceneFrame();
    }
    EXPECT_EQ(CallCount("UpdatePlanetarySystem"), 0);
    EXPECT_EQ(CallIndex("DrawPlanetAsPoint 140 1"), -1);
    // The log is cleared once per case and both target kinds run before the checks, so one call
    // per update adds up to 2.
    EXPECT_EQ(CallCount("UpdateStarField"), 2);
    EXPECT_EQ(CallCount("DrawQueuedLabels"), 2);
    EXPECT_EQ(CallCount("DrawConstellationFigures"), 2);
  }
}

TEST_F(SceneFrameTest, NonStarTargetTakesTheNearestAndBrightestSteps) {
  SelectedObject.kind = kTargetPlanet;
  CloseStarActive = 1;
  StarApparentMagnitude[kStar] = -3;
  // Lower magnitudes are brighter: the star's -3 beats this 50, so it must become the brightest
  // object.
  BrightestObject.magnitude = 50;
  BrightnessCompensationOn = 1;
  UpdateSceneFrame();
  EXPECT_DOUBLE_EQ(StarDistanceSq[kStar], 25);
  EXPECT_EQ(NearestObject.index, kStar);
  EXPECT_DOUBLE_EQ(NearestObject.distanceSq, 25);
  EXPECT_FLOAT_EQ(NearestObject.radius, 1.5f);
  // The brightest object was the star for the compensation; the next pass starts afresh.
  EXPECT_EQ(BrightestObject.index, kStar);
  EXPECT_GE(CallIndex("UpdateBrightnessCompensation"), 0);
  // Back at 99, fainter than the star's -3, so the next pass can choose its brightest object
  // again; the index above still names the star.
  EXPECT_EQ(BrightestObject.magnitude, 99);

  // A star target takes neither step; the entered star, close up without its billboard,
  // relaxes the compensation.
  NearestObject.distanceSq = 1e30;
  CloseStarActive = 0;
  SelectedObject.kind = kTargetStar;
  BrightestObject.magnitude = 50;
  SceneFrameLog.clear();
  UpdateSceneFrame();
  // Still the starting value: with a star as target the star at squared distance 25 was not taken
  // as nearest.
  EXPECT_DOUBLE_EQ(NearestObject.distanceSq, 1e30);
  EXPECT_GE(CallIndex("RelaxBrightnessCompensation"), 0);
  EXPECT_EQ(BrightestObject.magnitude, 99);
}

TEST_F(SceneFrameTest, InTheSunsSystemWithNoMoonShownTheMoonRowEndsAtZero) {
  EnteredSystemStar = 0;
  StarCatalog.firstPlanet[0] = 121;
  StarCatalog.planetCount[0] = 2;
  PlanetCatalog.kind[121] = 15;
  PlanetCatalog.kind[122] = 16;
  // A leftover value, so the zero below can only come from the update.
  DataLabelMoon = 5;
  SelectedObject.kind = kTargetPlanet;
  UpdateSceneFrame();
  EXPECT_EQ(DataLabelMoon, 0);
  EXPECT_GE(CallIndex("DrawPlanetAsPoint 121 1"), 0);
  EXPECT_GE(CallIndex("DrawPlanetAsPoint 122 2"), 0);
}

TEST_F(SceneFrameTest, GalacticCentreRunsOnlyTheInfallingStarAndNoBodyPass) {
  EnteredSystemStar = kGalacticCentre;
  // The galactic centre is given planet rows that would be drawn for an ordinary star, so the
  // missing body pass is not just the result of an empty range.
  StarCatalog.firstPlanet[kGalacticCentre] = kFirstRow;
  StarCatalog.planetCount[kGalacticCentre] = 2;
  SelectedObject.kind = kTargetStar;
  UpdateSceneFrame();
  EXPECT_EQ(CallIndex("UpdateInfallingStar 109855"), -1) << "not while the infalling star is off";
  GalacticCentreActive = 1;
  UpdateSceneFrame();
  // The log was not cleared between the two updates, so a count of one covers both: none while
  // off, one while on.
  EXPECT_EQ(CallCount("UpdateInfallingStar 109855"), 1);
  EXPECT_GT(CallIndex("UpdateInfallingStar 109855"), CallIndex("UpdateStarField"));
  EXPECT_EQ(ItemCursor, kGalacticCentre);
  EXPECT_EQ(CallCount("UpdatePlanetarySystem"), 0);
  EXPECT_EQ(CallIndex("DrawPlanetAsPoint 140 1"), -1);
}

// Orbit lines are flushed at one of two places, depending on the target. For a moon on this camera
// they come after the bloom resize, while the sky lines stay ahead of it.
TEST_F(SceneFrameTest, MoonTargetOnTheOrbitalCameraFlushesItsOrbitsAfterTheBloom) {
  SelectedObject.kind = kTargetMoon;
  CameraMode = 2;
  OrbitLinesMode = 1;
  OrbitLineAlpha = LineAlphaMax;
  BloomLoaded = BloomOn = 1;
  UpdateSceneFrame();
  ASSERT_EQ(CallCount("FlushOrbitLines"), 1);
  EXPECT_GT(CallIndex("FlushOrbitLines"), CallIndex("ResizeBloomEffects"));
  EXPECT_LT(CallIndex("FlushSkyLines"), CallIndex("ResizeBloomEffects"));

  SceneFrameLog.clear();
  // Only the target kind changes here, so the new order, orbits then sky lines then bloom, is due
  // to the kind alone.
  SelectedObject.kind = kTargetPlanet;
  UpdateSceneFrame();
  EXPECT_LT(CallIndex("FlushOrbitLines"), CallIndex("FlushSkyLines"));
  EXPECT_LT(CallIndex("FlushSkyLines"), CallIndex("ResizeBloomEffects"));
}

TEST_F(SceneFrameTest, InputPollRunsOnlyWhilePickingAndTheReadoutsComeLast) {
  DateReadoutShown = 1;
  StatsPanelShown = 1;
  UpdateSceneFrame();
  EXPECT_EQ(CallCount("PollInput"), 0);
  SceneFrameLog.clear();
  PickingActive = 1;
  UpdateSceneFrame();
  EXPECT_EQ(CallCount("PollInput"), 1);
  // Must stop the test on failure: size() is unsigned, and with a single entry size() - 2 would
  // wrap round to a huge index.
  ASSERT_GE(SceneFrameLog.size(), 2u);
  EXPECT_EQ(SceneFrameLog[SceneFrameLog.size() - 2], "DrawDateTime");
  EXPECT_EQ(SceneFrameLog.back(), "DrawExplorationStats");
}

TEST_F(SceneFrameTest, ButtonsAreDrawnWithTheMenuBarAndFadedWithout) {
  MenuBarShown = 1;
  UpdateSceneFrame();
  EXPECT_EQ(CallCount("DrawTargetCameraButtons"), 1);
  EXPECT_EQ(CallCount("FadeTargetCameraButtons"), 0);
  SceneFrameLog.clear();
  // MenuBarShown is left at 1 by the test, so the switch from drawing to fading comes from the
  // mouse control and the sprite alpha set here.
  CameraMouseControl = 1;
  GuiSpriteAlpha = 40;
  UpdateSceneFrame();
  EXPECT_EQ(CallCount("DrawTargetCameraButtons"), 0);
  EXPECT_EQ(CallCount("FadeMoveArrows"), 1);
  EXPECT_EQ(CallCount("FadeTargetCameraButtons"), 1);
}
