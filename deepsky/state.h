// Deep-sky catalogues read by the core: positions, unit directions and distances.
#pragma once
#include <cstdint>

inline constexpr int kNebulaCount = 31;
inline constexpr int kClusterCount = 201;
inline constexpr int kGalaxyCount = 6;

// The columns every deep-sky family shares.
template <int N, int ConstellationWidth>
struct DeepSkyColumns {
  double x[N], y[N], z[N];  // scene position relative to the camera
  double direction[N][3];   // unit direction
  int32_t distance[N];      // light-years
  char constellation[N][ConstellationWidth];
};
inline DeepSkyColumns<kNebulaCount, 12> NebulaCatalog;
inline DeepSkyColumns<kClusterCount, 20> ClusterCatalog;
inline DeepSkyColumns<kGalaxyCount, 12> GalaxyCatalog;

// First entry of each cluster in the member-object table (pairs of object and cluster).
inline constexpr int kClusterMemberCapacity = 20000;
inline int32_t ClusterMemberRun[kClusterCount];
inline int32_t ClusterMemberObject[kClusterMemberCapacity];
inline int32_t ClusterMemberCluster[kClusterMemberCapacity];
inline uint8_t ClusterMemberShown[kClusterMemberCapacity];
inline int32_t ClusterMemberCount = 0;
// The nebula whose glow the scene shows (the one the nebula pass is drawing), -1 none;
// other passes use values of their own (the galactic centre 50).
inline int32_t SceneGlowOwner = -1;
// Part objects per near galaxy (3 or 4).
inline int32_t GalaxyPartCount = 3;
