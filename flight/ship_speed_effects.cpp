// The ship's speed effects: the near-light-speed objects, and the flames of an atmospheric
// entry with their strength against the body nearest to the ship.
#include "catalogue/catalogue.h"
#include "catalogue/state.h"
#include "core/services/resource_plan.h"
#include "core/services/scene_formulas.h"
#include "core/services/state.h"
#include "flight/flight.h"
#include "planets/state.h"
#include "platform/engine/effects.h"
#include "platform/engine/objects.h"
#include "spaceship/state.h"
#include "stars/state.h"

namespace {

constexpr double kKmPerAu = 149597870.691;
constexpr double kLightSpeedEffectKmS = 100000;
constexpr float kFlameThreshold = 0.01f;
// The glow sphere and halo, the two flame shells, the two further entry flames.
constexpr int kGlow = ShipSpeedObjects.Number(0), kHalo = ShipSpeedObjects.Number(1);
constexpr int kShellA = ShipSpeedObjects.Number(3), kShellB = ShipSpeedObjects.Number(4);
constexpr int kEntryA = ShipSpeedObjects.Number(5), kEntryB = ShipSpeedObjects.Number(6);
constexpr int kEntryHaze = ShipSpeedEffects.Number(7);

void SetShown(int n, bool shown) {
  if (!eng::ObjectExists(n)) return;
  shown ? eng::ShowObject(n) : eng::HideObject(n);
}

// The body's own surface band: 1.05 R - R with 1.05 in single precision.
double SurfaceBand(double r) { return double(1.05f) * r - r; }

struct Body {
  double radius;      // scene units
  double atmosphere;  // the atmosphere object's radius, scene units
  int kind;
  float catalogueRadius, glow;
  int r, g, b;
};

void SetColour(float colour[3], const Body& body) {
  colour[0] = float(body.r), colour[1] = float(body.g), colour[2] = float(body.b);
}

// W x (bound - D) inside the bound (strict), else 0.
double Inside(double w, double bound, double d) { return d < bound ? w * (bound - d) : 0; }

double StellarStrength(const Body& body, double w, double d, float colour[3]) {
  const double band = SurfaceBand(body.radius);
  if (d < band) SetColour(colour, body);
  return Inside(w, band, d) * (1 + body.catalogueRadius / 100.0) * (body.glow * 10.0);
}

// A planet or moon below the stellar kinds: its atmosphere shell, else its surface band unless
// the kind has no ground to burn against.
double BodyStrength(const Body& body, bool moon, double w, double d, float colour[3]) {
  const double shell = body.atmosphere - body.radius;
  if (d < shell) {
    SetColour(colour, body);
    return w * (shell - d);
  }
  const int k = body.kind;
  const bool groundless = moon ? k <= 0 : (k == 0 || k == 9 || (k >= 15 && k <= 20));
  if (groundless) return 0;
  const double band = SurfaceBand(body.radius);
  if (d < band) SetColour(colour, body);
  return Inside(w, band, d);
}

Body PlanetBody(int i) {
  const PlanetColumns& p = PlanetCatalog;
  const float glow = p.kind[i] >= kStellarBodyKind ? LightFactorOf(p.spectralLetter[i]) : 0.0f;
  return {BodyObjectRadius[i], AtmosphereShellRadius[i], p.kind[i], p.radius[i], glow,
          p.colourR[i],        p.colourG[i],             p.colourB[i]};
}

Body MoonBody(int i) {
  const MoonColumns& m = MoonCatalog;
  const float glow = m.kind[i] >= kStellarBodyKind ? LightFactorOf(m.spectralLetter[i]) : 0.0f;
  return {MoonObjectRadius[i], MoonShellRadius[i], m.kind[i], m.radius[i], glow,
          m.colourR[i],        m.colourG[i],       m.colourB[i]};
}

}  // namespace

float ShipEntryStrength(float keep, float colour[3]) {
  const int i = NearestObject.index;
  const double d = ShipSurfaceDistance;
  const double dkm = SceneScale != 0 ? d * kKmPerAu / SceneScale : 0;
  const double w = ShipSpeed / 2 / (dkm + 1);
  switch (NearestObject.kind) {
    case kTargetStar: {
      if (i < 0 || i >= kStarCount) return keep;
      // A star standing for a body of a laid-out system gives no flames.
      if (StarPlanetRow[i] > 0 || StarMoonRow[i] > 0) return 0;
      const StarColumns& s = StarCatalog;
      const Body star{StarObjectRadius[i], 0, 0, s.radius[i], StarLightFactor[i], s.colourR[i], s.colourG[i], s.colourB[i]};
      return float(StellarStrength(star, w, d, colour));
    }
    case kTargetPlanet: {
      if (i < 0 || i >= kPlanetRows) return keep;
      const Body body = PlanetBody(i);
      return float(body.kind >= kStellarBodyKind ? StellarStrength(body, w, d, colour)
                                                 : BodyStrength(body, false, w, d, colour));
    }
    case kTargetMoon: {
      if (i < 0 || i >= kMoonRows) return keep;
      const Body body = MoonBody(i);
      return float(body.kind >= kStellarBodyKind ? StellarStrength(body, w, d, colour)
                                                 : BodyStrength(body, true, w, d, colour));
    }
    default: return keep;
  }
}

void UpdateShipSpeedEffects() {
  const bool fast = SpaceshipOptions.speedOfLightEffect && !ShipFreeView && ShipSpeed > kLightSpeedEffectKmS;
  for (int n : {kGlow, kHalo, kShellA, kShellB}) SetShown(n, fast);
  if (SpaceshipOptions.atmosphericEffect && EnteredSystemStar > -1) {
    AtmosphericEntryStrength = ShipEntryStrength(AtmosphericEntryStrength, EntryFlameColour);
    if (AtmosphericEntryStrength > kFlameThreshold) {
      SetShown(kShellA, true);
      SetShown(kShellB, true);
      return;
    }
  }
  if (!SpeedOfLightEffectShown) {
    SetShown(kShellA, false);
    SetShown(kShellB, false);
  }
  SetShown(kEntryA, false);
  SetShown(kEntryB, false);
  if (ShipHeatHaze && eng::EffectExists(kEntryHaze)) eng::SetEffectConstantFloat(kEntryHaze, "Alpha", 0);
}
