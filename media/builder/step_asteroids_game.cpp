// The asteroids game's packs, from stellarium-data's small bodies:
//   dat60113: the rock pictures (Ida, Gaspra, Phobos, Deimos at 512 px, each grey and
//   reddish, in the loader's order) and their four normal maps;
//   dat60114: the rock models, centred at radius 1 (Ida, Gaspra, Phobos, Deimos, Prometheus,
//   then Ida again);
//   dat60115: each of the five rocks cut by two planes through its centre into four closed
//   pieces, limbs 1 to 4 under an empty limb 0.
// Every pack's first member is an empty placeholder that the loaders step over.
#include <array>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "media/builder/steps.h"
#include "media/lib/body_maps.h"
#include "media/lib/media_error.h"
#include "media/lib/obj_reader.h"
#include "media/lib/pack_writer.h"
#include "media/lib/pictures.h"
#include "media/lib/x_model.h"

namespace media {

namespace {

constexpr int kRockSize = 512;
constexpr std::size_t kMaxTriangles = 2000;
constexpr int kPieces = 4;

// The brightness as grey, or tinted towards rust.
Picture Toned(const Picture& p, bool reddish) {
  Picture out = BlankPicture(p.width, p.height);
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) {
      const double l = Luminance(p, x, y) * 255;
      if (reddish)
        PutPixel(out, x, y, l * 1.0, l * 0.78, l * 0.62);
      else
        PutPixel(out, x, y, l, l, l);
    }
  return out;
}

// The piece of the mesh whose triangles' centres lie in quadrant q of the x and z planes,
// closed by a fan from the centre over its open edges.
ModelMesh Piece(const ModelMesh& mesh, int q) {
  const double sx = q & 1 ? 1 : -1, sz = q & 2 ? 1 : -1;
  ModelMesh piece;
  std::map<uint32_t, uint32_t> kept;
  auto keep = [&](uint32_t i) {
    auto [at, fresh] = kept.emplace(i, uint32_t(piece.vertices.size()));
    if (fresh) piece.vertices.push_back(mesh.vertices[i]);
    return at->second;
  };
  for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
    double cx = 0, cz = 0;
    for (int k = 0; k < 3; ++k) {
      cx += mesh.vertices[mesh.indices[t + k]].x;
      cz += mesh.vertices[mesh.indices[t + k]].z;
    }
    if (cx * sx < 0 || cz * sz < 0 || (cx == 0 && sx < 0) || (cz == 0 && sz < 0)) continue;
    for (int k = 0; k < 3; ++k) piece.indices.push_back(keep(mesh.indices[t + k]));
  }
  // Edges by position, so that vertices split at texture seams still join.
  std::map<std::pair<std::array<float, 3>, std::array<float, 3>>, int> edges;
  auto at = [&](uint32_t i) {
    const ModelVertex& v = piece.vertices[i];
    return std::array<float, 3>{v.x, v.y, v.z};
  };
  const std::size_t surface = piece.indices.size();
  for (std::size_t t = 0; t < surface; t += 3)
    for (int k = 0; k < 3; ++k) ++edges[{at(piece.indices[t + k]), at(piece.indices[t + (k + 1) % 3])}];
  const uint32_t centre = uint32_t(piece.vertices.size());
  piece.vertices.push_back({0, 0, 0, float(-sx), 0, float(-sz), 0.5f, 0.5f});
  for (std::size_t t = 0; t < surface; t += 3)
    for (int k = 0; k < 3; ++k) {
      const uint32_t a = piece.indices[t + k], b = piece.indices[t + (k + 1) % 3];
      if (edges.count({at(b), at(a)})) continue;  // shared with a neighbour
      piece.indices.insert(piece.indices.end(), {b, a, centre});
    }
  return piece;
}

ModelMesh Rock(const std::filesystem::path& models, const char* file) {
  ModelMesh mesh = SimplifiedMesh(ReadObjModel(models / file), kMaxTriangles);
  CentreMesh(mesh, 1);
  return mesh;
}

}  // namespace

void WriteAsteroidsGamePacks(BuildContext& context) {
  const std::filesystem::path textures = context.data.stellariumData / "textures";
  const std::filesystem::path models = context.data.stellariumData / "models";
  if (!std::filesystem::exists(textures / "ida.png") || !std::filesystem::exists(models / "243ida_MLfix.obj")) {
    std::printf("orvex_media: %s has no small-body pictures or models: the asteroids game's packs are not written\n",
                context.data.stellariumData.string().c_str());
    return;
  }
  // Maps 4, 3, 24 and 25 of the loader are Ida, Gaspra, Phobos and Deimos.
  Picture maps[4];
  const char* sources[4] = {"ida.png", "gaspra.png", "phobos.png", "deimos.png"};
  for (int k = 0; k < 4; ++k) maps[k] = AreaResampled(ReadPicture(textures / sources[k]), kRockSize, kRockSize);
  const std::pair<int, bool> order[8] = {{0, false}, {1, true}, {2, false}, {3, true},
                                         {0, true},  {1, false}, {2, true}, {3, false}};
  std::vector<std::string> pictures{""};
  for (auto [map, reddish] : order) pictures.push_back(PngBytes(Toned(maps[map], reddish)));
  for (const Picture& m : maps) pictures.push_back(PngBytes(NormalMapFromHeight(Toned(m, false), NormalStrengthFor(kRockSize))));
  WriteNumberedPack(context, 60113, pictures);

  const char* shapes[5] = {"243ida_MLfix.obj", "951gaspra_MLfix.obj", "m1phobos.obj.gz", "m2deimos.obj.gz",
                           "s16prometheus_MLfix.obj"};
  std::vector<ModelMesh> rocks;
  for (const char* shape : shapes) rocks.push_back(Rock(models, shape));
  std::vector<std::string> whole{""};
  for (int n = 0; n < 6; ++n) whole.push_back(DirectXModelText(rocks[size_t(n % 5)], 0));
  WriteNumberedPack(context, 60114, whole);

  std::vector<std::string> cut{""};
  for (const ModelMesh& rock : rocks) {
    std::vector<ModelFrame> frames;
    for (int q = 0; q < kPieces; ++q) {
      ModelFrame f;
      f.name = "piece" + std::to_string(q + 1);
      f.mesh = Piece(rock, q);
      Check(!f.mesh.indices.empty(), "every piece of a cut rock must hold triangles");
      frames.push_back(std::move(f));
    }
    Check(frames.size() == kPieces, "a cut rock must have exactly 5 limbs");
    cut.push_back(DirectXFramesText(frames));
  }
  WriteNumberedPack(context, 60115, cut);
}

}  // namespace media
