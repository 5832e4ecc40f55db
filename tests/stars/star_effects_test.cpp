// The shared star effects without a window: the lens-flare element masters with their
// distance factors by screen width, a damaged effects pack, the brightness compensation, the
// close star's particle sets and the surface oscillation of a mesh with a coincident triple.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "catalogue/catalogue.h"
#include "catalogue/state.h"
#include "core/core.h"
#include "core/services/resource_plan.h"
#include "core/services/scene_formulas.h"
#include "core/services/state.h"
#include "planets/mesh_analysis.h"
#include "planets/state.h"
#include "platform/engine/engine.h"
#include "platform/engine/particles.h"
#include "platform/os/hooks.h"
#include "platform/os/messagebox.h"
#include "stars/stars.h"
#include "stars/state.h"
#include "support/star_packs.h"
#include "support/temp_workdir.h"

namespace {

using namespace testing_support;

class StarEffectsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteNearStarPacks(dir_.path());
    plat::Init({plat::Renderer::Null});
    StartupPhase = 0;
    LanguageFlag = 0;
    BodyScale = 1e-3;
    DisplayAspect = 1.25f;
  }
  void TearDown() override {
    plat::hooks::desktopSize = nullptr;
    plat::Shutdown();
  }
  TempWorkdir dir_;
};

const plat::ObjectState* Obj(int n) { return plat::Object(n); }

}  // namespace

TEST_F(StarEffectsTest, ElementMastersAreHiddenAndTheirFactorsFollowTheScreenWidth) {
  struct Case {
    const char* record1;
    int viewWidth, desktopWidth;
    float correction;    // added to every factor before the aspect
    float firstExtra;    // element 0 after the loop
  };
  const Case cases[] = {
      {"640 ", 640, 1920, -5, 0},  {"1024", 1024, 1920, 4, 0.4f}, {"1280", 1280, 1920, 8, 0.3f},
      {"1600", 1600, 1920, 10, 0}, {"1152", 1152, 1920, 0, 0},
      // The desktop mode takes the desktop's bucket (1920 -> 1280) but the view's own width
      // for the corrections after the loop.
      {"XXXX", 1024, 1920, 8, 0.4f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record1);
    SetLensFlareElements();
    std::snprintf(SettingsRecords[1], sizeof SettingsRecords[1], "%s\n", c.record1);
    ViewWidth = c.viewWidth;
    plat::hooks::desktopSize = [w = c.desktopWidth] { return plat::hooks::DesktopSize{w, 1080}; };
    LoadStarEffects();
    for (int i = 0; i < 15; ++i) {
      const int object = FlareElementObjects.Number(i);
      ASSERT_TRUE(eng::ObjectExists(object)) << i;
      EXPECT_FALSE(Obj(object)->shown) << i;
    }
    const float base[15] = {0, 5, 10, 17, 30, 22, 35, 40, 50, 65, 90, -5, -15, -25, -45};
    for (int i = 1; i < 15; ++i)
      EXPECT_FLOAT_EQ(LensFlareElements[i].distanceFactor, i == 2 && c.viewWidth == 1600
                                                               ? (base[i] + c.correction) * 1.25f * 10 + 1
                                                               : (base[i] + c.correction) * 1.25f * 10)
          << i;
    EXPECT_NEAR(LensFlareElements[0].distanceFactor, (base[0] + c.correction) * 1.25f * 10 + c.firstExtra, 1e-4);
  }
  // The first element is the shared glare: drawn over everything, blended, at fade 50.
  const plat::ObjectState* first = Obj(FlareElementObjects.Number(0));
  EXPECT_FALSE(first->depthTest);
  EXPECT_EQ(first->transparency, 1);
  EXPECT_FLOAT_EQ(first->material.fade, 50);
  EXPECT_FLOAT_EQ(Obj(FlareElementObjects.Number(3))->material.fade, 60000);
  EXPECT_FALSE(eng::ObjectExists(FlareTempObjects.Number(0)));
  // The star-point billboard, the flames and the three particle sets.
  EXPECT_EQ(Obj(MarkerGlowObjects.Number(0))->model, first->model);
  for (int flame : {FlameObjectA, FlameObjectB}) {
    ASSERT_TRUE(eng::ObjectExists(flame));
    EXPECT_FALSE(Obj(flame)->shown);
  }
  for (int set = 2; set <= 4; ++set) EXPECT_TRUE(eng::ParticlesExist(set)) << set;
}

