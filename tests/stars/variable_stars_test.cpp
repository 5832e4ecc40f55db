// Variable stars without a window, on a seeded Random and fixed day numbers: the colour and
// magnitude through the cycle, the irregular period's easing, the pulse floor, the axes a
// pulsating star is scaled on, the flare sizes of multiple members and the jet cone.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "catalogue/catalogue.h"
#include "catalogue/state.h"
#include "core/services/resource_plan.h"
#include "core/services/state.h"
#include "planets/state.h"
#include "platform/engine/engine.h"
#include "platform/engine/sound.h"
#include "stars/star_field_fixture.h"
#include "stars/stars.h"
#include "stars/state.h"

namespace {

constexpr int kStar = 50;

class VariableStarsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::Init({plat::Renderer::Null, 320, 240, 32});
    testing_support::SetUpSky(320, 240);
    eng::Randomize(7);
    BodyScale = 1e-3;
    SphereUnitScale = 1;
    ShownSizePercent = 100;
    CameraFov = 55;
    Make(kStar, 4, 0.5f, 100);
  }
  void TearDown() override { plat::Shutdown(); }
  // A variable star 1000 units ahead with its sphere, of the type, amplitude and period.
  void Make(int s, int type, float factor, float period) {
    StarColumns& c = StarCatalog;
    c.variableType[s] = type;
    c.variableFactor[s] = factor;
    c.variablePeriod[s] = period;
    c.variableEpoch[s] = 0;
    c.rotationPeriod[s] = 25;
    c.oblateness[s] = 100;
    c.radius[s] = 1;
    c.z[s] = 1000;
    StarDistanceSq[s] = 1e6;
    IrregularPeriod[s] = IrregularPeriodTarget[s] = 60;
    if (!eng::ObjectExists(StarObjects.Number(s))) eng::MakeObjectSphere(StarObjects.Number(s), 2, 8, 8);
    ItemCursor = s;
  }
  const plat::ObjectState& Sphere(int s = kStar) { return *plat::Object(StarObjects.Number(s)); }
};

}  // namespace

TEST_F(VariableStarsTest, ColourAndMagnitudeArePlainAtTheEpochAndFullestAtHalfAPeriod) {
  MagnitudeSwing[kStar] = 1.3f;
  BrightPhaseMagnitude[kStar] = -5.0f;
  struct Case {
    double day;
    double colourFactor, magnitude;
  } cases[] = {{0, 1, -5.0}, {50, 1.5 * 1.5, -3.7}, {100, 1, -5.0}, {150, 1.5 * 1.5, -3.7}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.day);
    DayNumber = k.day;
    StarWorkColour[0] = StarWorkColour[1] = StarWorkColour[2] = 100;
    ItemCursor = kStar;
    ApplyVariableToColour();
    EXPECT_NEAR(StarWorkColour[0], 100 * k.colourFactor, 1e-3);
    ApplyVariableToMagnitude();
    EXPECT_NEAR(StarAbsoluteMagnitude[kStar], k.magnitude, 1e-5);
  }
}

TEST_F(VariableStarsTest, BetelgeuseSwingsByItsTableAmplitudeOverHalfItsPeriod) {
  const int betelgeuse = 6027;
  StarCatalog.variableType[betelgeuse] = 4;
  StarCatalog.variablePeriod[betelgeuse] = 2335;
  StarCatalog.variableEpoch[betelgeuse] = 0;
  StarCatalog.distance[betelgeuse] = 197;
  InitVariableStars();
  ComputeVariableRanges();
  EXPECT_NEAR(MagnitudeSwing[betelgeuse], 1.3, 1e-5);
  ItemCursor = betelgeuse;
  DayNumber = 0;
  ApplyVariableToMagnitude();
  const double bright = StarAbsoluteMagnitude[betelgeuse];
  DayNumber = 2335 / 2.0;
  ApplyVariableToMagnitude();
  EXPECT_NEAR(StarAbsoluteMagnitude[betelgeuse] - bright, 1.3, 1e-4);
}

