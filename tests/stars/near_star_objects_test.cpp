// The near-star objects without a window: a fixture star flown past by the camera gets its
// sphere, lights and shell, enters its system and loses them again on leaving; the galactic
// centre gets its black hole; the Sun's system is hidden, not deleted.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "catalogue/state.h"
#include "core/core.h"
#include "core/services/resource_plan.h"
#include "core/services/scene_formulas.h"
#include "core/services/state.h"
#include "navigation/state.h"
#include "planets/state.h"
#include "platform/engine/engine.h"
#include "stars/star_field_fixture.h"
#include "stars/stars.h"
#include "stars/state.h"
#include "support/star_packs.h"
#include "support/temp_workdir.h"

namespace {

constexpr int kWidth = 320, kHeight = 240;
constexpr int kStar = 50;
constexpr double kSolarRadii = 109.12271881103516;

class NearStarObjectsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_support::WriteNearStarPacks(dir_.path());
    plat::Init({plat::Renderer::Null, kWidth, kHeight, 32});
    testing_support::SetUpSky(kWidth, kHeight);
    BodyScale = kStartBodyScale;
    ASSERT_TRUE(BuildSphereObject(SphereMasterObject, 100, 16, 16));
    SphereUnitScale = 100.0 / eng::ObjectSize(SphereMasterObject);
    eng::MakeObjectPlain(SaturnRingMasterObject, 100, 100);
    eng::MakeObjectPlain(UranusRingMasterObject, 100, 100);
    CameraMode = 0;
    std::snprintf(SettingsRecords[2], sizeof SettingsRecords[2], "lotx\n");
    LoadStarTextures();
  }
  void TearDown() override { plat::Shutdown(); }

  // A star of one solar radius straight ahead, within its object range (1000 AU).
  void PlaceNearStar(int i, double distanceAu, float oblateness) {
    StarColumns& c = StarCatalog;
    testing_support::PointAtPixel(kWidth / 2 + 0.5, kHeight / 2 + 0.5, distanceAu, c.x[i], c.y[i], c.z[i]);
    c.radius[i] = 1;
    c.distance[i] = 100;
    c.oblateness[i] = oblateness;
    c.colourClass[i] = 7;
    c.colourR[i] = 255, c.colourG[i] = 120, c.colourB[i] = 80;
    c.rotationPeriod[i] = 25;
    StarNeighbourRangeSq[i] = 1e6;
    StarObjectRadius[i] = float(kSolarRadii * 100 * kStartBodyScale);
  }
  // The star taken out of its range: far beyond it in the same direction.
  void SendFar(int i) {
    for (double* axis : {&StarCatalog.x[i], &StarCatalog.y[i], &StarCatalog.z[i]}) *axis *= 1e9;
  }

  testing_support::TempWorkdir dir_;
};

const plat::ObjectState* Obj(int n) { return plat::Object(n); }
bool SharesMaster(int object) {
  return Obj(object) && Obj(SphereMasterObject) && Obj(object)->model == Obj(SphereMasterObject)->model;
}
int StageImage(int object) { return Obj(object) ? Obj(object)->limbs[0].stages[0].imageNumber : -1; }

}  // namespace

TEST_F(NearStarObjectsTest, AStarFlownPastGetsItsObjectsEntersItsSystemAndLosesThemAgain) {
  PlaceNearStar(kStar, 10, 98);
  UpdateStarField();
  ASSERT_TRUE(eng::ObjectExists(kStar + 1));
  EXPECT_EQ(EnteredSystemStar, kStar);
  EXPECT_DOUBLE_EQ(SceneScale, SystemScaleOfRadius(1));
  EXPECT_TRUE(SharesMaster(kStar + 1));
  EXPECT_EQ(StageImage(kStar + 1), SurfaceMapImages.Number(7));
  // 100 and the oblateness times the unit scale, solar radii and the system's body scale.
  const double unit = SphereUnitScale * kSolarRadii * BodyScale;
  EXPECT_NEAR(Obj(kStar + 1)->sx, 100 * unit, 1e-3 * 100 * unit);
  EXPECT_NEAR(Obj(kStar + 1)->sy, 98 * unit, 1e-3 * 98 * unit);
  EXPECT_FALSE(Obj(kStar + 1)->light);
  EXPECT_FLOAT_EQ(Obj(kStar + 1)->material.fade, 10000);
  // Round: no flattened shell and no point lights.
  EXPECT_FALSE(eng::ObjectExists(FlattenedStarObjects.Number(kStar)));
  EXPECT_FALSE(eng::LightExists(kStar + 2));
  EXPECT_FALSE(eng::LightExists(kStar + 3));
  EXPECT_EQ(NearestObject.index, kStar);

  SendFar(kStar);
  UpdateStarField();
  EXPECT_FALSE(eng::ObjectExists(kStar + 1));
  EXPECT_EQ(EnteredSystemStar, -1);
  EXPECT_DOUBLE_EQ(SceneScale, 1.0);
}

TEST_F(NearStarObjectsTest, AFastRotatorGetsItsFlattenedShellAndTwoLights) {
  PlaceNearStar(kStar, 10, 80);
  UpdateStarField();
  const int shell = FlattenedStarObjects.Number(kStar);
  ASSERT_TRUE(eng::ObjectExists(shell));
  EXPECT_EQ(Obj(shell)->model, Obj(SaturnRingMasterObject)->model);
  EXPECT_EQ(StageImage(shell), BlackHoleExhaustImages.Number(7));
  EXPECT_TRUE(Obj(shell)->shown);
  ASSERT_TRUE(eng::LightExists(kStar + 2));
  ASSERT_TRUE(eng::LightExists(kStar + 3));
  EXPECT_NEAR(plat::Light(kStar + 2)->range, 500 * kSolarRadii * BodyScale, 1e-3 * 500 * kSolarRadii * BodyScale);
  EXPECT_TRUE(Obj(kStar + 1)->light);
  EXPECT_FLOAT_EQ(Obj(kStar + 1)->material.fade, 220);
  SendFar(kStar);
  UpdateStarField();
  EXPECT_FALSE(eng::ObjectExists(shell));
  EXPECT_FALSE(eng::LightExists(kStar + 2));
}

