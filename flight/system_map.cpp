// The navigation displays' map of the entered system: the orbit curves of the scene's orbit
// lines placed around a display centre, a point for each body that fits, the star, the game's
// rocks and a grid in the system's plane.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "catalogue/catalogue.h"
#include "catalogue/state.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "flight/flight.h"
#include "flight/state.h"
#include "planets/state.h"
#include "platform/engine/engine.h"
#include "spaceship/state.h"
#include "stars/state.h"

namespace {

constexpr int kPointSize = 3;
constexpr int kGridGrey = 64;
// Grid lines every 10 AU; a larger system's grid is cut to this many lines each way, which is
// more than the batch holds.
constexpr int64_t kGridSpacing = 10, kGridLinesMost = 5000;

bool StarValid(int s) { return s >= 0 && s < kStarCount; }
bool PlanetRowValid(int r) { return r >= 0 && r < kPlanetRows; }

// Where a position relative to the star lands: C + P / (k SceneScale).
struct MapPlacement {
  double cx, cy, cz, unit;
  void Point(uint32_t colour, double x, double y, double z) const {
    AddNavPoint(colour, float(cx + x / unit), float(cy + y / unit), float(cz + z / unit), float(kPointSize));
  }
};

MapPlacement PlacementOf(float k, float cx, float cy, float cz) { return {cx, cy, cz, double(k) * SceneScale}; }

// The curve through the samples, moved by the offset and placed, closed back to its first
// sample; a row without samples queues nothing.
void QueueCurve(OrbitSamples samples, const MapPlacement& at, double ox, double oy, double oz) {
  if (samples.count < 2 || !(at.unit != 0)) return;
  const uint32_t colour = eng::Rgb(LightColour.r, LightColour.g, LightColour.b);
  auto place = [&](const OrbitSample& p, float out[3]) {
    out[0] = float(at.cx + (double(p.x) + ox) / at.unit);
    out[1] = float(at.cy + (double(p.y) + oy) / at.unit);
    out[2] = float(at.cz + (double(p.z) + oz) / at.unit);
  };
  float first[3], previous[3], current[3];
  place(samples.points[0], first);
  std::copy(first, first + 3, previous);
  for (int i = 1; i < samples.count; ++i) {
    place(samples.points[i], current);
    AddNavLine(colour, previous[0], previous[1], previous[2], current[0], current[1], current[2]);
    std::copy(current, current + 3, previous);
  }
  AddNavLine(colour, previous[0], previous[1], previous[2], first[0], first[1], first[2]);
}

// The moon's planet relative to the star in ItemCursor; false for a row outside its table.
bool MoonCurveOffset(int row, double& ox, double& oy, double& oz) {
  int s = ItemCursor;
  if (row < 0 || row >= kMoonRows || !StarValid(s)) return false;
  int host = MoonCatalog.planetRow[row];
  if (!PlanetRowValid(host)) return false;
  ox = PlanetPosX[host] - StarCatalog.x[s];
  oy = PlanetPosY[host] - StarCatalog.y[s];
  oz = PlanetPosZ[host] - StarCatalog.z[s];
  return true;
}

uint32_t ColourOf(const int32_t* r, const int32_t* g, const int32_t* b, int row) {
  return eng::Rgb(r[row], g[row], b[row]);
}

void QueueGameRocks(const MapPlacement& at, int s) {
  const uint32_t colour = eng::Rgb(HighlightColour.r, HighlightColour.g, HighlightColour.b);
  const double sx = StarCatalog.x[s], sy = StarCatalog.y[s], sz = StarCatalog.z[s];
  const int asteroids = std::clamp(AsteroidCount, 0, PlanAsteroids);
  for (int i = 0; i < asteroids; ++i) {
    const AsteroidRecord& a = AsteroidTable[i];
    if (!a.split && !a.broken && !a.crashed) at.Point(colour, a.x - sx, a.y - sy, a.z - sz);
  }
  const int fragments = std::clamp(FragmentCount, 0, 4 * PlanAsteroids);
  for (int j = 0; j < fragments; ++j) {
    const FragmentRecord& f = FragmentTable[j];
    if (!f.crashed && !f.broken) at.Point(colour, f.x - sx, f.y - sy, f.z - sz);
  }
}

// Grey lines 10 AU apart in the display's horizontal plane, half as wide as the system's
// extent rounded down to hundreds of AU (at least 50 AU), never beyond the reach.
void QueueSystemGrid(float cx, float cy, float cz, float k, double reach, float extent) {
  const double outer = extent >= 0 && extent < 1e12f ? double(extent) : 0;
  int64_t G = int64_t(outer) / 100 * 100;
  if (G == 0) G = 100;
  G /= 2;
  const double h = std::min(double(G), reach);
  const uint32_t grey = eng::Rgb(kGridGrey, kGridGrey, kGridGrey);
  // The lines stay on the same 10 AU steps from -G; those beyond the reach are skipped.
  int64_t first = -G;
  if (double(G) > reach) first = -G + kGridSpacing * int64_t((double(G) - reach) / double(kGridSpacing));
  const float hk = float(h / k);
  for (int64_t K = first, n = 0; K < G + kGridSpacing && n < kGridLinesMost; K += kGridSpacing) {
    if (!(std::fabs(double(K)) < reach)) {
      if (double(K) > 0) break;
      continue;
    }
    const float kk = float(double(K) / k);
    AddNavLine(grey, cx + hk, cy, cz + kk, cx - hk, cy, cz + kk);
    AddNavLine(grey, cx + kk, cy, cz + hk, cx + kk, cy, cz - hk);
    ++n;
  }
}

void DrawMapOfStar(int s, float scale, float cx, float cy, float cz) {
  const float k = NavSystemMapUnit(scale);
  if (!(k > 0) || !std::isfinite(k)) return;
  const double reach = 2 * double(scale) * double(k);
  const MapPlacement at = PlacementOf(k, cx, cy, cz);
  if (!(at.unit > 0) || !std::isfinite(at.unit)) return;
  const double sx = StarCatalog.x[s], sy = StarCatalog.y[s], sz = StarCatalog.z[s];
  const int64_t firstRow = std::max<int64_t>(StarCatalog.firstPlanet[s], 0);
  const int64_t endRow = std::min<int64_t>(int64_t(StarCatalog.firstPlanet[s]) + StarCatalog.planetCount[s], kPlanetRows);
  for (int64_t r64 = firstRow; r64 < endRow; ++r64) {
    const int r = int(r64);
    const bool fits = PlanetCatalog.orbitRadius[r] < reach;
    if (fits) {
      if (s == 0)
        DrawMapSolarPlanetOrbits(r, k, cx, cy, cz);
      else
        DrawMapPlanetOrbits(r, k, cx, cy, cz);
    }
    const int64_t firstMoon = std::max<int64_t>(PlanetCatalog.firstMoon[r], 0);
    const int64_t endMoon = std::min<int64_t>(int64_t(PlanetCatalog.firstMoon[r]) + PlanetCatalog.moonCount[r], kMoonRows);
    for (int64_t m64 = firstMoon; m64 < endMoon; ++m64) {
      const int m = int(m64);
      const int host = MoonCatalog.planetRow[m];
      if (!PlanetRowValid(host) || !(PlanetCatalog.orbitRadius[host] < reach)) continue;
      if (s == 0)
        DrawMapSolarMoonOrbits(m, k, cx, cy, cz);
      else
        DrawMapMoonOrbits(m, k, cx, cy, cz);
      at.Point(ColourOf(MoonCatalog.colourR, MoonCatalog.colourG, MoonCatalog.colourB, m), MoonPosX[m] - sx,
               MoonPosY[m] - sy, MoonPosZ[m] - sz);
    }
    if (fits)
      at.Point(ColourOf(PlanetCatalog.colourR, PlanetCatalog.colourG, PlanetCatalog.colourB, r), PlanetPosX[r] - sx,
               PlanetPosY[r] - sy, PlanetPosZ[r] - sz);
  }
  const uint32_t star = HasStellarBodies[s] ? eng::Rgb(10, 10, 255)
                                            : ColourOf(StarCatalog.colourR, StarCatalog.colourG, StarCatalog.colourB, s);
  AddNavPoint(star, cx, cy, cz, float(kPointSize));
  if (AsteroidsGameActive) QueueGameRocks(at, s);
  QueueSystemGrid(cx, cy, cz, k, reach, StarOutermostOrbit[s]);
}

}  // namespace

