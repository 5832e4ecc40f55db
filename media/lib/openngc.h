// OpenNGC as kstars-data ships it (OpenNGC.kscat, an SQLite database): the place, the size and
// the KStars type of NGC and IC objects, found by their catalogue identifier.
#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace media {

struct OpenNgcObject {
  std::string identifier;  // "NGC1976", "IC0434"
  double raDegrees = 0, decDegrees = 0;  // J2000.0
  double majorArcmin = 0, minorArcmin = 0;  // 0 where OpenNGC gives none
  int kstarsType = 0;  // 5 nebula, 6 planetary nebula, 7 supernova remnant
};

// KStars's object types that the nebula types come from.
inline constexpr int kKStarsNebula = 5, kKStarsPlanetaryNebula = 6, kKStarsSupernovaRemnant = 7;

// The objects of the identifiers, read from the file (opened read-only, never written).
// Throws MediaError when the file cannot be read or an identifier is missing.
std::map<std::string, OpenNgcObject> ReadOpenNgc(const std::filesystem::path& catalogue,
                                                 const std::vector<std::string>& identifiers);

}  // namespace media

namespace media {

// An open (KStars type 3) or globular (4) cluster of OpenNGC with a magnitude and a size.
struct OpenNgcCluster {
  std::string identifier, name, longName;  // "NGC0869", "NGC 869", "h Persei Cluster"
  double raDegrees = 0, decDegrees = 0, magnitude = 0, majorArcmin = 0;
  bool globular = false;
};
inline constexpr int kKStarsOpenCluster = 3, kKStarsGlobularCluster = 4;

// Every such cluster of the file, by identifier. Throws MediaError when it cannot be read.
std::vector<OpenNgcCluster> ReadOpenNgcClusters(const std::filesystem::path& catalogue);

}  // namespace media
