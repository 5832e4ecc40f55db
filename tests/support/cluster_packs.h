// Small stand-ins for the star-cluster packs: the catalogue with the rows a test gives, each
// picture a 1 x 1 BMP whose colour names it (red: the colour 0 .. 4, 7 the halo sphere's, or
// 100 + the row's own; green: 1 low resolution, 2 the 512, 3 the 1024, 4 full-resolution
// colour), and master models whose radius names them (master k: 20 + k).
#pragma once
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "media/lib/cluster_media.h"
#include "media/lib/star_models.h"
#include "media/lib/x_model.h"
#include "support/nebula_packs.h"
#include "support/pack_bytes.h"
#include "support/star_packs.h"
#include "support/temp_workdir.h"

namespace testing_support {

struct ClusterFixtureRow {
  double direction[3] = {1, 0, 0};
  int32_t distance = 1000;
  float size = 10;
  std::string name, constellation = "ORION", type = "O";
  int32_t starCount = 13;
};

// 201 sound rows: row n 1000 + 10 n light years away, 5 + n % 7 across, each in its own
// direction; odd rows globular ("GA", 10000 stars), even rows open ("O", 13 stars).
inline std::vector<ClusterFixtureRow> ClusterFixtureRows() {
  std::vector<ClusterFixtureRow> rows(201);
  for (int n = 0; n < 201; ++n) {
    ClusterFixtureRow& r = rows[size_t(n)];
    double a = 0.031 * n, b = 0.011 * n - 1.1;
    r.direction[0] = std::cos(b) * std::cos(a);
    r.direction[1] = std::sin(b);
    r.direction[2] = std::cos(b) * std::sin(a);
    r.distance = 1000 + 10 * n;
    r.size = float(5 + n % 7);
    r.name = "Cluster " + std::to_string(n) + " (NGC" + std::to_string(1000 + n) + ")";
    r.type = n % 2 ? "GA" : "O";
    r.starCount = n % 2 ? 10000 : 13;
  }
  return rows;
}

inline constexpr float ClusterMasterRadius(int k) { return 20.0f + float(k); }

// The catalogue pack, every column of `records` rows (201 in a sound pack).
inline std::string ClusterCataloguePack(const std::vector<ClusterFixtureRow>& rows, size_t records = 201) {
  std::vector<double> x, y, z;
  std::vector<int32_t> distance, stars;
  std::vector<float> size;
  std::string name, constellation, type;
  for (size_t n = 0; n < records && n < rows.size(); ++n) {
    const ClusterFixtureRow& r = rows[n];
    x.push_back(r.direction[0]);
    y.push_back(r.direction[1]);
    z.push_back(r.direction[2]);
    distance.push_back(r.distance);
    size.push_back(r.size);
    stars.push_back(r.starCount);
    name += FixedText(r.name, 40);
    constellation += FixedText(r.constellation, 20);
    type += FixedText(r.type, 3);
  }
  return PackOf({"", RawColumn(x), RawColumn(y), RawColumn(z), RawColumn(distance), RawColumn(size), name,
                 constellation, type, RawColumn(stars)});
}

// Every pack the loader and the pass read.
inline void WriteClusterFixturePacks(const TempWorkdir& dir, const std::vector<ClusterFixtureRow>& rows) {
  dir.Write("dat0001/dat0073.orv", ClusterCataloguePack(rows));
  std::vector<std::string> colours = {""};
  for (int k = 0; k < 7; ++k) colours.push_back(OnePixelBmp(uint8_t(k), 1, 0));
  dir.Write("dat0001/dat0074.orv", PackOf(colours));
  dir.Write("dat0001/dat0076.orv", PackOf({"", OnePixelBmp(7, 1, 0)}));
  std::vector<std::string> masters = {""};
  for (int k = 0; k < 10; ++k)
    masters.push_back(media::DirectXModelText(media::TwoSidedDiscMesh(ClusterMasterRadius(k), 8), 0));
  dir.Write("dat0001/dat0077.orv", PackOf(masters));
  dir.Write("dat0001/dat0078.orv", PackOf({"", media::ClusterHaloEffectText()}));
  for (int k = 0; k < 5; ++k) {
    char name[40];
    std::snprintf(name, sizeof name, "dat0001/dat00%d.orv", 79 + k);
    dir.Write(name, PackOf({"", OnePixelBmp(uint8_t(k), 4, 0)}));
  }
  for (size_t n = 0; n < rows.size(); ++n) {
    if (rows[n].type == "O") continue;
    for (int k = 0; k < 3; ++k) {
      char name[40];
      std::snprintf(name, sizeof name, "dat0001/dat%d.orv", 61000 + 1000 * k + int(n));
      dir.Write(name, PackOf({"", OnePixelBmp(uint8_t(100 + n % 100), uint8_t(k + 1), 0)}));
    }
  }
}

}  // namespace testing_support
