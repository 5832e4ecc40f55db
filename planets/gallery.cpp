// UpdateSystemGallery: the current star's system as a size chart. The star keeps its place,
// its planets follow along +x and each planet's moons stack above it along +y, every centre
// kGap x (r1 + r2) from its neighbour's; while the orbital camera holds a body the star is
// moved so that the body stays at minus the camera offset. Spins, lights, shells, storms,
// rings and halos go on; multiple-star systems take their own layout.
//
// Contents
//   Sizes and the held body
//   Body parts of another star's rows
//   The camera hold
//   The Sun's planets and moons
//   Another star's planets
//   UpdateSystemGallery
#include <cmath>
#include <numbers>

#include "catalogue/catalogue.h"
#include "core/services/resource_plan.h"
#include "core/services/state.h"
#include "effects/effects.h"
#include "effects/state.h"
#include "navigation/state.h"
#include "planets/gallery.h"
#include "planets/lightning.h"
#include "planets/planets.h"
#include "planets/solar_system.h"
#include "platform/engine/lights.h"
#include "platform/engine/vecmat.h"
#include "stars/state.h"

using namespace placement;

// ---- Sizes and the held body ----

double gallery::SceneRadius(double radius, double factor) {
  // A radius that is zero, negative, infinite or not a number counts as 0, so such a body adds no
  // width of its own to the chain and its neighbours still get finite places.
  return radius > 0 && std::isfinite(radius) ? radius * factor * 100 * BodyScale : 0;
}

double gallery::StarRadius(int star) { return SceneRadius(StarCatalog.radius[star], kSolarRadii); }

// Finds which body the orbital camera has arrived at. A held planet gives its row with moon -1, a
// held moon gives both its planet's row and its own; otherwise the default Hold comes back, which
// callers recognise by a negative row.
gallery::Hold gallery::HeldBody(int star, const RowRange& rows) {
  Hold h;
  if (CameraMode != 2 || ArrivedTarget != SelectedObject.index) return h;
  // Ordinals count from 1: with rows starting at 40, ordinal 3 is row 42. The range test below
  // rejects an ordinal of 0 or one left over from a larger system.
  const int row = rows.first + SelectedObject.planetOrdinal - 1;
  if (row < rows.first || row >= rows.end) return h;
  // The object number must match as well as the ordinal, so a selection belonging to another star
  // is not taken for a body of this one.
  if (SelectedObject.kind == kTargetPlanet && SelectedObject.index == BodyObjects.Number(star + row)) return {row, -1};
  if (SelectedObject.kind != kTargetMoon) return h;
  const RowRange moons = MoonRowsOf(row);
  const int m = moons.first + SelectedObject.moonOrdinal - 1;
  if (m >= moons.first && m < moons.end && SelectedObject.index == MoonObjects.Number(m)) return {row, m};
  return h;
}

// Turns the orbit angles, in degrees, and the distance into a vector from the held body to the
// camera: elevation 0 and azimuth 0 give (0, 0, D), elevation 90 gives (0, D, 0).
Point gallery::HoldOffset() {
  const float e = float(OrbitElevation), a = float(OrbitAzimuth);
  const double D = OrbitDistance;
  return {eng::CosDeg(e) * eng::SinDeg(a) * D, eng::SinDeg(e) * D, eng::CosDeg(e) * eng::CosDeg(a) * D};
}

// Pushes a camera distance d along the unit ray u out of a sphere round c. With u = (1, 0, 0), c =
// (10, 0, 0) and r = 4, b is 10 and root 4, so distances between 6 and 14 are forbidden: d = 8
// becomes 14 when the previous distance was 7, and 6 when it was 9.
double gallery::DistanceOutside(const Point& u, double d, double previous, const Point& c, double radius) {
  const double r = kKeepOutRadii * radius;
  if (!(r > 0)) return d;
  // |u d - c| = r along the ray from the held body.
  const double b = Dot(u, c), disc = b * b - (Dot(c, c) - r * r);
  // The ray misses the sphere or just touches it, so no distance along it is forbidden.
  if (!(disc > 0)) return d;
  const double root = std::sqrt(disc), nearSide = b - root, farSide = b + root;
  if (!(d > nearSide && d < farSide)) return d;
  // Moving outward jumps to the far side, so the camera passes through the body instead of
  // sticking at it. A near side at or behind the held body leaves the far side as the one way out.
  if (d > previous || !(nearSide > 0)) return farSide;
  if (d < previous) return nearSide;
  // The distance has not changed, so the closer edge wins: in the example above, d = 8 goes to 6.
  return d - nearSide < farSide - d ? nearSide : farSide;
}

