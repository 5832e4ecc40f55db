/*
 * Moves numbered particle emitters on by one frame at a time. The eng functions only store
 * settings, and SimulateParticles reads them later: gravity, chaos and life act on particles
 * already alive, while position, radius, direction and velocity matter at birth. Ageing runs
 * before births, so a new particle is drawn at its starting point and first moves on the next
 * step. Setters given an unknown number record a particles error and change nothing.
 */
#include "platform/engine/particles.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/error.h"
#include "platform/engine/vecmat.h"

namespace {

constexpr float kUnit = 0.01f;  // velocity, gravity and chaos are hundredths of a scene unit

using plat::Emitters;

plat::EmitterState* Find(int n) {
  plat::EmitterState* e = Emitters().Find(n);
  if (!e) plat::SetFamilyError(plat::kFamilyParticles);
  return e;
}

// A small generator of the emitter's own, so that the motion does not disturb the
// program's random sequence.
float Uniform(uint32_t& seed) {
  seed = seed * 1664525u + 1013904223u;
  // The top 24 bits fit a float exactly, so the result is at least 0 and stays below 1.
  return float(seed >> 8) / float(1u << 24);
}

float Signed(uint32_t& seed) { return Uniform(seed) * 2.0f - 1.0f; }

// Survivors are packed towards the front in place; kept never passes the particle being read, so
// nothing unread is overwritten. With life 3 a particle is seen at ages 0, 1 and 2, and the third
// step removes it.
void Age(plat::EmitterState& e) {
  int life = std::max(1, e.life);
  float gravity = e.gravity * kUnit, chaos = e.chaos * kUnit;
  // The pull's direction: down the scene, or against the emitter's axis.
  float gx = 0, gy = gravity, gz = 0;
  if (e.gravityAlongAxis) {
    plat::EmitterDirection(e, gx, gy, gz);
    gx *= gravity, gy *= gravity, gz *= gravity;
  }
  size_t kept = 0;
  for (plat::Particle& p : e.particles) {
    if (++p.age >= life) continue;
    // Velocity changes before position: at gravity 5, a particle at rest falls 0.05 in its first
    // step and 0.10 in its second.
    p.vx -= gx;
    p.vy -= gy;
    p.vz -= gz;
    if (chaos != 0) {
      p.vx += Signed(e.seed) * chaos;
      p.vy += Signed(e.seed) * chaos;
      p.vz += Signed(e.seed) * chaos;
    }
    p.x += p.vx;
    p.y += p.vy;
    p.z += p.vz;
    e.particles[kept++] = p;
  }
  e.particles.resize(kept);
}

void Emit(plat::EmitterState& e) {
  if (e.emission <= 0 || e.frequency <= 0) {
    // A pause drops the carried fraction, so births restart from zero.
    e.pending = 0;
    return;
  }
  // Frequency 3 with emission 0.5 adds 1.5: one birth now with 0.5 carried, then two births on the
  // next frame.
  e.pending += double(e.frequency) * e.emission;
  int births = int(e.pending);
  e.pending -= births;
  float dx, dy, dz;
  plat::EmitterDirection(e, dx, dy, dz);
  float speed = e.velocity * kUnit;
  for (int i = 0; i < births && e.particles.size() < plat::kMaxParticlesPerEmitter; ++i) {
    // A uniform point in the sphere, by rejection.
    float ox, oy, oz;
    // About half the tries fall inside the unit sphere, so the count of random draws per birth
    // varies.
    do {
      ox = Signed(e.seed);
      oy = Signed(e.seed);
      oz = Signed(e.seed);
    } while (ox * ox + oy * oy + oz * oz > 1.0f);
    plat::Particle p;
    p.x = double(e.x) + double(ox) * e.radius;
    p.y = double(e.y) + double(oy) * e.radius;
    p.z = double(e.z) + double(oz) * e.radius;
    p.vx = dx * speed;
    p.vy = dy * speed;
    p.vz = dz * speed;
    e.particles.push_back(p);
  }
}

}  // namespace

