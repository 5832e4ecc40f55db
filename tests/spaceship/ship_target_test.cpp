// The ship's target record and the nearest object's readouts: positions, distances and types
// by kind, other systems' bodies at their star, the surface contact, and the selection's
// conversion to the ship's target (null renderer, fixture rows).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "catalogue/catalogue.h"
#include "catalogue/state.h"
#include "core/services/resource_plan.h"
#include "core/services/state.h"
#include "deepsky/state.h"
#include "navigation/state.h"
#include "planets/state.h"
#include "platform/engine/engine.h"
#include "spaceship/spaceship.h"
#include "spaceship/state.h"
#include "stars/state.h"

namespace {

// Star 5 owns planet rows 40 .. 42 (row 41 has moons 60, 61); star 6 owns row 50.
class ShipTargetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::Init({plat::Renderer::Null});
    LanguageFlag = 0;
    BuildMessageTexts();
    SceneScale = 4;
    EnteredSystemStar = 5;
    for (int s : {5, 6}) {
      StarCatalog.x[s] = 100.0 * s, StarCatalog.y[s] = 0, StarCatalog.z[s] = 0;
      StarCatalog.distance[s] = 10.5 * s;
      StarObjectRadius[s] = 2;
      std::snprintf(StarNameMain[s], 60, "Star%d", s);
      std::snprintf(StarCatalog.constellation[s], 20, "Con%d", s);
      StarScreenX[s] = 11.0f * s, StarScreenY[s] = 7.0f * s, StarOnScreen[s] = 1;
    }
    StarDistanceSq[5] = 16.0 * 9;  // the camera 3 AU times the scale away
    StarCatalog.firstPlanet[5] = 40;
    StarCatalog.planetCount[5] = 3;
    for (int r : {40, 41, 42}) Body(r, 5, 1);
    Body(50, 6, 1);
    PlanetCatalog.firstMoon[41] = 60;
    PlanetCatalog.moonCount[41] = 2;
    for (int m : {60, 61}) {
      MoonCatalog.planetRow[m] = 41;
      MoonCatalog.kind[m] = 0;
      MoonObjectRadius[m] = 0.5f;
      MoonPosX[m] = 10, MoonPosY[m] = 20, MoonPosZ[m] = 0;
      MoonCatalog.orbitRadius[m] = 0.25f;
      std::snprintf(MoonCatalog.shortName[m], 60, "Moon%d", m);
    }
    ShipCameraDistance = 0;  // the ship's point is the camera
    ShipPosition = {};
  }
  void TearDown() override { plat::Shutdown(); }
  static void Body(int r, int host, int kind) {
    PlanetHostStar[r] = host;
    PlanetCatalog.kind[r] = kind;
    PlanetCatalog.orbitRadius[r] = 1.5f;
    BodyObjectRadius[r] = 1;
    PlanetPosX[r] = 30, PlanetPosY[r] = 40, PlanetPosZ[r] = 0;  // 50 from the camera
    PlanetApparentSize[r] = 12;
    PlanetScreenX[r] = 300, PlanetScreenY[r] = 200, PlanetOnScreen[r] = 1;
    std::snprintf(PlanetCatalog.shortName[r], 60, "Body%d", r);
  }
  static void Target(int kind, int index) {
    ShipTargetKind = kind;
    ShipTargetIndex = index;
    UpdateShipTargetData();
  }
  static void Nearest(int kind, int index) {
    NearestObject.kind = kind;
    NearestObject.index = index;
    UpdateShipTargetInfo();
  }
};

TEST_F(ShipTargetTest, TheTargetRecordByKindWithOtherSystemsBodiesAtTheirStar) {
  // The entered system's body: its own place, orbit radius and size.
  Target(kTargetPlanet, 41);
  EXPECT_EQ(ShipTarget.x, 30);
  EXPECT_EQ(ShipTarget.screenX, 300);
  EXPECT_FLOAT_EQ(ShipTarget.screenSize, 12);
  EXPECT_DOUBLE_EQ(ShipTarget.distance, 1.5);
  EXPECT_DOUBLE_EQ(ShipTarget.surfaceDistance, 49);
  EXPECT_FLOAT_EQ(ShipTarget.size, 2);
  EXPECT_STREQ(ShipTarget.name, "Body41");
  EXPECT_STREQ(ShipTarget.typeText, "Planet");
  EXPECT_DOUBLE_EQ(ShipTarget.originDistance, 50);
  // Another system's body: its star's place and light-years, no screen size, the distance to
  // that star less the body's radius.
  Target(kTargetPlanet, 50);
  EXPECT_EQ(ShipTarget.x, 600);
  EXPECT_EQ(ShipTarget.screenX, 66);
  EXPECT_FLOAT_EQ(ShipTarget.screenSize, 0);
  EXPECT_DOUBLE_EQ(ShipTarget.distance, 63);
  EXPECT_DOUBLE_EQ(ShipTarget.surfaceDistance, 599);
  EXPECT_DOUBLE_EQ(ShipTarget.previousOriginDistance, 50);
  // A moon: the planet's and its own orbit radius.
  Target(kTargetMoon, 60);
  EXPECT_DOUBLE_EQ(ShipTarget.distance, 1.75);
  EXPECT_STREQ(ShipTarget.typeText, "Moon");
  EXPECT_NEAR(ShipTarget.surfaceDistance, std::sqrt(500.0) - 0.5, 1e-9);
  // The entered star in AU from the camera, another star in light-years.
  Target(kTargetStar, 5);
  EXPECT_DOUBLE_EQ(ShipTarget.distance, 3);
  EXPECT_DOUBLE_EQ(ShipTarget.surfaceDistance, 498);
  Target(kTargetStar, 6);
  EXPECT_DOUBLE_EQ(ShipTarget.distance, 63);
  // Without a system a star has no radius.
  EnteredSystemStar = -1;
  Target(kTargetStar, 6);
  EXPECT_DOUBLE_EQ(ShipTarget.surfaceDistance, 600);
  EXPECT_FLOAT_EQ(ShipTarget.size, 0);
}

