// State of the spaceship mode read by the core.
#pragma once
#include <cstdint>

inline uint8_t SpaceshipModeActive = 0;
inline uint8_t ShipHeatHaze = 0;
// The current spaceship's engine sound file (up to 256 characters), from its sound settings.
inline char EngineSoundPath[257] = "";
// The ship's engine sound: 1 when its file is a "wav" loaded as sound 32, 0 when it is music 32.
inline uint8_t EngineSoundIsWave = 0;
// The ship's sound configuration switches the engine sound on.
inline uint8_t EngineSoundOn = 0;
// Three timers of the spaceship, 0 at start.
inline int32_t ShipTimers[3] = {};