TEST_F(StarEffectsTest, ADamagedEffectsPackIsReportedOnceAndItsObjectsAreAbsent) {
  SetLensFlareElements();
  std::filesystem::resize_file(std::filesystem::path(dir_.path()) / "dat0001/dat00705.orv", 40);
  WarningMessagesOn = 1;
  plat::test::ClearMessageBoxes();
  LoadStarEffects();
  EXPECT_EQ(plat::test::MessageBoxes().size(), 1u);
  EXPECT_FALSE(eng::ObjectExists(FlareElementObjects.Number(5)));
  EXPECT_FALSE(eng::ObjectExists(FlameObjectA));
  WarningMessagesOn = 0;
}

TEST(BrightnessCompensationTest, FacingTheSunTheExposureSinksTowards1AndRelaxesBack) {
  ViewCentreX = 512;
  ViewCentreY = 384;
  EnteredSystemStar = -1;
  BrightestObject = {kTargetStar, 7, -26};
  StarScreenX[7] = 512;
  StarScreenY[7] = 384;
  ExposureMagnitude = 7.5f;
  BrightnessCompensation = 1;
  for (int k = 0; k < 2000; ++k) UpdateBrightnessCompensation();
  // 25 x -26 / 100 + 7.5 = 1.0 at the view centre.
  EXPECT_NEAR(ExposureMagnitude, 1.0f, 1e-3);
  EXPECT_NEAR(BrightnessCompensation, 7.5f, 1e-3);
  EXPECT_FLOAT_EQ(ScreenGlowData.distance, 0);
  // Away from the centre the target is milder.
  StarScreenX[7] = 512 + 300;
  UpdateBrightnessCompensation();
  EXPECT_FLOAT_EQ(ScreenGlowData.distance, 300);
  // Relaxing moves a 25th of the way, then snaps within 0.001.
  ExposureMagnitude = 7.0f;
  BrightnessCompensation = 2;
  RelaxBrightnessCompensation();
  EXPECT_FLOAT_EQ(ExposureMagnitude, 7.0f + 0.5f / 25);
  EXPECT_FLOAT_EQ(BrightnessCompensation, 2 - 1.0f / 25);
  ExposureMagnitude = 7.4995f;
  BrightnessCompensation = 1.0008f;
  RelaxBrightnessCompensation();
  EXPECT_EQ(ExposureMagnitude, 7.5f);
  EXPECT_EQ(BrightnessCompensation, 1.0f);
}

TEST_F(StarEffectsTest, CloseStarParticlesBySizeModeAndVariability) {
  SetLensFlareElements();
  LoadStarEffects();
  std::snprintf(SettingsRecords[2], sizeof SettingsRecords[2], "lotx\n");
  LoadStarTextures();
  const int s = 40;
  StarColumns& c = StarCatalog;
  c.radius[s] = 2;
  c.colourClass[s] = 6;
  c.variableType[s] = 0;
  c.variableFactor[s] = 0;
  std::snprintf(c.spectralType[s], sizeof c.spectralType[s], "K2");
  ItemCursor = s;
  OrbitSizeMode = 0;
  SetupCloseStarParticles();
  EXPECT_EQ(StarParticleLife, 0);
  EXPECT_FLOAT_EQ(StarParticleLifeBonus, 0);
  EXPECT_FLOAT_EQ(FlameDriftFactor[0], 3.5f);
  EXPECT_EQ(plat::Object(FlameObjectA)->limbs[0].stages[0].imageNumber, FlameImages.Number(6));
  // An eruptive star: bigger, longer-lived and faster flares, both flames drift 1.0.
  c.variableType[s] = 1;
  c.variableFactor[s] = 0.5f;
  SetupCloseStarParticles();
  EXPECT_FLOAT_EQ(StarParticleLifeBonus, 10);
  EXPECT_FLOAT_EQ(StarParticleVelocityBase, 0.5f + 5 + 1);
  EXPECT_FLOAT_EQ(FlameDriftFactor[1], 1.0f);
  // Smallest sizes: the flares shrink with the star's own size.
  OrbitSizeMode = 2;
  c.variableType[s] = 3;
  SetupCloseStarParticles();
  EXPECT_FLOAT_EQ(StarShaderPhaseShift, -0.005f);
  EXPECT_FLOAT_EQ(StarParticleGravitySway, 0.005f);
  EXPECT_FLOAT_EQ(StarParticleLifeBonus, -3);  // a rotatory star's flares are plain
  OrbitSizeMode = 0;
}

