// The galaxy pass on small packs, each galaxy put where it shows at the size a case wants:
// the tiny, layer and sharp-picture limits, the screen edge, the brightness floors, the
// nearer of two holding the sharp picture, the labels, the Milky Way's inner layers near the
// Sun, its side view left out while it can add no colour, and its annotated picture.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "catalogue/state.h"
#include "core/core.h"
#include "core/services/resource_plan.h"
#include "core/services/state.h"
#include "deepsky/deepsky.h"
#include "deepsky/galaxies.h"
#include "deepsky/state.h"
#include "navigation/state.h"
#include "overlay/state.h"
#include "planets/state.h"
#include "platform/engine/effects.h"
#include "platform/engine/engine.h"
#include "stars/star_projection.h"
#include "stars/state.h"
#include "support/galaxy_packs.h"
#include "support/temp_workdir.h"

namespace {

using namespace testing_support;

constexpr int kWidth = 640, kHeight = 480;

class GalaxyPassTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::Init({plat::Renderer::Null, kWidth, kHeight, 32});
    eng::SetSyncRate(0);
    CreateEngineRegisters();
    std::snprintf(SettingsRecords[3], sizeof SettingsRecords[3], "meob\n");
    std::snprintf(SettingsRecords[2], sizeof SettingsRecords[2], "metx\n");
    EngineStatistic = 3.0f;
    TextureQualityMedium = 1;  // the sharp pictures at 2048
    WriteGalaxyFixturePacks(dir_, GalaxyFixtureRows());
    LoadGalaxies();
    HideAllGalaxies();
    eng::PositionCamera(0, 0, 0, 0);
    eng::RotateCamera(0, 0, 0, 0);
    eng::GetProjectionMatrix(3);
    eng::GetViewMatrix(4);
    eng::GetWorldMatrix(5);
    eng::SetVector3(8, 0, 0, -1);  // the negated look vector
    ViewWidth = kWidth;
    ViewHeight = kHeight;
    CameraFov = 55;
    SceneScale = 1;
    DataLabelMode = 1;
    CameraMode = 1;
    SelectedObject.index = -1;
    SelectedObject.kind = kTargetStar;
    NearestObject.distanceSq = 1e300;
    StarDistanceSq[0] = 1e30;  // far outside the disc
    for (int g = 0; g < kGalaxyCount; ++g) Away(g);
  }
  void TearDown() override { plat::Shutdown(); }

  static float SizeAt(int g, double d) {
    const float a = float(2 * GalaxyWork.sizeScale[g] * double(GalaxyModelExtent[g]));
    return float(kHeight) * (a / std::sqrt(float(d * d)) * 57.3f) / CameraFov;
  }
  // The nearest distance at which the galaxy shows at most `pixels` across (the pass's float
  // measure): exactly `pixels` where the measure reaches it.
  static double DistanceFor(int g, float pixels) {
    const double d = double(kHeight) * 2 * GalaxyWork.sizeScale[g] * GalaxyModelExtent[g] * 57.3 / (55.0 * pixels);
    double lo = d * (1 - 1e-4), hi = d * (1 + 1e-4);
    for (int i = 0; i < 200; ++i) {
      const double mid = (lo + hi) / 2;
      (SizeAt(g, mid) > pixels ? lo : hi) = mid;
    }
    return hi;
  }
  static void Put(int g, double x, double y, double z) {
    GalaxyCatalog.x[g] = x;
    GalaxyCatalog.y[g] = y;
    GalaxyCatalog.z[g] = z;
  }
  static void Ahead(int g, float pixels) { Put(g, 0, 0, DistanceFor(g, pixels)); }
  static void Away(int g) { Put(g, 0, 0, -1e15); }
  static bool Shown(int o) { return eng::ObjectVisible(o) && plat::Object(o)->included; }
  static int ImageOf(int object) { return plat::Object(object)->limbs[0].stages[0].imageNumber; }
  // The picture's level (green channel) of the image on the object.
  static int LevelOf(int object) {
    const int image = ImageOf(object);
    return eng::ImageExists(image) ? int(eng::ImagePixel(image, 0, 0) >> 8 & 0xFF) : -1;
  }
  TempWorkdir dir_;
};

TEST_F(GalaxyPassTest, TheScreenSizeDecidesWhatShows) {
  struct Case {
    float pixels;
    bool main, layers, sharp;
  };
  const Case cases[] = {
      {3, false, false, false},   {3.5f, true, false, false}, {100, true, false, false},
      {101, true, true, false},   {250, true, true, false},   {251, true, true, true},
      {250, true, true, true},    // 250 neither loads nor gives the sharp picture back
      {249, true, true, false},   {99, true, false, false},   {120, true, true, false},
  };
  const int g = 0, main = GalaxyObjects.Number(g);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pixels);
    Ahead(g, c.pixels);
    UpdateGalaxies();
    ASSERT_LE(GalaxyDraw.screenSize[g], c.pixels);
    ASSERT_FLOAT_EQ(GalaxyDraw.screenSize[g], c.pixels);
    EXPECT_EQ(Shown(main), c.main);
    // Below 100 and back above: the volume layers show again.
    EXPECT_EQ(Shown(GalaxyLayerObject(g, 3)), c.layers);
    EXPECT_EQ(Shown(GalaxyLayerObject(g, 4)), c.layers);
    EXPECT_EQ(Shown(GalaxyLayerObject(g, 50)), c.layers);
    EXPECT_EQ(GalaxyDraw.detailLoaded[g] != 0, c.sharp);
    EXPECT_EQ(LevelOf(main), c.sharp ? 3 : 1);
  }
}

