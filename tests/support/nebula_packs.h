// Small stand-ins for the nebula packs: the catalogue with the rows a test gives, each picture
// a 1 x 1 BMP whose colour names the nebula (red) and the size (green: 1 the 256-pixel
// picture, 2 the 512, 3 the 1024, 5 and 6 the medium and low fog pictures), and slice models whose radius names the slice (50 + 10 k),
// so that a test can tell what was loaded where.
#pragma once
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "media/lib/nebula_effects.h"
#include "media/lib/star_models.h"
#include "media/lib/x_model.h"
#include "support/pack_bytes.h"
#include "support/star_packs.h"
#include "support/temp_workdir.h"

namespace testing_support {

struct NebulaFixtureRow {
  double direction[3] = {1, 0, 0};
  int32_t distance = 1000, size = 10;
  std::string colour = "red", name, constellation = "ORION", type = "E", code;
  int32_t shape = 1;
};

// Thirty sound rows: row n 1000 + 100 n light years away, 10 + n across, each in its own
// direction, the types P, E, R, RE, S in turn.
inline std::vector<NebulaFixtureRow> NebulaFixtureRows() {
  static const char* const kTypes[5] = {"P", "E", "R", "RE", "S"};
  std::vector<NebulaFixtureRow> rows(30);
  for (int n = 0; n < 30; ++n) {
    NebulaFixtureRow& r = rows[size_t(n)];
    double a = 0.2 * n, b = 0.1 * n - 1.2;
    r.direction[0] = std::cos(b) * std::cos(a);
    r.direction[1] = std::sin(b);
    r.direction[2] = std::cos(b) * std::sin(a);
    r.distance = 1000 + 100 * n;
    r.size = 10 + n;
    r.name = "Nebula " + std::to_string(n) + " (NGC" + std::to_string(100 + n) + ")";
    r.code = "NGC" + std::to_string(100 + n);
    r.type = kTypes[n % 5];
  }
  return rows;
}

inline std::string FixedText(const std::string& text, size_t width) {
  std::string field = text.substr(0, width);
  field.resize(width, ' ');
  return field;
}

template <class T>
std::string RawColumn(const std::vector<T>& values) {
  std::string bytes(values.size() * sizeof(T), '\0');
  if (!values.empty()) std::memcpy(bytes.data(), values.data(), bytes.size());
  return bytes;
}

// The catalogue pack, every column of `records` rows (30 in a sound pack).
inline std::string NebulaCataloguePack(const std::vector<NebulaFixtureRow>& rows, size_t records = 30) {
  std::vector<double> x, y, z;
  std::vector<int32_t> distance, size, shape;
  std::string colour, name, constellation, type, code;
  for (size_t n = 0; n < records && n < rows.size(); ++n) {
    const NebulaFixtureRow& r = rows[n];
    x.push_back(r.direction[0]);
    y.push_back(r.direction[1]);
    z.push_back(r.direction[2]);
    distance.push_back(r.distance);
    size.push_back(r.size);
    shape.push_back(r.shape);
    colour += FixedText(r.colour, 9);
    name += FixedText(r.name, 40);
    constellation += FixedText(r.constellation, 12);
    type += FixedText(r.type, 3);
    code += FixedText(r.code, 8);
  }
  return PackOf({"", RawColumn(x), RawColumn(y), RawColumn(z), RawColumn(distance), RawColumn(size), colour, name,
                 constellation, type, code, RawColumn(shape)});
}

inline std::string NebulaSliceModel(int slice) { return media::DirectXModelText(media::TwoSidedDiscMesh(50.0f + 10.0f * float(slice), 8), 0); }

// Every pack the loader and the pass read, for rows of shape 1 .. 3 (the model packs hold
// members for those rows only).
inline void WriteNebulaFixturePacks(const TempWorkdir& dir, const std::vector<NebulaFixtureRow>& rows) {
  dir.Write("dat0001/dat00723.orv", NebulaCataloguePack(rows));
  std::vector<int32_t> shapes;
  for (const NebulaFixtureRow& r : rows) shapes.push_back(r.shape);
  shapes.resize(30, 1);
  shapes.push_back(1);  // the built-in row 30
  std::vector<std::string> slices = {""}, singles = {""};
  for (int32_t shape : shapes) {
    if (shape < 1 || shape > 3) continue;
    for (int k = 0; k < 5; ++k) slices.push_back(NebulaSliceModel(k));
    singles.push_back(NebulaSliceModel(0));
  }
  dir.Write("dat0001/dat00925.orv", PackOf(slices));
  dir.Write("dat0001/dat00927.orv", PackOf(singles));
  for (int n = 0; n <= 30; ++n) {
    char name[40];
    std::snprintf(name, sizeof name, "dat0001/dat00%d.orv", 824 + n);
    dir.Write(name, PackOf({"", OnePixelBmp(uint8_t(n), 1, 0)}));
    std::snprintf(name, sizeof name, "dat0001/dat60%d.orv", 824 + n);
    dir.Write(name, PackOf({"", OnePixelBmp(uint8_t(n), 2, 0)}));
    std::snprintf(name, sizeof name, "dat0001/dat00%d.orv", 724 + n);
    dir.Write(name, PackOf({"", OnePixelBmp(uint8_t(n), 3, 0)}));
    // The fog pictures are their packs' first members: green 5 medium, 6 low.
    std::snprintf(name, sizeof name, "dat0001/dat00%d.orv", 486 + n);
    dir.Write(name, PackOf({OnePixelBmp(uint8_t(n), 5, 0)}));
    std::snprintf(name, sizeof name, "dat0001/dat00%d.orv", 586 + n);
    dir.Write(name, PackOf({OnePixelBmp(uint8_t(n), 6, 0)}));
  }
  dir.Write("dat0001/dat00928.orv", PackOf({"", media::NebulaHaloEffectText()}));
  dir.Write("dat0001/dat00929.orv", PackOf({"", NebulaSliceModel(0)}));
  dir.Write("dat0001/dat00930.orv", PackOf({"", media::DepthOfFieldEffectText()}));
}

// The far galaxies' pack, whole: 16569 points at the Sun (never on the screen).
inline void WriteFarGalaxyFixturePack(const TempWorkdir& dir) {
  const std::string coordinates(16569 * 8, '\0'), brightness(16569 * 4, '\0');
  dir.Write("dat0001/dat00687.orv", PackOf({"", coordinates, coordinates, coordinates, brightness}));
}

}  // namespace testing_support
