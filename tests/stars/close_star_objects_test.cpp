// The close star's objects without a window: its shell by oblateness, the far-star toggle at
// 3 pixels, the screen-point placement, the bookkeeping of a multiple system and the sphere's
// shader applied once.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>

#include "catalogue/catalogue.h"
#include "catalogue/state.h"
#include "core/core.h"
#include "core/services/resource_plan.h"
#include "core/services/scene_formulas.h"
#include "core/services/state.h"
#include "planets/state.h"
#include "platform/engine/engine.h"
#include "stars/star_field_fixture.h"
#include "stars/stars.h"
#include "stars/state.h"
#include "support/star_packs.h"
#include "support/temp_workdir.h"

namespace {

class CloseStarObjectsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_support::WriteNearStarPacks(dir_.path());
    plat::Init({plat::Renderer::Null, 320, 240, 32});
    testing_support::SetUpSky(320, 240);
    StartupPhase = 0;
    BodyScale = 1e-3;
    LoadSunRing();
    std::snprintf(SettingsRecords[2], sizeof SettingsRecords[2], "lotx\n");
    LoadStarTextures();
    RealStarColours = 0;
  }
  void TearDown() override { plat::Shutdown(); }
  testing_support::TempWorkdir dir_;
};

const plat::ObjectState* Obj(int n) { return plat::Object(n); }

}  // namespace

TEST_F(CloseStarObjectsTest, TheShellMastersAreLoadedHidden) {
  for (int master : {SunRingMasterObject, FlarePlaneObject}) {
    ASSERT_TRUE(eng::ObjectExists(master)) << master;
    EXPECT_FALSE(Obj(master)->shown);
    EXPECT_FALSE(Obj(master)->depthWrite);
  }
}

TEST_F(CloseStarObjectsTest, AShellIsTheRingFrom98Point5AndThePlaneBelow) {
  struct Case {
    int star;
    float oblateness;
    int variableType;
    float period;
    int master;
    double factor;
  };
  const Case cases[] = {{60, 98.5f, 0, 0, SunRingMasterObject, 10350},
                        {61, 98.4f, 0, 0, FlarePlaneObject, 675000},
                        {62, 99.0f, 4, 0, FlarePlaneObject, 675000},  // an irregular pulsating star
                        {63, 99.0f, 4, 30, SunRingMasterObject, 10350}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.star);
    StarCatalog.oblateness[c.star] = c.oblateness;
    StarCatalog.variableType[c.star] = c.variableType;
    StarCatalog.variablePeriod[c.star] = c.period;
    StarCatalog.radius[c.star] = 2;
    StarCatalog.colourClass[c.star] = 6;
    ItemCursor = c.star;
    BuildStarShell();
    const int shell = StarShellObject(c.star);
    ASSERT_TRUE(eng::ObjectExists(shell));
    EXPECT_EQ(Obj(shell)->model, Obj(c.master)->model);
    EXPECT_TRUE(Obj(shell)->shown);
    EXPECT_NEAR(Obj(shell)->sx, 2 * c.factor * BodyScale, 1e-3);
    EXPECT_EQ(Obj(shell)->limbs[0].stages[0].imageNumber, StarDiscPlainImages.Number(6));
  }
}

TEST_F(CloseStarObjectsTest, TheEnteredStarsSphereTogglesAtThreePixels) {
  const int s = 70;
  EnteredSystemStar = s;
  eng::MakeObjectSphere(s + 1, 1, 4, 4);
  StarApparentSize[s] = 2.9f;
  ToggleFarStarObject();
  EXPECT_FALSE(Obj(s + 1)->shown);
  EXPECT_FALSE(Obj(s + 1)->included);
  StarApparentSize[s] = 3.0f;
  ToggleFarStarObject();
  EXPECT_TRUE(Obj(s + 1)->shown);
  EXPECT_TRUE(Obj(s + 1)->included);
  // A star listed as a body goes by its body row's size.
  StarPlanetRow[s] = 400;
  PlanetApparentSize[400] = 1;
  ToggleFarStarObject();
  EXPECT_FALSE(Obj(s + 1)->shown);
  StarPlanetRow[s] = 0;
  EnteredSystemStar = -1;
}

TEST_F(CloseStarObjectsTest, ABillboardGoesToTheScreenPointAtItsDepthAndFacesTheCamera) {
  CameraNearRange = 5;
  CameraFarRange = 1e6f;
  eng::SetCameraRangeCur(5, 1e6f);
  eng::MakeObjectPlain(900, 1, 1);
  PlaceAtScreenPoint(900, 160, 120, 7.0f);
  EXPECT_NEAR(ScreenPointPosition.x, 0, 1e-4);
  EXPECT_NEAR(ScreenPointPosition.z, 7, 1e-4);
  EXPECT_NEAR(Obj(900)->z, 7, 1e-4);
  PlaceAtScreenPoint(900, 300, 20, 7.0f);
  const Vector3d& p = ScreenPointPosition;
  EXPECT_NEAR(std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z), 7, 1e-4);
  EXPECT_GT(p.x, 0);
  EXPECT_GT(p.y, 0);
  // Where the billboard is, the engine's own projection finds that pixel.
  EXPECT_NEAR(eng::ObjectScreenX(900), 300, 1);
  EXPECT_NEAR(eng::ObjectScreenY(900), 20, 1);
  EXPECT_FLOAT_EQ(plat::CurrentCamera().nearRange, 5);
}

TEST_F(CloseStarObjectsTest, ApproachingAStarFreesItsHaloAndShadesItsSphereOnce) {
  const int s = 80;
  ItemCursor = s;
  StarCatalog.multipleCode[s] = 0;
  StarCatalog.oblateness[s] = 99;
  StarCatalog.colourClass[s] = 1;
  eng::MakeObjectSphere(s + 1, 1, 4, 4);
  StarHaloSlot[s] = 7;
  HaloSlotInUse[7] = 1;
  eng::MakeObjectPlain(HaloObjects.Number(7), 1, 1);
  LoadEffectFile("missing.fx", SunShaderEffect);  // no shader yet
  ApproachStar();
  EXPECT_EQ(EffectsStar, s);
  EXPECT_EQ(StarHaloSlot[s], -1);
  EXPECT_EQ(HaloSlotInUse[7], 0);
  EXPECT_FALSE(Obj(HaloObjects.Number(7))->shown);
  EXPECT_TRUE(Obj(StarShellObject(s))->shown);
  EXPECT_EQ(StarShellShown[s], 1);
  EXPECT_EQ(ShellBuiltFor, s + 1);
  EXPECT_EQ(StarCloseModelFlag[s], 0);
  // With the sun shader the sphere takes it and its second map, once.
  const char* shader = "//@effect\n//@param float sunRand1 0\n//@param float sunRand2 0\n//@technique main\n"
                       "//@pass\n//@fragment\nvoid main() { fx_FragColour = vec4(1.0); }\n";
  ASSERT_TRUE(eng::LoadEffectFromMemory(reinterpret_cast<const uint8_t*>(shader), std::strlen(shader), SunShaderEffect));
  plat::CreateImage(StarShaderMapImage, 1, 1, 1);
  ApproachStar();
  EXPECT_EQ(StarCloseModelFlag[s], 1);
  EXPECT_EQ(Obj(s + 1)->effect, SunShaderEffect);
  EXPECT_EQ(Obj(s + 1)->limbs[0].stages[1].imageNumber, StarShaderMapImage);
  const float phase = SunShaderPhase;
  ApproachStar();
  EXPECT_GT(SunShaderPhase, phase);
}
