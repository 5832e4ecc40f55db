// The close star's update without a window: the flames and wind by apparent size, the glare
// factor near and at the star, the star with outer bodies that keeps its flare set and plots
// no dot, the elements shrinking at the view centre, the dot's pattern by screen zone, and
// the shell turned to the star's axis, and the flames kept on the star's surface, also when
// the star is shown at another size percent.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>

#include "catalogue/catalogue.h"
#include "catalogue/state.h"
#include "core/core.h"
#include "core/services/resource_plan.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "media/lib/star_models.h"
#include "navigation/state.h"
#include "overlay/overlay.h"
#include "planets/planets.h"
#include "planets/state.h"
#include "platform/engine/engine.h"
#include "stars/star_field_fixture.h"
#include "stars/stars.h"
#include "stars/state.h"
#include "support/star_packs.h"
#include "support/temp_workdir.h"
#include "support/wind_packs.h"

namespace {

constexpr int kStar = 90;

class CloseStarUpdateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_support::WriteNearStarPacks(dir_.path());
    plat::Init({plat::Renderer::Null, 320, 240, 32});
    testing_support::SetUpSky(320, 240);
    StartupPhase = 0;
    BodyScale = 1e-3;
    SphereUnitScale = 1;
    CameraFov = 55;
    DisplayAspect = 320.0f / 240;
    SetLensFlareElements();
    LoadStarEffects();
    LoadSunRing();
    std::snprintf(SettingsRecords[2], sizeof SettingsRecords[2], "lotx\n");
    LoadStarTextures();
    StarFlaresOn = 1;
    LensFlareOn = 1;
    FlareEffectsOff = 0;
    Place(160, 120, 1000);
  }
  void TearDown() override { plat::Shutdown(); }
  // The star ahead at a screen point and distance, of a colour adding up to 10, so that the
  // empty last frame (0) reads as fully visible.
  void Place(int x, int y, double distance) {
    StarColumns& c = StarCatalog;
    testing_support::PointAtPixel(x + 0.5, y + 0.5, distance, c.x[kStar], c.y[kStar], c.z[kStar]);
    c.radius[kStar] = 1;
    c.oblateness[kStar] = 100;
    c.colourR[kStar] = 3, c.colourG[kStar] = 3, c.colourB[kStar] = 4;
    c.colourClass[kStar] = 6;
    StarScreenX[kStar] = float(x);
    StarScreenY[kStar] = float(y);
    StarOnScreen[kStar] = 1;
    StarApparentSize[kStar] = 30;
    StarPlacementScale[kStar] = 100;
    if (!eng::ObjectExists(StarObjects.Number(kStar))) eng::MakeObjectSphere(StarObjects.Number(kStar), 2, 8, 8);
    ItemCursor = kStar;
    BuildStarShell();
  }
  void Update() {
    ItemCursor = kStar;
    UpdateCloseStar();
  }
  static bool Shown(int object) { return plat::Object(object) && plat::Object(object)->shown; }
  testing_support::TempWorkdir dir_;
};

bool Plotted(int x, int y) {
  for (int k = 0; k < MarkerPixels.count; ++k)
    if (MarkerPixels.x[k] == x && MarkerPixels.y[k] == y) return true;
  return false;
}

}  // namespace

TEST_F(CloseStarUpdateTest, FlamesShowAboveTwentyPixelsAndRunningWindIsDeletedAtTwenty) {
  SolarParticlesOn = 1;
  StarWindStarted[0] = StarWindStarted[1] = StarWindStarted[2] = 1;
  StarApparentSize[kStar] = 20;
  Update();
  EXPECT_FALSE(Shown(FlameObjectA));
  EXPECT_FALSE(Shown(FlameObjectB));
  EXPECT_EQ(StarWindStarted[0] + StarWindStarted[1] + StarWindStarted[2], 0);
  StarApparentSize[kStar] = 20.1f;
  FlameCycle = 224;  // both drifted well out (45 degrees into their cycle), so that they fade in
  Update();
  EXPECT_TRUE(Shown(FlameObjectA));
  EXPECT_TRUE(Shown(FlameObjectB));
  EXPECT_EQ(StarWindStarted[0], 1);
  EXPECT_EQ(StarWindStarted[1], 1);
  // The first frame set the star up once: tracked, its flame sizes from its radius.
  EXPECT_EQ(CloseStarTracked.star, kStar);
  EXPECT_EQ(CloseStarTracked.flag, 1);
  EXPECT_NEAR(StarFlareSize1, 109.12272 * 20 * 1e-3, 1e-5);
}

