// Types and table sizes that several subsystems' state headers need, so that no state header
// has to include another's.
#pragma once
#include <cstdint>

// A colour of the palette (red, green, blue 0-255).
struct PaletteColour {
  int32_t r, g, b;
};

struct Vector3d {
  double x = 0, y = 0, z = 0;
};

// The star catalogue: the Sun is star 0, the galactic centre the last star.
inline constexpr int kStarCount = 9133;
inline constexpr int kGalacticCentre = 9132;

// The planet table: rows 0-722 are loaded; row 723 is the galactic centre's infalling star.
inline constexpr int kPlanetRows = 724;
inline constexpr int kCataloguePlanetRows = 723;
inline constexpr int kMoonRows = 595;
inline constexpr int kEarthRow = 123;
