// Gravity on the wind on the null renderer, one particle at a time: a body pulls it by its
// mass over its height above the surface squared, respawns it inside or on its surface and
// leaves it beyond 100 times the pool's reach; the emitter pulls its own wind back outside its
// radius; which bodies pull which pool of the near star and of a stellar body, and what
// pulls nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "catalogue/state.h"
#include "core/services/state.h"
#include "planets/state.h"
#include "platform/engine/engine.h"
#include "stars/stars.h"
#include "stars/state.h"
#include "support/stellar_bodies.h"
#include "support/temp_workdir.h"
#include "support/wind_packs.h"

namespace {

using testing_support::StellarBodies;
constexpr int kStar = StellarBodies::kStar;
// The near star listed as planet row 200 (kind 100); row 201 the body that pulls.
constexpr int kOwnRow = StellarBodies::kCompanion1, kBody = StellarBodies::kCompanion2;
constexpr float kR = 700;  // the star's object radius

void (*const kAttract[3])() = {nullptr, AttractStarWind2, AttractStarWind3};

class WindGravityTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_support::WriteWindPacks(dir_.path());
    plat::Init({plat::Renderer::Null, 320, 240, 32});
    eng::Randomize(118);
    testing_support::BuildStellarBodies();
    StarMoonRow[kStar] = 0;
    StarPlanetRow[kStar] = kOwnRow;
    PlanetCatalog.kind[kOwnRow] = kSystemStarKind;
    // The emitter at (0, 0, 10000), the body 5000 beside it; the moons far off.
    PlanetPosX[kOwnRow] = 0, PlanetPosY[kOwnRow] = 0, PlanetPosZ[kOwnRow] = 10000;
    PlanetPosX[kBody] = 5000, PlanetPosY[kBody] = 0, PlanetPosZ[kBody] = 10000;
    for (int m : {StellarBodies::kMoonCompanion, StellarBodies::kStarMoon}) MoonPosX[m] = 1e9;
    WindGravity2 = 1.5e-8f;
    WindGravity3 = 1.5e-9f;
    WindGravityOffset = 0;
    EmitterGravityDivisor = 1;
    CompanionStarsGravity = 1;
    EmitterGravity = 0;
    for (int pool : {1, 2}) Run(StarWindPool[pool], StarWindStarted[pool], pool == 2 ? 5 : 2.5f);
    StarWind3Shown = 1;
  }
  void TearDown() override { plat::Shutdown(); }
  // One slot in use, the pool started with that reach (in object radii).
  static void Run(StarWindPoolRecord& w, uint8_t& started, float outer) {
    w.particleCount = 1;
    w.outerFactor = outer;
    w.speed = 10;
    w.spreadDivisor = 20;
    w.sizeFactor = 0.1f;
    started = 1;
  }
  // The particle at an offset from the emitter, at rest.
  static WindParticle& Put(StarWindPoolRecord& w, float x, float y = 0, float z = 0) {
    w.particle[0] = {x, y, z, 0, 0, 0};
    return w.particle[0];
  }
  // The pull of a body of that mass at that distance from its centre (its radius r).
  static float BodyPull(float mass, float G, float distance, float r) {
    const float k = float((distance - r) / (WindGravityOffset + SceneScale));
    return mass * G / (k * k) * distance;
  }
  testing_support::TempWorkdir dir_;
};

}  // namespace

// ---- One particle, one body ----