TEST_F(CloseStarUpdateTest, TheBurstPoolIsHiddenWhenTheParticleLifeRunsDownAndMovesOnWhenItIsRestarted) {
  testing_support::WriteWindPacks(dir_.path());
  SolarParticlesOn = 1;
  StarObjectRadius[kStar] = 10.9f;
  ParticleAmount[0] = ParticleAmount[1] = ParticleAmount[2] = 50;
  auto shownBursts = [] {
    int n = 0;
    for (int slot = 0; slot < 50; ++slot) n += Shown(StarWindSprite(2, slot));
    return n;
  };
  // In the Sun's system Reset at orbit-size mode 0, Init at mode 2.
  for (int sizeMode : {0, 2}) {
    SCOPED_TRACE(sizeMode);
    OrbitSizeMode = int16_t(sizeMode);
    StarParticleLife = 5;
    for (int pass = 0; pass < 3; ++pass) Update();
    EXPECT_EQ(StarWindStarted[0] + StarWindStarted[1] + StarWindStarted[2], 3);
    EXPECT_EQ(StarWindPool[0].created[49], 1);
    SpawnStarWind3(kStar, 0);  // a made slot spawned again: the pool is on show
    ASSERT_EQ(StarWind3Shown, 1);
    ASSERT_GT(shownBursts(), 0);
    StarParticleLife = 0.85f;
    Update();
    EXPECT_EQ(StarWind3Shown, 0);
    EXPECT_EQ(shownBursts(), 0);
    EXPECT_EQ(StarWindStarted[2], 1) << "it is not started again";
    StarParticleLife = 5;
    for (int pass = 0; pass < 400 && shownBursts() == 0; ++pass) Update();
    EXPECT_GT(shownBursts(), 0) << "its particles come back as they are respawned";
    DeleteStarWind1();
    DeleteStarWind2();
    DeleteStarWind3();
  }
}

TEST_F(CloseStarUpdateTest, TheGlareFactorIsAtLeastOneAndKeptWithTheCameraAtTheStar) {
  // Very close (the star 2000 pixels across): R(115) = 12.55 units against 10 units away.
  Place(160, 120, 10);
  StarApparentSize[kStar] = 2000;
  Update();
  auto R2 = [](double k) { return std::pow(k * 1e-3 * 109.12272, 2); };
  const double expected = R2(115) / 100 + (R2(115) - 100) * 0.001 + (R2(103) - 100) * 0.005 +
                          (R2(102) - 100) * 0.004 + (R2(101) - 100) * 0.005;
  EXPECT_NEAR(GlareFactor, expected, 1e-4);
  EXPECT_TRUE(Shown(FlarePlaneObject));
  // Far, and the factor would be far below 1.
  Place(160, 120, 1000);
  Update();
  EXPECT_FLOAT_EQ(GlareFactor, 1);
  // At the star's centre: nothing divides by 0, the factor stays, the magnitude reads 99.
  StarCatalog.x[kStar] = StarCatalog.y[kStar] = StarCatalog.z[kStar] = 0;
  GlareFactor = 3;
  FlareEffectsOff = 1;
  BrightnessCompensationOn = 0;
  Update();
  EXPECT_FLOAT_EQ(GlareFactor, 3);
  EXPECT_EQ(StarApparentMagnitude[kStar], 99);
  const auto* plane = plat::Object(FlarePlaneObject);
  EXPECT_TRUE(std::isfinite(plane->sx) && std::isfinite(plane->sz));
}

TEST_F(CloseStarUpdateTest, AStarWithOuterBodiesKeepsItsFlareSetAndPlotsNoDotOfItsOwn) {
  LockMarkerSurface();
  ClearPlottedPixels();
  StarCatalog.colourR[kStar] = StarCatalog.colourG[kStar] = StarCatalog.colourB[kStar] = 255;
  Place(100, 100, 0.01);  // near enough for the brightest dot
  StarCatalog.colourR[kStar] = StarCatalog.colourG[kStar] = StarCatalog.colourB[kStar] = 255;
  SelectedObject.kind = kTargetStar;
  SelectedObject.index = kStar;
  CameraMode = 2;
  ArrivedTarget = kStar;
  struct Case {
    int firstRow, count;
    bool dot;
  } cases[] = {{140, 15, false}, {132, 15, false}, {100, 1, true}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.firstRow);
    StarCatalog.planetCount[kStar] = 3;
    StarCatalog.firstPlanet[kStar] = k.firstRow;
    ClearPlottedPixels();
    MarkerPixels.count = 0;
    Update();
    EXPECT_EQ(LensFlareElementCount, k.count);
    EXPECT_EQ(Plotted(100, 100), k.dot);
  }
}

