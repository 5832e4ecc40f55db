// Bodies shown at a size percent, on the engine's scene model (null renderer): planets, moons
// and the star of a small system set up in the test, the push that keeps the camera outside
// the nearest body, and a system put back to true size.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "catalogue/state.h"
#include "core/services/resource_plan.h"
#include "core/services/state.h"
#include "effects/state.h"
#include "navigation/state.h"
#include "planets/planets.h"
#include "planets/state.h"
#include "platform/engine/effects.h"
#include "platform/engine/engine.h"
#include "platform/engine/lights.h"
#include "spaceship/state.h"
#include "stars/state.h"

namespace {

// Exercises the placement calls through global state: the fixture fills the catalogue arrays with
// a three-row system around star 40 and makes a sphere for the objects the calls move. A test then
// adjusts some globals, calls PlacePlanet, PlaceMoon, PlaceStar, KeepCameraOutsideBodies or
// ResetEnlargedBodies, and reads the result back from engine objects, lights, effect constants and
// the same globals. Successive calls in one test count as the same frame, because nothing resets
// the largest percent between them, so their order matters. Expected sizes are worked out by hand
// as percent times mesh factor, constant, radius and body scale.
constexpr int kStar = 40;
// The rows must be consecutive: the system is given as first row 10 and count 3, so row 13 is the
// first one outside it.
constexpr int kPlain = 10, kRinged = 11, kStarRow = 12;  // planet rows
constexpr int kMoonA = 20, kMoonB = 21;                   // moons of kPlain
// Written as floats and then widened, so the expected products start from the rounded float values
// and not from the longer decimals.
constexpr double K = double(11.2089099884f), K2 = double(109.122718811f);
// With these, a body of radius 1 at 100 percent has the x scale 100 x 2 x 11.2089 x 0.001, about
// 2.2418.
constexpr double w = 2, B = 0.001;

struct V {
  double x, y, z;
};

// Object numbers are offset by the star, so row 10 is Number(50). This holds for kStar alone; the
// tests on other systems do not use it.
int Body(int row) { return BodyObjects.Number(kStar + row); }

// The catalogue and the shown-size state are globals that outlive a test within one process, so
// SetUp puts back the ones the tests share. A test that depends on a further global, such as
// CameraNearRange, sets it itself.
class SizePercentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Comes first because the spheres and the light made further down need a running engine.
    plat::Init({plat::Renderer::Null});
    ShadowsOn = 0;
    RingShaderOn = SoftShaderShadowsOn = AtmosphereShaderOn = 0;
    SpaceshipModeActive = 0;
    OrbitSizeMode = 0;
    NearestObject = {};
    CameraStep = CameraStepStart = {};
    ShownSizeOn = 0;
    // 100 is the neutral value: a test that expects no bookkeeping looks for 100 here, 0 in
    // ShownSizeOn and 1 in OrbitLineScale.
    ShownSizePercent = LargestSizePercent = 100;
    OrbitLineScale = 1;
    MoonStarPercent = 0;
    std::memset(StarShownEnlarged, 0, sizeof StarShownEnlarged);
    std::memset(StarShownSizePercent, 0, sizeof StarShownSizePercent);
    std::memset(StarPlanetRow, 0, sizeof StarPlanetRow);
    std::memset(StarMoonRow, 0, sizeof StarMoonRow);
    std::memset(PlanetCatalog.ringType, 0, sizeof PlanetCatalog.ringType);
    std::memset(MoonCatalog.ringType, 0, sizeof MoonCatalog.ringType);
    std::memset(StarCatalog.variableType, 0, sizeof StarCatalog.variableType);
    EnteredSystemStar = kStar;
    SceneScale = 100;
    BodyScale = B;
    BodyMeshFactor = w;
    SphereUnitScale = w;
    CameraMode = 2;
    SelectedObject.kind = kTargetPlanet;
    StarCatalog.firstPlanet[kStar] = kPlain;
    StarCatalog.planetCount[kStar] = 3;
    StarCatalog.radius[kStar] = 1;
    StarCatalog.oblateness[kStar] = 100;
    SetStar(kStar, {1000, 0, 0});
    // Two of the three rows are ordinary bodies; the third, kStarRow, stands in for a star that is
    // itself a body of the system.
    OrdinaryBodyCount[kStar] = 2;
    PlanetColumns& p = PlanetCatalog;
    // The position is 500 units from the origin (300, 400, 500 is a right triangle), which the
    // camera test uses as an exact surface distance.
    Row(kPlain, 5, 1.0f, {300, 0, 400});
    // Larger than the body's radius of 1, so a shell scaled from the wrong radius would show up in
    // the expected sizes.
    p.atmosphereRadius[kPlain] = 1.2f;
    p.haloClass[kPlain] = 1;
    p.firstMoon[kPlain] = kMoonA;
    p.moonCount[kPlain] = 2;
    PlanetStellarBodyOrdinal[kPlain] = 2;
    Row(kRinged, 5, 0.5f, {0, 100, 0});
    p.ringType[kRinged] = 1;
    PlanetStellarBodyOrdinal[kRinged] = 3;
    Row(kStarRow, 100, 2.0f, {-50, 0, 0});
    MoonRow(kMoonA, 5, {310, 0, 400});
    MoonRow(kMoonB, 50, {290, 0, 400});
    for (int r : {kPlain, kRinged, kStarRow}) {
      Sphere(Body(r));
      Sphere(CloudShellObjects.Number(kStar + r));
      Sphere(RingObjects.Number(kStar + r));
      Sphere(HaloBodyObjects.Number(kStar + r));
      // So far out that the cap at a tenth of the periapsis is never reached by the percents used
      // here; the test of the cap sets a small value itself.
      OrbitPeriapsis[r] = 1e12f;
    }
    // Moon 30 gets its object here although its row is filled in only by the test of a ringed moon
    // in a one-planet system.
    for (int m : {kMoonA, kMoonB, 30}) {
      Sphere(MoonObjects.Number(m));
      MoonOrbitPeriapsis[m] = 1e12f;
    }
    eng::MakeLight(SystemLights.Number(kStar));
    // Makes effect objects 12 to 14, which the enlargement test reads for kPlain, whose ordinal is
    // 2.
    for (int k = 0; k < 3; ++k) Sphere(BodyEffectObjects.Number(6 * 2 + k));
    Sphere(StarObjects.Number(kStar));
    Sphere(StarShellObjects.Number(kStar));
    Sphere(FlarePlaneObject);
  }
  void TearDown() override { plat::Shutdown(); }

  static void Sphere(int n) { eng::MakeObjectSphere(n, 2, 4, 4); }
  static void SetStar(int s, V at) { StarCatalog.x[s] = at.x, StarCatalog.y[s] = at.y, StarCatalog.z[s] = at.z; }
  // Every row gets a polar scale of 97, so the expected y scale is 0.97 of x, and starts at 100
  // percent shown. Calling it again in a test also moves the body back to a known place.
  static void Row(int r, int kind, float radius, V at) {
    PlanetColumns& p = PlanetCatalog;
    p.kind[r] = kind;
    p.radius[r] = radius;
    p.polarScale[r] = 97;
    PlanetPosX[r] = at.x, PlanetPosY[r] = at.y, PlanetPosZ[r] = at.z;
    BodyShownSizePercent[r] = 100;
  }
  // Ties the moon to kPlain; a test that puts a moon elsewhere must overwrite planetRow
  // afterwards. Radius 0.1 makes a moon a tenth of kPlain's size at the same percent.
  static void MoonRow(int m, int kind, V at) {
    MoonColumns& mc = MoonCatalog;
    mc.kind[m] = kind;
    mc.radius[m] = 0.1f;
    mc.polarScale[m] = 97;
    mc.scalePercent[m] = 100;
    mc.planetRow[m] = kPlain;
    MoonPosX[m] = at.x, MoonPosY[m] = at.y, MoonPosZ[m] = at.z;
  }
  // Dereferences without a check, so the object must have been made before it is read.
  static plat::ObjectState& Obj(int n) { return *plat::Object(n); }
  // The expected values are computed in double and narrowed once at the end; the comparison then
  // allows a few float steps. The trace adds the object number to a failure, since many calls
  // share these lines.
  static void ExpectScale(int n, double x, double y, double z) {
    SCOPED_TRACE(n);
    EXPECT_FLOAT_EQ(Obj(n).sx, float(x));
    EXPECT_FLOAT_EQ(Obj(n).sy, float(y));
    EXPECT_FLOAT_EQ(Obj(n).sz, float(z));
  }
  static void ExpectAt(int n, V at) {
    SCOPED_TRACE(n);
    EXPECT_FLOAT_EQ(Obj(n).x, float(at.x));
    EXPECT_FLOAT_EQ(Obj(n).y, float(at.y));
    EXPECT_FLOAT_EQ(Obj(n).z, float(at.z));
  }
  // An effect that declares the ring shader's constants.
  static void RingEffect(int n) {
    // The effect is built as text with each constant declared at 0, so a constant that placement
    // never writes still reads 0 and a test can tell written from unwritten.
    std::string text = "//@effect\n";
    for (const char* name : {"escala", "innerRadius", "outerRadius", "innerPenumbraRecip", "outerPenumbraRecip",
                             "lenLightToPlanet", "lenLightToPlanet_2", "outerRadius_moon1", "outerRadius_moon2"})
      text += std::string("//@param float ") + name + " 0\n";
    for (const char* name : {"lightToPlanet", "lightPosition", "lightToPlanet_1", "lightToPlanet_2",
                             "lightPosition_2", "lightToPlanet_3", "lightPosition_3"})
      text += std::string("//@param vec4 ") + name + " 0 0 0 0\n";
    text += "//@technique main\n//@pass\n//@fragment\nvoid main() { fx_FragColour = vec4(1); }\n";
    // A failed ASSERT leaves this helper only; the calling test carries on.
    ASSERT_TRUE(eng::LoadEffectFromMemory(reinterpret_cast<const uint8_t*>(text.data()), text.size(), n));
  }
  // The index picks a component of a vector constant, and the default 0 reads x.
  static float Value(int effect, const char* name, int i = 0) { return plat::Effect(effect)->values[name].v[i]; }
};

