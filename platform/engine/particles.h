// Particle emitters by number, simulated on the CPU once per Sync and drawn as
// camera-facing billboards of the emitter's image.
//
// Units (per frame, as the callers' tuning assumes, not per second):
//   frequency  new particles per frame, times the emission multiplier (fractions carry over)
//   radius     particles start at random points in a sphere of this radius (scene units)
//   life       frames a particle lives: max(1, life)
//   size       edge of a particle's billboard (scene units)
//   velocity   initial speed along the direction, 0.01 scene units per frame
//   gravity    downward (-y) acceleration, 0.01 scene units per frame per frame; an emitter
//              set to fall along its axis is pulled against its direction instead
//   chaos      random change of each velocity component, up to chaos x 0.01 per frame
//   direction  the base axis +y turned by Euler angles (XYZ order)
// A particle fades out over its life.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/engine/registry.h"

namespace plat {

struct CameraState;

struct Particle {
  double x = 0, y = 0, z = 0;
  float vx = 0, vy = 0, vz = 0;
  int age = 0;
};

struct EmitterState {
  int image = 0;
  int frequency = 0;
  float radius = 0;
  int life = 0;
  float size = 1;
  float gravity = 0, chaos = 0, velocity = 0;
  float emission = 1;
  float directionX = 0, directionY = 0, directionZ = 0;  // Euler degrees
  bool gravityAlongAxis = false;
  float x = 0, y = 0, z = 0;
  bool shown = true;
  int ghostMode = -1;  // -1 blended by alpha; 0, 1, 2 the object ghost modes
  // Simulation.
  std::vector<Particle> particles;
  double pending = 0;  // fraction of a particle carried to the next frame
  uint32_t seed = 1;
};

// The most particles one emitter keeps alive; births beyond it wait for deaths.
inline constexpr size_t kMaxParticlesPerEmitter = 20000;

EmitterState* Emitter(int number);
Registry<EmitterState>& Emitters();
int EmitterCount();
void ResetEmitters();
// The unit direction of an emitter (its +y turned by the direction angles).
void EmitterDirection(const EmitterState& emitter, float& x, float& y, float& z);
// One frame of every shown emitter: ageing, motion, deaths, then births (Sync).
void SimulateParticles();
// Billboards of the shown emitters for a camera whose target of that size is bound.
void DrawParticles(const CameraState& camera, int width, int height);

}  // namespace plat

namespace eng {

// Creates or replaces the emitter at the origin: shown, emission 1, direction +y.
void MakeParticles(int emitter, int image, int frequency, float radius);
void DeleteParticles(int emitter);
int ParticlesExist(int emitter);
void PositionParticles(int emitter, float x, float y, float z);
void PositionParticlesAtVector(int emitter, int vector);
void SetParticleLife(int emitter, int life);
void SetParticleSize(int emitter, float size);
void SetParticleGravity(int emitter, float gravity);
void SetParticleChaos(int emitter, float chaos);
void SetParticleVelocity(int emitter, float velocity);
// 0 pauses births; living particles go on.
void SetParticleEmission(int emitter, float emission);
void SetParticleEmitterDirection(int emitter, float ax, float ay, float az);
// 1: gravity pulls against the emitter's direction, wherever it points; 0: down the scene's y.
void SetParticleGravityAlongDirection(int emitter, int on);
void CopyParticleEmitterDirection(int vector, int emitter);
// Hidden emitters neither draw nor simulate.
void ShowParticles(int emitter);
void HideParticles(int emitter);
// Mode 2 = additive with alpha (SRC_ALPHA, ONE); 0 additive, 1 ONE, ONE_MINUS_SRC_COLOR;
// other values count as 0.
void GhostParticlesOn(int emitter, int mode);

}  // namespace eng
