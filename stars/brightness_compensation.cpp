// Brightness compensation: the exposure of the star field and the dimming divisor follow the
// brightest object near the view centre, and relax back when there is none.
#include <cmath>

#include "catalogue/state.h"
#include "core/services/scene_formulas.h"
#include "core/services/state.h"
#include "planets/state.h"
#include "stars/stars.h"
#include "stars/state.h"

namespace {

// The bright object's screen point, or false when the pass keeps its last distance.
bool BrightPoint(float& x, float& y) {
  const BrightestObjectState& b = BrightestObject;
  const int i = b.index;
  if (b.kind == kTargetStar && i >= 0 && i < kStarCount) {
    // The star of the entered system takes its point from its planet or moon row; other stars use
    // the star arrays.
    if (i != EnteredSystemStar) {
      x = StarScreenX[i];
      y = StarScreenY[i];
      return true;
    }
    // Row 0 means that the star has no row, hence the test for above zero; a planet or moon named
    // directly below may have index 0.
    if (StarPlanetRow[i] > 0 && StarPlanetRow[i] < kPlanetRows) {
      x = float(PlanetScreenX[StarPlanetRow[i]]);
      y = float(PlanetScreenY[StarPlanetRow[i]]);
      return true;
    }
    if (StarMoonRow[i] > 0 && StarMoonRow[i] < kMoonRows) {
      x = float(MoonScreenX[StarMoonRow[i]]);
      y = float(MoonScreenY[StarMoonRow[i]]);
      return true;
    }
    // With no row, x and y stay untouched and the caller keeps the distance measured earlier.
    return false;
  }
  if (b.kind == kTargetPlanet && i >= 0 && i < kPlanetRows) {
    x = float(PlanetScreenX[i]);
    y = float(PlanetScreenY[i]);
    return true;
  }
  if (b.kind == kTargetMoon && i >= 0 && i < kMoonRows) {
    x = float(MoonScreenX[i]);
    y = float(MoonScreenY[i]);
    return true;
  }
  return false;
}

}  // namespace

void UpdateBrightnessCompensation() {
  float x = 0, y = 0;
  if (BrightPoint(x, y))
    ScreenGlowData.distance = std::hypot(x - float(ViewCentreX), y - float(ViewCentreY));
  const float d = ScreenGlowData.distance;
  // The pull weakens with distance from the centre: magnitude -8 gives 2 below the reference at d
  // = 0 (-200 / 100) and 1 below at d = 200 (-200 / 200).
  const float target = 25 * BrightestObject.magnitude / (d * 0.5f + 100) + BrightReferenceMagnitude;
  // Each call closes 1/25 of the gap, so the exposure glides instead of jumping.
  ExposureMagnitude += (target - ExposureMagnitude) / 25;
  // A positive magnitude would put the target above the reference; the cap stops that.
  if (ExposureMagnitude > BrightReferenceMagnitude) ExposureMagnitude = BrightReferenceMagnitude;
  // An exposure 2 below the reference gives a divisor of 3.
  BrightnessCompensation = BrightReferenceMagnitude + 1 - ExposureMagnitude;
  if (BrightnessCompensation < 1) BrightnessCompensation = 1;
}

void RelaxBrightnessCompensation() {
  // The same 1/25 step back; the last 0.001 is snapped, since the steps alone would just creep
  // closer.
  if (BrightReferenceMagnitude - ExposureMagnitude > 0.001f)
    ExposureMagnitude += (BrightReferenceMagnitude - ExposureMagnitude) / 25;
  else
    ExposureMagnitude = BrightReferenceMagnitude;
  // The divisor eases on its own here instead of being derived from the exposure.
  if (BrightnessCompensation - 1 > 0.001f)
    BrightnessCompensation += (1 - BrightnessCompensation) / 25;
  else
    BrightnessCompensation = 1;
}
