// Numbered lights and the scene's ambient level. Light 0 exists from the start.
//
// Lighting rule of the built-in shader: each object takes the shown lights whose range sphere
// meets its bounding sphere, nearest first, at most 8. Inside its range a light has constant
// attenuation (1), outside it none: callers size a star's range to its whole system, so a
// fall-off with distance would darken the planets.
#pragma once
#include <cstdint>

#include "platform/engine/vecmat.h"

namespace plat {

enum class LightType { Point, Spot, Directional };

struct LightState {
  LightType type = LightType::Point;
  Vec3 position;
  Vec3 direction{0, 0, 1};  // unit; where a spot or directional light shines
  int red = 255, green = 255, blue = 255;  // clamped to 0 ... 255
  float range = 1000;                      // scene units
  float innerCone = 5, outerCone = 15;     // spot cone, degrees
  bool shown = true;
};

// Engine-wide switches that are stored for tests and have no visual effect.
struct GlobalSwitches {
  bool renderFlag = true;
  bool checklistFlag = false;
  bool normalisation = false;
  int shadowRed = 0, shadowGreen = 0, shadowBlue = 0, shadowAlpha = 0;
};

LightState* Light(int number);
template <class F>
void ForEachLight(F&& visit);
// Scene ambient grey level, 0 ... 1.
float AmbientLevel();
GlobalSwitches& Switches();
void ResetLights();

// Up to 8 lights for an object whose bounding sphere is at centre with that radius, nearest
// first; returns the count.
inline constexpr int kMaxObjectLights = 8;
int SelectLights(const Vec3& centre, double radius, const LightState* chosen[kMaxObjectLights]);

}  // namespace plat

namespace eng {

// A new light is a white point light at the origin, shown, with range 1000.
void MakeLight(int light);
void DeleteLight(int light);  // light 0 stays
int LightExists(int light);
void SetPointLight(int light, float x, float y, float z);
// Spot cone angles in degrees.
void SetSpotLight(int light, float inner, float outer);
void PositionLight(int light, float x, float y, float z);
// Aims the light at the point.
void PointLight(int light, float x, float y, float z);
void ColorLightRgb(int light, int r, int g, int b);
void ColorLight(int light, uint32_t colour);
void SetLightRange(int light, float range);
void ShowLight(int light);
void HideLight(int light);
// Percent 0 ... 100 of white.
void SetAmbientLight(int percent);
void SetShadowColor(int r, int g, int b, int alpha);
void GlobalRenderFlagOn();
void GlobalRenderFlagOff();
void ClearRenderFlag();
void ClearChecklistFlag();
void SetNormalizationOn();

}  // namespace eng

#include "platform/engine/registry.h"
namespace plat {
Registry<LightState>& LightRegistry();
template <class F>
void ForEachLight(F&& visit) {
  for (auto& [number, light] : LightRegistry()) visit(number, light);
}
}  // namespace plat
