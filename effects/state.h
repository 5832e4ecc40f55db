// State of the surface and screen effects read by the core.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "core/services/resource_plan.h"
#include "core/services/shared_types.h"

namespace plat {
struct ImageData;
}

// The light-scattering pass: whether the display offers it, and whether it is loaded.
inline uint8_t LightScatteringAvailable = 0;
inline uint8_t LightScatteringLoaded = 0;
// The body-particle streams: the first particle slot and the particles per stream.
inline int32_t BodyParticleFirstSlot = 0;
inline int32_t BodyParticleAmount = 50;
// The ring shader's first effect number and image base (the galactic centre moves them).
inline int32_t RingEffectBase = 3950;
inline int32_t RingImageBase = 20038;
// The light-scattering occluders of the bodies are in use.
inline uint8_t BodyOccludersInUse = 0;
// Per body: 1 when it takes no atmosphere or relief effect.
inline uint8_t NoShaderEffects[kPlanetRows];
inline uint8_t MoonNoShaderEffects[kMoonRows];

// ---- Eclipse shadows ----
// 1 while eclipse shadows are generated and drawn. The settings file's record 4 always reads
// "sode", so it stays 0 and the casters are never made.
inline int32_t ShadowsOn = 0;
// The last position given to each shadow object: index 0 the ring shadow 349998, 1 the ring
// shadow 349999, 2 + n caster 350000 + n.
inline constexpr int kShadowCasterSlots = 8;
struct ShadowCasterTable {
  float x[kShadowCasterSlots], y[kShadowCasterSlots], z[kShadowCasterSlots];
};
inline ShadowCasterTable ShadowCasterPositions;
// What the passes last asked of each shadow object (indexed as above: 1 placed, 0 hidden) and
// of the four ring-shadow sets (Saturn's, Uranus's and their layers: 0 hidden).
inline int8_t ShadowCasterShown[kShadowCasterSlots];
enum RingShadowSet { kSaturnRingShadows, kUranusRingShadows, kSaturnRingShadowLayers, kUranusRingShadowLayers };
inline int8_t RingShadowSetsShown[4];

// ---- The smoke cloud of planet row 110 ----
// Scene positions of its sprites 1 to SmokePuffCount (index 0 unused).
inline constexpr int kSmokePuffSlots = 21;
struct SmokePuffTable {
  double x[kSmokePuffSlots], y[kSmokePuffSlots], z[kSmokePuffSlots];
};
inline SmokePuffTable SmokePuffPositions;
// Each sprite's life: its fade percent (born at 100 to 200, one less a frame), its orbit's
// semi-major axis (AU) and the day whose orbit point it shows, each with its step a frame, and
// its fixed offset from that point (scene units, never positive).
struct SmokeParticle {
  int32_t life = 0;
  double distance = 0, distanceStep = 0, clock = 0, clockStep = 0;
  double spreadX = 0, spreadY = 0, spreadZ = 0;
};
inline SmokeParticle SmokeParticles[kSmokePuffSlots];
inline uint8_t SmokePackMissingReported = 0;

// ---- The nebula fog ----
// The code of the nebula whose fog picture image 299999 holds; empty until the first fog.
inline char FogTextureCode[8] = "";
// Fade percents of the moving layers 299999/299998 and the resting ones 299997/299996: at most
// 75, below 0 only for the pass after a fade overshoots.
inline int32_t MovingFogFade = 0;
inline int32_t RestingFogFade = 0;
// How fast the camera moves (above 0.25 counts as moving), and the moving layers' roll
// (degrees, it only grows).
inline float FogMotion = 0;
inline float FogRoll = 0;

// ---- Body objects, maps and relief ----
// Per planet and moon row of the shown system: an atmosphere or relief effect of the body is
// loaded (set and cleared by the relief and atmosphere loaders).
inline uint8_t PlanetEffectLoaded[kPlanetRows];
inline uint8_t MoonEffectLoaded[kMoonRows];
// Map packs that could not be read once (missing, damaged or holding no picture): reported
// then, and not opened again, so a body reloaded every frame does not report it every frame.
inline constexpr int kFailedMapPackSlots = 64;
struct FailedMapPackList {
  int32_t pack[kFailedMapPackSlots];
  int32_t count;
};
inline FailedMapPackList FailedMapPacks = {};
// The detail map last read into each image number by the map loaders: its pack, member and
// texture flag, and the picture it made. The same map asked for again while the number still
// holds that picture, its pixels never handed out for writing, is kept, not decoded again.
struct DetailMapSource {
  int32_t pack = 0;
  std::string member;
  int32_t textureFlag = 0;
  std::weak_ptr<plat::ImageData> picture;
};
inline std::map<int32_t, DetailMapSource> DetailMapSources;

// ---- The rogue star's particle cloud ----
// Particles 1 .. 150 (index i - 1) about the star falling into the galactic centre's hole.
inline constexpr int kInfallParticles = 150;
struct InfallParticleSet {
  double distance[kInfallParticles];  // orbit distance from the hole (orbit-radius units)
  double period[kInfallParticles];    // days
  double epoch[kInfallParticles];     // DayNumber of the last step
  double start[kInfallParticles];     // day offset of the orbit angle
  double x[kInfallParticles], y[kInfallParticles], z[kInfallParticles];
  double offsetX[kInfallParticles], offsetY[kInfallParticles], offsetZ[kInfallParticles];
  int32_t life[kInfallParticles];
  int32_t fade[kInfallParticles];
  uint8_t bound[kInfallParticles];  // born while the star was being torn apart
};
inline InfallParticleSet InfallParticles;
// A copy of the rogue star's radius taken at load (the close star's particle size is another).
inline float InfallParticleSize = 0;
inline double LastParticleLife = 0;
inline int32_t StarParticleImageCycle = 0;  // 1 .. 5, kept between loads
inline int32_t ParticleHoleHits = 0;        // particles that reached the hole since the last jet

// ---- Atmospheres ----
// Per body number: the inner and outer radius the atmosphere effects were loaded with (the
// per-frame updates read them), and the smallest size percent and the nearest altitude the
// enlarged view has met while near the ground (9999999 when not near it).
struct AtmosphereRadiusTable {
  float inner[PlanBodySlots], outer[PlanBodySlots];
  float minScale[PlanBodySlots], nearAltitude[PlanBodySlots];
};
inline AtmosphereRadiusTable AtmosphereRadii = [] {
  AtmosphereRadiusTable t{};
  for (int n = 0; n < PlanBodySlots; ++n) t.minScale[n] = t.nearAltitude[n] = 9999999.0f;
  return t;
}();
