// The view direction the sky overlays cull against: the star field leaves the negated camera
// look vector in engine vector 8.
#pragma once

#include "platform/engine/engine.h"

class SkyLook {
 public:
  SkyLook() : x_(eng::GetXVector3(8)), y_(eng::GetYVector3(8)), z_(eng::GetZVector3(8)) {}
  // In front of the camera at the origin: dot(-P, vector 8) > 0.
  bool InFront(float x, float y, float z) const { return -x * x_ + -y * y_ + -z * z_ > 0; }
  bool EitherInFront(float x1, float y1, float z1, float x2, float y2, float z2) const {
    return InFront(x1, y1, z1) || InFront(x2, y2, z2);
  }

 private:
  float x_, y_, z_;
};
