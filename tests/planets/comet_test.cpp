// The comet's frame on the built Solar System packs (skipped while the media build has not
// written them): its shown size, its spin, its tail turned from the Sun and its stream by
// distance from the Sun, each with its comet placed by hand.
#include <gtest/gtest.h>

#include <cmath>

#include "catalogue/catalogue.h"
#include "catalogue/state.h"
#include "core/services/resource_plan.h"
#include "core/services/state.h"
#include "navigation/state.h"
#include "planets/planets.h"
#include "planets/state.h"
#include "platform/engine/engine.h"
#include "platform/engine/objects.h"
#include "platform/engine/particles.h"
#include "stars/state.h"
#include "support/required.h"
#include "support/run_packs.h"
#include "support/suns_system.h"
#include "support/temp_workdir.h"

namespace {

constexpr int kRow = 130;

class CometTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ORVEX_SKIP_UNLESS(testing_support::LinkRunPacks(), "no built Solar System packs");
    plat::Init({plat::Renderer::Null});
    eng::SetSyncRate(0);
    testing_support::LoadSunsSystem(true);
    SceneScale = 100000;
    OrbitScale = 4000;
    DayNumber = 0;
    CometEmissionRamp = 0;
    BodyShownEnlarged[kRow] = 0;
    Place(20000, 0, 0, 1e12);
  }
  void TearDown() override { plat::Shutdown(); }

  // The comet at (x, y, z) from the Sun at the origin, the camera distanceSq away.
  static void Place(double x, double y, double z, double distanceSq) {
    PlanetPosX[kRow] = x, PlanetPosY[kRow] = y, PlanetPosZ[kRow] = z;
    PlanetDistanceSq[kRow] = distanceSq;
  }
  // The camera distance at which the comet's percent is s.
  static double DistanceForPercent(double s) {
    return PlanetCatalog.radius[kRow] * 10000 * BodyScale * 100 * double(11.2089099884f) * 100 / s;
  }
  static const plat::EmitterState& Stream() { return *plat::Emitter(CometTailEmitter); }

  testing_support::TempWorkdir dir_;
};

TEST_F(CometTest, ShownEnlargedOnlyAbovePercentHundredAndPutBackOnce) {
  struct Case {
    double percent;
    bool enlarged;
  };
  const Case cases[] = {{400, true}, {100, false}, {250, true}, {50, false}};
  for (const Case& c : cases) {
    const double d = DistanceForPercent(c.percent);
    Place(3000, 200, -500, d * d);
    UpdateSpecialObjects();
    EXPECT_NEAR(CurrentShownPercent, c.percent, 1e-3 * c.percent) << c.percent;
    EXPECT_EQ(BodyShownEnlarged[kRow], c.enlarged ? 1 : 0) << c.percent;
    EXPECT_FLOAT_EQ(BodyShownSizePercent[kRow], c.enlarged ? float(c.percent) : 100.0f) << c.percent;
    // Enlarged, the comet moves out along its line of sight; at true size it stands at P.
    const double x = eng::ObjectPositionX(CometNucleusObject), z = eng::ObjectPositionZ(CometNucleusObject);
    if (c.enlarged) {
      EXPECT_GT(x, 3000 * 1.5) << c.percent;
      EXPECT_NEAR(z / x, -500.0 / 3000, 1e-4) << c.percent;
    } else {
      EXPECT_NEAR(x, 3000, 0.01) << c.percent;
      EXPECT_NEAR(z, -500, 0.01) << c.percent;
    }
  }
  // A comet at the camera is not enlarged without bound.
  Place(3000, 200, -500, 0);
  UpdateSpecialObjects();
  EXPECT_TRUE(std::isfinite(CurrentShownPercent));
}

TEST_F(CometTest, SpinsOneTurnInAboutTwoDays) {
  const int reference = 999990;
  eng::MakeObjectBox(reference, 1, 1, 1);
  for (double day : {0.0, -1.0, 3.25}) {
    DayNumber = day;
    eng::RotateObject(CometNucleusObject, 0, 0, 0);
    eng::RotateObject(reference, 0, 0, 0);
    UpdateSpecialObjects();
    double expected = day * 166.1538;
    expected = std::fmod(expected, 360);
    if (expected < 0) expected += 360;
    if (day == -1) {
      EXPECT_NEAR(expected, 193.8462, 1e-9);
    }
    eng::TurnObjectLeft(reference, float(expected));
    EXPECT_NEAR(eng::ObjectAngleY(CometNucleusObject), eng::ObjectAngleY(reference), 1e-3) << day;
  }
}

TEST_F(CometTest, StreamStartsBehindTheTailAwayFromTheSun) {
  StarCatalog.x[0] = 100, StarCatalog.y[0] = -50, StarCatalog.z[0] = 300;
  Place(2100, 950, 300, 1e12);
  UpdateSpecialObjects();
  const double dx = 2000, dy = 1000, len = std::sqrt(dx * dx + dy * dy), back = 25 * BodyScale;
  EXPECT_NEAR(Stream().x, 2100 + back * dx / len, 0.05);
  EXPECT_NEAR(Stream().y, 950 + back * dy / len, 0.05);
  EXPECT_NEAR(Stream().z, 300, 0.05);
  EXPECT_TRUE(Stream().shown);
  // The emitter's axis is the tail's, turned a quarter up: it points at the Sun.
  float ux = 0, uy = 0, uz = 0;
  plat::EmitterDirection(Stream(), ux, uy, uz);
  EXPECT_LT((ux * dx + uy * dy) / len, -0.99);
  EXPECT_NEAR(eng::ObjectPositionX(CometEnvelopeObject), 2100, 0.01);
}

