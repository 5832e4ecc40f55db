// State of the surface and screen effects read by the core.
#pragma once
#include <cstdint>

inline uint8_t BloomLoaded = 0;
