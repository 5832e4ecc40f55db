// The scratch registers and constants every later pass relies on.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "core/core.h"
#include "core/services/state.h"
#include "platform/engine/engine.h"

TEST(EngineRegistersTest, EveryNumberExistsBeforeTheMainRoutine) {
  CreateEngineRegisters();
  for (int v : {1, 2, 6, 7, 8, 9, 10, 11, 12, 13, 14, 20, 21, 22, 23, 24, 25, 26, 30, 31, 32, 33, 34, 35, 64,
                65, 9133, 9134})
    EXPECT_EQ(eng::VectorExists(v), 1) << "vector " << v;
  for (int m : {3, 4, 5, 993, 994, 995, 996, 997, 998, 999, 63000, 63001, 63002})
    EXPECT_EQ(eng::MatrixExists(m), 1) << "matrix " << m;
}

TEST(EngineRegistersTest, DerivedConstants) {
  CreateEngineRegisters();
  EXPECT_EQ(MeanMotionFactor, 1.0);
  EXPECT_EQ(HalfTurnDegrees, 180.0);
  EXPECT_EQ(FullTurnDegrees, 360.0);
  EXPECT_EQ(CameraFarRange, 6324000129024.0f);
  EXPECT_DOUBLE_EQ(DegreesPerSecond, 360.0 / 86400.0);
  EXPECT_EQ(DegToRad, std::numbers::pi / 180.0);
  EXPECT_EQ(EngineStatistic, 0.0f);
}

// A subsystem's 4-vector under the number of a scratch 3-vector (nebula 14's lightPos is 64,
// as is one of the ship's 3-vectors) is a register of its own.
TEST(EngineRegistersTest, AFourVectorUnderAScratchNumberLeavesTheThreeVector) {
  CreateEngineRegisters();
  eng::SetVector3(64, 1, 2, 3);
  eng::MakeVector4(64);
  eng::SetVector4(64, 7, 8, 9, 10);
  EXPECT_EQ(eng::GetXVector3(64), 1.0f);
  EXPECT_EQ(eng::GetZVector3(64), 3.0f);
  EXPECT_EQ(eng::GetWVector4(64), 10.0f);
}