// ---- Planets ----

TEST_F(SizePercentTest, TheLargestPercentOfTheFrameSetsTheOrbitLineScale) {
  PlacePlanet(kPlain, 300);
  // The smaller second percent must not lower what the first one set: 300 stays the largest, and
  // the line scale is 300 / 100 = 3.
  PlacePlanet(kPlain, 200);
  EXPECT_EQ(LargestSizePercent, 300.0f);
  EXPECT_EQ(ShownSizePercent, 300.0f);
  EXPECT_FLOAT_EQ(OrbitLineScale, 3.0f);
  EXPECT_EQ(ShownSizeOn, 1);
}

TEST_F(SizePercentTest, OneHundredPutsARinglessBodyBackWithoutBookkeeping) {
  PlacePlanet(kPlain, 100);
  const double X = 100 * w * K * 1.0 * B;
  ExpectScale(Body(kPlain), X, X * 0.97, X);
  ExpectAt(Body(kPlain), {300, 0, 400});
  // The shell takes the atmosphere radius 1.2 in place of the body's radius 1.
  const double shell = 100 * w * K * 1.2f * B;
  ExpectScale(CloudShellObjects.Number(kStar + kPlain), shell, shell * 0.97, shell);
  ExpectAt(CloudShellObjects.Number(kStar + kPlain), {300, 0, 400});
  const double halo = w * 14 * K * B * (1 + 80.0);
  ExpectScale(HaloBodyObjects.Number(kStar + kPlain), halo, halo, halo);
  EXPECT_EQ(LargestSizePercent, 100.0f);
  EXPECT_EQ(OrbitLineScale, 1.0f);
  EXPECT_EQ(ShownSizeOn, 0);
}

