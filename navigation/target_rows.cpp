// The catalogue rows of the current target, and the targets a star's bodies and moons encode.
#include "catalogue/state.h"
#include "core/services/resource_plan.h"
#include "core/services/scene_formulas.h"
#include "navigation/state.h"
#include "navigation/target_rows.h"
#include "planets/state.h"

// Turns a host star and ordinals counted from 1 into catalogue rows, and makes a body or moon the
// selected target; both selectors find the row before they write, so a failed lookup leaves
// SelectedObject as it was.
int BodyRowOf(int host, int ordinal) {
  if (host < 0 || host >= kStarCount) return -1;
  if (ordinal < 1 || ordinal > StarCatalog.planetCount[host]) return -1;
  int row = StarCatalog.firstPlanet[host] + ordinal - 1;
  return row >= 0 && row < kPlanetRows ? row : -1;
}

int MoonRowOf(int bodyRow, int ordinal) {
  // A failed body lookup arrives here as -1 and leaves as -1, so TargetMoonRow needs no check
  // between its two lookups.
  if (bodyRow < 0 || bodyRow >= kPlanetRows) return -1;
  if (ordinal < 1 || ordinal > PlanetCatalog.moonCount[bodyRow]) return -1;
  int row = PlanetCatalog.firstMoon[bodyRow] + ordinal - 1;
  return row >= 0 && row < kMoonRows ? row : -1;
}

int TargetBodyRow() { return BodyRowOf(SelectedObject.hostStar, SelectedObject.planetOrdinal); }

int TargetMoonRow() { return MoonRowOf(TargetBodyRow(), SelectedObject.moonOrdinal); }

void SelectBodyTarget(int host, int ordinal) {
  int row = BodyRowOf(host, ordinal);
  if (row < 0) return;
  SelectedObject.hostStar = host;
  SelectedObject.planetOrdinal = ordinal;
  SelectedObject.kind = kTargetPlanet;
  bool disc = ordinal == 1 && PlanetCatalog.kind[row] == kBeltKind;
  // Host 2 with row 7 gives 100009.
  SelectedObject.index = disc ? HelperConeObject : 100000 + host + row;
}

// SelectedObject must already hold bodyRow's host and planet ordinal, because TargetMoonRow finds
// the moon again through them.
void SelectMoonTarget(int bodyRow, int ordinal) {
  int row = MoonRowOf(bodyRow, ordinal);
  if (row < 0) return;
  SelectedObject.moonOrdinal = ordinal;
  SelectedObject.kind = kTargetMoon;
  SelectedObject.index = MoonObjects.Number(row);
}
