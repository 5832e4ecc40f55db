// The lasers on the null renderer: the beams at their mounts, stretched while firing and flying
// off after; the line and cover tests; the first unhidden body or rock on the heading worn
// down, blown up below 0 health, and the asteroids game's score kept.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>

#include "catalogue/state.h"
#include "core/core.h"
#include "core/services/resource_plan.h"
#include "core/services/scene_formulas.h"
#include "core/services/state.h"
#include "flight/flight.h"
#include "flight/lasers.h"
#include "flight/state.h"
#include "media/lib/ship_media.h"
#include "planets/state.h"
#include "platform/engine/effects.h"
#include "platform/engine/engine.h"
#include "platform/engine/objects.h"
#include "platform/engine/objects_internal.h"
#include "spaceship/lighting.h"
#include "spaceship/state.h"
#include "stars/state.h"

namespace {

// The system is not the Sun's, which is star 0, so rules that hold only there stay out of the way.
// Row 123 is used only by the score table.
constexpr int kStar = 40, kNear = 300, kFar = 301, kMoon = 200, kEarth = 123;
// These are values of DestroyTargetKind, beside kTargetPlanet and kTargetMoon.
constexpr int kAsteroid = 20, kFragment = 21;
// Three lasers of power 2: a rock loses 6 a step, a planet or moon 0.6.
constexpr int kLasers = 3;
constexpr float kPower = 2;

// Gives the first component of an effect's constant. A missing effect or constant gives NAN, which
// equals nothing, so the expectation fails instead of reading a value that was never set.
float Constant(int effect, const char* name) {
  const plat::EffectState* e = plat::Effect(effect);
  if (!e || !e->values.count(name)) return NAN;
  return e->values.at(name).v[0];
}
// The object must exist, as the result of the search is dereferenced unchecked.
const plat::ObjectState& Object(int object) { return *plat::objects::Find(object); }

// The tests drive global state directly: the fixture lays out a small system with the beam along
// +z, a test moves bodies or rocks on or off that line, and then one step or hit test runs. At the
// start only the far planet is on the beam, so a test that wants another target or none has to
// move it away.
class LasersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::Init({plat::Renderer::Null});
    ResetFlightState();
    // The bodies' health as the catalogue load leaves it.
    for (float& h : PlanetIntegrity) h = 100;
    for (float& h : MoonIntegrity) h = 100;
    // The ship at the origin's side looking along +z, as camera 5 then does.
    eng::MakeObjectBox(ShipObject, 1, 1, 1);
    ShipForward = {0, 0, 1};
    ShipPosition = {0, 0, 0.5};
    ShipFreeViewOffset = {};
    // The cover test works around this point, so it has to match the screen the targets are
    // projected to.
    ViewCentreX = eng::ScreenWidth() / 2;
    ViewCentreY = eng::ScreenHeight() / 2;
    // Neither 0 nor -100000, the values the tests expect of times that were not set, so a time
    // stamped during a step can be told apart.
    FrameTime = 5000;
    ShipSize = 1;
    ShipStepFactor = 1;
    ShipTimeFactor = 0;
    ShipCameraView = 0;
    SpaceshipOptions.fuelConsume = 0;
    SpaceshipDefinition.LaserCount = kLasers;
    SpaceshipDefinition.LaserPower = kPower;
    // Each laser gets its own size, 0.5, 1.5, 2.5 and so on, so a beam that took another laser's
    // size would show.
    for (int i = 0; i < PlanShipEngines; ++i) SpaceshipDefinition.LaserSize[i] = 0.5f + i;
    AsteroidCount = 2;
    FragmentCount = 8;
    AsteroidScore = 0;
    AsteroidsGameActive = 0;
    // A system of two planets, the far one straight ahead with a moon off the beam.
    EnteredSystemStar = kStar;
    StarCatalog.firstPlanet[kStar] = kNear;
    StarCatalog.planetCount[kStar] = 2;
    // Row 0 leaves the star standing in neither the body table nor the moon table, so it can cover
    // a target as a star. The cover cases set a row to turn that off.
    StarPlanetRow[kStar] = StarMoonRow[kStar] = 0;
    PlaceStar(1000, 0, 0, 0);
    for (int r : {kNear, kFar}) PlanetCatalog.kind[r] = 1;
    PlanetStellarBodyOrdinal[kNear] = 1;
    PlanetStellarBodyOrdinal[kFar] = 2;
    PlanetCatalog.firstMoon[kFar] = kMoon;
    PlanetCatalog.moonCount[kFar] = 1;
    MoonCatalog.kind[kMoon] = 1;
    MoonStellarBodyOrdinal[kMoon] = 3;
    std::strcpy(PlanetCatalog.shortName[kNear], "Near");
    std::strcpy(MoonCatalog.shortName[kMoon], "Little");
    PlacePlanet(kNear, 300, 0, 100, 4, 50);
    PlacePlanet(kFar, 0, 0, 500, 10, 40);
    PlaceMoon(kMoon, -300, 0, 400, 2, 20);
  }
  void TearDown() override {
    ResetFlightState();
    plat::Shutdown();
  }
  // A case of a table from the fixture as it starts.
  void Again() {
    // The platform is shut down before SetUp starts it again, and the simulator state is reset
    // between them so that one case's changes do not reach the next. Whatever a case arranges has
    // to come after this call.
    TearDown();
    ResetSimulatorState();
    SetUp();
  }
  // The squared distance is worked out from the same coordinates, because what covers a target is
  // judged by distance and would disagree with a position set alone.
  static void PlaceStar(double x, double y, double z, float size) {
    StarCatalog.x[kStar] = x, StarCatalog.y[kStar] = y, StarCatalog.z[kStar] = z;
    StarDistanceSq[kStar] = x * x + y * y + z * z;
    StarApparentSize[kStar] = size;
  }
  // Radius and size are independent here: the radius, in scene units, decides whether the beam's
  // line hits, while the size, in pixels, decides whether the planet is large enough to hide
  // something behind it.
  static void PlacePlanet(int r, double x, double y, double z, float radius, float size) {
    PlanetPosX[r] = x, PlanetPosY[r] = y, PlanetPosZ[r] = z;
    PlanetDistanceSq[r] = x * x + y * y + z * z;
    BodyObjectRadius[r] = radius;
    PlanetApparentSize[r] = size;
  }
  static void PlaceMoon(int m, double x, double y, double z, float radius, float size) {
    MoonPosX[m] = x, MoonPosY[m] = y, MoonPosZ[m] = z;
    MoonDistanceSq[m] = x * x + y * y + z * z;
    MoonObjectRadius[m] = radius;
    MoonApparentSize[m] = size;
  }
  // Asteroid 0 and its split asteroid 1's fragment 4, both off the beam until placed.
  static void StartGame() {
    AsteroidsGameActive = 1;
    for (int i = 0; i < 2; ++i) {
      AsteroidTable[i] = {};
      AsteroidTable[i].health = 100;
      AsteroidTable[i].radius = 8;
      AsteroidTable[i].x = 1000;
      AsteroidTable[i].z = 50;
    }
    // A fragment can be hit or cover a target only once its parent is split, so asteroid 1 starts
    // that way to make its fragments count.
    AsteroidTable[1].broken = AsteroidTable[1].split = 1;
    for (int j = 0; j < 8; ++j) {
      FragmentTable[j] = {};
      // Four fragments to an asteroid: 0 to 3 belong to asteroid 0 and 4 to 7 to asteroid 1. All
      // start broken, and only number 4 is then made whole, so it is the one fragment that can be
      // a target.
      FragmentTable[j].parent = j / 4;
      FragmentTable[j].broken = 1;
    }
    FragmentRecord& f = FragmentTable[4];
    f.broken = 0;
    f.health = 25;
    f.radius = 4;
    f.x = -1000;
    f.z = 50;
  }
  // The length must not be 0, since a step at length 0 takes the beams away and clears the hit.
  static void Fire() {
    LasersFiring = 1;
    LaserBeamLength = 10;
  }
};

}  // namespace