TEST_F(SizePercentTest, EnlargingAddsTheMarginToBodyHelpersAndRingNotToShellAndHalo) {
  AtmosphereShaderOn = 1;
  PlanetCatalog.hasAtmosphere[kPlain] = 1;
  LightningCountdown[kPlain] = 5;
  LightningState = {{10, 0, 0}, 100, 0, 0, 0, 0};
  eng::MakeLight(BodyLights.Number(kStar + kPlain));
  PlacePlanet(kPlain, 200);
  // 200 percent with the tenth added is 220, and the position grows by the same 2.2: 300 becomes
  // 660 and 400 becomes 880. The shell below stays at 200, hence at 600 and 800.
  const double X = 220 * w * K * B;
  ExpectScale(Body(kPlain), X, X * 0.97, X);
  ExpectAt(Body(kPlain), {660, 0, 880});
  ExpectScale(BodyEffectObjects.Number(12 + 2), 220, 220, 220);     // inner sky shell
  ExpectScale(BodyEffectObjects.Number(12 + 1), 220, 220 * 0.97, 220);
  ExpectScale(BodyEffectObjects.Number(12), 220 * 0.97, 220 * 0.97, 220 * 0.97);  // q is 3 below 100
  ExpectAt(BodyEffectObjects.Number(12), {660, 0, 880});
  const double shell = 200 * w * K * 1.2f * B;
  ExpectScale(CloudShellObjects.Number(kStar + kPlain), shell, shell * 0.97, shell);
  ExpectAt(CloudShellObjects.Number(kStar + kPlain), {600, 0, 800});
  // The lightning light stands 1.75 offsets from the centre, at 1.1 times the shell's percent.
  const plat::LightState& light = *plat::Light(BodyLights.Number(kStar + kPlain));
  EXPECT_FLOAT_EQ(light.position.x, float((17.5 + 300) * 2.2));
  const double halo = 420 / 100.0 * w * 14 * K * B * 81;
  ExpectScale(HaloBodyObjects.Number(kStar + kPlain), halo, halo, halo);

  // A ringed body: ring at the margin; with shadows on and a ring no margin at all.
  PlacePlanet(kRinged, 200);
  // The ringed body has radius 0.5, so ring and body share one expected size; the margin makes it
  // 220 percent, and switching shadows on brings it back to 200.
  double R = 220 * w * K * 0.5 * B;
  ExpectScale(RingObjects.Number(kStar + kRinged), R, R * 0.97, R);
  ShadowsOn = 1;
  PlacePlanet(kRinged, 200);
  R = 200 * w * K * 0.5 * B;
  ExpectScale(RingObjects.Number(kStar + kRinged), R, R * 0.97, R);
  ExpectScale(Body(kRinged), R, R * 0.97, R);
}