namespace plat {

Registry<EmitterState>& Emitters() {
  static Registry<EmitterState> r;
  return r;
}

EmitterState* Emitter(int n) { return Emitters().Find(n); }
int EmitterCount() { return int(Emitters().Size()); }
void ResetEmitters() { Emitters().Clear(); }

void EmitterDirection(const EmitterState& e, float& x, float& y, float& z) {
  Vec3 d = TransformCoord({0, 1, 0}, RotationXyzDegrees(e.directionX, e.directionY, e.directionZ));
  float len = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  // A zero length would divide by zero; dividing by 1 leaves a zero vector instead.
  if (len <= 0) len = 1;
  x = d.x / len;
  y = d.y / len;
  z = d.z / len;
}

void SimulateParticles() {
  for (auto& [number, e] : Emitters()) {
    // A hidden emitter is frozen, and resumes with the same particles and ages when shown.
    if (!e.shown) continue;
    Age(e);
    Emit(e);
  }
}

}  // namespace plat

namespace eng {

void MakeParticles(int n, int image, int frequency, float radius) {
  plat::EmitterState& e = Emitters().Create(n);
  e.image = image;
  e.frequency = frequency;
  e.radius = radius;
  // Seeding from the number makes a remade emitter repeat its random sequence, and gives different
  // numbers different ones.
  e.seed = uint32_t(n) * 2654435761u + 1u;
}
void DeleteParticles(int n) { Emitters().Erase(n); }
int ParticlesExist(int n) { return Emitters().Exists(n) ? 1 : 0; }
void PositionParticles(int n, float x, float y, float z) {
  if (auto* e = Find(n)) {
    e->x = x;
    e->y = y;
    e->z = z;
  }
}
void PositionParticlesAtVector(int n, int vector) {
  // Both lookups run before either is tested, so each missing one records its error.
  auto* e = Find(n);
  const plat::Vec3* v = plat::Vector3(vector);
  if (!v) plat::SetFamilyError(plat::kFamilyVector);
  if (e && v) {
    e->x = v->x;
    e->y = v->y;
    e->z = v->z;
  }
}
void SetParticleLife(int n, int life) {
  if (auto* e = Find(n)) e->life = life;
}
void SetParticleSize(int n, float size) {
  if (auto* e = Find(n)) e->size = size;
}
void SetParticleGravity(int n, float gravity) {
  if (auto* e = Find(n)) e->gravity = gravity;
}
void SetParticleChaos(int n, float chaos) {
  if (auto* e = Find(n)) e->chaos = chaos;
}
void SetParticleVelocity(int n, float velocity) {
  if (auto* e = Find(n)) e->velocity = velocity;
}
void SetParticleEmission(int n, float emission) {
  if (auto* e = Find(n)) e->emission = emission;
}
void SetParticleEmitterDirection(int n, float ax, float ay, float az) {
  if (auto* e = Find(n)) {
    e->directionX = ax;
    e->directionY = ay;
    e->directionZ = az;
  }
}
void SetParticleGravityAlongDirection(int n, int on) {
  if (auto* e = Find(n)) e->gravityAlongAxis = on != 0;
}
void CopyParticleEmitterDirection(int vector, int n) {
  if (auto* e = Find(n)) {
    float x, y, z;
    plat::EmitterDirection(*e, x, y, z);
    SetVector3(vector, x, y, z);
  }
}
void ShowParticles(int n) {
  if (auto* e = Find(n)) e->shown = true;
}
void HideParticles(int n) {
  if (auto* e = Find(n)) e->shown = false;
}
void GhostParticlesOn(int n, int mode) {
  // Passing -1 gives 0, so the initial alpha blending cannot be restored here.
  if (auto* e = Find(n)) e->ghostMode = (mode == 1 || mode == 2) ? mode : 0;
}

}  // namespace eng
