// The placement of the Sun's bodies once the frame's positions are known: mesh and map detail
// by apparent size, the per-body pass (distances, the nearest body, shells, rings, halos,
// shadows, enlargement near the camera), the moons' shown sizes, the size floor and the orbit
// lines.
//
// Contents
//   Small helpers
//   Mesh and map detail
//   Per-body pass: planets
//   Per-body pass: moons
//   Moons' shown sizes, size floor, orbit lines
#include <cmath>

#include "catalogue/catalogue.h"
#include "core/services/resource_plan.h"
#include "core/services/state.h"
#include "effects/effects.h"
#include "effects/state.h"
#include "navigation/state.h"
#include "planets/body_effects.h"
#include "planets/planets.h"
#include "planets/solar_system.h"

using namespace placement;

namespace {

// ---- Small helpers ----

bool Shelled(int kind) { return kind >= kFirstShelledKind && kind <= kLastShelledKind; }
int BodyOf(int row) { return BodyObjects.Number(row); }
int ShellOf(int row) { return AtmosphereShellObjects.Number(row); }
int RingOf(int row) { return SolarRingObjects.Number(row); }
int HaloOf(int row) { return SolarHaloObjects.Number(row); }

// Distances are never taken nearer than the near range: a body at the camera gets no
// infinite size or percent.
double Distance(double distanceSq) {
  double d = std::sqrt(distanceSq);
  return d > CameraNearRange ? d : CameraNearRange;
}
// The angle the body's diameter fills, in degrees, as a share of the field of view, times the view
// height. With radius 1 at distance 100, a view 1000 high and a field of 57.3 degrees: 2 / 100 *
// 57.3 = 1.146 degrees, which is 20 pixels.
float ScreenSize(float radius, double distanceSq) {
  return float(ViewHeight * (2 * radius / Distance(distanceSq) * 57.3f) / CameraFov);
}
double SquaredLength(Point p) { return p.x * p.x + p.y * p.y + p.z * p.z; }

// Squared distances keep the order of the distances, so no root is needed. The test is strict: of
// two bodies equally far, the one noted first stays.
void NoteNearest(double distanceSq, int kind, int index, float radius) {
  if (distanceSq < NearestObject.distanceSq) NearestObject = {kind, index, distanceSq, radius};
}

// The full map where the texture quality has one for the object, else the low map.
bool FullMap(uint8_t medium, uint8_t high) {
  if (TextureQualityLow) return true;
  if (TextureQualityMedium) return medium;
  return TextureQualityHigh && high;
}

// Both tests on the index are needed: once another object is selected, the body the camera still
// stands at no longer counts.
bool ArrivedAt(int index) { return CameraMode == 2 && ArrivedTarget == index && SelectedObject.index == index; }

// ---- Mesh and map detail ----

void SwapMesh(int object, int row, int part, float radius, MeshSwap swap) {
  // The part number tells the mesh calls what the row means: 1 a planet's body, 5 a moon, 6 a
  // planet's shell, 7 the shell of moon 8. A swap that is neither Detailed nor Normal leaves the
  // mesh alone.
  if (swap == MeshSwap::Detailed) SetupBodyObject(object, row, part, radius);
  if (swap == MeshSwap::Normal) InstanceBodyObject(object, row, part);
}

}  // namespace

