// Particle billboards: squares facing the camera (its right and up axes), transformed on
// the CPU in double into reversed-Z clip space, depth-tested against the camera's objects
// without writing depth.
#include <epoxy/gl.h>

#include <algorithm>

#include "platform/engine/camera.h"
#include "platform/engine/images.h"
#include "platform/engine/immediate.h"
#include "platform/engine/particles.h"

namespace {

std::vector<plat::immediate::Draw> g_draws;
std::vector<plat::immediate::Vertex> g_vertices;

struct DMat {
  double m[4][4];
};

DMat ViewProjection(const plat::CameraState& camera) {
  plat::Mat4 v = plat::CameraViewMatrix(camera), p = plat::CameraProjectionMatrix(camera);
  DMat r{};
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      double s = 0;
      for (int k = 0; k < 4; ++k) s += double(v.m[i][k]) * double(p.m[k][j]);
      r.m[i][j] = s;
    }
  return r;
}

void Blend(int ghostMode, plat::immediate::State& s) {
  s.blend = true;
  switch (ghostMode) {
    case 0: s.sourceBlend = GL_ONE, s.destBlend = GL_ONE; break;
    case 1: s.sourceBlend = GL_ONE, s.destBlend = GL_ONE_MINUS_SRC_COLOR; break;
    case 2: s.sourceBlend = GL_SRC_ALPHA, s.destBlend = GL_ONE; break;
    default: s.sourceBlend = GL_SRC_ALPHA, s.destBlend = GL_ONE_MINUS_SRC_ALPHA; break;
  }
}

}  // namespace

namespace plat {

void DrawParticles(const CameraState& camera, int width, int height) {
  g_draws.clear();
  g_vertices.clear();
  DMat vp = ViewProjection(camera);
  Mat4 r = CameraRotation(camera);
  // The camera's right and up axes in world space are the first two rows of its rotation.
  const double right[3] = {r.m[0][0], r.m[0][1], r.m[0][2]}, up[3] = {r.m[1][0], r.m[1][1], r.m[1][2]};
  const double sx[4] = {-1, 1, 1, -1}, sy[4] = {1, 1, -1, -1};
  const float us[4] = {0, 1, 1, 0}, vs[4] = {0, 0, 1, 1};
  Viewport view = CameraViewport(camera);
  for (auto& [number, e] : Emitters()) {
    if (!e.shown || e.particles.empty()) continue;
    immediate::Draw draw;
    draw.primitive = immediate::Primitive::Triangles;
    const ImageState* im = Image(e.image);
    draw.image = im ? im->data : nullptr;
    draw.shading = draw.image ? immediate::Shading::Texture : immediate::Shading::Colour;
    Blend(e.ghostMode, draw.state);
    draw.state.depthTest = true;
    draw.state.depthWrite = false;
    draw.state.viewport = {view.x, view.y, view.width, view.height};
    draw.first = uint32_t(g_vertices.size());
    int life = std::max(1, e.life);
    double half = double(e.size) * 0.5;
    for (const Particle& p : e.particles) {
      uint32_t alpha = uint32_t(255.0 * (1.0 - double(p.age) / double(life)) + 0.5);
      uint32_t colour = std::min(alpha, 255u) << 24 | 0x00FFFFFFu;
      immediate::Vertex q[4];
      for (int k = 0; k < 4; ++k) {
        double w[3];
        for (int a = 0; a < 3; ++a) w[a] = (a == 0 ? p.x : a == 1 ? p.y : p.z) + (right[a] * sx[k] + up[a] * sy[k]) * half;
        double cl[4];
        for (int j = 0; j < 4; ++j) cl[j] = w[0] * vp.m[0][j] + w[1] * vp.m[1][j] + w[2] * vp.m[2][j] + vp.m[3][j];
        q[k].x = float(cl[0]);
        q[k].y = float(cl[1]);
        q[k].z = float(cl[3] - cl[2]);  // reversed Z
        q[k].w = float(cl[3]);
        q[k].u = us[k];
        q[k].v = vs[k];
        q[k].colour = colour;
      }
      g_vertices.insert(g_vertices.end(), {q[0], q[1], q[2], q[0], q[2], q[3]});
    }
    draw.count = uint32_t(g_vertices.size()) - draw.first;
    g_draws.push_back(std::move(draw));
  }
  immediate::Execute(g_draws, g_vertices, width, height);
}

}  // namespace plat
