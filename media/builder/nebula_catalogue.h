// The nebula catalogue as the builder assembles it: the pack's 30 rows and the simulator's
// built-in row 30, with what the pictures are cut from.
#pragma once
#include <string>
#include <vector>

#include "media/builder/sources.h"
#include "media/lib/nebula_tables.h"
#include "media/lib/sky.h"

namespace media {

struct NebulaRow {
  Vec3 direction;  // equatorial unit vector, as the pack holds it
  int distanceLy = 0, sizeLy = 0;
  std::string colourScheme, name, constellation, type, code;  // constellation upper case
  int shape = 1;
  // The square of sky the picture covers: the place and size the loader gives the row.
  Vec3 pictureDirection;
  double pictureDegrees = 0;
  std::vector<const char*> pictures;
};

struct NebulaCatalogue {
  std::vector<NebulaRow> rows;               // kNebulaRows rows, 30 the Tarantula
  std::vector<std::string> constellations;  // recased, alphabetical: the selector's list
};

struct StarCatalogue;
// From OpenNGC and the builder's table, constellations from the star catalogue's boundaries.
// Throws MediaError when a check fails.
NebulaCatalogue AssembleNebulaCatalogue(const DataFolders& folders, const StarCatalogue& stars);

// The constellation list's length the selectors page by.
inline constexpr std::size_t kNebulaConstellationCount = 16;

}  // namespace media
