// Body objects on the null renderer: the effects-or-plain decision, the instance scales and
// images inside and outside the Solar System, the glow of lava worlds, the night-lights
// stages and the bad rows the builders refuse.
#include <gtest/gtest.h>

#include <cmath>

#include "effects/body_fixture.h"
#include "platform/engine/effects.h"
#include "platform/engine/vecmat.h"

namespace {

using namespace body_fixture;

class BodyObjects : public SolarBodies {};

// Which bodies take their effects, by the two shader switches (Mercury has relief only,
// Jupiter an atmosphere only; a body with both is drawn through effects only with both on).
TEST_F(BodyObjects, EffectsOrPlainFollowsTheTwoShaderSwitches) {
  struct Case {
    bool atmosphere, relief;
    bool reliefBody, atmosphereBody, bothBody;
  } cases[] = {
      {true, true, true, true, true},
      {true, false, false, true, false},
      {false, true, true, false, false},
      {false, false, false, false, false},
  };
  PlanetCatalog.hasAtmosphere[kPluto] = PlanetCatalog.hasRelief[kPluto] = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "atmosphere " << c.atmosphere << ", relief " << c.relief);
    AtmosphereShaderOn = c.atmosphere;
    ReliefShaderOn = c.relief;
    EXPECT_EQ(BodyTakesEffects(kMercury, kRolePlanet), c.reliefBody);
    EXPECT_EQ(BodyTakesEffects(kJupiter, kRolePlanet), c.atmosphereBody);
    EXPECT_EQ(BodyTakesEffects(kPluto, kRolePlanet), c.bothBody);
    EXPECT_EQ(BodyTakesEffects(kIo, kRoleMoon), c.reliefBody);
    EXPECT_EQ(BodyTakesEffects(kTitan, kRoleMoon), c.atmosphereBody);
    // A rebuilt Mercury with its relief loaded keeps the relief effect exactly on the effects path.
    PlanetEffectLoaded[kMercury] = 1;
    SetupBodyObject(100121, kMercury, kRolePlanet, 2);
    EXPECT_EQ(Obj(100121)->effect, c.reliefBody ? 42501 : 0);
    InstanceBodyObject(100121, kMercury, kRolePlanet);
    EXPECT_EQ(Obj(100121)->effect, c.reliefBody ? 42501 : 0);
  }
}

TEST_F(BodyObjects, OwnSpheresAndInstancesRecordTheirForm) {
  SetupBodyObject(100123, kEarth, kRolePlanet, 2);
  ASSERT_NE(Obj(100123), nullptr);
  EXPECT_EQ(DetailedBody[kEarth], 1);
  EXPECT_NE(Obj(100123)->model, Obj(SphereMasterObject)->model);
  EXPECT_EQ(Obj(100123)->model->limbs[0].mesh->positions.size(), 65u * 65u);
  InstanceBodyObject(100123, kEarth, kRolePlanet);
  EXPECT_EQ(DetailedBody[kEarth], 0);
  EXPECT_EQ(Obj(100123)->model, Obj(SphereMasterObject)->model);
  EXPECT_EQ(Obj(100123)->material.alphaMapping, 180);
  SetupBodyObject(250003, kIo, kRoleMoon, 0.5f);
  EXPECT_EQ(DetailedMoon[kIo], 1);
  InstanceBodyObject(250003, kIo, kRoleMoon);
  EXPECT_EQ(DetailedMoon[kIo], 0);
}

// A body rebuilt in place, either way round, keeps whether it was shown and drawn (the
// sphere master it is instanced from is hidden); a new instance starts as the master is.
TEST_F(BodyObjects, ABodyBuiltAgainKeepsItsVisibility) {
  struct Case {
    bool shown, included;
  } cases[] = {{true, true}, {false, false}, {true, false}, {false, true}};
  for (const Case& c : cases)
    for (int swaps = 0; swaps < 3; ++swaps) {
      SCOPED_TRACE(testing::Message() << "shown " << c.shown << ", included " << c.included << ", swap " << swaps);
      SetupBodyObject(100125, kJupiter, kRolePlanet, 2);
      c.shown ? eng::ShowObject(100125) : eng::HideObject(100125);
      c.included ? eng::IncludeObject(100125) : eng::ExcludeObject(100125);
      InstanceBodyObject(100125, kJupiter, kRolePlanet);
      EXPECT_EQ(Obj(100125)->shown, c.shown);
      EXPECT_EQ(Obj(100125)->included, c.included);
      SetupBodyObject(100125, kJupiter, kRolePlanet, 2);
      EXPECT_EQ(Obj(100125)->shown, c.shown);
      EXPECT_EQ(Obj(100125)->included, c.included);
    }
  eng::DeleteObject(250004);
  InstanceBodyObject(250004, kEuropa, kRoleMoon);
  EXPECT_FALSE(Obj(250004)->shown);
}