// With t the centre's distance along the line and L the vector to the centre, the first case is 9
// - 34 + 25 = 0, which still hits; a radius of 2.999 gives about -0.006 and misses. The point only
// gives a direction, so its length must be divided out: with (1, 1, 0) taken as it is, the last
// slanted case would hit. The origin gives no direction at all.
TEST_F(LasersTest, TheLinePassesWithinTheRadiusInSinglePrecisionAndAPointAtTheOriginHitsNothing) {
  struct Case {
    const char* what;
    float p[3], c[3], r;
    bool hit;
  } cases[] = {
      {"r^2 - |L|^2 + t^2 exactly 0", {0, 0, 1}, {3, 0, 5}, 3, true},
      {"just outside", {0, 0, 1}, {3, 0, 5}, 2.999f, false},
      {"inside", {0, 0, 1}, {1, 0, 5}, 3, true},
      {"a line, not a ray: behind the origin", {0, 0, 2}, {0, 0.5f, -40}, 1, true},
      {"slanted", {1, 1, 0}, {10, 10.5f, 0}, 0.5f, true},
      {"slanted, outside", {1, 1, 0}, {10, 11, 0}, 0.5f, false},
      {"a point at the origin", {0, 0, 0}, {0, 0, 0}, 5, false},
  };
  for (const Case& c : cases) EXPECT_EQ(RaySphereHit(c.p, c.c, c.r), c.hit) << c.what;
}

