// Puts every global of effects/state.h back to its first value.
#include "effects/effects.h"
#include "effects/state.h"
#include "platform/os/state_snapshot.h"

namespace {

// Taken while the program starts, after the globals above got their first values.
const plat::StateSnapshot kFirstValues(
    LightScatteringAvailable, LightScatteringLoaded, BodyParticleFirstSlot, BodyParticleAmount,
    RingEffectBase, RingImageBase, BodyOccludersInUse, NoShaderEffects, MoonNoShaderEffects,
    ShadowsOn, ShadowCasterPositions, ShadowCasterShown, RingShadowSetsShown, SmokePuffPositions, SmokeParticles, SmokePackMissingReported, PlanetEffectLoaded,
    MoonEffectLoaded, FailedMapPacks, DetailMapSources, FogTextureCode, MovingFogFade, RestingFogFade, FogMotion,
    FogRoll,
    InfallParticles, InfallParticleSize, LastParticleLife, StarParticleImageCycle, ParticleHoleHits, AtmosphereRadii);

}  // namespace

void ResetEffectsState() { kFirstValues.Restore(); }
