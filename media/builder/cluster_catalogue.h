// The star-cluster catalogue as the builder assembles it: 201 rows, each a real cluster whose
// magnitude is near the simulator's built-in one for its row.
#pragma once
#include <string>
#include <vector>

#include "media/builder/sources.h"
#include "media/lib/sky.h"

namespace media {

struct ClusterRow {
  std::string identifier;
  Vec3 direction;  // equatorial unit vector
  int distanceLy = 0;
  float sizeLy = 0;
  std::string name, constellation, type;  // constellation upper case; "O", "GA", "GB"
  int starCount = 0;
  double magnitude = 0;  // the cluster's own (OpenNGC's or the extras table's)
  std::string distanceSource;
};

struct ClusterCatalogue {
  std::vector<ClusterRow> rows;
  std::vector<std::string> constellations;  // recased, alphabetical
};

struct StarCatalogue;
struct NebulaCatalogue;
// Throws MediaError when a check fails.
ClusterCatalogue AssembleClusterCatalogue(const DataFolders& folders, const StarCatalogue& stars,
                                          const NebulaCatalogue& nebulae);

}  // namespace media
