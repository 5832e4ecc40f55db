// Entering and leaving a star's system: the system scales, the rescaled scene and its way
// back, the camera ranges and point threshold, and the list of a multiple star's members.
#include <gtest/gtest.h>

#include <cmath>

#include "catalogue/state.h"
#include "core/core.h"
#include "core/services/state.h"
#include "deepsky/state.h"
#include "navigation/state.h"
#include "planets/state.h"
#include "platform/engine/engine.h"
#include "stars/stars.h"
#include "stars/state.h"

namespace {

// Runs entering and leaving a star's system on the null renderer and checks the shared globals
// those calls rewrite. Entering reads the star from ItemCursor, sets SceneScale and multiplies the
// catalogue positions and distances by it; leaving must bring them back, so each Enter here is
// paired with a LeaveStarSystem unless the test ends first. The derived fixture skips entering: it
// lays out members by hand and calls SortCompanionStars directly, then reads CompanionList up to
// its closing -1.
class SystemScaleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::Init({plat::Renderer::Null, 320, 240, 32});
    CreateEngineRegisters();
    EnteredSystemStar = -1;
    SceneScale = 1.0;
    // Every star starts single, planetless and of radius 1, so a test sets only what it is about.
    // The SystemScale of 5 is a decoy: a single star's scale must come from its radius, and a
    // result of 5 would show the wrong source was read.
    for (int i = 0; i < kStarCount; ++i) {
      StarCatalog.radius[i] = 1;
      StarCatalog.multipleCode[i] = 0;
      StarCatalog.planetCount[i] = 0;
      SystemScale[i] = 5;
    }
  }
  void TearDown() override { plat::Shutdown(); }

  // EnterStarSystem takes no argument, so the cursor has to be set before the call.
  void Enter(int star) {
    ItemCursor = star;
    EnterStarSystem();
  }
};

// Within a few float32 steps of the value as float32.
void ExpectFloatClose(double after, double before, const char* what, int index) {
  // 1.2e-7 is about one float32 step relative to the value: 1e6 gives a step of 0.12 and a
  // tolerance of 0.24. The added 1e-30 keeps the tolerance above zero for a coordinate of 0, such
  // as z of star 4000.
  double step = std::abs(double(float(before))) * 1.2e-7 + 1e-30;
  EXPECT_NEAR(after, double(float(before)), 2 * step) << what << " " << index;
}

}  // namespace

