// The Sun's object built again after an orbit-size change, on the null renderer: its sphere's
// shape and glow from the catalogue, the shell by its radius, the cursor kept, the winds by the
// orbit size.
#include <gtest/gtest.h>

#include <cstring>

#include "catalogue/state.h"
#include "core/services/resource_plan.h"
#include "core/services/state.h"
#include "planets/planets.h"
#include "planets/state.h"
#include "platform/engine/effects.h"
#include "platform/engine/engine.h"
#include "platform/engine/images.h"
#include "platform/engine/objects.h"
#include "stars/near_star.h"
#include "stars/state.h"
#include "support/temp_workdir.h"
#include "support/wind_packs.h"

namespace {

constexpr double kK = 109.122718811;

class SunRebuildTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::Init({plat::Renderer::Null});
    eng::MakeObjectSphere(SphereMasterObject, 2, 8, 8);
    eng::MakeObjectSphere(StarShellObjects.Number(0), 2, 8, 8);
    eng::MakeObjectSphere(FlareElementObjects.Number(0), 2, 8, 8);
    SphereUnitScale = 0.5;
    BodyScale = 0.001;
    StarCatalog.radius[0] = 2;
    StarCatalog.oblateness[0] = 100;
    StarCatalog.colourR[0] = 255, StarCatalog.colourG[0] = 240, StarCatalog.colourB[0] = 200;
    StarCatalog.colourClass[0] = 3;
    StarCatalog.x[0] = 10, StarCatalog.y[0] = -20, StarCatalog.z[0] = 30;
    SolarParticlesOn = 0;
    RealStarColours = 0;
    CoronaEffectLevel = CoronaLevelRequest = 0;
    StarCloseModelFlag[0] = 0;
    ItemCursor = 4711;
  }
  void TearDown() override { plat::Shutdown(); }
  static const plat::ObjectState& Sun() { return *plat::Object(StarObjects.Number(0)); }
};

TEST_F(SunRebuildTest, SphereFlattenedByOblatenessAndPlacedAtTheSun) {
  for (float oblateness : {100.0f, 80.0f}) {
    eng::DeleteObject(StarObjects.Number(0));
    StarCatalog.oblateness[0] = oblateness;
    CreateCurrentStarObject();
    const double k = kK * 2 * 0.001 * 0.5;
    EXPECT_NEAR(Sun().sx, 100 * k, 1e-4);
    EXPECT_NEAR(Sun().sz, 100 * k, 1e-4);
    EXPECT_NEAR(Sun().sy / Sun().sx, oblateness / 100, 1e-6);
    EXPECT_EQ(Sun().x, 10);
    EXPECT_EQ(Sun().z, 30);
  }
  EXPECT_FLOAT_EQ(StarObjectRadius[0], float(2 * 0.001 * 100 * kK));
  EXPECT_FLOAT_EQ(StarFlareSize1, float(20 * kK * 2 * 0.001));
  EXPECT_EQ(CloseStarTracked.star, 0);
  EXPECT_EQ(CloseStarTracked.flag, 1);
}

TEST_F(SunRebuildTest, DarkChannelsGlowBlackRatherThanWrapping) {
  StarCatalog.colourR[0] = 50, StarCatalog.colourG[0] = 255, StarCatalog.colourB[0] = 30;
  CreateCurrentStarObject();
  EXPECT_EQ(Sun().material.emissive & 0xFFFFFF, eng::Rgb(0, 190, 0) & 0xFFFFFF);
  EXPECT_EQ(Sun().material.fade, 10000);
  EXPECT_FALSE(Sun().light);
}

TEST_F(SunRebuildTest, ShellSizedFromTheShellRadiusAndCursorAndRadiusKept) {
  CreateCurrentStarObject();
  const plat::ObjectState& shell = *plat::Object(StarShellObjects.Number(0));
  EXPECT_NEAR(shell.sx, 115 * 90 * 2 * 0.001 * 0.5, 1e-3);
  EXPECT_EQ(shell.sy, shell.sx);
  EXPECT_EQ(shell.y, -20);
  EXPECT_EQ(StarCatalog.radius[0], 2);
  EXPECT_EQ(ItemCursor, 4711);
}

TEST_F(SunRebuildTest, WithoutTheSurfaceEffectThePlainTextureAndNoCloseUpMark) {
  CreateCurrentStarObject();
  EXPECT_EQ(Sun().effect, 0);
  EXPECT_EQ(StarCloseModelFlag[0], 0);
}

