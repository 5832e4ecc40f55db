// The shown star listed as a body of its own binary, on the null renderer: its object and the
// close-star machinery follow the body row (the flare disc at the body's screen point, the
// view centre while the orbital camera approaches it), the star's own values come back after,
// the lights move only in a system with ordinary bodies, a non-variable star is not animated,
// and the camera sits on the star only inside the close-star update.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "catalogue/catalogue.h"
#include "catalogue/state.h"
#include "core/services/resource_plan.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "navigation/state.h"
#include "planets/state.h"
#include "platform/engine/engine.h"
#include "platform/engine/lights.h"
#include "stars/star_field_fixture.h"
#include "stars/star_projection.h"
#include "stars/stars.h"
#include "stars/state.h"
#include "support/star_packs.h"
#include "support/stellar_bodies.h"
#include "support/temp_workdir.h"

namespace {

using testing_support::StellarBodies;
constexpr int kStar = StellarBodies::kStar, kRow = StellarBodies::kStarMoon;
constexpr int kBodyX = 220, kBodyY = 80;  // where the body stands on the screen

class CompanionPlacementTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_support::WriteNearStarPacks(dir_.path());
    plat::Init({plat::Renderer::Null, 320, 240, 32});
    testing_support::SetUpSky(320, 240);
    eng::SetVector3(8, 0, 0, -1);  // the negated look vector, as the star field leaves it
    StartupPhase = 0;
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
    testing_support::BuildStellarBodies();
    // The star's catalogue point ahead at (100, 150), its body at (220, 80), both 3000 away.
    StarColumns& c = StarCatalog;
    testing_support::PointAtPixel(100.5, 150.5, 3000, c.x[kStar], c.y[kStar], c.z[kStar]);
    testing_support::PointAtPixel(kBodyX + 0.5, kBodyY + 0.5, 3000, MoonPosX[kRow], MoonPosY[kRow], MoonPosZ[kRow]);
    c.colourR[kStar] = 3, c.colourG[kStar] = 3, c.colourB[kStar] = 4;
    StarScreenX[kStar] = 100, StarScreenY[kStar] = 150;
    StarOnScreen[kStar] = 2999.5f;
    StarApparentSize[kStar] = 12;
    StarDistanceSq[kStar] = 9000000.123456789;
    MoonDistanceSq[kRow] = 9000000.0;
    MoonApparentSize[kRow] = 30;
    StarPlacementScale[kStar] = 100;
    OrdinaryBodyCount[kStar] = 0;
    eng::MakeObjectSphere(StarObjects.Number(kStar), 2, 8, 8);
    ItemCursor = kStar;
    BuildStarShell();
    SelectedObject = {};
    SelectedObject.index = -1;
    CameraMode = 2;
    ArrivedTarget = -1;
    TravelActive = 0;
  }
  void TearDown() override { plat::Shutdown(); }
  // The screen pixel of an object's place.
  static ScreenPoint PixelOf(int object) {
    const plat::ObjectState* o = plat::Object(object);
    if (!o) return {};
    return ProjectScenePoint(BeginStarProjection(), o->x, o->y, o->z);
  }
  // The star's own body selected by the orbital camera, arrived at or on its way.
  static void SelectTheBody(bool arrived) {
    SelectedObject.kind = kTargetMoon;
    SelectedObject.index = MoonObjects.Number(kRow);
    SelectedObject.hostStar = kStar;
    SelectedObject.planetOrdinal = StellarBodies::kCentre - StellarBodies::kCompanion1 + 1;
    SelectedObject.moonOrdinal = kRow - StellarBodies::kMoonCompanion + 1;
    ArrivedTarget = arrived ? SelectedObject.index : -1;
  }
  testing_support::TempWorkdir dir_;
};

}  // namespace

TEST_F(CompanionPlacementTest, TheStarAndItsFlareStandAtTheBodyAndItsOwnValuesComeBack) {
  const StarColumns& c = StarCatalog;
  const double x = c.x[kStar], y = c.y[kStar], z = c.z[kStar];
  PlaceMoonCompanionStar(kRow);
  const plat::ObjectState* star = plat::Object(StarObjects.Number(kStar));
  ASSERT_TRUE(star);
  EXPECT_FLOAT_EQ(star->x, float(MoonPosX[kRow]));
  EXPECT_FLOAT_EQ(star->z, float(MoonPosZ[kRow]));
  EXPECT_EQ(MoonScreenX[kRow], kBodyX);
  EXPECT_EQ(MoonScreenY[kRow], kBodyY);
  EXPECT_NEAR(MoonOnScreen[kRow], MoonPosZ[kRow], 1e-2);
  // The close star's flare disc and point billboard at the body's screen point.
  const ScreenPoint disc = PixelOf(FlareElementObjects.Number(0));
  EXPECT_NEAR(disc.x, kBodyX, 1);
  EXPECT_NEAR(disc.y, kBodyY, 1);
  const ScreenPoint point = PixelOf(MarkerGlowObjects.Number(0));
  EXPECT_NEAR(point.x, kBodyX, 1);
  EXPECT_NEAR(point.y, kBodyY, 1);
  // The star field sees the catalogue star again; its squared distance rounded to float32.
  EXPECT_EQ(c.x[kStar], x);
  EXPECT_EQ(c.y[kStar], y);
  EXPECT_EQ(c.z[kStar], z);
  EXPECT_EQ(StarScreenX[kStar], 100);
  EXPECT_EQ(StarScreenY[kStar], 150);
  EXPECT_EQ(StarOnScreen[kStar], 2999.5f);
  EXPECT_EQ(StarApparentSize[kStar], 12);
  EXPECT_EQ(StarDistanceSq[kStar], double(float(9000000.123456789)));
  EXPECT_NE(StarDistanceSq[kStar], 9000000.123456789);
  EXPECT_EQ(ProjectedX, 100);
  EXPECT_EQ(ProjectedY, 150);
  EXPECT_EQ(ItemCursor, kStar);
}

