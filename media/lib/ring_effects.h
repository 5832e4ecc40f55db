// The ring shaders (the engine's effect containers, GLSL 330) and their detail pictures. A
// ring is lit by its star along the unnormalised LightDirection: the face towards the light
// diffusely with a highlight, the far face by the light the ring lets through; the pebble
// picture grains it and `variety` bands it. The shadow forms darken it where a sphere (the
// planet, its moons) stands between a point and its light.
//
// Stages: the ring's picture on 0, the pebbles on 1; the disc's glow on 2.
#pragma once
#include <string>

#include "media/lib/pictures.h"

namespace media {

enum class RingShaderKind {
  kBlackHole,   // the galactic centre's accretion ring: glowing, unshadowed
  kDisc,        // the protoplanetary disc: lit, its detail factors, the glow picture
  kPlain,       // a ring without shadows
  kSolar,       // the Sun's planets: the planet's shadow and up to four moons'
  kOther,       // other stars' planets: the planet's shadow
  kMoonTwoLights,  // a ringed moon's ring: the moon's shadow from its two lights
};
std::string RingEffectText(RingShaderKind kind);
// Grey pebbles: grain of a few octaves from the seed, the picture repeating at its edges.
Picture PebblesPicture(int size, uint32_t seed);
// The accretion ring's glow: black, through dark red and orange, to white along the width.
Picture LavaGradientPicture(int width);

}  // namespace media
