// UpdatePlanetarySystem: one frame of the planetary system of the star at ItemCursor. The Sun
// hands over to its own frame (or the System gallery); any other star's bodies and moons move
// along their Kepler orbits at DayNumber, turn, are lit by the star, keep the scene centred on
// the body the orbital camera circles, swap meshes by apparent size, are shown enlarged when
// too small to see, and queue their labels and orbit lines.
//
// Contents
//   Small helpers
//   Mesh detail (step 3)
//   Re-centring on the orbited body (step 4)
//   Lights (step 5)
//   Body and moon steps (step 6)
//   Moons' enlargement, labels, size floor, orbit lines (steps 7 to 10)
//   UpdatePlanetarySystem
#include <numbers>

#include "catalogue/catalogue.h"
#include "core/services/resource_plan.h"
#include "core/services/state.h"
#include "deepsky/state.h"
#include "effects/effects.h"
#include "effects/state.h"
#include "navigation/state.h"
#include "overlay/overlay.h"
#include "overlay/state.h"
#include "planets/placement.h"
#include "planets/planets.h"
#include "platform/engine/input.h"
#include "platform/engine/lights.h"
#include "stars/stars.h"

using namespace placement;

namespace {

// ---- Small helpers ----

constexpr double kDegree = std::numbers::pi / 180;

// The distance a size is measured at: never nearer than the camera's near range.
double MeasuredDistance(double distanceSq) {
  // The floor also keeps a body at or very near the camera from giving a huge size or a division
  // by zero, as long as CameraNearRange is positive.
  double d = std::sqrt(distanceSq);
  return d > CameraNearRange ? d : CameraNearRange;
}

// Apparent diameter in pixels of an object of that radius at that squared distance.
float ScreenSizeOf(float radius, double distanceSq) {
  // Diameter over distance is the angle in radians, 57.3 turns it into degrees, and ViewHeight /
  // CameraFov is the pixels per degree. Radius 1 at distance 100 gives 0.02 rad or 1.146 degrees,
  // so about 20.6 pixels with a view 1080 high and a CameraFov of 60.
  return float(2 * radius / MeasuredDistance(distanceSq) * 57.3 * ViewHeight / CameraFov);
}

// The orbital camera circles the target it has arrived at.
bool Circling() { return CameraMode == 2 && SelectedObject.index == ArrivedTarget; }

int PlanetNumber(int s, int row) { return BodyObjects.Number(s + row); }
bool TargetIsBody(int s, int row) {
  return SelectedObject.kind == kTargetPlanet && SelectedObject.index == PlanetNumber(s, row);
}
bool TargetIsMoon(int m) { return SelectedObject.kind == kTargetMoon && SelectedObject.index == MoonObjects.Number(m); }

// Angles are in degrees. Both at 0 give (0, 0, distance), an azimuth of 90 points along +x, and an
// elevation of 90 along +y.
Point CameraOffsetOf(double distance, double elevation, double azimuth) {
  double e = elevation * kDegree, a = azimuth * kDegree;
  return {std::cos(e) * std::sin(a) * distance, std::sin(e) * distance, std::cos(e) * std::cos(a) * distance};
}

void SetPlanet(int row, Point p) { PlanetPosX[row] = p.x, PlanetPosY[row] = p.y, PlanetPosZ[row] = p.z; }
void SetMoon(int m, Point p) { MoonPosX[m] = p.x, MoonPosY[m] = p.y, MoonPosZ[m] = p.z; }
void SetStar(int s, Point p) { StarCatalog.x[s] = p.x, StarCatalog.y[s] = p.y, StarCatalog.z[s] = p.z; }
void SetCentre(double (&c)[3], Point p) { c[0] = p.x, c[1] = p.y, c[2] = p.z; }
Point Centre(const double (&c)[3]) { return {c[0], c[1], c[2]}; }

bool Shelled(int kind) { return kind != 3 && kind != 4; }

// ---- Mesh detail (step 3) ----

void SwapBodyMeshes(int s, int row) {
  const PlanetColumns& p = PlanetCatalog;
  const int kind = p.kind[row], body = PlanetNumber(s, row), shell = CloudShellObjects.Number(s + row);
  // Rows of these kinds keep their mesh, and since the return comes before the moon loop, so do
  // their moons.
  if (kind == kCentreOfMassKind || kind == kBeltKind || kind >= kStellarBodyKind) return;
  // The apparent size is the one BodyStep stored earlier: this frame's measurement comes only
  // after the swaps, so a swap follows a change of distance one frame late.
  MeshSwap swap = ChooseBodyMesh(PlanetApparentSize[row], DetailedBody[row], ForceRadiusScale[row],
                                 NoShaderEffects[row], p.hasRelief[row]);
  if (swap == MeshSwap::Detailed) {
    if (Shelled(kind)) SetupBodyObject(shell, row, 6, AtmosphereShellRadius[row]);
    SetupBodyObject(body, row, 1, BodyObjectRadius[row]);
  } else if (swap == MeshSwap::Normal) {
    if (Shelled(kind)) InstanceBodyObject(shell, row, 6);
    InstanceBodyObject(body, row, 1);
  }
  const MoonColumns& mc = MoonCatalog;
  RowRange moons = MoonRowsOf(row);
  for (int m = moons.first; m < moons.end; ++m) {
    if (mc.kind[m] >= kStellarBodyKind) continue;
    const int moon = MoonObjects.Number(m), moonShell = MoonShellObjects.Number(m);
    swap = ChooseBodyMesh(MoonApparentSize[m], DetailedMoon[m], mc.irregularShape[m], MoonNoShaderEffects[m],
                          mc.hasRelief[m]);
    if (swap == MeshSwap::Detailed) {
      if (Shelled(mc.kind[m])) SetupBodyObject(moonShell, m, 7, MoonShellRadius[m]);
      SetupBodyObject(moon, m, 5, MoonObjectRadius[m]);
    } else if (swap == MeshSwap::Normal) {
      if (Shelled(mc.kind[m])) InstanceBodyObject(moonShell, m, 7);
      InstanceBodyObject(moon, m, 5);
    }
  }
}

// ---- Re-centring on the orbited body (step 4) ----

int DiscRow(const RowRange& rows) {
  // Gives the first belt row of the system, or -1 when it has none.
  for (int r = rows.first; r < rows.end; ++r)
    if (PlanetCatalog.kind[r] == kBeltKind) return r;
  return -1;
}

// The star moves so that the camera keeps its place beside the body it circles: the body
// lands at minus the camera offset.
void RecentreOnTarget(int s, const RowRange& rows) {
  if (!Circling()) return;
  // This offset follows the current angles and decides where the body lands on screen, while the
  // one below keeps the previous angles and serves only the world centre.
  const Point offset = CameraOffsetOf(OrbitDistance, OrbitElevation, OrbitAzimuth);
  // The offset the camera keeps from the target since it arrived.
  const Point kept = CameraOffsetOf(OrbitDistance, PreviousOrbitElevation, PreviousOrbitAzimuth);
  const Point before = StarPoint(s);
  const int disc = DiscRow(rows);
  int row = -1, moon = -1;
  if (SelectedObject.kind == kTargetPlanet) {
    // Ordinals count from 1: with rows.first at 40, ordinal 3 means row 42. The row is used only
    // if it lies in this system and its object number matches the selection too, so a stale
    // ordinal cannot pick another body.
    int ordinalRow = rows.first + SelectedObject.planetOrdinal - 1;
    // A disc is selected through the helper cone instead of a numbered body object, so it is
    // looked up by kind.
    if (SelectedObject.index == HelperConeObject && disc >= 0)
      row = disc;
    else if (ordinalRow >= rows.first && ordinalRow < rows.end && TargetIsBody(s, ordinalRow))
      row = ordinalRow;
  } else if (SelectedObject.kind == kTargetMoon) {
    int planet = rows.first + SelectedObject.planetOrdinal - 1;
    if (planet >= rows.first && planet < rows.end) {
      RowRange moons = MoonRowsOf(planet);
      int m = moons.first + SelectedObject.moonOrdinal - 1;
      if (m >= moons.first && m < moons.end && TargetIsMoon(m)) {
        row = planet;
        moon = m;
      }
    }
  }
  // With no matching target in this system, the star, CameraStep and SystemShift all stay as they
  // were.
  if (row < 0) return;
  // The orbit vector stays in the camera step: the camera step moves the world by its change.
  CameraStep = {offset.x, offset.y, offset.z};
  Point P;
  if (row == disc && moon < 0) {
    const int marker = HelperConeObject;
    // The disc has no orbit solved here. The cone starts at the origin, takes the star's
    // orientation and then moves forward by the orbit radius, which yields a point relative to the
    // star, like the one SolvePlanetOrbit leaves. Orienting must come before moving, because the
    // move follows the cone's heading.
    eng::PositionObject(marker, 0, 0, 0);
    eng::SetObjectToObjectOrientation(marker, StarObjects.Number(s));
    eng::MoveObject(marker, float(PlanetCatalog.orbitRadius[disc] * SceneScale));
    P = ObjectPoint(marker);
  } else {
    SolvePlanetOrbit(row);
    P = PlanetPoint(row);
  }
  // Solves star + P = -offset for the star. With P = (100, 0, 0) and offset = (0, 0, 10) the star
  // goes to (-100, 0, -10) and the body to (0, 0, -10).
  Point star = Point{} - P - offset;
  // A moon's solved point is relative to its planet, so it is subtracted as well: star + P + moon
  // then equals minus the offset.
  if (moon >= 0) {
    SolveMoonOrbit(moon);
    star = star - MoonPoint(moon);
    SetStar(s, star);
    SetCentre(SystemCentre[s], star);
    SetCentre(PlanetWorldPos[row], star + P);
  } else {
    SetStar(s, star);
    // The centre differs from the star by the change of the camera offset, so centre + P comes to
    // minus the kept offset: the body's world position ignores the camera's turning in this step.
    SetCentre(SystemCentre[s], star + offset - kept);
    if (row != disc) SetCentre(PlanetWorldPos[row], Centre(SystemCentre[s]) + P);
  }
  // Old position minus new, so the shift points against the star's own movement.
  const Point shift = before - star;
  SystemShift = {shift.x, shift.y, shift.z};
}

// ---- Lights (step 5) ----

void LightTheSystem(int s, const RowRange& rows) {
  if (OrdinaryBodyCount[s] <= 0) return;
  const StarColumns& c = StarCatalog;
  const int own = SystemLights.Number(s);
  const Point star = StarPoint(s);
  // Colour and range are set once, when the light is made. Later frames only move the light and,
  // for some variable stars, recolour it.
  if (!eng::LightExists(own)) {
    const float range = float(SystemScale[s] * 500);
    eng::MakeLight(own);
    eng::SetPointLight(own, float(star.x), float(star.y), float(star.z));
    eng::ColorLightRgb(own, c.colourR[s], c.colourG[s], c.colourB[s]);
    eng::SetLightRange(own, range);
    // With shadows on, the default light takes over the star's place, colour and range, and the
    // star's own light is hidden so that the system is not lit twice.
    if (ShadowsOn == 1) {
      eng::HideLight(own);
      eng::SetPointLight(DefaultLight, float(star.x), float(star.y), float(star.z));
      eng::ColorLightRgb(DefaultLight, c.colourR[s], c.colourG[s], c.colourB[s]);
      eng::SetLightRange(DefaultLight, range);
      eng::ShowLight(DefaultLight);
      // BodyStep builds the first row's object later in the frame, so its absence here marks a
      // system not built yet. The second test keeps shadow casters that exist from being loaded
      // again.
      if (!eng::ObjectExists(PlanetNumber(s, rows.first)) && !eng::ObjectExists(ShadowCasterObjects.Number(2)))
        for (int k = 0; k <= 4; ++k) LoadBodyShadow(k);
      eng::GlobalRenderFlagOn();
    }
  }
  // Repeated each frame because re-centring can move the star. It must therefore run after
  // RecentreOnTarget.
  for (int light : {int(DefaultLight), own}) eng::PositionLight(light, float(star.x), float(star.y), float(star.z));
  // Positive types other than 2 dim and brighten with VariableSizeFactor. Each channel is held in
  // 96 to 255: 200 at a factor of 1.5 gives 300 and is cut to 255, at 0.25 it gives 50 and is
  // raised to 96.
  if (c.variableType[s] > 0 && c.variableType[s] != 2) {
    auto shade = [](int channel) {
      int v = int(channel * VariableSizeFactor);
      return v < 96 ? 96 : v > 255 ? 255 : v;
    };
    for (int light : {int(DefaultLight), own})
      eng::ColorLightRgb(light, shade(c.colourR[s]), shade(c.colourG[s]), shade(c.colourB[s]));
  }
}

// ---- Body and moon steps (step 6) ----

void NoteNearest(double distanceSq, int kind, int index, float radius) {
  // Squared distances compare without a root. On a tie the earlier entry stays. The index is a
  // catalogue row, not an object number, and the radius goes along for KeepCameraOutsideBodies,
  // which needs the depth below the surface.
  if (distanceSq < NearestObject.distanceSq) NearestObject = {kind, index, distanceSq, radius};
}

void TurnBody(int s, int row) {
  const PlanetColumns& p = PlanetCatalog;
  const int body = PlanetNumber(s, row), kind = p.kind[row];
  // The tilt is set first and the spin turned on top of it, so the body spins about its tilted
  // axis.
  if (kind < 49) {
    if (p.spinFlag[row])
      eng::RotateObject(body, p.spinX[row], p.spinY[row], p.spinZ[row]);
    else
      eng::RotateObject(body, p.spinX[row], 0, 0);
  } else {
    // An inclination of exactly 0 means the body shares the orientation of the whole system.
    const float* a = p.inclination[row] == 0 ? SystemOrientation : BodyTiltAngles[row];
    eng::RotateObject(body, a[0], a[1], a[2]);
  }
  // The angle is worked out from DayNumber itself, not added up frame by frame, so it does not
  // depend on frame rate or on jumps in time. Day 2.5 with a radiusRoot of 10 gives 900 / 10, a
  // quarter turn.
  eng::TurnObjectLeft(body, float(NormalizeAngle(Quotient(DayNumber * 360, p.radiusRoot[row]))));
}

// A body or moon too small to see is shown at a percent: a million times its angular radius.
float SizePercentOf(double radius, double factor, double distanceSq) {
  // The percent goes as one over the distance, so twice the distance halves it, and it stops
  // growing inside the near range.
  return float(100000000.0 * radius * BodyScale * factor / MeasuredDistance(distanceSq));
}

void EnlargeBody(int row) {
  const PlanetColumns& p = PlanetCatalog;
  const bool dwarf = PlanetWhiteDwarfBody[row] != 0;
  // Stellar bodies other than white dwarfs stay at true size, and their percent is still written
  // because EnlargeMoons reads it for the moons.
  if (!dwarf && !(p.kind[row] < 49)) {
    BodyShownSizePercent[row] = 100;
    return;
  }
  const double F = dwarf ? kSolarRadii : kJupiterRadii, k = dwarf ? 200 : 250;
  const float percent = SizePercentOf(p.radius[row], F, PlanetDistanceSq[row]);
  BodyShownSizePercent[row] = percent;
  // The distance within which enlargement applies, compared in squares together with the near
  // range. With a near range of 1 and a reach of 10, the body must be nearer than the root of 102,
  // about 10.1.
  const double reach = p.radius[row] * k * BodyScale * F;
  if (percent > 100 && p.kind[row] != kBeltKind &&
      2 * CameraNearRange * CameraNearRange + reach * reach > PlanetDistanceSq[row]) {
    PlacePlanet(row, percent);
    BodyShownEnlarged[row] = 1;
  } else {
    // The flag limits the return to true size to the one frame in which enlargement ends, so
    // PlacePlanet is not called for a body already at 100.
    if (BodyShownEnlarged[row]) {
      PlacePlanet(row, 100);
      BodyShownEnlarged[row] = 0;
    }
    // Overwrites the percent stored above, so that the moons of a body that is not enlarged do not
    // take over its computed value.
    BodyShownSizePercent[row] = 100;
  }
}

void PositionBody(int s, int row, Point star) {
  // The solver leaves a point relative to the star. Adding the star makes it a scene position,
  // which the moons need before they can add their own orbits.
  SolvePlanetOrbit(row);
  const Point body = PlanetPoint(row) + star;
  SetPlanet(row, body);
  RowRange moons = MoonRowsOf(row);
  for (int m = moons.first; m < moons.end; ++m) {
    SolveMoonOrbit(m);
    SetMoon(m, MoonPoint(m) + body);
  }
  const Vector3d& o = CameraStep;
  const Point minusOffset{-o.x, -o.y, -o.z};
  if (Circling()) {
    bool moonTarget = false;
    // While circling, RecentreOnTarget chose the star so that the target comes out here. Writing
    // the value directly keeps rounding in the sums from making the target jitter against the
    // camera.
    if (TargetIsBody(s, row)) SetPlanet(row, minusOffset);
    for (int m = moons.first; m < moons.end; ++m)
      if (TargetIsMoon(m)) {
        SetMoon(m, minusOffset);
        moonTarget = true;
      }
    // The target's own row, or the row of a target moon, got its world position in
    // RecentreOnTarget and must not be overwritten. Other rows swap the star for the system
    // centre, which leaves out the camera's turning.
    if (!TargetIsBody(s, row) && !moonTarget) SetCentre(PlanetWorldPos[row], body - star + Centre(SystemCentre[s]));
  } else {
    SetCentre(PlanetWorldPos[row], body);
  }
}

void MoonStep(int row, int m) {
  const MoonColumns& mc = MoonCatalog;
  const int kind = mc.kind[m], moon = MoonObjects.Number(m);
  // This may push the whole entered system, this moon included, so it has to come before the
  // position is read. It works on the nearest object noted so far, before this moon is entered.
  if (kind > 49 && CameraMode < 2) KeepCameraOutsideBodies();
  const Point at = MoonPoint(m);
  PositionAt(moon, at);
  // The camera sits at the origin, so the squared length of the position is the squared distance.
  MoonDistanceSq[m] = at.x * at.x + at.y * at.y + at.z * at.z;
  NoteNearest(MoonDistanceSq[m], kTargetMoon, m, MoonObjectRadius[m]);
  MoonApparentSize[m] = ScreenSizeOf(MoonObjectRadius[m], MoonDistanceSq[m]);
  if (kind == kSystemStarKind) {
    PlaceMoonCompanionStar(m);
    return;
  }
  const float* tilt = mc.inclination[m] == 0 ? SystemOrientation : MoonTiltAngles[m];
  if (kind >= kStellarBodyKind) {
    // A moon belongs to a close pair if its own row or the next one is flagged. The bound is
    // tested first so that the last row of the table does not read past the end.
    const bool close = m + 1 < kMoonRows && (mc.closeKind[m] >= 1 || mc.closeKind[m + 1] >= 1);
    double spin;
    if (close) {
      if (mc.fixedTilt[m]) eng::RotateObject(moon, mc.tiltX[m], mc.tiltY[m], mc.tiltZ[m]);
      else eng::RotateObject(moon, tilt[0], tilt[1], tilt[2]);
      // Close pairs turn once per orbital period. With period 4, sense 1 and phase 180, day 1
      // gives 90 + 180 = 270 degrees.
      spin = mc.spinSense[m] * Quotient(360, mc.period[m]) * DayNumber + mc.spinPhase[m];
    } else {
      eng::RotateObject(moon, tilt[0], tilt[1], tilt[2]);
      // The radius serves twice, as divisor of the turn rate and as a starting angle in degrees,
      // so moons of different radius do not turn in step.
      spin = mc.radius[m] + Quotient(DayNumber * 360, mc.radius[m]);
    }
    eng::TurnObjectLeft(moon, float(NormalizeAngle(spin)));
    UpdateStarBody(m, moon, 2);
    return;
  }
  const float g = mc.startAngle[m] / 10;
  double spin = mc.inclination[m] == 0 ? Quotient(DayNumber * 360, std::sqrt(double(mc.mass[m])))
                                       : Quotient(DayNumber * 360, mc.radius[m]) + mc.radius[m];
  eng::RotateObject(moon, tilt[0] + g, tilt[1], tilt[2] + g);
  eng::TurnObjectLeft(moon, float(NormalizeAngle(spin)));
  PlaceMoonParts(moon, row);
  // The orbital camera has arrived at a moon of this body: it counts as explored.
  RowRange moons = MoonRowsOf(row);
  // Object number less that of moon 0 gives the selected moon's row. It is tested against all
  // moons of this body and need not be m.
  const int target = SelectedObject.index - MoonObjects.Number(0);
  if (kind < 49 && SelectedObject.kind == kTargetMoon && CameraMode == 2 && ArrivedTarget == SelectedObject.index &&
      target >= moons.first && target < moons.end)
    MarkExplored();
}

void BodyStep(int s, int row, Point star) {
  const PlanetColumns& p = PlanetCatalog;
  const int kind = p.kind[row], body = PlanetNumber(s, row);
  // Objects are built the first time their row is stepped, before anything below positions or
  // turns them.
  if (!eng::ObjectExists(body)) BuildSystemRow(s, row);
  RowRange moons = MoonRowsOf(row);
  if (kind == kBeltKind) {
    UpdateDiscBody(row);
  } else {
    PositionBody(s, row, star);
    const Point at = PlanetPoint(row);
    PlanetDistanceSq[row] = at.x * at.x + at.y * at.y + at.z * at.z;
    // A centre of mass has no surface to keep the camera out of, so it never counts as the nearest
    // object.
    if (kind != kCentreOfMassKind) NoteNearest(PlanetDistanceSq[row], kTargetPlanet, row, BodyObjectRadius[row]);
    PlanetApparentSize[row] = ScreenSizeOf(BodyObjectRadius[row], PlanetDistanceSq[row]);
    if (kind > 49 && CameraMode < 2) KeepCameraOutsideBodies();
    // The point is read again instead of using the copy above, because KeepCameraOutsideBodies may
    // just have moved the system.
    PositionAt(body, PlanetPoint(row));
    if (kind == kCentreOfMassKind) {
      PlaceCentreOfMassMarker(row);
    } else {
      TurnBody(s, row);
      if (kind == kSystemStarKind) PlaceCompanionStar(row);
      if (kind == kStellarBodyKind) UpdateStarBody(row, body, 1);
      if (kind < 49 || (kind == kSystemStarKind && moons.end > moons.first)) PlaceBodyEffects(row);
      EnlargeBody(row);
    }
  }
  // Moons come last since PositionBody has to set their positions first.
  for (int m = moons.first; m < moons.end; ++m) MoonStep(row, m);
}

// ---- Moons' enlargement, labels, size floor, orbit lines (steps 7 to 10) ----

void EnlargeMoons(const RowRange& rows) {
  const MoonColumns& mc = MoonCatalog;
  for (int r = rows.first; r < rows.end; ++r) {
    RowRange moons = MoonRowsOf(r);
    for (int m = moons.first; m < moons.end; ++m) {
      const bool dwarf = MoonWhiteDwarfBody[m] != 0;
      if (!(mc.kind[m] < 49 || dwarf)) continue;
      const int ordinal = m - moons.first + 1;
      const float percent = SizePercentOf(mc.radius[m], dwarf ? kSolarRadii : kJupiterRadii, MoonDistanceSq[m]);
      // A moon is shown at least as large as its planet's percent, otherwise an enlarged planet
      // would dwarf or swallow it: 120 for the moon and 300 for the planet give 300. This is why
      // the pass runs after every BodyStep.
      const float host = BodyShownSizePercent[r];
      const double reach = mc.radius[m] * 250 * BodyScale * kJupiterRadii;
      if ((percent > 100 || host > 100) && 2 * CameraNearRange * CameraNearRange + reach * reach > MoonDistanceSq[m]) {
        PlaceMoon(m, percent > host ? percent : host, ordinal);
        MoonShownEnlarged[m] = 1;
      } else if (MoonShownEnlarged[m]) {
        PlaceMoon(m, 100, ordinal);
        MoonShownEnlarged[m] = 0;
      }
    }
  }
}

struct ScreenPoint {
  int x, y;
  float facing;
};

// The screen point of a labelled body: the view centre while the orbital camera sits at it.
ScreenPoint Project(Point at, bool centred) {
  // A centred body skips the projection and gets facing 1, so it passes InView whenever the view
  // centre is inside the view.
  if (centred) return {ViewCentreX, ViewCentreY, 1};
  eng::SetVector3(2, float(at.x), float(at.y), float(at.z));
  eng::ProjectVector3(1, 2, 3, 4, 5);
  eng::SetVector3(9, float(-at.x), float(-at.y), float(-at.z));
  return {int(eng::GetXVector3(1)), int(eng::GetYVector3(1)), eng::DotProductVector3(8, 9)};
}

// The facing test is needed because a point behind the camera can also project to coordinates
// inside the view.
bool InView(const ScreenPoint& p) { return p.facing > 0 && p.x > 0 && p.x < ViewWidth && p.y > 0 && p.y < ViewHeight; }

void QueueLabels(int s, const RowRange& rows) {
  const PlanetColumns& pc = PlanetCatalog;
  const MoonColumns& mc = MoonCatalog;
  LabelQueueTable& q = LabelQueues;
  for (int r = rows.first; r < rows.end; ++r) {
    const int kind = pc.kind[r];
    if (kind > 49 || kind == kBeltKind || kind == kCentreOfMassKind) {
      const int n = kind == kBeltKind ? HelperConeObject : PlanetNumber(s, r);
      const bool selected = SelectedObject.kind == kTargetPlanet && SelectedObject.index == n;
      // During travel the body is not yet at the view centre, so it is projected like the others.
      ScreenPoint p = Project(PlanetPoint(r), TravelActive == 0 && CameraMode == 2 && selected);
      PlanetScreenX[r] = p.x, PlanetScreenY[r] = p.y, PlanetFacing[r] = p.facing;
      if (InView(p)) {
        const bool clear = IsScreenPointClear(kTargetPlanet, r, float(PlanetDistanceSq[r]), p.x, p.y);
        // The selected body gets the data label, which has one slot, and no name. Others are named
        // only when their orbit is wide enough on screen to tell them from the star.
        if (selected) {
          if (clear) q.planetData = 1, q.planetDataRow = r;
        } else if (ComputeScreenSize(float(pc.orbitRadius[r] * 2 * SceneScale), float(StarDistanceSq[s])) > 5 && clear) {
          q.planetNames.Add(r);
        }
      }
    }
    RowRange moons = MoonRowsOf(r);
    for (int m = moons.first; m < moons.end; ++m) {
      if (!(mc.kind[m] > 49)) continue;
      const int n = MoonObjects.Number(m);
      const bool selected = SelectedObject.kind == kTargetMoon && SelectedObject.index == n;
      ScreenPoint p = Project(MoonPoint(m), TravelActive == 0 && CameraMode == 2 && selected);
      MoonScreenX[m] = p.x, MoonScreenY[m] = p.y, MoonFacing[m] = p.facing;
      if (!InView(p)) continue;
      const bool clear = IsScreenPointClear(kTargetMoon, m, float(MoonDistanceSq[m]), p.x, p.y);
      // The host row is checked before its distance is read, which keeps the index inside the
      // planet table.
      int host = mc.planetRow[m];
      double hostDistance = host >= 0 && host < kPlanetRows ? MeasuredDistance(PlanetDistanceSq[host]) : 0;
      double orbit = Quotient(mc.orbitRadius[m] * 2 * SceneScale, hostDistance) * 57.3 * ViewHeight / CameraFov;
      // An unselected moon is named only if its orbit spans more than 15 pixels at its planet's
      // distance.
      if (selected) {
        if (clear) q.moonData = 1, q.moonDataRow = m;
      } else if (orbit > 15 && clear) {
        q.moonNames.Add(m);
      }
    }
  }
}

void ApplySizeFloor(const RowRange& rows) {
  const float L = LargestSizePercent;
  const PlanetColumns& pc = PlanetCatalog;
  const MoonColumns& mc = MoonCatalog;
  for (int r = rows.first; r < rows.end; ++r) {
    const bool dwarf = PlanetWhiteDwarfBody[r] != 0;
    // Bodies already large enough at true size are raised to the common percent L, so that they
    // keep proportion with enlarged neighbours. A planet above L is left alone: with L at 250, one
    // at 300 stays.
    if (PlanetApparentSize[r] >= MinimumScreenSize && pc.kind[r] != kBeltKind && (dwarf || pc.kind[r] < 49) &&
        (!BodyShownEnlarged[r] || BodyShownSizePercent[r] < L)) {
      PlacePlanet(r, L);
      BodyShownSizePercent[r] = L;
      BodyShownEnlarged[r] = 1;
    }
    RowRange moons = MoonRowsOf(r);
    for (int m = moons.first; m < moons.end; ++m) {
      if (!(MoonApparentSize[m] >= MinimumScreenSize && (mc.kind[m] < 49 || MoonWhiteDwarfBody[m]))) continue;
      if (!MoonShownEnlarged[m] || MoonShownSizePercent[m] < L) {
        PlaceMoon(m, L, m - moons.first + 1);
        MoonShownEnlarged[m] = 1;
      }
      MoonShownSizePercent[m] = L;
    }
  }
}

// The sum of ScreenSizeOf with the orbit's diameter in place of the body's.
float OrbitPixels(double orbitRadius, double distanceSq) {
  return float(Quotient(orbitRadius * 2 * SceneScale, MeasuredDistance(distanceSq)) * 57.3 * ViewHeight / CameraFov);
}

void DrawOrbitLines(const RowRange& rows) {
  for (int r = rows.first; r < rows.end; ++r) {
    // A belt draws no orbit line of its own, but its moons are still tested below.
    if (PlanetCatalog.kind[r] != kBeltKind && OrbitPixels(PlanetCatalog.orbitRadius[r], PlanetDistanceSq[r]) > MinimumScreenSize)
      DrawPlanetOrbit(r);
    RowRange moons = MoonRowsOf(r);
    for (int m = moons.first; m < moons.end; ++m)
      if (OrbitPixels(MoonCatalog.orbitRadius[m], MoonDistanceSq[m]) > MinimumScreenSize) DrawMoonOrbit(m);
  }
}

// Step 12: the menu's marks after the keys, the bodies' visibility and the shell brightness.
void FinishFrame(bool keysRan) {
  if (keysRan) SyncMenuChecks();
  UpdateBodyVisibility();
  // A nebula's core holding the camera keeps its depth.
  if (!InsideAtmosphere && (SceneGlowOwner < 0 || ShowNebulae == 0)) InsideAtmosphereFactor = 0;
}

}  // namespace

