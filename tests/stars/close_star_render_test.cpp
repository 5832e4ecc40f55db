// The close star drawn offscreen on the built effect packs (skipped while the media build has
// not written them): its dot's pattern in the middle of the view and near its edge, the
// visibility test against an opaque quad in front of it, its glare and flare line, and a
// pulsating star near the camera that changes size.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "catalogue/catalogue.h"
#include "catalogue/state.h"
#include "core/core.h"
#include "core/services/resource_plan.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "overlay/overlay.h"
#include "planets/state.h"
#include "platform/engine/engine.h"
#include "stars/star_field_fixture.h"
#include "stars/stars.h"
#include "stars/state.h"
#include "support/built_star_effects.h"
#include "support/render_frame.h"
#include "support/required.h"
#include "support/temp_workdir.h"

namespace {

constexpr int kWidth = 320, kHeight = 240, kStar = 90;
constexpr int kQuad = 950;

class CloseStarRenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ORVEX_SKIP_UNLESS(testing_support::CopyBuiltStarEffects(), "the run folder has no star effect packs");
    ASSERT_TRUE(testing_support::OpenSkyWindow(kWidth, kHeight));
    eng::SetCameraFov(0, 55);
    eng::GetProjectionMatrix(3);
    CameraFov = 55;
    StartupPhase = 0;
    BodyScale = 1e-3;
    SphereUnitScale = 1;
    DisplayAspect = float(kWidth) / kHeight;
    SetLensFlareElements();
    LoadStarEffects();
    LoadSunRing();
    std::snprintf(SettingsRecords[2], sizeof SettingsRecords[2], "lotx\n");
    LoadStarTextures();
    ResetEffectPools();
    FlareEffectsOff = 0;
    ComplexFlaresOn = 0;
    RealStarColours = 0;
  }
  void TearDown() override {
    if (plat::Initialised()) plat::Shutdown();
  }
  // The star at a screen point and distance, its sphere made and hidden (only its effects are
  // looked at here).
  void Place(int x, int y, double distance, int r, int g, int b) {
    StarColumns& c = StarCatalog;
    testing_support::PointAtPixel(x + 0.5, y + 0.5, distance, c.x[kStar], c.y[kStar], c.z[kStar]);
    c.radius[kStar] = 1;
    c.oblateness[kStar] = 100;
    c.colourR[kStar] = r, c.colourG[kStar] = g, c.colourB[kStar] = b;
    c.colourClass[kStar] = 1;
    StarScreenX[kStar] = float(x);
    StarScreenY[kStar] = float(y);
    StarOnScreen[kStar] = 1;
    StarApparentSize[kStar] = 10;
    StarPlacementScale[kStar] = 100;
    if (!eng::ObjectExists(StarObjects.Number(kStar))) eng::MakeObjectSphere(StarObjects.Number(kStar), 2, 8, 8);
    eng::HideObject(StarObjects.Number(kStar));
    ItemCursor = kStar;
    BuildStarShell();
    eng::HideObject(StarShellObject(kStar));
  }
  // One frame of the update; with bare set, only the dot (and what else is in the scene)
  // is drawn.
  testing_support::Frame Draw(bool bare) {
    return testing_support::RenderFrame([bare] {
      ClearPlottedPixels();
      MarkerPixels.count = 0;
      ItemCursor = kStar;
      UpdateCloseStar();
      eng::HideObject(StarShellObject(kStar));
      if (!bare) return;
      for (int k = 0; k <= 15; ++k) eng::HideObject(FlareElementObjects.Number(0) + k);
    });
  }
  testing_support::TempWorkdir dir_;
};

int Red(uint32_t p) { return int((p >> 16) & 0xFF); }

}  // namespace

TEST_F(CloseStarRenderTest, TheDotIsAFullPatternInTheMiddleAndASmallCrossNearTheEdge) {
  // Near enough that its dot takes the catalogue colour itself.
  Place(160, 120, 0.01, 240, 150, 90);
  testing_support::Frame f = Draw(true);
  EXPECT_NEAR(Red(f.At(160, 120)), 240, 2);
  EXPECT_NEAR(Red(f.At(161, 120)), 120, 2);  // axis neighbours / 2
  EXPECT_NEAR(Red(f.At(159, 119)), 80, 2);   // diagonals / 3
  EXPECT_NEAR(Red(f.At(160, 118)), 80, 2);   // two out on the axes / 3
  EXPECT_LT(Red(f.At(161, 122)), 5);
  // At 12 % of the view: the centre and its axis neighbours / 3 only.
  Place(40, 30, 0.01, 240, 150, 90);
  f = Draw(true);
  EXPECT_NEAR(Red(f.At(40, 30)), 240, 2);
  EXPECT_NEAR(Red(f.At(41, 30)), 80, 2);
  EXPECT_LT(Red(f.At(41, 31)), 5);
  EXPECT_LT(Red(f.At(42, 30)), 5);
}