TEST_F(VariableStarsTest, ATypeOutsideOneToFiveChangesNothingButTheApparentSize) {
  for (int type : {0, 6}) {
    SCOPED_TRACE(type);
    Make(kStar, type, 0.5f, 100);
    eng::ScaleObject(StarObjects.Number(kStar), 100, 100, 100);
    VariableSizeFactor = 1.25f;
    StarObjectRadius[kStar] = 10;
    StarApparentSize[kStar] = 0;
    AnimateVariableStar();
    EXPECT_FLOAT_EQ(Sphere().sx, 100);
    EXPECT_FLOAT_EQ(Sphere().ay, 0);
    EXPECT_FLOAT_EQ(VariableSizeFactor, 1.25f);
    // 20 units at 1000: 1.146 degrees of 55 on 240 rows.
    EXPECT_NEAR(StarApparentSize[kStar], 20.0 / 1000 * 57.3 * 240 / 55, 1e-3);
  }
}

TEST_F(VariableStarsTest, AnIrregularPeriodEasesWithoutNewTargetsAndNeverFallsBelowFifty) {
  // A large amplitude draws often (one chance in three) but eases in half a billion steps.
  Make(kStar, 4, 500, 0);
  IrregularPeriod[kStar] = 80;
  IrregularPeriodTarget[kStar] = 70;
  IrregularPeriodMoving[kStar] = 1;
  for (int k = 0; k < 300; ++k) {
    ItemCursor = kStar;
    ApplyVariableToColour();
    ASSERT_FLOAT_EQ(IrregularPeriodTarget[kStar], 70) << k;
  }
  // Arrived: the next draws give a target of Random(2) / 10, raised to 50.
  IrregularPeriod[kStar] = 70.005f;
  bool drawn = false;
  for (int k = 0; k < 300 && !drawn; ++k) {
    ItemCursor = kStar;
    ApplyVariableToColour();
    drawn = IrregularPeriodTarget[kStar] != 70;
  }
  ASSERT_TRUE(drawn);
  EXPECT_FLOAT_EQ(IrregularPeriodTarget[kStar], 50);
  EXPECT_EQ(IrregularPeriodMoving[kStar], 1);
  EXPECT_GE(IrregularPeriod[kStar], 50);
}

TEST_F(VariableStarsTest, ThePulseFloorAppliesOnlyToNegativeAmplitudes) {
  // At the epoch |cos| = 1: F = 1 + amplitude, floored ceil(-5 x amplitude) times below 0.6.
  auto floored = [](double f, int times) {
    for (int k = 0; k < times; ++k)
      if (f < 0.6) f = (1.6 - f) * f;
    return f;
  };
  struct Case {
    float amplitude;
    double factor;
  } cases[] = {{0.1f, 1.1}, {-0.1f, 0.9}, {-0.45f, floored(0.55, 3)}, {-0.5f, floored(0.5, 3)}};
  DayNumber = 0;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.amplitude);
    Make(kStar, 4, k.amplitude, 100);
    AnimateVariableStar();
    EXPECT_NEAR(VariableSizeFactor, k.factor, 1e-5);
  }
  EXPECT_GT(floored(0.5, 3), 0.5);
}

TEST_F(VariableStarsTest, APeriodicPulseScalesAllAxesAlikeAndAnIrregularOneSwapsItsFactorsByAmplitude) {
  DayNumber = 0;
  const double unit = 109.12272 * 1e-3;  // K C R B
  // With a period: one factor, F = 1.3.
  Make(kStar, 4, 0.3f, 100);
  AnimateVariableStar();
  EXPECT_NEAR(Sphere().sx, 1.3 * unit * 100, 1e-4);
  EXPECT_NEAR(Sphere().sy, 1.3 * unit * 100, 1e-4);
  EXPECT_NEAR(Sphere().sz, 1.3 * unit * 100, 1e-4);
  // Irregular, |amplitude| above 0.5: E on x and z, F on y. F = 1.6, E = 1.6 + 0.6 / 25.
  Make(kStar, 4, 0.6f, 0);
  IrregularPeriod[kStar] = 1e9f;  // phase 0 for a long while
  AnimateVariableStar();
  const double F = 1.6, E = 1.6 + 0.6 / 25;
  EXPECT_NEAR(Sphere().sx, E * unit * 100, 1e-3);
  EXPECT_NEAR(Sphere().sy, F * unit * 100, 1e-3);
  EXPECT_NEAR(Sphere().sz, E * unit * 100, 1e-3);
  // Irregular, 0.5 or less: F on x and z, E on y.
  Make(kStar, 4, 0.4f, 0);
  IrregularPeriod[kStar] = 1e9f;
  AnimateVariableStar();
  EXPECT_NEAR(Sphere().sx, 1.4 * unit * 100, 1e-3);
  EXPECT_NEAR(Sphere().sy, (1.4 + 0.4 / 25) * unit * 100, 1e-3);
  EXPECT_NEAR(VariableStarRadius[kStar], 1.4, 1e-5);
  EXPECT_NEAR(StarObjectRadius[kStar], Sphere().sx / 100, 1e-3);  // half of the 2-unit sphere
}

