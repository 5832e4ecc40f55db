// The far galaxies' step: dat00687, after its placeholder the x, y and z columns (float64, units
// of 10000 light years, the star catalogue's equatorial axes) and the brightness (float32).
#include <cstdio>

#include "media/builder/steps.h"
#include "media/lib/columns.h"
#include "media/lib/far_galaxies.h"
#include "media/lib/pack_writer.h"

namespace media {

void WriteFarGalaxyPack(BuildContext& context) {
  const FarGalaxyCloud cloud = MakeFarGalaxyCloud(kFarGalaxyPoints, 687);
  const size_t n = size_t(kFarGalaxyPoints);
  PackWriter p;
  p.Add("");  // media1.png
  p.Add(ColumnBytes(cloud.x, n, "fargalaxy-x"));
  p.Add(ColumnBytes(cloud.y, n, "fargalaxy-y"));
  p.Add(ColumnBytes(cloud.z, n, "fargalaxy-z"));
  p.Add(ColumnBytes(cloud.brightness, n, "fargalaxy-brillo"));
  WritePack(context.runFolder / "dat0001" / "dat00687.orv", p);
  std::printf("orvex_media: far galaxies %d points\n", kFarGalaxyPoints);
}

}  // namespace media
