// State of the surface and screen effects read by the core.
#pragma once
#include <cstdint>

#include "core/services/shared_types.h"

// The light-scattering pass: whether the display offers it, and whether it is loaded.
inline uint8_t LightScatteringAvailable = 0;
inline uint8_t LightScatteringLoaded = 0;
// The body-particle streams: the first particle slot and the particles per stream.
inline int32_t BodyParticleFirstSlot = 0;
inline int32_t BodyParticleAmount = 50;
// The light-scattering occluders of the bodies are in use.
inline uint8_t BodyOccludersInUse = 0;
// Per body: 1 when it takes no atmosphere or relief effect.
inline uint8_t NoShaderEffects[kPlanetRows];
inline uint8_t MoonNoShaderEffects[kMoonRows];
