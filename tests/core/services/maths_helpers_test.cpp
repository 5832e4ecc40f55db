// The orientation helpers: Euler angles of a matrix, triangle normals, turned bases.
#include <gtest/gtest.h>

#include <cmath>

#include "core/core.h"
#include "platform/engine/vecmat.h"

using plat::Mat4;
using plat::Vec3;

namespace {

void ExpectVec(const Vec3& v, float x, float y, float z, float tolerance) {
  EXPECT_NEAR(v.x, x, tolerance);
  EXPECT_NEAR(v.y, y, tolerance);
  EXPECT_NEAR(v.z, z, tolerance);
}

}  // namespace

TEST(MatrixToEulerDegreesTest, IdentityGivesZero) { ExpectVec(MatrixToEulerDegrees(Mat4{}), 0, 0, 0, 0); }

TEST(MatrixToEulerDegreesTest, ReturnsTheAnglesOfTheEnginesXyzRotation) {
  struct Case {
    float x, y, z;
  } cases[] = {{30, 0, 0}, {0, 45, 0}, {0, 0, -60}, {10, 20, 30}, {-170, 80, 120}, {5, -89, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << " " << c.y << " " << c.z);
    ExpectVec(MatrixToEulerDegrees(plat::RotationXyzDegrees(c.x, c.y, c.z)), c.x, c.y, c.z, 0.02f);
  }
}

TEST(MatrixToEulerDegreesTest, M13JustPastOneIsThePole) {
  Mat4 m;
  m.m[0][2] = 1.0000001f;
  ExpectVec(MatrixToEulerDegrees(m), 0, -90, 0, 0);
  m.m[0][2] = -1.0000001f;
  m.m[1][2] = 0.5f;  // ignored at the pole
  ExpectVec(MatrixToEulerDegrees(m), 0, 90, 0, 0);
}

TEST(TriangleNormalTest, UnitNormalOfTheWinding) {
  struct Case {
    Vec3 p1, p2, p3, normal;
  } cases[] = {
      {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 0, 1}},
      {{0, 0, 0}, {1, 1, 0}, {1, 0, 0}, {0, 0, -1}},  // the other winding
      {{2, 2, 2}, {2, 2, 2}, {2, 2, 2}, {0, 0, 1}},   // three equal points
      {{0, 0, 0}, {0, 3, 0}, {0, 3, 4}, {1, 0, 0}},   // not unit length before dividing
      {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0.57735f, 0.57735f, 0.57735f}},
  };
  for (const Case& c : cases) {
    Vec3 n = TriangleNormal(c.p1, c.p2, c.p3);
    ExpectVec(n, c.normal.x, c.normal.y, c.normal.z, 1e-5f);
  }
}

TEST(RotateAboutAxisTest, TurnsAboutTheAxisFromTheTranslationToThePoint) {
  // M sits at (1, 0, 0); the point (1, 5, 0) makes the axis +y. A row-vector point
  // transformed by the result is turned 90 degrees about +y after M.
  Mat4 m;
  m.m[3][0] = 1;
  Mat4 r = RotateAboutAxis(m, {1, 5, 0}, 90);
  Vec3 p = plat::TransformCoord({1, 0, 0}, r);
  // (2, 0, 0) turned about +y by 90 degrees (left-handed: x goes to -z).
  ExpectVec(p, 0, 0, -2, 1e-4f);
}

TEST(BuildBasisFromVectorTest, SecondRowIsTheDirectionAndAlongXIsDegenerate) {
  Mat4 b = BuildBasisFromVector(0, {0, 2, 0});
  ExpectVec({b.m[1][0], b.m[1][1], b.m[1][2]}, 0, 1, 0, 1e-6f);
  ExpectVec({b.m[0][0], b.m[0][1], b.m[0][2]}, 1, 0, 0, 1e-6f);
  ExpectVec({b.m[2][0], b.m[2][1], b.m[2][2]}, 0, 0, 1, 1e-6f);
  // Turning about the direction keeps it and turns the other rows.
  Mat4 t = BuildBasisFromVector(90, {0, 1, 0});
  ExpectVec({t.m[1][0], t.m[1][1], t.m[1][2]}, 0, 1, 0, 1e-5f);
  ExpectVec({t.m[0][0], t.m[0][1], t.m[0][2]}, 0, 0, -1, 1e-5f);
  Mat4 x = BuildBasisFromVector(0, {3, 0, 0});
  EXPECT_EQ(x.m[0][0] * x.m[0][0] + x.m[0][1] * x.m[0][1] + x.m[0][2] * x.m[0][2], 0.0f);
  EXPECT_EQ(x.m[2][0] * x.m[2][0] + x.m[2][1] * x.m[2][1] + x.m[2][2] * x.m[2][2], 0.0f);
}

TEST(ApproachTest, EasingStepsInSinglePrecisionAndTheShorterWayRound) {
  EXPECT_EQ(ApproachValue(10, 0, 4), 2.5f);
  EXPECT_EQ(ApproachValue(10, 0, 0.5f), 10.0f);  // fewer than one step is one step
  EXPECT_EQ(ApproachValue(1, 0, 3), 1.0f / 3.0f);
  struct Case {
    float target, current, steps, expected;
  } cases[] = {
      {10, 350, 2, 0},      // across 0: 20 degrees the short way, half of it
      {350, 10, 4, 5},
      {-90, 0, 1, 270},     // targets are wrapped first
      {720, 90, 3, 60},
      {180, 0, 1, 180},
      {0, 359.5f, 1, 0},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(ApproachAngle(c.target, c.current, c.steps), c.expected, 1e-4) << c.target << " from " << c.current;
}
