// The lightning storm every cloud-covered body runs: the Sun's planets, other stars' planets
// and their moons differ only in the numbers they pass.
#pragma once
#include <cstdint>

#include "planets/placement.h"

namespace lightning {

struct StormSite {
  int light;                 // the spot light's number
  int flash;                 // the flash picture's object
  int body;                  // the body's object: the light reaches twice its size
  float spotRadius;          // scene units from the body's centre to the spot
  double pictureRadius;      // the radius the picture is sized by (catalogue units)
  placement::Point centre;   // the body's scene position this frame
};

// One frame of the body's storm: it may start while `condition` holds (a one-in-five chance a
// frame when none runs), flickers while its countdown lasts, and stops at once when the
// condition fails.
void RunStorm(int32_t& countdown, bool condition, const StormSite& site);
// The running storm (if any) ends: light and picture removed.
void StopStorm(int32_t& countdown, int light, int flash);

}  // namespace lightning
