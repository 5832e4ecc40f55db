// The ambient light level pushed to every effect that takes one: the atmosphere, ground,
// relief and ring effects of the shown system's bodies and, in spaceship mode, the ship's
// materials and the asteroids game's.
#include <cmath>

#include "core/services/resource_plan.h"
#include "core/services/state.h"
#include "effects/atmosphere_common.h"
#include "effects/body_maps.h"
#include "effects/effects.h"
#include "effects/ring_light.h"
#include "flight/state.h"
#include "planets/catalogue.h"
#include "planets/state.h"
#include "platform/engine/effects.h"
#include "platform/engine/engine.h"
#include "spaceship/state.h"
#include "stars/state.h"

using namespace body_maps;

namespace {

constexpr int kBeltKind = 9;  // the protoplanetary disc's row

// An effect that is not loaded is skipped, so callers pass effect numbers without checking them.
void Ambient(int effect, double r, double g, double b, double w) {
  if (eng::EffectExists(effect)) atmosphere::SetVector(effect, "ambiColor", r, g, b, w);
}

// The ship's materials, the asteroids game's while it runs, then the translucent one.
void ShipTargets(double r, double g, double b) {
  for (int effect : {ShipMaterialEffects.Number(0), ShipMaterialEffects.Number(1), ShipMaterialEffects.Number(5)})
    Ambient(effect, r, g, b, 0);
  if (AsteroidsGameActive) Ambient(AsteroidEffect, r, g, b, 0);
  Ambient(ShipTranslucentEffect, r, g, b, 0);
}

// The ship follows the level unless a galactic-centre event lights it.
bool ShipFollowsLevel() { return SpaceshipModeActive && !InfallActive && !JetActive; }

// With last 48, kinds 1 to 8 and 10 to 48 pass; the disc's kind 9 sits inside the range and has to
// be excluded by name.
bool OrdinaryKind(int kind, int last) { return kind >= 1 && kind <= last && kind != kBeltKind; }

// A star with ordinary bodies gets the engine's light and the full walk, which ends with the ship.
// Without any, only the ship is lit and the engine's own light is left as it was.
void WholeScene(int level) {
  const int s = EnteredSystemStar;
  if (s < 0 || s >= kStarCount) return;
  if (OrdinaryBodyCount[s] > 0) {
    eng::SetAmbientLight(level);
    SetPlanetAmbient(level);
  } else if (ShipFollowsLevel()) {
    // Levels on the 0 to 255 scale become shader fractions: 51 gives 0.2. The divisor is a double
    // because integer division would give 0 below 255.
    const double l = level / 255.0;
    ShipTargets(l, l, l);
  }
}

}  // namespace

// Walks the entered star's planet rows and their moons once, with each shader switch gating its
// own group of effects; the ship comes last, whatever the switches say.
void SetPlanetAmbient(int level) {
  const int star = EnteredSystemStar;
  if (star < 0 || star >= kStarCount) return;
  const double l = level / 255.0;
  const PlanetColumns& p = PlanetCatalog;
  const MoonColumns& mc = MoonCatalog;
  const RowRange rows = StarRows(star);
  for (int r = rows.first; r < rows.end; ++r) {
    const bool planet = OrdinaryKind(p.kind[r], 48);
    const RowRange moons = MoonRowsOf(r);
    if (AtmosphereShaderOn) {
      if (planet && p.hasAtmosphere[r]) {
        const int n = PlanetStellarBodyOrdinal[r];
        if (ValidBodyNumber(n)) {
          // These rows have a separate ground effect beside the body's, and it takes 1 as the
          // fourth component where the body's takes 0.
          if (r >= 122 && r <= 124) Ambient(InnerGroundEffect(n), l, l, l, 1);
          Ambient(BodyEffect(n), l, l, l, 0);
        }
      }
      // Outside the planet's own test, so moons with air are reached even when their planet has
      // none.
      for (int m = moons.first; m < moons.end; ++m)
        if (mc.kind[m] <= 48 && mc.kind[m] != kBeltKind && mc.hasAtmosphere[m] && ValidBodyNumber(MoonStellarBodyOrdinal[m]))
          Ambient(BodyEffect(MoonStellarBodyOrdinal[m]), l, l, l, 0);
    }
    if (ReliefShaderOn) {
      if (planet && p.hasRelief[r] && ValidBodyNumber(PlanetStellarBodyOrdinal[r]))
        Ambient(BodyEffect(PlanetStellarBodyOrdinal[r]), l, l, l, 0);
      for (int m = moons.first; m < moons.end; ++m)
        if (mc.kind[m] <= 48 && mc.kind[m] != kBeltKind && mc.hasRelief[m] && ValidBodyNumber(MoonStellarBodyOrdinal[m]))
          Ambient(BodyEffect(MoonStellarBodyOrdinal[m]), l, l, l, 0);
    }
    if (RingShaderOn) {
      // The disc has one ring effect, found under -1 instead of a body number; the rest of the
      // ring step does not apply to its row.
      if (p.kind[r] == kBeltKind) {
        RingEffectNumber = RingEffects.Number(-1);
        Ambient(RingEffectNumber, l, l, l, 0);
        continue;
      }
      if (p.ringType[r] > 0 && ValidBodyNumber(PlanetStellarBodyOrdinal[r])) {
        RingEffectNumber = RingEffects.Number(PlanetStellarBodyOrdinal[r]);
        Ambient(RingEffectNumber, l, l, l, 0);
      }
      for (int m = moons.first; m < moons.end; ++m) {
        if (mc.ringType[m] <= 0 || !ValidBodyNumber(MoonStellarBodyOrdinal[m])) continue;
        RingEffectNumber = RingEffects.Number(MoonStellarBodyOrdinal[m]);
        Ambient(RingEffectNumber, l, l, l, 0);
        // The moon's colour is added to the level, more strongly as the facing shrinks: level 51,
        // red 200 and facing 0.5 give (51 + 100) / 255, about 0.59.
        const double f = ring_light::MoonRingFacing(m);
        if (eng::EffectExists(RingEffectNumber))
          atmosphere::SetVector(RingEffectNumber, "atmoColour_2", (level + mc.colourR[m] * 0.25 / f) / 255,
                                (level + mc.colourG[m] * 0.25 / f) / 255, (level + mc.colourB[m] * 0.25 / f) / 255, 0);
      }
    }
  }
  if (ShipFollowsLevel()) ShipTargets(l, l, l);
}

void ApplyAmbientLight() { WholeScene(AmbientLight); }

// AmbientLight is not changed here, so a later ApplyAmbientLight goes back to the stored level.
void SetAmbientLevel(int level) { WholeScene(level); }

// Sets the colour whatever the mode; during infall or jet events the level passes leave the ship
// alone and do not overwrite it.
void SetShipAmbient(int red, int green, int blue) { ShipTargets(red / 255.0, green / 255.0, blue / 255.0); }
