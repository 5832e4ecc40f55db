// What the two System gallery layouts share: sizes in scene units, the gap rule, the body the
// orbital camera holds, and the body parts of another star's rows.
#pragma once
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
