// The repaint's overlay steps in their order (through a recording services table), the user
// tip it raises, the target's data labels with the host-star test against fixture spheres,
// and the line-of-sight test against the nearest body.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue/state.h"
#include "core/core.h"
#include "core/services/resource_plan.h"
#include "core/services/scene_formulas.h"
#include "core/services/state.h"
#include "navigation/state.h"
#include "overlay/overlay.h"
#include "overlay/state.h"
#include "planets/scene_frame.h"
#include "planets/state.h"
#include "platform/engine/engine.h"
#include "platform/engine/state_reset.h"
#include "spaceship/state.h"
#include "stars/state.h"
#include "support/scene_frame_calls.h"

using testing_support::SceneFrameLog;

namespace {

constexpr int kRow = 200;  // the system's two bodies are rows 200 and 201
constexpr int kMoon = 50;  // the first body's moon

class FrameOverlaysTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::Init({plat::Renderer::Null, 640, 480, 32});
    ViewWidth = 640, ViewHeight = 480, ViewCentreX = 320, ViewCentreY = 240;
    eng::SetCameraRangeCur(1, 10000);
    CameraNearRange = 1, CameraFarRange = 10000;
    HaloNumberFactor = 1;
    DataLabelMode = 1;
  }
  void TearDown() override {
    SceneFrameCalls = RealSceneFrameServices();
    plat::Shutdown();
  }

  // Star s with its two bodies (the first with one moon), its star object s + 1 far ahead at
  // the screen's centre, the first body selected (its object in front of the camera).
  static void System(int s) {
    EnteredSystemStar = s;
    StarCatalog.firstPlanet[s] = kRow;
    StarCatalog.planetCount[s] = 2;
    StarCatalog.x[s] = 0, StarCatalog.y[s] = 0, StarCatalog.z[s] = 5000;
    StarOnScreen[s] = 1;
    plat::test::MakeBareObject(s + 1);
    eng::PositionObject(s + 1, 0, 0, 5000);
    for (int r : {kRow, kRow + 1}) {
      PlanetCatalog.radius[r] = 1;
      PlanetDistanceSq[r] = 1;  // far: 1 is above the reach of about 0.0023
      BodyShownSizePercent[r] = 100;
      PlanetCatalog.moonCount[r] = 0;
    }
    PlanetCatalog.firstMoon[kRow] = kMoon;
    PlanetCatalog.moonCount[kRow] = 1;
    MoonCatalog.planetRow[kMoon] = kRow;
    SelectedObject = {100000 + s + kRow, kTargetPlanet, s, 1, 0};
    plat::test::MakeBareObject(SelectedObject.index);
    eng::PositionObject(SelectedObject.index, 0, 0, 500);
    NearestObject.kind = 9;  // no nearest body
  }
  static int Halo(int s, int row) { return 100000 + 4 * (s + row); }
  // A sphere of radius 10 at distance 100: over the screen's centre, or beside it.
  static void Sphere(int object, bool covering) {
    eng::MakeObjectSphere(object, 20, 16, 16);
    eng::PositionObject(object, covering ? 0.0f : 300.0f, 0, 100);
  }
  static int StarDataCount() { return LabelQueues.starData.count; }
};

// A bare object at pixel column x of the centre row, 100 ahead.
void PlaceAtColumn(int object, int x) {
  plat::test::MakeBareObject(object);
  const plat::Mat4 p = plat::CameraProjectionMatrix(plat::CurrentCamera());
  eng::PositionObject(object, float((2.0 * (x + 0.5) / 640 - 1) / p.m[0][0] * 100), 0, 100);
}

}  // namespace

TEST_F(FrameOverlaysTest, NothingIsQueuedWithoutNamesOrSelection) {
  System(5);
  for (auto [level, index] : {std::pair{0, SelectedObject.index}, {1, -1}}) {
    LabelQueues = {};
    DataLabelMode = level;
    SelectedObject.index = index;
    QueueTargetDataLabels();
    EXPECT_EQ(LabelQueues.planetData, 0);
    EXPECT_EQ(LabelQueues.planetDataRow, 0);
    EXPECT_EQ(StarDataCount(), 0);
  }
}

