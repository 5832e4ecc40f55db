// The rules the navigator's and the scientific officer's panels share.
#include "flight/seat_panels.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "catalogue/state.h"
#include "core/services/resource_plan.h"
#include "core/services/scene_formulas.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "deepsky/state.h"
#include "flight/state.h"
#include "planets/state.h"
#include "platform/engine/objects.h"
#include "spaceship/state.h"
#include "stars/state.h"

namespace {

// Kilometres in one astronomical unit, applied after the scene distance has been divided by
// SceneScale to give AU.
constexpr double kKmPerAu = 149597870.691;
constexpr int kNearestVector = ShipGaugeObjects.Number(18);

}  // namespace

// The unit is chosen by comparing d with multiples of SceneScale, the scene units in one AU. With
// d at 0.25 of the scale the km branch prints about 37399468 km; a negative d also ends up there.
std::string SeatDistanceText(double d, int kmDecimals) {
  const double s = SceneScale;
  if (!std::isfinite(d) || !std::isfinite(s) || s == 0) return "";
  const bool spanish = LanguageFlag != 0;
  std::string text = " ";
  if (d < 0.5 * s) return text + FormatLocaleNumber(kmDecimals, d * kKmPerAu / s) + " km";
  if (d < 31620 * s) return text + FormatLocaleNumber(2, d / s) + (spanish ? " UA" : " AU");
  // 31620 AU is about half a light-year, so values here start near 0.50.
  return text + FormatLocaleNumber(2, d / s / kAuPerLightYear) + (spanish ? " a.l." : " ly");
}

// Each field is cut from what the larger ones leave. 400.5 days gives 1 year, 35 days and a
// remainder of 0.5, printed as "0001:035:12:00:00"; -1.5 gives "0000:-01:-12:00:00", the sign
// taking up field width.
std::string MissionTimeText(double t) {
  // Beyond a million years the fields no longer fit an int.
  if (!std::isfinite(t) || std::fabs(t) > 365e6) t = 0;
  const int years = int(t) / 365;
  const int days = int(t - 365.0 * years);
  const double r = t - 365.0 * years - days;
  const int hours = int(24 * r);
  const int minutes = int(1440 * r - 60.0 * hours);
  const int seconds = int(86400 * r - 60.0 * minutes - 3600.0 * hours);
  char text[64];
  std::snprintf(text, sizeof text, "%04d:%03d:%02d:%02d:%02d", years, days, hours, minutes, seconds);
  return text;
}

// The row is checked against its own table before any read, and a false return leaves the output
// argument untouched.
bool CataloguePosition(int kind, int i, Vector3d& at) {
  auto inside = [i](int count) { return i >= 0 && i < count; };
  switch (kind) {
    case kTargetStar:
      if (!inside(kStarCount)) return false;
      at = {StarCatalog.x[i], StarCatalog.y[i], StarCatalog.z[i]};
      return true;
    case kTargetPlanet:
      if (!inside(kPlanetRows)) return false;
      at = {PlanetPosX[i], PlanetPosY[i], PlanetPosZ[i]};
      return true;
    case kTargetNebula:
      if (!inside(kNebulaCount)) return false;
      at = {NebulaCatalog.x[i], NebulaCatalog.y[i], NebulaCatalog.z[i]};
      return true;
    case kTargetCluster:
      if (!inside(kClusterCount)) return false;
      at = {ClusterCatalog.x[i], ClusterCatalog.y[i], ClusterCatalog.z[i]};
      return true;
    case kTargetGalaxy:
      if (!inside(kGalaxyCount)) return false;
      at = {GalaxyCatalog.x[i], GalaxyCatalog.y[i], GalaxyCatalog.z[i]};
      return true;
    case kTargetMoon:
      if (!inside(kMoonRows)) return false;
      at = {MoonPosX[i], MoonPosY[i], MoonPosZ[i]};
      return true;
    default: return false;
  }
}

bool SeatViewStraight() {
  const int t = ShipCameraView;
  // The view number indexes the yaw and pitch arrays below, so it must be in range first.
  if (t < 0 || t >= kShipCameraPlaces) return false;
  return ShipViewYaw[t] == 0 && ShipViewPitch[t] == 0 && CameraFov == 55.0f && !ShipFreeView;
}

void PointNearestVector() {
  const int n = kNearestVector, t = ShipCameraView;
  if (!eng::ObjectExists(n) || t < 0 || t >= kShipCameraPlaces) return;
  const ShipPlace& mount = SpaceshipDefinition.HudPlace[t];
  // Shown and placed before the catalogue lookup, so an object without a position still leaves the
  // vector visible at its mount.
  eng::ShowObject(n);
  eng::PositionObject(n, float(ShipPosition.x + ShipFreeViewOffset.x), float(ShipPosition.y + ShipFreeViewOffset.y),
                      float(ShipPosition.z + ShipFreeViewOffset.z));
  if (eng::ObjectExists(ShipObject)) eng::SetObjectToObjectOrientation(n, ShipObject);
  // Lifted by the mount distance: the mirror of the direction cones' place.
  eng::MoveObjectDown(n, -mount.down);
  eng::MoveObjectRight(n, mount.right);
  eng::MoveObject(n, mount.forward);
  Vector3d at;
  if (!CataloguePosition(NearestObject.kind, NearestObject.index, at)) return;
  // Adding the vector's own position makes it point parallel to the ship-to-body direction: from
  // (5, 0, 0) with a body at (0, 0, 100) it aims at (5, 0, 100).
  eng::PointObject(n, float(eng::ObjectPositionX(n) + at.x), float(eng::ObjectPositionY(n) + at.y),
                   float(eng::ObjectPositionZ(n) + at.z));
}

// Counts bytes and rounds down, so 7 gives 3.
int HalfLength(const std::string& text) { return int(text.size()) / 2; }

// The sign is flipped because a negative font height denotes character height in the Windows
// convention.
int SeatFontHeight() { return -ScreenFonts[12].height; }
