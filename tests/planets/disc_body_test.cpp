// A disc body round another star on the engine's scene model (null renderer): the fixture star's
// first row made a disc of 10 AU with the 120 belt segments and the close-up pieces standing by;
// the disc's build table and turn, its band, the belt's ring layout and its close-up bursts, the
// marker as the target, the nearest-body test and a radius that is not a positive number.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "planets/other_system_fixture.h"
#include "platform/engine/timing.h"
#include "platform/os/messagebox.h"

namespace {

class DiscBodyTest : public testing_support::OtherSystemFixture {
 protected:
  static constexpr int kScratch = 777777;
  static constexpr uint32_t kType2 = 0x112233, kType3 = 0x445566, kType7 = 0x778899;

  void SetUp() override {
    OtherSystemFixture::SetUp();
    PlanetColumns& p = PlanetCatalog;
    p.kind[kInner] = kBeltKind;
    p.orbitRadius[kInner] = 10;
    p.ringType[kInner] = 2;
    p.moonCount[kInner] = 0;
    StarCatalog.planetCount[kStar] = 1;
    StarCatalog.variableType[kStar] = 0;
    StarCatalog.variableFactor[kStar] = 0;
    StarCatalog.distance[kStar] = 1000;  // far for its radius: the disc turns about z
    StarTiltX[kStar] = 20, StarTiltZ[kStar] = 40;
    StarDistanceSq[kStar] = 5000.0 * 5000;  // 5 AU: outside the band of 7 to 13 AU
    AsteroidsOn = 1;
    AsteroidObjectBase = AsteroidBeltObjects.base;
    BeltSegmentSizeSq = 1e12f;  // a burst stands until the band is left
    BeltCloseUpActive = BeltRingsArranged = 0;
    BeltCloseUpSteps = 0;
    for (int n : Segments()) eng::MakeObjectPlain(n, 1, 1);
    for (int n : CloseUpPieces()) eng::MakeObjectPlain(n, 1, 1);
    eng::SetVector3(8, 0, 0, -1);  // looking along +z
    CameraOffsetDistance = 0.5, TravelEasing = 2;
    for (auto [type, colour] : {std::pair{2, kType2}, {3, kType3}, {7, kType7}}) {
      auto picture = plat::CreateImage(RingImages.Number(type), 2, 2);
      for (uint32_t& px : picture->pixels) px = 0xFF000000 | colour;
    }
  }
  void TearDown() override {
    for (int n : Segments()) eng::DeleteObject(n);
    for (int n : CloseUpPieces()) eng::DeleteObject(n);
    for (int r : {67, 115}) eng::DeleteObject(BodyObjects.Number(kStar + r));
    eng::DeleteObject(HelperConeObject);
    OtherSystemFixture::TearDown();
  }