TEST_F(FrameOverlaysTest, ADeepSkyTargetIsLabelledOnlyInsideTheScreen) {
  struct Case {
    int kind, column;
    bool travelling, labelled;
  };
  const Case cases[] = {
      {kTargetNebula, 1, true, false},  {kTargetNebula, 2, true, true},   {kTargetNebula, 639, true, true},
      {kTargetCluster, 1, true, false}, {kTargetGalaxy, 2, true, true},
      {kTargetNebula, 1, false, true},  // arrived: the target counts as the screen's centre
  };
  for (const Case& c : cases) {
    LabelQueues = {};
    const int base = c.kind == kTargetNebula ? 300000 : c.kind == kTargetCluster ? 400000 : 500000;
    PlaceAtColumn(base + 12, c.column);
    ASSERT_EQ(eng::ObjectScreenX(base + 12), c.column);
    SelectedObject = {12, c.kind, 0, 0, 0};
    TravelActive = c.travelling ? 1 : 0;
    ItemCursor = 77;
    QueueTargetDataLabels();
    const uint8_t raised = c.kind == kTargetNebula    ? LabelQueues.nebulaData
                           : c.kind == kTargetCluster ? LabelQueues.clusterData
                                                      : LabelQueues.galaxyData;
    EXPECT_EQ(raised, c.labelled ? 1 : 0) << c.kind << " at " << c.column;
    EXPECT_EQ(ItemCursor, 77);
  }
}

TEST_F(FrameOverlaysTest, TheHostStarIsQueuedOnceWhenNoNearBodyCoversIt) {
  struct Case {
    const char* name;
    bool near0, near1, cover0, cover1, moonCovers;
    int queued;
  };
  const Case cases[] = {
      {"one near body covering", true, false, true, false, false, 0},
      {"two near, one covering", true, true, false, true, false, 0},
      {"two near, none covering", true, true, false, false, false, 1},
      {"none near, one covering", false, false, true, false, false, 1},
      {"a near body's moon covering", true, false, false, false, true, 0},
      {"a far body's moon covering", false, false, false, false, true, 1},
  };
  for (const Case& c : cases) {
    LabelQueues = {};
    System(5);
    PlanetDistanceSq[kRow] = c.near0 ? 0.001 : 1;
    PlanetDistanceSq[kRow + 1] = c.near1 ? 0.001 : 1;
    Sphere(Halo(5, kRow), c.cover0);
    Sphere(Halo(5, kRow + 1), c.cover1);
    Sphere(250000 + kMoon, c.moonCovers);
    QueueTargetDataLabels();
    EXPECT_EQ(StarDataCount(), c.queued) << c.name;
    if (c.queued) {
      EXPECT_EQ(LabelQueues.starData.entries[0], 5);
    }
    EXPECT_EQ(LabelQueues.planetData, 1) << "the planet itself, at the centre";
    EXPECT_EQ(LabelQueues.planetDataRow, kRow);
    EXPECT_FLOAT_EQ(plat::CurrentCamera().nearRange, 1);
    for (int object : {Halo(5, kRow), Halo(5, kRow + 1), 250000 + kMoon}) eng::DeleteObject(object);
  }
}

TEST_F(FrameOverlaysTest, GalleryAndSmallestOrbitsPickTheWholeSystem) {
  struct Case {
    const char* name;
    int star, kind;
    bool gallery, haloCovers, moonCovers;
    int queued;
  };
  const Case cases[] = {
      {"a halo covering", 5, kTargetPlanet, true, true, false, 0},
      {"a moon, planet target, other star", 5, kTargetPlanet, true, false, true, 1},
      {"a moon, moon target, other star", 5, kTargetMoon, true, false, true, 0},
      {"a moon, planet target, the Sun", 0, kTargetPlanet, false, false, true, 0},
      {"a moon, moon target, the Sun", 0, kTargetMoon, false, false, true, 0},
      {"nothing covering", 0, kTargetMoon, true, false, false, 1},
  };
  for (const Case& c : cases) {
    LabelQueues = {};
    System(c.star);
    SystemGalleryOn = c.gallery ? 1 : 0;
    OrbitSizeMode = c.gallery ? 0 : 2;
    if (c.kind == kTargetMoon) SelectedObject = {250000 + kMoon, kTargetMoon, c.star, 1, 1};
    Sphere(Halo(c.star, kRow + 1), c.haloCovers);
    Sphere(250000 + kMoon, c.moonCovers);
    QueueTargetDataLabels();
    EXPECT_EQ(StarDataCount(), c.queued) << c.name;
    if (c.kind == kTargetMoon) {
      EXPECT_EQ(LabelQueues.moonData, 1) << c.name;
      EXPECT_EQ(LabelQueues.moonDataRow, kMoon);
    }
    for (int object : {Halo(c.star, kRow + 1), 250000 + kMoon}) eng::DeleteObject(object);
  }
}