TEST_F(SystemScaleTest, EnteringThenLeavingRestoresTheSceneToFloat32Precision) {
  for (int i = 0; i < kStarCount; ++i) {
    StarCatalog.x[i] = std::sin(i * 0.37) * 1e6 * (1 + i % 97);
    StarCatalog.y[i] = std::cos(i * 1.91) * 3e7;
    StarCatalog.z[i] = (i - 4000) * 7.25e4;
  }
  ShowNebulae = ShowClusters = ShowGalaxies = 1;
  NebulaSliceCount = 5;
  for (int n = 0; n < kNebulaCount; ++n) {
    NebulaCatalog.x[n] = 1e9 + n;
    NebulaCatalog.y[n] = -2e8 * n;
    NebulaCatalog.z[n] = 3e7;
    NebulaWork.sizeScale[n] = 123.25f + n;
    for (int k = 0; k < 10; ++k) NebulaWork.sliceScale[n][k] = 10.5f + k;
  }
  for (int c = 0; c < kClusterCount; ++c) {
    ClusterCatalog.x[c] = c * 1e8;
    ClusterCatalog.y[c] = 4e9;
    ClusterCatalog.z[c] = -c * 3e6;
    ClusterWork.sizeScale[c] = 55.5f;
  }
  for (int g = 0; g < kGalaxyCount; ++g) {
    GalaxyCatalog.x[g] = 1.5e11 * (g + 1);
    GalaxyCatalog.y[g] = -7e10;
    GalaxyCatalog.z[g] = 2e10;
    GalaxyWork.sizeScale[g] = 1e4 + g;
  }
  OrbitCentre = {1234.5, -5e6, 8e8};
  CatalogueOrigin = {-3.0, 4.0, 1e5};
  OrbitDistance = 0.05;
  CameraOffsetDistance = 2.5;
  // Set before the copies below and before entering, since the scale is derived from it.
  StarCatalog.radius[500] = 1.7f;

  StarColumns before = StarCatalog;
  auto nebulae = NebulaCatalog;
  auto clusters = ClusterCatalog;
  auto galaxies = GalaxyCatalog;
  NebulaWorkTable nebulaWork = NebulaWork;
  Vector3d centre = OrbitCentre;
  Vector3d origin = CatalogueOrigin;

  Enter(500);
  // Widened from the float, not written as 1.7, because the double comparison below would notice
  // the difference. The scale comes to about 10 + 139235.94 = 139245.94.
  const double radius = 1.7f;
  const double scale = (10 * radius + 236701.099418754) / radius;
  EXPECT_DOUBLE_EQ(SceneScale, scale);
  EXPECT_EQ(EnteredSystemStar, 500);
  EXPECT_NEAR(StarCatalog.x[1], before.x[1] * scale, std::abs(before.x[1] * scale) * 3e-7);
  // The squared distance must be recomputed from the scaled coordinates. At this size 1e-3 is far
  // below one step of a double, so this in effect asks for equality.
  EXPECT_NEAR(StarDistanceSq[1], StarCatalog.x[1] * StarCatalog.x[1] + StarCatalog.y[1] * StarCatalog.y[1] +
                                     StarCatalog.z[1] * StarCatalog.z[1], 1e-3);
  EXPECT_NEAR(OrbitDistance, 0.05 * scale, 1e-9);
  EXPECT_NEAR(CatalogueOrigin.z, 1e5 * scale, 1e5 * scale * 3e-7);

  LeaveStarSystem();
  // Compared exactly: the scale has to be 1 itself, not the remainder of a multiplication and a
  // division.
  EXPECT_EQ(SceneScale, 1.0);
  EXPECT_EQ(EnteredSystemStar, -1);
  EXPECT_DOUBLE_EQ(PreviousSceneScale, scale);
  for (int i = 0; i < kStarCount; ++i) {
    ExpectFloatClose(StarCatalog.x[i], before.x[i], "star x", i);
    ExpectFloatClose(StarCatalog.y[i], before.y[i], "star y", i);
    ExpectFloatClose(StarCatalog.z[i], before.z[i], "star z", i);
  }
  for (int n = 0; n < kNebulaCount; ++n) {
    ExpectFloatClose(NebulaCatalog.x[n], nebulae.x[n], "nebula x", n);
    ExpectFloatClose(NebulaCatalog.y[n], nebulae.y[n], "nebula y", n);
    ExpectFloatClose(NebulaWork.sizeScale[n], nebulaWork.sizeScale[n], "nebula size", n);
    // Slice 9 lies past the NebulaSliceCount of 5 and must still end at its starting 19.5.
    ExpectFloatClose(NebulaWork.sliceScale[n][9], nebulaWork.sliceScale[n][9], "nebula slice", n);
  }
  for (int c = 0; c < kClusterCount; ++c) ExpectFloatClose(ClusterCatalog.x[c], clusters.x[c], "cluster x", c);
  for (int g = 0; g < kGalaxyCount; ++g) ExpectFloatClose(GalaxyCatalog.x[g], galaxies.x[g], "galaxy x", g);
  ExpectFloatClose(OrbitCentre.y, centre.y, "orbit centre y", 0);
  ExpectFloatClose(CatalogueOrigin.z, origin.z, "catalogue origin z", 0);
  // A float32 near 0.05 has steps of about 4e-9, so this tolerance holds only if the distance
  // makes the round trip in double precision.
  EXPECT_NEAR(OrbitDistance, 0.05, 1e-12);
  EXPECT_NEAR(CameraOffsetDistance, 2.5, 1e-12);
}

