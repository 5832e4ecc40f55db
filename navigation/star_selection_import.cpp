// The star selection import: the star selector's choice rebuilt into the star mask, the list
// positions written, the match reported and, when asked, the travel to the first marked star.
//
// Contents
//   Categories of a star
//   The criteria groups
//   ImportSelectedStars
#include <cmath>
#include <cstring>

#include "catalogue/state.h"
#include "core/services/scene_formulas.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "navigation/navigation.h"
#include "navigation/selection_import.h"
#include "navigation/state.h"
#include "planets/catalogue.h"
#include "planets/state.h"
#include "spaceship/state.h"

namespace {

// ---- Categories of a star ----

constexpr int kStarWithoutAlpha = 7853;
constexpr int kProtoplanetKind = 9;
constexpr int kEclipsingDetection = 6;

bool PlanetRow(int row) { return row >= 0 && row < kPlanetRows; }
bool StarIndex(int star) { return star >= 0 && star < kStarCount; }

// A multiple-star system one of whose bodies or their moons is seen eclipsing.
bool CountsAsEclipsing(int s) {
  if (!HasStellarBodies[s]) return false;
  const RowRange rows = StarRows(s);
  for (int row = rows.first; row < rows.end; ++row) {
    if (PlanetCatalog.detectionType[row] == kEclipsingDetection) return true;
    const RowRange moons = MoonRowsOf(row);
    for (int moon = moons.first; moon < moons.end; ++moon)
      if (MoonCatalog.detectionType[moon] == kEclipsingDetection) return true;
  }
  return false;
}

bool LabelStar(int s) {
  for (int c = 0; c < kConstellationCount; ++c)
    if (ConstellationFigures.labelStar[c] == s) return true;
  return false;
}

bool SpectralIs(int s, const char* letter) { return std::strcmp(StarCatalog.spectralType[s], letter) == 0; }

// ---- The criteria groups ----

// Lines 1 to 8 and their "all" line 9: the seven classes and the stars of none of them.
bool SpectralExcludes(const SelectionChoice& c, int s) {
  static const char* kClasses[7] = {"O", "B", "A", "F", "G", "K", "M"};
  bool any = false;
  for (int k = 0; k < 7; ++k) {
    bool is = SpectralIs(s, kClasses[k]);
    any = any || is;
    if (GroupExcludes(c, 9, k + 1, is)) return true;
  }
  return GroupExcludes(c, 9, 8, !any);
}

bool PlanetsExclude(const SelectionChoice& c, int s) {
  int count = OrdinaryBodyCount[s];
  int first = StarCatalog.firstPlanet[s];
  bool protoplanet = PlanetRow(first) && PlanetCatalog.kind[first] == kProtoplanetKind;
  return GroupExcludes(c, 16, 10, count == 0) || GroupExcludes(c, 16, 11, count == 1 && protoplanet) ||
         GroupExcludes(c, 16, 12, count == 1 && !protoplanet) || GroupExcludes(c, 16, 13, count == 2) ||
         GroupExcludes(c, 16, 14, count == 3) || GroupExcludes(c, 16, 15, count > 3);
}

// Lines 17 to 22, "all" line 23. An eclipsing system stays while its own line 19 is set.
bool VariabilityExcludes(const SelectionChoice& c, int s) {
  int type = StarCatalog.variableType[s];
  bool eclipsing = CountsAsEclipsing(s);
  if (GroupExcludes(c, 23, 19, type == 2 || eclipsing)) return true;
  if (eclipsing && !LineCleared(c, 19)) return false;
  return GroupExcludes(c, 23, 17, type == 0) || GroupExcludes(c, 23, 18, type == 4) ||
         GroupExcludes(c, 23, 20, type == 3) || GroupExcludes(c, 23, 21, type == 1) || GroupExcludes(c, 23, 22, type == 5);
}

bool SizeExcludes(const SelectionChoice& c, int s) {
  float r = StarCatalog.radius[s];
  return GroupExcludes(c, 28, 25, r <= 10) || GroupExcludes(c, 28, 26, r > 10 && r <= 100) || GroupExcludes(c, 28, 27, r > 100);
}

bool DistanceExcludes(const SelectionChoice& c, int s) {
  double d = StarCatalog.distance[s];
  return GroupExcludes(c, 32, 29, d < 100) || GroupExcludes(c, 32, 30, d >= 100 && d < 1000) ||
         GroupExcludes(c, 32, 31, d >= 1000);
}

bool AlphaExcludes(const SelectionChoice& c, int s) {
  bool label = LabelStar(s);
  return GroupExcludes(c, 35, 33, !label || s == kStarWithoutAlpha) || GroupExcludes(c, 35, 34, label);
}

// The period and amplitude groups judge variable stars only; an active period filter also
// drops every variable star of period 0.
bool PeriodExcludes(const SelectionChoice& c, int s) {
  if (StarCatalog.variableType[s] == 0) return false;
  float p = StarCatalog.variablePeriod[s];
  if (LineCleared(c, 39) && p == 0) return true;
  return GroupExcludes(c, 39, 36, p > 0 && p <= 10) || GroupExcludes(c, 39, 37, p > 10 && p <= 100) ||
         GroupExcludes(c, 39, 38, p > 100);
}

bool AmplitudeExcludes(const SelectionChoice& c, int s) {
  if (StarCatalog.variableType[s] == 0) return false;
  float a = std::fabs(StarCatalog.variableFactor[s]);
  return GroupExcludes(c, 43, 40, a < 0.3f) || GroupExcludes(c, 43, 41, a >= 0.3f && a < 0.6f) ||
         GroupExcludes(c, 43, 42, a >= 0.6f);
}

bool MultiplicityExcludes(const SelectionChoice& c, int s) {
  bool binary = HasStellarBodies[s] != 0, close = StarHasCloseModels[s] != 0;
  return GroupExcludes(c, 47, 44, !binary) || GroupExcludes(c, 47, 45, binary && !close) || GroupExcludes(c, 47, 46, close);
}

bool CriteriaExclude(const SelectionChoice& c, int s) {
  return SpectralExcludes(c, s) || PlanetsExclude(c, s) || VariabilityExcludes(c, s) || SizeExcludes(c, s) ||
         DistanceExcludes(c, s) || AlphaExcludes(c, s) || PeriodExcludes(c, s) || AmplitudeExcludes(c, s) ||
         MultiplicityExcludes(c, s);
}

// The star that owns a companion's system, -1 when it lies outside the catalogue.
int OwnerOf(int s) { return StarIndex(StarCatalog.systemOwner[s]) ? StarCatalog.systemOwner[s] : -1; }

}  // namespace