// Planets, moons and the star cover from 4 pixels up, while an asteroid or fragment of 2 pixels is
// enough during the game. Each case differs from a covering one in a single condition, so a
// failure points at the rule that broke.
TEST_F(LasersTest, OnlyANearerUnhiddenObjectInFrontOverTheViewCentreCoversTheTarget) {
  // The target: the far planet straight ahead at 500.
  struct Case {
    const char* what;
    std::function<void()> arrange;
    bool covered;
  } cases[] = {
      {"nothing in the way", [] {}, false},
      {"the near planet over the centre", [] { PlacePlanet(kNear, 0, 0, 100, 4, 50); }, true},
      {"the near planet 4 px", [] { PlacePlanet(kNear, 0, 0, 100, 4, 4); }, true},
      {"the near planet 3 px", [] { PlacePlanet(kNear, 0, 0, 100, 4, 3); }, false},
      {"the near planet behind the ship", [] { PlacePlanet(kNear, 0, 0, -100, 4, 50); }, false},
      {"the near planet farther than the target", [] { PlacePlanet(kNear, 0, 0, 600, 4, 50); }, false},
      {"the near planet destroyed",
       [] {
         PlacePlanet(kNear, 0, 0, 100, 4, 50);
         PlanetDestroyed[kNear] = 1;
       },
       false},
      {"a centre of mass",
       [] {
         PlacePlanet(kNear, 0, 0, 100, 4, 50);
         PlanetCatalog.kind[kNear] = kCentreOfMassKind;
       },
       false},
      {"a belt",
       [] {
         PlacePlanet(kNear, 0, 0, 100, 4, 50);
         PlanetCatalog.kind[kNear] = kBeltKind;
       },
       false},
      {"the target's own moon nearer", [] { PlaceMoon(kMoon, 0, 0, 300, 2, 20); }, true},
      {"the moon 3 px", [] { PlaceMoon(kMoon, 0, 0, 300, 2, 3); }, false},
      {"the star nearer", [] { PlaceStar(0, 0, 200, 50); }, true},
      {"the star 3 px", [] { PlaceStar(0, 0, 200, 3); }, false},
      {"the star standing in the body table",
       [] {
         PlaceStar(0, 0, 200, 50);
         // With a row in the body table the star no longer counts as a star. That row's own planet
         // still stands off to the side, so nothing covers the target.
         StarPlanetRow[kStar] = kNear;
       },
       false},
      {"the star standing in the moon table",
       [] {
         PlaceStar(0, 0, 200, 50);
         StarMoonRow[kStar] = kMoon;
       },
       false},
      {"an asteroid of 2 px, game off",
       [] {
         StartGame();
         // StartGame switches the game on, so it has to be switched off afterwards.
         AsteroidsGameActive = 0;
         AsteroidTable[0].x = 0, AsteroidTable[0].z = 100, AsteroidTable[0].screenSize = 2;
       },
       false},
      {"an asteroid of 2 px, game on",
       [] {
         StartGame();
         AsteroidTable[0].x = 0, AsteroidTable[0].z = 100, AsteroidTable[0].screenSize = 2;
       },
       true},
      {"a broken asteroid",
       [] {
         StartGame();
         AsteroidTable[0].x = 0, AsteroidTable[0].z = 100, AsteroidTable[0].screenSize = 2;
         // Its last projection over the centre: the projection leaves a broken one alone.
         AsteroidTable[0].broken = 1;
         AsteroidTable[0].screenX = float(ViewCentreX), AsteroidTable[0].screenY = float(ViewCentreY);
         AsteroidTable[0].viewDot = 1;
       },
       false},
      {"a fragment of a split asteroid",
       [] {
         StartGame();
         FragmentTable[4].x = 0, FragmentTable[4].z = 100, FragmentTable[4].screenSize = 2;
       },
       true},
      {"a fragment whose parent is whole",
       [] {
         StartGame();
         // The fragment itself is whole and in place, so only its parent, asteroid 0, which is not
         // split, keeps it from covering.
         FragmentTable[0].broken = 0;
         FragmentTable[0].x = 0, FragmentTable[0].z = 100, FragmentTable[0].screenSize = 2;
       },
       false},
  };
  for (const Case& c : cases) {
    Again();
    c.arrange();
    // The cover test reads projected positions, so the projection has to follow the arranging;
    // otherwise it would judge the scene by old places.
    ProjectTargetsToShipView();
    EXPECT_EQ(IsTargetUnobstructed(kTargetPlanet, kFar, float(PlanetDistanceSq[kFar])), !c.covered) << c.what;
  }
  // The target never covers itself, whatever its kind.
  Again();
  PlacePlanet(kNear, 0, 0, 100, 4, 50);
  ProjectTargetsToShipView();
  // One more than the planet's own squared distance, 10001 against 10000, makes the planet count
  // as nearer than its target. Only the rule that a target is left out of its own test can then
  // give true.
  EXPECT_TRUE(IsTargetUnobstructed(kTargetPlanet, kNear, float(PlanetDistanceSq[kNear]) + 1));
  // The same row number under the moon kind is a different target, so the planet is no longer left
  // out and does cover it. The exclusion has to match both kind and row.
  EXPECT_FALSE(IsTargetUnobstructed(kTargetMoon, kNear, float(PlanetDistanceSq[kNear]) + 1)) << "a moon row of that number";
}

