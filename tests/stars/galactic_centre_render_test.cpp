// The galactic centre drawn offscreen with the built black-hole model, ring masters, star
// pictures and fire packs (skipped while the media build has not written them): the disc's
// layers turn, so the hole seen face on differs 60 frames on; a rogue star torn by the tide,
// held in front of the orbital camera that follows it, is wrapped in its lit particle cloud.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "catalogue/state.h"
#include "core/services/resource_plan.h"
#include "core/services/scene_formulas.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "effects/effects.h"
#include "effects/state.h"
#include "navigation/state.h"
#include "planets/planets.h"
#include "planets/state.h"
#include "platform/engine/engine.h"
#include "stars/near_star.h"
#include "stars/star_field_fixture.h"
#include "stars/stars.h"
#include "stars/state.h"
#include "stars/wind_render_fixture.h"
#include "support/built_star_effects.h"
#include "support/render_frame.h"
#include "support/required.h"
#include "support/temp_workdir.h"

namespace {

constexpr int kWidth = 320, kHeight = 240, kS = kGalacticCentre, kRow = kCataloguePlanetRows;

bool CopyBuiltCentrePacks() {
  namespace fs = std::filesystem;
  const char* run = std::getenv("ORVEX_RUN_DIR");
  const fs::path packs = fs::path(run ? run : "") / "dat0001";
  if (!run || !fs::exists(packs / "dat05417.orv") || !fs::exists(packs / "dat00289.orv")) return false;
  fs::create_directories("dat0001");
  for (const char* pack : {"dat05417.orv", "dat13011.orv", "dat13012.orv", "dat13013.orv", "dat13014.orv",
                           "dat00287.orv", "dat00288.orv", "dat00289.orv", "dat00290.orv", "dat00291.orv",
                           "dat00292.orv", "dat00293.orv", "dat00933.orv"})
    fs::copy_file(packs / pack, fs::path("dat0001") / pack, fs::copy_options::overwrite_existing);
  return true;
}

// With ORVEX_SAVE_FRAMES set, a frame is written as a PPM for a look at it.
void Save(const testing_support::Frame& f, const char* name) {
  const char* folder = std::getenv("ORVEX_SAVE_FRAMES");
  if (!folder) return;
  std::FILE* out = std::fopen((std::string(folder) + "/" + name + ".ppm").c_str(), "wb");
  if (!out) return;
  std::fprintf(out, "P6 %d %d 255\n", f.width, f.height);
  for (int y = 0; y < f.height; ++y)
    for (int x = 0; x < f.width; ++x) {
      const uint32_t p = f.At(x, y);
      const unsigned char rgb[3] = {uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p)};
      std::fwrite(rgb, 1, 3, out);
    }
  std::fclose(out);
}

int Differing(const testing_support::Frame& a, const testing_support::Frame& b) {
  int n = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      if (std::abs(testing_support::ColourSum(a.At(x, y)) - testing_support::ColourSum(b.At(x, y))) > 12) ++n;
  return n;
}

class GalacticCentreRenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ORVEX_SKIP_UNLESS(testing_support::CopyBuiltStarEffects() && CopyBuiltCentrePacks(),
                      "the run folder has no star or black-hole packs");
    ASSERT_TRUE(testing_support::OpenWindScene(kWidth, kHeight));
    LoadRingModels();
    OpenPack("dat0001\\dat00933.orv", 1);
    PackSkip("dat0001\\object14.3ds");
    PackLoadObject("dat0001\\PLANOluna.dbo", CoronaLayerMaster);
    eng::CloseFile(1);
    eng::HideObject(CoronaLayerMaster);
    eng::MakeObjectSphere(SphereMasterObject, 100, 24, 24);
    eng::HideObject(SphereMasterObject);
    BodyScale = 0.1;
    SceneScale = 10;
    SphereUnitScale = 1;
    SolarParticlesOn = 1;
    TimeMode = LastStepTimeMode = 11;
    StarColumns& c = StarCatalog;
    c.radius[kS] = 1;
    c.colourClass[kS] = 2;
    c.colourR[kS] = 255, c.colourG[kS] = 200, c.colourB[kS] = 160;
    c.x[kS] = c.y[kS] = 0;
    c.z[kS] = 1e5;
    EnteredSystemStar = ItemCursor = kS;
    FrameTime = 1000000;
    DayNumber = PreviousDayNumber = 1000;
  }
  void TearDown() override {
    if (plat::Initialised()) plat::Shutdown();
  }
  testing_support::TempWorkdir dir_;
};

}  // namespace

