// What the star-cluster loader and the cluster pass share: the engine numbers, the model
// classes by star count, and the texture swaps.
#pragma once
#include "core/services/resource_plan.h"
#include "deepsky/state.h"

inline int ClusterMainObject(int row) { return ClusterObjects.Number(row); }
// Master k (0 CLUSTER10 .. 9 GCLUSTER) is object 399999 - k.
inline int ClusterMaster(int k) { return ClusterMasterObjects.Number(9 - k); }
inline int ClusterColourImage(int colour) { return ClusterColourImages.Number(colour); }
inline constexpr int kClusterHaloSphereImage = 400007;
// Own pictures stand apart from the shared colour images 400000 .. 400007.
inline int ClusterOwnImage(int row) { return ClusterOwnImages.Number(row); }
inline int ClusterOwnEffect(int row) { return ClusterOwnHaloEffects.Number(row); }
inline int ClusterHaloSphere(int k) { return ClusterHaloObjects.Number(k - 5); }
// The full-resolution counterpart of colour image 0 .. 4.
inline int ClusterDetailImage(int colour) {
  return colour == 0 ? int(ClusterDetailYellowImage) : ClusterDetailImages.Number(colour - 1);
}
inline constexpr int kNoHostNebula = 999;

template <class Visit>
void ForEachClusterMember(int row, Visit visit) {
  for (int e = ClusterMemberRun[row]; e >= 0 && e < ClusterMemberCount && ClusterMemberCluster[e] == row; ++e) visit(e);
}
inline bool ClusterBuilt(int row) {
  const int e = ClusterMemberRun[row];
  return e >= 0 && e < ClusterMemberCount && ClusterMemberCluster[e] == row;
}