TEST_F(ShipTargetTest, PlanetRowsOfKind0And9HaveNoSurfaceAndDeepSkyNone) {
  for (int kind : {0, 9}) {
    Body(42, 5, kind);
    Target(kTargetPlanet, 42);
    EXPECT_EQ(ShipTarget.surfaceDistance, 0) << kind;
    EXPECT_EQ(ShipTarget.size, 0) << kind;
  }
  NebulaCatalog.x[3] = 0, NebulaCatalog.y[3] = 0, NebulaCatalog.z[3] = 80;
  NebulaCatalog.distance[3] = 1344;
  std::strcpy(NebulaCatalog.nameBase[3], "Orion Nebula");
  NebulaDraw.screenSize[3] = 44;
  Target(kTargetNebula, 3);
  EXPECT_STREQ(ShipTarget.name, "Orion Nebula");
  EXPECT_STREQ(ShipTarget.typeText, "Nebula");
  EXPECT_DOUBLE_EQ(ShipTarget.distance, 1344);
  EXPECT_FLOAT_EQ(ShipTarget.screenSize, 44);
  EXPECT_EQ(ShipTarget.surfaceDistance, 0);
  EXPECT_DOUBLE_EQ(ShipTarget.originDistance, 80);
}

TEST_F(ShipTargetTest, AKindAbove5OnlyMovesTheOriginDistanceAndABadIndexChangesNothing) {
  Target(kTargetPlanet, 41);
  Target(6, 41);
  EXPECT_DOUBLE_EQ(ShipTarget.previousOriginDistance, 50);
  EXPECT_DOUBLE_EQ(ShipTarget.originDistance, 50);
  EXPECT_STREQ(ShipTarget.name, "Body41");
  const ShipTargetRecord kept = ShipTarget;
  for (auto [kind, index] : {std::pair{kTargetStar, kStarCount}, std::pair{kTargetPlanet, -1},
                             std::pair{kTargetMoon, kMoonRows}, std::pair{kTargetNebula, kNebulaCount},
                             std::pair{kTargetGalaxy, -3}}) {
    Target(kind, index);
    EXPECT_EQ(std::memcmp(&ShipTarget, &kept, sizeof kept), 0) << kind << " " << index;
  }
}

