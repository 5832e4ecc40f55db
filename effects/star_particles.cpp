// The rogue star's particle cloud at the galactic centre: up to 150 glowing particles born
// about the star, following its orbit and spiralling in at rates set by their place in the
// set, growing and fading with their life; particles that reach the hole start the jets.
// Also the rogue star's breathing surface.
//
// Contents
//   Load and removal
//   Birth, step and life
//   Surface oscillation
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "catalogue/state.h"
#include "core/services/resource_plan.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "effects/effects.h"
#include "effects/state.h"
#include "planets/state.h"
#include "platform/engine/engine.h"
#include "stars/stars.h"
#include "stars/state.h"

namespace {

constexpr int kRow = kCataloguePlanetRows;  // the rogue star's row, one past the catalogue
constexpr int kPictures = 5;
constexpr double kDeg = std::numbers::pi / 180.0;

// The top draw gives exactly 1, so int(N * R01()) can reach N itself, not just N - 1.
double R01() { return eng::RandMsvc() / 32767.0; }
bool Finite(double v) { return std::isfinite(v); }

int Host() { return EnteredSystemStar >= 0 && EnteredSystemStar < kStarCount ? EnteredSystemStar : kGalacticCentre; }

int Count() { return std::clamp(int(StarParticleCount), 0, kInfallParticles); }

void PlaceAt(int o, double x, double y, double z) {
  // One test on the sum catches a NaN or infinity in any coordinate; the object then keeps its
  // last place.
  if (!Finite(x + y + z)) return;
  eng::PositionObject(o, float(x), float(y), float(z));
  // Turned after it is moved, because the aim towards the origin depends on where the object
  // stands.
  eng::PointObject(o, 0, 0, 0);
}

void ScaleAll(int o, double s) {
  if (Finite(s)) eng::ScaleObject(o, float(s), float(s), float(s));
}

}  // namespace

// ---- Load and removal ----

void LoadStarParticles() {
  const int h = Host();
  const PlanetColumns& p = PlanetCatalog;
  const bool medium = TextureQualityMedium, low = TextureQualityLow;
  const int cls = p.colourClass[kRow];
  // Low quality shares the 286 series with high and differs by the _l in the picture names. Class
  // 3 opens dat00189.orv at medium and dat00289.orv otherwise.
  const std::string pack = "dat0001\\dat00" + std::to_string((medium ? 186 : 286) + cls) + ".orv";
  OpenPack(pack.c_str(), 1);
  for (int c = 1; c <= kPictures; ++c) {
    const std::string name = "dat0001\\fuego-" + std::to_string(c) + "-glow_512-" + std::to_string(cls) +
                             (medium ? "_m" : "") + (low ? "_l" : "") + ".jpg";
    PackLoadImage(name.c_str(), StarParticleImage(h, c), TextureFlag);
  }
  eng::CloseFile(1);
  InfallParticleSet& s = InfallParticles;
  // Makes up to 50 objects more than the present count, so the count can rise that far without a
  // reload. UpdateStarParticles walks only to the count, and RemoveStarParticles repeats this
  // bound.
  const int last = std::min(Count() + 50, kInfallParticles);
  for (int i = 1; i <= last; ++i) {
    // Steps 1 to 5 and back to 1, advancing before use so that the initial 0 becomes 1.
    StarParticleImageCycle = StarParticleImageCycle % kPictures + 1;
    const int o = StarParticleObject(h, i);
    if (eng::ObjectExists(o)) eng::DeleteObject(o);
    eng::InstanceObject(o, CoronaLayerMaster);
    const int image = StarParticleImage(h, StarParticleImageCycle);
    if (eng::ImageExists(image)) eng::TextureObject(o, image);
    eng::SetObjectRenderFlagsFull(o, 1, 1, 1, 1, 0, 0, 0);
    eng::SetObjectCull(o, 0);
    eng::SetObjectLight(o, 1);
    eng::GhostObjectOn(o);
    eng::DisableObjectZWrite(o);
    PlaceAt(o, PlanetPosX[kRow], PlanetPosY[kRow], PlanetPosZ[kRow]);
    eng::HideObject(o);
    eng::ScaleObject(o, 0, 0, 0);
    const int k = i - 1;
    s.distance[k] = p.orbitRadius[kRow];
    s.period[k] = p.period[kRow];
    s.epoch[k] = DayNumber;
    s.start[k] = 0;
    // Life 0 marks the particle as unborn: the first update passes it to Birth, which shows the
    // object hidden here.
    s.life[k] = 0;
    s.fade[k] = 0;
  }
  InfallParticleSize = p.radius[kRow];
}

