// The nebula pass on small packs, each nebula put where it shows at the size a case wants:
// the tiny, sharp-picture and large thresholds, the one sharp picture going to the nearer
// nebula, the depth-of-field set kept while the camera turns away within two radii and
// dropped beyond, the camera-inside test of the fog, the step, the nearest object, the labels
// and their bound.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "catalogue/state.h"
#include "core/core.h"
#include "core/services/resource_plan.h"
#include "core/services/state.h"
#include "deepsky/deepsky.h"
#include "deepsky/state.h"
#include "navigation/state.h"
#include "overlay/state.h"
#include "planets/state.h"
#include "platform/engine/engine.h"
#include "stars/state.h"
#include "support/nebula_packs.h"
#include "support/temp_workdir.h"

namespace {

using namespace testing_support;

constexpr int kWidth = 640, kHeight = 480;

class NebulaPassTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::Init({plat::Renderer::Null, kWidth, kHeight, 32});
    eng::SetSyncRate(0);
    CreateEngineRegisters();
    std::snprintf(SettingsRecords[3], sizeof SettingsRecords[3], "meob\n");
    EngineStatistic = 3.0f;
    TextureQualityMedium = 1;
    ObjectSteps[2] = 1;
    WriteNebulaFixturePacks(dir_, NebulaFixtureRows());
    LoadNebulae();
    // Camera 0 at the origin looking along +z, and the negated look vector the star field keeps.
    eng::PositionCamera(0, 0, 0, 0);
    eng::RotateCamera(0, 0, 0, 0);
    eng::GetProjectionMatrix(3);
    eng::GetViewMatrix(4);
    eng::GetWorldMatrix(5);
    eng::SetVector3(8, 0, 0, -1);
    ViewWidth = kWidth;
    ViewHeight = kHeight;
    CameraFov = 55;
    SceneScale = 1;
    DataLabelMode = 1;
    CameraMode = 2;
    SelectedObject.index = -1;
    SelectedObject.kind = kTargetStar;
    NearestObject.distanceSq = 1e300;
    NebulaFogOn = 1;
    for (int n = 0; n < kNebulaCount; ++n) Away(n);
  }
  void TearDown() override { plat::Shutdown(); }

  static double Radius(int n) { return double(NebulaModelExtent[n]) * NebulaWork.sizeScale[n]; }
  // The pass's own measure of the apparent size at a distance.
  static float SizeAt(int n, double d) {
    return float(kHeight) * (float(Radius(n)) / float(d) * 57.3f) / CameraFov;
  }
  // The distance at which the nebula shows at most `pixels` across (the pass's float measure).
  static double DistanceFor(int n, float pixels) {
    double d = double(kHeight) * Radius(n) * 57.3 / (55.0 * pixels);
    while (SizeAt(n, d) > pixels) d *= 1 + 1e-7;
    return d;
  }
  static void Put(int n, double x, double y, double z) {
    NebulaCatalog.x[n] = x;
    NebulaCatalog.y[n] = y;
    NebulaCatalog.z[n] = z;
  }
  // Ahead on the view axis at the size given, or behind the camera at that distance.
  static void Ahead(int n, float pixels) { Put(n, 0, 0, DistanceFor(n, pixels)); }
  static void Behind(int n, double distance) { Put(n, 0, 0, -distance); }
  // Far behind the camera: tiny.
  static void Away(int n) { Put(n, 0, 0, -1e15); }

  static int PictureSize(int n) { return int((eng::ImagePixel(NebulaImages.Number(n), 0, 0) >> 8) & 0xFF); }
  static bool Visible(int n) { return eng::ObjectVisible(NebulaSliceObject(n, 0)) != 0; }
  static bool DepthSet(int n) {
    return eng::EffectExists(NebulaDepthEffects.Number(n)) && eng::EffectExists(NebulaDepthEffects.Number(n + 62));
  }
  TempWorkdir dir_;
};

