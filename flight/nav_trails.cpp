// The trails of the navigation displays: where the ship has been, recorded on flight-step
// frames into rings of points and queued again each frame from the stored points.
#include <cmath>

#include "catalogue/state.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "flight/flight.h"
#include "flight/state.h"
#include "planets/state.h"
#include "spaceship/state.h"
#include "stars/state.h"

namespace {

constexpr uint32_t kTrailRed = 0xFFFF0000u;

int Previous(int cursor) { return cursor == 0 ? kTrailPoints - 1 : cursor - 1; }

// A cursor from a damaged state starts over inside the ring.
int32_t& InRing(int32_t& cursor) {
  if (cursor < 0 || cursor >= kTrailPoints) cursor = 0;
  return cursor;
}

bool EnteredSystem() { return EnteredSystemStar >= 0 && EnteredSystemStar < kStarCount; }

// The scene position of a recorded body: a star, planet or moon row; false for any other.
bool BodyPosition(int32_t kind, int32_t index, double& x, double& y, double& z) {
  if (kind == 0 && index >= 0 && index < kStarCount) {
    x = StarCatalog.x[index], y = StarCatalog.y[index], z = StarCatalog.z[index];
  } else if (kind == 1 && index >= 0 && index < kPlanetRows) {
    x = PlanetPosX[index], y = PlanetPosY[index], z = PlanetPosZ[index];
  } else if (kind == 5 && index >= 0 && index < kMoonRows) {
    x = MoonPosX[index], y = MoonPosY[index], z = MoonPosZ[index];
  } else {
    return false;
  }
  return true;
}

float Length(float x, float y, float z) { return std::sqrt(x * x + y * y + z * z); }

}  // namespace

void DrawShipTrail(float k, float scale, float cx, float cy, float cz, bool recordOnly) {
  if (!(double(FrameTime) > ShipNextStepTime)) return;
  const bool inSystem = EnteredSystem();
  if (scale != 1.0f && !inSystem) return;
  TrailPoint* trail = inSystem ? SystemTrail : InterstellarTrail;
  int32_t& cursor = InRing(inSystem ? SystemTrailCursor : InterstellarTrailCursor);
  const int ref = inSystem ? EnteredSystemStar : 0;
  trail[cursor] = {float(-StarCatalog.x[ref]), float(-StarCatalog.y[ref]), float(-StarCatalog.z[ref])};
  const double unit = double(k) * SceneScale;
  if (!recordOnly && unit != 0) {
    const float u = float(1 / unit);
    for (int i = 0; i < kTrailPoints - 1; ++i) {
      if (i == cursor) continue;
      const TrailPoint& a = trail[i];
      const TrailPoint& b = trail[i + 1];
      // The slots a reset filled alike join in nothing to see.
      if (a.x == b.x && a.y == b.y && a.z == b.z) continue;
      AddNavLine(kTrailRed, cx + a.x * u, cy + a.y * u, cz + a.z * u, cx + b.x * u, cy + b.y * u, cz + b.z * u);
    }
  }
  const TrailPoint& p = trail[Previous(cursor)];
  const double threshold = inSystem ? 0.01 * SceneScale : 0.1 * 64320 * SceneScale;
  if (std::fabs(std::sqrt(StarDistanceSq[ref]) - Length(p.x, p.y, p.z)) > threshold)
    cursor = (cursor + 1) % kTrailPoints;
}

void DrawBodyTrail(float k, float scale, float cx, float cy, float cz) {
  if (!(double(FrameTime) > ShipNextStepTime)) return;
  if (scale != 1.0f && !EnteredSystem()) return;
  int32_t& cursor = InRing(BodyTrailCursor);
  double x, y, z;
  if (BodyPosition(NearestObject.kind, NearestObject.index, x, y, z))
    BodyTrail[cursor] = {float(-x), float(-y), float(-z), NearestObject.index, NearestObject.kind};
  const double unit = double(k) * SceneScale;
  if (unit != 0) {
    const double u = 1 / unit;
    for (int i = 0; i < kTrailPoints - 1; ++i) {
      if (i == cursor) continue;
      const BodyTrailPoint& a = BodyTrail[i];
      const BodyTrailPoint& b = BodyTrail[i + 1];
      double ax, ay, az, bx, by, bz;
      if (!BodyPosition(a.kind, a.index, ax, ay, az) || !BodyPosition(b.kind, b.index, bx, by, bz)) continue;
      AddNavLine(kTrailRed, float(cx + (a.x + ax) * u), float(cy + (a.y + ay) * u), float(cz + (a.z + az) * u),
                 float(cx + (b.x + bx) * u), float(cy + (b.y + by) * u), float(cz + (b.z + bz) * u));
    }
  }
  // The entered star's distance against the recorded body's: outside a system there is no
  // star to measure and the cursor stays.
  if (!EnteredSystem()) return;
  const BodyTrailPoint& p = BodyTrail[Previous(cursor)];
  if (std::fabs(std::sqrt(StarDistanceSq[EnteredSystemStar]) - Length(p.x, p.y, p.z)) > 0.0001 * SceneScale)
    cursor = (cursor + 1) % kTrailPoints;
}
