// The builder's tables of the star-cluster catalogue: the clusters that OpenNGC does not hold
// (their places and sizes from the catalogues named), the six clusters that stand in nebulae,
// the distances taken from studies (each with its source) and the simulator's built-in
// apparent magnitudes, which choose the cluster of each row.
#pragma once
#include <string>
#include <vector>

namespace media {

inline constexpr int kClusterRows = 201;

// A cluster given here rather than found in OpenNGC.
struct ClusterExtra {
  const char* identifier;  // the name the builder knows it by ("Melotte 25")
  const char* name;        // the display name, common name and identifier in parentheses
  double raDegrees, decDegrees, magnitude, majorArcmin;
  const char* placeSource;
};
const std::vector<ClusterExtra>& ClusterExtras();

// The rows that hold the cluster of a nebula (the nebula pack's row), by identifier: OpenNGC's
// or an extra's.
struct HostedCluster {
  int row;
  const char* identifier;
  int nebulaRow;
  // Where OpenNGC's entry is the nebula's (its size the nebula's), the cluster's own size in
  // arc minutes (WEBDA); 0 takes the entry's.
  double majorArcmin;
};
const std::vector<HostedCluster>& HostedClusters();

struct ClusterDistance {
  const char* identifier;
  int distanceLy;
  const char* source;
};
const std::vector<ClusterDistance>& ClusterDistances();

// The method for the clusters without a study of their own: the distance modulus of the
// apparent magnitude against a typical integrated absolute magnitude, -4.5 for an open
// cluster and -7.5 for a globular one, extinction not counted.
int PhotometricDistanceLy(double magnitude, bool globular);
inline constexpr const char* kPhotometricSource =
    "distance modulus of OpenNGC's magnitude against M = -4.5 (open) or -7.5 (globular)";

// The simulator's built-in apparent magnitude of each row (201 values).
const std::vector<float>& ClusterRowMagnitudes();

// The star-count class (the simulator chooses its models by it) of an open cluster of that
// angular size and of a globular cluster of that magnitude.
int OpenClusterClass(double majorArcmin);
int GlobularClusterClass(double magnitude);
// How many extra layer objects the simulator makes for a class (0 for a class gap).
int ClusterExtraLayers(int starCount);

}  // namespace media
