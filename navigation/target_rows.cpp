// The catalogue rows of the current target.
#include "catalogue/state.h"
#include "navigation/state.h"
#include "navigation/target_rows.h"
#include "planets/state.h"

int TargetBodyRow() {
  int host = SelectedObject.hostStar;
  if (host < 0 || host >= kStarCount) return -1;
  int ordinal = SelectedObject.planetOrdinal;
  if (ordinal < 1 || ordinal > StarCatalog.planetCount[host]) return -1;
  int row = StarCatalog.firstPlanet[host] + ordinal - 1;
  return row >= 0 && row < kPlanetRows ? row : -1;
}

int TargetMoonRow() {
  int body = TargetBodyRow();
  if (body < 0) return -1;
  int ordinal = SelectedObject.moonOrdinal;
  if (ordinal < 1 || ordinal > PlanetCatalog.moonCount[body]) return -1;
  int row = PlanetCatalog.firstMoon[body] + ordinal - 1;
  return row >= 0 && row < kMoonRows ? row : -1;
}