TEST_F(FrameOverlaysTest, ATargetOutsideItsTablesQueuesNoDataLabel) {
  struct Case {
    int kind, hostStar, planetOrdinal, moonOrdinal;
  };
  const Case cases[] = {
      {kTargetPlanet, 5, 3, 0},   {kTargetPlanet, 5, 0, 0},      {kTargetPlanet, -4, 1, 0},
      {kTargetPlanet, 99999, 1, 0}, {kTargetMoon, 5, 1, 2},      {kTargetMoon, 5, 1, 0},
      {kTargetMoon, 5, 7, 1},
  };
  for (const Case& c : cases) {
    LabelQueues = {};
    System(5);
    SelectedObject.kind = c.kind;
    SelectedObject.hostStar = c.hostStar;
    SelectedObject.planetOrdinal = c.planetOrdinal;
    SelectedObject.moonOrdinal = c.moonOrdinal;
    QueueTargetDataLabels();
    EXPECT_EQ(LabelQueues.planetData + LabelQueues.moonData, 0) << c.kind << " " << c.planetOrdinal;
    EXPECT_EQ(StarDataCount(), 0);
  }
  // A planet whose object does not exist: no label, no host-star test.
  LabelQueues = {};
  System(5);
  eng::DeleteObject(SelectedObject.index);
  QueueTargetDataLabels();
  EXPECT_EQ(LabelQueues.planetData, 0);
  EXPECT_EQ(StarDataCount(), 0);
}

TEST_F(FrameOverlaysTest, TheNearestBodyHidesTheStarAlongTheSightLine) {
  System(5);
  Sphere(Halo(5, kRow), true);
  Sphere(Halo(5, kRow + 1), false);
  Sphere(250000 + kMoon, true);
  eng::MakeObjectSphere(6, 20, 16, 16);  // the star object of system 5
  eng::PositionObject(6, 0, 0, 400);
  MoonDistanceSq[kMoon] = 4;
  StarDistanceSq[3] = 100;
  StarObjectScale[3] = 50;
  struct Case {
    int kind, index;
    float expected;  // the segment (0, 0, 0) ... (0, 0, 5000 x reach)
  };
  const Case cases[] = {
      {kTargetPlanet, kRow, 90},           // reach 3: the halo at 90
      {kTargetPlanet, kRow + 1, 0},        // its halo beside the line
      {kTargetMoon, kMoon, 180},           // its planet's halo, then the moon itself: 90 + 90
      {kTargetStar, 3, 390},               // reach 10 x 3 x 50 / 100 = 15: the star object at 390
      {4, 0, 0},                           // another kind
      {kTargetPlanet, kPlanetRows, 0},     // a row outside the table
  };
  for (const Case& c : cases) {
    NearestObject.kind = c.kind;
    NearestObject.index = c.index;
    EXPECT_NEAR(IntersectNearestBody(0, 0, 5000), c.expected, 0.5f) << c.kind << " " << c.index;
  }
  // The star of a moon of another star's planet is tested through that planet's own halo.
  HaloNumberFactor = 1;
  NearestObject = {kTargetMoon, kMoon, 0, 0};
  EXPECT_NEAR(IntersectNearestBody(0, 0, 5000), 180, 0.5f);
  // And a hidden star is not queued.
  NearestObject.kind = kTargetPlanet;
  NearestObject.index = kRow;
  LabelQueues = {};
  QueueTargetDataLabels();
  EXPECT_EQ(StarDataCount(), 0);
}

