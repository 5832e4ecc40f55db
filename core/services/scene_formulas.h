// Scene formulas and kinds that several subsystems share: the scale a star's system is shown
// at, the scale of bodies, the pitch of the star loop, and the kinds of targets and of body
// rows. One place each, so the star field, the settings pass and the planetary systems agree.
#pragma once
#include <cmath>
#include <cstdint>
#include <numbers>

// ---- Kinds ----

// Kinds of a target, of the nearest and of the brightest object.
enum TargetKindCode : int32_t {
  kTargetStar = 0,
  kTargetPlanet = 1,  // a planet row
  kTargetNebula = 2,
  kTargetCluster = 3,
  kTargetGalaxy = 4,
  kTargetMoon = 5,  // a moon row
};

// Kinds of a planet or moon row (PlanetRecord.kind, MoonRecord.kind) that the code names.
inline constexpr int32_t kCentreOfMassKind = 0;  // the centre of mass of a multiple system
inline constexpr int32_t kBeltKind = 9;          // an asteroid belt, or a disc around another star
inline constexpr int32_t kFirstShelledKind = 16;  // 16 to 18: bodies with an atmosphere shell
inline constexpr int32_t kLastShelledKind = 18;
inline constexpr int32_t kStellarBodyKind = 50;  // a companion star; every kind from 50 up is a star
inline constexpr int32_t kSystemStarKind = 100;  // the catalogue star itself inside its own system

// ---- Scales ----

// A system is shown magnified by (10 r + 236701.099418754) / r, r the star's catalogue radius in
// solar radii: small stars get large scales, so their planets are seen at useful sizes.
inline constexpr double kSystemScaleTerm = 236701.099418754;
constexpr double SystemScaleOfRadius(double radius) { return (10 * radius + kSystemScaleTerm) / radius; }

// Scene units per 100 Earth radii at a scene scale: 71492 km per Jupiter radius,
// 149597870.691 km per AU, 11.2089099884033 Earth radii per Jupiter radius.
constexpr double BodyScaleAt(double sceneScale) {
  return sceneScale * 71492 / 149597870.691 / (11.2089099884033 * 100);
}

// BodyScale outside any system as the start-up loaders leave it. Leaving a system gives
// BodyScaleAt(1.0) instead, about 2 x 10^-5 larger; both are the values the loaders and the
// star field are given.
inline constexpr double kStartBodyScale = 4.26342966683931e-07;

// The star loop plays at 44100 / r^(1/8) Hz, the eighth root taken as three square roots
// (larger stars sound lower); 0 for a radius that gives no pitch.
inline int StarLoopSpeed(double radius) {
  double root8 = std::sqrt(std::sqrt(std::sqrt(radius)));
  return root8 > 0 ? int(44100.0 / root8) : 0;
}

// ---- Light reflected by a planet or moon ----

// A body seen at delta from the camera and r from its star, the camera R from that star (any
// one unit), of reflecting size radius (km) x albedo root / 1329. Dark (magnitude 99) at the
// camera or at its star, without size, seen more than half unlit, or from non-finite input;
// the cosine of the phase angle is clamped so rounding cannot make it undefined.
struct ReflectedLight {
  double magnitude = 99, phase = 0;
};
inline ReflectedLight ReflectedMagnitude(double delta, double r, double R, double size) {
  constexpr double pi = std::numbers::pi;
  if (!(delta > 0) || !(r > 0) || !(size > 0) || !std::isfinite(delta * r * R * size)) return {};
  double cosine = (delta * delta + r * r - R * R) / (2 * delta * r);
  cosine = cosine > 1 ? 1 : (cosine < -1 ? -1 : cosine);
  const double alpha = std::acos(cosine);
  if (!(alpha >= 0 && alpha <= pi / 2)) return {99, alpha};
  const double phase = (1 - alpha / pi) * std::cos(alpha) + std::sin(alpha) / pi;
  const double m = -5 * std::log10(size) + 2.5 * std::log10(delta * delta * r * r / (0.6666 * phase));
  if (!std::isfinite(m)) return {99, alpha};
  return {m, alpha};
}
