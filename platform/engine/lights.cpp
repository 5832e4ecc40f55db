/*
 * Keeps the numbered lights, the ambient level and a set of switches, and picks the lights that
 * apply to one object. The setters look a light up through Find, which sets the light family error
 * for an unknown number, and change the registry's entry in place. SelectLights walks the same
 * registry and hands out pointers to its entries, not copies.
 */
#include "platform/engine/lights.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/error.h"

namespace {

plat::LightState DefaultLightZero() {
  // The engine's default light: white, shining down and forward.
  plat::LightState l;
  l.type = plat::LightType::Directional;
  l.direction = {0, -0.70710678f, 0.70710678f};
  return l;
}

// ResetLights writes the same 0.25 again, so the two must change together.
float g_ambient = 0.25f;
plat::GlobalSwitches g_switches;

plat::LightState* Find(int n) {
  plat::LightState* l = plat::LightRegistry().Find(n);
  if (!l) plat::SetFamilyError(plat::kFamilyLight);
  return l;
}

int Clamp255(int v) { return std::clamp(v, 0, 255); }

}  // namespace

namespace plat {

// The initialiser runs on the first call, so light 0 is there before any caller sees the registry.
Registry<LightState>& LightRegistry() {
  static Registry<LightState> lights = [] {
    Registry<LightState> r;
    r.Create(0, DefaultLightZero());
    return r;
  }();
  return lights;
}

// Unlike Find, this sets no error for an unknown number.
LightState* Light(int n) { return LightRegistry().Find(n); }
float AmbientLevel() { return g_ambient; }
GlobalSwitches& Switches() { return g_switches; }

void ResetLights() {
  // Clear takes light 0 with it, so it is created again at once.
  LightRegistry().Clear();
  LightRegistry().Create(0, DefaultLightZero());
  g_ambient = 0.25f;
  g_switches = {};
}

int SelectLights(const Vec3& c, double radius, const LightState* chosen[kMaxObjectLights]) {
  struct Candidate {
    double distance;
    const LightState* light;
  } best[kMaxObjectLights];
  int count = 0;
  for (auto& [number, l] : LightRegistry()) {
    if (!l.shown) continue;
    // A directional light keeps distance 0: it skips the range test and no other light sorts ahead
    // of it.
    double d = 0;
    if (l.type != LightType::Directional) {
      double dx = double(l.position.x) - c.x, dy = double(l.position.y) - c.y, dz = double(l.position.z) - c.z;
      d = std::sqrt(dx * dx + dy * dy + dz * dz);
      // With range 1000 and distance 1200, an object of radius 300 is lit (900), one of radius 100
      // is not (1100).
      if (d - radius > l.range) continue;  // the range sphere misses the object
    }
    // Keep the nearest eight in order.
    int at = count;
    if (count == kMaxObjectLights) {
      // When all places are taken, a newcomer must be strictly nearer than the last one, which it
      // then replaces.
      if (d >= best[kMaxObjectLights - 1].distance) continue;
      at = kMaxObjectLights - 1;
    } else {
      ++count;
    }
    // Farther entries move up one place: 4 arriving among 2, 5, 9 shifts 9 and 5 and lands at
    // index 1. Equal distances keep the order of the walk.
    while (at > 0 && best[at - 1].distance > d) {
      best[at] = best[at - 1];
      --at;
    }
    best[at] = {d, &l};
  }
  for (int k = 0; k < count; ++k) chosen[k] = best[k].light;
  return count;
}

}  // namespace plat

namespace eng {

void MakeLight(int n) { plat::LightRegistry().Create(n); }

void DeleteLight(int n) {
  if (n == 0) return;
  plat::LightRegistry().Erase(n);
}

int LightExists(int n) { return plat::LightRegistry().Exists(n) ? 1 : 0; }

void SetPointLight(int n, float x, float y, float z) {
  if (auto* l = Find(n)) {
    l->type = plat::LightType::Point;
    l->position = {x, y, z};
  }
}

void SetSpotLight(int n, float inner, float outer) {
  if (auto* l = Find(n)) {
    l->type = plat::LightType::Spot;
    l->innerCone = inner;
    // The outer cone is never stored narrower than the inner: 30 and 20 become 30 and 30.
    l->outerCone = std::max(inner, outer);
  }
}

void PositionLight(int n, float x, float y, float z) {
  if (auto* l = Find(n)) l->position = {x, y, z};
}

void PointLight(int n, float x, float y, float z) {
  if (auto* l = Find(n)) {
    float dx = x - l->position.x, dy = y - l->position.y, dz = z - l->position.z;
    float len = std::sqrt(dx * dx + dy * dy + dz * dz);
    // Aiming at the light's own position keeps the old direction, which avoids a division by zero.
    // The direction is fixed here, so a later PositionLight does not aim again.
    if (len > 0) l->direction = {dx / len, dy / len, dz / len};
  }
}

void ColorLightRgb(int n, int r, int g, int b) {
  if (auto* l = Find(n)) {
    l->red = Clamp255(r);
    l->green = Clamp255(g);
    l->blue = Clamp255(b);
  }
}

// 0xFF8000 gives red 255, green 128, blue 0; the top byte is ignored.
void ColorLight(int n, uint32_t c) { ColorLightRgb(n, int((c >> 16) & 0xFF), int((c >> 8) & 0xFF), int(c & 0xFF)); }

void SetLightRange(int n, float range) {
  if (auto* l = Find(n)) l->range = range;
}
void ShowLight(int n) {
  if (auto* l = Find(n)) l->shown = true;
}
void HideLight(int n) {
  if (auto* l = Find(n)) l->shown = false;
}

void SetAmbientLight(int percent) { g_ambient = float(std::clamp(percent, 0, 100)) / 100.0f; }

void SetShadowColor(int r, int g, int b, int alpha) {
  g_switches.shadowRed = r;
  g_switches.shadowGreen = g;
  g_switches.shadowBlue = b;
  g_switches.shadowAlpha = alpha;
}

void GlobalRenderFlagOn() { g_switches.renderFlag = true; }
void GlobalRenderFlagOff() { g_switches.renderFlag = false; }
void ClearRenderFlag() { g_switches.renderFlag = false; }
void ClearChecklistFlag() { g_switches.checklistFlag = false; }
void SetNormalizationOn() { g_switches.normalisation = true; }

}  // namespace eng