// The galactic centre's glow sets and a rotating variable's flares keep falling down the
// scene's y, whatever direction their aiming gives them: only the comet's stream falls along
// its axis.
TEST_F(StarEffectsTest, CloseStarParticlesFallDownTheSceneWhateverTheirDirection) {
  SetLensFlareElements();
  LoadStarEffects();
  std::snprintf(SettingsRecords[2], sizeof SettingsRecords[2], "lotx\n");
  LoadStarTextures();
  StarColumns& c = StarCatalog;
  struct Case {
    int star, variableType;
    float variableFactor;
    std::initializer_list<int> sets;  // the sets with a pull
  };
  for (const Case& k : {Case{kGalacticCentre, 0, 0, {3, 4}}, Case{40, 3, 50, {2}}}) {
    SCOPED_TRACE(k.star);
    c.radius[k.star] = 2;
    c.colourClass[k.star] = 6;
    c.variableType[k.star] = k.variableType;
    c.variableFactor[k.star] = k.variableFactor;
    std::snprintf(c.spectralType[k.star], sizeof c.spectralType[k.star], "K2");
    ItemCursor = k.star;
    OrbitSizeMode = 0;
    SetupCloseStarParticles();
    for (int set : k.sets) {
      const float gravity = plat::Emitter(set)->gravity, speed = plat::Emitter(set)->velocity * 0.01f;
      ASSERT_NE(gravity, 0) << set;
      eng::ShowParticles(set);
      eng::SetParticleLife(set, 20);
      eng::SetParticleEmission(set, 1);
      eng::SetParticleEmitterDirection(set, 60, 30, 10);  // as their aiming turns them
      for (int frame = 0; frame < 4; ++frame) plat::SimulateParticles();
      float dx, dy, dz;
      plat::EmitterDirection(*plat::Emitter(set), dx, dy, dz);
      ASSERT_FALSE(plat::Emitter(set)->particles.empty()) << set;
      for (const plat::Particle& p : plat::Emitter(set)->particles) {
        EXPECT_NEAR(p.vx, dx * speed, 1e-5) << set;
        EXPECT_NEAR(p.vz, dz * speed, 1e-5) << set;
        EXPECT_NEAR(p.vy, dy * speed - p.age * gravity * 0.01f, 1e-5) << set;
      }
    }
  }
  OrbitSizeMode = 0;
}

// A mesh of three vertices on one point and a fourth of its own: the analysis pairs the
// first with both others, and the oscillation moves the two followers with their leader.
TEST(StarOscillationTest, ALeaderMovesBothFollowersOfATriple) {
  plat::Init({plat::Renderer::Null});
  ASSERT_TRUE(eng::MakeMeshObject(7, 0x112, 4, 3));
  VertexOscillationTable& t = OscillationVertices;
  const float p[4][3] = {{10, 20, 30}, {10, 20, 30}, {10, 20, 30}, {0, 50, 0}};
  t.count = 4;
  for (int i = 0; i < 4; ++i) {
    t.x[i] = p[i][0], t.y[i] = p[i][1], t.z[i] = p[i][2];
    t.phase[i] = 90;
  }
  FindSeamPairs(t, false);
  ASSERT_EQ(t.pairCount, 2);
  EXPECT_EQ(t.seamLink[0], 0);  // the leader keeps its first pair
  EXPECT_EQ(t.seamLink[1], -1);
  EXPECT_EQ(t.seamLink[2], -1);
  EXPECT_EQ(t.seamLink[3], 0);
  EXPECT_EQ(t.twin[0], 1);
  TimeSpeed = 0;
  OscillateStarMesh(7, 1.1f, 1.1f);
  eng::LockVertexDataForLimbMode(7, 0, 1);
  const float leader = eng::GetVertexDataPositionX(0);
  EXPECT_NE(leader, 10.0f);
  EXPECT_EQ(eng::GetVertexDataPositionX(1), leader);
  EXPECT_EQ(eng::GetVertexDataPositionX(2), leader);
  EXPECT_NE(eng::GetVertexDataPositionY(3), 0.0f);  // the pole moves too
  eng::UnlockVertexData();
  // Without a reference radius (a colour class outside 1 to 7) the mesh stays still.
  eng::LockVertexDataForLimbMode(7, 0, 1);
  eng::SetVertexDataPosition(0, 10, 20, 30);
  eng::UnlockVertexData();
  OscillateStarMesh(7, 1.1f, 0);
  eng::LockVertexDataForLimbMode(7, 0, 1);
  EXPECT_EQ(eng::GetVertexDataPositionX(0), 10.0f);
  eng::UnlockVertexData();
  t.count = 0;
  plat::Shutdown();
}
