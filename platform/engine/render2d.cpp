// The sprite steps and the particles of a camera's render.
//
// Contents: sprite quads; plans (what each shown sprite needs drawn); tiles of sprites drawn
// one to one; the kept background; the steps.
//
// A sprite drawn one to one (unturned, unstretched, on whole pixels) touches only the pixels
// it changes: a keyed sprite draws the 8 x 8 tiles of its image that hold a non-black pixel,
// since its black texels are discarded; an opaque sprite at full alpha that covers the whole
// target is a clear to black and its lit tiles, since its black texels draw black. A sprite
// at alpha 0, or a keyed one with nothing lit, draws nothing. When camera 0's background is
// one such covering sprite and nothing else drew into the back buffer since the last frame,
// the back buffer still holds last frame's picture of it: only the tiles whose pixels
// changed are drawn again (the marker overlay of an idle sky then draws almost nothing).
// Into the back buffer the covering sprite's tiles are written as memory (texel colour,
// alpha 1, exactly what the drawn sprite gives), which costs llvmpipe no triangles.
#include "platform/engine/render2d.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/engine/camera.h"
#include "platform/engine/display.h"
#include "platform/engine/frame_account.h"
#include "platform/engine/gl_context.h"
#include "platform/engine/images.h"
#include "platform/engine/immediate.h"
#include "platform/engine/particles.h"
#include "platform/engine/sprites.h"
#include "platform/engine/textures.h"