TEST_F(CloseStarRenderTest, AnOpaqueQuadInFrontOfTheStarHidesItAndItsElementsShrink) {
  LensFlareOn = 1;
  StarFlaresOn = 1;
  Place(80, 60, 1000, 200, 200, 200);
  for (int pass = 0; pass < 4; ++pass) Draw(true);
  EXPECT_GE(StarVisibilityRatio, 0.7f);
  EXPECT_EQ(CloseStarActive, 1);
  const float grown = FlareElementScale[1];
  EXPECT_GT(grown, 0.5f);
  // A dark square between the camera and the star: last frame's pixel there is the square's.
  eng::MakeObjectPlain(kQuad, 400, 400);
  eng::ColorObject(kQuad, eng::Rgb(20, 20, 20));
  eng::SetObjectLight(kQuad, 0);
  eng::SetObjectCull(kQuad, 0);
  const StarColumns& c = StarCatalog;
  eng::PositionObject(kQuad, float(c.x[kStar] / 2), float(c.y[kStar] / 2), float(c.z[kStar] / 2));
  eng::PointObject(kQuad, 0, 0, 0);
  Draw(true);
  Draw(true);
  EXPECT_LT(StarVisibilityRatio, 0.7f);
  EXPECT_EQ(CloseStarActive, 0);
  EXPECT_LT(FlareElementScale[1], grown);
}

TEST_F(CloseStarRenderTest, TheGlareSitsAtTheStarAndTheElementsOnTheLineThroughTheCentre) {
  LensFlareOn = 1;
  StarFlaresOn = 1;
  ComplexFlaresOn = 1;
  // A Sun-like star 60 of its radii away, up and to the left of the centre.
  const int sx = 90, sy = 70;
  Place(sx, sy, 60 * 109.12272 * 1e-3 * 100, 255, 240, 200);
  StarPointIntensity[kStar] = 3;  // the star field's brightness factor of so near a star
  testing_support::Frame f;
  for (int pass = 0; pass < 20; ++pass) f = Draw(false);
  ASSERT_GE(StarVisibilityRatio, 0.7f);
  const int glare = testing_support::LitPixels(f, sx, sy);
  std::printf("glare: %d lit pixels in the 41 x 41 box at (%d, %d)\n", glare, sx, sy);
  EXPECT_GT(glare, 100);
  int onLine = 0;
  for (int k = 2; k <= LensFlareElementCount; ++k) {
    const int object = FlareElementObjects.Number(k - 1);
    const float factor = LensFlareElements[k - 1].distanceFactor;
    const int ex = sx + int(factor * ScreenGlowData.directionX), ey = sy + int(factor * ScreenGlowData.directionY);
    if (!plat::Object(object)->shown || ex < 0 || ey < 0 || ex >= kWidth || ey >= kHeight) continue;
    const int px = eng::ObjectScreenX(object), py = eng::ObjectScreenY(object);
    std::printf("element %2d: f %6.1f at (%d, %d), star point + f x direction (%d, %d), lit %d\n", k, factor, px, py,
                ex, ey, testing_support::LitPixels(f, px, py));
    EXPECT_NEAR(px, ex, 1) << k;
    EXPECT_NEAR(py, ey, 1) << k;
    ++onLine;
  }
  EXPECT_GE(onLine, 3);
}

TEST_F(CloseStarRenderTest, APulsatingStarNearTheCameraChangesSize) {
  // A pulsating star 40 units ahead, its sphere shown: at the epoch 1.3 times its size half a
  // period later.
  BodyScale = 0.035;  // the sphere about 10 units across
  Place(160, 120, 40, 255, 200, 150);
  StarCatalog.variableType[kStar] = 4;
  StarCatalog.variablePeriod[kStar] = 100;
  StarCatalog.variableFactor[kStar] = 0.3f;
  StarCatalog.variableEpoch[kStar] = 0;
  StarDistanceSq[kStar] = 1600;
  ShownSizePercent = 100;
  const int sphere = StarObjects.Number(kStar);
  eng::ShowObject(sphere);
  eng::SetObjectLight(sphere, 0);
  eng::ColorObject(sphere, eng::Rgb(255, 255, 255));
  eng::PositionObject(sphere, float(StarCatalog.x[kStar]), float(StarCatalog.y[kStar]), float(StarCatalog.z[kStar]));
  auto width = [&](double day) {
    DayNumber = day;
    ItemCursor = kStar;
    AnimateVariableStar();
    testing_support::Frame f = testing_support::RenderFrame([] {});
    int left, top, right, bottom;
    return f.Ink(left, top, right, bottom) ? right - left + 1 : 0;
  };
  const int full = width(0), small = width(50);
  std::printf("pulsating star: %d pixels across at the epoch, %d half a period on\n", full, small);
  EXPECT_GT(full, small + 4);
  EXPECT_NEAR(StarApparentSize[kStar], small, 3);
}
