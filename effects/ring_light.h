// The lights of a moon that circles a star-like body: its host planet row and the row after it,
// the system's second light; what the moon routines and the ring routines share.
#pragma once

namespace ring_light {

struct Point {
  double x = 0, y = 0, z = 0;
};
// The row after the host when it is one of the entered star's rows, else -1 (no second light).
int SecondLightRow(int host);
// The host's position and the second light's (the host's when there is none).
Point HostPosition(int moonRow);
Point SecondLightPosition(int moonRow);
// f = max(0.4, u1 . u2 + 0.1), u1 and u2 the unit vectors to the moon from its host and from
// the second light: 1.1 with both lights on one side, 0.4 on opposite sides.
double MoonRingFacing(int moonRow);
// The unit vector of (x, y, z); zero for a zero vector.
Point Unit(double x, double y, double z);

}  // namespace ring_light
