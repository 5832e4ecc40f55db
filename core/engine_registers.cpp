// The numbered engine vectors and matrices the passes share as scratch, and the constants
// derived once at start.
#include <cmath>
#include <numbers>

#include "core/core.h"
#include "core/services/state.h"
#include "core/state.h"
#include "platform/engine/engine.h"
#include "spaceship/state.h"

namespace {
constexpr int kVectors3[] = {1, 2, 6, 7, 8, 9, 10, 11, 12, 13, 14, 20, 21, 22, 24, 25, 26,
                             30, 31, 32, 33, 34, 35, 64, 65, 9133, 9134};
constexpr int kMatrices[] = {3, 4, 5, 993, 994, 995, 996, 997, 998, 999, 63000, 63001, 63002};
}  // namespace

void CreateEngineRegisters() {
  // Created in the order of their numbers' table: 3-vectors, the 4-vector 23, the matrices.
  for (int n : {1, 2}) eng::MakeVector3(n);
  for (int n : {3, 4, 5}) eng::MakeMatrix4(n);
  for (int n : kVectors3)
    if (n > 2) eng::MakeVector3(n);
  eng::MakeVector4(23);
  for (int n : kMatrices)
    if (n > 5) eng::MakeMatrix4(n);

  EngineStatistic = 0;  // the display device's capabilities are not read yet
  CameraFarRange = 63240.0f * 100000000.0f;
  DegreesPerSecond = 360.0 / (3600.0 * 24.0);
  HalfTurnDegrees = double(eng::ATanDeg(1)) * 4;
  FullTurnDegrees = double(eng::ATanDeg(1)) * 2 * 4;
  MeanMotionFactor = double(eng::ATanDeg(1)) * 4 / 180;
  DegToRad = std::numbers::pi / 180.0;
  ShipTimers[0] = ShipTimers[1] = ShipTimers[2] = 0;
}