  static std::vector<int> Segments() {
    std::vector<int> out;
    for (int i = AsteroidBeltObjects.first; i <= AsteroidBeltObjects.last; ++i) out.push_back(AsteroidBeltObjects.base + i);
    return out;
  }
  static std::vector<int> CloseUpPieces() {
    std::vector<int> out;
    for (const ResourceRange* r : {&AsteroidOuterRowAObjects, &AsteroidOuterRowBObjects, &AsteroidOuterRowCObjects})
      for (int i = r->first; i <= r->last; ++i) out.push_back(AsteroidBeltObjects.base + i);
    return out;
  }
  static int Disc() { return BodyOf(kInner); }
  static double DistanceFromStar(int object) {
    const plat::ObjectState& o = Obj(object);
    return std::sqrt(std::pow(o.x - StarCatalog.x[kStar], 2) + std::pow(o.y - StarCatalog.y[kStar], 2) +
                     std::pow(o.z - StarCatalog.z[kStar], 2));
  }
  static void AtAu(double au) { StarDistanceSq[kStar] = au * SceneScale * au * SceneScale; }
  static void Frame() {
    ItemCursor = kStar;
    UpdateDiscBody(kInner);
  }
};

TEST_F(DiscBodyTest, TheDiscIsAFadedRingAtItsStarWithItsMarkerMadeOnce) {
  UpdatePlanetarySystem();
  ASSERT_TRUE(eng::ObjectExists(Disc()));
  const plat::ObjectState& d = Obj(Disc());
  const double K = BodyScale;
  EXPECT_FLOAT_EQ(d.sx, float(F * 10000 * 11 * 10 * K));
  EXPECT_FLOAT_EQ(d.sy, float(F * 9500 * 11 * 10 * K));
  EXPECT_FLOAT_EQ(d.sz, d.sx);
  EXPECT_EQ(d.model, Obj(SaturnRingMasterObject).model);
  EXPECT_EQ(StageColour(Disc(), 0), kType2);
  EXPECT_FLOAT_EQ(d.material.fade, 75);
  // Drawn without a ring shader, it takes the plain ring's look: half its star's colour.
  EXPECT_EQ(d.material.emissive & 0xFFFFFF, (125u << 16) | (100u << 8) | 75u);
  EXPECT_EQ(d.transparency, 4);
  EXPECT_FALSE(d.depthWrite);
  EXPECT_TRUE(d.shown) << "its master is hidden";
  EXPECT_FLOAT_EQ(d.x, 5000);
  EXPECT_FLOAT_EQ(PlanetCatalog.radius[kInner], 10);
  EXPECT_EQ(PlanetHostStar[kInner], kStar);
  // The x axis of a disc turned 40 degrees about z.
  const double* axis = BeltAxis[kInner];
  EXPECT_NEAR(std::fabs(axis[0]), std::cos(40 * std::numbers::pi / 180), 1e-5);
  EXPECT_NEAR(std::fabs(axis[1]), std::sin(40 * std::numbers::pi / 180), 1e-5);
  EXPECT_NEAR(axis[2], 0, 1e-6);
  ASSERT_TRUE(eng::ObjectExists(HelperConeObject));
  EXPECT_FALSE(Obj(HelperConeObject).shown);
  eng::ScaleObject(HelperConeObject, 7, 7, 7);
  eng::DeleteObject(Disc());
  UpdatePlanetarySystem();  // the disc built again, the marker kept
  EXPECT_TRUE(eng::ObjectExists(Disc()));
  EXPECT_FLOAT_EQ(Obj(HelperConeObject).sx, 7);
}

// Types 5 and above take the picture of type - 5 on the Saturn-type master.
TEST_F(DiscBodyTest, TheRingTypeChoosesThePictureOnTheSaturnTypeMaster) {
  for (auto [type, colour] : {std::pair{2, kType2}, {3, kType3}, {7, kType2}}) {
    SCOPED_TRACE(type);
    PlanetCatalog.ringType[kInner] = type;
    eng::DeleteObject(Disc());
    UpdatePlanetarySystem();
    EXPECT_EQ(StageColour(Disc(), 0), colour);
    EXPECT_EQ(Obj(Disc()).model, Obj(SaturnRingMasterObject).model);
  }
}

TEST_F(DiscBodyTest, TheDiscAndTheSegmentsTurnLikeTheStar) {
  struct Case {
    int type;
    float oblateness, factor;
    double distance, radius;
    bool aboutX;
  } cases[] = {
      {1, 90, 1, 10, 1, true},    {3, 90, 1, 10, 1, false},  {1, 89, 1, 10, 1, false},
      {1, 90, 0, 10, 1, false},   {0, 90, 0, 79, 1, true},   {0, 90, 0, 80, 1, false},
      {0, 89, 0, 10, 1, false},   {-1, 90, 0, 10, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.type << " " << c.oblateness << " " << c.factor << " " << c.distance);
    StarColumns& s = StarCatalog;
    s.variableType[kStar] = c.type, s.oblateness[kStar] = c.oblateness, s.variableFactor[kStar] = c.factor;
    s.distance[kStar] = c.distance, s.radius[kStar] = c.radius;
    for (int n : Segments()) c.aboutX ? eng::SetObjectRotationXyz(n) : eng::SetObjectRotationZyx(n);
    eng::DeleteObject(Disc());
    ItemCursor = kStar;
    BuildDiscBody(kInner);
    const plat::ObjectState& d = Obj(Disc());
    EXPECT_EQ(d.order, c.aboutX ? plat::RotationOrder::Zyx : plat::RotationOrder::Xyz);
    EXPECT_FLOAT_EQ(d.ax, c.aboutX ? 20 : 0);
    EXPECT_FLOAT_EQ(d.az, c.aboutX ? 0 : 40);
    for (int n : {Segments().front(), Segments().back()}) {
      EXPECT_EQ(Obj(n).order, d.order) << n;
      EXPECT_TRUE(Obj(n).shown) << n;
    }
  }
}

TEST_F(DiscBodyTest, TheBandRunsBetweenWholeAuAroundTheRadius) {
  struct Case {
    float a;
    double au;
    bool inside;
  } cases[] = {{10, 7.001, true}, {10, 7, false},  {10, 13, false},    {10, 12.999, true},
               {64, 50.001, true}, {64, 50, false}, {64, 76.999, true}, {64, 77, false}};
  UpdatePlanetarySystem();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a << " AU disc, camera " << c.au << " AU from the star");
    PlanetCatalog.orbitRadius[kInner] = c.a;
    BeltCloseUpActive = 0;
    BeltCloseUpSteps = 0;
    AtAu(c.au);
    Frame();
    EXPECT_EQ(BeltCloseUpActive, c.inside ? 1 : 0);
    EXPECT_EQ(BeltCloseUpSteps, c.inside ? 24 : 0);
  }
}

