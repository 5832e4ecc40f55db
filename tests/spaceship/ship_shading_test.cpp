// The ship shaded by the bodies of the entered system, on the null renderer: camera 5 looks from
// the ship at each light source, and a nearer body covering it takes that light off the list.
#include <gtest/gtest.h>

#include <cmath>

#include "catalogue/state.h"
#include "core/services/scene_formulas.h"
#include "core/services/state.h"
#include "flight/state.h"
#include "planets/state.h"
#include "platform/engine/camera.h"
#include "platform/engine/engine.h"
#include "spaceship/lighting.h"
#include "spaceship/state.h"
#include "stars/state.h"

namespace {

constexpr int kStar = 40, kFarStar = 50, kNear = 300, kFar = 301, kMoon = 200;

class ShipShadingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::Init({plat::Renderer::Null});
    eng::MakeObjectBox(ShipObject, 1, 1, 1);
    ViewCentreX = eng::ScreenWidth() / 2;
    ViewCentreY = eng::ScreenHeight() / 2;
    EnteredSystemStar = kStar;
    StarCatalog.firstPlanet[kStar] = kNear;
    StarCatalog.planetCount[kStar] = 2;
    Place(kTargetStar, kStar, 0, 0, 1000, 0);
    Place(kTargetStar, kFarStar, 1000, 0, 0, 0);
    // The near planet covers the view straight ahead; the far one and its moon lie behind it.
    for (int r : {kNear, kFar}) PlanetCatalog.kind[r] = 1;
    PlanetStellarBodyOrdinal[kNear] = 1;
    PlanetStellarBodyOrdinal[kFar] = 2;
    PlanetCatalog.firstMoon[kFar] = kMoon;
    PlanetCatalog.moonCount[kFar] = 1;
    MoonCatalog.kind[kMoon] = 1;
    MoonStellarBodyOrdinal[kMoon] = 3;
    Place(kTargetPlanet, kNear, 0, 0, 100, 50);
    Place(kTargetPlanet, kFar, 0, 0, 500, 20);
    Place(kTargetMoon, kMoon, 0, 0, 800, 0);
    for (BrightEntry& e : BrightList) e = {double(99.9f), 0, kTargetStar};
  }
  void TearDown() override { plat::Shutdown(); }
  static void Place(int kind, int i, double x, double y, double z, float size) {
    const double d = x * x + y * y + z * z;
    if (kind == kTargetStar) {
      StarCatalog.x[i] = x, StarCatalog.y[i] = y, StarCatalog.z[i] = z;
      StarDistanceSq[i] = d;
      StarApparentSize[i] = size;
    } else if (kind == kTargetPlanet) {
      PlanetPosX[i] = x, PlanetPosY[i] = y, PlanetPosZ[i] = z;
      PlanetDistanceSq[i] = d;
      PlanetApparentSize[i] = size;
    } else {
      MoonPosX[i] = x, MoonPosY[i] = y, MoonPosZ[i] = z;
      MoonDistanceSq[i] = d;
      MoonApparentSize[i] = size;
    }
  }
  static void List(std::initializer_list<BrightEntry> entries) {
    int k = 0;
    for (const BrightEntry& e : entries) BrightList[k++] = e;
  }
};

}  // namespace

TEST_F(ShipShadingTest, EveryCoveredSourceIsRemovedEvenWhenThreeFollowEachOther) {
  List({{0, kStar, kTargetStar}, {1, kFar, kTargetPlanet}, {2, kMoon, kTargetMoon}, {3, kFarStar, kTargetStar}});
  CullOccludedShipLights();
  EXPECT_EQ(BrightList[0].index, kFarStar);
  EXPECT_EQ(BrightList[0].kind, kTargetStar);
  EXPECT_EQ(BrightRanked.index, kFarStar);
  for (int k = 1; k < 10; ++k) EXPECT_GE(BrightList[k].magnitude, kNoLightMagnitude) << k;
  EXPECT_EQ(BrightList[9].magnitude, double(99.9f)) << "the ranking's empty value";
  EXPECT_EQ(plat::CurrentCameraNumber(), 0);
  EXPECT_EQ(eng::CameraExists(ShipViewCamera), 0);
  EXPECT_EQ(ShipViewCameraMade, 0);
}

TEST_F(ShipShadingTest, ASmallFartherOrOppositeBodyNeverHidesTheStar) {
  struct Case {
    const char* what;
    double z;
    float size;
    bool hidden;
  } cases[] = {{"covering", 100, 50, true},
               {"three pixels", 100, 3, false},
               {"farther than the star", 2000, 50, false},
               {"on the far side", -100, 50, false}};
  for (const Case& c : cases) {
    Place(kTargetPlanet, kNear, 0, 0, c.z, c.size);
    Place(kTargetPlanet, kFar, 0, 0, 500, 0);
    List({{0, kStar, kTargetStar}});
    CullOccludedShipLights();
    EXPECT_EQ(BrightList[0].magnitude >= kNoLightMagnitude, c.hidden) << c.what;
  }
}

TEST_F(ShipShadingTest, ClustersAndGalaxiesStayNebulaeGoAndWithoutASystemStarsStay) {
  List({{0, 1, kTargetCluster}, {1, 2, kTargetNebula}, {2, 0, kTargetGalaxy}});
  CullOccludedShipLights();
  EXPECT_EQ(BrightList[0].kind, kTargetCluster);
  EXPECT_EQ(BrightList[1].kind, kTargetGalaxy);
  EXPECT_GE(BrightList[2].magnitude, kNoLightMagnitude);
  EnteredSystemStar = -1;
  List({{0, kStar, kTargetStar}});
  CullOccludedShipLights();
  EXPECT_EQ(BrightList[0].index, kStar);
  EXPECT_LT(BrightList[0].magnitude, kNoLightMagnitude);
}

TEST_F(ShipShadingTest, TheForwardViewHoldsTheBodiesAheadAtTheCentreAndThoseBehindBehind) {
  Place(kTargetPlanet, kFar, 0, 0, -500, 20);
  ProjectTargetsToShipView();
  EXPECT_GT(ShipViewBodyDot[1], 0);
  EXPECT_NEAR(ShipViewBodyX[1], float(ViewCentreX), 1);
  EXPECT_NEAR(ShipViewBodyY[1], float(ViewCentreY), 1);
  EXPECT_LT(ShipViewBodyDot[2], 0);
  EXPECT_GT(ShipViewStarDot, 0);
  EXPECT_EQ(plat::CurrentCameraNumber(), 0);
  EXPECT_EQ(eng::CameraExists(ShipViewCamera), 0);
}