namespace solar {

// Works from the apparent sizes that PlaceBodies stores, so a size has to be stored before a mesh
// can follow it.
void SwapMeshes() {
  const PlanetColumns& p = PlanetCatalog;
  const MoonColumns& mc = MoonCatalog;
  RowRange rows = Rows();
  for (int r = rows.first; r < rows.end; ++r) {
    if (p.kind[r] == kBeltKind) continue;
    // One choice serves both shell and body, so the two change detail together. A row with
    // ForceRadiusScale keeps its body mesh, though its shell still follows the choice.
    MeshSwap swap = ChooseBodyMesh(PlanetApparentSize[r], DetailedBody[r], false, NoShaderEffects[r], p.hasRelief[r]);
    if (Shelled(p.kind[r])) SwapMesh(ShellOf(r), r, 6, AtmosphereShellRadius[r], swap);
    if (!ForceRadiusScale[r]) SwapMesh(BodyOf(r), r, 1, BodyObjectRadius[r], swap);
    RowRange moons = MoonRowsOf(r);
    for (int m = moons.first; m < moons.end; ++m) {
      MeshSwap moonSwap = ChooseBodyMesh(MoonApparentSize[m], DetailedMoon[m], mc.irregularShape[m],
                                         MoonNoShaderEffects[m], mc.hasRelief[m]);
      if (m == 8) SwapMesh(MoonAtmosphereObject, 8, 7, MoonShellRadius[8], moonSwap);
      SwapMesh(MoonObjects.Number(m), m, 5, MoonObjectRadius[m], moonSwap);
    }
  }
}

// A map is loaded only when the size and the detail flag disagree, so a body that stays on one
// side of the threshold costs no loading. A size equal to the threshold counts as small: with a
// threshold of 200, 201 asks for the full map and 200 goes back to the low one.
void SwapMaps() {
  const PlanetColumns& p = PlanetCatalog;
  RowRange rows = Rows();
  const float threshold = float(MapDetailThreshold);
  for (int r = rows.first; r < rows.end; ++r) {
    if (p.kind[r] == kBeltKind) continue;
    const bool shelled = Shelled(p.kind[r]);
    if (PlanetApparentSize[r] > threshold && !DetailedBodyMaps[r]) {
      if (shelled && FullMap(MediumMapsAvailable.shell[r], HighMapsAvailable.shell[r]))
        LoadBodySurfaceMap(ShellOf(r), r, 6);
      if (FullMap(MediumMapsAvailable.body[r], HighMapsAvailable.body[r])) LoadBodySurfaceMap(BodyOf(r), r, 1);
    } else if (PlanetApparentSize[r] <= threshold && DetailedBodyMaps[r]) {
      if (shelled) LoadBodySurfaceMapLow(ShellOf(r), r, 6);
      LoadBodySurfaceMapLow(BodyOf(r), r, 1);
    }
    RowRange moons = MoonRowsOf(r);
    for (int m = moons.first; m < moons.end; ++m) {
      const int moon = MoonObjects.Number(m);
      if (MoonApparentSize[m] > threshold && !DetailedMoonMaps[m]) {
        if (FullMap(MediumMapsAvailable.moon[m], HighMapsAvailable.moon[m])) LoadBodySurfaceMap(moon, m, 5);
      } else if (MoonApparentSize[m] <= threshold && DetailedMoonMaps[m]) {
        LoadBodySurfaceMapLow(moon, m, 5);
      }
    }
  }
}

}  // namespace solar

namespace {

// ---- Per-body pass: planets ----

}  // namespace

// A shell the camera may be inside: drawn from inside, and how deep the camera is.
void solar::CullShell(int shell, float shellRadius, float bodyRadius, double distanceSq, double fromStar) {
  const double d = std::sqrt(distanceSq);
  // The camera is the origin of the scene positions, so d is its distance from the body's centre,
  // and a d no larger than the shell's radius means it is within the shell. Culling is then turned
  // off, or the shell's inner side would not be drawn.
  if (shellRadius >= d) {
    eng::SetObjectCull(shell, 0);
    InsideAtmosphere = 1;
    if (BrightnessCompensationOn && shellRadius > bodyRadius && bodyRadius > 0) {
      // f is the depth in the shell: 0 at its top, 1 at the body's surface. It is weighted by how
      // much nearer the star the camera is than the body, so the night side gives 0. With body
      // radius 10, shell radius 12, d = 11 and the body 5 farther from the star than the camera: f
      // = 0.5 and the factor is 5 * 2 * 0.5 / 10 = 0.5. The clamp also covers a d below the body's
      // radius.
      double f = 1 - (d - bodyRadius) / (shellRadius - bodyRadius);
      double entered = EnteredSystemStar >= 0 && EnteredSystemStar < kStarCount ? std::sqrt(StarDistanceSq[EnteredSystemStar]) : 0;
      double factor = (fromStar - entered) * 2 * f / bodyRadius;
      InsideAtmosphereFactor = float(factor < 0 ? 0 : factor > 1 ? 1 : factor);
    }
  } else {
    // InsideAtmosphere is left as it is here: clearing it would undo what another body's shell set
    // earlier in the same pass.
    eng::SetObjectCull(shell, 1);
  }
}