TEST_F(SizePercentTest, ABodyOfAnotherStarGrowsToATenthOfItsPeriapsisAtMost) {
  const double unit = w * K * 1.0 * B;
  // A tenth of this periapsis equals the body's size at 500 percent, so the requested 1000 is cut
  // to 500 and the margin then gives 550.
  OrbitPeriapsis[kPlain] = float(10 * 500 * unit);
  PlacePlanet(kPlain, 1000);
  const double X = 550 * unit;  // capped at 500, then the margin
  ExpectScale(Body(kPlain), X, X * 0.97, X);
  EXPECT_EQ(LargestSizePercent, 1000.0f);  // the bookkeeping keeps the percent as passed
}

TEST_F(SizePercentTest, ASolarPlanetsFirstMoonNumbersItsOuterRadiusOneAndItsLightTwo) {
  EnteredSystemStar = 0;
  StarCatalog.firstPlanet[0] = 121;
  StarCatalog.planetCount[0] = 11;
  SetStar(0, {0, 0, 0});
  // Row 126 lies inside the eleven rows from 121. The star is at the origin, so a body's x is also
  // its distance from the light.
  Row(126, 17, 0.84f, {100, 0, 0});
  PlanetCatalog.ringType[126] = 1;
  PlanetCatalog.firstMoon[126] = 7;
  PlanetCatalog.moonCount[126] = 2;
  PlanetStellarBodyOrdinal[126] = 5;
  MoonObjectRadius[7] = 2;
  MoonObjectRadius[8] = 3;
  MoonPosX[7] = 110, MoonPosY[7] = 0, MoonPosZ[7] = 0;
  MoonPosX[8] = 90, MoonPosY[8] = 0, MoonPosZ[8] = 0;
  RingShaderOn = 1;
  SoftShaderShadowsOn = 1;
  BodyObjectRadius[126] = 10;
  // Loaded under 4000 plus the body's ordinal, here 5, the number placement is expected to look
  // up; it has to be there before the call.
  RingEffect(4005);
  PlacePlanet(126, 100);
  EXPECT_EQ(RingEffectNumber, 4005);
  EXPECT_FLOAT_EQ(Value(4005, "outerRadius_moon1"), 2 * 1.03f);
  EXPECT_FLOAT_EQ(Value(4005, "outerRadius_moon2"), 3 * 1.03f);
  EXPECT_FLOAT_EQ(Value(4005, "lightToPlanet_2"), 110);
  EXPECT_FLOAT_EQ(Value(4005, "lenLightToPlanet_2"), 110);
  EXPECT_FLOAT_EQ(Value(4005, "lightToPlanet_3"), 90);
  EXPECT_EQ(Value(4005, "lightToPlanet_1"), 0);  // never written
  // The object radius 10 enlarged by 1.03, the same factor the two moons' radii get above.
  EXPECT_FLOAT_EQ(Value(4005, "outerRadius"), 10.3f);
  EXPECT_FLOAT_EQ(Value(4005, "innerPenumbraRecip"), 0.5f);
  EXPECT_FLOAT_EQ(Value(4005, "escala"), float(100 * 100 / 75000.0));
}

TEST_F(SizePercentTest, AStarTargetIsPlacedAgainOnlyWhenItWouldGrow) {
  SelectedObject.kind = kTargetStar;
  PlacePlanet(kPlain, 1000);  // real orbit sizes: the star takes 0.01 of 1000
  EXPECT_EQ(StarShownEnlarged[kStar], 1);
  EXPECT_FLOAT_EQ(StarShownSizePercent[kStar], 10);
  StarShownSizePercent[kStar] = 77;  // what it shows now
  PlacePlanet(kPlain, 2000);         // 0.01 x 2000 = 20 is below 77: not placed again
  EXPECT_FLOAT_EQ(StarShownSizePercent[kStar], 77);
  // 0.01 x 9000 = 90 exceeds the 77 on show, so this time the star is placed again.
  PlacePlanet(kPlain, 9000);
  EXPECT_FLOAT_EQ(StarShownSizePercent[kStar], 90);
}

