// Object transforms: Euler orders and their read-back, relative turns, moves, pointing,
// scale, sizes and the screen position.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "platform/engine/engine.h"
#include "platform/engine/object_turns.h"
#include "platform/engine/objects.h"

namespace {

void ExpectSameMatrix(const plat::Mat4& a, const plat::Mat4& b, const char* what) {
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) EXPECT_NEAR(a.m[i][j], b.m[i][j], 2e-5) << what << " m" << i << j;
}

// Where local +z points after the object's rotation.
plat::Vec3 Facing(int n) {
  const plat::Mat4& r = plat::Object(n)->rotation;
  return {r.m[2][0], r.m[2][1], r.m[2][2]};
}

}  // namespace

TEST(ObjectRotationTest, ReadBackAnglesRebuildTheSameMatrixInEitherOrder) {
  const float angles[][3] = {{0, 0, 0}, {30, 45, 60}, {350, 10, 200}, {-90, 0, 45}, {10, 89, 20}, {0, 90, 30}};
  eng::MakeObjectBox(1, 1, 1, 1);
  for (bool zyx : {false, true}) {
    if (zyx) eng::SetObjectRotationZyx(1);
    for (const auto& a : angles) {
      eng::RotateObject(1, a[0], a[1], a[2]);
      plat::Mat4 first = plat::Object(1)->rotation;
      // A relative turn of 0 decomposes the matrix into the stored angles again.
      eng::TurnObjectRight(1, 0);
      for (float v : {eng::ObjectAngleX(1), eng::ObjectAngleY(1), eng::ObjectAngleZ(1)}) {
        EXPECT_GE(v, 0.0f);
        EXPECT_LT(v, 360.0f);
      }
      eng::RotateObject(1, eng::ObjectAngleX(1), eng::ObjectAngleY(1), eng::ObjectAngleZ(1));
      ExpectSameMatrix(plat::Object(1)->rotation, first, zyx ? "zyx" : "xyz");
    }
  }
  // ZYX is Rz · Ry · Rx (row vectors): with x 90 and z 90 the two orders differ.
  eng::RotateObject(1, 90, 0, 90);
  ExpectSameMatrix(plat::Object(1)->rotation, plat::RotationZyxDegrees(90, 0, 90), "order");
  eng::SetObjectRotationXyz(1);
  ExpectSameMatrix(plat::Object(1)->rotation, plat::RotationXyzDegrees(90, 0, 90), "order");
}

TEST(ObjectRotationTest, RotateThenTurnInOneCallIsBitForBitTheFourCalls) {
  // Angles and turns: plain, negative and past 360, through the poles, and none.
  const float cases[][6] = {{0, 0, 0, 0, 0, 0},         {30, 45, 60, 12.5f, -7, 359.9f},
                            {350, 10, 200, 90, 90, 90}, {-90, 0, 45, 0.001f, 180, -45},
                            {10, 89, 20, 1, 1, 1},      {0, 90, 30, 270, 0, 15},
                            {720, -450, 5, 33, 66, 99}, {123.456f, 0, -0.5f, -0, 0, 0}};
  eng::MakeObjectBox(1, 1, 1, 1);
  eng::MakeObjectBox(2, 1, 1, 1);
  for (bool zyx : {false, true}) {
    if (zyx) eng::SetObjectRotationZyx(1), eng::SetObjectRotationZyx(2);
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << zyx << " " << c[0] << " " << c[1] << " " << c[3] << " " << c[4]);
      eng::RotateObject(1, c[0], c[1], c[2]);
      eng::TurnObjectLeft(1, c[3]);
      eng::PitchObjectUp(1, c[4]);
      eng::RollObjectLeft(1, c[5]);
      eng::RotateThenTurnObject(2, c[0], c[1], c[2], c[3], c[4], c[5]);
      const plat::ObjectState &a = *plat::Object(1), &b = *plat::Object(2);
      EXPECT_EQ(std::memcmp(&a.rotation, &b.rotation, sizeof a.rotation), 0);
      const float angles[2][3] = {{a.ax, a.ay, a.az}, {b.ax, b.ay, b.az}};
      EXPECT_EQ(std::memcmp(angles[0], angles[1], sizeof angles[0]), 0)
          << a.ax << " " << a.ay << " " << a.az << " against " << b.ax << " " << b.ay << " " << b.az;
    }
  }
}

