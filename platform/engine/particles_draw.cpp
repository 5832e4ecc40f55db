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

// All four corners beyond one side of the view volume (reversed Z keeps 0 <= z <= w): the
// billboard gives no fragment, and is left out.
bool OutsideView(const plat::immediate::Vertex q[4]) {
  auto all = [&](auto beyond) { return beyond(q[0]) && beyond(q[1]) && beyond(q[2]) && beyond(q[3]); };
  using V = plat::immediate::Vertex;
  return all([](const V& v) { return v.x > v.w; }) || all([](const V& v) { return v.x < -v.w; }) ||
         all([](const V& v) { return v.y > v.w; }) || all([](const V& v) { return v.y < -v.w; }) ||
         all([](const V& v) { return v.z > v.w; }) || all([](const V& v) { return v.z < 0; });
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
  immediate::ClipMatrix vp =
      immediate::MakeClipMatrix(Mat4{}, CameraViewMatrix(camera), CameraProjectionMatrix(camera));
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
        double ox = (right[0] * sx[k] + up[0] * sy[k]) * half, oy = (right[1] * sx[k] + up[1] * sy[k]) * half,
               oz = (right[2] * sx[k] + up[2] * sy[k]) * half;
        q[k] = immediate::ClipVertex(vp, p.x + ox, p.y + oy, p.z + oz, colour);
        q[k].u = us[k];
        q[k].v = vs[k];
      }
      if (OutsideView(q)) continue;
      g_vertices.insert(g_vertices.end(), {q[0], q[1], q[2], q[0], q[2], q[3]});
    }
    draw.count = uint32_t(g_vertices.size()) - draw.first;
    if (draw.count > 0) g_draws.push_back(std::move(draw));
  }
  immediate::Execute(g_draws, g_vertices, width, height);
}

}  // namespace plat