// Instance scales (percent) from the catalogue radius: E the Earth object's factor, S the
// sphere master's, B the body scale, K Earth radii per Jupiter radius.
TEST_F(BodyObjects, InstanceScalesFollowRoleAndSystem) {
  const double E = 2, S = 3, B = 0.5, K = 11.20891;
  BodyMeshFactor = E;
  SphereUnitScale = S;
  BodyScale = B;
  PlanetCatalog.radius[kJupiter] = 1;
  PlanetCatalog.polarScale[kJupiter] = 93.5f;
  PlanetCatalog.atmosphereRadius[kEarth] = 1.25f;
  MoonCatalog.radius[kIo] = 0.28f;
  MoonCatalog.polarScale[kIo] = 99.25f;
  MoonCatalog.scalePercent[kIo] = 99.45f;
  MoonCatalog.radius[kTitan] = 0.9f;  // its layer keeps 0.416265542 Earth radii all the same
  MoonPreRotation[kIo] = 0;
  struct Case {
    int star, object, row, role;
    double x, y, z;
  } cases[] = {
      {0, 100125, kJupiter, kRolePlanet, 100 * E * B * K, 93.5 * E * B * K, 100 * E * B * K},
      {0, 102460, kEarth, kRolePlanetLayer, 100 * E * 1.25 * B, 100 * E * 1.25 * B, 100 * E * 1.25 * B},
      {0, 250003, kIo, kRoleMoon, 100 * E * 0.28 * B, 99.25 * E * 0.28 * B, 99.45 * E * 0.28 * B},
      {0, 102960, kTitan, kRoleMoonLayer, 100 * E * B * 0.416265542, 100 * E * B * 0.416265542,
       100 * E * B * 0.416265542},
      {7, 100132, kJupiter, kRolePlanet, 100 * E * B * K, 93.5 * E * B * K, 100 * E * B * K},
      {7, 100260, kEarth, kRolePlanetLayer, 100 * S * 1.25 * B * K, 100 * S * 1.25 * B * K, 100 * S * 1.25 * B * K},
      {7, 250003, kIo, kRoleMoon, 100 * S * 0.28 * B * K, 99.25 * S * 0.28 * B * K, 100 * S * 0.28 * B * K},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.object);
    EnteredSystemStar = c.star;
    InstanceBodyObject(c.object, c.row, c.role);
    ASSERT_NE(Obj(c.object), nullptr);
    EXPECT_NEAR(Obj(c.object)->sx, c.x, 1e-4 * c.x);
    EXPECT_NEAR(Obj(c.object)->sy, c.y, 1e-4 * c.y);
    EXPECT_NEAR(Obj(c.object)->sz, c.z, 1e-4 * c.z);
  }
  // A body shown enlarged keeps the scale its placement gave it.
  EnteredSystemStar = 0;
  eng::ScaleObject(100125, 7, 7, 7);
  BodyShownEnlarged[kJupiter] = 1;
  InstanceBodyObject(100125, kJupiter, kRolePlanet);
  EXPECT_EQ(Obj(100125)->sx, 100);
}

// Inside the Solar System a moon shows the image of its own number; elsewhere moons and
// their layers show the image 50000 below, planets their own.
TEST_F(BodyObjects, MoonsOfOtherSystemsShowTheImage50000Below) {
  for (int n : {250003, 200003, 100006, 50006, 100125, 100132, 102460}) LoadFixtureImage(n);
  InstanceBodyObject(250003, kIo, kRoleMoon);
  EXPECT_EQ(Stage(250003, 0), 250003);
  EnteredSystemStar = 7;
  InstanceBodyObject(250003, kIo, kRoleMoon);
  EXPECT_EQ(Stage(250003, 0), 200003);
  SetupBodyObject(250003, kIo, kRoleMoon, 0.5f);
  EXPECT_EQ(Stage(250003, 0), 200003);
  InstanceBodyObject(100006, kIo, kRoleMoonLayer);
  EXPECT_EQ(Stage(100006, 0), 50006);
  EXPECT_EQ(Obj(100006)->transparency, 2);
  EXPECT_EQ(Obj(100006)->material.alpha, 50);
  EXPECT_FALSE(Obj(100006)->depthWrite);
  InstanceBodyObject(100132, kJupiter, kRolePlanet);
  EXPECT_EQ(Stage(100132, 0), 100132);
  // The Sun's layers add their light instead.
  EnteredSystemStar = 0;
  InstanceBodyObject(102460, kEarth, kRolePlanetLayer);
  EXPECT_TRUE(Obj(102460)->ghost);
  EXPECT_FALSE(Obj(102460)->depthWrite);
}

