// State of the flight and asteroids game read by the core.
#pragma once
#include <cstdint>

inline uint8_t MouseCombatMode = 0;
inline uint8_t AsteroidsGameActive = 0;
inline int32_t FramesPerSecond = 30;