namespace {

using solar::CullShell;

void PlaceShell(int row, const Point& at) {
  const int shell = ShellOf(row);
  PositionAt(shell, at);
  if (PlanetApparentSize[row] > 300)
    UpdateLightning(row);
  else
    StopLightning(row);
  if (!AtmosphereShaderOn)
    CullShell(shell, AtmosphereShellRadius[row], BodyObjectRadius[row], PlanetDistanceSq[row], StarDistanceOfBody[row]);
}

void PlaceHalo(int row, const Point& at, const Point& sun) {
  const PlanetColumns& p = PlanetCatalog;
  const int halo = HaloOf(row);
  // In the smallest orbit mode the halo is shown at whatever size the body has; in the others only
  // above 20 pixels.
  if (OrbitSizeMode == 2 || PlanetApparentSize[row] > 20) {
    const double r = p.radius[row], B = BodyScale;
    // The unit vector points from the Sun to the body, so subtracting it below shifts the halo
    // sunward, by 0.15 of the body's scene radius.
    const Point towardsSun = Unit(at - sun) * (r * 0.15 * B * 100 * kJupiterRadii);
    PositionAt(halo, at - towardsSun);
    eng::PointObject(halo, 0, 0, 0);
    eng::ShowObject(halo);
    eng::IncludeObject(halo);
    if (ArrivedAt(BodyOf(row))) MarkExplored();
    // EnlargeBody runs later for this row, so the flag still tells how the body was left before
    // this pass. The halo of an enlarged body is not rescaled here, as that would put back its
    // plain size.
    if (!BodyShownEnlarged[row]) {
      const double X = Shelled(p.kind[row]) ? 5 : 0;
      ScaleAll(halo, BodyMeshFactor * 14 * 11.20891 * (r + (X + 70) * r) * B);
    }
  } else {
    eng::HideObject(halo);
    eng::ExcludeObject(halo);
  }
}

void PlaceShadows(int row, const Point& at) {
  const PlanetColumns& p = PlanetCatalog;
  if (ShadowsOn != 1 || p.kind[row] == kBeltKind) return;
  if (!(PlanetApparentSize[row] > 20)) {
    // A small body may hide the shadows only while no body has drawn any; otherwise it would wipe
    // out those of a larger body placed before it.
    if (SystemShadowsDrawn == 0) body_effects::HideEveryShadow();
    return;
  }
  ScaleBodyShadow(1, row, 0);
  PlaceBodyShadow(row, 0, 0, float(at.x), float(at.y), float(at.z), 1);
  RowRange moons = MoonRowsOf(row);
  for (int m = moons.first; m < moons.end; ++m) {
    // Shadow slots count from 1 within the planet's own moons, not by catalogue row.
    const int k = m - moons.first + 1;
    ScaleBodyShadow(2, row, k);
    PlaceBodyShadow(row, 0, k, float(MoonPosX[m]), float(MoonPosY[m]), float(MoonPosZ[m]), 2);
  }
  // Clears the slots this planet does not use, which may still show another planet's moons: with
  // one moon, slots 2 to 4 are hidden; with four, none.
  for (int k = moons.end - moons.first + 1; k <= 4; ++k) HideBodyShadow(k);
  // Ring type 1 uses the Saturn shadows and a higher type the Uranus ones. Each hides the other's
  // set, and a body without rings hides both.
  const bool saturnType = p.ringType[row] == 1, noRing = p.ringType[row] <= 0;
  if (noRing || saturnType) {
    HideBodyShadow(-2);
    HideUranusRingShadows();
    if (DetailedShadowsOn) HideUranusRingShadowLayers();
  }
  if (noRing || !saturnType) {
    HideBodyShadow(-1);
    HideSaturnRingShadows();
    if (DetailedShadowsOn) HideSaturnRingShadowLayers();
  }
  SystemShadowsDrawn = 1;
}

}  // namespace

