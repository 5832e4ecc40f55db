// A destroyed planet on the software renderer: a lit sphere bursts into fewer lit pixels over
// a growing box as its triangles fly and shrink, while its remnant's cone and flare glow and
// the whole view brightens, then dims again as the remnant fades.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "catalogue/state.h"
#include "core/services/resource_plan.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "flight/flight.h"
#include "flight/state.h"
#include "planets/planets.h"
#include "planets/state.h"
#include "platform/engine/engine.h"
#include "spaceship/state.h"
#include "stars/state.h"
#include "support/render_frame.h"
#include "support/required.h"
#include "support/run_packs.h"
#include "support/temp_workdir.h"

namespace {

constexpr int kWidth = 320, kHeight = 240;
constexpr int kRow = 125;  // a planet of the Sun's system
constexpr int kStepMs = 16;

bool CopyBuiltPacks() {
  return testing_support::CopyRunPacks(
      {"dat05417.orv", "dat13015.orv", "dat009.orv", "dat60118.orv", "dat60119.orv", "dat00933.orv"});
}

int Sum(uint32_t p) { return int((p >> 16) & 255) + int((p >> 8) & 255) + int(p & 255); }

struct Look {
  int lit = 0;                 // pixels brighter than the background by a margin
  int left = 0, right = 0, top = 0, bottom = 0;
  int corner = 0;              // colour sum of a corner far from the body
  int centre = 0;              // colour sum at the body's centre
};

Look Measure(const testing_support::Frame& f, int margin) {
  Look l;
  l.corner = Sum(f.At(2, 2));
  l.centre = Sum(f.At(kWidth / 2, kHeight / 2));
  l.left = kWidth, l.top = kHeight, l.right = -1, l.bottom = -1;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      if (Sum(f.At(x, y)) <= l.corner + margin) continue;
      ++l.lit;
      l.left = std::min(l.left, x), l.right = std::max(l.right, x);
      l.top = std::min(l.top, y), l.bottom = std::max(l.bottom, y);
    }
  return l;
}

// The share of the lit pixels' box that is lit.
double Density(const Look& l) {
  const double box = double(l.right - l.left + 1) * (l.bottom - l.top + 1);
  return l.lit > 0 && box > 0 ? l.lit / box : 0;
}

class BodyDestructionRenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(testing_support::OpenRenderWindow(kWidth, kHeight));
    eng::SetCameraAspectCur(float(kWidth) / kHeight);
    eng::SetCameraRangeCur(0.5f, 10000);
    eng::PositionCamera(0, 0, 0, 0);
    eng::PointCamera(0, 0, 0, 1);
    EnteredSystemStar = 0;
    SceneScale = 1;
    SphereUnitScale = 0.1;
    BodyScale = 1;
    BodyMeshFactor = 0.1;
    AtmosphereShaderOn = ReliefShaderOn = NightLightsOn = 0;
    StarCatalog.firstPlanet[0] = kRow;
    StarCatalog.planetCount[0] = 1;
    PlanetCatalog.radius[kRow] = 0.5f;  // 0.1 x 0.5 x 11.2 = 0.56: a sphere of radius 61.6
    PlanetCatalog.polarScale[kRow] = 100;
    PlanetCatalog.colourR[kRow] = 200, PlanetCatalog.colourG[kRow] = 120, PlanetCatalog.colourB[kRow] = 60;
    PlanetPosZ[kRow] = 400;
    FrameTime = 100000;
  }
  void TearDown() override { plat::Shutdown(); }
};

