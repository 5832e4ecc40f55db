// The numbered engine vectors and matrices the passes share as scratch, and the constants
// derived once at start.
#include <cmath>
#include <numbers>
#include <string_view>

#include "core/core.h"
#include "core/services/resource_plan.h"
#include "core/services/state.h"
#include "core/state.h"
#include "platform/engine/engine.h"
#include "spaceship/state.h"

void CreateEngineRegisters() {
  // The core's registers of the plan; the subsystems make their own when they need them.
  for (const ResourceRange* r : ResourcePlan) {
    if (std::string_view(r->owner) != "core") continue;
    for (int i = r->first; i <= r->last; ++i) {
      if (r->kind == ResourceKind::Vector3) eng::MakeVector3(r->Number(i));
      if (r->kind == ResourceKind::Vector4) eng::MakeVector4(r->Number(i));
      if (r->kind == ResourceKind::Matrix) eng::MakeMatrix4(r->Number(i));
    }
  }

  EngineStatistic = 0;  // the display device's capabilities are not read yet
  CameraFarRange = 63240.0f * 100000000.0f;
  DegreesPerSecond = 360.0 / (3600.0 * 24.0);
  HalfTurnDegrees = double(eng::ATanDeg(1)) * 4;
  FullTurnDegrees = double(eng::ATanDeg(1)) * 2 * 4;
  MeanMotionFactor = double(eng::ATanDeg(1)) * 4 / 180;
  DegToRad = std::numbers::pi / 180.0;
  ShipTimers[0] = ShipTimers[1] = ShipTimers[2] = 0;
}