TEST_F(DiscBodyTest, OutsideTheBandTheRingsLieInTheDiscAndTurnBackAQuarterDegreeADay) {
  StarCatalog.distance[kStar] = 10;  // near for its radius: turned about x
  UpdatePlanetarySystem();
  const int first = AsteroidBeltObjects.base + 25;
  struct Case {
    double day;
    int segment;
    float angle;
  } cases[] = {{0, first, 15}, {0, first + 24, 18}, {0, first + 119, 12}, {4, first, 14}, {4, first + 24, 17}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "day " << c.day << " segment " << c.segment);
    DayNumber = c.day;
    Frame();
    const plat::ObjectState& g = Obj(c.segment);
    EXPECT_FLOAT_EQ(g.ay, c.angle);
    EXPECT_FLOAT_EQ(g.ax, 20) << "in the disc's plane";
    EXPECT_EQ(g.order, plat::RotationOrder::Zyx);
    EXPECT_NEAR(DistanceFromStar(c.segment), 9 * SceneScale, 1e-2) << "a - 1 AU out";
    // The disc's normal (its turned y axis) stands square to the segment's offset.
    eng::MakeObjectPlain(kScratch, 1, 1);
    eng::SetObjectToObjectOrientation(kScratch, Disc());
    eng::MoveObjectUp(kScratch, 1);
    const double nx = Obj(kScratch).x, ny = Obj(kScratch).y, nz = Obj(kScratch).z;
    eng::DeleteObject(kScratch);
    EXPECT_NEAR(nx * (g.x - 5000) + ny * g.y + nz * g.z, 0, 1e-2 * SceneScale);
  }
  EXPECT_EQ(BeltRingsArranged, 1);
}