void DrawSystemMap(float scale, float cx, float cy, float cz) {
  const int s = EnteredSystemStar;
  if (!StarValid(s)) return;
  // The curves turn with the star in ItemCursor; whoever reads it next finds it as it was.
  const int32_t saved = ItemCursor;
  ItemCursor = s;
  DrawMapOfStar(s, scale, cx, cy, cz);
  ItemCursor = saved;
}

void DrawMapPlanetOrbits(int row, float k, float cx, float cy, float cz) {
  QueueCurve(CataloguePlanetOrbitSamples(row), PlacementOf(k, cx, cy, cz), 0, 0, 0);
}

void DrawMapSolarPlanetOrbits(int row, float k, float cx, float cy, float cz) {
  QueueCurve(SolarPlanetOrbitSamples(row), PlacementOf(k, cx, cy, cz), 0, 0, 0);
}

void DrawMapMoonOrbits(int row, float k, float cx, float cy, float cz) {
  double ox, oy, oz;
  if (MoonCurveOffset(row, ox, oy, oz)) QueueCurve(CatalogueMoonOrbitSamples(row), PlacementOf(k, cx, cy, cz), ox, oy, oz);
}

void DrawMapSolarMoonOrbits(int row, float k, float cx, float cy, float cz) {
  double ox, oy, oz;
  if (MoonCurveOffset(row, ox, oy, oz)) QueueCurve(SolarMoonOrbitSamples(row), PlacementOf(k, cx, cy, cz), ox, oy, oz);
}
