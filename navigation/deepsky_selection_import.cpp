// The nebula, star-cluster and galaxy selection imports: each selector's choice rebuilt into its
// family's mask, the list positions written, the match reported and, when no earlier family's
// marker is waiting, the travel to the first marked object.
//
// Contents
//   The three families
//   One import
//   The three importers
#include <cstring>
#include <string>

#include "catalogue/state.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "deepsky/state.h"
#include "navigation/navigation.h"
#include "navigation/selection_import.h"
#include "navigation/state.h"
#include "spaceship/state.h"

namespace {

// ---- The three families ----

// The name the galaxy selector lists for each galaxy: English, Spanish.
const char* const kGalaxyNames[kGalaxyCount][2] = {
    {"ANDROMEDA (M31)", "ANDROMEDA (M31)"},
    {"SILVER COIN (NGC253)", "MONEDA DE PLATA (NGC253)"},
    {"SMALL MAGELLANIC CLOUD (NGC292)", "PEQUE\xD1" "A NUBE DE MAGALLANES (NGC292)"},
    {"TRIANGULUM (M33)", "TRIANGULUM (M33)"},
    {"LARGE MAGELLANIC CLOUD (ESO 56-115)", "GRAN NUBE DE MAGALLANES (ESO 56-115)"},
    {"MILKY WAY", "VIA LACTEA"},
};

bool TypeIs(const char* type, size_t width, const char* text) { return SameText(type, width, text); }

// A Windows-1252 letter upper case and without its accent.
char FoldedLetter(unsigned char c) {
  struct Span {
    unsigned char from, to;
    char base;
  } static const kAccented[] = {{0xC0, 0xC5, 'A'}, {0xE0, 0xE5, 'A'}, {0xC7, 0xC7, 'C'}, {0xE7, 0xE7, 'C'},
                                {0xC8, 0xCB, 'E'}, {0xE8, 0xEB, 'E'}, {0xCC, 0xCF, 'I'}, {0xEC, 0xEF, 'I'},
                                {0xD1, 0xD1, 'N'}, {0xF1, 0xF1, 'N'}, {0xD2, 0xD6, 'O'}, {0xF2, 0xF6, 'O'},
                                {0xD9, 0xDC, 'U'}, {0xF9, 0xFC, 'U'}, {0xDD, 0xDD, 'Y'}, {0xFD, 0xFD, 'Y'},
                                {0xFF, 0xFF, 'Y'}};
  for (const Span& s : kAccented)
    if (c >= s.from && c <= s.to) return s.base;
  return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : char(c);
}

// The galaxy selector lists the names as the catalogue spells them ("Andromeda (M31)",
// "V\xEDa L\xE1ctea"); the built-in names are upper case without accents: both are folded.
bool SameGalaxyName(const char* field, size_t width, const char* chosen) {
  std::string a(field, strnlen(field, width)), b(chosen);
  for (char& c : a) c = FoldedLetter(static_cast<unsigned char>(c));
  for (char& c : b) c = FoldedLetter(static_cast<unsigned char>(c));
  return SameText(a.c_str(), a.size(), b.c_str());
}

bool NebulaExcluded(const SelectionChoice& c, int n) {
  const auto& t = NebulaCatalog.type[n];
  static const char* kTypes[5] = {"E", "R", "RE", "P", "S"};
  for (int k = 0; k < 5; ++k)
    if (GroupExcludes(c, 6, k + 1, TypeIs(t, sizeof t, kTypes[k]))) return true;
  int d = NebulaCatalog.distance[n], size = NebulaCatalog.size[n];
  return GroupExcludes(c, 10, 7, d < 1000) || GroupExcludes(c, 10, 8, d >= 1000 && d < 5000) ||
         GroupExcludes(c, 10, 9, d >= 5000) || GroupExcludes(c, 14, 11, size < 50) ||
         GroupExcludes(c, 14, 12, size >= 50 && size < 150) || GroupExcludes(c, 14, 13, size >= 150);
}

bool ClusterExcluded(const SelectionChoice& c, int n) {
  const auto& t = ClusterCatalog.type[n];
  bool globular = TypeIs(t, sizeof t, "GA") || TypeIs(t, sizeof t, "GB");
  int d = ClusterCatalog.distance[n], stars = ClusterStarCount[n];
  float size = ClusterCatalog.size[n];
  return GroupExcludes(c, 3, 1, TypeIs(t, sizeof t, "O")) || GroupExcludes(c, 3, 2, globular) ||
         GroupExcludes(c, 7, 4, d < 5000) || GroupExcludes(c, 7, 5, d >= 5000 && d < 15000) ||
         GroupExcludes(c, 7, 6, d >= 15000) || GroupExcludes(c, 11, 8, size < 15) ||
         GroupExcludes(c, 11, 9, size >= 15 && size < 50) || GroupExcludes(c, 11, 10, size >= 50) ||
         GroupExcludes(c, 15, 12, stars < 100) || GroupExcludes(c, 15, 13, stars >= 100 && stars < 1000) ||
         GroupExcludes(c, 15, 14, stars >= 1000);
}

bool GalaxyExcluded(const SelectionChoice& c, int n) {
  // The type text is the language's word ("Irregular"); the type code says it in any language.
  bool irregular = GalaxyWork.typeCode[n] == 2;
  int d = GalaxyCatalog.distance[n], size = GalaxyCatalog.size[n];
  return GroupExcludes(c, 3, 1, irregular) || GroupExcludes(c, 3, 2, !irregular) || GroupExcludes(c, 7, 4, d < 500000) ||
         GroupExcludes(c, 7, 5, d >= 500000 && d < 3000000) || GroupExcludes(c, 7, 6, d >= 3000000) ||
         GroupExcludes(c, 11, 8, size < 50000) || GroupExcludes(c, 11, 9, size >= 50000 && size < 100000) ||
         GroupExcludes(c, 11, 10, size >= 100000);
}

// What one import needs of its family.
struct DeepSkyFamily {
  const SelectionFiles& files;
  SelectionChoice& choice;
  uint8_t* mask;
  int count;
  int32_t& matches;
  const char* (*name)(int n);
  const char* (*constellation)(int n);
  size_t nameWidth, constellationWidth;
  bool (*sameName)(const char* field, size_t width, const char* chosen);
  bool (*excluded)(const SelectionChoice& c, int n);
  const char* namePositionFile;
  const char* constellationPositionFile;
  const char (*constellationList)[20];
  int constellationEntries;
  int step;  // only the objects whose index it divides are counted
  bool shown;
  int noSlot, singularSlot, pluralSlot;
  const char* earlierMarkers[3];  // any of them waiting: no travel
  void (*travel)();
};

// ---- One import ----

void ImportFamily(const DeepSkyFamily& f) {
  if (!ReadSelectionChoice(f.files, f.files.criteria, f.choice)) return;
  const SelectionChoice& c = f.choice;
  std::memset(f.mask, 1, size_t(f.count));
  if (LineCleared(c, f.files.nameLine)) {
    for (int n = 0; n < f.count; ++n) {
      bool same = c.nameRead && f.sameName(f.name(n), f.nameWidth, c.name);
      f.mask[n] = same ? 1 : 0;
      if (same) WriteListPosition(f.namePositionFile, f.files.nameWidth * n + 1);
    }
  } else {
    if (LineCleared(c, f.files.constellationLine)) {
      for (int n = 0; n < f.count; ++n)
        f.mask[n] = c.constellationRead && SameText(f.constellation(n), f.constellationWidth, c.constellation) ? 1 : 0;
      if (c.constellationRead)
        WriteConstellationPosition(f.constellationPositionFile, f.constellationList, f.constellationEntries, c.constellation);
    }
    for (int n = 0; n < f.count; ++n)
      if (f.mask[n] && f.excluded(c, n)) f.mask[n] = 0;
  }

  int count = 0;
  int step = f.step > 0 ? f.step : 1;
  for (int n = 0; n < f.count; n += step) count += f.mask[n];
  if (count == 0) {
    f.mask[0] = 1;
    if (f.shown) ReportSelection(0, f.noSlot, f.singularSlot, f.pluralSlot, false);
  } else if (f.shown) {
    ReportSelection(count, f.noSlot, f.singularSlot, f.pluralSlot, false);
    bool earlier = false;
    for (const char* marker : f.earlierMarkers)
      if (marker && DataFileExists(marker)) earlier = true;
    if (AutoTravelToMarked && !SpaceshipModeActive && !earlier) f.travel();
  }
  f.matches = count;
}

}  // namespace