void solar::EnlargeBody(int row) {
  const PlanetColumns& p = PlanetCatalog;
  const double r = p.radius[row], B = BodyScale, d = Distance(PlanetDistanceSq[row]);
  // The percent at which the body, set 10000 units away, would look as large as it does now. A
  // scene radius of 1 at distance 5000 gives 200: radius 2 at 10000 fills the same angle. It
  // passes 100 only when the body is nearer than 10000 of its radii, for radius 1.
  const float percent = float(r * 10000 * B * 100 * kJupiterRadii * 100 / d);
  BodyShownSizePercent[row] = percent;
  const double reach = 2 * r * 100 * kJupiterRadii * B;
  // Compared in squares. With a near range of 1 and a scene radius of 3, the limit is 2 + 36 = 38,
  // a distance of about 6.2.
  const bool near = 2 * CameraNearRange * CameraNearRange + reach * reach > PlanetDistanceSq[row];
  if (percent > 100 && p.kind[row] != kBeltKind && row != solar::kCometRow &&
      (near || (Shelled(p.kind[row]) && PlanetApparentSize[row] >= 100))) {
    PlacePlanet(row, percent);
    BodyShownEnlarged[row] = 1;
    return;
  }
  // The flag makes the return to plain size happen once, on the first pass after the body stops
  // being enlarged.
  if (BodyShownEnlarged[row]) {
    PlacePlanet(row, 100);
    BodyShownEnlarged[row] = 0;
  }
  // EnlargeMoons reads this as the host's percent, so a body shown plainly must leave exactly 100.
  BodyShownSizePercent[row] = 100;
}

namespace {

void SetMoonsCentre(int row, const Point& at, const Point& sun) {
  if (OrbitLinesMode != 1 || PlanetCatalog.kind[row] == kBeltKind) return;
  const bool arrived = CameraMode == 2 && ArrivedTarget == SelectedObject.index && ArrivedTarget >= 0;
  Point centre = at;
  if (arrived) {
    const solar::CircledTarget t = solar::Circled();
    if (t.row == row || SelectedObject.index == HelperConeObject) return;
    // The offset from the Sun is carried over to the stored system centre: a body at x = 7 with
    // the Sun at 2 and the centre at 1 gets 6.
    centre = at - sun + Point{SystemCentre[0][0], SystemCentre[0][1], SystemCentre[0][2]};
  }
  PlanetWorldPos[row][0] = centre.x, PlanetWorldPos[row][1] = centre.y, PlanetWorldPos[row][2] = centre.z;
}

// ---- Per-body pass: moons ----

void PlaceMoonHalo(int host, int m, int ordinal, const Point& at, const Point& sun) {
  const MoonColumns& mc = MoonCatalog;
  if (mc.mapNumber[m] <= 0) return;
  const int halo = MoonOrdinalHaloObject(0, host, ordinal);
  // A moon's halo object lives only while it is needed: made on the first pass above 20 pixels,
  // moved on later ones, and deleted once the moon is small or destroyed.
  if (!(MoonApparentSize[m] > 20) || MoonDestroyed[m]) {
    if (eng::ObjectExists(halo)) eng::DeleteObject(halo);
    return;
  }
  const double r = mc.radius[m], B = BodyScale;
  const Point towardsSun = Unit(at - sun) * (r * 0.1 * B * 100);
  if (eng::ObjectExists(halo)) {
    PositionAt(halo, at - towardsSun);
    eng::PointObject(halo, 0, 0, 0);
    return;
  }
  solar::MakeMoonHalo(host, m, halo);
}

}  // namespace

void solar::MakeMoonHalo(int host, int m, int halo) {
  const MoonColumns& mc = MoonCatalog;
  const double r = mc.radius[m], B = BodyScale;
  eng::InstanceObject(halo, CoronaLayerMaster);
  ScaleAll(halo, BodyMeshFactor * 14 * (70 * r + r) * B);
  // Without flares the moons share the one star glow picture. With them, a host two rows after the
  // first and map number 5 give 60 * 2 + 5 = 125.
  const bool flares = StarFlaresOn && !FlareEffectsOff;
  // The halo's picture is 100000 + 60 x its planet's row + the moon's map number.
  eng::TextureObject(halo, flares ? SolarMoonImages.Number(60 * (host - solar::kFirstRow) + mc.mapNumber[m]) : StarGlowImage);
  solar::DressHalo(halo);
}