TEST_F(SizePercentTest, NothingHappensOutsideTheSystemOrForAPercentThatIsNoNumber) {
  // A scale no placement would produce, so any call that touched the body would be seen.
  eng::ScaleObject(Body(kPlain), 7, 7, 7);
  PlacePlanet(kPlain, std::nanf(""));
  PlacePlanet(kPlain, INFINITY);
  // Row 13 comes right after the last row of the system, the nearest index that must be refused.
  PlacePlanet(kStarRow + 1, 300);  // a row outside the system
  EnteredSystemStar = -1;
  PlacePlanet(kPlain, 300);
  PlaceMoon(kMoonA, 300, 1);
  ExpectScale(Body(kPlain), 7, 7, 7);
  EXPECT_EQ(LargestSizePercent, 100.0f);
  EXPECT_EQ(ShownSizeOn, 0);
}

// ---- Moons ----

TEST_F(SizePercentTest, AMoonIsNeverShownSmallerThanItsPlanet) {
  // The request of 150 is below the planet's 400, so 400 is taken and the margin makes 440; the
  // position grows by 4.4 to match.
  BodyShownSizePercent[kPlain] = 400;
  PlaceMoon(kMoonA, 150, 1);
  EXPECT_FLOAT_EQ(MoonShownSizePercent[kMoonA], 440);
  const double X = 440 * w * K * 0.1f * B;
  ExpectScale(MoonObjects.Number(kMoonA), X, X * 0.97, X);
  ExpectAt(MoonObjects.Number(kMoonA), {310 * 4.4, 0, 400 * 4.4});
  // The moon the camera is nearest, at 1.1 times its planet's percent or more: as passed.
  BodyShownSizePercent[kPlain] = 100;
  NearestObject = {kTargetMoon, kMoonA, 1, 0};
  // The limit is 1.1 x 100 = 110, and 150 is above it, so no margin is added.
  PlaceMoon(kMoonA, 150, 1);
  EXPECT_FLOAT_EQ(MoonShownSizePercent[kMoonA], 150);
  PlaceMoon(kMoonA, 105, 1);  // below 1.1 x 100: enlarged with the margin
  EXPECT_FLOAT_EQ(MoonShownSizePercent[kMoonA], 115.5f);
}

TEST_F(SizePercentTest, ARingedMoonsShaderGetsItsPlanetAndTheNextRowAsLights) {
  MoonCatalog.ringType[kMoonA] = 1;
  MoonStellarBodyOrdinal[kMoonA] = 4;
  MoonObjectRadius[kMoonA] = 2;
  RingShaderOn = 1;
  SoftShaderShadowsOn = 1;
  Sphere(MoonRingObjects.Number(kMoonA));
  RingEffect(4004);
  // Gives the next row an orbit to solve. Placing the moon moves that row for a while to find the
  // second light, and these values must survive it.
  PlanetCatalog.orbitRadius[kRinged] = 2.5f;
  PlanetCatalog.period[kRinged] = 400;
  ItemCursor = kStar;
  // The next row at right angles to the planet as seen from the moon: d = 0.1, raised to 0.4.
  PlanetPosX[kRinged] = 310, PlanetPosY[kRinged] = -10, PlanetPosZ[kRinged] = 400;
  PlaceMoon(kMoonA, 100, 1);
  // 0.4 to the fifth power is 0.01024, so the expected value is 0.01024 / 20 = 0.000512.
  EXPECT_FLOAT_EQ(Value(4004, "innerPenumbraRecip"), float(1 / (2 * 1.0 * 10 / std::pow(0.4, 5))));
  EXPECT_FLOAT_EQ(Value(4004, "outerPenumbraRecip"), 0.5f);
  EXPECT_FLOAT_EQ(Value(4004, "lightToPlanet"), 10);
  EXPECT_FLOAT_EQ(Value(4004, "lightPosition"), 300);
  // The next row holds its own orbit position again, its orbit radius as it was.
  EXPECT_EQ(PlanetCatalog.orbitRadius[kRinged], 2.5f);
  double x = PlanetPosX[kRinged], y = PlanetPosY[kRinged], z = PlanetPosZ[kRinged];
  // Solving the orbit anew must give exactly the position already stored, which shows the row was
  // left at its own orbit and not at the borrowed place.
  SolvePlanetOrbit(kRinged);
  EXPECT_EQ(PlanetPosX[kRinged], x);
  EXPECT_EQ(PlanetPosY[kRinged], y);
  EXPECT_EQ(PlanetPosZ[kRinged], z);
  EXPECT_NE(Value(4004, "lightToPlanet_2"), 0);
}