TEST_F(VariableStarsTest, AnEruptiveFurtherMemberLeavesTheFlareSizesAndACataclysmicOneSetsThem) {
  DayNumber = 0;
  const int other = 51;
  CompanionList[0] = other;
  CompanionList[1] = kStar;
  CompanionCount = 1;
  Make(kStar, 1, 0.5f, 100);
  StarCatalog.multipleCode[kStar] = 1;
  StarFlareSize1 = StarFlareSize2 = 7;
  AnimateVariableStar();
  EXPECT_EQ(StarFlareSize1, 7);
  EXPECT_EQ(StarParticleEmission, 5);
  Make(kStar, 5, 0.5f, 100);
  StarCatalog.multipleCode[kStar] = 1;
  AnimateVariableStar();
  EXPECT_NEAR(StarFlareSize1, 200 * VariableSizeFactor * 109.12272 * 1e-3, 1e-4);
  EXPECT_EQ(StarFlareSize2, StarFlareSize1);
  EXPECT_EQ(StarParticleEmission, 10);
  // The nearest member, or a single star, sets them when eruptive.
  CompanionList[0] = kStar;
  Make(kStar, 1, 0.5f, 100);
  StarCatalog.multipleCode[kStar] = 1;
  AnimateVariableStar();
  EXPECT_NEAR(StarFlareSize1, 100 * VariableSizeFactor * 109.12272 * 1e-3, 1e-4);
}

TEST_F(VariableStarsTest, ARotatoryStarMakesItsJetConeOnceHiddenAndTurnsItsJetsWithItsSpin) {
  Make(kStar, 3, 0.5f, 100);
  eng::MakeParticles(2, 0, 1, 1);
  eng::MakeParticles(4, 0, 1, 1);
  DayNumber = 1;
  AnimateVariableStar();
  ASSERT_TRUE(eng::ObjectExists(HelperConeObject));
  EXPECT_FALSE(plat::Object(HelperConeObject)->shown);
  const auto* cone = plat::Object(HelperConeObject);
  const float turned = Sphere().ay;
  DayNumber = 6;  // a fifth of the 25-day rotation on
  AnimateVariableStar();
  EXPECT_EQ(plat::Object(HelperConeObject), cone);
  EXPECT_NEAR(std::fmod(Sphere().ay - turned + 720, 360), 72, 1e-2);
  // Not scaled: the size factor only tints the star's light.
  EXPECT_NEAR(VariableSizeFactor, std::fabs(std::sin(6 * 180.0 / 100 * std::numbers::pi / 180)) * 0.5 + 1, 1e-5);
}

TEST_F(VariableStarsTest, AStarWithoutARotationPeriodDoesNotSpin) {
  Make(kStar, 2, 0.5f, 100);
  StarCatalog.rotationPeriod[kStar] = 0;
  for (double day : {1.0, 7.0, 300.0}) {
    DayNumber = day;
    AnimateVariableStar();
    EXPECT_NEAR(Sphere().ay, 0.5, 1e-4) << day;  // its variableFactor as a phase, no turn
    EXPECT_TRUE(std::isfinite(Sphere().ay));
  }
}

TEST_F(VariableStarsTest, ALargerStarSoundsLower) {
  plat::test::MakeBareSound(2);
  StarSound3D = 1;
  MusicActive = 1;
  SystemScale[0] = SystemScale[kStar] = 2;
  DayNumber = 0;
  Make(kStar, 4, 0.3f, 100);
  AnimateVariableStar();
  const double radius = StarObjectRadius[kStar];
  // The Sun's object 256 times smaller: the speed falls by 256^(1/8) = 2.
  StarObjectRadius[0] = float(radius / 256);
  AnimateVariableStar();
  EXPECT_NEAR(plat::Sound(2)->speedHz, 22050, 1);
  // Without 3D star sound it is left alone.
  StarSound3D = 0;
  plat::Sound(2)->speedHz = 44100;
  AnimateVariableStar();
  EXPECT_EQ(plat::Sound(2)->speedHz, 44100);
}