TEST_F(SystemScaleTest, TheSystemScaleComesFromTheRadiusOrTheMultipleSystem) {
  // For a single star the formula is 10 + 236701.1 / radius: radius 1 gives about 236711.1 and
  // radius 250 about 956.8. A nonzero multipleCode switches to SystemScale.
  struct Case {
    int star;
    float radius;
    int multipleCode;
    double systemScale;
    double expected;
  } cases[] = {
      {10, 1.0f, 0, 5, (10 * 1.0 + 236701.099418754) / 1.0},
      {11, 250.0f, 0, 5, (10 * 250.0 + 236701.099418754) / 250.0},
      {12, 1.0f, 1, 777.5, 777.5},          // a member takes its system's scale
      {6039, 2.5f, 0, 30000, 30000},        // whatever its radius
  };
  for (const Case& c : cases) {
    StarCatalog.radius[c.star] = c.radius;
    StarCatalog.multipleCode[c.star] = c.multipleCode;
    SystemScale[c.star] = c.systemScale;
    Enter(c.star);
    EXPECT_DOUBLE_EQ(SceneScale, c.expected) << c.star;
    EXPECT_DOUBLE_EQ(BodyScale, c.expected * 71492 / 149597870.691 / 1120.89099884033) << c.star;
    // Leaving inside the loop lets each case start from a scale of 1, and BodyScale must follow it
    // back.
    LeaveStarSystem();
    EXPECT_DOUBLE_EQ(BodyScale, 71492 / 149597870.691 / 1120.89099884033);
  }
}

TEST_F(SystemScaleTest, TheGalacticCentreSetsTheNearRangeAndDimsTheStarPoints) {
  StarCatalog.radius[kGalacticCentre] = 5000;
  Enter(kGalacticCentre);
  EXPECT_EQ(CameraNearRange, 2.0f);
  // The global alone would not show that the range reached the engine, so the camera is read as
  // well.
  EXPECT_EQ(plat::Camera(0)->nearRange, 2.0f);
  EXPECT_FLOAT_EQ(CameraFarRange, float(6324000 * SceneScale));
  EXPECT_EQ(StarPointThreshold, 232);
  LeaveStarSystem();
  EXPECT_EQ(StarPointThreshold, 1);
  EXPECT_EQ(CameraNearRange, 5.0f);
  // Outside a system the far range is a fixed value, not 6324000 times the scale of 1.
  EXPECT_EQ(plat::Camera(0)->farRange, 139128000.0f);
}

TEST_F(SystemScaleTest, TheNearRangeByKindOfSystem) {
  // The near range drops to 1 for the star with planets whose scale is under 3000. By the radius
  // formula that takes a radius above about 79: 150 gives 10 + 1578 = 1588.
  struct Case {
    int star;
    float radius;
    int planets;
    float nearRange;
  } cases[] = {
      {20, 1.0f, 0, 5.0f},
      {21, 1.0f, 3, 5.0f},      // scale 236711: above 3000
      {22, 150.0f, 3, 1.0f},    // scale about 1588
  };
  for (const Case& c : cases) {
    StarCatalog.radius[c.star] = c.radius;
    StarCatalog.planetCount[c.star] = c.planets;
    Enter(c.star);
    EXPECT_EQ(CameraNearRange, c.nearRange) << c.star;
    LeaveStarSystem();
  }
}

TEST_F(SystemScaleTest, EnteringTheSunsSystemRebuildsTheOrbitalElementsAtItsScale) {
  Enter(0);
  EXPECT_DOUBLE_EQ(OrbitScale, SceneScale);
}

TEST_F(SystemScaleTest, LeavingPutsEnlargedBodiesBackAndClearsAStaleGlare) {
  Enter(30);
  ShownSizeOn = 1;
  ShownSizePercent = 340;
  LargestSizePercent = 340;
  OrbitLineScale = 3.4f;
  SkyGlare = 0.5f;
  // A source of -1 means nothing owns the glare, so leaving clears it; with source 4 below, the
  // same glare survives.
  GlareSource = -1;
  CloseStarActive = 1;
  LeaveStarSystem();
  EXPECT_EQ(ShownSizeOn, 0);
  EXPECT_EQ(ShownSizePercent, 100.0f);
  EXPECT_EQ(LargestSizePercent, 100.0f);
  EXPECT_EQ(OrbitLineScale, 1.0f);
  EXPECT_EQ(SkyGlare, 0.0f);
  EXPECT_EQ(CloseStarActive, 0);
  // A glare the nebula pass still owns stays.
  Enter(30);
  SkyGlare = 0.5f;
  GlareSource = 4;
  LeaveStarSystem();
  EXPECT_EQ(SkyGlare, 0.5f);
}

