// UpdateBinarySystemGallery: the System gallery of a star whose bodies include companion stars.
// Every planet-table row is sized in solar radii, a row below kind 50 (a centre of mass or a
// planet-type row) is spaced towards the next row by its first moon, and moons take the
// Jupiter-radius factor below kind 50 (but kind 3) and the solar-radius one otherwise. Nothing
// here is ever shown enlarged. The labels and the star's label follow while names are shown.
//
// Contents
//   Sizes
//   The camera hold
//   Rows
//   Moons
//   Labels
//   UpdateBinarySystemGallery
#include <cmath>

#include "catalogue/catalogue.h"
#include "catalogue/state.h"
#include "core/services/resource_plan.h"
#include "core/services/state.h"
#include "effects/effects.h"
#include "effects/state.h"
#include "navigation/state.h"
#include "overlay/state.h"
#include "planets/gallery.h"
#include "planets/planets.h"
#include "platform/engine/lights.h"
#include "stars/stars.h"
#include "stars/state.h"

using namespace placement;
using namespace gallery;

namespace {

// ---- Sizes ----

bool JupiterSized(int kind) { return kind < 50 && kind != 3; }
double MoonFactor(int m) { return JupiterSized(MoonCatalog.kind[m]) ? kJupiterRadii : kSolarRadii; }
double RowRadius(int r) { return SceneRadius(PlanetCatalog.radius[r], kSolarRadii); }
double MoonRadius(int m) { return SceneRadius(MoonCatalog.radius[m], MoonFactor(m)); }

// The radius a row keeps towards the next row: its first moon's (in solar radii) below kind 50,
// its own otherwise and for a row without moons.
double SpacingRadius(int r) {
  const RowRange moons = MoonRowsOf(r);
  if (PlanetCatalog.kind[r] < 50 && moons.end > moons.first) return SceneRadius(MoonCatalog.radius[moons.first], kSolarRadii);
  return RowRadius(r);
}

// The gap between two stacked moons: the Jupiter-radius factor only when both take it.
double MoonGap(int below, int m) {
  const MoonColumns& mc = MoonCatalog;
  const double f = JupiterSized(mc.kind[below]) && JupiterSized(mc.kind[m]) ? kJupiterRadii : kSolarRadii;
  return kGap * (SceneRadius(mc.radius[below], f) + SceneRadius(mc.radius[m], f));
}

// The moons of a row stacked from its centre at height y: each moon's height.
template <class Visit>
void StackMoons(int r, double y, Visit visit) {
  const RowRange moons = MoonRowsOf(r);
  for (int m = moons.first; m < moons.end; ++m) {
    y += m == moons.first ? kGap * (RowRadius(r) + MoonRadius(m)) : MoonGap(m - 1, m);
    visit(m, y);
  }
}

// ---- The camera hold ----

void MoveStarForHold(int s, const RowRange& rows, const Hold& h) {
  if (h.row < 0) return;
  double x = 0, previous = StarRadius(s), held = 0, heldHeight = 0;
  for (int r = rows.first; r < rows.end; ++r) {
    x += kGap * (previous + RowRadius(r));
    previous = SpacingRadius(r);
    if (r == h.row) held = x;
  }
  if (h.moon >= 0) StackMoons(h.row, 0, [&](int m, double y) { heldHeight = m == h.moon ? y : heldHeight; });
  const Point offset = KeepCameraOutside(Point{held, heldHeight, 0}, [&](auto&& visit) {
    visit(Point{0, 0, 0}, StarRadius(s));
    double at = 0, before = StarRadius(s);
    for (int r = rows.first; r < rows.end; ++r) {
      at += kGap * (before + RowRadius(r));
      before = SpacingRadius(r);
      if (r != h.row || h.moon >= 0) visit(Point{at, 0, 0}, RowRadius(r));
      StackMoons(r, 0, [&](int m, double y) {
        if (m != h.moon) visit(Point{at, y, 0}, MoonRadius(m));
      });
    }
  });
  CameraStep = {offset.x, offset.y, offset.z};
  Point star{-offset.x - held, -offset.y, -offset.z};
  if (h.moon >= 0) {
    for (int r = rows.first; r < rows.end; ++r)
      StackMoons(r, 0, [](int m, double y) { MoonPosX[m] = 0, MoonPosY[m] = y, MoonPosZ[m] = 0; });
    star = star - MoonPoint(h.moon);
  }
  StarCatalog.x[s] = star.x, StarCatalog.y[s] = star.y, StarCatalog.z[s] = star.z;
}

bool Holding() { return CameraMode == 2 && ArrivedTarget == SelectedObject.index; }
bool HoldsRow(int s, int r) {
  return Holding() && SelectedObject.kind == kTargetPlanet && SelectedObject.index == BodyObjects.Number(s + r);
}
bool HoldsMoon(int m) {
  return Holding() && SelectedObject.kind == kTargetMoon && SelectedObject.index == MoonObjects.Number(m);
}
Point MinusOffset() { return {-CameraStep.x, -CameraStep.y, -CameraStep.z}; }

// ---- Rows ----

void PlaceRow(int s, int r, const Point& at) {
  const PlanetColumns& p = PlanetCatalog;
  const int kind = p.kind[r], body = BodyObjects.Number(s + r);
  PositionAt(body, at);
  if (ReliefShaderOn && p.hasRelief[r]) UpdatePlanetReliefLight(r, PlanetStellarBodyOrdinal[r]);
  MeasureBody(r, at);
  MarkerFade = 255;
  if (kind == kCentreOfMassKind) {
    const int light = BodyLights.Number(s + r);
    eng::PositionLight(light, float(at.x), float(at.y), float(at.z));
    eng::ShowLight(light);
    eng::FadeObjectInt(body, 255);
    eng::ShowObject(body);
    return;
  }
  TurnRow(body, r);
  if (kind == kSystemStarKind) PlaceCompanionStar(r);
  if (kind == kStellarBodyKind) UpdateStarBody(r, body, 1);
  if (!(kind < 49)) return;
  PlaceCloudShell(s, r, at);
  PlaceRing(s, r, at);
  PlaceHalo(s, r, at);
}

// ---- Moons ----

double Reduced(double angle) { return NormalizeAngle(angle); }

void TurnStellarMoon(int m, int object) {
  const MoonColumns& mc = MoonCatalog;
  const float* plane = mc.inclination[m] == 0 ? SystemOrientation : MoonTiltAngles[m];
  const bool close = m + 1 < kMoonRows && (mc.closeKind[m] >= 1 || mc.closeKind[m + 1] >= 1);
  double spin;
  if (close) {
    if (mc.inclination[m] != 0 && mc.fixedTilt[m])
      eng::RotateObject(object, mc.tiltX[m], mc.tiltY[m], mc.tiltZ[m]);
    else
      eng::RotateObject(object, plane[0], plane[1], plane[2]);
    spin = mc.spinSense[m] * Quotient(360, mc.period[m]) * DayNumber + mc.spinPhase[m];
  } else {
    eng::RotateObject(object, plane[0], plane[1], plane[2]);
    spin = Quotient(DayNumber * 360, mc.radius[m]) + mc.radius[m];
  }
  eng::TurnObjectLeft(object, float(Reduced(spin)));
}

void TurnPlanetTypeMoon(int m, int object) {
  const MoonColumns& mc = MoonCatalog;
  const float g = mc.startAngle[m] / 10;
  const bool flat = mc.inclination[m] == 0;
  const float* a = flat ? SystemOrientation : MoonTiltAngles[m];
  eng::RotateObject(object, float(Reduced(a[0] + g)), float(Reduced(a[1])), float(Reduced(a[2] + g)));
  const double spin = flat ? Quotient(DayNumber * 360, std::sqrt(double(mc.mass[m])))
                           : Quotient(DayNumber * 360, mc.radius[m]) + mc.radius[m];
  eng::TurnObjectLeft(object, float(Reduced(spin)));
}

void PlaceMoons(int r, const Point& row) {
  const MoonColumns& mc = MoonCatalog;
  StackMoons(r, row.y, [&](int m, double y) {
    const Point at = HoldsMoon(m) ? MinusOffset() : Point{row.x, y, row.z};
    MoonPosX[m] = at.x, MoonPosY[m] = at.y, MoonPosZ[m] = at.z;
    const int object = MoonObjects.Number(m);
    PositionAt(object, at);
    MeasureMoon(m, at);
    const int kind = mc.kind[m];
    if (kind == kSystemStarKind) {
      PlaceMoonCompanionStar(m);
    } else if (kind > 49) {
      TurnStellarMoon(m, object);
      UpdateStarBody(m, object, 2);
    } else {
      TurnPlanetTypeMoon(m, object);
      PlaceMoonParts(object, r);
    }
  });
}

// ---- Labels ----

void QueueStarLabel(int s) {
  const bool target = SelectedObject.kind == kTargetStar && SelectedObject.index == s;
  const int x = int(StarScreenX[s]), y = int(StarScreenY[s]);
  const bool entered = EnteredSystemStar >= 0;
  if (target) {
    const bool centred = TravelActive == 0 && CameraMode == 2;
    ProjectedX = centred ? ViewCentreX : x;
    ProjectedY = centred ? ViewCentreY : y;
    if (!entered || IsScreenPointClear(kTargetStar, s, float(StarDistanceSq[s]), x, y)) LabelQueues.starData.Add(s);
    return;
  }
  if (EnteredSystemStar == s && IsScreenPointClear(kTargetStar, s, float(StarDistanceSq[s]), x, y))
    LabelQueues.starData.Add(s);
}

}  // namespace

// ---- UpdateBinarySystemGallery ----

void UpdateBinarySystemGallery() {
  const int s = ItemCursor;
  if (s < 0 || s >= kStarCount) return;
  const RowRange rows = StarRows(s);
  MoveStarForHold(s, rows, HeldBody(s, rows));
  const Point star = StarPoint(s);
  double x = star.x, previous = StarRadius(s);
  for (int r = rows.first; r < rows.end; ++r) {
    x += kGap * (previous + RowRadius(r));
    previous = SpacingRadius(r);
    const Point at = HoldsRow(s, r) ? MinusOffset() : Point{x, star.y, star.z};
    PlanetPosX[r] = at.x, PlanetPosY[r] = at.y, PlanetPosZ[r] = at.z;
    PlaceRow(s, r, at);
    PlaceMoons(r, at);
  }
  if (DataLabelMode > 0) {
    QueueSystemLabels(EnteredSystemStar);
    QueueStarLabel(s);
  }
}