TEST_F(CloseStarUpdateTest, AtTheViewCentreTheElementsShrinkAndHideBelowOneTenth) {
  for (float& s : FlareElementScale) s = 1;
  Update();
  EXPECT_NEAR(FlareElementScale[1], 0.8, 1e-6);
  EXPECT_TRUE(Shown(FlareElementObjects.Number(0)));  // the star's own disc stays
  for (int k = 0; k < 10; ++k) Update();
  EXPECT_LT(FlareElementScale[1], 0.1f);
  for (int e = 1; e < 15; ++e) EXPECT_FALSE(Shown(FlareElementObjects.Number(e))) << e;
  // Two pixels off on both axes is still the centre; three pixels off they grow on the line.
  Place(162, 122, 1000);
  Update();
  EXPECT_FALSE(Shown(FlareElementObjects.Number(1)));
  Place(163, 120, 1000);
  Update();
  EXPECT_TRUE(Shown(FlareElementObjects.Number(1)));
  EXPECT_GT(FlareElementScale[1], 0.01f);
  EXPECT_EQ(CloseStarActive, 1);
}

TEST_F(CloseStarUpdateTest, TheDotIsAFullPatternInTheMiddleOfTheViewAndASmallCrossOutside) {
  LockMarkerSurface();
  auto pixel = [](int x, int y) {
    const MarkerSurfaceState& s = MarkerSurface;
    return *reinterpret_cast<const uint32_t*>(s.pixels + ptrdiff_t(s.pitch) * y + ptrdiff_t(4) * x) & 0xFFFFFFu;
  };
  // Inside 20 % .. 80 %: the centre, its axis neighbours / 2, diagonals and two out / 3.
  Place(160, 120, 0.01);
  StarCatalog.colourR[kStar] = 240, StarCatalog.colourG[kStar] = 120, StarCatalog.colourB[kStar] = 60;
  ClearPlottedPixels();
  MarkerPixels.count = 0;
  Update();
  EXPECT_EQ(pixel(160, 120), eng::Rgb(240, 120, 60) & 0xFFFFFFu);
  EXPECT_EQ(pixel(161, 120), eng::Rgb(120, 60, 30) & 0xFFFFFFu);
  EXPECT_EQ(pixel(159, 119), eng::Rgb(80, 40, 20) & 0xFFFFFFu);
  EXPECT_EQ(pixel(160, 122), eng::Rgb(80, 40, 20) & 0xFFFFFFu);
  EXPECT_EQ(MarkerPixels.count, 13);
  // Between 5 % and 20 %: the centre and its axis neighbours / 3.
  Place(30, 30, 0.01);
  StarCatalog.colourR[kStar] = 240, StarCatalog.colourG[kStar] = 120, StarCatalog.colourB[kStar] = 60;
  ClearPlottedPixels();
  MarkerPixels.count = 0;
  Update();
  EXPECT_EQ(MarkerPixels.count, 5);
  EXPECT_EQ(pixel(31, 30), eng::Rgb(80, 40, 20) & 0xFFFFFFu);
  EXPECT_FALSE(Plotted(31, 31));
}

TEST_F(CloseStarUpdateTest, TheShellDeepensAsTheAxisTurnsFromTheView) {
  // The sphere unturned: its axis (x) across the view (+z), dot 0.
  StarCatalog.oblateness[kStar] = 80;
  Update();
  EXPECT_NEAR(StarViewAxisDot, 0, 0.01);  // the star half a pixel off the view's axis
  const auto* shell = plat::Object(StarShellObject(kStar));
  const double unit = 7500 * 1 * 1e-3;  // flat shell: k 7500, K 1, r 1, BodyScale
  EXPECT_NEAR(shell->sx, 90 * unit, 1e-3);
  EXPECT_NEAR(shell->sz, ((std::fabs(StarViewAxisDot) - 1) * (98.5 - 80) + 90) * unit, 1e-2);
  EXPECT_LT(shell->sz, 90 * unit - 100);
  // Turned to look along the view: dot -1 (towards the camera), a round shell.
  eng::RotateObject(StarObjects.Number(kStar), 0, 90, 0);
  Update();
  EXPECT_NEAR(std::fabs(StarViewAxisDot), 1, 1e-5);
  EXPECT_NEAR(shell->sz, 90 * unit, 1e-2);
}