TEST_F(LasersTest, TheFirstUnhiddenBodyAheadOnTheBeamIsTheTargetAndLosesATenthOfTheLasers) {
  struct Case {
    const char* what;
    std::function<void()> arrange;
    int kind, target;
  } cases[] = {
      {"nothing on the beam", [] { PlacePlanet(kFar, 300, 0, 500, 10, 40); }, -1, -1},
      {"the far planet", [] {}, kTargetPlanet, kFar},
      {"a planet behind the ship: no hit, its moon ahead is tested",
       [] {
         // The line test alone would accept a planet behind the ship, since it takes a line and
         // not a ray, so this case depends on the separate test for what lies ahead.
         PlacePlanet(kFar, 0, 0, -500, 10, 40);
         PlaceMoon(kMoon, 0, 0, 300, 2, 20);
       },
       kTargetMoon, kMoon},
      {"a planet behind its own moon: the moon", [] { PlaceMoon(kMoon, 0, 0, 300, 2, 20); }, kTargetMoon, kMoon},
      {"a moon of 3 px hides nothing and misses", [] { PlaceMoon(kMoon, 20, 0, 300, 2, 3); }, kTargetPlanet, kFar},
      {"a destroyed planet", [] { PlanetDestroyed[kFar] = 1; }, -1, -1},
      {"a belt", [] { PlanetCatalog.kind[kFar] = kBeltKind; }, -1, -1},
      {"a moon of kind 0 outside the Sun's system",
       [] {
         PlacePlanet(kFar, 0, 0, -500, 10, 40);
         PlaceMoon(kMoon, 0, 0, 300, 2, 20);
         MoonCatalog.kind[kMoon] = kCentreOfMassKind;
       },
       -1, -1},
      {"a moon row outside its table is skipped",
       [] {
         PlacePlanet(kFar, 0, 0, -500, 10, 40);
         // Five moons from the last row would run four rows past the end of the table; those rows
         // must not be read.
         PlanetCatalog.firstMoon[kFar] = kMoonRows - 1;
         PlanetCatalog.moonCount[kFar] = 5;
       },
       -1, -1},
  };
  for (const Case& c : cases) {
    Again();
    c.arrange();
    TestLaserHits();
    EXPECT_EQ(LaserHitFound, c.kind >= 0 ? 1 : 0) << c.what;
    EXPECT_EQ(DestroyTargetKind, c.kind) << c.what;
    EXPECT_EQ(DestroyTarget, c.target) << c.what;
    EXPECT_EQ(LaserHitTime, c.kind >= 0 ? 5000 : 0) << c.what;
    if (c.kind == kTargetPlanet) {
      EXPECT_FLOAT_EQ(PlanetIntegrity[kFar], 100 - 0.6f) << c.what;
    }
    if (c.kind == kTargetMoon) {
      EXPECT_FLOAT_EQ(MoonIntegrity[kMoon], 100 - 0.6f) << c.what;
    }
  }
}