TEST_F(NearStarObjectsTest, OnlyTheFirstStarInRangeEntersItsSystem) {
  PlaceNearStar(kStar, 10, 98);
  PlaceNearStar(kStar + 10, 12, 98);
  UpdateStarField();
  EXPECT_EQ(EnteredSystemStar, kStar);
  EXPECT_TRUE(eng::ObjectExists(kStar + 11));  // its objects exist, its system is not entered
}

TEST_F(NearStarObjectsTest, ACloseUpStarBelowOblateness90KeepsThePlainSphere) {
  PlaceNearStar(kStar, 10, 80);
  StarBodyLink[kStar] = 20;
  MoonCatalog.closeKind[21] = 1;
  UpdateStarField();
  EXPECT_TRUE(SharesMaster(kStar + 1));
  // Round, it takes the close-up model of its pack instead.
  SendFar(kStar);
  UpdateStarField();
  PlaceNearStar(kStar, 10, 98);
  UpdateStarField();
  ASSERT_TRUE(eng::ObjectExists(kStar + 1));
  EXPECT_FALSE(SharesMaster(kStar + 1));
  StarBodyLink[kStar] = 0;
}

TEST_F(NearStarObjectsTest, AMissingCloseUpModelGivesThePlainSphere) {
  PlaceNearStar(kStar, 10, 98);
  StarBodyLink[kStar] = 30;  // dat05448 does not exist
  MoonCatalog.closeKind[31] = 1;
  UpdateStarField();
  ASSERT_TRUE(eng::ObjectExists(kStar + 1));
  EXPECT_TRUE(SharesMaster(kStar + 1));
  StarBodyLink[kStar] = 0;
}

TEST_F(NearStarObjectsTest, TheGalacticCentreGetsItsBlackHoleWithoutShellLightsOrPlainObject) {
  const int g = kGalacticCentre;
  PlaceNearStar(g, 10, 80);
  StarCatalog.radius[g] = 4000;
  UpdateStarField();
  ASSERT_TRUE(eng::ObjectExists(g + 1));
  EXPECT_FALSE(SharesMaster(g + 1));
  for (int k : {2, 3, 4, 5, 6, 7, 20, 21, 22, 25}) EXPECT_TRUE(eng::ObjectExists(g + k)) << k;
  EXPECT_EQ(Obj(g + 6)->glueTarget, g + 1);
  EXPECT_FALSE(eng::ObjectExists(FlattenedStarObjects.Number(g)));
  EXPECT_TRUE(eng::LightExists(BlackHoleLight));
  EXPECT_FALSE(eng::LightExists(g + 2));
  EXPECT_FALSE(eng::LightExists(g + 3));
  // The cone and jets wait at scale 0 for the galactic-centre scene.
  EXPECT_EQ(Obj(g + 21)->sx, 0);
  EXPECT_EQ(Obj(g + 3)->sy, 0);
  SendFar(g);
  UpdateStarField();
  for (int k : {1, 2, 3, 21, 25}) EXPECT_FALSE(eng::ObjectExists(g + k)) << k;
  EXPECT_FALSE(eng::LightExists(BlackHoleLight));
}

TEST_F(NearStarObjectsTest, TheSunsSystemIsHiddenNotDeleted) {
  PlaceNearStar(0, 10, 98);
  StarCatalog.firstPlanet[0] = 121;
  StarCatalog.planetCount[0] = 2;
  PlanetCatalog.kind[121] = 1;
  PlanetCatalog.kind[122] = 17;
  PlanetCatalog.moonCount[121] = PlanetCatalog.moonCount[122] = 0;
  StarOutermostOrbit[0] = 1;
  for (int r : {121, 122}) eng::MakeObjectSphere(BodyObjects.Number(r), 10, 4, 4);
  eng::MakeObjectSphere(AtmosphereShellObjects.Number(122), 10, 4, 4);
  UpdateStarField();
  ASSERT_EQ(EnteredSystemStar, 0);
  SendFar(0);
  UpdateStarField();
  EXPECT_DOUBLE_EQ(SceneScale, 1.0);
  for (int object : {BodyObjects.Number(121), BodyObjects.Number(122), AtmosphereShellObjects.Number(122)}) {
    ASSERT_TRUE(eng::ObjectExists(object)) << object;
    EXPECT_FALSE(Obj(object)->shown) << object;
    EXPECT_FALSE(Obj(object)->included) << object;
  }
  EXPECT_FALSE(eng::ObjectExists(1));
  StarCatalog.planetCount[0] = 0;
}

TEST_F(NearStarObjectsTest, AStarWithoutARotationPeriodDoesNotTurn) {
  PlaceNearStar(kStar, 10, 98);
  StarCatalog.rotationPeriod[kStar] = 0;
  DayNumber = 1234.5;
  UpdateStarField();
  ASSERT_TRUE(eng::ObjectExists(kStar + 1));
  EXPECT_TRUE(std::isfinite(Obj(kStar + 1)->ay));
  EXPECT_EQ(Obj(kStar + 1)->ay, 0);
  // With a period it turns by the day number.
  StarCatalog.rotationPeriod[kStar] = 25;
  UpdateStarField();
  EXPECT_NEAR(Obj(kStar + 1)->ay, std::fmod(-1234.5 * 360 / 25 + 360 * 1000, 360), 1e-3);
}
