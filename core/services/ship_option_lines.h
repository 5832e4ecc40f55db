// The 24 lines of User\Spaceships\Spaceship_config.txt, in file order: the key written after
// each value, a tab and "//" (blanks and bracketed texts belong to the keys), and the value a
// fresh installation starts with. The media builder writes the default file from it, the
// simulator's writer the same keys.
#pragma once
#include <cstdint>

inline constexpr int kShipOptionLineCount = 24;
struct ShipOptionLine {
  const char* key;
  int32_t startValue;
};
inline constexpr ShipOptionLine ShipOptionLines[kShipOptionLineCount] = {
    {"NORMAL_TIME_WHEN_MOVING", 0},
    {"CONTROL_AUTOSTOP", 0},
    {"FAVOUR_ROLL_CONTROL", 0},
    {"INVERT_Y_AXIS", 0},
    {"EASY_GYROSCOPIC_THRUSTERS", 0},
    {"REALISTIC_GYROSCOPIC_THRUSTERS", 0},
    {"GRAVITY", 0},
    {"FUEL_CONSUME", 0},
    {"LIMIT_SPEED_OF_LIGHT", 0},
    {"CRASHING", 0},
    {"ADVANCED_FLAME_ENGINE_SHADER", 0},
    {"SPEED_OF_LIGHT_EFFECT", 0},
    {"ATMOSPHERIC_EFFECT", 0},
    {"HEAT_HAZE", 0},
    {"ADVANCED_LIGHTING", 0},
    {"ADVANCED_LIGHTING_NUMBER_OF_LIGHTS (1-8)", 2},
    {"SHOW_HUD_FROM OUTSIDE", 0},
    {"FLASH_POSITION_LIGHTS", 0},
    {"ASTEROIDS_GAME_ASTEROID_MAX_AMOUNT (MAX. 100)", 50},
    {"ASTEROIDS_GAME_ASTEROID_INITIAL_AMOUNT (MAX. ASTEROIDS_GAME_ASTEROID_MAX_AMOUNT)", 1},
    {"SHOW_SHIP_DATA_WHEN_NAMES_ON", 0},
    {"SHOW_CRASH_REPORT", 0},
    {"SHOW_ASTEROIDS_REPORT", 0},
    {"SHIP_CAMERA_FREE_FLYBY", 0},
};