TEST_F(SunRebuildTest, WindsDeletedInEveryModeWithTheParticlesOn) {
  SolarParticlesOn = 1;
  for (int mode : {0, 1}) {
    eng::DeleteObject(StarObjects.Number(0));
    OrbitSizeMode = int16_t(mode);
    for (uint8_t& s : StarWindStarted) s = 1;
    CreateCurrentStarObject();
    for (uint8_t s : StarWindStarted) EXPECT_EQ(s, 0) << mode;
    EXPECT_TRUE(plat::Object(FlameObjectA) == nullptr || plat::Object(FlameObjectA)->x == 10);
  }
  OrbitSizeMode = 0;
}

// In the smallest orbit size the three pools start again for the Sun from their packs, each
// spawning its slots; then a size step out of it leaves them deleted and not started.
TEST_F(SunRebuildTest, TheSmallestSizeStartsTheThreeWindsAgain) {
  testing_support::TempWorkdir dir;
  testing_support::WriteWindPacks(dir.path());
  SolarParticlesOn = 1;
  StarParticleLife = 5;
  SceneScale = SystemScale[0] = 236711.099;
  EnteredSystemStar = 0;
  ParticleAmount[0] = ParticleAmount[1] = ParticleAmount[2] = 40;
  const auto windObjects = [] {
    int n = 0;
    plat::ForEachObject([&](int number, const plat::ObjectState&) { n += StarWindObjects.Contains(number); });
    return n;
  };
  OrbitSizeMode = 2;
  for (uint8_t& started : StarWindStarted) started = 0;
  CreateCurrentStarObject();
  for (int pool = 0; pool < 3; ++pool) {
    EXPECT_EQ(StarWindStarted[pool], 1) << pool;
    EXPECT_EQ(StarWindPool[pool].particleCount, 40) << pool;
  }
  EXPECT_EQ(EmitterGravityDivisor, 1000);  // the first pool's start sets the Sun's pull
  EXPECT_GT(windObjects(), 0);
  OrbitSizeMode = 1;
  eng::DeleteObject(StarObjects.Number(0));
  CreateCurrentStarObject();
  for (uint8_t started : StarWindStarted) EXPECT_EQ(started, 0);
  EXPECT_EQ(windObjects(), 0);
  OrbitSizeMode = 0;
}

// With real star colours the surface effect is the Sun's lava effect over the white disc,
// taken as it is when it exists; without, the Sun's own shader over its class's map.
TEST_F(SunRebuildTest, RealColoursShadeTheSphereWithItsLavaEffectOverTheWhiteDisc) {
  const char* shader = "//@effect\n//@param float sunRand1 0\n//@technique main\n//@pass\n//@fragment\n"
                       "void main() { fx_FragColour = vec4(1.0); }\n";
  const auto load = [&](int effect) {
    ASSERT_TRUE(eng::LoadEffectFromMemory(reinterpret_cast<const uint8_t*>(shader), std::strlen(shader), effect));
  };
  load(SunShaderEffect);
  load(StarColourEffects.Number(0));  // the glow's, which real colours also take
  const int lava = LavaEffectNumber(0);
  load(lava);
  const plat::EffectState* made = plat::Effect(lava);
  StarCatalog.colourClass[0] = 5;
  for (int image : {30003, 30005, StarShaderMapImage}) plat::CreateImage(image, 1, 1, 1);
  for (int real : {1, 1, 0}) {
    SCOPED_TRACE(real);
    RealStarColours = uint8_t(real);
    StarCloseModelFlag[0] = 0;
    eng::DeleteObject(StarObjects.Number(0));
    CreateCurrentStarObject();
    EXPECT_EQ(StarCloseModelFlag[0], 1);
    EXPECT_EQ(Sun().effect, real ? lava : SunShaderEffect);
    EXPECT_EQ(Sun().limbs[0].stages[0].imageNumber, real ? 30003 : 30005);
    EXPECT_EQ(Sun().limbs[0].stages[1].imageNumber, StarShaderMapImage);
    EXPECT_EQ(plat::Effect(lava), made);  // not loaded again
    if (real) {
      EXPECT_EQ(plat::Object(FlareElementObjects.Number(0))->effect, StarColourEffects.Number(0));
    }
  }
}

}  // namespace
