// The exploration flags: what the orbital camera has reached, kept across runs in
// statistics.dat, and the panel of explored shares.
#include <bit>
#include <cmath>
#include <cstdio>
#include <string>

#include "catalogue/catalogue.h"
#include "catalogue/state.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "deepsky/state.h"
#include "navigation/state.h"
#include "overlay/state.h"
#include "planets/state.h"
#include "platform/engine/error.h"
#include "platform/os/files.h"
#include "stars/state.h"

// The file holds the flags as they lie in memory.
static_assert(std::endian::native == std::endian::little, "statistics.dat is little-endian");

namespace {

constexpr const char* kStatsFile = "statistics.dat";

// Message numbers of the panel.
constexpr int kTitleText = 112;
constexpr int kStarsText = 114;
constexpr int kLessThanText = 119;
constexpr int kOverallText = 120;

// Only these moons have a slot, each a planet slot of its own.
struct MoonSlot {
  int moonRow, planetSlot;
};
constexpr MoonSlot kMoonSlots[] = {{15, 0}, {67, 7}, {68, 8}, {69, 9}, {89, 16}, {588, 75}};

// Sets the flag when the index lies inside its block, so a row without a slot or a stray
// index never marks another kind of object or writes past the flags.
void MarkInBlock(int first, int count, int index) {
  if (index >= 0 && index < count) ExploredFlags[first + index] = 1;
}

// The PlanetCatalog row of the target's planet, -1 when its host or ordinal leads nowhere.
int TargetPlanetRow() {
  int host = SelectedObject.hostStar;
  if (host < 0 || host >= kStarCount) return -1;
  int row = StarCatalog.firstPlanet[host] + SelectedObject.planetOrdinal - 1;
  return row >= 0 && row < kPlanetRows ? row : -1;
}

void MarkStar() {
  int star = EnteredSystemStar;
  if (star < 0 || star >= kStarCount) return;
  if (ExploredFlags[kExploredStars + star] < 1)
    for (int a = 0; a < kStarCount; ++a)
      if (CompanionFlag[a] && StarCatalog.systemOwner[a] == star) ExploredFlags[kExploredStars + a] = 1;
  ExploredFlags[kExploredStars + star] = 1;
}

void MarkMoon() {
  int planet = TargetPlanetRow();
  if (planet < 0) return;
  int moon = PlanetCatalog.firstMoon[planet] + SelectedObject.moonOrdinal - 1;
  for (const MoonSlot& slot : kMoonSlots)
    if (slot.moonRow == moon) MarkInBlock(kExploredPlanets, kExploredPlanetSlots, slot.planetSlot);
}

int CountSet(int first, int count) {
  int n = 0;
  for (int i = first; i < first + count; ++i) n += ExploredFlags[i] == 1 ? 1 : 0;
  return n;
}

float Share(int set, int whole) {
  float percent = float(set * 100) / float(whole);
  percent = std::floor(percent * 10.0f) / 10.0f;
  return percent < 0.0f ? 0.0f : percent > 100.0f ? 100.0f : percent;
}

// One decimal for the stars and the overall share, where a share below 0.1 reads
// "less than 0.1 %"; none for the others.
std::string ShareText(float share, bool tenths) {
  if (tenths && share < 0.1f) return std::string(MessageTexts[kLessThanText]) + FormatLocaleNumber(1, 0.1) + " %";
  return std::string(FormatLocaleNumber(tenths ? 1 : 0, share)) + " %";
}

}  // namespace

void LoadExplorationStats() {
  ReadRawFile(kStatsFile, ExploredFlags, sizeof ExploredFlags[0], kExploredFlagCount);
  // A flag is explored or not: any other value (a damaged file) counts as explored, so the
  // panel and the companions' marking agree on it.
  for (int32_t& flag : ExploredFlags)
    if (flag != 0) flag = 1;
}

void SaveExplorationStats() {
  std::string bytes(reinterpret_cast<const char*>(ExploredFlags), sizeof ExploredFlags);
  // Written beside and renamed over the old file: a failed write never leaves half of it.
  SaveDataFile(kStatsFile, bytes);
}

void MarkExplored() {
  switch (SelectedObject.kind) {
    case kTargetStar: MarkStar(); break;
    case kTargetPlanet: MarkInBlock(kExploredPlanets, kExploredPlanetSlots, TargetPlanetRow()); break;
    case kTargetNebula: MarkInBlock(kExploredNebulae, kNebulaCount, SceneGlowOwner); break;
    case kTargetCluster: MarkInBlock(kExploredClusters, kClusterCount, SelectedObject.index); break;
    case kTargetGalaxy: MarkInBlock(kExploredGalaxies, kGalaxyCount, SelectedObject.index); break;
    case kTargetMoon: MarkMoon(); break;
    default: break;
  }
}

ExplorationShares ComputeExplorationShares() {
  int stars = CountSet(kExploredStars, kStarCount);
  int planets = CountSet(kExploredPlanets, kExploredPlanetSlots);
  int nebulae = CountSet(kExploredNebulae, kNebulaCount);
  int clusters = CountSet(kExploredClusters, kClusterCount);
  int galaxies = CountSet(kExploredGalaxies, kGalaxyCount);
  int all = stars + planets + nebulae + clusters + galaxies;
  // The planets are shared out of 131 although there are 132 slots.
  return {Share(stars, kStarCount),     Share(planets, 131),         Share(nebulae, kNebulaCount),
          Share(clusters, kClusterCount), Share(galaxies, kGalaxyCount), Share(all, kExploredFlagCount)};
}

void DrawExplorationStats() {
  ExplorationShares s = ComputeExplorationShares();
  // A dim deeper than the panel's fade hides it; it must not wrap to opaque.
  int alpha = StatsPanelAlpha - PanelDim;
  SetTextColour(255, 0, 0, alpha < 0 ? 0 : alpha);
  BeginTextSprite();
  int y = ViewCentreY / 4;
  int half = LabelLineHeight / 2;
  DrawScreenText(MessageTexts[kTitleText], ViewCentreX, 8, y, 1);
  struct Row {
    int line, message;
    float share;
    bool tenths;
  };
  const Row rows[] = {{2, kStarsText, s.stars, true},         {3, kStarsText + 1, s.planets, false},
                      {4, kStarsText + 2, s.nebulae, false},   {5, kStarsText + 3, s.clusters, false},
                      {6, kStarsText + 4, s.galaxies, false},  {8, kOverallText, s.overall, true}};
  for (const Row& row : rows) {
    int rowY = y + row.line * LabelLineHeight;
    DrawScreenText(MessageTexts[row.message], ViewCentreX - half, 8, rowY, 2);
    DrawScreenText(ShareText(row.share, row.tenths).c_str(), ViewCentreX + half, 8, rowY, 0);
  }
  EndTextSprite();
}