TEST_F(LasersTest, ATargetNearerThanTheShipIsTestedAlongTheHeadingAFartherOneFromTheShip) {
  // The second line runs from the origin through the point one unit ahead of the ship, (5, 0, 51),
  // so 2 / 20.4 and (500 / 51) / 100 are both 5 / 51. The ship's squared distance is 2525: targets
  // at z = 20 are nearer and those at z = 100 farther. Each place is more than its radius of 1
  // from the line it is not on, so the wrong choice of line changes the result.
  ShipPosition = {5, 0, 50};
  struct Case {
    const char* what;
    double x, z;
    bool hit;
  } cases[] = {
      {"nearer, on the heading from the origin", 0, 20, true},
      {"nearer, on the line through the ship", 2, 20.4, false},
      {"farther, on the line through the ship", 500.0 / 51, 100, true},
      {"farther, on the heading from the origin", 0, 100, false},
  };
  for (const Case& c : cases) {
    PlacePlanet(kFar, c.x, 0, c.z, 1, 0);
    // At size 0 the moon hides nothing, and it stands off both lines, so the planet's line test
    // alone decides.
    PlaceMoon(kMoon, -300, 0, 400, 2, 0);
    TestLaserHits();
    EXPECT_EQ(LaserHitFound, c.hit ? 1 : 0) << c.what;
  }
}

TEST_F(LasersTest, RocksAreTargetsOnlyWhileTheGameRunsAndLoseTheLasersWhole) {
  StartGame();
  // Asteroid 0 and fragment 4 now stand at the same place on the beam, so the order of the search
  // decides: the asteroid comes first, and the fragment is reached once the asteroid is broken.
  AsteroidTable[0].x = 0;
  FragmentTable[4].x = 0;
  PlacePlanet(kFar, 300, 0, 500, 10, 40);

  AsteroidsGameActive = 0;
  TestLaserHits();
  EXPECT_EQ(LaserHitFound, 0) << "game off";

  AsteroidsGameActive = 1;
  TestLaserHits();
  EXPECT_EQ(DestroyTargetKind, kAsteroid);
  EXPECT_EQ(DestroyTarget, 0);
  // Rocks lose the full 3 x 2 = 6 rather than a tenth of it: 100 - 6 = 94 here and 25 - 6 = 19 for
  // the fragment below.
  EXPECT_FLOAT_EQ(AsteroidTable[0].health, 94);
  EXPECT_EQ(LaserHitTime, 0) << "set by the lasers' step, not the test";

  AsteroidTable[0].broken = 1;
  TestLaserHits();
  EXPECT_EQ(DestroyTargetKind, kFragment);
  EXPECT_EQ(DestroyTarget, 4);
  EXPECT_FLOAT_EQ(FragmentTable[4].health, 19);

  AsteroidTable[1].split = 0;
  TestLaserHits();
  EXPECT_EQ(LaserHitFound, 0) << "a fragment of a parent not split";

  // A body on the beam comes first.
  AsteroidTable[0].broken = 0;
  PlacePlanet(kFar, 0, 0, 500, 10, 40);
  TestLaserHits();
  EXPECT_EQ(DestroyTargetKind, kTargetPlanet);
  // Still 94: the planet at 500 was taken although the asteroid stands at 50, and a hit wears down
  // one target only.
  EXPECT_FLOAT_EQ(AsteroidTable[0].health, 94);
}