namespace {

// The floor keeps the division in ApparentSize finite when the camera is at the body's centre.
double Distance(double distanceSq) {
  const double d = std::sqrt(distanceSq);
  return d > CameraNearRange ? d : CameraNearRange;
}

// Diameter over distance, turned into degrees by 57.3, as a share of the field of view times the
// view height: radius 1 at distance 57.3 spans 2 degrees, which is 40 in a view 1000 high with a
// field of 50.
float ApparentSize(float radius, double distanceSq) {
  return float(ViewHeight * (2 * radius / Distance(distanceSq) * 57.3) / CameraFov);
}

void NoteNearest(double distanceSq, int kind, int index, float radius) {
  if (distanceSq < NearestObject.distanceSq) NearestObject = {kind, index, distanceSq, radius};
}

double SquaredLength(const Point& p) { return Dot(p, p); }

}  // namespace

// ---- Body parts of another star's rows ----

void gallery::MeasureBody(int row, const Point& at) {
  // The camera is the origin of the scene, so a position's squared length is its squared distance
  // from the camera. Shells and halos test the sizes stored here, so this must run before they are
  // placed.
  PlanetDistanceSq[row] = SquaredLength(at);
  NoteNearest(PlanetDistanceSq[row], kTargetPlanet, row, BodyObjectRadius[row]);
  PlanetApparentSize[row] = ApparentSize(BodyObjectRadius[row], PlanetDistanceSq[row]);
}

void gallery::MeasureMoon(int m, const Point& at) {
  MoonDistanceSq[m] = SquaredLength(at);
  NoteNearest(MoonDistanceSq[m], kTargetMoon, m, MoonObjectRadius[m]);
  MoonApparentSize[m] = ApparentSize(MoonObjectRadius[m], MoonDistanceSq[m]);
}

// Sets the whole rotation afresh, which lets callers add a day-based turn each frame without the
// turns piling up.
void gallery::RestRow(int object, int row) {
  const PlanetColumns& p = PlanetCatalog;
  if (p.kind[row] < 49) {
    if (p.spinFlag[row])
      eng::RotateObject(object, p.spinX[row], p.spinY[row], p.spinZ[row]);
    else
      eng::RotateObject(object, p.spinX[row], 0, 0);
    return;
  }
  const float* a = p.inclination[row] == 0 ? SystemOrientation : BodyTiltAngles[row];
  eng::RotateObject(object, a[0], a[1], a[2]);
}

void gallery::TurnRow(int object, int row) {
  RestRow(object, row);
  // The angle comes from the date and not from the last frame, so frame rate does not affect it:
  // with a root of 1, a quarter day gives 90 degrees.
  eng::TurnObjectLeft(object, float(NormalizeAngle(Quotient(DayNumber * 360, PlanetCatalog.radiusRoot[row]))));
}