TEST_F(WindGravityTest, ABodyPullsAParticleTowardsItRespawnsItInsideAndLeavesItFarOff) {
  const float rb = BodyObjectRadius[kBody], mass = PlanetCatalog.mass[kBody];
  const float reach = kR * 2.5f;
  struct Case {
    const char* name;
    float distance;  // from the body's centre, on the side of the emitter
    bool respawned, pulled;
  };
  const Case cases[] = {
      {"near it", 2000, false, true},
      {"inside it", 300, true, false},
      {"exactly on its surface", rb, true, false},
      {"just inside 100 x reach", 99.9f * reach, false, true},
      {"beyond 100 x reach", 100.1f * reach, false, false},
  };
  StarWindPoolRecord& w = StarWindPool[1];
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    eng::DeleteObject(StarWindSprite(1, 0));
    w.created[0] = 0;
    // d = o + emitter - body = -distance along x: the body lies at +x from the particle.
    WindParticle& q = Put(w, 5000 - c.distance);
    AttractStarWind2();
    if (c.respawned) {
      EXPECT_EQ(w.created[0], 1) << "made by its new spawn";
      EXPECT_LT(std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z), 1.1f * kR) << "started again in the star";
      continue;
    }
    EXPECT_EQ(w.created[0], 0);
    EXPECT_EQ(q.x, 5000 - c.distance);
    const float expected = c.pulled ? BodyPull(mass, WindGravity2, c.distance, rb) : 0;
    EXPECT_NEAR(q.vx, expected, 1e-5f * std::fabs(expected) + 1e-30f);
    EXPECT_EQ(q.vy, 0);
    if (c.pulled) {
      EXPECT_GT(q.vx, 0) << "towards the body";
    }
  }
}

TEST_F(WindGravityTest, ABodyPullDivisorOfZeroPullsNothingAndANegativeOnePullsAsItsSize) {
  StarWindPoolRecord& w = StarWindPool[1];
  const float rb = BodyObjectRadius[kBody], mass = PlanetCatalog.mass[kBody];
  WindGravityOffset = float(-SceneScale);
  WindParticle& q = Put(w, 3000);
  AttractStarWind2();
  EXPECT_EQ(q.vx, 0);
  EXPECT_EQ(w.created[0], 0);
  WindGravityOffset = float(-2 * SceneScale);
  AttractStarWind2();
  EXPECT_NEAR(q.vx, BodyPull(mass, WindGravity2, 2000, rb), 1e-4f * q.vx);
  EXPECT_GT(q.vx, 0);
}

