// Visual settings changed while the simulator runs, end to end on the built run folder (null
// renderer): the camera at the Earth in the Sun's system, config.sol edited as the menu and the
// dialogs edit it, then the settings pass; what each record rebuilds is checked on the objects
// and effects it reaches.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "catalogue/state.h"
#include "core/core.h"
#include "core/services/resource_plan.h"
#include "core/services/scene_formulas.h"
#include "core/services/state.h"
#include "deepsky/clusters.h"
#include "deepsky/galaxies.h"
#include "deepsky/state.h"
#include "navigation/state.h"
#include "planets/state.h"
#include "platform/engine/effects.h"
#include "platform/engine/engine.h"
#include "platform/engine/objects.h"
#include "stars/stars.h"
#include "stars/state.h"
#include "support/simulator_run_fixture.h"

namespace {

constexpr int kEarth = 123, kSaturn = 126;
constexpr int kEarthNumber = kEarth - 121, kSaturnNumber = kSaturn - 121;  // the Sun's body numbers n

class RunTimeSettingsTest : public testing_support::SimulatorRunTest {
 protected:
  void SetUp() override {
    SimulatorRunTest::SetUp();
    if (IsSkipped()) return;
    setenv("ORVEX_TEST_ORBIT", "123", 1);
    ApplyTestStart();
    unsetenv("ORVEX_TEST_ORBIT");
    ASSERT_TRUE(run_.FramesUntil(
        [] {
          ContinueTestStart();
          return EnteredSystemStar == 0 && ArrivedTarget == SelectedObject.index && SelectedObject.kind == kTargetPlanet;
        },
        4000));
    run_.Frames(3);
  }
  // The record rewritten in config.sol, then the pass a dialog's or a menu's change starts.
  static void Change(int record, const std::string& value) {
    std::ifstream in("config/config.sol", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::string bytes = text.str();
    bytes.replace(size_t(record) * 6, 4, value);
    std::ofstream("config/config.sol", std::ios::binary | std::ios::trunc) << bytes;
    ApplySettings();
  }
  static int Stage(int object, int stage) { return plat::Object(object)->limbs[0].stages[stage].imageNumber; }
  static int EffectOf(int object) { return plat::Object(object)->effect; }
};

struct Place {
  float x, y, z;
};
Place At(int object) { return {eng::ObjectPositionX(object), eng::ObjectPositionY(object), eng::ObjectPositionZ(object)}; }
void ExpectSamePlace(Place a, Place b, const char* what) {
  const double scale = std::fabs(a.x) + std::fabs(a.y) + std::fabs(a.z) + 1;
  EXPECT_NEAR(a.x, b.x, 1e-4 * scale) << what;
  EXPECT_NEAR(a.y, b.y, 1e-4 * scale) << what;
  EXPECT_NEAR(a.z, b.z, 1e-4 * scale) << what;
}

}  // namespace

TEST_F(RunTimeSettingsTest, AirRingsAmbientAndEffectLevelReachTheSunsSystem) {
  // The atmospheric shader: the Earth's four air effects go and come back, its ground stays.
  const int air = BodyShaderEffects.Number(6 * kEarthNumber);
  for (int k = 0; k < 5; ++k) ASSERT_TRUE(eng::EffectExists(air + k)) << air + k;
  Change(47, "SHAD");
  for (int k = 0; k < 4; ++k) EXPECT_FALSE(eng::EffectExists(air + k)) << air + k;
  EXPECT_TRUE(eng::EffectExists(air + 4));
  Change(47, "SHAA");
  for (int k = 0; k < 5; ++k) EXPECT_TRUE(eng::EffectExists(air + k)) << air + k;
  run_.Frames(2);

  // The ring shader: Saturn's ring rebuilt without an effect, then with its own.
  ASSERT_TRUE(eng::ObjectExists(SaturnRingObject));
  Change(54, "SPRD");
  ASSERT_TRUE(eng::ObjectExists(SaturnRingObject));
  EXPECT_EQ(EffectOf(SaturnRingObject), 0);
  Change(54, "SPRA");
  EXPECT_EQ(EffectOf(SaturnRingObject), 4000 + kSaturnNumber);
  EXPECT_TRUE(eng::EffectExists(4000 + kSaturnNumber));
  run_.Frames(2);

  // The ambient light into every effect that takes it.
  Change(9, "40  ");
  int taking = 0;
  for (int effect = 1; effect < 700000; ++effect) {
    const plat::EffectState* e = plat::Effect(effect);
    if (!e || !e->values.count("ambiColor")) continue;
    ++taking;
    const plat::EffectValue& v = e->values.at("ambiColor");
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(v.v[c], 40 / 255.0f, 1e-5) << "effect " << effect;
  }
  EXPECT_GT(taking, 0);

  // The minimum effect level drops the side view's effect.
  const char* text = "//@effect\n//@technique main\n//@pass\n//@fragment\nvoid main() { fx_FragColour = vec4(1); }\n";
  ASSERT_TRUE(eng::LoadEffectFromMemory(reinterpret_cast<const uint8_t*>(text), std::strlen(text), MilkyWaySideViewEffect));
  Change(24, "efof");
  EXPECT_FALSE(eng::EffectExists(MilkyWaySideViewEffect));
  EXPECT_EQ(EffectsMinimum, 1);
  run_.Frames(2);
}

TEST_F(RunTimeSettingsTest, NebulaeAndGalaxiesLeaveTheSceneAndComeBackInTheirPlaces) {
  ASSERT_EQ(ShowNebulae, 1);
  std::vector<int> built;
  std::vector<Place> before;
  for (int n = 0; n < kNebulaCount; ++n)
    if (NebulaDraw.built[n]) {
      built.push_back(n);
      before.push_back(At(NebulaSliceObject(n, 0)));
    }
  ASSERT_FALSE(built.empty());
  Change(17, "neof");
  for (int n : built)
    for (int k = 0; k < NebulaSliceCount; ++k) EXPECT_FALSE(eng::ObjectVisible(NebulaSliceObject(n, k))) << n;
  const plat::EffectState* quad = plat::Effect(ScreenColourQuadEffect);
  ASSERT_NE(quad, nullptr);
  const auto background = quad->values.find("BackgroundColor");
  ASSERT_NE(background, quad->values.end());
  for (int c = 0; c < 4; ++c) EXPECT_EQ(background->second.v[c], 0.0f);
  Change(17, "neon");
  for (size_t i = 0; i < built.size(); ++i) ExpectSamePlace(At(NebulaSliceObject(built[i], 0)), before[i], "nebula");
  run_.Frames(2);

  ASSERT_EQ(ShowGalaxies, 1);
  std::vector<Place> galaxies;
  for (int g = 0; g < kGalaxyCount; ++g) {
    ASSERT_TRUE(eng::ObjectExists(GalaxyMainObject(g))) << g;
    galaxies.push_back(At(GalaxyMainObject(g)));
  }
  Change(19, "gaof");
  for (int g = 0; g < kGalaxyCount; ++g) EXPECT_FALSE(eng::ObjectExists(GalaxyMainObject(g))) << g;
  Change(19, "gaon");
  for (int g = 0; g < kGalaxyCount; ++g) {
    ASSERT_TRUE(eng::ObjectExists(GalaxyMainObject(g))) << g;
    ExpectSamePlace(At(GalaxyMainObject(g)), galaxies[size_t(g)], "galaxy");
  }
  run_.Frames(2);
}

TEST_F(RunTimeSettingsTest, NightLightsClustersAndObjectStepsReachTheirObjects) {
  // Night lights: the Earth's air is loaded again, its night stage black without them.
  const int earth = BodyObjects.Number(kEarth);
  Change(26, "nlof");
  EXPECT_EQ(Stage(earth, 4), BlackDotImage);
  EXPECT_TRUE(eng::EffectExists(BodyShaderEffects.Number(6 * kEarthNumber)));
  Change(26, "nlon");
  EXPECT_EQ(Stage(earth, 4), 85004 + 6 * kEarthNumber);
  run_.Frames(2);

  // Star clusters leave the scene and come back in their places.
  ASSERT_EQ(ShowClusters, 1);
  std::vector<Place> clusters;
  for (int c = 0; c < kClusterCount; ++c) clusters.push_back(At(ClusterMainObject(c)));
  Change(18, "clof");
  for (int c = 0; c < kClusterCount; ++c) EXPECT_FALSE(eng::ObjectVisible(ClusterMainObject(c))) << c;
  Change(18, "clon");
  for (int c = 0; c < kClusterCount; ++c) ExpectSamePlace(At(ClusterMainObject(c)), clusters[size_t(c)], "cluster");
  run_.Frames(2);

  // Every third nebula drawn: the others' slices hidden at once.
  Change(22, "3   ");
  EXPECT_EQ(ObjectSteps[2], 3);
  for (int n = 0; n < kNebulaCount; ++n)
    if (NebulaDraw.built[n] && n % 3 != 0) {
      EXPECT_FALSE(eng::ObjectVisible(NebulaSliceObject(n, 0))) << n;
    }
  Change(23, "99  ");
  EXPECT_EQ(ObjectSteps[1], 20);
  run_.Frames(2);
}

TEST_F(RunTimeSettingsTest, RealStarColoursRebuildTheSunAndTheSolarFilterItsMaps) {
  // To the Sun (F1): its sphere is made once the camera looks at it.
  const int sun = StarObjects.Number(0);
  run_.TapKey(SDL_SCANCODE_F1);
  ASSERT_TRUE(run_.FramesUntil([&] { return testing_support::SimulatorRun::OrbitingStar(0) && eng::ObjectExists(sun); },
                               4000));
  run_.Frames(3);
  ASSERT_EQ(RealStarColours, 1);
  // The shader capability a GL device reports (the null renderer reports none), so that the
  // reload makes the sun shader; and the maps' size before any reload.
  EngineStatistic = 3.0f;
  const int width = eng::ImageWidth(SurfaceMapImages.Number(1));
  Change(51, "RSCD");
  EXPECT_EQ(Stage(sun, 0), SurfaceMapImages.Number(StarCatalog.colourClass[0]));
  EXPECT_EQ(Stage(sun, 1), StarShaderMapImage);
  EXPECT_EQ(EffectOf(sun), SunShaderEffect);
  run_.Frames(2);
  Change(51, "RSCA");
  EXPECT_EQ(Stage(sun, 0), SurfaceMapImages.Number(3));
  EXPECT_EQ(EffectOf(sun), 14134 + 2 * EffectDetailLevel);
  EXPECT_TRUE(eng::EffectExists(14134 + 2 * EffectDetailLevel));
  run_.Frames(2);
  // The solar filter: the maps come from the larger filtered pack, twice the start-up's size.
  Change(5, "artx");
  EXPECT_EQ(SolarFilterOn, 1);
  EXPECT_EQ(eng::ImageWidth(SurfaceMapImages.Number(1)), 2 * width);
  EXPECT_EQ(eng::ImageWidth(StarDiscFlareImages.Number(1)), 512);
  run_.Frames(2);
  // The flare effects off: the shell in its plain white disc under the Sun's colour effect.
  Change(8, "lede");
  EXPECT_EQ(FlareEffectsOff, 1);
  EXPECT_EQ(Stage(StarShellObject(0), 0), StarDiscPlainImages.Number(3));
  EXPECT_EQ(EffectOf(StarShellObject(0)), StarColourEffects.Number(0));
  run_.Frames(2);
}
