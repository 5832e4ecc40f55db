// The steps of the Solar System's frame that its files share: the placement passes, the entry
// pass, the belt and the target the orbital camera circles.
#pragma once
#include "planets/placement.h"

namespace solar {

// The Sun's first body row (Mercury) and its rows.
inline constexpr int kFirstRow = 121, kCometRow = 130, kBeltRow = 131;
RowRange Rows();

// The Sun's body or moon the orbital camera sits at: its planet row (the belt marker's row
// 131) and its moon row, -1 when it circles none of them.
struct CircledTarget {
  int row = -1, moon = -1;
};
CircledTarget Circled();

// Where the belt marker stands from the Sun: turned about y with the belt's quarter degree a
// day backwards and moved out by the distance.
placement::Point BeltMarkerOffset(double distance);

// Mesh and map detail by last frame's apparent size, the per-body pass, the moons' shown sizes,
// the size floor and the orbit lines (the placement of the Sun's bodies).
void SwapMeshes();
void SwapMaps();
void PlaceBodies();
void EnlargeMoons();
void ApplySizeFloor();
void DrawOrbitLines();
// A planet's or moon's halo: ghosted, no z-write, half faded, turned to face along its y
// axis, unlit by the ambient light.
void DressHalo(int halo);
// The first frame after the Solar System comes back into view.
void EnterSolarSystem();
// The Sun's light, made once (with the shadows while they are on).
void MakeSunLight();
// The belt's five interleaved rings: ring k's j-th segment turned about y to 3 k + 15 j
// degrees less a quarter of a degree a day, in the plane the angles x and z tilt.
void TurnSegmentsIntoRings(float x, float z);
// The belt as the nearest object, and its label, segments and marker.
void NoteBeltAsNearest();
void PlaceBelt();

// Steps the System gallery shares with the frame: a planet shown at a percent while it is too
// small to see (or back at 100), a shell drawn from inside while the camera is within its
// radius, a moon's halo made from the halo master with its picture, and the bodies turned to
// their spin angles with the gallery's own rest angles of Venus's clouds, Pluto and Mimas.
void EnlargeBody(int row);
void CullShell(int shell, float shellRadius, float bodyRadius, double distanceSq, double fromStar);
void MakeMoonHalo(int host, int moonRow, int halo);
void TurnGalleryBodies();

}  // namespace solar
