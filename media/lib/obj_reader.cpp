#include "media/lib/obj_reader.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "media/lib/files.h"
#include "media/lib/media_error.h"

namespace media {

namespace {

void FaceNormals(ModelMesh& mesh);

struct Corner {
  int v, t, n;
  bool operator<(const Corner& o) const { return std::tie(v, t, n) < std::tie(o.v, o.t, o.n); }
};

// "7/3/2", "7//2", "7/3" or "7", 1-based or negative from the end; -1 where absent.
Corner ParseCorner(const std::string& text, int positions, int uvs, int normals) {
  int parts[3] = {0, 0, 0};
  std::size_t at = 0;
  for (int k = 0; k < 3 && at <= text.size(); ++k) {
    std::size_t slash = text.find('/', at);
    std::string part = text.substr(at, slash == std::string::npos ? std::string::npos : slash - at);
    parts[k] = part.empty() ? 0 : std::atoi(part.c_str());
    if (slash == std::string::npos) break;
    at = slash + 1;
  }
  auto index = [](int i, int count) { return i > 0 ? i - 1 : i < 0 ? count + i : -1; };
  return {index(parts[0], positions), index(parts[1], uvs), index(parts[2], normals)};
}

}  // namespace

ModelMesh ReadObjModel(const std::filesystem::path& path) {
  std::string text = ReadWholeFile(path);
  if (path.extension() == ".gz") text = Gunzipped(text, path.string());
  std::vector<float> v, t, n;
  ModelMesh mesh;
  std::map<Corner, uint32_t> corners;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::string key;
    words >> key;
    if (key == "v") {
      float x, y, z;
      words >> x >> y >> z;
      v.insert(v.end(), {x, y, -z});
    } else if (key == "vt") {
      float a, b;
      words >> a >> b;
      t.insert(t.end(), {a, 1 - b});
    } else if (key == "vn") {
      float x, y, z;
      words >> x >> y >> z;
      n.insert(n.end(), {x, y, -z});
    } else if (key == "f") {
      std::vector<uint32_t> polygon;
      for (std::string word; words >> word;) {
        Corner c = ParseCorner(word, int(v.size() / 3), int(t.size() / 2), int(n.size() / 3));
        Check(c.v >= 0 && size_t(c.v) < v.size() / 3, path.string() + ": a face names a vertex it lacks");
        auto [it, fresh] = corners.emplace(c, uint32_t(mesh.vertices.size()));
        if (fresh) {
          ModelVertex mv{v[size_t(c.v) * 3], v[size_t(c.v) * 3 + 1], v[size_t(c.v) * 3 + 2], 0, 0, 0, 0, 0};
          if (c.t >= 0 && size_t(c.t) < t.size() / 2) mv.u = t[size_t(c.t) * 2], mv.v = t[size_t(c.t) * 2 + 1];
          if (c.n >= 0 && size_t(c.n) < n.size() / 3)
            mv.nx = n[size_t(c.n) * 3], mv.ny = n[size_t(c.n) * 3 + 1], mv.nz = n[size_t(c.n) * 3 + 2];
          mesh.vertices.push_back(mv);
        }
        polygon.push_back(it->second);
      }
      // A fan, each triangle's winding turned for the left-handed frame.
      for (std::size_t k = 2; k < polygon.size(); ++k)
        mesh.indices.insert(mesh.indices.end(), {polygon[0], polygon[k], polygon[k - 1]});
    }
  }
  Check(!mesh.indices.empty(), path.string() + " holds no faces");
  if (n.empty()) FaceNormals(mesh);
  return mesh;
}

namespace {

void FaceNormals(ModelMesh& mesh) {
  for (ModelVertex& p : mesh.vertices) p.nx = p.ny = p.nz = 0;
  {
    for (std::size_t f = 0; f + 2 < mesh.indices.size(); f += 3) {
      ModelVertex& a = mesh.vertices[mesh.indices[f]];
      ModelVertex& b = mesh.vertices[mesh.indices[f + 1]];
      ModelVertex& c = mesh.vertices[mesh.indices[f + 2]];
      float ux = b.x - a.x, uy = b.y - a.y, uz = b.z - a.z, wx = c.x - a.x, wy = c.y - a.y, wz = c.z - a.z;
      float fx = uy * wz - uz * wy, fy = uz * wx - ux * wz, fz = ux * wy - uy * wx;
      for (ModelVertex* p : {&a, &b, &c}) p->nx += fx, p->ny += fy, p->nz += fz;
    }
    for (ModelVertex& p : mesh.vertices) {
      float l = std::sqrt(p.nx * p.nx + p.ny * p.ny + p.nz * p.nz);
      if (l > 0) p.nx /= l, p.ny /= l, p.nz /= l;
    }
  }
}

}  // namespace

ModelMesh SimplifiedMesh(const ModelMesh& mesh, std::size_t maxTriangles) {
  if (mesh.indices.size() / 3 <= maxTriangles) return mesh;
  float lo[3] = {1e30f, 1e30f, 1e30f}, hi[3] = {-1e30f, -1e30f, -1e30f};
  for (const ModelVertex& p : mesh.vertices) {
    const float c[3] = {p.x, p.y, p.z};
    for (int k = 0; k < 3; ++k) lo[k] = std::min(lo[k], c[k]), hi[k] = std::max(hi[k], c[k]);
  }
  float extent = std::max({hi[0] - lo[0], hi[1] - lo[1], hi[2] - lo[2], 1e-6f});
  for (int cells = 256; cells >= 4; cells = cells * 7 / 8) {
    ModelMesh out;
    std::map<std::tuple<int, int, int>, uint32_t> cellVertex;
    std::vector<uint32_t> remap(mesh.vertices.size());
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
      const ModelVertex& p = mesh.vertices[i];
      auto cell = [&](float v, int k) { return int((v - lo[k]) / extent * float(cells)); };
      auto [it, fresh] = cellVertex.emplace(std::make_tuple(cell(p.x, 0), cell(p.y, 1), cell(p.z, 2)),
                                            uint32_t(out.vertices.size()));
      if (fresh) out.vertices.push_back(p);
      remap[i] = it->second;
    }
    for (std::size_t f = 0; f + 2 < mesh.indices.size(); f += 3) {
      uint32_t a = remap[mesh.indices[f]], b = remap[mesh.indices[f + 1]], c = remap[mesh.indices[f + 2]];
      if (a != b && b != c && a != c) out.indices.insert(out.indices.end(), {a, b, c});
    }
    if (out.indices.size() / 3 <= maxTriangles && !out.indices.empty()) {
      FaceNormals(out);
      return out;
    }
  }
  return mesh;
}

void CentreMesh(ModelMesh& mesh, double meanRadius) {
  double c[3] = {0, 0, 0};
  for (const ModelVertex& p : mesh.vertices) c[0] += p.x, c[1] += p.y, c[2] += p.z;
  double count = double(mesh.vertices.size());
  for (double& k : c) k /= count;
  double mean = 0;
  for (const ModelVertex& p : mesh.vertices) mean += std::sqrt((p.x - c[0]) * (p.x - c[0]) + (p.y - c[1]) * (p.y - c[1]) + (p.z - c[2]) * (p.z - c[2]));
  mean /= count;
  Check(mean > 0, "a model without extent cannot be scaled");
  double s = meanRadius / mean;
  for (ModelVertex& p : mesh.vertices) {
    p.x = float((p.x - c[0]) * s);
    p.y = float((p.y - c[1]) * s);
    p.z = float((p.z - c[2]) * s);
  }
}

}  // namespace media