bool ReadStarChoices(const char* path) { return ReadSelectionChoice(kStarSelectionFiles, path, SelectionChoices.stars); }

// ---- ImportSelectedStars ----

void ImportSelectedStars() {
  if (!ReadStarChoices(kStarSelectionFiles.criteria)) return;
  SelectionChoice& c = SelectionChoices.stars;
  uint8_t* mask = SelectionMasks.stars;
  std::memset(mask, 1, kStarCount);

  if (LineCleared(c, 24)) {
    // The selector lists this star under a name of its own.
    if (std::strcmp(c.name, "Superba ( - HD110914)") == 0) std::strcpy(c.name, "Superba (HD110914)");
    int found = -1;
    for (int s = 0; s < kStarCount; ++s) {
      bool same = c.nameRead && SameText(StarCatalog.name[s], sizeof StarCatalog.name[s], c.name);
      mask[s] = same ? 1 : 0;
      if (same) found = s;
    }
    if (found >= 0) WriteListPosition("config\\selec_a.sol", 60 * found + 1);
  } else {
    if (LineCleared(c, 48)) {
      for (int s = 0; s < kStarCount; ++s)
        mask[s] = c.constellationRead && SameText(StarCatalog.constellation[s], 20, c.constellation) ? 1 : 0;
      if (c.constellationRead) WriteConstellationPosition("config\\selec_b.sol", ConstellationNameLists.stars, 88, c.constellation);
    }
    for (int s = 0; s < kStarCount; ++s)
      if (mask[s] && CriteriaExclude(c, s)) mask[s] = 0;
    for (int s = 0; s < kStarCount; ++s) {
      int owner = CompanionFlag[s] == 1 ? OwnerOf(s) : -1;
      if (owner >= 0 && !mask[owner]) mask[s] = 0;
    }
  }
  // A companion is visited through the star that owns its system.
  for (int s = 0; s < kStarCount; ++s) {
    if (!mask[s] || CompanionFlag[s] != 1) continue;
    mask[s] = 0;
    int owner = OwnerOf(s);
    if (owner >= 0) mask[owner] = 1;
  }

  int count = 0;
  for (int s = 0; s < kStarCount; ++s) count += mask[s];
  SelectionMatchCounts.stars = count;
  ReportSelection(count, 81, 73, 77, true);
  if (count == 0) {
    mask[0] = 1;
  } else if (AutoTravelToMarked && !SpaceshipModeActive) {
    TravelToFirstMarkedStar();
  }
  CleanTempFiles(true);
}
