// The close star's objects: the entered star's sphere shown or hidden by its apparent size.
#include "core/services/resource_plan.h"
#include "planets/state.h"
#include "platform/engine/objects.h"
#include "stars/stars.h"
#include "stars/state.h"

// ---- ToggleFarStarObject ----

void ToggleFarStarObject() {
  const int s = EnteredSystemStar;
  if (s < 0 || s >= kStarCount || s == kGalacticCentre) return;
  float size = StarApparentSize[s];
  if (StarPlanetRow[s] > 0 && StarPlanetRow[s] < kPlanetRows)
    size = PlanetApparentSize[StarPlanetRow[s]];
  else if (StarMoonRow[s] > 0 && StarMoonRow[s] < kMoonRows)
    size = MoonApparentSize[StarMoonRow[s]];
  // Below 3 pixels the star is a point of the star field.
  const int sphere = StarObjects.Number(s);
  const bool shown = eng::ObjectVisible(sphere) != 0;
  if (size < 3 && shown) {
    eng::HideObject(sphere);
    eng::ExcludeObject(sphere);
  } else if (size >= 3 && !shown) {
    eng::ShowObject(sphere);
    eng::IncludeObject(sphere);
  }
}