// The stream's particles fall away from the Sun, whichever side of the comet it stands on
// (they fell down the scene's y before).
TEST_F(CometTest, StreamParticlesFallAwayFromTheSun) {
  for (double side : {1.0, -1.0}) {
    SCOPED_TRACE(side);
    plat::Emitter(CometTailEmitter)->particles.clear();
    StarCatalog.x[0] = 100, StarCatalog.y[0] = -50, StarCatalog.z[0] = 300;
    Place(100 + side * 2000, -50 + side * 1000, 300 - side * 500, 1e12);
    for (int frame = 0; frame < 8; ++frame) {
      UpdateSpecialObjects();
      plat::SimulateParticles();
    }
    const double ux = -side * 2000, uy = -side * 1000, uz = side * 500, l = std::sqrt(ux * ux + uy * uy + uz * uz);
    int moving = 0;
    for (const plat::Particle& p : Stream().particles) {
      const double v = std::sqrt(double(p.vx) * p.vx + double(p.vy) * p.vy + double(p.vz) * p.vz);
      if (p.age == 0) continue;
      ++moving;
      EXPECT_NEAR(v, 0.5 * p.age, 1e-4);
      EXPECT_LT((p.vx * ux + p.vy * uy + p.vz * uz) / (l * v), -0.999);
    }
    EXPECT_GT(moving, 0);
  }
}

TEST_F(CometTest, StreamFadesInOverFourFramesOnceActive) {
  // Activity 3 exactly is off; just above it the emission ramps 0, 1, 2, 3 and then A / 4 + 5.
  OrbitScale = 3000;
  Place(10000, 0, 0, 1e12);
  UpdateSpecialObjects();
  EXPECT_EQ(Stream().emission, 0);
  EXPECT_EQ(CometEmissionRamp, 0);
  EXPECT_TRUE(Stream().shown);
  EXPECT_EQ(Stream().life, 1);
  Place(9990, 0, 0, 1e12);
  const float activity = float(3000 * 10 / 9990.0f);
  for (int frame = 0; frame < 6; ++frame) {
    UpdateSpecialObjects();
    EXPECT_EQ(Stream().emission, frame < 4 ? frame : int(activity / 4 + 5)) << frame;
  }
  EXPECT_NEAR(Stream().size, (activity / 2 + 5) / 1000, 1e-7);
  // Near the Sun the stream lives longer and is thicker.
  Place(500, 0, 0, 1e12);
  UpdateSpecialObjects();
  EXPECT_EQ(Stream().life, 20);
  EXPECT_EQ(Stream().emission, 20);
  // Off again for one frame: the ramp starts over.
  Place(20000, 0, 0, 1e12);
  UpdateSpecialObjects();
  EXPECT_EQ(CometEmissionRamp, 0);
  Place(500, 0, 0, 1e12);
  UpdateSpecialObjects();
  EXPECT_EQ(Stream().emission, 0);
}

TEST_F(CometTest, InactiveStreamHiddenOnlyFromOrbitScaleTenThousand) {
  struct Case {
    double orbitScale;
    bool shown;
  };
  for (const Case& c : {Case{9999, true}, Case{10000, false}}) {
    OrbitScale = c.orbitScale;
    Place(40000, 0, 0, 1e12);  // activity 2.5
    UpdateSpecialObjects();
    EXPECT_EQ(Stream().shown, c.shown) << c.orbitScale;
    if (c.shown) {
      EXPECT_EQ(Stream().emission, 0);
    }
  }
  // At the Sun's centre the activity stays finite.
  OrbitScale = 4000;
  Place(0, 0, 0, 1e12);
  UpdateSpecialObjects();
  EXPECT_EQ(Stream().life, int(4000 * 10 / 3));
}

TEST_F(CometTest, FarCometHidesItsStreamAndMarksNothing) {
  TargetState t;
  t.hostStar = 0;
  t.kind = kTargetPlanet;
  t.planetOrdinal = kRow - StarCatalog.firstPlanet[0] + 1;
  t.index = CometNucleusObject;
  SelectedObject = t;
  ArrivedTarget = t.index;
  CameraMode = 2;
  ExploredFlags[kExploredPlanets + kRow] = 0;
  eng::SetParticleEmitterDirection(CometTailEmitter, 1, 2, 3);
  Place(50000, 0, 0, 1e12);  // half a SceneScale from the camera
  UpdateSpecialObjects();
  EXPECT_FALSE(Stream().shown);
  EXPECT_EQ(Stream().directionX, 1);
  EXPECT_EQ(Stream().directionZ, 3);
  EXPECT_EQ(ExploredFlags[kExploredPlanets + kRow], 0);
  Place(49990, 0, 0, 1e12);
  UpdateSpecialObjects();
  EXPECT_NE(ExploredFlags[kExploredPlanets + kRow], 0);
  // Arrived at another body: nothing is marked.
  ExploredFlags[kExploredPlanets + kRow] = 0;
  ArrivedTarget = BodyObjects.Number(125);
  UpdateSpecialObjects();
  EXPECT_EQ(ExploredFlags[kExploredPlanets + kRow], 0);
}

}  // namespace