namespace {

using plat::ImageData;
using plat::ImageTiles;
using plat::SpriteState;
namespace immediate = plat::immediate;

std::vector<immediate::Draw> g_spriteDraws;
std::vector<immediate::Vertex> g_spriteVertices;
bool g_wholeLayers = false;  // debug: every sprite as one quad

// ---- Sprite quads ----

std::shared_ptr<ImageData> SpritePixels(const SpriteState& s) {
  std::shared_ptr<ImageData> pixels = s.pixels;
  if (!pixels) {
    const plat::ImageState* im = plat::Image(s.image);
    if (im) pixels = im->data;
  }
  if (!pixels || pixels->width <= 0 || pixels->height <= 0) return nullptr;
  return pixels;
}

immediate::Draw SpriteDraw(const SpriteState& s, std::shared_ptr<ImageData> pixels) {
  immediate::Draw draw;
  draw.primitive = immediate::Primitive::Triangles;
  draw.shading = s.transparent ? immediate::Shading::TextureKeyed : immediate::Shading::TextureOpaque;
  draw.image = std::move(pixels);
  draw.state.blend = true;
  draw.state.sourceBlend = 0x0302;  // GL_SRC_ALPHA
  draw.state.destBlend = 0x0303;    // GL_ONE_MINUS_SRC_ALPHA
  return draw;
}

uint32_t SpriteColour(const SpriteState& s) { return uint32_t(s.alpha) << 24 | 0x00FFFFFFu; }

// One quad: the sprite's size (or its image's), its pivot at (x, y), turned clockwise about
// the pivot. Corners are pixel edges, so an unturned, unstretched sprite puts texel (i, j)
// exactly on pixel (x - offsetX + i, y - offsetY + j).
bool SpriteQuad(const SpriteState& s, int x, int y, int tw, int th, immediate::Draw& draw, immediate::Vertex out[6]) {
  std::shared_ptr<ImageData> pixels = SpritePixels(s);
  if (!pixels) return false;
  double w = s.width > 0 ? s.width : pixels->width;
  double h = s.height > 0 ? s.height : pixels->height;
  double a = double(s.angle) * std::numbers::pi / 180.0;
  double c = std::cos(a), sn = std::sin(a);
  if (std::fabs(c) < 1e-12) c = 0;
  if (std::fabs(sn) < 1e-12) sn = 0;
  uint32_t colour = SpriteColour(s);
  auto corner = [&](double cx, double cy, float u, float v) {
    double px = cx - s.offsetX, py = cy - s.offsetY;
    double rx = px * c - py * sn, ry = px * sn + py * c;
    immediate::Vertex vx = immediate::EdgeVertex(float(x + rx), float(y + ry), 0.0f, colour, tw, th);
    vx.u = u;
    vx.v = v;
    return vx;
  };
  immediate::Vertex a0 = corner(0, 0, 0, 0), b = corner(w, 0, 1, 0), cc = corner(w, h, 1, 1), d = corner(0, h, 0, 1);
  out[0] = a0;
  out[1] = b;
  out[2] = cc;
  out[3] = a0;
  out[4] = cc;
  out[5] = d;
  draw = SpriteDraw(s, std::move(pixels));
  return true;
}

void AddWholeQuad(const SpriteState& s, int width, int height) {
  immediate::Draw draw;
  immediate::Vertex quad[6];
  if (!SpriteQuad(s, s.x, s.y, width, height, draw, quad)) return;
  draw.first = uint32_t(g_spriteVertices.size());
  draw.count = 6;
  g_spriteVertices.insert(g_spriteVertices.end(), quad, quad + 6);
  g_spriteDraws.push_back(std::move(draw));
}

// ---- Plans ----

enum class Plan {
  Nothing,  // alpha 0, or keyed with nothing lit
  Whole,    // one quad
  LitTiles, // keyed, one to one: the lit tiles
  Cover,    // opaque at full alpha, one to one, over the whole target: black, then the lit tiles
};

struct SpritePlan {
  Plan plan = Plan::Whole;
  int number = 0;
  const SpriteState* sprite = nullptr;
  std::shared_ptr<ImageData> image;
  int left = 0, top = 0;  // where texel (0, 0) lands
};

// Brings the image's tiles up to date; false when its pixels are not the picture (a camera
// draws it) or do not fit its size.
bool TilesReady(ImageData& im) {
  if (im.renderTarget || im.pixels.size() != size_t(im.width) * im.height) return false;
  plat::tiles::Track(im);
  plat::tiles::Update(im, plat::render::TextureFrame());
  return true;
}

SpritePlan PlanSprite(int number, const SpriteState& s, int width, int height) {
  SpritePlan p;
  p.number = number;
  p.sprite = &s;
  p.image = SpritePixels(s);
  if (!p.image) {
    p.plan = Plan::Nothing;
    return p;
  }
  if (g_wholeLayers) return p;
  ImageData& im = *p.image;
  if (s.alpha <= 0) {
    // Blended at alpha 0 it changes no pixel, keyed or not.
    p.plan = Plan::Nothing;
    return p;
  }
  bool oneToOne = (s.width <= 0 || s.width == im.width) && (s.height <= 0 || s.height == im.height) &&
                  std::fmod(double(s.angle), 360.0) == 0.0;
  if (!oneToOne && !s.transparent) return p;
  if (!TilesReady(im)) return p;
  if (s.transparent && im.tiles.litCount == 0) {
    p.plan = Plan::Nothing;  // every texel is keyed out, however it is stretched
    return p;
  }
  if (!oneToOne) return p;
  p.left = s.x - s.offsetX;
  p.top = s.y - s.offsetY;
  if (s.transparent) {
    p.plan = Plan::LitTiles;
  } else if (s.alpha >= 255 && p.left <= 0 && p.top <= 0 && p.left + im.width >= width && p.top + im.height >= height) {
    p.plan = Plan::Cover;
  }
  return p;
}

// ---- Tiles of sprites drawn one to one ----

// Quads over the chosen tiles of the image, tiles side by side in a row as one quad, clipped
// to the target. choose(tile) selects a tile.
template <class Choose>
void AddTiles(const SpritePlan& p, int width, int height, Choose&& choose) {
  ImageData& im = *p.image;
  const ImageTiles& t = im.tiles;
  immediate::Draw draw = SpriteDraw(*p.sprite, p.image);
  draw.first = uint32_t(g_spriteVertices.size());
  uint32_t colour = SpriteColour(*p.sprite);
  auto quad = [&](int x0, int y0, int x1, int y1) {  // texel edges
    int sx0 = std::max(p.left + x0, 0), sy0 = std::max(p.top + y0, 0);
    int sx1 = std::min(p.left + x1, width), sy1 = std::min(p.top + y1, height);
    if (sx0 >= sx1 || sy0 >= sy1) return;
    auto corner = [&](int sx, int sy) {
      immediate::Vertex v = immediate::EdgeVertex(float(sx), float(sy), 0.0f, colour, width, height);
      v.u = float(double(sx - p.left) / im.width);
      v.v = float(double(sy - p.top) / im.height);
      return v;
    };
    immediate::Vertex a = corner(sx0, sy0), b = corner(sx1, sy0), c = corner(sx1, sy1), d = corner(sx0, sy1);
    g_spriteVertices.insert(g_spriteVertices.end(), {a, b, c, a, c, d});
  };
  // The rows of tiles the target can show.
  int firstRow = std::max(0, -p.top >> ImageTiles::kShift);
  int lastRow = std::min(t.rows - 1, (height - 1 - p.top) >> ImageTiles::kShift);
  for (int ty = firstRow; ty <= lastRow; ++ty) {
    int run = -1;
    for (int tx = 0; tx <= t.columns; ++tx) {
      bool on = tx < t.columns && choose(ty * t.columns + tx);
      if (on && run < 0) run = tx;
      if (!on && run >= 0) {
        int y0 = ty << ImageTiles::kShift;
        quad(run << ImageTiles::kShift, y0, std::min(tx << ImageTiles::kShift, im.width),
             std::min(y0 + ImageTiles::kSize, im.height));
        run = -1;
      }
    }
  }
  draw.count = uint32_t(g_spriteVertices.size()) - draw.first;
  if (draw.count > 0) g_spriteDraws.push_back(std::move(draw));
}

void AddLitTiles(const SpritePlan& p, int width, int height) {
  const std::vector<uint8_t>& lit = p.image->tiles.lit;
  AddTiles(p, width, height, [&](int tile) { return lit[size_t(tile)] != 0; });
}

std::vector<uint32_t> g_run;

// The sky layer camera 0's background step adds, and whether the last one did.
const plat::render2d::BackgroundLayer* g_layer = nullptr;
bool g_layerDrawn = false;

// What the GL's blend of one added over the other gives in 8-bit colour: each channel's sum,
// at most 255.
uint32_t AddColours(uint32_t a, uint32_t b) {
  const uint32_t r = std::min<uint32_t>(255, (a >> 16 & 0xFF) + (b >> 16 & 0xFF));
  const uint32_t g = std::min<uint32_t>(255, (a >> 8 & 0xFF) + (b >> 8 & 0xFF));
  const uint32_t bl = std::min<uint32_t>(255, (a & 0xFF) + (b & 0xFF));
  return 0xFF000000u | r << 16 | g << 8 | bl;
}

// Whether the layer lights a pixel of the image's tile where the sprite puts it.
bool LayerLightsTile(const plat::render2d::BackgroundLayer& layer, const SpritePlan& p, int tile) {
  const ImageTiles& t = p.image->tiles;
  const int x0 = p.left + (tile % t.columns) * ImageTiles::kSize, y0 = p.top + (tile / t.columns) * ImageTiles::kSize;
  const int x1 = std::min(x0 + ImageTiles::kSize, layer.width), y1 = std::min(y0 + ImageTiles::kSize, layer.height);
  for (int ty = std::max(0, y0) >> ImageTiles::kShift; ty <= (y1 - 1) >> ImageTiles::kShift; ++ty)
    for (int tx = std::max(0, x0) >> ImageTiles::kShift; tx <= (x1 - 1) >> ImageTiles::kShift; ++tx)
      if (layer.lit[size_t(ty * layer.columns + tx)]) return true;
  return false;
}

// The covering sprite's image with the sky layer added, in the target's pixels, as the
// background step writes it: a still view writes the same sums frame after frame under what
// moves, so each tile is summed once while the image's tile, its place and the layer stay.
struct ComposedBackground {
  std::shared_ptr<ImageData> image;
  int left = 0, top = 0, width = 0, height = 0;
  uint64_t layer = 0;  // the layer's serial
  std::vector<uint32_t> pixels;
  std::vector<uint8_t> summed;  // by the image's tile
};
ComposedBackground g_composed;

// The image's tiles that changed are summed again when next written.
void ForgetComposedTiles(const ImageData& im, const std::vector<int>& tiles) {
  if (g_composed.image.get() != &im) return;
  for (int tile : tiles)
    if (tile >= 0 && size_t(tile) < g_composed.summed.size()) g_composed.summed[size_t(tile)] = 0;
}

// The sums of the image's tiles in the texel rectangle [x0, x1) x [y0, y1) (on the target).
void ComposeTiles(const SpritePlan& p, const plat::render2d::BackgroundLayer& layer, int x0, int y0, int x1, int y1) {
  const ImageData& im = *p.image;
  const ImageTiles& t = im.tiles;
  ComposedBackground& c = g_composed;
  if (c.image != p.image || c.left != p.left || c.top != p.top || c.width != layer.width || c.height != layer.height ||
      c.layer != layer.serial || c.summed.size() != size_t(t.Count())) {
    c = {p.image, p.left, p.top, layer.width, layer.height, layer.serial, std::move(c.pixels), std::move(c.summed)};
    c.pixels.resize(size_t(layer.width) * size_t(layer.height));
    c.summed.assign(size_t(t.Count()), 0);
  }
  for (int ty = y0 >> ImageTiles::kShift; ty <= (y1 - 1) >> ImageTiles::kShift; ++ty)
    for (int tx = x0 >> ImageTiles::kShift; tx <= (x1 - 1) >> ImageTiles::kShift; ++tx) {
      uint8_t& summed = c.summed[size_t(ty * t.columns + tx)];
      if (summed) continue;
      summed = 1;
      // The tile's texels that land on the target.
      const int cx0 = std::max(tx << ImageTiles::kShift, -p.left), cy0 = std::max(ty << ImageTiles::kShift, -p.top);
      const int cx1 = std::min({(tx + 1) << ImageTiles::kShift, im.width, layer.width - p.left});
      const int cy1 = std::min({(ty + 1) << ImageTiles::kShift, im.height, layer.height - p.top});
      for (int row = cy0; row < cy1; ++row) {
        const size_t at = size_t(p.top + row) * size_t(layer.width) + size_t(p.left + cx0);
        const uint32_t* from = &im.pixels[size_t(row) * im.width + cx0];
        const uint32_t* add = &layer.pixels[at];
        uint32_t* to = &c.pixels[at];
        for (int k = 0; k < cx1 - cx0; ++k) to[k] = AddColours(from[k], add[k]);
      }
    }
}

// The covering sprite's tiles written into the back buffer, tiles near each other in a row
// as one write, clipped to it; with a layer, the layer added.
void WriteTiles(const SpritePlan& p, int width, int height, std::vector<int>& tiles,
                const plat::render2d::BackgroundLayer* layer = nullptr) {
  ImageData& im = *p.image;
  const ImageTiles& t = im.tiles;
  if (layer) ForgetComposedTiles(im, t.redraw.list);
  g_run.resize(size_t(t.columns) * ImageTiles::kSize * ImageTiles::kSize);
  plat::tiles::ForEachRun(t, im.width, im.height, tiles, [&](int x, int y, int w, int h) {
    // Texel rectangle [x0, x1) x [y0, y1) that lands on the screen.
    int x0 = std::max(x, -p.left), y0 = std::max(y, -p.top);
    int x1 = std::min(x + w, width - p.left), y1 = std::min(y + h, height - p.top);
    if (x0 >= x1 || y0 >= y1) return;
    int w0 = x1 - x0;
    plat::account::Count(plat::account::Pass::Background, int64_t(w0) * (y1 - y0));
    if (layer) {
      ComposeTiles(p, *layer, x0, y0, x1, y1);
      plat::gl::WriteBackBuffer(p.left + x0, p.top + y0, w0, y1 - y0,
                                &g_composed.pixels[size_t(p.top + y0) * size_t(width) + size_t(p.left + x0)], width);
      return;
    }
    for (int row = y0; row < y1; ++row) {
      const uint32_t* from = &im.pixels[size_t(row) * im.width + x0];
      uint32_t* to = &g_run[size_t(row - y0) * w0];
      for (int k = 0; k < w0; ++k) to[k] = from[k] | 0xFF000000u;
    }
    plat::gl::WriteBackBuffer(p.left + x0, p.top + y0, w0, y1 - y0, g_run.data(), w0);
  });
}

// ---- The kept background ----

// What camera 0's background step drew last, when it was one covering sprite alone.
struct KeptBackground {
  bool valid = false;
  int sprite = 0;
  std::shared_ptr<ImageData> image;
  int left = 0, top = 0, width = 0, height = 0;
  uint64_t layer = 0;  // the serial of the sky layer added to it (0: none)
  bool Same(const SpritePlan& p, int w, int h, uint64_t withLayer) const {
    return valid && sprite == p.number && image == p.image && left == p.left && top == p.top && width == w &&
           height == h && layer == withLayer;
  }
};
KeptBackground g_kept;
bool g_lastStepKeepable = false;

// ---- The steps ----

std::vector<SpritePlan> g_plans;
std::vector<int> g_litList, g_keptTiles;

// background: a camera's background step (picture: what its target holds); else camera 0's
// sprites over the scene. Returns true when what it drew is one covering sprite alone.
bool DrawShownSprites(int width, int height, bool background, plat::render2d::Picture picture) {
  using plat::render2d::Picture;
  g_spriteDraws.clear();
  g_spriteVertices.clear();
  g_plans.clear();
  for (int n : plat::SpriteNumbers()) {
    const SpriteState* s = plat::Sprite(n);
    if (!s || !s->shown || s->pasteOnly) continue;
    SpritePlan p = PlanSprite(n, *s, width, height);
    if (p.plan == Plan::Nothing) continue;
    // A covering sprite hides everything drawn before it.
    if (p.plan == Plan::Cover) g_plans.clear();
    g_plans.push_back(std::move(p));
  }
  bool keepable = background && g_plans.size() == 1 && g_plans[0].plan == Plan::Cover;
  bool screen = background && picture != Picture::Other;
  // The sky layer goes under what the object pass draws only with the covering sprite alone
  // beneath it: the same sum of the two the object pass's blend would give.
  const plat::render2d::BackgroundLayer* layer =
      screen && keepable && g_layer && g_layer->width == width && g_layer->height == height ? g_layer : nullptr;
  if (screen) g_layerDrawn = layer != nullptr;
  if (keepable && picture == Picture::Kept && g_kept.Same(g_plans[0], width, height, layer ? layer->serial : 0)) {
    // The tiles that changed, and the image's tiles under what was drawn over the last
    // frame's background.
    const SpritePlan& p = g_plans[0];
    g_keptTiles = p.image->tiles.redraw.list;
    const ImageTiles& t = p.image->tiles;
    const int columns = plat::gl::WrittenTileColumns(), size = plat::gl::kWrittenTile;
    for (int tile : plat::gl::WrittenTiles()) {
      const int x0 = (tile % columns) * size - p.left, y0 = (tile / columns) * size - p.top;
      for (int ty = std::max(0, y0 >> ImageTiles::kShift); ty <= std::min(t.rows - 1, (y0 + size - 1) >> ImageTiles::kShift); ++ty)
        for (int tx = std::max(0, x0 >> ImageTiles::kShift); tx <= std::min(t.columns - 1, (x0 + size - 1) >> ImageTiles::kShift); ++tx)
          g_keptTiles.push_back(ty * t.columns + tx);
    }
    std::sort(g_keptTiles.begin(), g_keptTiles.end());
    g_keptTiles.erase(std::unique(g_keptTiles.begin(), g_keptTiles.end()), g_keptTiles.end());
    WriteTiles(p, width, height, g_keptTiles, layer);
  } else {
    for (const SpritePlan& p : g_plans) {
      if (p.plan == Plan::Cover) {
        {
          plat::account::Scope scope(plat::account::Pass::Clear);
          plat::account::Count(plat::account::Pass::Clear, int64_t(width) * height);
          plat::gl::NoteWrite();
          glDisable(GL_SCISSOR_TEST);
          glClearColor(0, 0, 0, 1);  // what its black texels draw
          glClear(GL_COLOR_BUFFER_BIT);
        }
        if (screen) {
          g_litList.clear();
          const std::vector<uint8_t>& lit = p.image->tiles.lit;
          for (int tile = 0; tile < p.image->tiles.Count(); ++tile)
            if (lit[size_t(tile)] || (layer && LayerLightsTile(*layer, p, tile))) g_litList.push_back(tile);
          WriteTiles(p, width, height, g_litList, layer);
        } else {
          AddLitTiles(p, width, height);
        }
      } else if (p.plan == Plan::LitTiles) {
        AddLitTiles(p, width, height);
      } else {
        AddWholeQuad(*p.sprite, width, height);
      }
    }
  }
  immediate::Execute(g_spriteDraws, g_spriteVertices, width, height);
  if (screen) {
    // Every tile of the covering sprite is on the screen as it is now.
    if (keepable) {
      ForgetComposedTiles(*g_plans[0].image, g_plans[0].image->tiles.redraw.list);
      g_plans[0].image->tiles.redraw.Clear();
    }
    g_kept = {};
    if (keepable) {
      const SpritePlan& p = g_plans[0];
      g_kept = {true, p.number, p.image, p.left, p.top, width, height, layer ? layer->serial : 0};
    }
  }
  return keepable;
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

void BackgroundStep(const CameraState& camera, int width, int height, Picture picture) {
  if (picture != Picture::Other) g_layerDrawn = false;
  bool keepable = camera.spritesAtBackground && DrawShownSprites(width, height, true, picture);
  if (picture != Picture::Other) g_lastStepKeepable = keepable;
}

bool BackgroundKeepable() { return g_lastStepKeepable; }

bool BackgroundCovers(const CameraState& camera, int width, int height) {
  if (!camera.spritesAtBackground) return false;
  for (int n : plat::SpriteNumbers()) {
    const SpriteState* s = plat::Sprite(n);
    if (s && s->shown && !s->pasteOnly && PlanSprite(n, *s, width, height).plan == Plan::Cover) return true;
  }
  return false;
}

void SetBackgroundLayer(const BackgroundLayer* layer) {
  g_layer = layer;
  if (!layer) g_layerDrawn = false;
}

bool BackgroundLayerDrawn() { return g_layerDrawn; }

void ParticleStep(int cameraNumber, const CameraState& camera, int width, int height) {
  if (cameraNumber == 0) DrawParticles(camera, width, height);
}

void OverlayStep(const CameraState& camera, int width, int height) {
  if (!camera.spritesAtBackground) DrawShownSprites(width, height, false, Picture::Other);
  immediate::Replay();
}

}  // namespace plat::render2d

namespace plat::debug {

void DrawWholeLayers(bool on) { g_wholeLayers = on; }

}  // namespace plat::debug