TEST_F(NebulaPassTest, TheSizeDecidesTheShowingThePictureAndTheLargeFlag) {
  struct Case {
    float pixels;
    bool shown, sharp, large;
  };
  const Case cases[] = {
      {2.0f, false, false, false},   // exactly 2 pixels is tiny
      {2.5f, true, false, false},
      {100.0f, true, false, false},  // 100 keeps the 256-pixel picture
      {101.0f, true, true, false},   // above it the sharp one (1024 at medium quality)
      {250.0f, true, true, false},
      {251.0f, true, true, true},
      {100.0f, true, false, false},  // back down: the small picture again
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pixels);
    Ahead(4, c.pixels);
    DrawNebulae();
    EXPECT_EQ(Visible(4), c.shown);
    EXPECT_EQ(NebulaDraw.shown[4], c.shown ? 1 : 0);
    EXPECT_EQ(NebulaDraw.large[4], c.large ? 1 : 0);
    EXPECT_EQ(NebulaDraw.textureLevel[4], c.sharp ? 1 : 0);
    EXPECT_EQ(PictureSize(4), c.sharp ? 3 : 1);
    EXPECT_EQ(HiResNebula, c.sharp ? 4 : -1);
    EXPECT_EQ(DepthSet(4), c.sharp) << "the depth-of-field set above 100 pixels";
    EXPECT_EQ(NebulaDraw.dofApplied[4], c.sharp);
    const int slice0Effect = plat::Object(NebulaSliceObject(4, 0))->effect;
    EXPECT_EQ(slice0Effect, c.sharp ? NebulaDepthEffects.Number(4) : NebulaHaloEffects.Number(4));
    EXPECT_EQ(plat::Object(NebulaSliceObject(4, 1))->effect, NebulaHaloEffects.Number(4));
    EXPECT_EQ(ItemCursor, 31);
  }
  // At low texture quality the sharp picture is the 512-pixel one.
  TextureQualityMedium = 0;
  TextureQualityLow = 1;
  Ahead(4, 100.0f);
  DrawNebulae();
  Ahead(4, 150.0f);
  DrawNebulae();
  EXPECT_EQ(PictureSize(4), 2);
}

TEST_F(NebulaPassTest, OnlyTheNearerOfTwoLargeNebulaeHoldsTheSharpPicture) {
  // Nebula 1 nearer than nebula 0: it takes the picture from the one the pass saw first.
  Ahead(0, 150.0f);
  Ahead(1, 200.0f);
  ASSERT_LT(NebulaCatalog.z[1], NebulaCatalog.z[0]);
  DrawNebulae();
  EXPECT_EQ(HiResNebula, 1);
  EXPECT_EQ(PictureSize(0), 1);
  EXPECT_EQ(PictureSize(1), 3);
  // Nebula 0 nearer: it keeps the picture, the farther one waits.
  Ahead(0, 300.0f);
  Ahead(1, 150.0f);
  DrawNebulae();
  DrawNebulae();
  EXPECT_EQ(HiResNebula, 0);
  EXPECT_EQ(PictureSize(0), 3);
  EXPECT_EQ(PictureSize(1), 1);
  EXPECT_EQ(NebulaDraw.textureLevel[1], 0);
  // Nebula 0 shrinks and lets it go: nebula 1 takes it in the same pass.
  Ahead(0, 50.0f);
  DrawNebulae();
  EXPECT_EQ(HiResNebula, 1);
  EXPECT_EQ(PictureSize(0), 1);
  EXPECT_EQ(PictureSize(1), 3);
}

TEST_F(NebulaPassTest, TurningAwayWithinTwoRadiiKeepsTheNebulaAndItsDepthOfField) {
  Ahead(7, 300.0f);  // about 1.7 radii from its centre
  DrawNebulae();
  ASSERT_TRUE(DepthSet(7));
  const double inside = NebulaCatalog.z[7];
  ASSERT_LT(inside, 2 * Radius(7));
  Behind(7, inside);
  DrawNebulae();
  EXPECT_TRUE(Visible(7));
  EXPECT_EQ(NebulaDraw.wasShown[7], 1);
  EXPECT_TRUE(DepthSet(7));
  EXPECT_TRUE(NebulaDraw.dofApplied[7]);
  // Two radii or more, off screen: dropped, its effects deleted, the halo back on every slice.
  Behind(7, 2.001 * Radius(7));
  DrawNebulae();
  EXPECT_FALSE(Visible(7));
  EXPECT_EQ(NebulaDraw.wasShown[7], 0);
  EXPECT_FALSE(eng::EffectExists(NebulaDepthEffects.Number(7)));
  EXPECT_FALSE(eng::EffectExists(NebulaDepthEffects.Number(7 + 62)));
  EXPECT_FALSE(NebulaDraw.dofApplied[7]);
  for (int k = 0; k < 5; ++k) EXPECT_EQ(plat::Object(NebulaSliceObject(7, k))->effect, NebulaHaloEffects.Number(7)) << k;
}

TEST_F(NebulaPassTest, TheCameraIsInsideWithinFourRadiiOnlyWithTheFogOption) {
  Behind(9, 3 * Radius(9));
  NebulaFogOn = 0;
  DrawNebulae();
  EXPECT_EQ(CameraInsideNebula, 0) << "never set with the fog option off";
  NebulaFogOn = 1;
  DrawNebulae();
  EXPECT_EQ(CameraInsideNebula, 1);
  EXPECT_EQ(FogNebula, 9);
  // Four radii or more away, with no other nebula around the camera: cleared.
  Behind(9, 4.001 * Radius(9));
  DrawNebulae();
  EXPECT_EQ(CameraInsideNebula, 0);
  // Switched off while inside: no nebula claims the camera, and the first one beyond four
  // radii clears it in the same pass.
  Behind(9, 3 * Radius(9));
  NebulaFogOn = 1;
  DrawNebulae();
  ASSERT_EQ(CameraInsideNebula, 1);
  NebulaFogOn = 0;
  DrawNebulae();
  EXPECT_EQ(CameraInsideNebula, 0);
}