TEST_F(SizePercentTest, ARingedMoonOfTheLastRowHasNoSecondLight) {
  const int star = 41, row = 722, moon = 30;
  StarCatalog.firstPlanet[star] = row;
  StarCatalog.planetCount[star] = 1;
  EnteredSystemStar = star;
  Row(row, 5, 1, {0, 0, 0});
  PlanetCatalog.firstMoon[row] = moon;
  PlanetCatalog.moonCount[row] = 1;
  MoonRow(moon, 5, {5, 0, 0});
  MoonCatalog.planetRow[moon] = row;
  MoonCatalog.ringType[moon] = 1;
  RingShaderOn = 1;
  // Row 723 follows the system's single row 722. The 7 is a marker: if the call took 723 for the
  // next planet, the value could change.
  PlanetCatalog.orbitRadius[723] = 7;
  RingEffect(4000);
  PlaceMoon(moon, 100, 1);
  EXPECT_EQ(PlanetCatalog.orbitRadius[723], 7);
  EXPECT_EQ(Value(4000, "lightToPlanet_2"), 0);
  // A non-zero constant shows that the effect was written at all, so the zero of the second light
  // above means it was left out.
  EXPECT_NE(Value(4000, "escala"), 0);
}

TEST_F(SizePercentTest, StarsFollowTheirMoonsOnlyInOtherSystems) {
  // The star is a planet row of its system: placed with the moon's percent as passed.
  StarPlanetRow[kStar] = kStarRow;
  PlaceMoon(kMoonA, 300, 1);
  EXPECT_EQ(StarShownEnlarged[kStar], 1);
  // 0.01 x 300 = 3, from the percent as passed; with the margin it would be 3.3. MoonStarPercent
  // does hold the enlarged 330.
  EXPECT_FLOAT_EQ(StarShownSizePercent[kStar], 3);
  EXPECT_FLOAT_EQ(MoonStarPercent, 330);
  // The Sun's system never places its star from a moon.
  EnteredSystemStar = 0;
  StarCatalog.firstPlanet[0] = kPlain;
  StarCatalog.planetCount[0] = 1;
  StarPlanetRow[0] = kStarRow;
  OrdinaryBodyCount[0] = 1;
  PlaceMoon(kMoonA, 500, 1);
  EXPECT_EQ(StarShownEnlarged[0], 0);
  // The value was 330 after the first half, so the call has to set it back to 0, not merely leave
  // it alone.
  EXPECT_EQ(MoonStarPercent, 0);
}

// ---- The star ----

TEST_F(SizePercentTest, AStarAboveOneHundredPercentIsShownSmallerInRealOrbits) {
  // 5000 is above 100, so with real orbits the star takes 0.01 of it, 50 percent, and stands at
  // half its distance: 1000 becomes 500.
  PlaceStar(kStar, 5000);
  EXPECT_FLOAT_EQ(StarShownSizePercent[kStar], 50);
  ExpectAt(StarObjects.Number(kStar), {500, 0, 0});
  ExpectAt(StarShellObjects.Number(kStar), {550, 0, 0});  // part factor 1.1
  const plat::LightState& own = *plat::Light(kStar + 1);
  EXPECT_FLOAT_EQ(own.position.x, 500 * 110);
  EXPECT_FLOAT_EQ(own.range, float(0.5 * 100 * 55000));
  EXPECT_FLOAT_EQ(plat::Light(0)->position.x, 500 * 110);
  // In the other orbit mode the hundredth does not apply; the percent gets the margin instead,
  // 5000 x 1.1 = 5500.
  OrbitSizeMode = 1;
  PlaceStar(kStar, 5000);
  EXPECT_FLOAT_EQ(StarShownSizePercent[kStar], 5500);
  OrbitSizeMode = 0;
  // At exactly 100 neither the reduction nor the margin applies, so the star has its plain size
  // while shell and flare plane stand at twice its distance.
  PlaceStar(kStar, 100);
  ExpectAt(StarShellObjects.Number(kStar), {2000, 0, 0});  // part factor 2.0
  ExpectAt(FlarePlaneObject, {2000, 0, 0});
  const double base = w * 1 * B;
  ExpectScale(StarObjects.Number(kStar), 100 * K2 * base, 100 * K2 * base, 100 * K2 * base);
}

