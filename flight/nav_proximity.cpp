// The close-range map of the main display: the entered star, the target's planet and moons,
// the rocks of the asteroids game, a square grid and the body trail, placed about the ship at
// a unit set by the nearest body's distance.
#include <algorithm>
#include <cmath>

#include "catalogue/state.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "flight/flight.h"
#include "flight/nav_map.h"
#include "flight/state.h"
#include "planets/state.h"
#include "spaceship/state.h"
#include "stars/state.h"

using navmap::Argb;

namespace {

// Radius factors of a body's wire sphere against the sphere model: stellar bodies and the rest.
constexpr double kStellarSphere = 109.1227188, kPlanetSphere = 11.20891;
constexpr uint32_t kNearRock = 0xFFFF0A0Au, kGridGrey = 0xFF404040u;

bool ValidPlanet(int r) { return r >= 0 && r < kPlanetRows; }
bool ValidMoon(int m) { return m >= 0 && m < kMoonRows; }

// Scene positions placed at C + P / (F SceneScale): the ship, at the origin, stands at C.
struct CloseMap {
  const float* c;
  double f, u;  // F (AU per display unit) and 1 / (F SceneScale)
  float X(double x) const { return float(c[0] + x * u); }
  float Y(double y) const { return float(c[1] + y * u); }
  float Z(double z) const { return float(c[2] + z * u); }

