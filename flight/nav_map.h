// What the navigation displays' drawing shares: colours, the entered system, the target's
// place in it and a map's placement of scene positions about a display centre.
#pragma once
#include <cmath>
#include <cstdint>

#include "core/services/shared_types.h"
#include "spaceship/state.h"
#include "stars/state.h"

namespace navmap {

inline uint32_t Argb(int r, int g, int b) {
  return 0xFF000000u | uint32_t(r & 255) << 16 | uint32_t(g & 255) << 8 | uint32_t(b & 255);
}
inline uint32_t Argb(const PaletteColour& c) { return Argb(c.r, c.g, c.b); }

inline constexpr uint32_t kRed = 0xFFFF0000u, kGreen = 0xFF00FF00u;

inline bool ValidStar(int s) { return s >= 0 && s < kStarCount; }
inline bool InSystem() { return ValidStar(EnteredSystemStar); }

// The target is a body of the entered system or its star.
inline bool TargetInSystem() {
  return InSystem() && (ShipTargetKind == 1 || ShipTargetKind == 5 ||
                        (ShipTargetKind == 0 && ShipTargetIndex == EnteredSystemStar));
}

// A map at display centre C whose reference body stands at R: a scene position P is drawn at
// C + (P - R) / (k SceneScale).
struct Placement {
  double cx = 0, cy = 0, cz = 0, rx = 0, ry = 0, rz = 0, u = 0;  // u = 1 / (k SceneScale)
  Placement(double k, float x, float y, float z, double refX, double refY, double refZ)
      : cx(x), cy(y), cz(z), rx(refX), ry(refY), rz(refZ), u(1 / (k * SceneScale)) {}
  // A unit of 0 (or a scale of 0) places nothing anywhere sensible.
  bool Usable() const { return u > 0 && std::isfinite(u); }
  float X(double x) const { return float(cx + (x - rx) * u); }
  float Y(double y) const { return float(cy + (y - ry) * u); }
  float Z(double z) const { return float(cz + (z - rz) * u); }
};

}  // namespace navmap