TEST_F(GalaxyPassTest, AGalaxyPartlyPastTheEdgeStillCounts) {
  struct Case {
    double beyond;  // its centre this many of its sizes past the right edge
    bool shown;
  };
  for (const Case& c : {Case{0.4, true}, Case{0.5, false}, Case{0.45, true}, Case{0.6, false}}) {
    SCOPED_TRACE(c.beyond);
    HideAllGalaxies();
    const float size = 200;
    const double d = DistanceFor(0, size);
    const StarProjectionFrame f = BeginStarProjection();
    double lo = 0, hi = 1.5;
    const double want = kWidth + c.beyond * size;
    for (int i = 0; i < 100; ++i) {
      const double mid = (lo + hi) / 2;
      (ProjectScenePoint(f, float(d * std::sin(mid)), 0, float(d * std::cos(mid))).x < want ? lo : hi) = mid;
    }
    Put(0, d * std::sin(c.beyond < 0.5 ? lo : hi), 0, d * std::cos(c.beyond < 0.5 ? lo : hi));
    UpdateGalaxies();
    EXPECT_EQ(Shown(GalaxyObjects.Number(0)), c.shown);
  }
}

TEST_F(GalaxyPassTest, TheFadeFloorsWithAndWithoutImmersion) {
  struct Case {
    int row;
    float shaders, immersion, compensation;
    float settles;
  };
  const Case cases[] = {
      {0, 3.0f, 0, 1, 25.5f},    // the pull to 50 balances the pull to the target
      {2, 0.0f, 0, 1, 7.65f},    // an irregular one without shaders, 1.4 lower each pass
      {2, 3.0f, 0, 1, 0.0f},     // with shaders nothing holds it up
      {0, 3.0f, 0.5f, 1, 0.0f},  // in a nebula
      {0, 3.0f, 0, 2, 0.0f},     // with brightness compensation
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row * 100 + int(c.immersion * 10) + int(c.compensation));
    EngineStatistic = c.shaders;
    InsideAtmosphereFactor = c.immersion;
    BrightnessCompensation = c.compensation;
    // fadeBase / D - 5 = 0 at D = fadeBase / 5 (D the root of the light years).
    const double D = double(GalaxyWork.fadeBase[c.row]) / 5;
    const double ly = D * D;
    Ahead(c.row, 50);
    const double z = GalaxyCatalog.z[c.row];
    Put(c.row, 0, 0, ly * kAuPerLightYear);
    // Keep it on screen at that distance by its size.
    GalaxyWork.sizeScale[c.row] *= ly * kAuPerLightYear / z;
    GalaxyDraw.fade[c.row] = 100;
    for (int i = 0; i < 2000; ++i) UpdateGalaxies();
    EXPECT_NEAR(GalaxyDraw.fade[c.row], c.settles, 0.02f);
  }
  InsideAtmosphereFactor = 0;
  BrightnessCompensation = 1;
}

TEST_F(GalaxyPassTest, TheNearerOfTwoLargeGalaxiesHoldsTheSharpPicture) {
  // Row 3 nearer than row 1, both above 250 pixels.
  GalaxyWork.sizeScale[3] = GalaxyWork.sizeScale[1];
  Put(1, 0, 0, DistanceFor(1, 400));
  Put(3, 0, 0.01 * DistanceFor(1, 600), DistanceFor(1, 600));
  UpdateGalaxies();
  EXPECT_EQ(DetailGalaxy, 3);
  EXPECT_FALSE(GalaxyDraw.detailLoaded[1]);
  EXPECT_EQ(LevelOf(GalaxyObjects.Number(3)), 3);
  EXPECT_EQ(LevelOf(GalaxyObjects.Number(1)), 1);
  // The holder falls below 250: row 1, earlier in the pass, takes it on the next pass.
  Put(3, 0, 0, DistanceFor(3, 200));
  UpdateGalaxies();
  EXPECT_EQ(DetailGalaxy, -1);
  UpdateGalaxies();
  EXPECT_EQ(DetailGalaxy, 1);
  EXPECT_EQ(LevelOf(GalaxyObjects.Number(1)), 3);
  EXPECT_EQ(LevelOf(GalaxyObjects.Number(3)), 1);
}