namespace {

void PlaceMoons(int row, const Point& sun) {
  const MoonColumns& mc = MoonCatalog;
  RowRange moons = MoonRowsOf(row);
  for (int m = moons.first; m < moons.end; ++m) {
    const Point at = MoonPoint(m);
    // Distance and size are stored first, because the halo, the shell and the later mesh, map and
    // enlargement passes read them.
    MoonDistanceSq[m] = SquaredLength(at);
    NoteNearest(MoonDistanceSq[m], kTargetMoon, m, MoonObjectRadius[m]);
    MoonApparentSize[m] = ScreenSize(MoonObjectRadius[m], MoonDistanceSq[m]);
    PlaceMoonHalo(row, m, m - moons.first + 1, at, sun);
    PositionAt(MoonObjects.Number(m), at);
    if (m == 8) {
      PositionAt(MoonAtmosphereObject, at);
      if (!AtmosphereShaderOn && MoonApparentSize[m] > 300)
        CullShell(MoonAtmosphereObject, MoonShellRadius[8], MoonObjectRadius[8], MoonDistanceSq[m], MoonDistanceOfBody[m]);
    }
    if (ReliefShaderOn && mc.hasRelief[m]) UpdateMoonReliefLight(m, MoonStellarBodyOrdinal[m]);
    if (AtmosphereShaderOn && mc.hasAtmosphere[m]) UpdateMoonAtmosphere(m, MoonStellarBodyOrdinal[m]);
  }
}

}  // namespace