TEST(ObjectRotationTest, TurnsAreAboutLocalAxesWithTheCallersSigns) {
  struct Case {
    const char* name;
    void (*turn)(int, float);
    plat::Vec3 facing;  // where +z ends up after 90 degrees from rest
  } cases[] = {
      {"TurnObjectRight", eng::TurnObjectRight, {1, 0, 0}},
      {"TurnObjectLeft", eng::TurnObjectLeft, {-1, 0, 0}},
      {"PitchObjectDown", eng::PitchObjectDown, {0, -1, 0}},
      {"PitchObjectUp", eng::PitchObjectUp, {0, 1, 0}},
  };
  for (const Case& c : cases) {
    eng::MakeObjectBox(2, 1, 1, 1);
    c.turn(2, 90);
    plat::Vec3 f = Facing(2);
    EXPECT_NEAR(f.x, c.facing.x, 1e-5) << c.name;
    EXPECT_NEAR(f.y, c.facing.y, 1e-5) << c.name;
    EXPECT_NEAR(f.z, c.facing.z, 1e-5) << c.name;
  }
  // "Point, then roll": the roll is about the facing axis, left positive.
  eng::MakeObjectBox(3, 1, 1, 1);
  eng::PointObject(3, 10, 0, 0);
  eng::RollObjectLeft(3, 90);
  plat::Vec3 f = Facing(3);
  EXPECT_NEAR(f.x, 1, 1e-5);
  const plat::Mat4& r = plat::Object(3)->rotation;
  EXPECT_NEAR(r.m[1][2], 1, 1e-5);  // local up turned from +y to +z
  // Turning the local frame: right 90 then down 90 looks straight down.
  eng::MakeObjectBox(4, 1, 1, 1);
  eng::TurnObjectRight(4, 90);
  eng::PitchObjectDown(4, 90);
  EXPECT_NEAR(Facing(4).y, -1, 1e-5);
}

TEST(ObjectRotationTest, PointObjectResetsTheAttitudeAndIgnoresAZeroDirection) {
  eng::MakeObjectPlain(5, 1, 1);
  eng::PositionObject(5, 1, 1, 1);
  eng::RotateObject(5, 10, 20, 30);
  eng::PointObject(5, 1, 1, 1);
  EXPECT_FLOAT_EQ(eng::ObjectAngleZ(5), 30.0f);
  eng::PointObject(5, 1, 11, 1);  // straight up
  EXPECT_NEAR(eng::ObjectAngleX(5), 270.0f, 1e-3);
  EXPECT_EQ(eng::ObjectAngleZ(5), 0.0f);
  eng::SetObjectRotationZyx(5);
  eng::PointObject(5, -9, 1, 1);
  plat::Vec3 f = Facing(5);
  EXPECT_NEAR(f.x, -1, 1e-5);
}

// The pointed rotation is the one its read-back angles build, whichever way it points.
TEST(ObjectRotationTest, APointedObjectsRotationIsTheOneItsAnglesBuild) {
  const float targets[][3] = {{3, 4, 5}, {-3, 4, -5}, {0, 0, -7}, {0, 9, 0}, {0, -9, 0}, {1e-4f, 1, 0}, {-8, -1, 2}};
  eng::MakeObjectPlain(6, 1, 1);
  eng::PositionObject(6, 1, 2, 3);
  for (const auto& t : targets) {
    eng::PointObject(6, 1 + t[0], 2 + t[1], 3 + t[2]);
    const plat::ObjectState& o = *plat::Object(6);
    ExpectSameMatrix(o.rotation, plat::RotationXyzDegrees(o.ax, o.ay, o.az), "pointed");
    const float l = std::sqrt(t[0] * t[0] + t[1] * t[1] + t[2] * t[2]);
    EXPECT_NEAR(Facing(6).x, t[0] / l, 1e-6);
    EXPECT_NEAR(Facing(6).y, t[1] / l, 1e-6);
  }
}

