// How large an object looks on the screen, whether a nearer body of the entered system hides
// a screen point, and the size of an engine object measured three ways.
#include <cmath>

#include "core/services/scene_formulas.h"
#include "core/services/state.h"
#include "planets/catalogue.h"
#include "planets/planets.h"
#include "planets/state.h"
#include "platform/engine/objects.h"
#include "stars/state.h"

// Each step in single precision; 57.3 degrees to the radian as the original rounds it.
float ComputeScreenSize(float size, float distanceSq) {
  float distance = std::sqrt(distanceSq);
  float angle = size / distance;
  angle = angle * 57.3f;
  float pixels = float(ViewHeight) * angle;
  return pixels / CameraFov;
}

namespace {

// An object of the entered system covers the point: larger than the minimum, the point
// strictly inside its square, nearer than the tested object and ahead of the camera.
struct Point {
  int x, y;
  double distanceSq;
};
bool Covers(const Point& p, float screenX, float screenY, float size, double distanceSq, float facing) {
  if (!(size > MinimumScreenSize)) return false;
  float half = size / 2;
  return screenX - half < float(p.x) && float(p.x) < screenX + half && screenY - half < float(p.y) &&
         float(p.y) < screenY + half && p.distanceSq > distanceSq && facing > 0;
}

}  // namespace

bool IsScreenPointClear(int kind, int index, float distanceSq, int x, int y) {
  const int s = EnteredSystemStar;
  // Outside every system (the deep-sky and constellation passes ask there too) nothing hides.
  if (s < 0 || s >= kStarCount) return true;
  const Point p{x, y, double(distanceSq)};
  const bool starAsked = kind == kTargetStar && index >= 0 && index < kStarCount;
  const int ownBodyRow = starAsked ? StarPlanetRow[index] : 0;
  const int ownMoonRow = starAsked && s != 0 ? StarMoonRow[index] : 0;

  if (StarPlanetRow[s] == 0 && StarMoonRow[s] == 0 && !(starAsked && index == s) &&
      Covers(p, StarScreenX[s], StarScreenY[s], StarApparentSize[s], StarDistanceSq[s], StarOnScreen[s]))
    return false;

  const RowRange rows = StarRows(s);
  for (int r = rows.first; r < rows.end; ++r) {
    const int k = PlanetCatalog.kind[r];
    bool skipped = k == kCentreOfMassKind || k == kBeltKind || (kind == kTargetPlanet && index == r) ||
                   (ownBodyRow != 0 && r == ownBodyRow);
    if (!skipped && Covers(p, float(PlanetScreenX[r]), float(PlanetScreenY[r]), PlanetApparentSize[r],
                           PlanetDistanceSq[r], PlanetFacing[r]))
      return false;
    const RowRange moons = MoonRowsOf(r);
    for (int m = moons.first; m < moons.end; ++m) {
      if ((kind == kTargetMoon && index == m) || (ownMoonRow != 0 && m == ownMoonRow)) continue;
      if (Covers(p, float(MoonScreenX[m]), float(MoonScreenY[m]), MoonApparentSize[m], MoonDistanceSq[m],
                 MoonFacing[m]))
        return false;
    }
  }
  return true;
}

float GetObjectActualSize(int object) { return eng::ObjectSizeActual(object, 1); }
float GetObjectSizeX(int object) { return eng::ObjectSizeX(object, 1); }

float MeasureBodyRadius(int object) {
  eng::LockVertexDataForLimbMode(object, 0, 1);
  float r = 0;
  if (EquatorVertex >= 0 && EquatorVertex < eng::GetVertexDataVertexCount())
    r = eng::GetVertexDataPositionX(EquatorVertex);
  eng::UnlockVertexData();
  if (r == 0) r = eng::ObjectSizeX(object, 1);
  if (r == 0) r = eng::ObjectSizeActual(object, 1);
  return r;
}