TEST_F(GalacticCentreRenderTest, TheDiscTurnsAndDiffersSixtyFramesOnWithAFastClock) {
  CreateBlackHoleModel(kS);
  // Far enough for the whole disc to stand in the view.
  const double disc = eng::ObjectSizeX(kS + 1, 1);
  ASSERT_GT(disc, 0);
  StarCatalog.z[kS] = disc * 1.4;
  eng::SetCameraRange(0, 1, float(disc * 4));
  for (int k = 1; k <= 25; ++k)
    if (eng::ObjectExists(kS + k)) eng::PositionObject(kS + k, 0, 0, float(StarCatalog.z[kS]));
  GalacticCentreActive = 1;  // no rogue star in this view
  UpdateGalacticCentre();
  const testing_support::Frame before = testing_support::RenderFrame([] {});
  Save(before, "disc-0");
  int lit = 0;
  for (uint32_t p : before.pixels) lit += testing_support::ColourSum(p & 0xFFFFFF) > 30;
  EXPECT_GT(lit, kWidth * kHeight / 20) << "the disc is drawn";
  // A fast clock: 50 days a frame.
  for (int frame = 0; frame < 60; ++frame) {
    FrameTime += 16;
    PreviousDayNumber = DayNumber;
    DayNumber += 50;
    UpdateGalacticCentre();
  }
  const testing_support::Frame after = testing_support::RenderFrame([] {});
  Save(after, "disc-60");
  EXPECT_GT(Differing(before, after), lit / 20);
  // The same 60 frames with the disc standing still draw the same picture.
  const testing_support::Frame again = testing_support::RenderFrame([] {});
  EXPECT_LT(Differing(after, again), lit / 200);
}

// Lit pixels between two distances from the view's centre, in pixels.
int LitAround(const testing_support::Frame& f, double from, double to) {
  int n = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const double d = std::hypot(x + 0.5 - kWidth / 2.0, y + 0.5 - kHeight / 2.0);
      if (d >= from && d < to && testing_support::ColourSum(f.At(x, y)) > 60) ++n;
    }
  return n;
}

TEST_F(GalacticCentreRenderTest, ATornRogueStarInFrontOfTheCameraIsWrappedInItsLitParticles) {
  SpawnInfallingStar(RogueStarObject);
  ASSERT_TRUE(eng::ObjectExists(RogueStarObject));
  // The orbital camera has arrived at the star and looks at it along +z.
  CameraMode = 2;
  ArrivedTarget = SelectedObject.index = RogueStarObject;
  SelectedObject.kind = kTargetPlanet;
  OrbitElevation = 180;
  OrbitAzimuth = 0;
  const double radius = 50 * 109.12272 * PlanetCatalog.radius[kRow] * BodyScale;
  OrbitDistance = radius * 40;
  eng::SetCameraRange(0, 1, float(OrbitDistance * 20));
  PlanetCatalog.orbitRadius[kRow] = TidalDistance / 2.2f;
  for (int frame = 0; frame < 120; ++frame) {
    FrameTime += 16;
    PreviousDayNumber = DayNumber;
    DayNumber += 0.001;
    UpdateInfallingStar(RogueStarObject);
  }
  ASSERT_EQ(InfallStretched, 1);
  ASSERT_NEAR(eng::ObjectPositionZ(RogueStarObject), OrbitDistance, 1e-3 * OrbitDistance);
  // The star's own disc left out: what lies about it is the cloud.
  eng::HideObject(RogueStarObject);
  const double R = radius / OrbitDistance * plat::Matrix(3)->m[0][0] * kWidth / 2;
  const testing_support::Frame cloud = testing_support::RenderFrame([] {});
  Save(cloud, "cloud");
  const double ring = 3.14159 * (36 - 2.25) * R * R;
  const int around = LitAround(cloud, 1.5 * R, 6 * R);
  EXPECT_GT(around, ring / 4) << "star radius " << R << " px";
  EXPECT_LT(LitAround(cloud, 30 * R, 1e9), around / 10);
  // Without the particle sets and the cloud's sprites the same view is dark.
  for (int set : {StellarBodyEmitters.Number(kRow), StellarBodyTrailEmitters.Number(kRow)})
    if (eng::ParticlesExist(set)) eng::HideParticles(set);
  for (int i = 1; i <= 150; ++i)
    if (eng::ObjectExists(StarParticleObject(kS, i))) eng::HideObject(StarParticleObject(kS, i));
  const testing_support::Frame bare = testing_support::RenderFrame([] {});
  Save(bare, "bare");
  EXPECT_LT(LitAround(bare, 1.5 * R, 6 * R), around / 20);
}
