// What the star clusters are drawn with: star speckle pictures, the layer models (clouds of
// small two-sided star quads in a unit sphere) and the halo effect.
#pragma once
#include <cstdint>
#include <string>

#include "media/lib/pictures.h"
#include "media/lib/x_model.h"

namespace media {

// Stars of the colour over black in a 4 x 4 atlas, one soft star at the centre of each cell
// (the cell a layer quad shows) with faint companions, a few bright and many faint; alpha is
// the brightness. The same seed gives the same stars at every size.
Picture ClusterSpecklePicture(int size, Rgb colour, uint32_t seed);
// A cluster's own picture where the sky has none: the same atlas with wider halos round its
// stars.
Picture ClusterOwnPicture(int size, Rgb colour, uint32_t seed);
// A cluster's own picture from its picture of the sky: its stars, two thirds of the unresolved
// glow taken off and the brightest brought up, each cell of the 4 x 4 atlas (the part a layer quad shows)
// faded round towards its edges, so that no quad shows a hard square of the cluster's core;
// alpha is the brightness.
Picture ClusterSkyPicture(Picture sky);

// `stars` quads of side 0.08 at seeded places within the unit sphere, each facing z with a
// seeded tilt, both faces wound; each shows a seeded quarter of the picture. `dense` crowds them to
// the centre.
ModelMesh ClusterCloudMesh(int stars, uint32_t seed, bool dense);

// halo_gal.dbs: the picture times fx_Fade and BrightLimit, less DimLimit, clamped to MinLimit
// .. MaxLimit; alpha its brightness clamped to AlphaLowLimit .. AlphaHiLimit.
std::string ClusterHaloEffectText();

}  // namespace media
