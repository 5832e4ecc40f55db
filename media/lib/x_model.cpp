#include "media/lib/x_model.h"

#include <cmath>
#include <cstdio>
#include <numbers>

#include "media/lib/media_error.h"

namespace media {

namespace {

void Append(std::string& out, const char* format, double a, double b, double c, const char* end) {
  char line[128];
  std::snprintf(line, sizeof line, format, a, b, c, end);
  out += line;
}

const char kIdentity[] = "FrameTransformMatrix { 1.0,0.0,0.0,0.0, 0.0,1.0,0.0,0.0, 0.0,0.0,1.0,0.0, 0.0,0.0,0.0,1.0;; }\n";

}  // namespace

std::string DirectXModelText(const ModelMesh& mesh, int meshLimb) {
  size_t n = mesh.vertices.size();
  Check(!mesh.indices.empty() && mesh.indices.size() % 3 == 0, "a generated model without whole triangles");
  for (uint32_t i : mesh.indices) Check(i < n, "a generated model's index lies outside its vertices");
  std::string out = "xof 0303txt 0032\n";
  if (meshLimb == 1) out += std::string("Frame Root {\n") + kIdentity;
  out += std::string("Frame Body {\n") + kIdentity + "Mesh {\n" + std::to_string(n) + ";\n";
  for (size_t k = 0; k < n; ++k) {
    const ModelVertex& v = mesh.vertices[k];
    Append(out, "%.9g;%.9g;%.9g;%s", v.x, v.y, v.z, k + 1 < n ? ",\n" : ";\n");
  }
  size_t faces = mesh.indices.size() / 3;
  out += std::to_string(faces) + ";\n";
  for (size_t f = 0; f < faces; ++f)
    Append(out, "3;%.0f,%.0f,%.0f;%s", mesh.indices[3 * f], mesh.indices[3 * f + 1], mesh.indices[3 * f + 2],
           f + 1 < faces ? ",\n" : ";\n");
  out += "MeshNormals {\n" + std::to_string(n) + ";\n";
  for (size_t k = 0; k < n; ++k) {
    const ModelVertex& v = mesh.vertices[k];
    Append(out, "%.4g;%.4g;%.4g;%s", v.nx, v.ny, v.nz, k + 1 < n ? ",\n" : ";\n");
  }
  out += std::to_string(faces) + ";\n";
  for (size_t f = 0; f < faces; ++f)
    Append(out, "3;%.0f,%.0f,%.0f;%s", mesh.indices[3 * f], mesh.indices[3 * f + 1], mesh.indices[3 * f + 2],
           f + 1 < faces ? ",\n" : ";\n");
  out += "}\nMeshTextureCoords {\n" + std::to_string(n) + ";\n";
  for (size_t k = 0; k < n; ++k) {
    const ModelVertex& v = mesh.vertices[k];
    char line[64];
    std::snprintf(line, sizeof line, "%.5g;%.5g;%s", v.u, v.v, k + 1 < n ? ",\n" : ";\n");
    out += line;
  }
  out += "}\n}\n}\n";
  if (meshLimb == 1) out += "}\n";
  return out;
}

ModelMesh SphereMesh(float radius, int rings, int segments) {
  ModelMesh m;
  const double pi = std::numbers::pi;
  for (int r = 0; r <= rings; ++r) {
    double theta = pi * r / rings;
    for (int s = 0; s <= segments; ++s) {
      double phi = 2 * pi * s / segments;
      float nx = float(-std::sin(theta) * std::cos(phi)), ny = float(std::cos(theta)),
            nz = float(std::sin(theta) * std::sin(phi));
      m.vertices.push_back({radius * nx, radius * ny, radius * nz, nx, ny, nz, float(s) / segments, float(r) / rings});
    }
  }
  for (int r = 0; r < rings; ++r)
    for (int s = 0; s < segments; ++s) {
      uint32_t a = uint32_t(r * (segments + 1) + s), b = a + 1, c = a + uint32_t(segments + 1), d = c + 1;
      if (r > 0) m.indices.insert(m.indices.end(), {a, c, b});
      if (r < rings - 1) m.indices.insert(m.indices.end(), {b, c, d});
    }
  return m;
}

}  // namespace media
