// State of the surface and screen effects read by the core.
#pragma once
#include <cstdint>

inline uint8_t BloomLoaded = 0;
// Set by the texture loaders when video memory runs short; the reading is in megabytes.
inline uint8_t VideoMemoryLow = 0;
inline int32_t VideoMemoryReading = 0;
