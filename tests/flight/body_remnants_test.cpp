// The remnants of destroyed bodies: made at the first step, grown for 17 steps and faded for
// 255 with the scene brightened by the brightest, the companions removed, and ended the step
// after their progress reached 0; the effect ends when the entered system holds none.
#include <gtest/gtest.h>

#include "catalogue/state.h"
#include "core/services/resource_plan.h"
#include "core/services/state.h"
#include "effects/state.h"
#include "flight/flight.h"
#include "flight/state.h"
#include "planets/state.h"
#include "platform/engine/engine.h"
#include "spaceship/state.h"
#include "stars/state.h"

namespace {

constexpr int kSaturn = 126, kMoon = 0;

class BodyRemnantsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::Init({plat::Renderer::Null});
    ResetFlightState();
    EnteredSystemStar = 0;
    StarCatalog.firstPlanet[0] = 121;
    StarCatalog.planetCount[0] = 11;
    PlanetCatalog.firstMoon[123] = 0;
    PlanetCatalog.moonCount[123] = 1;
    MoonCatalog.planetRow[kMoon] = 123;
    PlanetStellarBodyOrdinal[kSaturn] = 5;
    MoonStellarBodyOrdinal[kMoon] = 3;
    PlanetCatalog.radius[kSaturn] = 0.8f;
    CameraNearRange = 5;
    AmbientLight = 20;
  }
  void TearDown() override { plat::Shutdown(); }

  static void Destroyed(int kind, int row) {
    (kind == 1 ? PlanetDestroyed[row] : MoonDestroyed[row]) = 1;
    (kind == 1 ? PlanetRemnantShown[row] : MoonRemnantShown[row]) = 1;
    RemnantEffectActive = 1;
  }
  // Steps until the effect ends; the remnant's last step count while it still ran.
  static int Steps(int slot, int& growing, int& fading) {
    int steps = 0;
    growing = fading = 0;
    while (RemnantEffectActive && steps < 1000) {
      const bool grew = !RemnantDone[slot];
      UpdateBodyRemnants();
      if (RemnantProgress[slot] == 500) break;
      ++(grew && !RemnantDone[slot] ? growing : fading);
      ++steps;
    }
    return steps;
  }
};

TEST_F(BodyRemnantsTest, ARemnantGrowsSeventeenStepsFadesTwoHundredFiftyFiveAndEndsTheStepAfterZero) {
  Destroyed(1, kSaturn);
  const int slot = 6;
  int growing = 0, fading = 0;
  Steps(slot, growing, fading);
  EXPECT_EQ(growing, 17);
  EXPECT_EQ(fading, 255);
  EXPECT_EQ(RemnantProgress[slot], 500);
  EXPECT_FALSE(PlanetRemnantShown[kSaturn]);
  EXPECT_TRUE(PlanetDestroyed[kSaturn]);
  EXPECT_LE(CameraNearRange, 1.4f);
  EXPECT_FLOAT_EQ(NormalNearRange, 1.4f);
  // The next step finds none and ends the effect.
  EXPECT_TRUE(RemnantEffectActive);
  UpdateBodyRemnants();
  EXPECT_FALSE(RemnantEffectActive);
  EXPECT_EQ(RemnantMaxProgress, 0);
}

TEST_F(BodyRemnantsTest, TheBrighteningFollowsTheLargerProgressAndTwoFadingRemnantsEndTogether) {
  Destroyed(1, kSaturn);
  UpdateBodyRemnants();
  UpdateBodyRemnants();
  UpdateBodyRemnants();
  Destroyed(5, kMoon);
  int steps = 0;
  bool endedApart = false;
  while (RemnantEffectActive && steps < 1000) {
    UpdateBodyRemnants();
    ++steps;
    const float planet = RemnantProgress[6], moon = RemnantProgress[4];
    if (planet != 500 && moon != 500) {
      EXPECT_EQ(RemnantMaxProgress, std::max(planet, moon)) << steps;
      EXPECT_FLOAT_EQ(HeatHazeLevel, RemnantMaxProgress / 255) << steps;
    }
    endedApart |= (planet == 500) != (moon == 500);
  }
  EXPECT_FALSE(endedApart);
  EXPECT_FALSE(PlanetRemnantShown[kSaturn] || MoonRemnantShown[kMoon]);
  EXPECT_FALSE(RemnantEffectActive);
}

TEST_F(BodyRemnantsTest, LeavingTheSystemEndsTheEffect) {
  Destroyed(1, kSaturn);
  UpdateBodyRemnants();
  EXPECT_TRUE(RemnantEffectActive);
  EnteredSystemStar = -1;
  UpdateBodyRemnants();
  EXPECT_FALSE(RemnantEffectActive);
  EXPECT_EQ(RemnantMaxProgress, 0);
  EXPECT_TRUE(PlanetRemnantShown[kSaturn]);
}

TEST_F(BodyRemnantsTest, AFadingBodyLosesItsCompanionsAndAMoonItsOwnAtmosphere) {
  struct Case {
    int star, kind, row;
    int companions[2];
  } cases[] = {
      // The Sun's ringed giant of kind 17: its shell and its halo.
      {0, 1, kSaturn, {AtmosphereShellObjects.Number(kSaturn), SolarHaloObjects.Number(kSaturn)}},
      // Another star's body: its cloud shell, and its corona billboard as a "D" body.
      {9, 1, 300, {CloudShellObjects.Number(9 + 300), HaloBodyObjects.Number(9 + 300)}},
      // Titan's haze, and another system's moon's shell and halo.
      {0, 5, 8, {MoonAtmosphereObject, 0}},
      {9, 5, 40, {MoonShellObjects.Number(40), MoonHaloObjects.Number(40)}},
  };
  PlanetCatalog.kind[kSaturn] = 17;
  PlanetCatalog.haloClass[kSaturn] = 2;
  PlanetCatalog.kind[300] = 1;
  PlanetCatalog.spectralLetter[300][0] = 'D';
  StarCatalog.firstPlanet[9] = 300;
  StarCatalog.planetCount[9] = 1;
  PlanetCatalog.firstMoon[300] = 40;
  PlanetCatalog.moonCount[300] = 1;
  MoonCatalog.planetRow[40] = 300;
  MoonCatalog.kind[40] = 1;
  MoonCatalog.mapNumber[40] = 1;
  PlanetCatalog.firstMoon[126] = 8;
  PlanetCatalog.moonCount[126] = 1;
  MoonCatalog.planetRow[8] = 126;
  MoonCatalog.hasAtmosphere[8] = 1;
  MoonEffectLoaded[8] = 1;
  MoonStellarBodyOrdinal[8] = 2;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    EnteredSystemStar = c.star;
    for (int o : c.companions)
      if (o) eng::MakeObjectSphere(o, 10, 4, 4);
    Destroyed(c.kind, c.row);
    for (int k = 0; k < 18; ++k) UpdateBodyRemnants();  // grown, then one fading step
    for (int o : c.companions)
      if (o) {
        EXPECT_FALSE(eng::ObjectExists(o)) << o;
      }
  }
  EXPECT_EQ(MoonEffectLoaded[8], 0);
}

}  // namespace
