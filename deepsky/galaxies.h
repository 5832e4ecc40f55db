// What the galaxy loader and the galaxy pass share: the engine numbers and the layer sets.
#pragma once
#include "core/services/resource_plan.h"
#include "deepsky/state.h"

inline constexpr int kMilkyWay = 5;
inline int GalaxyMainObject(int g) { return GalaxyObjects.Number(g); }
inline bool IrregularGalaxy(int g) { return GalaxyWork.typeCode[g] == 2; }
// The master of row g's main object; its outline layers instance the one below it and
// volume layer k the master M + 1 - k.
inline int GalaxyMaster(int g) {
  return g == 2 ? GalaxyMasterObjects.Highest() : g == 4 ? GalaxyCloudMasterObjects.Highest() : GalaxySpiralMasterObjects.Highest();
}
inline int GalaxyOutlineStepOrOne() { return GalaxyLayerStep > 0 ? GalaxyLayerStep : 1; }

// Volume layers k = 3 .. GalaxyPartCount.
template <class Visit>
void ForEachVolumeLayer(int g, Visit visit) {
  for (int k = 3; k <= GalaxyPartCount; ++k) visit(GalaxyLayerObject(g, k), k);
}
// The regular outline layers k = 10, 10 + step ... below GalaxyOutlineLimit.
template <class Visit>
void ForEachOutlineLayer(int g, Visit visit) {
  for (int k = 10; k < GalaxyOutlineLimit; k += GalaxyOutlineStepOrOne()) visit(GalaxyLayerObject(g, k), k);
}
// The Milky Way's inner set, k = 10, 25 ... below the limit (the regular 10, 40, 70, 100 and
// the extra 25, 55, 85).
template <class Visit>
void ForEachInnerLayer(Visit visit) {
  for (int k = 10; k < GalaxyOutlineLimit; k += 15) visit(GalaxyLayerObject(kMilkyWay, k), k);
}

// Images of the rows' pictures.
inline constexpr int kGalaxyImage[kGalaxyCount] = {GalaxyImages.Number(4), GalaxyImages.Number(3), GalaxyImages.Number(0),
                                                   GalaxyImages.Number(2), GalaxyImages.Number(10), GalaxyImages.Number(11)};
inline constexpr int kMilkyWayAnnotatedImage = GalaxyImages.Number(1);
inline constexpr int kSideViewImage = GalaxyImages.Number(5);
// The outline halos: white, yellow, blue, second yellow.
inline constexpr int kWhiteHaloImage = GalaxyImages.Number(9), kYellowHaloImage = GalaxyImages.Number(8),
                     kBlueOutlineImage = GalaxyImages.Number(7), kYellow2HaloImage = GalaxyImages.Number(6);
// The annotated Milky Way's picture, loaded the first time it is put on.
void LoadAnnotatedMilkyWay();
// The side view's registers: 4-vectors light, ambient, diffuse; matrices world-view, world,
// projection and five work matrices.
inline constexpr int kSideViewLight = SideViewVectors.Number(0), kSideViewAmbient = SideViewVectors.Number(1),
                     kSideViewDiffuse = SideViewVectors.Number(2);
inline constexpr int kSideViewWorldView = SideViewMatrices.Number(0), kSideViewWorld = SideViewMatrices.Number(1),
                     kSideViewProjection = SideViewMatrices.Number(2);
inline int SideViewWorkMatrix(int k) { return SideViewMatrices.Number(3 + k); }  // 561 .. 565