TEST(ObjectMoveTest, MovesFollowTheLocalAxes) {
  eng::MakeObjectBox(1, 1, 1, 1);
  eng::MoveObject(1, 2);
  EXPECT_FLOAT_EQ(eng::ObjectPositionZ(1), 2.0f);
  eng::YRotateObject(1, 90);
  eng::MoveObject(1, 3);
  EXPECT_NEAR(eng::ObjectPositionX(1), 3, 1e-5);
  eng::MoveObjectRight(1, 1);  // local +x is world -z now
  EXPECT_NEAR(eng::ObjectPositionZ(1), 1, 1e-5);
  eng::MoveObjectDown(1, 4);
  EXPECT_NEAR(eng::ObjectPositionY(1), -4, 1e-5);
  eng::MoveObjectLeft(1, 1);
  EXPECT_NEAR(eng::ObjectPositionZ(1), 2, 1e-5);
}

TEST(ObjectSizeTest, SizesAreInPivotSpaceAndScaledOnRequest) {
  eng::MakeObjectBox(1, 2, 4, 6);
  struct Case {
    float (*size)(int, int);
    int scaled;
    float expected;
  } cases[] = {
      {eng::ObjectSizeX, 0, 2}, {eng::ObjectSizeY, 0, 4}, {eng::ObjectSizeZ, 0, 6},
      {eng::ObjectSizeX, 1, 1}, {eng::ObjectSizeY, 1, 12}, {eng::ObjectSizeZ, 1, 3},
      {eng::ObjectSize, 0, std::sqrt(14.0f)}, {eng::ObjectSize, 1, 3 * std::sqrt(14.0f)},
      {eng::ObjectSizeActual, 1, 3 * std::sqrt(14.0f)},
  };
  eng::ScaleObject(1, -50, 300, 50);  // a negative scale mirrors; sizes use its magnitude
  for (const Case& c : cases) EXPECT_NEAR(c.size(1, c.scaled), c.expected, 1e-4);
  // Rotation does not change the sizes, a fixed pivot does.
  eng::ScaleObject(1, 100, 100, 100);
  eng::ZRotateObject(1, 90);
  EXPECT_NEAR(eng::ObjectSizeX(1), 2, 1e-5);
  eng::FixObjectPivot(1);
  EXPECT_NEAR(eng::ObjectSizeX(1), 4, 1e-5);
  EXPECT_NEAR(eng::ObjectSizeY(1), 2, 1e-5);
  // A sphere's bounding radius is half its diameter.
  eng::MakeObjectSphere(2, 7, 32, 32);
  EXPECT_NEAR(eng::ObjectSize(2), 3.5f, 1e-5);
}

TEST(ObjectScreenTest, TheCentreProjectsThroughTheCurrentCamera) {
  plat::Init({plat::Renderer::Null, 800, 600, 32});
  eng::MakeObjectBox(1, 1, 1, 1);
  eng::PositionObject(1, 0, 0, 10);
  EXPECT_EQ(eng::ObjectScreenX(1), 400);
  EXPECT_EQ(eng::ObjectScreenY(1), 300);
  EXPECT_EQ(eng::ObjectInScreen(1), 1);
  eng::PositionObject(1, 0, 0, -10);  // behind the camera
  EXPECT_EQ(eng::ObjectInScreen(1), 0);
  eng::PositionObject(1, 10, 0, 10);  // beyond the right edge of a 62 degree view
  EXPECT_GT(eng::ObjectScreenX(1), 800);
  EXPECT_EQ(eng::ObjectInScreen(1), 0);
  eng::ClearErrorNumber();
  EXPECT_EQ(eng::ObjectScreenX(99), 0);
  EXPECT_EQ(eng::ErrorNumber(), 7008);
  plat::Shutdown();
}