TEST_F(CompanionPlacementTest, WhileTheCameraApproachesTheBodyTheStarStandsAtTheViewCentre) {
  SelectTheBody(false);
  PlaceMoonCompanionStar(kRow);
  EXPECT_EQ(MoonScreenX[kRow], ViewCentreX);
  EXPECT_EQ(MoonScreenY[kRow], ViewCentreY);
  const ScreenPoint disc = PixelOf(FlareElementObjects.Number(0));
  EXPECT_NEAR(disc.x, ViewCentreX, 1);
  EXPECT_NEAR(disc.y, ViewCentreY, 1);
  EXPECT_EQ(LensFlareElementCount, 15) << "not on the star yet";
  // A travel still turning the camera: the body's own projection.
  TravelActive = 1;
  PlaceMoonCompanionStar(kRow);
  EXPECT_EQ(MoonScreenX[kRow], kBodyX);
}

TEST_F(CompanionPlacementTest, TheCameraSitsOnTheStarOnlyInsideTheCloseStarUpdate) {
  SelectTheBody(true);
  PlaceMoonCompanionStar(kRow);
  EXPECT_EQ(LensFlareElementCount, 1) << "the update saw the camera on the star";
  EXPECT_EQ(CameraOnStarBody, 0);
  EXPECT_EQ(MoonScreenX[kRow], kBodyX) << "arrived: the body's own projection";
  // Another body selected: the camera is not on the star.
  SelectedObject.moonOrdinal = 1;
  SelectedObject.index = MoonObjects.Number(StellarBodies::kMoonCompanion);
  ArrivedTarget = SelectedObject.index;
  PlaceMoonCompanionStar(kRow);
  EXPECT_EQ(LensFlareElementCount, 15);
}

TEST_F(CompanionPlacementTest, LightsMoveOnlyWithOrdinaryBodiesAndOnlyAVariableStarIsAnimated) {
  const int own = SystemLights.Number(kStar);
  eng::MakeLight(own);
  eng::PositionLight(own, 1, 2, 3);
  eng::PositionLight(DefaultLight, 4, 5, 6);
  PlaceMoonCompanionStar(kRow);
  EXPECT_EQ(plat::Light(own)->position.x, 1);
  EXPECT_EQ(plat::Light(DefaultLight)->position.x, 4);
  OrdinaryBodyCount[kStar] = 2;
  PlaceMoonCompanionStar(kRow);
  EXPECT_FLOAT_EQ(plat::Light(own)->position.x, float(MoonPosX[kRow]));
  EXPECT_FLOAT_EQ(plat::Light(DefaultLight)->position.z, float(MoonPosZ[kRow]));
  // Variable type 0: the star keeps its turn; type 2 is turned to its body's orbit plane.
  const int object = StarObjects.Number(kStar);
  MoonCatalog.inclination[kRow] = 30;
  MoonTiltAngles[kRow][0] = 40, MoonTiltAngles[kRow][1] = 50, MoonTiltAngles[kRow][2] = 60;
  eng::RotateObject(object, 1, 2, 3);
  PlaceMoonCompanionStar(kRow);
  EXPECT_EQ(eng::ObjectAngleX(object), 1);
  EXPECT_EQ(eng::ObjectAngleZ(object), 3);
  StarCatalog.variableType[kStar] = 2;
  PlaceMoonCompanionStar(kRow);
  EXPECT_FALSE(eng::ObjectAngleX(object) == 1 && eng::ObjectAngleZ(object) == 3);
}

TEST_F(CompanionPlacementTest, ThePlanetTablesStarTakesItsRowsPointAndSize) {
  // The star listed as planet row 200 (kind 100) instead.
  const int row = StellarBodies::kCompanion1;
  StarMoonRow[kStar] = 0;
  StarPlanetRow[kStar] = row;
  PlanetCatalog.kind[row] = kSystemStarKind;
  testing_support::PointAtPixel(60.5, 200.5, 2000, PlanetPosX[row], PlanetPosY[row], PlanetPosZ[row]);
  PlanetDistanceSq[row] = 4000000;
  PlanetApparentSize[row] = 25;
  PlaceCompanionStar(row);
  EXPECT_EQ(PlanetScreenX[row], 60);
  EXPECT_EQ(PlanetScreenY[row], 200);
  EXPECT_NEAR(PlanetOnScreen[row], PlanetPosZ[row], 1e-2);
  const ScreenPoint disc = PixelOf(FlareElementObjects.Number(0));
  EXPECT_NEAR(disc.x, 60, 1);
  EXPECT_NEAR(disc.y, 200, 1);
  EXPECT_EQ(StarScreenX[kStar], 100);
  // The camera on its way to the row's object, 100000 + star + row.
  SelectedObject.kind = kTargetPlanet;
  SelectedObject.index = BodyObjects.Number(kStar + row);
  PlaceCompanionStar(row);
  EXPECT_EQ(PlanetScreenX[row], ViewCentreX);
  // A body without a place leaves the star as it was.
  PlanetPosX[row] = std::nan("");
  PlanetScreenX[row] = -7;
  PlaceCompanionStar(row);
  EXPECT_EQ(PlanetScreenX[row], -7);
}