void RemoveStarParticles() {
  // The star comes from the rogue star's own row, not the entered system, so removal does not
  // depend on where the viewer is now.
  const int host = PlanetHostStar[kRow];
  const int h = host >= 0 && host < kStarCount ? host : kGalacticCentre;
  for (int c = 1; c <= kPictures; ++c)
    if (eng::ImageExists(StarParticleImage(h, c))) eng::DeleteImage(StarParticleImage(h, c));
  const int last = std::min(Count() + 50, kInfallParticles);
  for (int i = 1; i <= last; ++i)
    if (eng::ObjectExists(StarParticleObject(h, i))) eng::DeleteObject(StarParticleObject(h, i));
}

// ---- Birth, step and life ----

void StepStarParticle(int i) {
  if (i < 1 || i > kInfallParticles) return;
  InfallParticleSet& s = InfallParticles;
  const PlanetColumns& p = PlanetCatalog;
  const int k = i - 1;
  const double F = InfallSpeed, T = DayNumber, dT = (T - PreviousDayNumber) * 1.0000000000001;
  s.epoch[k] = T;
  if (s.distance[k] > 0) {
    double a = -1;  // -1: back on the star's own orbit
    // The rate depends on the particle's number, which spreads the set along the spiral. Bound
    // particles 10, 60 and 150 fall at F / 6, F / 4 and F / 0.1; numbers 100 to 104 match no
    // branch and keep -1, staying on the star's orbit.
    if (InfallStretched && s.bound[k]) {
      if (i < 50)
        a = F / (5 + i / 10.0);
      else if (i < 100)
        a = F / (5 - (i - 50) / 10.0);
      else if (i >= 105)
        a = F / (5 - (i - 101) / 10.0);
    } else if (i >= 5) {
      // Gentler rates for particles not born during the stretching: number 50 gets F / 5.6, 115 to
      // 124 the full F, and 150 F / 2. Numbers 1 to 4 stay with the star.
      if (i <= 50)
        a = F / (5.1 + i / 100.0);
      else if (i <= 54)
        a = F / (5.4 - i / 100.0);
      else if (i <= 100)
        a = F / (4.9 - i / 100.0);
      else if (i <= 114)
        a = F / (2.5 - i / 100.0);
      else if (i <= 124)
        a = F;
      else
        a = F / (3.5 - i / 100.0);
    }
    if (a < 0 || !Finite(a)) {
      s.distance[k] = p.orbitRadius[kRow];
      s.period[k] = p.period[kRow];
    } else {
      s.distance[k] -= a + dT;
      // The period stops shrinking at 10 days and never passes below it.
      if (s.period[k] > 10) s.period[k] = std::max(10.0, s.period[k] - (a + dT));
    }
  }
  // At 0 the infall block above is skipped from then on, and UpdateStarParticles treats the
  // particle as having reached the hole.
  if (s.distance[k] < 0) s.distance[k] = 0;
  const double e = p.eccentricity[kRow], n = p.perihelionArg[kRow], inc = p.inclination[kRow], d0 = InfallOrbitOffset;
  const double period = s.period[k] > 0 ? s.period[k] : 10;
  // The angle is in degrees: 25 days into a period of 100 gives 90.
  const double th = (s.epoch[k] - s.start[k]) * 360 / period;
  const double divisor = 1 - e * std::cos(th * kDeg);
  // The polar form of an ellipse about its focus, farthest at angle 0. With eccentricity 0.5 the
  // radius is 1.5 times the distance there and 0.5 times at 180 degrees.
  const double rho = divisor != 0 ? (1 - e * e) * s.distance[k] * SceneScale / divisor : 0;
  const int h = kGalacticCentre;
  const StarColumns& c = StarCatalog;
  s.y[k] = std::sin(inc * kDeg) * rho * std::cos((180 - th) * kDeg) + std::cos((90 - inc) * kDeg) * 2 * d0 + c.y[h];
  s.x[k] = std::cos(inc * kDeg) * rho * std::cos((th + n) * kDeg) + c.x[h];
  s.z[k] = rho * std::sin((th + n) * kDeg) + c.z[h];
  // The birth offsets are added unchanged at every step, so a particle keeps its displacement
  // while its orbit shrinks.
  s.x[k] += -2 * d0 * std::cos(n * kDeg) + s.offsetX[k];
  s.y[k] += s.offsetY[k];
  s.z[k] += -2 * d0 * std::sin(n * kDeg) + s.offsetZ[k];
}