bool ReadNebulaChoices(const char* path) {
  return ReadSelectionChoice(kNebulaSelectionFiles, path, SelectionChoices.nebulae);
}
bool ReadClusterChoices(const char* path) {
  return ReadSelectionChoice(kClusterSelectionFiles, path, SelectionChoices.clusters);
}
bool ReadGalaxyChoices(const char* path) {
  return ReadSelectionChoice(kGalaxySelectionFiles, path, SelectionChoices.galaxies);
}

// ---- The three importers ----

void ImportSelectedNebulae() {
  ImportFamily({kNebulaSelectionFiles, SelectionChoices.nebulae, SelectionMasks.nebulae, kNebulaCount,
                SelectionMatchCounts.nebulae, [](int n) -> const char* { return NebulaCatalog.name[n]; },
                [](int n) -> const char* { return NebulaCatalog.constellation[n]; }, sizeof NebulaCatalog.name[0],
                sizeof NebulaCatalog.constellation[0], SameText, NebulaExcluded, "config\\selec_c.sol",
                "config\\selec_d.sol",
                ConstellationNameLists.nebulae, 16, ObjectSteps[2], ShowNebulae != 0, 81, 74, 78,
                {"config\\ssel.tmp", nullptr, nullptr}, TravelToFirstMarkedNebula});
}

void ImportSelectedClusters() {
  ImportFamily({kClusterSelectionFiles, SelectionChoices.clusters, SelectionMasks.clusters, kClusterCount,
                SelectionMatchCounts.clusters, [](int n) -> const char* { return ClusterCatalog.name[n]; },
                [](int n) -> const char* { return ClusterCatalog.constellation[n]; }, sizeof ClusterCatalog.name[0],
                sizeof ClusterCatalog.constellation[0], SameText, ClusterExcluded, "config\\selec_e.sol",
                "config\\selec_f.sol",
                ConstellationNameLists.clusters, 45, ObjectSteps[1], ShowClusters != 0, 82, 75, 79,
                {"config\\ssel.tmp", "config\\nsel.tmp", nullptr}, TravelToFirstMarkedCluster});
}

void ImportSelectedGalaxies() {
  ImportFamily({kGalaxySelectionFiles, SelectionChoices.galaxies, SelectionMasks.galaxies, kGalaxyCount,
                SelectionMatchCounts.galaxies,
                [](int n) -> const char* { return kGalaxyNames[n][LanguageFlag == 0 ? 0 : 1]; },
                [](int n) -> const char* { return GalaxyCatalog.constellation[n]; }, 60,
                sizeof GalaxyCatalog.constellation[0], SameGalaxyName, GalaxyExcluded, "config\\selec_g.sol",
                "config\\selec_h.sol",
                ConstellationNameLists.galaxies, 6, 1, ShowGalaxies != 0, 81, 76, 80,
                {"config\\ssel.tmp", "config\\nsel.tmp", "config\\csel.tmp"}, TravelToFirstMarkedGalaxy});
}