TEST_F(FrameOverlaysTest, TheStepsRunInTheFramesOrder) {
  struct Case {
    const char* name;
    void (*set)();
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      {"a planet target in the ship",
       [] {
         EnteredSystemStar = 0;
         StarCatalog.planetCount[0] = 2;
         SceneScale = 2;
         SelectedObject.kind = kTargetPlanet;
         LabelQueues.starNames.count = 1;
         ConstellationMode = 2;
         GridMode = 1;
         OrbitLineAlpha = LineAlphaMax;
         SpaceshipModeActive = 1;
         ShipHeatHaze = 1;
         HeatHazeOn = 1;
         BrightnessCompensationOn = 1;
         BrightestObject.magnitude = 99;
         MenuBarShown = 1;
         DateReadoutShown = 1;
         StatsPanelShown = 1;
       },
       {"DrawQueuedLabels", "UpdatePlanetarySystem", "DrawStarLabels", "DrawConstellationFigures",
        "DrawConstellationBoundaries", "DrawCelestialGrid", "FlushOrbitLines", "FlushSkyLines",
        "DrawNavigationLines", "UpdateHeatHaze 1", "QueueTargetDataLabels", "RelaxBrightnessCompensation",
        "UpdateHeatHaze 1", "DrawMoveArrows", "DrawDistanceArrows", "DrawTimeSpeedPanel", "DrawDateTime",
        "DrawExplorationStats"}},
      {"a star target with bloom",
       [] {
         EnteredSystemStar = 0;
         StarCatalog.planetCount[0] = 2;
         SceneScale = 2;
         SelectedObject.kind = kTargetStar;
         BloomLoaded = 1;
         BloomOn = 1;
         HeatHazeOn = 1;
         BrightnessCompensationOn = 1;
         BrightestObject = {kTargetPlanet, 3, 5};
         GuiSpriteAlpha = 10;
       },
       {"DrawQueuedLabels", "QueueTargetDataLabels", "UpdateHeatHaze 1", "UpdatePlanetarySystem",
        "UpdateBrightnessCompensation", "FadeMoveArrows", "FadeDistanceArrows", "DrawTimeSpeedPanel"}},
      {"the moon view",
       [] {
         SelectedObject.kind = kTargetMoon;
         CameraMode = 2;
         OrbitLinesMode = 1;
         OrbitLineAlpha = LineAlphaMax;
       },
       {"DrawQueuedLabels", "FlushSkyLines", "QueueTargetDataLabels", "FlushOrbitLines"}},
  };
  for (const Case& c : cases) {
    plat::Shutdown();
    plat::ResetPlatformState();
    ResetSimulatorState();
    SetUp();
    c.set();
    UserTipsOn = 0;
    SceneFrameCalls = testing_support::RecordingSceneFrameServices();
    SceneFrameLog.clear();
    DrawFrameOverlays();
    EXPECT_EQ(SceneFrameLog, c.calls) << c.name;
    EXPECT_TRUE(eng::SpriteExists(MarkerSprite)) << "the marker sprite placed";
  }
}

TEST_F(FrameOverlaysTest, ThreeRepaintsShowUserTipTwoAndAFourthDoesNot) {
  SceneFrameCalls = testing_support::RecordingSceneFrameServices();
  UserTipsOn = 1;
  for (int repaint = 1; repaint <= 4; ++repaint) {
    TipVisible[5] = 1;
    TipShowing = 1;
    DrawFrameOverlays();
    const bool raised = repaint <= 3;
    EXPECT_EQ(TipShowCounts[2], raised ? repaint : 3);
    EXPECT_EQ(TipVisible[2], raised ? 1 : 0) << repaint;
    EXPECT_EQ(TipVisible[5], raised ? 0 : 1);
    EXPECT_EQ(TipShowing, raised ? 0 : 1);
    TipVisible[2] = 0;
  }
  UserTipsOn = 0;
  TipShowCounts[2] = 0;
  DrawFrameOverlays();
  EXPECT_EQ(TipShowCounts[2], 0) << "tips switched off";
}