void gallery::PlaceCloudShell(int star, int row, const Point& at) {
  const PlanetColumns& p = PlanetCatalog;
  const int kind = p.kind[row];
  if (kind == 3 || kind == 4 || kind == kBeltKind) return;
  const int shell = CloudShellObjects.Number(star + row), light = BodyLights.Number(star + row);
  const int flash = FlashObjects.Number(star + row);
  PositionAt(shell, at);
  RestRow(shell, row);
  // The shell turns at its own rate, 55 degrees a day over the root of the radius: radius 4 after
  // two days gives 110 / 2 = 55 degrees.
  eng::TurnObjectLeft(shell, float(NormalizeAngle(Quotient(DayNumber * 55, std::sqrt(double(p.radius[row]))))));
  // Storms run only on bodies that look large. Leaving without StopStorm would abandon a storm
  // already under way when the body shrinks below the limit.
  if (!(PlanetApparentSize[row] > 300)) {
    lightning::StopStorm(LightningCountdown[row], light, flash);
    return;
  }
  const lightning::StormSite site{light, flash, BodyObjects.Number(star + row), BodyObjectRadius[row], p.radius[row], at};
  lightning::RunStorm(LightningCountdown[row], true, site);
  if (!AtmosphereShaderOn)
    solar::CullShell(shell, AtmosphereShellRadius[row], BodyObjectRadius[row], PlanetDistanceSq[row],
                     StarDistanceOfBody[row]);
}

void gallery::PlaceRing(int star, int row, const Point& at) {
  const PlanetColumns& p = PlanetCatalog;
  if (!(p.ringType[row] > 0)) return;
  const int ring = RingObjects.Number(star + row), slot = PlanetStellarBodyOrdinal[row];
  PositionAt(ring, at);
  RestRow(ring, row);
  eng::TurnObjectLeft(ring, float(NormalizeAngle(Quotient(DayNumber * 359.9, std::sqrt(double(p.radius[row]))))));
  FaceAwayFromLight(1, ring, row, slot);
  if (RingShaderOn) UpdateRingEffect(row, slot, float(at.x), float(at.y), float(at.z));
}

void gallery::PlaceHalo(int star, int row, const Point& at) {
  const PlanetColumns& p = PlanetCatalog;
  if (!(p.haloClass[row] > 0)) return;
  const int halo = HaloBodyObjects.Number(star + row);
  // A small body's halo is both hidden and excluded; the show and include at the end undo this
  // when it grows again.
  if (!(PlanetApparentSize[row] > 20)) {
    eng::HideObject(halo);
    eng::ExcludeObject(halo);
    return;
  }
  if (p.kind[row] == 3) {
    PositionAt(halo, at);
  } else {
    // The work vector points away from the star and is 15% of the body's scene radius long.
    // Subtracting it shifts the halo toward the star: a body at x = 100 with scene radius 20 and
    // its star at 0 gets its halo at 97.
    SetWork(Unit(at - StarPoint(star)) * (double(p.radius[row]) * 0.15 * BodyScale * 100 * kJupiterRadii));
    PositionAt(halo, at - Work());
  }
  eng::PointObject(halo, 0, 0, 0);
  eng::ShowObject(halo);
  eng::IncludeObject(halo);
}