// ---- UpdatePlanetarySystem ----

void UpdatePlanetarySystem() {
  const int s = ItemCursor;
  if (s < 0 || s >= kStarCount) return;
  // These resets come before the branches, so the Sun, the gallery and ordinary systems all start
  // from the same state. The size floor and the atmosphere test both rely on values gathered
  // during this frame.
  SystemPlacedDay = DayNumber;
  LargestSizePercent = ShownSizePercent = 100;
  OrbitLineScale = 1;
  SystemShadowsDrawn = 0;
  // The centre starts at the star, and RecentreOnTarget changes it only while circling.
  SetCentre(SystemCentre[s], StarPoint(s));
  ShownSizeOn = 0;
  InsideAtmosphere = 0;
  RowRange rows = StarRows(s);
  if (s == 0) {
    HaloNumberFactor = 10;
    if (SystemGalleryOn)
      UpdateSystemGallery();
    else
      UpdateSolarSystem();
    FinishFrame(false);
    return;
  }
  HaloNumberFactor = 1;
  // Without bodies, or with a belt in the first row, the ordinary frame runs even when the gallery
  // is on.
  if (SystemGalleryOn && rows.end > rows.first && PlanetCatalog.kind[rows.first] != kBeltKind) {
    UpdateSystemGallery();
    FinishFrame(false);
    return;
  }
  if (DynamicLodOn)
    for (int r = rows.first; r < rows.end; ++r) SwapBodyMeshes(s, r);
  RecentreOnTarget(s, rows);
  LightTheSystem(s, rows);
  // Read only now, since RecentreOnTarget may have moved the star.
  const Point star = StarPoint(s);
  for (int r = rows.first; r < rows.end; ++r) BodyStep(s, r, star);
  EnlargeMoons(rows);
  if (DataLabelMode > 0) QueueLabels(EnteredSystemStar, StarRows(EnteredSystemStar));
  if (ShownSizeOn) ApplySizeFloor(rows);
  if (OrbitLinesMode == 1) DrawOrbitLines(rows);
  // Without input the latches are cleared, so that the next press counts as a new one.
  const bool keys = eng::ScanCode() != 0 || CommandPending || CommandRequest(40062);
  if (keys)
    HandleSystemKeys();
  else {
    ClearSystemKeyLatches();
    GalleryKeyLatch = {};
  }
  FinishFrame(keys);
}

// ---- Steps the System gallery shares ----

void QueueSystemLabels(int star) {
  if (star >= 0 && star < kStarCount) QueueLabels(star, StarRows(star));
}

void EnlargeSystemMoons(int star) {
  if (star >= 0 && star < kStarCount) EnlargeMoons(StarRows(star));
}

void ApplySystemSizeFloor(int star) {
  if (star >= 0 && star < kStarCount) ApplySizeFloor(StarRows(star));
}
