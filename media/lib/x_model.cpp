#include "media/lib/x_model.h"

#include <cmath>
#include <utility>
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

// One frame's mesh block (from "Mesh {" to its closing brace).
std::string MeshBlock(const ModelMesh& mesh) {
  size_t n = mesh.vertices.size();
  Check(!mesh.indices.empty() && mesh.indices.size() % 3 == 0, "a generated model without whole triangles");
  for (uint32_t i : mesh.indices) Check(i < n, "a generated model's index lies outside its vertices");
  std::string out = "Mesh {\n" + std::to_string(n) + ";\n";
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
  out += "}\n}\n";
  return out;
}

// A number with a decimal point: the text reader takes "0," as no number within a list.
std::string Real(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", v);
  std::string t = text;
  if (t.find_first_of(".en") == std::string::npos) t += ".0";
  return t;
}

std::string Translation(float x, float y, float z) {
  return "FrameTransformMatrix { 1.0,0.0,0.0,0.0, 0.0,1.0,0.0,0.0, 0.0,0.0,1.0,0.0, " + Real(x) + "," + Real(y) + "," +
         Real(z) + ",1.0;; }\n";
}

}  // namespace

std::string DirectXModelText(const ModelMesh& mesh, int meshLimb) {
  std::string out = "xof 0303txt 0032\n";
  if (meshLimb == 1) out += std::string("Frame Root {\n") + kIdentity;
  out += std::string("Frame Body {\n") + kIdentity + MeshBlock(mesh) + "}\n";
  if (meshLimb == 1) out += "}\n";
  return out;
}

std::string DirectXFramesText(const std::vector<ModelFrame>& frames) {
  std::string out = std::string("xof 0303txt 0032\nFrame Root {\n") + kIdentity;
  for (const ModelFrame& f : frames) {
    Check(!f.name.empty() && f.name.find_first_of(" {};,\"") == std::string::npos, "a generated frame's name");
    out += "Frame " + f.name + " {\n" + Translation(f.x, f.y, f.z) + MeshBlock(f.mesh) + "}\n";
  }
  out += "}\n";
  std::string animations;
  for (const ModelFrame& f : frames) {
    if (f.keys.empty()) continue;
    animations += "Animation {\n{" + f.name + "}\nAnimationKey {\n2;\n" + std::to_string(f.keys.size()) + ";\n";
    for (size_t k = 0; k < f.keys.size(); ++k) {
      animations += std::to_string(k) + ";3;" + Real(f.keys[k][0]) + "," + Real(f.keys[k][1]) + "," +
                    Real(f.keys[k][2]) + ";;" + (k + 1 < f.keys.size() ? ",\n" : ";\n");
    }
    animations += "}\n}\n";
  }
  if (!animations.empty()) out += "AnimationSet Lift {\n" + animations + "}\n";
  return out;
}

ModelMesh BoxMesh(float width, float height, float depth) {
  const float h[3] = {width / 2, height / 2, depth / 2};
  ModelMesh m;
  // Each face: its normal axis and sign, and the two axes across it.
  for (int axis = 0; axis < 3; ++axis)
    for (int sign : {-1, 1}) {
      int a = (axis + 1) % 3, b = (axis + 2) % 3;
      if (sign < 0) std::swap(a, b);
      uint32_t first = uint32_t(m.vertices.size());
      for (int corner = 0; corner < 4; ++corner) {
        float p[3], n[3] = {0, 0, 0};
        n[axis] = float(sign);
        p[axis] = sign * h[axis];
        float ua = (corner == 1 || corner == 2) ? 1.0f : -1.0f, ub = corner >= 2 ? 1.0f : -1.0f;
        p[a] = ua * h[a];
        p[b] = ub * h[b];
        m.vertices.push_back({p[0], p[1], p[2], n[0], n[1], n[2], (ua + 1) / 2, (1 - ub) / 2});
      }
      // Clockwise seen from outside in the left-handed frame.
      m.indices.insert(m.indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    }
  return m;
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
