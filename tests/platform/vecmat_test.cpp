// Vector and matrix registers and the engine's scalar maths.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/engine.h"

TEST(VectorTest, SettersCreateMissingRegistersGettersDoNot) {
  eng::ClearErrorNumber();
  EXPECT_EQ(eng::GetXVector3(501), 0.0f);
  EXPECT_NE(eng::ErrorNumber(), 0);
  EXPECT_EQ(eng::VectorExists(501), 0);
  eng::SetVector3(501, 1, 2, 3);
  EXPECT_EQ(eng::GetZVector3(501), 3.0f);
  eng::MakeVector3(501);  // making again zeroes it
  EXPECT_EQ(eng::GetZVector3(501), 0.0f);
}

TEST(VectorTest, ZeroVectorNormalisesToZeroAndDivideByZeroIsRefused) {
  eng::SetVector3(1, 0, 0, 0);
  eng::NormalizeVector3(2, 1);
  EXPECT_EQ(eng::GetLengthVector3(2), 0.0f);
  eng::SetVector3(3, 3, 4, 0);
  eng::DivideVector3(3, 0);
  EXPECT_EQ(eng::GetXVector3(3), 3.0f);
  eng::NormalizeVector3(3, 3);
  EXPECT_FLOAT_EQ(eng::GetXVector3(3), 0.6f);
}

TEST(VectorTest, CrossProductIsATimesB) {
  eng::SetVector3(1, 1, 0, 0);
  eng::SetVector3(2, 0, 1, 0);
  eng::CrossProductVector3(3, 1, 2);
  EXPECT_EQ(eng::GetZVector3(3), 1.0f);
}

TEST(ProjectionTest, PointOnTheAxisProjectsToTheViewCentre) {
  plat::Init({plat::Renderer::Null});
  eng::SetDisplayMode(800, 600, 32);
  eng::PositionCameraCur(0, 0, 0);
  eng::RotateCameraCur(0, 0, 0);
  eng::SetCameraRangeCur(1, 1000);
  eng::GetProjectionMatrix(3);
  eng::GetViewMatrix(4);
  eng::GetWorldMatrix(5);
  struct Case {
    float x, y, z, px, py;
  } cases[] = {
      {0, 0, 10, 400, 300},
      // 45 degrees off the axis at a vertical fov of 90: the top edge.
      {0, 10, 10, 400, 0},
  };
  eng::SetCameraFovCur(90);
  eng::GetProjectionMatrix(3);
  for (const Case& c : cases) {
    eng::SetVector3(1, c.x, c.y, c.z);
    eng::ProjectVector3(2, 1, 3, 4, 5);
    EXPECT_NEAR(eng::GetXVector3(2), c.px, 1e-3);
    EXPECT_NEAR(eng::GetYVector3(2), c.py, 1e-3);
  }
}

TEST(CameraTest, PointingAndReadingBackAngles) {
  plat::Init({plat::Renderer::Null});
  eng::PositionCameraCur(0, 0, 0);
  eng::PointCameraCur(10, 0, 0);
  EXPECT_NEAR(eng::CameraAngleYCur(), 90, 1e-4);
  eng::PointCameraCur(0, -10, 10);  // positive x angle looks down
  EXPECT_NEAR(eng::CameraAngleXCur(), 45, 1e-4);
  // Rotate, read back, rotate again: the same look vector.
  eng::RotateCameraCur(30, 200, 10);
  float lx = eng::CameraLookX(0), ly = eng::CameraLookY(0), lz = eng::CameraLookZ(0);
  eng::YawCameraCur(0);
  EXPECT_NEAR(eng::CameraLookX(0), lx, 1e-5);
  EXPECT_NEAR(eng::CameraLookY(0), ly, 1e-5);
  EXPECT_NEAR(eng::CameraLookZ(0), lz, 1e-5);
  eng::RotateCameraCur(0, 0, 0);
  // The relative turns go the way of their object twins: + yaws left and pitches up.
  eng::YawCameraCur(30);
  EXPECT_NEAR(eng::CameraAngleYCur(), 330, 1e-4);
  eng::RotateCameraCur(0, 0, 0);
  eng::PitchCameraCur(20);
  EXPECT_NEAR(eng::CameraAngleXCur(), 340, 1e-4);
  EXPECT_GT(eng::CameraLookY(0), 0.3f);
}

TEST(ScalarTest, RgbClampsEachChannel) {
  EXPECT_EQ(eng::Rgb(-65, 300, 128), 0xFF00FF80u);
  EXPECT_EQ(eng::RgbGreen(eng::Rgb(1, 2, 3)), 2);
  EXPECT_EQ(eng::ATanDeg(1), 45.0f);
  EXPECT_EQ(eng::WrapAngle(-90), 270.0f);
  EXPECT_FALSE(std::isnan(eng::ACosDeg2(1.0000001f)));
}