TEST_F(SizePercentTest, AStarThatIsABodyOfItsSystemStandsAtThatRow) {
  StarPlanetRow[kStar] = kStarRow;
  PlanetApparentSize[kStarRow] = 12;
  PlaceStar(kStar, 100);
  ExpectAt(StarObjects.Number(kStar), {-50, 0, 0});
  // Standing at the row moves the object only; the star's catalogue position must stay at 1000.
  EXPECT_EQ(StarCatalog.x[kStar], 1000);
  const double base = w * 2 * B;  // the row's radius
  EXPECT_FLOAT_EQ(Obj(StarObjects.Number(kStar)).sx, float(100 * K2 * base));
}

TEST_F(SizePercentTest, OnlyEruptiveCataclysmicAndRotatingVariablesAreDeformed) {
  // The factors are set before the undeformed types too, so their plain size shows that the type
  // decides and not the factors.
  VariableSizeFactor = 1.5f;
  PulseEquatorFactor = 0.5f;
  const double plain = 100 * K2 * w * 1 * B;
  for (int type : {2, 3}) {
    StarCatalog.variableType[kStar] = type;
    PlaceStar(kStar, 100);
    EXPECT_FLOAT_EQ(Obj(StarObjects.Number(kStar)).sx, float(plain)) << type;
  }
  StarCatalog.variableType[kStar] = 4;
  StarCatalog.variableFactor[kStar] = 0.2f;
  PlaceStar(kStar, 100);
  // Width and height each take one factor against the plain size, 1.5 and 0.5; they are not
  // multiplied together.
  EXPECT_FLOAT_EQ(Obj(StarObjects.Number(kStar)).sx, float(plain * 1.5));
  EXPECT_FLOAT_EQ(Obj(StarObjects.Number(kStar)).sy, float(plain * 0.5));
}

TEST_F(SizePercentTest, ACoronaAtZeroDistanceKeepsItsPlainSize) {
  CoronaEffectLevel = 1;
  CoronaLayerCount = 1;
  CoronaLayerSizes[0][0] = 1;
  StarApparentSize[kStar] = 300;
  // The zero distance is the edge case: a size derived by dividing by it would not be finite. The
  // expected scale is the plain 100 x 0.001 x 1.1 x 2 = 0.22.
  StarDistanceSq[kStar] = 0;
  DayNumber = 0;
  Sphere(CoronaStarObject(kStar, 1));
  PlaceStar(kStar, 100);
  EXPECT_FLOAT_EQ(Obj(CoronaStarObject(kStar, 1)).sx, float(100 * 1 * 1 * B * 1.1 * w));
}

// ---- Keeping the camera outside ----

TEST_F(SizePercentTest, TheCameraIsKeptOnTheSurfaceOfTheNearestBody) {
  CameraNearRange = 1;
  // Exactly on the surface: nothing moves.
  NearestObject = {kTargetPlanet, kPlain, 500.0 * 500, 500};
  KeepCameraOutsideBodies();
  EXPECT_EQ(PlanetPosX[kPlain], 300);
  EXPECT_EQ(CameraStep.x, 0);
  // Inside the Earth: held at 0.9999 of its radius, the whole system moved.
  EnteredSystemStar = 0;
  StarCatalog.firstPlanet[0] = 121;
  StarCatalog.planetCount[0] = 11;
  Row(kEarthRow, 17, 1, {0, 0, 2});
  // A second body away from the camera, to show that the push of 9.999 - 2 = 7.999 is added to the
  // whole system: 50 becomes 57.999.
  Row(124, 16, 1, {0, 0, 50});
  NearestObject = {kTargetPlanet, kEarthRow, 4, 10};
  KeepCameraOutsideBodies();
  EXPECT_NEAR(PlanetPosZ[kEarthRow], 9.999, 1e-12);
  EXPECT_NEAR(PlanetPosZ[124], 57.999, 1e-12);
  EXPECT_NEAR(PlanetDistanceSq[kEarthRow], 9.999 * 9.999, 1e-9);
  EXPECT_NEAR(CameraStep.z, 7.999, 1e-12);
  KeepCameraOutsideBodies();  // a second placement in the same frame pushes no more
  EXPECT_NEAR(PlanetPosZ[kEarthRow], 9.999, 1e-12);
}

