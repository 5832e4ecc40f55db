#include "platform/engine/render2d.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "platform/engine/camera.h"
#include "platform/engine/display.h"
#include "platform/engine/images.h"
#include "platform/engine/immediate.h"
#include "platform/engine/particles.h"
#include "platform/engine/sprites.h"

namespace {

std::vector<plat::immediate::Draw> g_spriteDraws;
std::vector<plat::immediate::Vertex> g_spriteVertices;

// One quad: the sprite's size (or its image's), its pivot at (x, y), turned clockwise about
// the pivot. Corners are pixel edges, so an unturned, unstretched sprite puts texel (i, j)
// exactly on pixel (x - offsetX + i, y - offsetY + j).
bool SpriteQuad(const plat::SpriteState& s, int x, int y, int tw, int th, plat::immediate::Draw& draw,
                plat::immediate::Vertex out[6]) {
  std::shared_ptr<plat::ImageData> pixels = s.pixels;
  if (!pixels) {
    const plat::ImageState* im = plat::Image(s.image);
    if (im) pixels = im->data;
  }
  if (!pixels || pixels->width <= 0 || pixels->height <= 0) return false;
  double w = s.width > 0 ? s.width : pixels->width;
  double h = s.height > 0 ? s.height : pixels->height;
  double a = double(s.angle) * std::numbers::pi / 180.0;
  double c = std::cos(a), sn = std::sin(a);
  if (std::fabs(c) < 1e-12) c = 0;
  if (std::fabs(sn) < 1e-12) sn = 0;
  uint32_t colour = uint32_t(s.alpha) << 24 | 0x00FFFFFFu;
  auto corner = [&](double cx, double cy, float u, float v) {
    double px = cx - s.offsetX, py = cy - s.offsetY;
    double rx = px * c - py * sn, ry = px * sn + py * c;
    plat::immediate::Vertex vx = plat::immediate::EdgeVertex(float(x + rx), float(y + ry), 0.0f, colour, tw, th);
    vx.u = u;
    vx.v = v;
    return vx;
  };
  plat::immediate::Vertex a0 = corner(0, 0, 0, 0), b = corner(w, 0, 1, 0), cc = corner(w, h, 1, 1), d = corner(0, h, 0, 1);
  out[0] = a0;
  out[1] = b;
  out[2] = cc;
  out[3] = a0;
  out[4] = cc;
  out[5] = d;
  draw = {};
  draw.primitive = plat::immediate::Primitive::Triangles;
  draw.shading = s.transparent ? plat::immediate::Shading::TextureKeyed : plat::immediate::Shading::TextureOpaque;
  draw.image = std::move(pixels);
  draw.state.blend = true;
  draw.state.sourceBlend = 0x0302;  // GL_SRC_ALPHA
  draw.state.destBlend = 0x0303;    // GL_ONE_MINUS_SRC_ALPHA
  return true;
}

void DrawShownSprites(int width, int height) {
  g_spriteDraws.clear();
  g_spriteVertices.clear();
  for (int n : plat::SpriteNumbers()) {
    const plat::SpriteState* s = plat::Sprite(n);
    if (!s || !s->shown) continue;
    plat::immediate::Draw draw;
    plat::immediate::Vertex quad[6];
    if (!SpriteQuad(*s, s->x, s->y, width, height, draw, quad)) continue;
    draw.first = uint32_t(g_spriteVertices.size());
    draw.count = 6;
    g_spriteVertices.insert(g_spriteVertices.end(), quad, quad + 6);
    g_spriteDraws.push_back(std::move(draw));
  }
  plat::immediate::Execute(g_spriteDraws, g_spriteVertices, width, height);
}

}  // namespace

namespace plat {

void PasteSpriteIntoFrame(const SpriteState& s, int x, int y) {
  immediate::Draw draw;
  immediate::Vertex quad[6];
  if (SpriteQuad(s, x, y, eng::ScreenWidth(), eng::ScreenHeight(), draw, quad)) immediate::Add(draw, quad, 6);
}

}  // namespace plat

namespace plat::render2d {

void BackgroundStep(const CameraState& camera, int width, int height) {
  if (camera.spritesAtBackground) DrawShownSprites(width, height);
}

void ParticleStep(int cameraNumber, const CameraState& camera, int width, int height) {
  if (cameraNumber == 0) DrawParticles(camera, width, height);
}

void OverlayStep(const CameraState& camera, int width, int height) {
  if (!camera.spritesAtBackground) DrawShownSprites(width, height);
  immediate::Replay();
}

}  // namespace plat::render2d