namespace {

using namespace gallery;

// ---- The camera hold ----

// While the camera holds a body the star moves so that the body lands at minus the camera
// offset: the planet chain along x, and for a moon its stack along y.
// The moons of a row stacked above it: each moon's height over the row's centre and radius.
template <class Visit>
void StackMoons(int r, Visit visit) {
  // Each step adds kGap times the sum of two neighbouring radii: a planet of radius 10 with moons
  // of 2 and 3 puts them at 12 and 17 times kGap.
  const RowRange moons = MoonRowsOf(r);
  double y = 0, below = SceneRadius(PlanetCatalog.radius[r], kJupiterRadii);
  for (int m = moons.first; m < moons.end; ++m) {
    const double radius = SceneRadius(MoonCatalog.radius[m], 1);
    y += kGap * (below + radius);
    visit(m, y, radius);
    below = radius;
  }
}

void MoveStarForHold(int s, const RowRange& rows, const Hold& h) {
  // With nothing held, the star's position and CameraStep are left as they are.
  if (h.row < 0) return;
  const PlanetColumns& p = PlanetCatalog;
  // This first pass measures x from the star at 0. LayOutSystem later overwrites these places with
  // scene positions, using the same gaps, so a change to the spacing must be made in both.
  double x = 0, previous = StarRadius(s);
  for (int r = rows.first; r < rows.end; ++r) {
    const double radius = SceneRadius(p.radius[r], kJupiterRadii);
    x += kGap * (previous + radius);
    PlanetPosX[r] = x;
    previous = radius;
  }
  // The Sun's moons stand in the chart above their planets; another star's only move for a held moon.
  const bool moonsInChart = s == 0 || h.moon >= 0;
  double heldHeight = 0;
  if (h.moon >= 0) StackMoons(h.row, [&](int m, double y, double) { heldHeight = m == h.moon ? y : heldHeight; });
  const Point held{PlanetPosX[h.row], heldHeight, 0};
  const Point offset = KeepCameraOutside(held, [&](auto&& visit) {
    visit(Point{0, 0, 0}, StarRadius(s));
    for (int r = rows.first; r < rows.end; ++r) {
      // The held planet is no obstacle to its own camera, but when a moon is held its planet
      // becomes one.
      if (r != h.row || h.moon >= 0) visit(Point{PlanetPosX[r], 0, 0}, SceneRadius(p.radius[r], kJupiterRadii));
      if (moonsInChart)
        StackMoons(r, [&](int m, double y, double radius) {
          if (m != h.moon) visit(Point{PlanetPosX[r], y, 0}, radius);
        });
    }
  });
  // MinusOffset reads this later in the same frame, so the hold must be settled before any body is
  // placed.
  CameraStep = {offset.x, offset.y, offset.z};
  // The star goes back by the held row's x as well as the offset: with the row at 300 and an
  // offset of (0, 0, 50) it stands at (-300, 0, -50), and the chain then brings the planet to (0,
  // 0, -50).
  Point star{-offset.x - PlanetPosX[h.row], -offset.y, -offset.z};
  if (h.moon >= 0) {
    // The moon places are rewritten relative to their planets before MoonPoint is read; last
    // frame's scene positions would throw the star off.
    for (int r = rows.first; r < rows.end; ++r)
      StackMoons(r, [](int m, double y, double) { MoonPosX[m] = 0, MoonPosY[m] = y, MoonPosZ[m] = 0; });
    star = star - MoonPoint(h.moon);
  }
  // Stored in the catalogue because the lights and the layout read the star back through
  // StarPoint.
  StarCatalog.x[s] = star.x, StarCatalog.y[s] = star.y, StarCatalog.z[s] = star.z;
}

void LightTheGallery(int s) {
  const StarColumns& c = StarCatalog;
  const Point star = StarPoint(s);
  const int own = SystemLights.Number(s);
  for (int light : {int(DefaultLight), own}) eng::PositionLight(light, float(star.x), float(star.y), float(star.z));
  if (!(c.variableType[s] > 0 && c.variableType[s] != 2)) return;
  auto shade = [](int channel) {
    const double v = channel * double(VariableSizeFactor);
    // Keeps a pulsing star's light between 96 and 255 per channel: 200 at a factor of 0.4 is 80
    // and becomes 96, at 1.5 it is 300 and becomes 255.
    return v < 96 ? 96 : v > 255 ? 255 : int(v);
  };
  for (int light : {int(DefaultLight), own})
    eng::ColorLightRgb(light, shade(c.colourR[s]), shade(c.colourG[s]), shade(c.colourB[s]));
}

Point MinusOffset() { return {-CameraStep.x, -CameraStep.y, -CameraStep.z}; }

// ---- The Sun's planets and moons ----

void PlaceSolarShell(int row, const Point& at) {
  const int kind = PlanetCatalog.kind[row];
  if (kind < kFirstShelledKind || kind > kLastShelledKind) return;
  const int shell = AtmosphereShellObjects.Number(row);
  PositionAt(shell, at);
  if (!(PlanetApparentSize[row] > 300)) {
    StopLightning(row);
    return;
  }
  UpdateLightning(row);
  if (!AtmosphereShaderOn)
    solar::CullShell(shell, AtmosphereShellRadius[row], BodyObjectRadius[row], PlanetDistanceSq[row],
                     StarDistanceOfBody[row]);
}

void PlaceSolarHalo(int row, const Point& at, const Point& sun) {
  const int halo = SolarHaloObjects.Number(row);
  if (!(PlanetApparentSize[row] > 20)) {
    eng::HideObject(halo);
    eng::ExcludeObject(halo);
    return;
  }
  SetWork(Unit(at - sun) * (double(PlanetCatalog.radius[row]) * 0.15 * BodyScale * 100 * kJupiterRadii));
  PositionAt(halo, at - Work());
  eng::PointObject(halo, 0, 0, 0);
  eng::ShowObject(halo);
  eng::IncludeObject(halo);
}

// A moon's halo lives only between a fiftieth and a hundred times the moon's radius from the
// camera (both bounds excluded).
void PlaceSolarMoonHalo(int host, int m, int ordinal, const Point& at, const Point& sun) {
  const MoonColumns& mc = MoonCatalog;
  if (!(mc.mapNumber[m] > 0)) return;
  const int halo = MoonOrdinalHaloObject(0, host, ordinal);
  // The moon's scene radius is 100 r B, so the bounds are 2 r B and 10000 r B, squared to compare
  // with the stored squared distance.
  const double r = mc.radius[m], B = BodyScale, nearSq = (2 * r * B) * (2 * r * B), farSq = (10000 * r * B) * (10000 * r * B);
  if (!(MoonDistanceSq[m] > nearSq && MoonDistanceSq[m] < farSq)) {
    // Out of range the halo is deleted, not hidden, so whether the object exists is the state that
    // decides below between making and moving it.
    if (eng::ObjectExists(halo)) eng::DeleteObject(halo);
    return;
  }
  SetWork(Unit(at - sun) * (r * 0.1 * B * 100));
  if (!eng::ObjectExists(halo)) {
    solar::MakeMoonHalo(host, m, halo);
    return;
  }
  PositionAt(halo, at - Work());
  eng::PointObject(halo, 0, 0, 0);
}

void PlaceSolarMoons(int row, const Point& planet, const Point& sun, const Hold& h) {
  const MoonColumns& mc = MoonCatalog;
  const RowRange moons = MoonRowsOf(row);
  double y = planet.y, below = SceneRadius(PlanetCatalog.radius[row], kJupiterRadii);
  for (int m = moons.first; m < moons.end; ++m) {
    const double radius = SceneRadius(mc.radius[m], 1);
    y += kGap * (below + radius);
    below = radius;
    // A held moon takes the exact camera place, while y keeps adding up from the radii, so the
    // moons above it stay properly spaced.
    const Point at = h.moon == m ? MinusOffset() : Point{planet.x, y, planet.z};
    MoonPosX[m] = at.x, MoonPosY[m] = at.y, MoonPosZ[m] = at.z;
    MeasureMoon(m, at);
    // Needs the distance MeasureMoon has just stored; the ordinal counts from 1.
    PlaceSolarMoonHalo(row, m, m - moons.first + 1, at, sun);
    if (m == 8 && !AtmosphereShaderOn && MoonApparentSize[m] > 300)
      solar::CullShell(MoonAtmosphereObject, MoonShellRadius[8], MoonObjectRadius[8], MoonDistanceSq[m],
                       MoonDistanceOfBody[m]);
    if (ReliefShaderOn && mc.hasRelief[m]) UpdateMoonReliefLight(m, MoonStellarBodyOrdinal[m]);
    if (AtmosphereShaderOn && mc.hasAtmosphere[m]) UpdateMoonAtmosphere(m, MoonStellarBodyOrdinal[m]);
  }
}

void PlaceSolarPlanet(int row, const Point& at, const Point& sun, const Hold& h) {
  const PlanetColumns& p = PlanetCatalog;
  const int slot = PlanetStellarBodyOrdinal[row];
  // Comes first because the shell and halo below test the apparent size it stores.
  MeasureBody(row, at);
  PlaceSolarShell(row, at);
  if (AtmosphereShaderOn && p.hasAtmosphere[row]) {
    // The two updaters take row and slot in opposite orders; both are ints, so a swap would
    // compile unnoticed.
    if (row < 125)
      UpdateInnerPlanetAtmosphere(row, slot);
    else
      UpdatePlanetAtmosphere(slot, row);
  }
  if (p.ringType[row] > 0) {
    PositionAt(SolarRingObjects.Number(row), at);
    if (RingShaderOn) UpdateRingEffect(row, slot, float(at.x), float(at.y), float(at.z));
  }
  if (p.haloClass[row] > 0) PlaceSolarHalo(row, at, sun);
  solar::EnlargeBody(row);
  PlaceSolarMoons(row, at, sun, h);
}

// The moon objects stand where the pass put their rows, then every body turns.
void FinishSolarGallery() {
  const RowRange rows = solar::Rows();
  for (int r = rows.first; r < rows.end; ++r) {
    const RowRange moons = MoonRowsOf(r);
    for (int m = moons.first; m < moons.end; ++m) {
      PositionAt(MoonObjects.Number(m), MoonPoint(m));
      // Moon row 8 has a separate atmosphere object, which has to follow it.
      if (m == 8) PositionAt(MoonAtmosphereObject, MoonPoint(m));
    }
  }
  ApplySolarBodyTilts();
  solar::TurnGalleryBodies();
  solar::EnlargeMoons();
  if (ShownSizeOn) solar::ApplySizeFloor();
}

// ---- Another star's planets ----

void PlaceOtherPlanet(int s, int row, const Point& at) {
  const PlanetColumns& p = PlanetCatalog;
  const int body = BodyObjects.Number(s + row);
  TurnRow(body, row);
  MeasureBody(row, at);
  PlaceCloudShell(s, row, at);
  if (AtmosphereShaderOn && p.hasAtmosphere[row]) UpdatePlanetAtmosphere(PlanetStellarBodyOrdinal[row], row);
  PlaceRing(s, row, at);
  PlaceHalo(s, row, at);
  if (p.kind[row] == kStellarBodyKind) UpdateStarBody(row, body, 1);
  // The drifting cloud of that body is not shown in the gallery.
  if (row == 110) RemoveSmokeCloud();
  solar::EnlargeBody(row);
}

// ---- The layout of a single star's system ----

void LayOutSystem(int s) {
  const PlanetColumns& p = PlanetCatalog;
  const RowRange rows = StarRows(s);
  const Hold h = HeldBody(s, rows);
  // May move the star, so it precedes the lights and the reading of the star's position below.
  MoveStarForHold(s, rows, h);
  LightTheGallery(s);
  const Point star = StarPoint(s);
  double x = star.x, previous = StarRadius(s);
  for (int r = rows.first; r < rows.end; ++r) {
    const double radius = SceneRadius(p.radius[r], kJupiterRadii);
    x += kGap * (previous + radius);
    previous = radius;
    // A held planet is put straight at minus the offset, so rounding in the running x cannot make
    // it jitter. With a moon held, its planet keeps its place in the chain.
    const Point at = h.row == r && h.moon < 0 ? MinusOffset() : Point{x, star.y, star.z};
    PlanetPosX[r] = at.x, PlanetPosY[r] = at.y, PlanetPosZ[r] = at.z;
    PositionAt(BodyObjects.Number(s + r), at);
    if (ReliefShaderOn && p.hasRelief[r]) UpdatePlanetReliefLight(r, PlanetStellarBodyOrdinal[r]);
    if (s == 0)
      PlaceSolarPlanet(r, at, star, h);
    else
      PlaceOtherPlanet(s, r, at);
  }
  if (s == 0) {
    FinishSolarGallery();
  } else {
    // Moons are enlarged before the size floor is applied, the same order as in the Sun's branch.
    EnlargeSystemMoons(s);
    if (ShownSizeOn) ApplySystemSizeFloor(s);
  }
}

}  // namespace

// ---- UpdateSystemGallery ----

void UpdateSystemGallery() {
  const int s = ItemCursor;
  if (s < 0 || s >= kStarCount) return;
  // Systems with stellar bodies use their own layout, but both paths end in the same key handling;
  // an invalid star skips that too.
  if (HasStellarBodies[s])
    UpdateBinarySystemGallery();
  else
    LayOutSystem(s);
  gallery::HandleKeys(s);
}