TEST_F(BodyDestructionRenderTest, TheBodyBurstsIntoFewerPixelsOverAGrowingBoxWhileItsRemnantGlowsAndTheViewBrightens) {
  testing_support::TempWorkdir dir;
  ORVEX_SKIP_UNLESS(CopyBuiltPacks(), "no built packs in ORVEX_RUN_DIR");
  LoadScreenQuad();
  // The plane model the flares are instances of, as the planet catalogue loads it.
  OpenPack("dat0001\\dat00933.orv", 1);
  PackSkip("dat0001\\object14.3ds");
  PackLoadObject("dat0001\\PLANOluna.dbo", CoronaLayerMaster);
  eng::CloseFile(1);
  ASSERT_TRUE(eng::ObjectExists(CoronaLayerMaster));
  eng::HideObject(CoronaLayerMaster);
  const int o = BodyObjects.Number(kRow);
  eng::MakeObjectSphere(o, 100, 24, 24);
  plat::CreateImage(o, 4, 4);
  {
    auto pixels = plat::ImageShared(o);
    for (auto& p : pixels->pixels) p = 0xFFFFFFFF;
    pixels->MarkAllDirty();
  }
  eng::TextureObject(o, o);
  eng::SetObjectLight(o, 0);
  eng::PositionObject(o, 0, 0, 400);

  const Look before = Measure(testing_support::RenderFrame([] {}), 60);
  ASSERT_GT(before.lit, 1000) << "the whole sphere is drawn";

  DestroyTarget = kRow;
  DestroyTargetKind = 1;
  DestroyBody(100);
  ASSERT_TRUE(IsMeshExploding(o));
  // The system's update placed it by the catalogue; the test's own scene stands here, at the
  // explosion sphere's size: 0.1 x 0.5 x 11.20891 = 0.56 a percent.
  PlanetPosX[kRow] = PlanetPosY[kRow] = 0;
  PlanetPosZ[kRow] = 400;
  eng::PositionObject(o, 0, 0, 400);
  eng::ScaleObject(o, 56.04455f, 56.04455f, 56.04455f);
  eng::SetObjectLight(o, 0);
  // Three frames a look: the burst alone, the remnant alone over black, and both with the
  // view raised by the remnant's brightening.
  auto remnantShown = [](bool shown) {
    for (int s = 1; s <= kRemnantSlots - 1; ++s)
      for (int n : {RemnantObjects.Number(100 + s), RemnantObjects.Number(100 - s)})
        if (eng::ObjectExists(n)) shown ? eng::ShowObject(n) : eng::HideObject(n);
  };
  int elapsed = 0;
  auto runTo = [&](int ms) {
    while (elapsed < ms) {
      elapsed += kStepMs;
      FrameTime += kStepMs;
      if (RemnantEffectActive) UpdateBodyRemnants();
      if (MeshExplosionsPending) UpdateMeshExplosions();
    }
  };
  struct Seen {
    Look burst, remnant, glow;
  };
  auto look = [&]() {
    Seen s;
    eng::ShowObject(o);
    remnantShown(false);
    eng::SetVector4(ColourVector, 0, 0, 0, 0);
    eng::SetEffectConstantVector(ScreenColourQuadEffect, "BackgroundColor", ColourVector);
    s.burst = Measure(testing_support::RenderFrame([] {}), 60);
    remnantShown(true);
    eng::HideObject(o);
    s.remnant = Measure(testing_support::RenderFrame([] {}), 30);
    const float c = RemnantMaxProgress / 255;
    eng::SetVector4(ColourVector, c, c, c, 0);
    eng::SetEffectConstantVector(ScreenColourQuadEffect, "BackgroundColor", ColourVector);
    s.glow = Measure(testing_support::RenderFrame([] {}), 60);
    return s;
  };
  const Seen at0 = look();
  runTo(1000);
  const Seen at1 = look();
  runTo(5000);
  const Seen at5 = look();
  // Fewer lit pixels, spread over a wider box, as the triangles fly apart and shrink.
  EXPECT_LT(at5.burst.lit, at0.burst.lit);
  EXPECT_GT(at1.burst.right - at1.burst.left, at0.burst.right - at0.burst.left);
  EXPECT_GT(at1.burst.bottom - at1.burst.top, at0.burst.bottom - at0.burst.top);
  EXPECT_LT(Density(at1.burst), Density(at0.burst));
  EXPECT_LT(Density(at5.burst), Density(at1.burst));
  // Not made before its first step, glowing at 1 s (grown to full brightness and fading),
  // deleted by 5 s; the view is raised with it and dims back.
  EXPECT_EQ(at0.remnant.lit, 0);
  EXPECT_GT(at1.remnant.lit, 50);
  EXPECT_EQ(at5.remnant.lit, 0);
  EXPECT_GT(at1.glow.corner, at0.glow.corner + 300);
  EXPECT_LT(at5.glow.corner, at1.glow.corner - 300);
}

}  // namespace