namespace solar {

// The order within a row matters. Distance and apparent size come first, since the shell, ring,
// halo and shadow steps test them. The body is put at its true place before EnlargeBody, whose
// placement would otherwise be overwritten.
void PlaceBodies() {
  const PlanetColumns& p = PlanetCatalog;
  const Point sun = StarPoint(0);
  RowRange rows = Rows();
  for (int r = rows.first; r < rows.end; ++r) {
    const int kind = p.kind[r], slot = PlanetStellarBodyOrdinal[r];
    const Point at = PlanetPoint(r);
    PlanetDistanceSq[r] = SquaredLength(at);
    // The belt is left out because NoteBeltAsNearest offers it with a distance measured to the
    // ring rather than to the row's single point.
    if (kind != kBeltKind) NoteNearest(PlanetDistanceSq[r], kTargetPlanet, r, BodyObjectRadius[r]);
    PlanetApparentSize[r] = ScreenSize(BodyObjectRadius[r], PlanetDistanceSq[r]);
    if (kind == kBeltKind) continue;  // the belt takes part in nothing but its position
    if (Shelled(kind)) PlaceShell(r, at);
    if (AtmosphereShaderOn && p.hasAtmosphere[r]) {
      if (r > 124)
        UpdatePlanetAtmosphere(slot, r);
      else
        UpdateInnerPlanetAtmosphere(r, slot);
    }
    if (p.ringType[r] > 0) {
      PositionAt(RingOf(r), at);
      if (RingShaderOn && PlanetApparentSize[r] > 2.0f) UpdateRingEffect(r, slot, float(at.x), float(at.y), float(at.z));
    }
    if (p.haloClass[r] > 0) PlaceHalo(r, at, sun);
    PlaceShadows(r, at);
    if (ReliefShaderOn && p.hasRelief[r]) UpdatePlanetReliefLight(r, slot);
    PositionAt(BodyOf(r), at);
    EnlargeBody(r);
    SetMoonsCentre(r, at, sun);
    PlaceMoons(r, sun);
  }
}

// ---- Moons' shown sizes, size floor, orbit lines ----

void EnlargeMoons() {
  // Runs after PlaceBodies, which stores the moons' distances and, through EnlargeBody, the host
  // percents used here.
  const MoonColumns& mc = MoonCatalog;
  RowRange rows = Rows();
  const double earth = PlanetCatalog.radius[kEarthRow], B = BodyScale;
  for (int r = rows.first; r < rows.end; ++r) {
    RowRange moons = MoonRowsOf(r);
    for (int m = moons.first; m < moons.end; ++m) {
      const int ordinal = m - moons.first + 1;
      // The moon's scene radius (its radius in Earth radii), and the percent that shows it
      // 10000 times as far at the same apparent size.
      const double radius = mc.radius[m] * B * 100 * kJupiterRadii * earth;
      const float percent = float(radius * 10000 * 100 / Distance(MoonDistanceSq[m]));
      const float host = BodyShownSizePercent[r];
      const double reach = 2 * radius;
      const bool near = 2 * CameraNearRange * CameraNearRange + reach * reach > MoonDistanceSq[m] ||
                        (m == 8 && MoonApparentSize[m] >= 3);
      // A moon near the camera takes the larger of its own percent and its planet's, so it does
      // not shrink beside an enlarged host: 150 with a host at 220 is shown at 220. A moon that is
      // not near goes back to 100 even if its host is enlarged.
      if ((percent > 100 || host > 100) && near) {
        PlaceMoon(m, percent > host ? percent : host, ordinal);
        MoonShownEnlarged[m] = 1;
      } else if (MoonShownEnlarged[m]) {
        PlaceMoon(m, 100, ordinal);
        MoonShownEnlarged[m] = 0;
      }
    }
  }
}

// Has to follow EnlargeBody and EnlargeMoons, which would put a body back to its plain size. With
// LargestSizePercent at 400, a body shown at 250 is raised to 400 and one already at 400 or more
// is left.
void ApplySizeFloor() {
  const PlanetColumns& p = PlanetCatalog;
  RowRange rows = Rows();
  for (int r = rows.first; r < rows.end; ++r) {
    // The comet is never enlarged here: its own pass places it.
    if (p.kind[r] != kBeltKind && r != kCometRow && PlanetApparentSize[r] >= MinimumScreenSize &&
        (!BodyShownEnlarged[r] || BodyShownSizePercent[r] < LargestSizePercent)) {
      const float v = LargestSizePercent;
      PlacePlanet(r, v);
      BodyShownSizePercent[r] = v;
      BodyShownEnlarged[r] = 1;
    }
    RowRange moons = MoonRowsOf(r);
    for (int m = moons.first; m < moons.end; ++m) {
      // Moons are tested on their own size, so one can be raised while its planet is not.
      if (!(MoonApparentSize[m] >= MinimumScreenSize)) continue;
      if (!MoonShownEnlarged[m] || MoonShownSizePercent[m] < LargestSizePercent) {
        const float v = LargestSizePercent;
        PlaceMoon(m, v, m - moons.first + 1);
        MoonShownEnlarged[m] = 1;
        MoonShownSizePercent[m] = v;
      }
    }
  }
}

void DrawOrbitLines() {
  const PlanetColumns& p = PlanetCatalog;
  RowRange rows = Rows();
  // The apparent width of the whole orbit, seen from the body's distance. With a view 1000 high, a
  // field of 57.3 degrees and a scaled orbit radius of 1, distance 500 gives 4 pixels and the line
  // is drawn; distance 1000 gives 2 and it is not.
  auto pixels = [](double orbitRadius, double distanceSq) {
    return ViewHeight * (orbitRadius * 2.0 * SceneScale / Distance(distanceSq) * 57.3) / CameraFov;
  };
  for (int r = rows.first; r < rows.end; ++r) {
    if (p.kind[r] != kBeltKind && pixels(p.orbitRadius[r], PlanetDistanceSq[r]) > 3.0) DrawSolarPlanetOrbit(r);
    RowRange moons = MoonRowsOf(r);
    for (int m = moons.first; m < moons.end; ++m)
      if (pixels(MoonCatalog.orbitRadius[m], MoonDistanceSq[m]) > 3.0) DrawSolarMoonOrbit(m);
  }
}

}  // namespace solar