// The builder's flame models on a star made from a sphere of the master's radius (50) at the
// star's scale: through their cycle the flames drift out from the centre but never further
// than the star's radius plus their own size, so each one keeps touching the surface.
TEST_F(CloseStarUpdateTest, TheFlamesDriftOnTheStarsSurfaceNotBesideIt) {
  const int flames[2] = {FlameObjectA, FlameObjectB};
  const media::ModelMesh meshes[2] = {media::VerticalFlameMesh(), media::KnotFlameMesh()};
  for (int k = 0; k < 2; ++k) {
    const std::string file = dir_.path() + "/flame" + std::to_string(k) + ".dbo";
    std::ofstream(file, std::ios::binary) << media::DirectXModelText(meshes[k], 0);
    eng::DeleteObject(flames[k]);
    eng::LoadObject(file.c_str(), flames[k]);
  }
  const int sphere = StarObjects.Number(kStar);
  eng::DeleteObject(sphere);
  eng::MakeObjectSphere(sphere, 100, 16, 16);
  SphereUnitScale = 100.0 / eng::ObjectSize(sphere);
  const double F = SphereUnitScale * 109.12272 * 1 * BodyScale;  // radius 1
  eng::ScaleObject(sphere, float(100 * F), float(100 * F), float(100 * F));
  const StarColumns& c = StarCatalog;
  eng::PositionObject(sphere, float(c.x[kStar]), float(c.y[kStar]), float(c.z[kStar]));
  const double R = eng::ObjectSize(sphere, 1);
  eng::Randomize(7);
  int shown[2] = {0, 0};
  double farthest[2] = {0, 0};
  for (int frame = 0; frame < 2000; ++frame) {
    Update();
    for (int k = 0; k < 2; ++k) {
      const double dx = eng::ObjectPositionX(flames[k]) - c.x[kStar], dy = eng::ObjectPositionY(flames[k]) - c.y[kStar],
                   dz = eng::ObjectPositionZ(flames[k]) - c.z[kStar];
      const double d = std::sqrt(dx * dx + dy * dy + dz * dz), size = eng::ObjectSize(flames[k], 1);
      ASSERT_LE(d, R + size + 1e-3) << "flame " << k << " at frame " << frame;
      farthest[k] = std::max(farthest[k], d);
      if (Shown(flames[k])) ++shown[k];
    }
  }
  for (int k = 0; k < 2; ++k) {
    EXPECT_GT(shown[k], 100) << "flame " << k;
    EXPECT_GT(farthest[k], 0.8 * R) << "flame " << k;  // out at the surface, not held in the centre
  }
}

// Shown at half size, the star's sphere moves to half its position: its flames follow at half
// their offsets and scales, where the update left them, and not to the camera.
TEST_F(CloseStarUpdateTest, AStarShownAtAnotherPercentTakesItsFlamesAlong) {
  SolarParticlesOn = 1;
  FlameCycle = 224;  // both drifted out
  for (int frame = 0; frame < 3; ++frame) Update();
  const int flames[2] = {FlameObjectA, FlameObjectB};
  double before[2][3], scale[2][3];
  for (int k = 0; k < 2; ++k) {
    before[k][0] = eng::ObjectPositionX(flames[k]);
    before[k][1] = eng::ObjectPositionY(flames[k]);
    before[k][2] = eng::ObjectPositionZ(flames[k]);
    const auto* o = plat::Object(flames[k]);
    scale[k][0] = o->sx, scale[k][1] = o->sy, scale[k][2] = o->sz;
    ASSERT_GT(scale[k][0], 0);
  }
  const StarColumns& c = StarCatalog;
  const double star[3] = {c.x[kStar], c.y[kStar], c.z[kStar]};
  PlaceStar(kStar, 50);
  const int sphere = StarObjects.Number(kStar);
  const double at[3] = {eng::ObjectPositionX(sphere), eng::ObjectPositionY(sphere), eng::ObjectPositionZ(sphere)};
  for (int i = 0; i < 3; ++i) ASSERT_NEAR(at[i], star[i] * 0.5, 1e-2);
  for (int k = 0; k < 2; ++k) {
    const double now[3] = {eng::ObjectPositionX(flames[k]), eng::ObjectPositionY(flames[k]), eng::ObjectPositionZ(flames[k])};
    const auto* o = plat::Object(flames[k]);
    const double scaled[3] = {o->sx, o->sy, o->sz};
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(now[i] - at[i], (before[k][i] - star[i]) * 0.5, 1e-2) << "flame " << k << " axis " << i;
      EXPECT_NEAR(scaled[i], scale[k][i] * 0.5, 1e-4) << "flame " << k << " axis " << i;
    }
  }
}