// Inherits the reset that sets every multipleCode to 0, so the stars around a made run are not
// members and end it.
class CompanionListTest : public SystemScaleTest {
 protected:
  // Members p ... p + n - 1 at the given distances (AU).
  void MakeSystem(int p, std::initializer_list<double> distances) {
    int j = p;
    for (double d : distances) {
      StarCatalog.multipleCode[j] = 1;
      StarCatalog.x[j] = d;
      StarCatalog.y[j] = 0;
      StarCatalog.z[j] = 0;
      // Filled by hand because these tests never enter a system, and the sort needs distances that
      // agree with the positions.
      StarDistanceSq[j] = d * d;
      ++j;
    }
  }
};

TEST_F(CompanionListTest, MembersAreListedNearestFirst) {
  MakeSystem(300, {50, 10, 30});
  StarCatalog.multipleCode[303] = 0;
  ItemCursor = 300;
  SortCompanionStars();
  EXPECT_EQ(CompanionCount, 3);
  EXPECT_EQ(CompanionList[0], 301);
  EXPECT_EQ(CompanionList[1], 302);
  EXPECT_EQ(CompanionList[2], 300);
  // The bound is inclusive: the list has one entry more than kCompanionListLength, kept for the
  // closing -1.
  for (int k = 3; k <= kCompanionListLength; ++k) EXPECT_EQ(CompanionList[k], -1);
}

// Stars 310 and 311 tie at 20, so 310 must stay ahead of 311 behind the nearer 312.
TEST_F(CompanionListTest, EqualDistancesKeepCatalogueOrder) {
  MakeSystem(310, {20, 20, 5});
  ItemCursor = 310;
  SortCompanionStars();
  EXPECT_EQ(CompanionList[0], 312);
  EXPECT_EQ(CompanionList[1], 310);
  EXPECT_EQ(CompanionList[2], 311);
}

TEST_F(CompanionListTest, ALongerRunStopsAtTheEndOfTheList) {
  std::initializer_list<double> many = {30, 29, 28, 27, 26, 25, 24, 23, 22, 21, 20, 19, 18, 17, 16, 15, 14, 13,
                                        12, 11, 10, 9, 8, 7, 6};
  // Distances fall from 30 to 6 over 25 members. The cut comes before the sort: 419 at distance 11
  // leads, although 420 to 424 are nearer.
  MakeSystem(400, many);
  ItemCursor = 400;
  SortCompanionStars();
  EXPECT_EQ(CompanionCount, kCompanionListLength);
  EXPECT_EQ(CompanionList[0], 419);  // the nearest of the first twenty
  EXPECT_EQ(CompanionList[19], 400);
  EXPECT_EQ(CompanionList[kCompanionListLength], -1);  // the stop for readers
}

TEST_F(CompanionListTest, TheInterleavedPairsAreListedAsPairs) {
  // The four adjacent members form two pairs, 5383 with 5385 (40 and 10) and 5384 with 5386 (90
  // and 60). Either member under the cursor must give the same list, nearer one first, not a run
  // of four.
  MakeSystem(5383, {40, 90, 10, 60});
  struct Case {
    int p, first, second;
  } cases[] = {{5383, 5385, 5383}, {5385, 5385, 5383}, {5384, 5386, 5384}, {5386, 5386, 5384}};
  for (const Case& c : cases) {
    ItemCursor = c.p;
    SortCompanionStars();
    EXPECT_EQ(CompanionCount, 2) << c.p;
    EXPECT_EQ(CompanionList[0], c.first) << c.p;
    EXPECT_EQ(CompanionList[1], c.second) << c.p;
    EXPECT_EQ(CompanionList[2], -1) << c.p;
  }
}