TEST_F(DiscBodyTest, EachBurstTakesTheNextRingAndLeavesTheEarlierWhereTheyWereThrown) {
  UpdatePlanetarySystem();
  BeltSegmentSizeSq = 1;  // a burst ends in its own frame: each frame starts the next
  AtAu(10);
  const float L = 2.5f;  // CameraOffsetDistance + TravelEasing on each axis
  const int expected[6] = {24, 48, 72, 96, 120, 24};
  const float views[6][3] = {{0, 0, -1}, {-1, 0, 0}, {0, -1, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  for (int f = 0; f < 6; ++f) {
    SCOPED_TRACE(f);
    eng::SetVector3(8, views[f][0], views[f][1], views[f][2]);
    Frame();
    EXPECT_EQ(BeltCloseUpSteps, expected[f]);
    EXPECT_EQ(BeltRingsArranged, 0);
    for (int k = 0; k < 3; ++k) EXPECT_FLOAT_EQ(BeltCloseUpCentre[k], L - 3000 * views[f][k]) << k;
    // This burst's ring stands at its centre; the first burst's until its ring is thrown again.
    const int thrown = AsteroidBeltObjects.base + expected[f] + 7;
    EXPECT_FLOAT_EQ(Obj(thrown).x, BeltCloseUpCentre[0]);
    const int firstRing = AsteroidBeltObjects.base + 24 + 7;
    if (f < 5) {
      EXPECT_FLOAT_EQ(Obj(firstRing).z, L + 3000);
    }
    EXPECT_EQ(BeltCloseUpActive, 0) << "two segment sizes away at once";
  }
  EXPECT_FLOAT_EQ(Obj(AsteroidBeltObjects.base + 31).z, L - 3000);  // thrown again in the sixth
  for (int n : CloseUpPieces()) {
    EXPECT_TRUE(Obj(n).shown) << n;
    EXPECT_TRUE(Obj(n).included) << n;
  }
  // The first frame outside the band lays the rings out again and hides the pieces.
  DayNumber = 0;
  AtAu(5);
  Frame();
  EXPECT_EQ(BeltCloseUpSteps, 0);
  EXPECT_EQ(BeltRingsArranged, 1);
  EXPECT_FLOAT_EQ(Obj(AsteroidBeltObjects.base + 25).ay, 15);
  EXPECT_NEAR(DistanceFromStar(AsteroidBeltObjects.base + 31), 9 * SceneScale, 1e-2);
  for (int n : CloseUpPieces()) {
    EXPECT_FALSE(Obj(n).shown) << n;
    EXPECT_FALSE(Obj(n).included) << n;
  }
}

// The seeded draws: t of 0 to 30 first, then the roll u of 0 to 360.
TEST_F(DiscBodyTest, ABurstThrowsItsSegmentsByTheSeededTurns) {
  UpdatePlanetarySystem();
  AtAu(10);
  eng::Randomize(11);
  const float t = float(eng::Random(30)), u = float(eng::Random(360));
  eng::Randomize(11);
  Frame();
  ASSERT_EQ(BeltCloseUpSteps, 24);
  enum Op { Right, Left, Up, Down, RollRight, RollLeft };
  struct Step {
    Op op;
    float angle;
  };
  struct Case {
    int i;
    std::vector<Step> steps;
  } cases[] = {
      {1, {}},
      {2, {{Right, t + 45}}},
      {5, {{Right, t + 180}}},
      {8, {{Left, t + 135}}},
      {10, {{Up, t + 90}}},
      {12, {{Down, t + 45}}},
      {16, {{Right, t + 90}, {Up, t + 135}}},
      {17, {{Right, t + 90}, {Down, t + 45}}},
      {20, {{RollRight, t + 135}, {Up, t + 45}}},
      {21, {{RollLeft, t + 45}, {Up, t + 45}}},
      {23, {{Right, t + 135}, {Up, t + 45}}},
      {24, {{Left, t + 135}, {Down, t + 45}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.i);
    eng::MakeObjectPlain(kScratch, 1, 1);
    for (const Step& s : c.steps) {
      void (*turn[])(int, float) = {eng::TurnObjectRight, eng::TurnObjectLeft, eng::PitchObjectUp,
                                    eng::PitchObjectDown, eng::RollObjectRight, eng::RollObjectLeft};
      turn[s.op](kScratch, s.angle);
    }
    eng::RollObjectRight(kScratch, u);
    const plat::Mat4 want = Obj(kScratch).rotation, got = Obj(AsteroidBeltObjects.base + 24 + c.i).rotation;
    eng::DeleteObject(kScratch);
    for (int r = 0; r < 3; ++r)
      for (int k = 0; k < 3; ++k) EXPECT_NEAR(got.m[r][k], want.m[r][k], 1e-5) << r << k;
  }
}

TEST_F(DiscBodyTest, WhileABodyIsCircledTheRocksMoveWithTheScene) {
  UpdatePlanetarySystem();
  AtAu(10);
  Frame();  // the burst, the camera free
  ASSERT_EQ(BeltCloseUpActive, 1);
  const int thrown = AsteroidBeltObjects.base + 30, laidOut = AsteroidBeltObjects.base + 100;
  SystemShift = {10, 20, 30};
  for (int mode : {0, 2}) {
    SCOPED_TRACE(mode);
    CameraMode = mode;
    SelectedObject.kind = kTargetPlanet;
    const float centre = BeltCloseUpCentre[2], z = Obj(thrown).z, y = Obj(laidOut).y;
    ItemCursor = kStar;
    UpdateBeltCloseUp(kInner, 7, 13);
    const float moved = mode == 2 ? 1.0f : 0.0f;
    EXPECT_FLOAT_EQ(BeltCloseUpCentre[2], centre - 30 * moved);
    EXPECT_FLOAT_EQ(Obj(thrown).z, z - 30 * moved);
    EXPECT_FLOAT_EQ(Obj(laidOut).y, y - 20 * moved);
    EXPECT_EQ(BeltCloseUpSteps, 24) << "the burst still stands";
  }
}

TEST_F(DiscBodyTest, TheDiscIsTargetedThroughItsMarker) {
  eng::YRotateObject(StarObjects.Number(kStar), 90);  // the star's object faces +x
  SelectedObject = {Disc(), kTargetPlanet, kStar, 1, 0};
  UpdatePlanetarySystem();
  EXPECT_EQ(SelectedObject.index, HelperConeObject) << "in the same frame";
  // On the rim along the star object's facing; the row stands there.
  EXPECT_NEAR(Obj(HelperConeObject).x, 5000 + 10 * SceneScale, 1e-2);
  EXPECT_NEAR(PlanetPosX[kInner], 5000 + 10 * SceneScale, 1e-2);
  EXPECT_NEAR(PlanetDistanceSq[kInner], std::pow(5000 + 10 * SceneScale, 2), 10);
  // Circled: the row and the marker stay at minus the camera offset.
  CameraMode = 2;
  ArrivedTarget = HelperConeObject;
  OrbitDistance = 3;
  OrbitElevation = PreviousOrbitElevation = 30;
  OrbitAzimuth = PreviousOrbitAzimuth = 40;
  for (int f = 0; f < 2; ++f) {
    UpdatePlanetarySystem();
    EXPECT_DOUBLE_EQ(PlanetPosX[kInner], -CameraStep.x);
    EXPECT_DOUBLE_EQ(PlanetPosY[kInner], -CameraStep.y);
    EXPECT_DOUBLE_EQ(PlanetPosZ[kInner], -CameraStep.z);
    EXPECT_FLOAT_EQ(Obj(HelperConeObject).x, float(-CameraStep.x));
  }
}

TEST_F(DiscBodyTest, WithAsteroidsOffNoSegmentIsTouched) {
  AsteroidsOn = 0;
  const int segment = AsteroidBeltObjects.base + 60;
  eng::PositionObject(segment, 1, 2, 3);
  eng::RotateObject(segment, 4, 5, 6);
  eng::HideObject(segment);
  AtAu(10);  // inside the band
  UpdatePlanetarySystem();
  UpdatePlanetarySystem();
  const plat::ObjectState& g = Obj(segment);
  EXPECT_EQ(g.x, 1);
  EXPECT_EQ(g.z, 3);
  EXPECT_EQ(g.ay, 5);
  EXPECT_EQ(g.order, plat::RotationOrder::Xyz);
  EXPECT_FALSE(g.shown);
  EXPECT_EQ(BeltCloseUpSteps, 0);
  EXPECT_NEAR(Obj(HelperConeObject).z, 10 * SceneScale, 1e-2) << "placed by the disc step alone";
  EXPECT_NEAR(PlanetPosZ[kInner], 10 * SceneScale, 1e-2);
}

// Rows 67 and 115 turn the other way; a zero divisor leaves the disc unturned.
TEST_F(DiscBodyTest, TheDiscTurnsByItsStarsPeriodOrFactor) {
  struct Case {
    int type;
    float period, factor;
    double radius;
    int row;
    double day, w;
  } cases[] = {
      {0, 0, 100, 1, kInner, 10, 136}, {0, 0, 100, 1, 67, 10, 64},    {0, 0, 100, 1, 115, 10, 64},
      {0, 0, 0, 1, kInner, 10, 0},     {1, 5, 0, 1, kInner, 1, 77},   {1, 0, 0, 4, kInner, 1, 360 / (2 * 25.3)},
      {2, 0, 0, 0, kInner, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << " row " << c.row);
    PlanetColumns& p = PlanetCatalog;
    p.kind[c.row] = kBeltKind, p.orbitRadius[c.row] = 10, p.ringType[c.row] = 2;
    StarColumns& s = StarCatalog;
    s.variableType[kStar] = c.type, s.variablePeriod[kStar] = c.period, s.variableFactor[kStar] = c.factor;
    s.radius[kStar] = c.radius;
    DayNumber = c.day;
    ItemCursor = kStar;
    const int disc = BodyObjects.Number(kStar + c.row);
    eng::DeleteObject(disc);
    BuildDiscBody(c.row);
    UpdateDiscBody(c.row);
    EXPECT_NEAR(Obj(disc).ay, c.w, 1e-4);
  }
}

TEST_F(DiscBodyTest, TheDiscIsTheNearestBodyWhenItsMeasureIsBelowTheFrames) {
  UpdatePlanetarySystem();
  const double* a = BeltAxis[kInner];
  const double c = std::fabs(a[0]);  // the star lies along +x
  const double q = std::fabs(5000.0 * 5000 - (1 - 1.1 * c) * std::pow(1.001 * 10 * SceneScale, 2));
  for (bool below : {false, true}) {
    SCOPED_TRACE(below);
    NearestObject = {};
    NearestObject.distanceSq = below ? q * 2 : q / 2;
    Frame();
    if (below) {
      EXPECT_EQ(NearestObject.kind, kTargetPlanet);
      EXPECT_EQ(NearestObject.index, kInner);
      EXPECT_NEAR(NearestObject.distanceSq, q, q * 1e-9);
      EXPECT_FLOAT_EQ(NearestObject.radius, float(-SceneScale / SystemScale[kStar]));
    } else {
      EXPECT_EQ(NearestObject.index, -1);
    }
  }
}

TEST_F(DiscBodyTest, ARadiusThatIsNoPositiveNumberGivesTheRingAtTheStarAloneReportedOnce) {
  WarningMessagesOn = 1;
  const int segment = AsteroidBeltObjects.base + 60;
  for (float a : {0.0f, -3.0f, std::numeric_limits<float>::quiet_NaN()}) {
    SCOPED_TRACE(a);
    plat::test::ClearMessageBoxes();
    DiscRadiusFault = 0;
    PlanetCatalog.orbitRadius[kInner] = a;
    eng::DeleteObject(Disc());
    eng::PositionObject(segment, 1, 2, 3);
    StarDistanceSq[kStar] = 1;
    for (int f = 0; f < 3; ++f) UpdatePlanetarySystem();
    ASSERT_TRUE(eng::ObjectExists(Disc()));
    EXPECT_FLOAT_EQ(Obj(Disc()).x, 5000);
    EXPECT_FALSE(std::isnan(Obj(Disc()).sx));
    EXPECT_FLOAT_EQ(Obj(HelperConeObject).x, 5000) << "the marker at the star";
    EXPECT_EQ(Obj(segment).x, 1) << "no belt layout";
    EXPECT_EQ(BeltCloseUpSteps, 0) << "no band";
    EXPECT_EQ(plat::test::MessageBoxes().size(), 1u);
  }
  WarningMessagesOn = 0;
}

}  // namespace
