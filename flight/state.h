// State of the flight and asteroids game read by the core.
#pragma once
#include <cstdint>

inline uint8_t MouseCombatMode = 0;
inline uint8_t AsteroidsGameActive = 0;
inline uint8_t ShipHudShown = 0;
inline uint8_t AutopilotOn = 0;
inline int32_t FramesPerSecond = 30;

// Ship trails: eight arrays of 500 points (0 ... 4 the trail's history, 5 ... 7 the x, y, z
// of its start) and three write positions; reset when the scene scale changes.
inline constexpr int kShipTrailPoints = 500;
inline float ShipTrails[8][kShipTrailPoints];
inline int32_t ShipTrailWrite[3] = {};
// The remnant effects of destroyed bodies are pending: their flashes set the ship's light.
inline uint8_t RemnantEffectActive = 0;