// A lava world (kind 3) glows only as its own sphere; with night lights it is dimmed to 25
// percent, without them it is drawn unlit.
TEST_F(BodyObjects, LavaWorldsGlowOnlyAsTheirOwnSphere) {
  PlanetCatalog.kind[kMercury] = 3;
  for (int night : {0, 1}) {
    SCOPED_TRACE(night);
    NightLightsOn = uint8_t(night);
    SetupBodyObject(100121, kMercury, kRolePlanet, 2);
    EXPECT_EQ(Obj(100121)->material.emissive, eng::Rgb(128, 128, 128));
    EXPECT_EQ(Obj(100121)->material.fade, night ? 25 : 100);
    EXPECT_EQ(Obj(100121)->light, night == 1);
    InstanceBodyObject(100121, kMercury, kRolePlanet);
    EXPECT_EQ(Obj(100121)->material.emissive, 0u);
    EXPECT_EQ(Obj(100121)->light, night == 1);
  }
  PlanetCatalog.kind[kMercury] = 15;
  SetupBodyObject(100121, kMercury, kRolePlanet, 2);
  EXPECT_EQ(Obj(100121)->material.emissive, 0u);
}

// Volcanic and lava kinds take their night-lights stages on the plain path.
TEST_F(BodyObjects, NightLightsGiveVolcanicKindsTheirStages) {
  for (int n : {100121, 100131, 100132, 100140, 100141, 100142, 31002}) LoadFixtureImage(n);
  const plat::ObjectState* o = nullptr;
  PlanetCatalog.kind[kMercury] = 7;
  SetupBodyObject(100121, kMercury, kRolePlanet, 2);
  EXPECT_EQ(Stage(100121, 1), 0);  // no night lights, no stage
  NightLightsOn = 1;
  SetupBodyObject(100121, kMercury, kRolePlanet, 2);
  o = Obj(100121);
  EXPECT_EQ(Stage(100121, 0), 100121);
  EXPECT_EQ(Stage(100121, 1), 100131);
  EXPECT_EQ(o->limbs[0].stages[1].operation, 13);
  PlanetCatalog.kind[kMercury] = 3;
  SetupBodyObject(100121, kMercury, kRolePlanet, 2);
  EXPECT_EQ(Stage(100121, 0), 100132);
  EXPECT_EQ(Stage(100121, 1), 100121);
  PlanetCatalog.kind[kMercury] = 6;
  SetupBodyObject(100121, kMercury, kRolePlanet, 2);
  EXPECT_EQ(Stage(100121, 0), 100121);  // planets keep their map; moons take 100140
  EXPECT_EQ(Stage(100121, 1), 100141);
  EXPECT_EQ(Obj(100121)->limbs[0].stages[1].operation, 6);
  EXPECT_EQ(Stage(100121, 2), 31002);
  EXPECT_EQ(Stage(100121, 3), 100142);
  EXPECT_EQ(Obj(100121)->limbs[0].stages[3].operation, 7);
  // With the atmosphere shader on the plain path leaves them out.
  AtmosphereShaderOn = 1;
  PlanetCatalog.kind[kMercury] = 7;
  SetupBodyObject(100121, kMercury, kRolePlanet, 2);
  EXPECT_EQ(Stage(100121, 1), 0);
}

// Mimas (object 250007) is shifted by half a turn once per rebuild, with its relief or not;
// Europa gets its polished ice.
TEST_F(BodyObjects, MimasIsShiftedHalfATurnAndEuropaShines) {
  ReliefShaderOn = 1;
  for (int loaded : {0, 1}) {
    MoonEffectLoaded[kMimas] = uint8_t(loaded);
    SetupBodyObject(250007, kMimas, kRoleMoon, 0.5f);
    EXPECT_FLOAT_EQ(Obj(250007)->limbs[0].stages[0].uvOffset.u, 0.5f) << loaded;
    InstanceBodyObject(250007, kMimas, kRoleMoon);
    EXPECT_FLOAT_EQ(Obj(250007)->limbs[0].stages[0].uvOffset.u, 0.5f) << loaded;
  }
  InstanceBodyObject(250004, kEuropa, kRoleMoon);
  EXPECT_EQ(Obj(250004)->material.specular, eng::Rgb(100, 100, 100));
  EXPECT_EQ(Obj(250004)->material.specularPower, 15);
  InstanceBodyObject(250003, kIo, kRoleMoon);
  EXPECT_EQ(Obj(250003)->material.specularPower, 0);
}

TEST_F(BodyObjects, BadRowsAndNumbersBuildNothing) {
  for (int row : {-1, kPlanetRows, 100000}) {
    SetupBodyObject(100100, row, kRolePlanet, 2);
    InstanceBodyObject(100101, row, kRolePlanet);
    SetupBodyObject(250100, row, kRoleMoon, 2);
    InstanceBodyObject(250101, row, kRoleMoon);
  }
  InstanceBodyObject(100102, kEarth, 4);  // no such role
  for (int n : {100100, 100101, 250100, 250101, 100102}) EXPECT_EQ(eng::ObjectExists(n), 0) << n;
  EXPECT_FALSE(BodyTakesEffects(-5, kRolePlanet));
}

}  // namespace