TEST_F(SizePercentTest, StarsKeepTheNearRangeWhiteDwarfsTheirBareRadius) {
  CameraNearRange = 1;
  CameraStep = {};
  SetStar(kStar, {0, 2, 0});
  SetStar(7, {5, 5, 5});
  NearestObject = {kTargetStar, kStar, 4, 10};
  KeepCameraOutsideBodies();
  // Radius 10 plus the near range 1 gives 11. The push of 9 reaches the other star as well, from 5
  // to 14.
  EXPECT_NEAR(StarCatalog.y[kStar], 11, 1e-5);
  EXPECT_NEAR(StarCatalog.y[7], 14, 1e-5);
  EXPECT_EQ(CameraStepStart.y, 0);  // the push is taken once
  // A stellar body keeps the near range, a white dwarf its bare radius.
  PlanetCatalog.kind[kStarRow] = 50;
  for (int dwarf : {0, 1}) {
    PlanetWhiteDwarfBody[kStarRow] = uint8_t(dwarf);
    // The row is put back inside the radius for each pass, since the previous push has moved it
    // out.
    Row(kStarRow, 50, 1, {3, 0, 0});
    NearestObject = {kTargetPlanet, kStarRow, 9, 10};
    KeepCameraOutsideBodies();
    EXPECT_NEAR(PlanetPosX[kStarRow], dwarf ? 10 : 11, 1e-12) << dwarf;
  }
}

TEST_F(SizePercentTest, NothingIsPushedInSpaceshipModeForDeepSkyOrAtTheCentre) {
  // Recorded as distance 1 inside a radius of 500, so a push would follow if spaceship mode did
  // not prevent it.
  NearestObject = {kTargetPlanet, kPlain, 1, 500};
  SpaceshipModeActive = 1;
  KeepCameraOutsideBodies();
  EXPECT_EQ(PlanetPosX[kPlain], 300);
  SpaceshipModeActive = 0;
  NearestObject = {kTargetNebula, 3, 1, 500};
  KeepCameraOutsideBodies();
  EXPECT_EQ(PlanetPosX[kPlain], 300);
  Row(kPlain, 5, 1, {0, 0, 0});  // the body's centre at the camera: no direction to push in
  NearestObject = {kTargetPlanet, kPlain, 0, 500};
  KeepCameraOutsideBodies();
  EXPECT_EQ(PlanetPosX[kPlain], 0);
  EXPECT_EQ(CameraStep.x, 0);
  // Checked on another body because a push computed from a zero-length direction would spread to
  // the whole system.
  EXPECT_FALSE(std::isnan(PlanetPosX[kRinged]));
}

// ---- True size ----

TEST_F(SizePercentTest, OnlyEnlargedBodiesArePlacedAgain) {
  PlacePlanet(kPlain, 300);
  // The enlarged flag and percent are set by hand, as they are what ResetEnlargedBodies goes by.
  BodyShownEnlarged[kPlain] = 1;
  BodyShownSizePercent[kPlain] = 300;
  // Not flagged as enlarged, so the object must keep this scale, although its recorded percent of
  // 250 is still put back to 100.
  eng::ScaleObject(Body(kRinged), 123, 123, 123);
  BodyShownSizePercent[kRinged] = 250;
  MoonShownEnlarged[kMoonA] = 1;
  MoonShownSizePercent[kMoonA] = 330;
  MoonShownEnlarged[kMoonB] = 1;  // kind 50, no white dwarf: left as it is
  MoonShownSizePercent[kMoonB] = 330;
  ResetEnlargedBodies(kStar);
  const double X = 100 * w * K * B;
  ExpectScale(Body(kPlain), X, X * 0.97, X);
  ExpectScale(Body(kRinged), 123, 123, 123);
  for (int r : {kPlain, kRinged, kStarRow}) EXPECT_EQ(BodyShownSizePercent[r], 100) << r;
  EXPECT_EQ(BodyShownEnlarged[kPlain], 0);
  EXPECT_EQ(MoonShownEnlarged[kMoonA], 0);
  EXPECT_EQ(MoonShownSizePercent[kMoonA], 100);
  EXPECT_EQ(MoonShownEnlarged[kMoonB], 1);
  EXPECT_EQ(MoonShownSizePercent[kMoonB], 330);
}

TEST_F(SizePercentTest, ASystemWithoutBodiesPutsBackOnlyItsStar) {
  OrdinaryBodyCount[kStar] = 0;
  HasStellarBodies[kStar] = 0;
  StarShownEnlarged[kStar] = 1;
  // Flagged on purpose: with both body counts at 0 the rows are not visited, so this flag must
  // still be 1 afterwards, while the star returns to 100.
  BodyShownEnlarged[kPlain] = 1;
  ResetEnlargedBodies(kStar);
  EXPECT_EQ(StarShownEnlarged[kStar], 0);
  EXPECT_FLOAT_EQ(StarShownSizePercent[kStar], 100);
  EXPECT_EQ(BodyShownEnlarged[kPlain], 1);
}

}  // namespace