TEST_F(NebulaPassTest, WithAStepOfThreeOthersAreNeitherPlacedNorNearest) {
  ObjectSteps[2] = 3;
  Ahead(1, 50.0f);  // the nearest, but not on the step
  Ahead(3, 20.0f);
  const float before = plat::Object(NebulaSliceObject(1, 0))->z;
  DrawNebulae();
  EXPECT_EQ(NearestObject.index, 3);
  EXPECT_EQ(NearestObject.kind, kTargetNebula);
  EXPECT_EQ(NearestObject.radius, 0);
  EXPECT_DOUBLE_EQ(NearestObject.distanceSq, NebulaCatalog.z[3] * NebulaCatalog.z[3]);
  EXPECT_EQ(plat::Object(NebulaSliceObject(1, 0))->z, before) << "not placed";
  EXPECT_FLOAT_EQ(plat::Object(NebulaSliceObject(3, 4))->z, float(NebulaCatalog.z[3]));
  EXPECT_EQ(ItemCursor, 33) << "past the last index of the step";
}

TEST_F(NebulaPassTest, InsideASystemNoNebulaIsNearestAndALabelBehindABodyIsNotQueued) {
  SceneScale = 4;
  Ahead(2, 300.0f);
  DrawNebulae();
  EXPECT_EQ(NearestObject.distanceSq, 1e300);
  EXPECT_EQ(LabelQueues.nebulaNames.count, 1) << "large, not selected, nothing in front";
  // The system's star covers the nebula's point, nearer to the camera.
  LabelQueues.nebulaNames.count = 0;
  EnteredSystemStar = 10;
  StarPlanetRow[10] = StarMoonRow[10] = 0;
  StarCatalog.planetCount[10] = 0;
  StarScreenX[10] = kWidth / 2.0f;
  StarScreenY[10] = kHeight / 2.0f;
  StarApparentSize[10] = 50;
  StarDistanceSq[10] = 1;
  StarOnScreen[10] = 1;
  DrawNebulae();
  EXPECT_EQ(LabelQueues.nebulaNames.count, 0);
}

TEST_F(NebulaPassTest, LabelsFollowTheModeTheCameraAndTheSelection) {
  struct Case {
    const char* name;
    int labelMode, cameraMode;
    bool selected;
    float pixels;
    int names;
    uint8_t data;
  };
  const Case cases[] = {
      {"large, not selected", 1, 2, false, 300, 1, 0},
      {"small, not selected", 1, 2, false, 50, 0, 0},
      {"selected, orbital: the data label", 1, 2, true, 300, 0, 1},
      {"selected, other camera: the name", 1, 0, true, 50, 1, 0},
      {"selected and tiny, orbital: the data label", 1, 2, true, 1.5f, 0, 1},
      {"no labels", 0, 2, true, 300, 0, 0},
      {"no labels, large", 0, 2, false, 300, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LabelQueues = {};
    DataLabelMode = c.labelMode;
    CameraMode = int16_t(c.cameraMode);
    SelectedObject.index = c.selected ? 5 : -1;
    SelectedObject.kind = kTargetNebula;
    Ahead(5, c.pixels);
    DrawNebulae();
    EXPECT_EQ(LabelQueues.nebulaNames.count, c.names);
    if (c.names) {
      EXPECT_EQ(LabelQueues.nebulaNames.entries[0], 5);
    }
    EXPECT_EQ(LabelQueues.nebulaData, c.data);
  }
}

TEST_F(NebulaPassTest, TheTwentySecondLabelIsDropped) {
  for (int n = 0; n < kNebulaCount; ++n) Ahead(n, 300.0f);
  DrawNebulae();
  EXPECT_EQ(LabelQueues.nebulaNames.count, 21);
  for (int i = 0; i < 21; ++i) EXPECT_EQ(LabelQueues.nebulaNames.entries[i], i);
}

TEST_F(NebulaPassTest, HidingAllAndTheCentreOfANebula) {
  Ahead(6, 150.0f);
  DrawNebulae();
  ASSERT_TRUE(Visible(6));
  HideAllNebulae();
  for (int n = 0; n < kNebulaCount; ++n)
    for (int k = 0; k < 5; ++k) {
      EXPECT_FALSE(plat::Object(NebulaSliceObject(n, k))->shown);
      EXPECT_FALSE(plat::Object(NebulaSliceObject(n, k))->included);
    }
  // At its very centre the distance counts from the near range: a finite size, shown.
  Put(6, 0, 0, 0);
  DrawNebulae();
  EXPECT_TRUE(std::isfinite(NebulaDraw.screenSize[6]));
  EXPECT_TRUE(Visible(6));
}

}  // namespace