TEST(RandomTest, RangeIsInclusiveAndSeeded) {
  eng::Randomize(7);
  bool sawZero = false, sawThree = false;
  for (int i = 0; i < 2000; ++i) {
    int v = eng::Random(3);
    ASSERT_GE(v, 0);
    ASSERT_LE(v, 3);
    sawZero |= v == 0;
    sawThree |= v == 3;
  }
  EXPECT_TRUE(sawZero && sawThree);
  EXPECT_EQ(eng::Random(0), 0);
  EXPECT_EQ(eng::Random(-5), 0);
  eng::Randomize(7);
  int first = eng::Random(1000000);
  eng::Randomize(7);
  EXPECT_EQ(eng::Random(1000000), first);
  for (int i = 0; i < 100; ++i) EXPECT_LE(eng::RandMsvc(), 32767);
}

TEST(TimerTest, StartsLargeAndIsSixtyFourBit) {
  EXPECT_GE(eng::TimerMs(), plat::kTimerOffsetMs);
  static_assert(sizeof(eng::TimerMs()) == 8);
}

// The one 4 x 4 inverse: a turned, scaled and moved matrix times its inverse is the identity;
// singular and non-finite matrices are refused, in the registers as well.
TEST(MatrixTest, InverseUndoesATransformAndRefusesSingularOnes) {
  plat::Mat4 m = plat::Multiply(plat::RotationXyzDegrees(30, 45, 60), plat::RotationX(0.25f));
  m.m[0][0] *= 3;
  m.m[3][0] = 5, m.m[3][1] = -7, m.m[3][2] = 11;
  double in[4][4], out[4][4];
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) in[i][j] = m.m[i][j];
  ASSERT_TRUE(plat::Invert(in, out));
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      double sum = 0;
      for (int k = 0; k < 4; ++k) sum += in[i][k] * out[k][j];
      EXPECT_NEAR(sum, i == j ? 1.0 : 0.0, 1e-12) << i << j;
    }

  double flat[4][4] = {{1, 2, 3, 4}, {2, 4, 6, 8}, {0, 0, 1, 0}, {0, 0, 0, 1}};  // two rows alike
  EXPECT_FALSE(plat::Invert(flat, out));
  double broken[4][4] = {{NAN, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
  EXPECT_FALSE(plat::Invert(broken, out));

  eng::MakeMatrix4(71);
  eng::RotateXMatrix4(71, 0.5f);
  EXPECT_TRUE(eng::InverseMatrix4(72, 71));
  eng::MultiplyMatrix(73, 71, 72);
  eng::SetVector3(74, 1, 2, 3);
  eng::TransformCoordsVector3(75, 74, 73);
  EXPECT_NEAR(eng::GetXVector3(75), 1, 1e-5f);
  EXPECT_NEAR(eng::GetYVector3(75), 2, 1e-5f);
  EXPECT_NEAR(eng::GetZVector3(75), 3, 1e-5f);
  eng::MakeMatrix4(76);
  eng::ScaleMatrix(76, 0, 1, 1);
  EXPECT_FALSE(eng::InverseMatrix4(77, 76));
  EXPECT_FALSE(eng::InverseMatrix4(73, 999999));  // no such register
}

TEST(CameraTest, PickScreenFindsThePointUnderAPixel) {
  plat::Init({plat::Renderer::Null, 200, 100, 32});
  eng::RotateCameraCur(0, 90, 0);  // looking along +x
  eng::PickScreen(100, 50, 10);    // the view's centre: straight ahead
  EXPECT_NEAR(eng::GetPickVectorX(), 10, 1e-4);
  EXPECT_NEAR(eng::GetPickVectorY(), 0, 1e-4);
  EXPECT_NEAR(eng::GetPickVectorZ(), 0, 1e-4);
  // The top-left corner lies up and to the left, at the distance asked.
  eng::PickScreen(0, 0, 10);
  float x = eng::GetPickVectorX(), y = eng::GetPickVectorY(), z = eng::GetPickVectorZ();
  EXPECT_NEAR(std::sqrt(x * x + y * y + z * z), 10, 1e-4);
  EXPECT_GT(y, 0);
  EXPECT_GT(z, 0) << "left of +x is +z in a left-handed frame";
  // Projected back it lands on its pixel.
  eng::GetProjectionMatrix(3);
  eng::GetViewMatrix(4);
  eng::GetWorldMatrix(5);
  eng::SetVector3(2, x, y, z);
  eng::ProjectVector3(1, 2, 3, 4, 5);
  EXPECT_NEAR(eng::GetXVector3(1), 0, 0.01);
  EXPECT_NEAR(eng::GetYVector3(1), 0, 0.01);
}