// A hit scores first and the destruction is added to it: an asteroid with 5 health drops to -1 and
// gives 5 + 100 = 105, or 10 + 200 = 210 when near. Bodies cost points instead, -150 - 10000 =
// -10150 for a planet. The popup shows the destruction's part alone. With the lasers released a
// target below 0 is still destroyed, but with no score, popup or name.
TEST_F(LasersTest, EachKindScoresWhileFiringAndBlowsUpBelowZeroHealth) {
  struct Case {
    const char* what;
    int kind, row;
    bool near, firing;
    float health;  // before the step
    int score;     // after the step, from 0
    int popup;     // 0: none
    bool destroyed;
  } cases[] = {
      {"asteroid", kAsteroid, 0, false, true, 100, 5, 0, false},
      {"asteroid near", kAsteroid, 0, true, true, 100, 10, 0, false},
      {"asteroid blown up", kAsteroid, 0, false, true, 5, 105, 100, true},
      {"asteroid near blown up", kAsteroid, 0, true, true, 5, 210, 200, true},
      {"asteroid released below 0", kAsteroid, 0, true, false, -1, 0, 0, true},
      {"fragment", kFragment, 4, false, true, 25, 10, 0, false},
      {"fragment near", kFragment, 4, true, true, 25, 20, 0, false},
      {"fragment blown up", kFragment, 4, false, true, 5, 260, 250, true},
      {"fragment near blown up", kFragment, 4, true, true, 5, 520, 500, true},
      {"fragment released below 0", kFragment, 4, false, false, -1, 0, 0, true},
      {"planet", kTargetPlanet, kFar, false, true, 100, -150, 0, false},
      {"planet destroyed", kTargetPlanet, kFar, false, true, 0.5f, -10150, -10000, true},
      {"planet released below 0", kTargetPlanet, kFar, false, false, -1, 0, 0, true},
      {"the Earth destroyed", kTargetPlanet, kEarth, false, true, 0.5f, -35150, -35000, true},
      {"moon", kTargetMoon, kMoon, false, true, 100, -90, 0, false},
      {"moon destroyed", kTargetMoon, kMoon, false, true, 0.5f, -5090, -5000, true},
      {"the Moon destroyed", kTargetMoon, 0, false, true, 0.5f, -20090, -20000, true},
      {"moon released below 0", kTargetMoon, kMoon, false, false, -1, 0, 0, true},
  };
  for (const Case& c : cases) {
    Again();
    StartGame();
    // The target alone on the beam.
    PlacePlanet(kFar, 300, 0, 500, 10, 40);
    if (c.kind == kTargetPlanet) {
      if (c.row == kEarth) StarCatalog.firstPlanet[kStar] = StarCatalog.planetCount[kStar] = 0;
      PlanetCatalog.kind[c.row] = 1;
      std::strcpy(PlanetCatalog.shortName[c.row], "Target");
      PlacePlanet(c.row, 0, 0, 500, 10, 40);
      PlanetIntegrity[size_t(c.row)] = c.health;
      // Bodies are looked for in the entered star's range of rows, so the system is cut down to
      // this one row.
      if (c.row == kEarth) StarCatalog.firstPlanet[kStar] = kEarth, StarCatalog.planetCount[kStar] = 1;
    } else if (c.kind == kTargetMoon) {
      // The row becomes the far planet's only moon, since its moon count is still 1. This is how
      // moon 0 can be reached from a star that is not the Sun.
      PlanetCatalog.firstMoon[kFar] = c.row;
      MoonCatalog.kind[c.row] = 1;
      MoonStellarBodyOrdinal[c.row] = 3;
      std::strcpy(MoonCatalog.shortName[c.row], "Target");
      PlaceMoon(c.row, 0, 0, 300, 2, 20);
      MoonIntegrity[size_t(c.row)] = c.health;
    } else if (c.kind == kAsteroid) {
      AsteroidTable[0].x = 0;
      AsteroidTable[0].health = c.health;
      AsteroidTable[0].near = c.near;
    } else {
      FragmentTable[4].x = 0;
      FragmentTable[4].health = c.health;
      FragmentTable[4].near = c.near;
    }
    if (c.firing) {
      Fire();
    } else {
      LasersFiring = 0;
      // A length above 0 keeps the earlier hit, set by hand below, alive through a step that does
      // not fire.
      LaserBeamLength = 10;
      LaserHitFound = 1;
      DestroyTarget = c.row;
      DestroyTargetKind = c.kind;
    }
    UpdateLasers();
    EXPECT_EQ(DestroyTargetKind, c.kind) << c.what;
    EXPECT_EQ(DestroyTarget, c.row) << c.what;
    EXPECT_EQ(AsteroidScore, c.score) << c.what;
    EXPECT_EQ(ScorePopupValue, c.popup) << c.what;
    EXPECT_EQ(ScorePopupTime, c.popup ? 5000 : -100000) << c.what;
    EXPECT_EQ(LaserHitTime, 5000) << c.what;
    // Only a planet or moon destroyed while firing puts its name in the notice; rocks and released
    // lasers leave it empty.
    const bool named = c.destroyed && c.firing && (c.kind == kTargetPlanet || c.kind == kTargetMoon);
    EXPECT_EQ(std::string(DestroyedNoticeName), named ? "Target" : "") << c.what;
    EXPECT_EQ(DestroyedNoticeTime, named ? 5000 : -100000) << c.what;
    if (c.kind == kTargetPlanet) {
      EXPECT_EQ(PlanetDestroyed[c.row], c.destroyed ? 1 : 0) << c.what;
    }
    if (c.kind == kTargetMoon) {
      EXPECT_EQ(MoonDestroyed[c.row], c.destroyed ? 1 : 0) << c.what;
    }
    if (c.kind == kAsteroid) {
      // Destroying an asteroid marks it split, which opens its fragments to later hits; a fragment
      // is marked broken.
      EXPECT_EQ(AsteroidTable[0].split, c.destroyed ? 1 : 0) << c.what;
    }
    if (c.kind == kFragment) {
      EXPECT_EQ(FragmentTable[4].broken, c.destroyed ? 1 : 0) << c.what;
    }
  }
}