TEST_F(GalaxyPassTest, LabelsOfTheSelectedTheLargeAndTheMilkyWay) {
  struct Case {
    int row;
    float pixels;
    int cameraMode, selected;
    int selectedKind;
    bool queued, dataFlag;
  };
  const Case cases[] = {
      {0, 300, 1, -1, kTargetStar, true, false},          // large: its name
      {0, 50, 1, -1, kTargetStar, false, false},          // small and not selected: none
      {0, 50, 1, 0, kTargetGalaxy, true, false},          // selected, not orbiting it
      {0, 300, 2, 0, kTargetGalaxy, false, true},         // selected in orbit mode: the data only
      {0, 3, 2, 0, kTargetGalaxy, false, true},           // tiny, selected in orbit mode
      {0, 3, 1, 0, kTargetGalaxy, false, false},          // tiny: no name
      {5, 300, 1, -1, kTargetStar, true, false},          // the Milky Way large
      {5, 300, 1, kGalacticCentre, kTargetStar, false, false},  // not while the centre is selected
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row * 1000 + int(c.pixels));
    HideAllGalaxies();
    for (int g = 0; g < kGalaxyCount; ++g) Away(g);
    Ahead(c.row, c.pixels);
    CameraMode = c.cameraMode;
    SelectedObject.index = c.selected;
    SelectedObject.kind = c.selectedKind;
    LabelQueues.galaxyNames.count = 0;
    LabelQueues.galaxyData = 0;
    UpdateGalaxies();
    EXPECT_EQ(LabelQueues.galaxyNames.count == 1, c.queued);
    EXPECT_EQ(LabelQueues.galaxyData != 0, c.dataFlag);
  }
}

TEST_F(GalaxyPassTest, TheMilkyWaysInnerLayersShowWithin15000LightYearsOfTheSun) {
  Ahead(5, 300);
  const int regular = GalaxyLayerObject(5, 20), inner = GalaxyLayerObject(5, 25), both = GalaxyLayerObject(5, 40);
  struct Case {
    double sunLy;
    bool regularShown, innerShown;
  };
  for (const Case& c : {Case{20000, true, false}, Case{14000, false, true}, Case{15001, true, false}}) {
    SCOPED_TRACE(c.sunLy);
    const double au = c.sunLy * kAuPerLightYear;
    StarDistanceSq[0] = au * au;
    UpdateGalaxies();
    EXPECT_EQ(eng::ObjectVisible(regular) != 0, c.regularShown);
    EXPECT_EQ(eng::ObjectVisible(inner) != 0, c.innerShown);
    EXPECT_TRUE(eng::ObjectVisible(both));
    // The extra layers stand with the rest of the Milky Way, not at the scene's origin.
    EXPECT_FLOAT_EQ(eng::ObjectPositionZ(inner), float(GalaxyCatalog.z[5]));
  }
  // At the Sun itself the brightness stays a number.
  StarDistanceSq[0] = 0;
  Put(5, 0, 0, 0);
  for (int i = 0; i < 30; ++i) UpdateGalaxies();
  EXPECT_TRUE(std::isfinite(GalaxyDraw.fade[5]));
  EXPECT_TRUE(std::isfinite(SideViewFade));
}

TEST_F(GalaxyPassTest, TheSideViewIsLeftOutWhileItsEffectCanAddNoColour) {
  ASSERT_TRUE(eng::EffectExists(MilkyWaySideViewEffect));
  const plat::ObjectState* side = plat::Object(MilkyWaySideViewObject);
  ASSERT_NE(side, nullptr);
  StarDistanceSq[0] = 0;  // at the Sun
  struct Case {
    float compensation;
    bool drawn;
  };
  // A bright body in view raises the compensation and lowers the band's ambient: at 1 it is
  // about -0.59, at 2 about -1.03.
  for (const Case& c : {Case{1, true}, Case{2, false}, Case{6, false}, Case{1, true}}) {
    SCOPED_TRACE(c.compensation);
    BrightnessCompensation = c.compensation;
    UpdateGalaxies();
    EXPECT_EQ(side->included, c.drawn);
    EXPECT_EQ(eng::GetXVector4(kSideViewAmbient) > -1.0f, c.drawn);
  }
  // Without its effect the sphere draws as it is: it is not left out.
  BrightnessCompensation = 6;
  UpdateGalaxies();
  ASSERT_FALSE(side->included);
  eng::DeleteEffect(MilkyWaySideViewEffect);
  UpdateGalaxies();
  EXPECT_TRUE(side->included);
  BrightnessCompensation = 1;
}

TEST_F(GalaxyPassTest, TheAnnotatedPictureFollowsTheSelectionAndTheScientificData) {
  Ahead(5, 50);
  const int main = GalaxyObjects.Number(5);
  SelectedObject.index = 5;
  SelectedObject.kind = kTargetGalaxy;
  ScientificDataShown = 1;
  UpdateGalaxies();
  EXPECT_EQ(ImageOf(main), GalaxyImages.Number(1));
  EXPECT_TRUE(MilkyWayAnnotated);
  ScientificDataShown = 0;
  UpdateGalaxies();
  EXPECT_EQ(ImageOf(main), GalaxyImages.Number(11));
  EXPECT_FALSE(MilkyWayAnnotated);
}

}  // namespace