namespace {

void Birth(int i, int o) {
  InfallParticleSet& s = InfallParticles;
  const PlanetColumns& p = PlanetCatalog;
  const int k = i - 1;
  eng::ShowObject(o);
  const double span = InfallParticleSize * BodyScale * 100 * 109.12272;
  // A whole number of scene units up to the span; a span that is not finite gives 0, so the
  // particle is born at the star's centre.
  auto reach = [&] { return std::trunc(R01() * (Finite(span) ? std::trunc(span) : 0)); };
  auto angle = [] { return std::trunc(360 * R01()) * kDeg; };
  auto sign = [] { return std::trunc(2 * R01()) - 1; };
  // Every call of these helpers draws afresh, so the two cosines in a product belong to different
  // angles.
  s.offsetY[k] = std::sin(angle()) * sign() * reach() * 1.5;
  s.offsetX[k] = std::sin(angle()) * std::cos(angle()) * sign() * reach() * 1.5;
  s.offsetZ[k] = std::cos(angle()) * std::cos(angle()) * sign() * reach() * 1.5;
  s.x[k] = s.offsetX[k] + PlanetPosX[kRow];
  s.y[k] = s.offsetY[k] + PlanetPosY[kRow];
  s.z[k] = s.offsetZ[k] + PlanetPosZ[kRow];
  s.distance[k] = p.orbitRadius[kRow];
  s.period[k] = p.period[kRow];
  s.epoch[k] = DayNumber;
  s.start[k] = 0;
  int life;
  // Particle 1, and about one in 25 of the others, draws a life of 250 to 500 frames and records
  // it for the group below to follow.
  if (i == 1 || int(25 * R01()) == 1) {
    life = 250 + int(250 * R01());
    LastParticleLife = life;
  } else {
    if (int(100 * R01()) > 10)
      life = 250 + int(250 * R01());
    else
      life = s.life[0] + 5 * i + int(R01() * i);
    // Ties many of the first 50 to the last recorded life, so they die close together in number
    // order. Particle 10 gets that life plus 10 to 12, since i / 4 is a whole division.
    if (i < 51 && eng::Random(100) > 30) life = int(i + LastParticleLife + std::trunc(R01() * (i / 4)));
  }
  if (i > 100) life = int(life * 1.5);
  s.life[k] = life;
  const int image = StarParticleImage(kGalacticCentre, 1 + int(4 * R01()));
  if (eng::ImageExists(image)) eng::TextureObject(o, image);
  PlaceAt(o, s.x[k], s.y[k], s.z[k]);
  eng::ScaleObject(o, 0, 0, 0);
  s.fade[k] = 0;
  // Fixed at birth: it chooses between the two rate tables in StepStarParticle for the particle's
  // whole life.
  s.bound[k] = InfallStretched ? 1 : 0;
}

// Size grows in proportion to v, a percentage taken from life or fade. The last factor adds a
// constant share, so a tiny star's particles do not shrink to nothing; a size of 0 must return
// early because it is divided by.
double Growth(double v) {
  const double sz = InfallParticleSize;
  if (!(sz > 0)) return 0;
  return (sz + 80 * sz) * 14 * 11.20891 * BodyScale * (v / 10) * (0.05 / sz + 1);
}

}  // namespace

void UpdateStarParticles() {
  InfallParticleSet& s = InfallParticles;
  const int h = Host();
  for (int i = 1; i <= Count(); ++i) {
    const int o = StarParticleObject(h, i);
    if (!eng::ObjectExists(o)) continue;
    const int k = i - 1;
    if (s.life[k] <= 0) {
      Birth(i, o);
      continue;
    }
    if (s.distance[k] < 0.1) {
      // Caps the life at 75 and takes 25 more each frame spent at the hole, so a life of 300 ends
      // within four frames. Each of those frames also adds to the hit count.
      s.life[k] = std::min(s.life[k], 100) - 25;
      ++ParticleHoleHits;
      // Hits go on counting while a jet is active, so the next one can start stronger: 6 hits give
      // an emission of 2, and 12 or more give the limit of 4.
      if (!JetActive && ParticleHoleHits > eng::Random(3) + 5) {
        JetExtraEmission = std::min(ParticleHoleHits / 4 + 1, 4);
        ParticleHoleHits = 0;
        JetPhase = 0, JetFlash = 0, JetFalling = 0;
        JetActive = 1;
        BackgroundGlow = 1.0f;
      }
    }
    StepStarParticle(i);
    PlaceAt(o, s.x[k], s.y[k], s.z[k]);
    // Particles above 100 stop ageing within distance 2 of the hole, and age only on some frames
    // once the star has dissolved, so they outlast the rest.
    if (i <= 100 || (s.distance[k] > 2.0 && (!InfallDissolved || eng::Random(100) > 30))) --s.life[k];
    // Over its last 100 units of life a particle shrinks and fades with what remains. Before that
    // it grows in steps of 5, reaching full size after 20 frames, and is then left alone.
    if (s.life[k] < 100) {
      ScaleAll(o, Growth(s.life[k]));
      eng::FadeObjectInt(o, s.life[k]);
    } else if (s.fade[k] < 100) {
      s.fade[k] += 5;
      ScaleAll(o, Growth(s.fade[k]));
      eng::FadeObjectInt(o, s.fade[k]);
    }
  }
}

// ---- Surface oscillation ----

void OscillateStarSurface(float amplitude, int object, float radius) {
  if (!eng::ObjectExists(object)) return;
  // Amplitude arrives as a percentage; a value that is not finite becomes 0 rather than reaching
  // the mesh.
  OscillateStarMeshBy(object, radius, 1.0f, Finite(amplitude) ? amplitude / 100 : 0.0f);
}