// The test for destruction is below 0, not at 0. The first hit leaves exactly 0 and costs only its
// 150 points; the second takes the health negative and adds another 150 and the 10000.
TEST_F(LasersTest, HealthExactlyZeroDestroysNothingTheNextHitDoes) {
  PlaceMoon(kMoon, -300, 0, 400, 2, 20);
  PlanetIntegrity[kFar] = 0.6f;  // one hit: 3 x 2 / 10
  Fire();
  UpdateLasers();
  EXPECT_EQ(PlanetIntegrity[kFar], 0.0f);
  EXPECT_EQ(PlanetDestroyed[kFar], 0);
  EXPECT_EQ(AsteroidScore, -150);
  UpdateLasers();
  EXPECT_LT(PlanetIntegrity[kFar], 0.0f);
  EXPECT_EQ(PlanetDestroyed[kFar], 1);
  EXPECT_EQ(AsteroidScore, -150 - 150 - 10000);
}

// The penalty is 25 points per laser and unit of power, and it is the new total that is truncated,
// not the penalty: 0 - 7.5 gives -7, and 10 - 7.5 = 2.5 gives 2, where a penalty cut to 7 first
// would leave 3. Nine lasers at power 1 cost 6 x 25 = 150, the same as six.
TEST_F(LasersTest, ThePenaltyIsTruncatedAndMoreThanSixLasersCountAsSix) {
  struct Case {
    int lasers;
    float power;
    int before, after;
  } cases[] = {{1, 0.3f, 0, -7}, {1, 0.3f, 10, 2}, {9, 1, 0, -150}, {6, 1, 0, -150}};
  for (const Case& c : cases) {
    Again();
    SpaceshipDefinition.LaserCount = c.lasers;
    SpaceshipDefinition.LaserPower = c.power;
    AsteroidScore = c.before;
    Fire();
    UpdateLasers();
    EXPECT_EQ(DestroyTarget, kFar);
    EXPECT_EQ(AsteroidScore, c.after) << c.lasers << " x " << c.power;
  }
}

TEST_F(LasersTest, ASplitAsteroidIsNoLongerActedOn) {
  StartGame();
  LasersFiring = 0;
  LaserBeamLength = 10;
  LaserHitFound = 1;
  DestroyTarget = 0;
  DestroyTargetKind = kAsteroid;
  // Health below 0 would blow the asteroid up again at each step if the split flag did not stop
  // it.
  AsteroidTable[0].health = -1;
  AsteroidTable[0].broken = AsteroidTable[0].split = 1;
  UpdateLasers();
  EXPECT_EQ(LaserHitTime, 0);
  EXPECT_EQ(AsteroidScore, 0);
  // An index outside the table is skipped.
  DestroyTarget = 2;
  AsteroidTable[0].broken = 0;
  UpdateLasers();
  EXPECT_EQ(LaserHitTime, 0);
}

