// Small stand-ins for the galaxy packs: the catalogue with the rows a test gives, each
// picture a 1 x 1 BMP whose colour names it (red: the image's place in the loader's order,
// green: 1 low resolution, 2 the 1024, 3 the 2048, 4 annotated), and discs whose radius names
// their master (main 20, outline 21, volume 22, centre volume 23; the Clouds' 30 + k).
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "media/lib/galaxy_media.h"
#include "media/lib/nebula_effects.h"
#include "media/lib/star_models.h"
#include "media/lib/x_model.h"
#include "support/nebula_packs.h"
#include "support/pack_bytes.h"
#include "support/star_packs.h"
#include "support/temp_workdir.h"

namespace testing_support {

struct GalaxyFixtureRow {
  double direction[3] = {1, 0, 0};
  int32_t distance = 1000000;
  int32_t size = 50000;
  std::string name = "Pack name", constellation = "ANDROMEDA", type = "Sb";
};

// Six sound rows, each in its own direction.
inline std::vector<GalaxyFixtureRow> GalaxyFixtureRows() {
  std::vector<GalaxyFixtureRow> rows(6);
  const double directions[6][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {-1, 0, 0}, {0, -1, 0}, {0, 0, -1}};
  for (int g = 0; g < 6; ++g) {
    for (int a = 0; a < 3; ++a) rows[size_t(g)].direction[a] = directions[g][a];
    rows[size_t(g)].distance = 1000000 + 100000 * g;
    rows[size_t(g)].name = "Pack galaxy " + std::to_string(g);
  }
  return rows;
}

inline std::string GalaxyCataloguePack(const std::vector<GalaxyFixtureRow>& rows, size_t records = 6) {
  std::vector<double> x, y, z;
  std::vector<int32_t> distance, size;
  std::string name, constellation, type;
  for (size_t g = 0; g < records && g < rows.size(); ++g) {
    const GalaxyFixtureRow& r = rows[g];
    x.push_back(r.direction[0]);
    y.push_back(r.direction[1]);
    z.push_back(r.direction[2]);
    distance.push_back(r.distance);
    size.push_back(r.size);
    name += FixedText(r.name, 50);
    constellation += FixedText(r.constellation, 12);
    type += FixedText(r.type, 10);
  }
  return PackOf({"", RawColumn(x), RawColumn(y), RawColumn(z), RawColumn(distance), RawColumn(size), name,
                 constellation, type});
}

inline std::string GalaxyDisc(float radius) {
  return media::DirectXModelText(media::TwoSidedDiscMesh(radius, 8), 0);
}
inline std::string Picture(int tag, int level) { return OnePixelBmp(uint8_t(tag), uint8_t(level), 0); }

// Every pack the loader and the pass read.
inline void WriteGalaxyFixturePacks(const TempWorkdir& dir, const std::vector<GalaxyFixtureRow>& rows) {
  dir.Write("dat0001/dat00688.orv", GalaxyCataloguePack(rows));
  dir.Write("dat0001/dat64000.orv", PackOf({"", Picture(50, 1)}));
  dir.Write("dat0001/dat64001.orv", PackOf({"", Picture(51, 4)}));
  dir.Write("dat0001/dat64002.orv", PackOf({"", Picture(51, 4)}));
  std::vector<std::string> low = {""};
  for (int k = 0; k < 9; ++k) low.push_back(Picture(k, 1));
  dir.Write("dat0001/dat00689.orv", PackOf(low));
  // Rows 0 .. 4 at 2048 and 1024, then the Milky Way's.
  for (int g = 0; g < 5; ++g) {
    char name[40];
    std::snprintf(name, sizeof name, "dat0001/dat%d.orv", 64003 + 2 * g);
    dir.Write(name, PackOf({"", Picture(60 + g, 3)}));
    std::snprintf(name, sizeof name, "dat0001/dat%d.orv", 64004 + 2 * g);
    dir.Write(name, PackOf({"", Picture(60 + g, 2)}));
  }
  dir.Write("dat0001/dat13054.orv", PackOf({"", Picture(65, 2)}));
  dir.Write("dat0001/dat13055.orv", PackOf({"", Picture(65, 3)}));
  dir.Write("dat0001/dat00694.orv", PackOf({"", GalaxyDisc(20), GalaxyDisc(21), GalaxyDisc(22)}));
  dir.Write("dat0001/dat00695.orv", PackOf({"", GalaxyDisc(23)}));
  dir.Write("dat0001/dat00696.orv", PackOf({"", GalaxyDisc(30), GalaxyDisc(31), GalaxyDisc(32), GalaxyDisc(33),
                                            GalaxyDisc(34), GalaxyDisc(35)}));
  dir.Write("dat0001/dat00697.orv", PackOf({"", media::GalaxyHaloEffectText()}));
  dir.Write("dat0001/dat00698.orv", PackOf({"", Picture(70, 1)}));
  dir.Write("dat0001/dat00699.orv", PackOf({"", Picture(70, 2)}));
  dir.Write("Media/galaxy/SIDE1-WIP4_v13.dds", Picture(70, 3));
  dir.Write("dat0001/dat00930.orv", PackOf({"", media::DepthOfFieldEffectText()}));
  dir.Write("dat0001/dat13005.orv", PackOf({"", Picture(80, 1), Picture(81, 1), Picture(82, 1)}));
  // The clusters' colour pack, when a test has not written its own.
  if (!dir.Exists("dat0001/dat0074.orv")) dir.Write("dat0001/dat0074.orv", PackOf({"", Picture(90, 1), Picture(91, 1)}));
}

}  // namespace testing_support