TEST_F(WindGravityTest, PoolThreeIsPulledByEveryBodyButACentreAndPoolTwoByStellarBodiesOnly) {
  struct Case {
    int kind;
    bool pool2, pool3;
  };
  const Case cases[] = {{kStellarBodyKind, true, true}, {23, false, true}, {9, false, true}, {0, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    PlanetCatalog.kind[kBody] = c.kind;
    for (int pool : {1, 2}) {
      WindParticle& q = Put(StarWindPool[pool], 3000);
      kAttract[pool]();
      EXPECT_EQ(q.vx > 0, pool == 1 ? c.pool2 : c.pool3) << "pool " << pool + 1;
    }
  }
  // A pool that does not run is not pulled: a respawn would make objects that no move places.
  PlanetCatalog.kind[kBody] = kStellarBodyKind;
  StarWind3Shown = 0;
  WindParticle& hidden = Put(StarWindPool[2], 5000 - 100);
  AttractStarWind3();
  EXPECT_EQ(StarWindPool[2].created[0], 0);
  EXPECT_EQ(hidden.x, 4900);
  StarWindStarted[1] = 0;
  WindParticle& idle = Put(StarWindPool[1], 3000);
  AttractStarWind2();
  EXPECT_EQ(idle.vx, 0);
}

TEST_F(WindGravityTest, AParticleRespawnedByOneBodyIsPulledByTheNextFromItsNewPlace) {
  // Row 202 (the centre of mass, made a stellar body) sits where the respawned particle starts.
  const int second = StellarBodies::kCentre;
  PlanetCatalog.kind[second] = kStellarBodyKind;
  PlanetPosX[second] = 0, PlanetPosY[second] = 3000, PlanetPosZ[second] = 10000;
  BodyObjectRadius[second] = 100;
  StarWindPoolRecord& w = StarWindPool[1];
  // Without the second body: where the respawn puts the particle and how fast.
  PlanetCatalog.kind[second] = 0;
  eng::Randomize(5);
  Put(w, 5000 - 100);
  AttractStarWind2();
  const WindParticle alone = w.particle[0];
  PlanetCatalog.kind[second] = kStellarBodyKind;
  eng::DeleteObject(StarWindSprite(1, 0));
  w.created[0] = 0;
  eng::Randomize(5);
  Put(w, 5000 - 100);
  AttractStarWind2();
  const WindParticle& q = w.particle[0];
  ASSERT_EQ(q.x, alone.x);
  ASSERT_EQ(q.y, alone.y);
  const float dy = q.y - 3000, dx = q.x, dz = q.z;
  const float distance = std::sqrt(dx * dx + dy * dy + dz * dz);
  const float k = float((distance - 100) / SceneScale);
  const float a = PlanetCatalog.mass[second] * WindGravity2 / (k * k);
  EXPECT_NEAR(q.vy, alone.vy - a * dy, 1e-4f * std::fabs(a * dy));
  EXPECT_GT(q.vy, alone.vy) << "towards the second body";
}

// ---- The emitter's own pull ----

TEST_F(WindGravityTest, TheEmitterPullsItsWindBackOutsideItsRadiusByItsBodysMass) {
  CompanionStarsGravity = 0;
  EmitterGravity = 1;
  StarWindPoolRecord& w = StarWindPool[1];
  const float mass = PlanetCatalog.mass[kOwnRow];
  auto pullAt = [&](float x) { return float(mass * WindGravity2 / ((x / SceneScale) * (x / SceneScale)) * x); };
  WindParticle& inside = Put(w, 0.9f * kR);
  AttractStarWind2();
  EXPECT_EQ(inside.vx, 0) << "inside the emitter's radius";
  WindParticle& q = Put(w, 2 * kR);
  AttractStarWind2();
  EXPECT_NEAR(q.vx, -pullAt(2 * kR), 1e-5f * pullAt(2 * kR));
  // EmitterGravityDivisor 1000 (after a start) gives a thousandth.
  EmitterGravityDivisor = 1000;
  Put(w, 2 * kR);
  AttractStarWind2();
  EXPECT_NEAR(q.vx, -pullAt(2 * kR) / 1000, 1e-5f * pullAt(2 * kR) / 1000);
  EmitterGravityDivisor = 1;
  // Pool 2 of a flattened or a rotating variable star is not pulled back; pool 3 is.
  for (const auto& [oblateness, type] : {std::pair{80.0f, 0}, std::pair{100.0f, 3}}) {
    StarCatalog.oblateness[kStar] = oblateness;
    StarCatalog.variableType[kStar] = type;
    WindParticle& two = Put(StarWindPool[1], 2 * kR);
    AttractStarWind2();
    EXPECT_EQ(two.vx, 0);
    WindParticle& three = Put(StarWindPool[2], 2 * kR);
    AttractStarWind3();
    EXPECT_LT(three.vx, 0);
  }
}

TEST_F(WindGravityTest, TheSunGetsOnlyItsOwnPullAndAStarListedNowhereNone) {
  EmitterGravity = 1;
  // A star without stellar bodies pulls by its colour class's reference radius.
  HasStellarBodies[kStar] = 0;
  StarCatalog.colourClass[kStar] = 1;
  ClassReferenceRadius[1] = 1.1f;
  ClassReferenceRadius[4] = 1.7f;
  WindParticle& q = Put(StarWindPool[1], 2 * kR, 0, 0);
  AttractStarWind2();
  const float k = float(2 * kR / SceneScale);
  EXPECT_NEAR(q.vx, -1.1f * WindGravity2 / (k * k) * 2 * kR, 1e-4f * std::fabs(q.vx));
  // No body pulls it, though one lies near.
  WindParticle& nearBody = Put(StarWindPool[1], 5000 - 2000);
  EmitterGravity = 0;
  AttractStarWind2();
  EXPECT_EQ(nearBody.vx, 0);
  // A star with stellar bodies that is listed in neither table: no pull at all.
  HasStellarBodies[kStar] = 1;
  StarPlanetRow[kStar] = 0;
  EmitterGravity = 1;
  for (float x : {2 * kR, 3000.0f}) {
    WindParticle& p = Put(StarWindPool[1], x);
    AttractStarWind2();
    EXPECT_EQ(p.vx, 0) << x;
  }
}

// ---- A stellar body's wind ----

TEST_F(WindGravityTest, AStellarBodysWindIsPulledByTheSystemsOtherStellarBodiesAndItsOwnMass) {
  // Companion 1 (row 200 made a stellar body again) blows; row 201 and the moon rows pull.
  const int emitter = StellarBodies::kCompanion1, c = 1;
  PlanetCatalog.kind[emitter] = kStellarBodyKind;
  StarPlanetRow[kStar] = 0;
  StarWindPoolRecord& w = CompanionWindPool[c][1];
  Run(w, CompanionWindStarted[c][1], 2.5f);
  const float re = BodyObjectRadius[emitter], rb = BodyObjectRadius[kBody];
  WindParticle& q = Put(w, 3000);
  AttractCompanionWind2(emitter);
  EXPECT_NEAR(q.vx, BodyPull(PlanetCatalog.mass[kBody], WindGravity2, 2000, rb), 1e-4f * q.vx);
  // A moon row of the system pulls too, the star's own (kind 100) among them.
  const int moon = StellarBodies::kStarMoon;
  MoonPosX[moon] = 0, MoonPosY[moon] = -4000, MoonPosZ[moon] = 10000;
  PlanetCatalog.kind[kBody] = 0;
  WindParticle& m = Put(w, 0, -2500);
  AttractCompanionWind2(emitter);
  EXPECT_NEAR(m.vy, -BodyPull(MoonCatalog.mass[moon], WindGravity2, 1500, MoonObjectRadius[moon]),
              1e-4f * std::fabs(m.vy));
  EXPECT_EQ(m.vx, 0);
  MoonPosX[moon] = 1e9;
  // A kind below 50 does not pull a stellar body's pool 3 either.
  PlanetCatalog.kind[kBody] = 23;
  CompanionWind3Shown[c] = 1;
  StarWindPoolRecord& w3 = CompanionWindPool[c][2];
  Run(w3, CompanionWindStarted[c][2], 5);
  WindParticle& three = Put(w3, 3000);
  AttractCompanionWind3(emitter);
  EXPECT_EQ(three.vx, 0);
  // Inside a body it is respawned by its own pool's spawn, at its own numbers.
  PlanetCatalog.kind[kBody] = kStellarBodyKind;
  Put(w, 4900);
  AttractCompanionWind2(emitter);
  EXPECT_EQ(w.created[0], 1);
  EXPECT_TRUE(eng::ObjectExists(CompanionWindSprite(c, 1, 0)));
  // Its own mass pulls it back outside its own radius, with the emitter switch alone.
  CompanionStarsGravity = 0;
  EmitterGravity = 1;
  WindParticle& own = Put(w, 0, 0, 3 * re);
  AttractCompanionWind2(emitter);
  const float k = float(3 * re / SceneScale);
  EXPECT_NEAR(own.vz, -PlanetCatalog.mass[emitter] * WindGravity2 / (k * k) * 3 * re, 1e-4f * std::fabs(own.vz));
  WindParticle& within = Put(w, 0, 0, 0.5f * re);
  AttractCompanionWind2(emitter);
  EXPECT_EQ(within.vz, 0);
  // Nothing at all in a system without stellar bodies.
  HasStellarBodies[kStar] = 0;
  WindParticle& none = Put(w, 0, 0, 3 * re);
  AttractCompanionWind2(emitter);
  EXPECT_EQ(none.vz, 0);
}