// A beam stands at the ship's position plus the free view offset, (11, 21, 31), plus its mount
// less the place of the current camera. Mounts are given as down, right and forward, so laser 1 at
// (1, 3, 3) with camera 2 at 0.5 each is moved by 2.5 in x, -0.5 in y and 2.5 in z.
TEST_F(LasersTest, TheBeamsStretchWhileFiringFlyOffTogetherAfterAndVanish) {
  const std::string effect = media::LaserBeamEffectText();
  for (int i = 0; i < kLasers; ++i) {
    eng::MakeObjectBox(ShipLaserObjects.Number(i), 1, 1, 1);
    ASSERT_TRUE(eng::LoadEffectFromMemory(reinterpret_cast<const uint8_t*>(effect.data()), effect.size(),
                                          ShipLaserEffects.Number(i)));
    SpaceshipDefinition.LaserPosition[i] = {1, 2 + float(i), 3};
  }
  eng::MakeObjectBox(ShipLaserObjects.Number(kLasers), 1, 1, 1);  // a fourth beam the ship lacks
  SpaceshipDefinition.CameraPlace[2] = {0.5f, 0.5f, 0.5f};
  ShipCameraView = 2;
  ShipPosition = {10, 20, 30};
  ShipFreeViewOffset = {1, 1, 1};
  // The far planet is moved off the beam so that the step hits nothing, as LaserHitFound confirms
  // below.
  PlacePlanet(kFar, 300, 0, 500, 10, 40);
  // The fixture switches fuel use and the time factor off, so both are set here for the fuel
  // check.
  SpaceshipOptions.fuelConsume = 1;
  ShipFuel = 10;
  ShipTimeFactor = 1;

  Fire();
  UpdateLasers();
  for (int i = 0; i < kLasers; ++i) {
    const plat::ObjectState& o = Object(ShipLaserObjects.Number(i));
    const float w = 0.5f + i;
    // Down, right and forward of an unturned ship are -y, +x and +z.
    EXPECT_FLOAT_EQ(o.x, 11 + 1.5f + i) << i;
    EXPECT_FLOAT_EQ(o.y, 21 - 0.5f) << i;
    EXPECT_FLOAT_EQ(o.z, 31 + 2.5f) << i;
    EXPECT_FLOAT_EQ(o.sx, 100 * w) << i;
    // The length stretches only the z scale: laser 0 is 50 wide and 500 long.
    EXPECT_FLOAT_EQ(o.sz, 100 * 10 * w) << i;
    EXPECT_FLOAT_EQ(Constant(ShipLaserEffects.Number(i), "fade"), 0.3f) << i;
    EXPECT_FLOAT_EQ(Constant(ShipLaserEffects.Number(i), "offset_UV"), 0.03f) << i;
  }
  EXPECT_FLOAT_EQ(Object(ShipLaserObjects.Number(kLasers)).x, 0) << "only the ship's lasers";
  EXPECT_DOUBLE_EQ(ShipFuel, 10 - 2.0 * 1000 * 3 * 2 / 31536000);
  EXPECT_EQ(LaserHitFound, 0);

  // Released: one distance shared, each laser adding to it before it moves.
  LasersFiring = 0;
  for (int step = 0; step < 2; ++step) {
    UpdateLasers();
    for (int i = 0; i < kLasers; ++i) {
      const plat::ObjectState& o = Object(ShipLaserObjects.Number(i));
      // The distance grows by 1000 with each laser, not each step, so the beams move 1000, 2000
      // and 3000 in the first step and 4000, 5000 and 6000 in the second. The last of these is the
      // shared distance checked below.
      EXPECT_FLOAT_EQ(o.z, 31 + 2.5f + 1000 * (3 * step + i + 1)) << step << " " << i;
      EXPECT_FLOAT_EQ(o.sz, 100 * 10 * (0.5f + i)) << "keeps its length";
    }
  }
  EXPECT_FLOAT_EQ(LaserRetractDistance, 6000);
  EXPECT_DOUBLE_EQ(ShipFuel, 10 - 2.0 * 1000 * 3 * 2 / 31536000) << "no fuel while released";

  LaserBeamLength = 0;
  // Set by hand so that the step's clearing of it can be seen, as no beam has hit anything in this
  // test.
  LaserHitFound = 1;
  UpdateLasers();
  for (int i = 0; i < kLasers; ++i) {
    const plat::ObjectState& o = Object(ShipLaserObjects.Number(i));
    EXPECT_EQ(o.sx, 0);
    EXPECT_EQ(o.sz, 0);
    EXPECT_EQ(Constant(ShipLaserEffects.Number(i), "fade"), 0);
  }
  EXPECT_EQ(LaserRetractDistance, 0);
  EXPECT_EQ(LaserHitFound, 0);
}