TEST_F(ShipTargetTest, TypeTextsByKindInBothLanguages) {
  struct Case {
    int kind;
    const char* spectral;
    const char* planet;
    const char* moon;
    const char* planetEs;
  };
  const Case cases[] = {
      {0, "", "Singularity", "Moon", "Singularidad"},
      {3, "", "Brown dwarf", "Brown dwarf", "Enana marr\xF3n"},
      {9, "", "Minor body", "Planet", "Cuerpo menor"},
      {20, "", "Minor body", "Minor body", "Cuerpo menor"},
      {50, "D", "White dwarf", "White dwarf", "Enana blanca"},
      {50, "M", "Star", "Star", "Estrella"},
      {100, "", "Star", "Star", "Estrella"},
      {1, "", "Planet", "Planet", "Planeta"},
      {-2, "", "Planet", "Planet", "Planeta"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    for (int language : {0, 1}) {
      LanguageFlag = language;
      BuildMessageTexts();
      Body(42, 5, c.kind);
      std::strcpy(PlanetCatalog.spectralLetter[42], c.spectral);
      Target(kTargetPlanet, 42);
      EXPECT_STREQ(ShipTarget.typeText, language ? c.planetEs : c.planet);
      if (language) continue;
      MoonCatalog.kind[61] = c.kind;
      std::strcpy(MoonCatalog.spectralLetter[61], c.spectral);
      Nearest(kTargetMoon, 61);
      EXPECT_STREQ(NearestObjectType, c.moon);
    }
  }
  LanguageFlag = 1;
  BuildMessageTexts();
  Target(kTargetNebula, 0);
  EXPECT_STREQ(ShipTarget.typeText, "N\xE9" "bula");
}

TEST_F(ShipTargetTest, TheContactWithTheNearestBody) {
  // On the surface: contact with no penetration.
  ShipOnSurface = 0;
  BodyObjectRadius[41] = 50;
  Nearest(kTargetPlanet, 41);
  EXPECT_EQ(ShipSurfaceDistance, 0);
  EXPECT_EQ(ShipOnSurface, 1);
  EXPECT_EQ(ShipPenetration.x, 0);
  EXPECT_EQ(ShipPenetration.y, 0);
  EXPECT_STREQ(NearestObjectConstellation, "Con5");
  EXPECT_DOUBLE_EQ(NearestObjectOriginDistance, 50);
  // Inside, moving in: pushed out along the centre's direction, a negative closing speed.
  BodyObjectRadius[41] = 60;
  ShipVelocity = {3, 4, 0};
  ShipSpeed = 7;
  Nearest(kTargetPlanet, 41);
  EXPECT_DOUBLE_EQ(ShipSurfaceDistance, -10);
  EXPECT_NEAR(ShipPenetration.x, -6, 1e-5);
  EXPECT_NEAR(ShipPenetration.y, -8, 1e-5);
  EXPECT_NEAR(ShipClosingSpeed, -7, 1e-5);
  // Clear again.
  BodyObjectRadius[41] = 1;
  Nearest(kTargetPlanet, 41);
  EXPECT_EQ(ShipOnSurface, 0);
  EXPECT_NEAR(ShipClosingSpeed, -7, 1e-5) << "kept between contacts";

  // Nothing to touch: the contact stays as it was.
  struct Case {
    const char* label;
    int kind, index, bodyKind;
    uint8_t destroyed;
    int entered;
    double surface;
  };
  const Case cases[] = {
      {"a nebula", kTargetNebula, 0, 1, 0, 5, 99},
      {"a star without a system", kTargetStar, 5, 1, 0, -1, 99},
      {"a destroyed planet", kTargetPlanet, 41, 1, 1, 5, 99},
      {"a destroyed stellar body of kind 50", kTargetPlanet, 41, 50, 1, 5, 49},
      {"a destroyed stellar body of kind 100", kTargetPlanet, 41, 100, 1, 5, 49},
      {"a centre of mass", kTargetPlanet, 41, 0, 0, 5, 99},
      {"a destroyed moon", kTargetMoon, 60, 1, 1, 5, 99},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EnteredSystemStar = c.entered;
    Body(41, 5, c.bodyKind);
    PlanetDestroyed[41] = c.destroyed;
    MoonDestroyed[60] = c.destroyed;
    ShipOnSurface = 1;
    Nearest(c.kind, c.index);
    EXPECT_DOUBLE_EQ(ShipSurfaceDistance, c.surface);
    if (c.surface == 99) {
      EXPECT_EQ(ShipOnSurface, 1);
    }
  }
  // A star that is a stellar body of its system has no surface either.
  EnteredSystemStar = 5;
  StarPlanetRow[5] = 40;
  ShipSurfaceDistance = 0;
  Nearest(kTargetStar, 5);
  EXPECT_EQ(ShipSurfaceDistance, 99);
  EXPECT_STREQ(NearestObjectType, "Singularity");
}

TEST_F(ShipTargetTest, TheSelectionBecomesTheShipsTargetByItsRows) {
  struct Case {
    const char* label;
    TargetState selected;
    int entered;
    int kind, index;
  };
  const Case cases[] = {
      {"a star", {5, kTargetStar, 0, 0, 0}, 5, kTargetStar, 5},
      {"a cluster", {17, kTargetCluster, 0, 0, 0}, 5, kTargetCluster, 17},
      {"a planet", {100000 + 5 + 41, kTargetPlanet, 5, 2, 0}, 5, kTargetPlanet, 41},
      {"the belt marker", {HelperConeObject, kTargetPlanet, 5, 3, 0}, 5, kTargetPlanet, 42},
      {"after leaving the system", {100000 + 5 + 41, kTargetPlanet, 5, 2, 0}, -1, kTargetPlanet, 41},
      {"a moon", {250061, kTargetMoon, 5, 2, 2}, 5, kTargetMoon, 61},
      {"a stale planet ordinal", {100000, kTargetPlanet, 5, 9, 0}, 5, kTargetStar, 5},
      {"a stale moon ordinal", {250000, kTargetMoon, 5, 2, 7}, 5, kTargetStar, 5},
      {"the galactic centre's planet", {100000, kTargetPlanet, kGalacticCentre, 1, 0}, kGalacticCentre,
       kTargetPlanet, kPlanetRows - 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    SelectedObject = c.selected;
    EnteredSystemStar = c.entered;
    const ShipTargetChoice t = ShipTargetOfSelection();
    EXPECT_EQ(t.kind, c.kind);
    EXPECT_EQ(t.index, c.index);
  }
}

}  // namespace
