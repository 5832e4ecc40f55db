// What the two System gallery layouts share: sizes in scene units, the gap rule, the body the
// orbital camera holds, and the body parts of another star's rows.
#pragma once
#include <cmath>

#include "navigation/state.h"
#include "planets/catalogue.h"
#include "planets/placement.h"

namespace gallery {

// Neighbours' centres lie kGap x (r1 + r2) apart: their surfaces 1.5 x (r1 + r2).
inline constexpr double kGap = double(2.5f);
// The orbital camera arrives at a body of the chart this many of its arrival distances out:
// closer than the gap to any neighbour, so it never lands inside one or its shells.
inline constexpr double kArrivalRadii = 2.4;

// A catalogue radius in scene units with its unit factor; a radius that is not a positive
// number counts as 0.
double SceneRadius(double radius, double factor);
double StarRadius(int star);

// The planet row or moon row the orbital camera holds in the star's system (-1 none): the
// camera circles the target it has arrived at, and the target is one of the star's planets (by
// its ordinal) or one of that planet's moons.
struct Hold {
  int row = -1, moon = -1;
};
Hold HeldBody(int star, const RowRange& rows);
// The orbital camera's offset from the held body (CameraStep), from its elevation, azimuth and
// distance.
placement::Point HoldOffset();

// Around another body of the chart the camera keeps this many of its radii away: outside the
// body, its cloud shell and its sky.
inline constexpr double kKeepOutRadii = 1.2;
// The camera's distance along the unit direction from the held body, moved out of a ball (its
// centre relative to the held body's): a camera that would be inside passes through it, to its
// far side when it moves out and to its near side when it moves in, and otherwise (turning)
// leaves by the nearer side.
double DistanceOutside(const placement::Point& direction, double distance, double previous,
                       const placement::Point& centre, double radius);

// The user's distance keys move the held camera freely, but never into another body of the
// chart: bodies(visit) calls visit(centre, radius) for every body but the held one, centres in
// the chart's frame where the held body stands at held. Two passes, since leaving one body can
// land the camera in the next. Sets OrbitDistance and gives the offset back.
template <class Bodies>
placement::Point KeepCameraOutside(const placement::Point& held, Bodies bodies) {
  const double previous = std::sqrt(CameraStep.x * CameraStep.x + CameraStep.y * CameraStep.y + CameraStep.z * CameraStep.z);
  const placement::Point offset = HoldOffset();
  double d = OrbitDistance;
  if (!(d > 0) || !std::isfinite(d)) return offset;
  const placement::Point u{offset.x / d, offset.y / d, offset.z / d};
  for (int pass = 0; pass < 2; ++pass)
    bodies([&](const placement::Point& centre, double radius) {
      d = DistanceOutside(u, d, previous, {centre.x - held.x, centre.y - held.y, centre.z - held.z}, radius);
    });
  if (d == OrbitDistance) return offset;
  OrbitDistance = d;
  return HoldOffset();
}

// The body steps of another star's row: the distance, the nearest-body test and the apparent
// size; the cloud shell with its storm and the camera inside it; the ring turned to its light;
// the halo.
void MeasureBody(int row, const placement::Point& at);
void MeasureMoon(int moonRow, const placement::Point& at);
void PlaceCloudShell(int star, int row, const placement::Point& at);
void PlaceRing(int star, int row, const placement::Point& at);
void PlaceHalo(int star, int row, const placement::Point& at);
// The rest orientation of another star's row (its spin angles below kind 49, its orbit plane's
// from 49 up), and that followed by the row's daily turn.
void RestRow(int object, int row);
void TurnRow(int object, int row);

// The gallery's key section (the function keys and G, which leaves the gallery); the Sun's
// system and other stars differ in which rows the function keys reach.
void HandleKeys(int star);

}  // namespace gallery