  // A point with its drop line to the plane of C.
  void Mark(uint32_t colour, double x, double y, double z, float size) const {
    const float px = X(x), py = Y(y), pz = Z(z);
    AddNavLine(colour, px, py, pz, px, c[1], pz);
    AddNavPoint(colour, px, py, pz, size);
  }
  // Three circles about the axes for a body of that radius in scene units.
  void WireSphere(uint32_t colour, double x, double y, double z, double radius) const {
    const float r = float(radius * u), px = X(x), py = Y(y), pz = Z(z);
    DrawCircle(colour, r, px, py, pz, 0, 1, 0);
    DrawCircle(colour, r, px, py, pz, 1, 0, 0);
    DrawCircle(colour, r, px, py, pz, 0, 0, 1);
  }
};

void DrawEnteredStar(const CloseMap& map, int e) {
  // Only while the star itself is the nearest body.
  if (!(std::fabs(std::sqrt(StarDistanceSq[e]) - NearestObjectOriginDistance) < 0.01 * SceneScale)) return;
  const bool bodies = HasStellarBodies[e] != 0;
  const uint32_t colour =
      bodies ? Argb(10, 10, 255) : Argb(StarCatalog.colourR[e], StarCatalog.colourG[e], StarCatalog.colourB[e]);
  const double x = StarCatalog.x[e], y = StarCatalog.y[e], z = StarCatalog.z[e];
  const bool target = ShipTargetKind == 0 && ShipTargetIndex == e;
  const float px = map.X(x), py = map.Y(y), pz = map.Z(z);
  AddNavLine(colour, px, py, pz, px, map.c[1], pz);
  AddNavPoint(target ? navmap::kGreen : colour, px, py, pz, 3);
  if (!bodies)
    map.WireSphere(colour, x, y, z, StarCatalog.radius[e] * SphereUnitScale * 100 * kStellarSphere * BodyScale);
}

bool MoonShown(int m) {
  if (MoonDestroyed[m]) return false;
  if (ShipTargetKind == 1) return MoonCatalog.planetRow[m] == ShipTargetIndex;
  if (ShipTargetKind == 5 && ValidMoon(ShipTargetIndex))
    return m == ShipTargetIndex || MoonCatalog.planetRow[m] == MoonCatalog.planetRow[ShipTargetIndex];
  return false;
}

void DrawMoon(const CloseMap& map, int m, int e) {
  const bool target = ShipTargetKind == 5 && ShipTargetIndex == m;
  const uint32_t colour = Argb(MoonCatalog.colourR[m], MoonCatalog.colourG[m], MoonCatalog.colourB[m]);
  map.Mark(target ? navmap::kGreen : colour, MoonPosX[m], MoonPosY[m], MoonPosZ[m], 4);
  const bool stellar =
      MoonCatalog.spectralLetter[m][0] == 'D' || MoonCatalog.kind[m] == 50 || MoonCatalog.kind[m] == 100;
  const double factor = e == 0 ? BodyMeshFactor * 100 : SphereUnitScale * 100 * (stellar ? kStellarSphere : kPlanetSphere);
  map.WireSphere(colour, MoonPosX[m], MoonPosY[m], MoonPosZ[m], MoonCatalog.radius[m] * factor * BodyScale);
}

bool PlanetShown(int r) {
  if (PlanetDestroyed[r]) return false;
  if (ShipTargetKind == 1) return ShipTargetIndex == r;
  return ShipTargetKind == 5 && ValidMoon(ShipTargetIndex) && MoonCatalog.planetRow[ShipTargetIndex] == r;
}

void DrawPlanet(const CloseMap& map, int r) {
  const bool target = ShipTargetKind == 1 && ShipTargetIndex == r;
  const uint32_t colour = Argb(PlanetCatalog.colourR[r], PlanetCatalog.colourG[r], PlanetCatalog.colourB[r]);
  map.Mark(target ? navmap::kGreen : colour, PlanetPosX[r], PlanetPosY[r], PlanetPosZ[r], 5);
  const int kind = PlanetCatalog.kind[r];
  if (kind == 0 || kind == 9) return;  // a centre of mass or a disc has no body
  const double factor = (kind == 50 || kind == 100) ? kStellarSphere : kPlanetSphere;
  map.WireSphere(colour, PlanetPosX[r], PlanetPosY[r], PlanetPosZ[r],
                 PlanetCatalog.radius[r] * SphereUnitScale * 100 * factor * BodyScale);
}

void DrawSystemBodies(const CloseMap& map, int e) {
  const int first = StarCatalog.firstPlanet[e], count = StarCatalog.planetCount[e];
  for (int r = first; r < first + count; ++r) {
    if (!ValidPlanet(r)) continue;
    const int firstMoon = PlanetCatalog.firstMoon[r];
    for (int m = firstMoon; m < firstMoon + PlanetCatalog.moonCount[r]; ++m)
      if (ValidMoon(m) && MoonShown(m)) DrawMoon(map, m, e);
    if (PlanetShown(r)) DrawPlanet(map, r);
  }
}

void DrawRocks(const CloseMap& map) {
  const uint32_t plain = Argb(HighlightColour);
  const int asteroids = std::clamp(AsteroidCount, 0, int(PlanAsteroids));
  for (int i = 0; i < asteroids; ++i) {
    const AsteroidRecord& a = AsteroidTable[i];
    if (a.split || a.broken || a.crashed) continue;
    map.Mark(a.near ? kNearRock : plain, a.x, a.y, a.z, 3);
  }
  const int fragments = std::clamp(FragmentCount, 0, int(4 * PlanAsteroids));
  for (int j = 0; j < fragments; ++j) {
    const FragmentRecord& f = FragmentTable[j];
    if (f.crashed || f.broken) continue;
    map.Mark(f.near ? kNearRock : plain, f.x, f.y, f.z, 2);
  }
}

// Lines 0.0002 AU apart reaching 0.001 AU from the ship, within the display's reach.
void DrawGrid(const CloseMap& map, float scale) {
  const double reach = 2 * double(scale) * map.f, h = std::min(0.001, reach);
  const float* c = map.c;
  const double f = map.f;
  for (int i = 0; i <= 10; ++i) {
    const double j = -0.001 + 0.0002 * i;
    if (!(std::fabs(j) < reach)) continue;
    AddNavLine(kGridGrey, float(c[0] + h / f), c[1], float(c[2] + j / f), float(c[0] - h / f), c[1], float(c[2] + j / f));
    AddNavLine(kGridGrey, float(c[0] + j / f), c[1], float(c[2] + h / f), float(c[0] + j / f), c[1], float(c[2] - h / f));
  }
}

}  // namespace

void DrawProximityMap(float scale) {
  const double f = 2 * NearestObjectOriginDistance / SceneScale;
  // The ship at the nearest body's centre has no unit to place anything by.
  if (!(f > 0) || !std::isfinite(f)) return;
  const CloseMap map{OverlayAnchorA, f, 1 / (f * SceneScale)};
  if (navmap::InSystem()) {
    DrawEnteredStar(map, EnteredSystemStar);
    DrawSystemBodies(map, EnteredSystemStar);
  }
  if (AsteroidsGameActive) DrawRocks(map);
  AddNavPoint(navmap::kRed, OverlayAnchorA[0], OverlayAnchorA[1], OverlayAnchorA[2], 4);
  DrawGrid(map, scale);
  DrawBodyTrail(float(f), scale, OverlayAnchorA[0], OverlayAnchorA[1], OverlayAnchorA[2]);
}
