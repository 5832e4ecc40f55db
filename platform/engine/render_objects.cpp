// The object pass: culling in double, the pass order, GL state per object and effect pass,
// the built-in uniforms, and vertex buffers uploaded lazily from the meshes.
//
// Contents: matrices in double; mesh buffers; the draw list (pass classes, lights, texture
// units); drawing limbs (records, batches of instances, Issue); DrawObjects.
#include "platform/engine/render_objects.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/engine/effects.h"
#include "platform/engine/frame_account.h"
#include "platform/engine/gl_context.h"
#include "platform/engine/lights.h"
#include "platform/engine/render.h"
#include "platform/engine/render_programs.h"
#include "platform/engine/side_split.h"
#include "platform/engine/textures.h"
#include "platform/engine/timing.h"

namespace plat::render {

namespace {


// ---- matrices in double ------------------------------------------------------------------

void ToFloat(const DMat4& d, float out[16]) {
  for (int i = 0; i < 16; ++i) out[i] = float(d.m[i / 4][i % 4]);
}

DMat4 Transposed(const DMat4& a) {
  DMat4 r;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) r.m[i][j] = a.m[j][i];
  return r;
}

double Determinant3(const DMat4& a) {
  return a.m[0][0] * (a.m[1][1] * a.m[2][2] - a.m[1][2] * a.m[2][1]) -
         a.m[0][1] * (a.m[1][0] * a.m[2][2] - a.m[1][2] * a.m[2][0]) +
         a.m[0][2] * (a.m[1][0] * a.m[2][1] - a.m[1][1] * a.m[2][0]);
}

void TransformPoint(const DMat4& m, const Vec3& p, double out[3]) {
  for (int j = 0; j < 3; ++j) out[j] = p.x * m.m[0][j] + p.y * m.m[1][j] + p.z * m.m[2][j] + m.m[3][j];
}

double MaxAxisScale(const DMat4& m) {
  double best = 0;
  for (int i = 0; i < 3; ++i)
    best = std::max(best, std::sqrt(m.m[i][0] * m.m[i][0] + m.m[i][1] * m.m[i][1] + m.m[i][2] * m.m[i][2]));
  return best;
}

// Frustum planes (a, b, c, d) with a · x + b · y + c · z + d >= 0 inside, from the Direct3D
// view-projection (row vectors, z in [0, 1]).
struct Frustum {
  double plane[6][4];
  bool Outside(const double c[3], double r) const {
    for (const auto& p : plane)
      if (p[0] * c[0] + p[1] * c[1] + p[2] * c[2] + p[3] < -r) return true;
    return false;
  }
};

Frustum MakeFrustum(const DMat4& vp) {
  Frustum f;
  auto column = [&](int j, double out[4]) {
    for (int i = 0; i < 4; ++i) out[i] = vp.m[i][j];
  };
  double c0[4], c1[4], c2[4], c3[4];
  column(0, c0);
  column(1, c1);
  column(2, c2);
  column(3, c3);
  for (int i = 0; i < 4; ++i) {
    f.plane[0][i] = c3[i] + c0[i];
    f.plane[1][i] = c3[i] - c0[i];
    f.plane[2][i] = c3[i] + c1[i];
    f.plane[3][i] = c3[i] - c1[i];
    f.plane[4][i] = c2[i];
    f.plane[5][i] = c3[i] - c2[i];
  }
  for (auto& p : f.plane) {
    double len = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
    if (len > 0)
      for (double& v : p) v /= len;
  }
  return f;
}

// ---- mesh buffers ------------------------------------------------------------------------

// One buffer with the streams one after another, so a position edit is one sub-update.
struct Layout {
  size_t positions = 0, normals = 0, colours = 0, uv0 = 0, uv1 = 0, total = 0;
};

Layout LayoutOf(const Mesh& m) {
  Layout l;
  size_t n = m.positions.size();
  l.positions = 0;
  l.normals = n * 12;
  l.colours = l.normals + m.normals.size() * 12;
  l.uv0 = l.colours + m.colours.size() * 4;
  l.uv1 = l.uv0 + m.uv0.size() * 8;
  l.total = l.uv1 + m.uv1.size() * 8;
  return l;
}

bool EnsureMesh(Mesh& m) {
  if (m.positions.empty()) return false;
  gpu::MeshHandle& h = m.gpu;
  if (!h.Live()) {
    gpu::Release(h);
    glGenVertexArrays(1, &h.vao);
    glGenBuffers(1, &h.vertexBuffer);
    glGenBuffers(1, &h.indexBuffer);
    h.generation = gpu::ContextGeneration();
  }
  if (h.uploadedVersion == m.version && h.uploadedPositionsVersion == m.positionsVersion) return true;
  glBindVertexArray(h.vao);
  glBindBuffer(GL_ARRAY_BUFFER, h.vertexBuffer);
  Layout l = LayoutOf(m);
  if (h.uploadedVersion != m.version) {
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(l.total), nullptr, GL_DYNAMIC_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, GLintptr(l.positions), GLsizeiptr(m.positions.size() * 12), m.positions.data());
    if (!m.normals.empty()) glBufferSubData(GL_ARRAY_BUFFER, GLintptr(l.normals), GLsizeiptr(m.normals.size() * 12), m.normals.data());
    if (!m.colours.empty()) glBufferSubData(GL_ARRAY_BUFFER, GLintptr(l.colours), GLsizeiptr(m.colours.size() * 4), m.colours.data());
    if (!m.uv0.empty()) glBufferSubData(GL_ARRAY_BUFFER, GLintptr(l.uv0), GLsizeiptr(m.uv0.size() * 8), m.uv0.data());
    if (!m.uv1.empty()) glBufferSubData(GL_ARRAY_BUFFER, GLintptr(l.uv1), GLsizeiptr(m.uv1.size() * 8), m.uv1.data());
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 0, reinterpret_cast<void*>(l.positions));
    // Missing streams read constants: normal +y, white, texture coordinates 0 (or set 0 for set 1).
    if (!m.normals.empty()) {
      glEnableVertexAttribArray(1);
      glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 0, reinterpret_cast<void*>(l.normals));
    } else {
      glDisableVertexAttribArray(1);
      glVertexAttrib3f(1, 0, 1, 0);
    }
    size_t uv1 = !m.uv1.empty() ? l.uv1 : l.uv0;
    if (!m.uv0.empty()) {
      glEnableVertexAttribArray(2);
      glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, 0, reinterpret_cast<void*>(l.uv0));
      glEnableVertexAttribArray(3);
      glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, 0, reinterpret_cast<void*>(uv1));
    } else {
      glDisableVertexAttribArray(2);
      glDisableVertexAttribArray(3);
      glVertexAttrib2f(2, 0, 0);
      glVertexAttrib2f(3, 0, 0);
    }
    if (!m.colours.empty()) {
      glEnableVertexAttribArray(4);
      // 0xAARRGGBB words are B, G, R, A in memory: GL_BGRA reads them as RGBA.
      glVertexAttribPointer(4, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, 0, reinterpret_cast<void*>(l.colours));
    } else {
      glDisableVertexAttribArray(4);
      glVertexAttrib4f(4, 1, 1, 1, 1);
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, h.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(m.indices.size() * 4), m.indices.empty() ? nullptr : m.indices.data(),
                 GL_DYNAMIC_DRAW);
  } else {
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(m.positions.size() * 12), m.positions.data());
  }
  h.uploadedVersion = m.version;
  h.uploadedPositionsVersion = m.positionsVersion;
  return true;
}

// ---- the draw list -----------------------------------------------------------------------

// kScreen: the screen quads, over everything else. kUnder: what a lone camera drew, drawn into
// depth alone beneath its picture quad (kPicture) when its depth cannot be copied.
enum PassClass { kUnder, kPicture, kOpaque, kBlend, kBlend2, kGhost, kLate, kScreen, kPassCount };

struct Item {
  ObjectState* object;
  int number;
  DMat4 world;
  double distance;
  double centre[3];
  double radius;
};

std::vector<Item> g_items[kPassCount];
std::vector<Item> g_firstItems[kPassCount];  // a deferred lone picture's objects
ObjectPassStats g_stats;
// The object the pass draws alone, and the one it leaves out (-1: none).
int g_onlyObject = -1, g_leftOut = -1;
bool g_cullBetweenCentres = true;

PassClass Classify(const ObjectState& o) {
  if (o.record.screenQuad) return kScreen;
  if (o.lateRender) return kLate;
  if (o.ghost) return kGhost;
  if (o.transparency == 2) return kBlend2;
  if (o.transparency == 1 || o.transparency == 4 || o.material.alpha < 100) return kBlend;
  return kOpaque;
}

// A screen quad whose effect's "BackgroundColor" is zero would add nothing to the view: it
// is not drawn at all.
bool LaysNoColour(const ObjectState& o) {
  const EffectState* e = o.effect ? Effect(o.effect) : nullptr;
  if (!e) return false;
  if (auto it = e->values.find("BackgroundColor"); it != e->values.end())
    return std::all_of(it->second.v, it->second.v + it->second.count, [](float c) { return c == 0; });
  // Not set yet: its declared defaults (none are zeros).
  for (const EffectParamSpec& p : e->source.params)
    if (p.name == "BackgroundColor") return std::all_of(p.defaults.begin(), p.defaults.end(), [](float c) { return c == 0; });
  return false;
}

// Per-frame values shared by every draw of the camera.
struct CameraFrame {
  DMat4 view, projection, viewProjection, viewInverse;
  double position[3];
  float viewF[16], projectionF[16], viewInverseF[16];
  float viewSize[2];
  float time;
  Frustum frustum;
};

// Texture bound per unit during a pass, to skip repeated binds.
struct UnitBinding {
  const ImageData* image = nullptr;
  int filter = -1;
  bool clamp = false;
  bool valid = false;
};
UnitBinding g_units[8];

void BindStage(int unit, ImageData* image, int filter, bool clamp) {
  UnitBinding& b = g_units[unit];
  if (b.valid && b.image == image && b.filter == filter && b.clamp == clamp) return;
  BindImage(unit, image, filter == 0 ? Filter::Point : filter == 1 ? Filter::Linear : Filter::Mip,
            clamp ? Address::Clamp : Address::Wrap);
  b = {image, filter, clamp, true};
}

void Colour(uint32_t c, float out[4]) {
  out[0] = float((c >> 16) & 0xFF) / 255.0f;
  out[1] = float((c >> 8) & 0xFF) / 255.0f;
  out[2] = float(c & 0xFF) / 255.0f;
  out[3] = float((c >> 24) & 0xFF) / 255.0f;
}

// The light block of one object, selected once per object.
struct LightBlock {
  int count = 0;
  float position[8 * 3], colour[8 * 3], range[8], direction[8 * 3], spot[8 * 4];
};

void SelectObjectLights(const Item& it, LightBlock& b) {
  const LightState* chosen[kMaxObjectLights];
  b.count = SelectLights({float(it.centre[0]), float(it.centre[1]), float(it.centre[2])}, it.radius, chosen);
  for (int i = 0; i < b.count; ++i) {
    const LightState& l = *chosen[i];
    b.position[3 * i] = l.position.x;
    b.position[3 * i + 1] = l.position.y;
    b.position[3 * i + 2] = l.position.z;
    b.colour[3 * i] = float(l.red) / 255.0f;
    b.colour[3 * i + 1] = float(l.green) / 255.0f;
    b.colour[3 * i + 2] = float(l.blue) / 255.0f;
    b.range[i] = l.range;
    b.direction[3 * i] = l.direction.x;
    b.direction[3 * i + 1] = l.direction.y;
    b.direction[3 * i + 2] = l.direction.z;
    b.spot[4 * i] = l.type == LightType::Point ? 0.0f : l.type == LightType::Spot ? 1.0f : 2.0f;
    b.spot[4 * i + 1] = float(std::cos(double(l.outerCone) * std::numbers::pi / 360.0));
    b.spot[4 * i + 2] = float(std::cos(double(l.innerCone) * std::numbers::pi / 360.0));
    b.spot[4 * i + 3] = 0;
  }
}

void BlendFor(const ObjectState& o, PassClass c) {
  if (o.ghost) {
    glEnable(GL_BLEND);
    switch (o.ghostMode) {
      case 1: glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_COLOR); break;
      case 2: glBlendFunc(GL_SRC_ALPHA, GL_ONE); break;
      default: glBlendFunc(GL_ONE, GL_ONE); break;
    }
  } else if (c == kBlend || c == kBlend2 || o.transparency != 0 || o.material.alpha < 100) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  } else {
    glDisable(GL_BLEND);
  }
}

// ---- drawing limbs ---------------------------------------------------------------------------

// Pixels of a camera's view, [x0, x1] x [y0, y1] from its left edge and from the edge NDC y = -1
// reaches.
struct PixelBox {
  double x0 = 0, x1 = 0, y0 = 0, y1 = 0;
};

// One limb to draw, with everything the draw needs worked out in double.
struct DrawRecord {
  ObjectState* object;
  int number;
  int limb;
  Mesh* mesh;
  PassClass pass;
  EffectState* effect;  // null: the built-in shader
  int lights;           // index into g_lightBlocks
  bool mirrored;
  bool fewPixels;   // its sphere reaches at most kFewPixels pixels
  bool reachKnown;  // reach holds the pixels its sphere can reach
  PixelBox reach;
  float world[16], wvp[16], wit[16];
  float view[16];
};

// Below this many pixels of reach, a single draw takes only the triangles whose pixels hold a
// pixel centre (a body a few pixels across is thousands of triangles below a pixel each).
constexpr double kFewPixels = 48.0 * 48.0;
// Meshes this small have their reach taken from their vertices when their sphere gives none.
constexpr size_t kFewVertices = 64;
// Meshes up to this size have their sphere's reach narrowed to their vertices' (a ring has
// 514; a body's sphere, whose own sphere is already tight, thousands).
constexpr size_t kVertexBoxVertices = 1024;
// Meshes up to this size whose sphere holds the camera have their reach taken from their
// triangles clipped to the view (the Milky Way's sphere round the viewer has 2701): a draw of
// unknown reach makes the next frame clear and draw the whole background again.
constexpr size_t kClippedReachVertices = 8192;

std::vector<DrawRecord> g_records;
// The planes drawn over their image's filled tiles, by image.
struct TileMesh {
  Mesh mesh;
  const Mesh* plane = nullptr;
  std::vector<float> runs;  // what it was built from: x0, x1, y0, y1 in texels a run
};
std::unordered_map<const ImageData*, TileMesh> g_tileMeshes;
std::vector<LightBlock> g_lightBlocks;
std::vector<float> g_instanceData;
gpu::TextureHandle g_instanceTexture;
unsigned g_instanceBuffer = 0;
int g_maxInstances = 0;

// The pixels of the view a sphere's picture can reach, [x0, x1] x [y0, y1] from the view's
// edges; false when it reaches the camera's plane (no bound). The bounds hold every point of
// the sphere in front of the camera (the largest numerator over the smallest depth and so
// on); a hundredth of a pixel is left for the GL's float transform and its snapping of
// vertices to sub-pixels.
bool SpherePixels(const CameraFrame& cf, const DMat4& view, const double world[3], double radius, PixelBox& box) {
  double c[3];
  for (int j = 0; j < 3; ++j)
    c[j] = world[0] * view.m[0][j] + world[1] * view.m[1][j] + world[2] * view.m[2][j] + view.m[3][j];
  const double r = radius * (1 + 1e-6) + 1e-9 * (std::fabs(c[0]) + std::fabs(c[1]) + std::fabs(c[2]));
  if (!(c[2] - r > 0)) return false;
  auto span = [&](double at, double scale, double size, double& from, double& to) {
    const double hiNum = at + r, loNum = at - r;
    const double hi = scale * hiNum / (hiNum > 0 ? c[2] - r : c[2] + r);
    const double lo = scale * loNum / (loNum < 0 ? c[2] - r : c[2] + r);
    from = (lo + 1) * 0.5 * size - 0.01;
    to = (hi + 1) * 0.5 * size + 0.01;
  };
  span(c[0], cf.projection.m[0][0], cf.viewSize[0], box.x0, box.x1);
  span(c[1], cf.projection.m[1][1], cf.viewSize[1], box.y0, box.y1);
  return true;
}

// Whether a span of pixels holds a pixel centre (k + 0.5: the same set counted from either
// edge of the view).
bool HoldsCentre(double from, double to) { return std::floor(to - 0.5) >= std::ceil(from - 0.5); }

// Whether the sphere's picture lies between the pixel centres of the view: a filled triangle
// makes fragments only at the centres it covers, so a body far below a pixel whose sphere
// reaches no centre draws nothing and its vertices need no shading.
bool CoversNoPixelCentre(const CameraFrame& cf, const DMat4& view, const double world[3], double radius) {
  PixelBox b;
  if (!SpherePixels(cf, view, world, radius, b)) return false;
  return !HoldsCentre(b.x0, b.x1) || !HoldsCentre(b.y0, b.y1);
}

// The pixels the mesh's triangles reach once clipped to the view's volume (0 <= z <= w in the
// reversed range, |x|, |y| <= w), as the GL clips them: every clipped corner is in front of
// the camera, so the box round their projections holds the triangles' picture. Filled, a
// triangle with two corners of one vertex has no area and makes no fragment.
bool ClippedTrianglesReach(const CameraFrame& cf, const Mesh& mesh, const float wvp[16], bool filled, PixelBox& box) {
  struct Clip {
    double x, y, z, w;
  };
  const size_t n = mesh.positions.size();
  // Each vertex placed once, with the planes it lies outside of (bits of kept-side tests
  // that fail, so that a corner that is not a number counts as outside, as the clip takes it).
  static std::vector<Clip> placed;
  static std::vector<uint8_t> outside;
  placed.resize(n);
  outside.resize(n);
  for (size_t v = 0; v < n; ++v) {
    const Vec3& p = mesh.positions[v];
    double c[4];
    for (int j = 0; j < 4; ++j)
      c[j] = double(p.x) * wvp[j] + double(p.y) * wvp[4 + j] + double(p.z) * wvp[8 + j] + wvp[12 + j];
    placed[v] = {c[0], c[1], c[2], c[3]};
    const double kept[6] = {c[3] - c[2], c[2], c[3] + c[0], c[3] - c[0], c[3] + c[1], c[3] - c[1]};
    uint8_t bits = 0;
    for (int k = 0; k < 6; ++k)
      if (!(kept[k] >= 0)) bits |= uint8_t(1u << k);
    outside[v] = bits;
  }
  // Keeps the part of the polygon where side(corner) >= 0.
  auto clip = [](const std::vector<Clip>& in, std::vector<Clip>& out, auto side) {
    out.clear();
    for (size_t i = 0; i < in.size(); ++i) {
      const Clip &a = in[i], &b = in[(i + 1) % in.size()];
      const double sa = side(a), sb = side(b);
      if (sa >= 0) out.push_back(a);
      if ((sa >= 0) != (sb >= 0)) {
        const double t = sa / (sa - sb);
        out.push_back({a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), a.z + t * (b.z - a.z), a.w + t * (b.w - a.w)});
      }
    }
  };
  static std::vector<Clip> polygon, kept;
  PixelBox b{1e300, -1e300, 1e300, -1e300};
  const double limit = 4.0 * double(cf.viewSize[0] + cf.viewSize[1]);
  auto add = [&](const Clip& c) {
    if (!(c.w > 0)) return false;
    const double x = (c.x / c.w + 1) * 0.5 * cf.viewSize[0], y = (c.y / c.w + 1) * 0.5 * cf.viewSize[1];
    if (!(x > -limit && x < limit && y > -limit && y < limit)) return false;
    b = {std::min(b.x0, x), std::max(b.x1, x), std::min(b.y0, y), std::max(b.y1, y)};
    return true;
  };
  const size_t count = mesh.indices.empty() ? n / 3 * 3 : mesh.indices.size() / 3 * 3;
  for (size_t t = 0; t < count; t += 3) {
    uint32_t v[3];
    for (size_t k = 0; k < 3; ++k) {
      v[k] = mesh.indices.empty() ? uint32_t(t + k) : mesh.indices[t + k];
      if (v[k] >= n) return false;
    }
    if (filled && (v[0] == v[1] || v[1] == v[2] || v[0] == v[2])) continue;
    const uint8_t o0 = outside[v[0]], o1 = outside[v[1]], o2 = outside[v[2]];
    if (o0 & o1 & o2) continue;  // wholly beyond one plane: clipping keeps nothing
    if (!(o0 | o1 | o2)) {       // wholly inside: clipping keeps the corners
      for (uint32_t k : v)
        if (!add(placed[k])) return false;
      continue;
    }
    polygon.assign({placed[v[0]], placed[v[1]], placed[v[2]]});
    clip(polygon, kept, [](const Clip& c) { return c.w - c.z; });  // the near plane
    clip(kept, polygon, [](const Clip& c) { return c.z; });        // the far plane
    clip(polygon, kept, [](const Clip& c) { return c.w + c.x; });  // and the view's sides
    clip(kept, polygon, [](const Clip& c) { return c.w - c.x; });
    clip(polygon, kept, [](const Clip& c) { return c.w + c.y; });
    clip(kept, polygon, [](const Clip& c) { return c.w - c.y; });
    for (const Clip& c : polygon)
      if (!add(c)) return false;
  }
  if (b.x0 > b.x1) b = {0, 0, 0, 0};  // nothing between the planes: a reach of no pixel
  box = b;
  return true;
}

// ClippedTrianglesReach, kept for the limbs that drew last frame: a still view places them
// where it did.
struct ClippedReach {
  uint64_t meshVersion = 0;
  float wvp[16] = {}, viewSize[2] = {};
  bool known = false, filled = true;
  PixelBox box;
  uint64_t frame = 0;
};
std::unordered_map<uint64_t, ClippedReach> g_clippedReach;
uint64_t g_passSerial = 0;

bool CachedClippedReach(const CameraFrame& cf, const Mesh& mesh, const DrawRecord& r, PixelBox& box) {
  const bool filled = !r.object->wireframe;
  if (mesh.positions.size() <= kFewVertices) return ClippedTrianglesReach(cf, mesh, r.wvp, filled, box);
  ClippedReach& c = g_clippedReach[uint64_t(uint32_t(r.number)) << 8 | uint64_t(r.limb & 0xFF)];
  const bool same = c.frame != 0 && c.meshVersion == mesh.version && c.filled == filled && std::equal(r.wvp, r.wvp + 16, c.wvp) &&
                    c.viewSize[0] == cf.viewSize[0] && c.viewSize[1] == cf.viewSize[1];
  if (!same) {
    c.meshVersion = mesh.version;
    c.filled = filled;
    std::copy(r.wvp, r.wvp + 16, c.wvp);
    c.viewSize[0] = cf.viewSize[0];
    c.viewSize[1] = cf.viewSize[1];
    c.known = ClippedTrianglesReach(cf, mesh, r.wvp, filled, c.box);
  }
  c.frame = g_passSerial;
  if (c.known) box = c.box;
  return c.known;
}

// Whether every pass of the effect places its vertices with the layer's transform, so that
// the mesh's positions are where it draws.
bool PlacesItsVertices(const EffectState* effect) {
  if (!effect) return true;
  for (const EffectPassSpec& pass : effect->source.techniques.front().passes)
    if (!pass.placesByTransform) return false;
  return true;
}

// The box round the mesh's vertices as the record's matrix places them, narrowing `box`;
// false (box unchanged) when a vertex lies at or behind the camera's plane. With every corner
// in front of the camera a triangle's picture is the triangle of its corners' projections,
// whatever the clipping keeps of it, so the box holds the mesh's picture: a flat mesh seen at
// a slant (a ring) reaches far fewer pixels than its sphere.
bool NarrowToVertices(const CameraFrame& cf, const Mesh& mesh, const float wvp[16], PixelBox& box) {
  PixelBox b{1e300, -1e300, 1e300, -1e300};
  const double w0 = cf.viewSize[0] * 0.5, h0 = cf.viewSize[1] * 0.5;
  for (const Vec3& p : mesh.positions) {
    double c[4];
    for (int j = 0; j < 4; ++j)
      c[j] = double(p.x) * wvp[j] + double(p.y) * wvp[4 + j] + double(p.z) * wvp[8 + j] + wvp[12 + j];
    if (!(c[3] > 1e-6)) return false;
    const double x = (c[0] / c[3] + 1) * w0, y = (c[1] / c[3] + 1) * h0;
    b = {std::min(b.x0, x), std::max(b.x1, x), std::min(b.y0, y), std::max(b.y1, y)};
  }
  // The hundredth of a pixel the sphere's bound leaves for the GL's float transform.
  box = {std::max(box.x0, b.x0 - 0.01), std::min(box.x1, b.x1 + 0.01), std::max(box.y0, b.y0 - 0.01),
         std::min(box.y1, b.y1 + 0.01)};
  if (box.x0 > box.x1 || box.y0 > box.y1) box = {0, 0, 0, 0};
  return true;
}

// Fills the record; false when the limb is culled or cannot be drawn.
bool PrepareLimb(const CameraFrame& cf, const Item& it, PassClass c, int limb, int lights, DrawRecord& r) {
  ObjectState& o = *it.object;
  r.fewPixels = false;
  r.reachKnown = false;
  Mesh* mesh = o.model->limbs[size_t(limb)].mesh.get();
  const LimbState& ls = o.limbs[size_t(limb)];
  DMat4 world = Multiply(ToDouble(LimbMatrix(o, limb)), it.world);
  const DMat4 view = o.lockedToScreen ? DMat4{} : cf.view;
  // Culling per limb: the mesh's own sphere, unless the object says otherwise.
  bool cull = !o.record.screenQuad && c != kPicture && !(o.radiusSet && o.cullRadius <= 0);
  if (cull && !o.radiusSet) {
    double centre[3];
    TransformPoint(world, mesh->centre, centre);
    const double radius = double(mesh->radius) * MaxAxisScale(world);
    if (!o.lockedToScreen && cf.frustum.Outside(centre, radius)) {
      ++g_stats.culled;
      return false;
    }
    if (g_cullBetweenCentres && !o.wireframe && CoversNoPixelCentre(cf, view, centre, radius)) {
      ++g_stats.culled;
      ++g_stats.betweenCentres;
      return false;
    }
    r.reachKnown = SpherePixels(cf, view, centre, radius, r.reach);
    r.fewPixels = r.reachKnown && g_cullBetweenCentres && !o.wireframe &&
                  (r.reach.x1 - r.reach.x0) * (r.reach.y1 - r.reach.y0) <= kFewPixels;
  }
  int effectNumber = ls.effect ? ls.effect : o.effect;
  r.effect = effectNumber ? Effect(effectNumber) : nullptr;
  if (r.effect && !EffectPrograms(*r.effect)) r.effect = nullptr;  // drawn with the built-in shader
  r.object = &o;
  r.number = it.number;
  r.limb = limb;
  r.mesh = mesh;
  r.pass = c;
  r.lights = lights;
  r.mirrored = Determinant3(world) < 0;
  ToFloat(world, r.world);
  ToFloat(Multiply(Multiply(world, view), cf.projection), r.wvp);
  DMat4 inverse;
  if (Invert(world.m, inverse.m)) ToFloat(Transposed(inverse), r.wit);
  else
    ToFloat(world, r.wit);
  ToFloat(view, r.view);
  // A mesh of modest size whose sphere reaches many pixels: its vertices may reach far fewer.
  if (r.reachKnown && !r.fewPixels && mesh->positions.size() <= kVertexBoxVertices && PlacesItsVertices(r.effect))
    NarrowToVertices(cf, *mesh, r.wvp, r.reach);
  // Triangles whose sphere holds the camera (a billboard round it, a disc seen from within, the
  // sky's spheres round the viewer): what of them lies between the near and far planes bounds
  // their picture.
  if (!r.reachKnown && !o.record.screenQuad && mesh->positions.size() <= kClippedReachVertices) {
    r.reachKnown = CachedClippedReach(cf, *mesh, r, r.reach);
    // Clipped to the view's volume its triangles reach no pixel centre, so they make no
    // fragment (a shell round the camera wholly beyond the far plane keeps nothing).
    if (r.reachKnown && g_cullBetweenCentres && !o.wireframe && PlacesItsVertices(r.effect) &&
        (!HoldsCentre(r.reach.x0 - 0.01, r.reach.x1 + 0.01) || !HoldsCentre(r.reach.y0 - 0.01, r.reach.y1 + 0.01))) {
      ++g_stats.culled;
      ++g_stats.betweenCentres;
      return false;
    }
  }
  return true;
}

bool SameStages(const LimbState& a, const LimbState& b) {
  for (size_t s = 0; s < 4; ++s) {
    const TextureStage &x = a.stages[s], &y = b.stages[s];
    if (x.image != y.image || x.operation != y.operation || x.uvOffset.u != y.uvOffset.u || x.uvOffset.v != y.uvOffset.v)
      return false;
  }
  return true;
}

bool SameLights(const LightBlock& a, const LightBlock& b) {
  if (a.count != b.count) return false;
  size_t n = size_t(a.count);
  return std::equal(a.position, a.position + 3 * n, b.position) && std::equal(a.colour, a.colour + 3 * n, b.colour) &&
         std::equal(a.range, a.range + n, b.range) && std::equal(a.direction, a.direction + 3 * n, b.direction) &&
         std::equal(a.spot, a.spot + 4 * n, b.spot);
}

// Records that differ only in their matrices draw as instances of one draw call.
bool SameBatch(const DrawRecord& a, const DrawRecord& b) {
  if (a.effect || b.effect || a.mesh != b.mesh || a.pass != b.pass || a.mirrored != b.mirrored) return false;
  const ObjectState &x = *a.object, &y = *b.object;
  const Material &m = x.material, &n = y.material;
  if (m.diffuse != n.diffuse || m.ambience != n.ambience || m.emissive != n.emissive || m.specular != n.specular ||
      m.specularPower != n.specularPower || m.alpha != n.alpha || m.alphaMapping != n.alphaMapping || m.fade != n.fade)
    return false;
  if (x.light != y.light || x.ambient != y.ambient || x.cull != y.cull || x.wireframe != y.wireframe ||
      x.depthWrite != y.depthWrite || x.depthTest != y.depthTest || x.transparency != y.transparency ||
      x.ghost != y.ghost || x.ghostMode != y.ghostMode || x.filter != y.filter)
    return false;
  if (!SameStages(x.limbs[size_t(a.limb)], y.limbs[size_t(b.limb)])) return false;
  return a.lights == b.lights || SameLights(g_lightBlocks[size_t(a.lights)], g_lightBlocks[size_t(b.lights)]);
}

bool EnsureInstanceBuffer() {
  if (!g_instanceTexture.Live()) {
    gpu::Release(g_instanceTexture);
    glGenTextures(1, &g_instanceTexture.id);
    g_instanceTexture.generation = gpu::ContextGeneration();
    glGenBuffers(1, &g_instanceBuffer);
    glBindBuffer(GL_TEXTURE_BUFFER, g_instanceBuffer);
    glBindTexture(GL_TEXTURE_BUFFER, g_instanceTexture.id);
    glTexBuffer(GL_TEXTURE_BUFFER, GL_RGBA32F, g_instanceBuffer);
    GLint texels = 0;
    glGetIntegerv(GL_MAX_TEXTURE_BUFFER_SIZE, &texels);
    g_maxInstances = std::max(1, std::min(texels / 12, 8192));
  }
  return true;
}

// The triangles of the mesh whose pixels hold a pixel centre of the view, as the GL places
// them with the record's matrix: a triangle makes fragments only at the centres it covers,
// which lie in its pixels, so the others change nothing and the picture is the same. A
// triangle with a corner at or behind the camera's plane is kept. Returns the index count.
std::vector<uint32_t> g_subset;
unsigned g_subsetBuffer = 0;  // its index buffer, of this context
uint64_t g_subsetGeneration = 0;
size_t TrianglesOverCentres(const CameraFrame& cf, const Mesh& mesh, const float wvp[16]) {
  const size_t n = mesh.positions.size();
  struct Screen {
    float x, y;
    bool valid;
  };
  static std::vector<Screen> screen;
  screen.resize(n);
  const double w0 = cf.viewSize[0] * 0.5, h0 = cf.viewSize[1] * 0.5;
  for (size_t v = 0; v < n; ++v) {
    const Vec3& p = mesh.positions[v];
    double c[4];
    for (int j = 0; j < 4; ++j)
      c[j] = double(p.x) * wvp[j] + double(p.y) * wvp[4 + j] + double(p.z) * wvp[8 + j] + wvp[12 + j];
    // Reversed depth: nearer than the near plane is z > w.
    bool valid = c[3] > 0 && c[2] <= c[3];
    screen[v] = {valid ? float((c[0] / c[3] + 1) * w0) : 0.0f, valid ? float((c[1] / c[3] + 1) * h0) : 0.0f, valid};
  }
  g_subset.clear();
  const size_t count = mesh.indices.empty() ? n / 3 * 3 : mesh.indices.size() / 3 * 3;
  for (size_t t = 0; t < count; t += 3) {
    uint32_t i[3];
    for (int k = 0; k < 3; ++k) i[k] = mesh.indices.empty() ? uint32_t(t + size_t(k)) : mesh.indices[t + size_t(k)];
    if (i[0] >= n || i[1] >= n || i[2] >= n) continue;  // draws nothing
    const Screen &a = screen[i[0]], &b = screen[i[1]], &c = screen[i[2]];
    bool keep = !a.valid || !b.valid || !c.valid;
    if (!keep) {
      // A float's rounding here is far below the hundredth of a pixel left over.
      const double x0 = std::min({a.x, b.x, c.x}) - 0.01, x1 = std::max({a.x, b.x, c.x}) + 0.01;
      const double y0 = std::min({a.y, b.y, c.y}) - 0.01, y1 = std::max({a.y, b.y, c.y}) + 0.01;
      keep = HoldsCentre(x0, x1) && HoldsCentre(y0, y1);
    }
    if (keep) g_subset.insert(g_subset.end(), i, i + 3);
  }
  if (g_subset.empty()) return 0;
  if (!g_subsetBuffer || g_subsetGeneration != gpu::ContextGeneration()) {
    glGenBuffers(1, &g_subsetBuffer);
    g_subsetGeneration = gpu::ContextGeneration();
  }
  return g_subset.size();
}

// Draws records [first, last) that share one state: instanced when there are several.
void Issue(const CameraFrame& cf, size_t first, size_t last) {
  const DrawRecord& r = g_records[first];
  ObjectState& o = *r.object;
  Mesh* mesh = r.mesh;
  const LimbState& ls = o.limbs[size_t(r.limb)];
  if (!EnsureMesh(*mesh)) return;
  EffectState* effect = r.effect;
  EffectGpu* programs = effect ? EffectProgramsNow(*effect) : nullptr;
  size_t instances = last - first;
  const LightBlock& lights = g_lightBlocks[size_t(r.lights)];
  int operations[4];
  operations[0] = ls.stages[0].operation;
  for (int s = 1; s < 4; ++s) operations[s] = ls.stages[size_t(s)].image ? ls.stages[size_t(s)].operation : 0;
  PassProgram* builtin = nullptr;
  if (!programs) {
    BuiltinVariant variant;
    variant.plainStages = !operations[0] && !operations[1] && !operations[2] && !operations[3] && o.transparency != 4;
    variant.onePointLight = o.light && lights.count == 1 && lights.spot[0] == 0.0f;
    builtin = BuiltinProgram(variant);
  }
  if (!programs && !builtin) return;
  size_t passCount = programs ? programs->passes.size() : 1;

  float diffuse[4], ambience[4], emissive[4], specular[4];
  Colour(o.material.diffuse, diffuse);
  Colour(o.material.ambience, ambience);
  Colour(o.material.emissive, emissive);
  Colour(o.material.specular, specular);
  float uvOffsets[16];
  for (int s = 0; s < 8; ++s) {
    uvOffsets[2 * s] = ls.stages[size_t(s)].uvOffset.u;
    uvOffsets[2 * s + 1] = ls.stages[size_t(s)].uvOffset.v;
  }
  float ambient = o.ambient ? AmbientLevel() : 0.0f;
  GLsizei count = GLsizei(mesh->indices.empty() ? mesh->positions.size() / 3 * 3 : mesh->indices.size() / 3 * 3);
  // A body a few pixels across: only its triangles over pixel centres, for every pass whose
  // vertices the layer places.
  bool subset = instances == 1 && r.fewPixels && (!programs || PlacesItsVertices(effect));
  if (subset) {
    count = GLsizei(TrianglesOverCentres(cf, *mesh, r.wvp));
    ++g_stats.overCentres;
    if (count == 0) return;  // nothing of it reaches a centre
    glBindVertexArray(mesh->gpu.vao);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g_subsetBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(g_subset.size() * 4), g_subset.data(), GL_STREAM_DRAW);
  }
  // An effect lit across a terminator: its wholly lit and wholly dark triangles are drawn
  // apart, each by programs without the other side's terms (front faces of a convex body, so
  // no pixel is drawn twice and the order of the parts changes nothing).
  const SideSplit* split = nullptr;
  EffectGpu* sidePrograms[2] = {nullptr, nullptr};  // the lit part's, the dark part's
  float sidesLight[3];
  if (programs && instances == 1 && !subset && o.cull && !o.wireframe && SwitchingEffectTerms() &&
      SidesLight(*effect, sidesLight) &&
      std::all_of(effect->source.techniques.front().passes.begin(), effect->source.techniques.front().passes.end(),
                  [](const EffectPassSpec& pass) { return pass.cull < 0 || pass.cull == 1; })) {
    glBindVertexArray(mesh->gpu.vao);
    split = SplitBySides(uint64_t(uint32_t(r.number)) << 8 | uint64_t(r.limb & 0xFF), *mesh, r.wit, sidesLight);
    if (split) {
      sidePrograms[0] = EffectProgramsNow(*effect, kNightSideBit);
      sidePrograms[1] = EffectProgramsNow(*effect, kDaySideBit);
      for (EffectGpu* g : sidePrograms)
        if (!g || g->passes.size() != passCount) sidePrograms[0] = sidePrograms[1] = programs;
    }
  }
  account::ObjectDraw accounted(r.number, int64_t(count) * int64_t(instances) * int64_t(passCount));

  if (instances > 1) {
    // World, world-view-projection and inverse transpose per instance: 12 RGBA32F texels.
    g_instanceData.resize(instances * 48);
    for (size_t k = 0; k < instances; ++k) {
      const DrawRecord& d = g_records[first + k];
      std::copy(d.world, d.world + 16, &g_instanceData[k * 48]);
      std::copy(d.wvp, d.wvp + 16, &g_instanceData[k * 48 + 16]);
      std::copy(d.wit, d.wit + 16, &g_instanceData[k * 48 + 32]);
    }
    glBindBuffer(GL_TEXTURE_BUFFER, g_instanceBuffer);
    glBufferData(GL_TEXTURE_BUFFER, GLsizeiptr(g_instanceData.size() * 4), g_instanceData.data(), GL_STREAM_DRAW);
    glActiveTexture(GL_TEXTURE0 + kInstanceUnit);
    glBindTexture(GL_TEXTURE_BUFFER, g_instanceTexture.id);
  }

  bool depthNoted = false;
  for (size_t p = 0; p < passCount; ++p) {
    const PassProgram& whole = programs ? programs->passes[p] : *builtin;
    const EffectPassSpec* pass = programs ? &effect->source.techniques.front().passes[p] : nullptr;
    // Render state: the object's, then what the effect pass fixes.
    BlendFor(o, r.pass);
    bool depthWrite = o.depthWrite && !o.ghost && r.pass != kBlend2;
    bool depthTest = o.depthTest;
    int cullMode = o.cull ? 1 : 0;
    if (pass) {
      if (pass->blendSet) {
        if (pass->blend) {
          glEnable(GL_BLEND);
          glBlendFunc(pass->blendSource, pass->blendDest);
        } else {
          glDisable(GL_BLEND);
        }
      }
      if (pass->depthWrite >= 0) depthWrite = pass->depthWrite == 1;
      if (pass->depthTest >= 0) depthTest = pass->depthTest == 1;
      if (pass->cull >= 0) cullMode = pass->cull;
    }
    glDepthMask(depthWrite ? GL_TRUE : GL_FALSE);
    if (depthWrite && !depthNoted) {
      depthNoted = true;
      for (size_t k = first; k < last; ++k) {
        const DrawRecord& d = g_records[k];
        if (d.reachKnown) NoteDepthReach(d.reach.x0, d.reach.x1, d.reach.y0, d.reach.y1);
        else
          NoteDepthAnywhere();
      }
    }
    if (depthTest) {
      glEnable(GL_DEPTH_TEST);
      glDepthFunc(GL_GEQUAL);  // reversed Z: nearer is greater; equal lets later passes draw
    } else {
      glDisable(GL_DEPTH_TEST);
    }
    if (cullMode == 0) {
      glDisable(GL_CULL_FACE);
    } else {
      glEnable(GL_CULL_FACE);
      glCullFace(cullMode == 2 ? GL_FRONT : GL_BACK);
      // Direct3D's front faces are clockwise; a mirroring scale turns them round.
      glFrontFace(r.mirrored ? GL_CCW : GL_CW);
    }
    glPolygonMode(GL_FRONT_AND_BACK, o.wireframe ? GL_LINE : GL_FILL);

    // The parts drawn: the whole, or the split's lit, dark and remaining triangles.
    struct Part {
      const PassProgram* program;
      GLsizei count;
      size_t first;
    } parts[3] = {{&whole, count, 0}};
    int partCount = 1;
    if (split) {
      partCount = 0;
      const int counts[3] = {split->day, split->night, split->both};
      const PassProgram* partPrograms[3] = {&sidePrograms[0]->passes[p], &sidePrograms[1]->passes[p], &whole};
      size_t at = 0;
      for (int k = 0; k < 3; ++k) {
        if (counts[k] > 0) parts[partCount++] = {partPrograms[k], GLsizei(counts[k]), at};
        at += size_t(counts[k]);
      }
    }
    for (int part = 0; part < partCount; ++part) {
      const PassProgram& program = *parts[part].program;
      glUseProgram(program.program);
      const BuiltinLocations& b = program.builtin;
      if (b.instanced >= 0) glUniform1i(b.instanced, instances > 1 ? 1 : 0);
      if (b.world >= 0) glUniformMatrix4fv(b.world, 1, GL_FALSE, r.world);
      if (b.view >= 0) glUniformMatrix4fv(b.view, 1, GL_FALSE, r.view);
      if (b.projection >= 0) glUniformMatrix4fv(b.projection, 1, GL_FALSE, cf.projectionF);
      if (b.worldViewProjection >= 0) glUniformMatrix4fv(b.worldViewProjection, 1, GL_FALSE, r.wvp);
      if (b.worldInverseTranspose >= 0) glUniformMatrix4fv(b.worldInverseTranspose, 1, GL_FALSE, r.wit);
      if (b.viewInverse >= 0) glUniformMatrix4fv(b.viewInverse, 1, GL_FALSE, cf.viewInverseF);
      if (b.cameraPosition >= 0)
        glUniform3f(b.cameraPosition, float(cf.position[0]), float(cf.position[1]), float(cf.position[2]));
      if (b.fade >= 0) glUniform1f(b.fade, o.material.fade / 100.0f);
      if (b.alpha >= 0) glUniform1f(b.alpha, o.material.alpha / 100.0f);
      if (b.alphaMapping >= 0) glUniform1f(b.alphaMapping, o.material.alphaMapping / 100.0f);
      if (b.materialDiffuse >= 0) glUniform4fv(b.materialDiffuse, 1, diffuse);
      if (b.materialAmbient >= 0) glUniform4fv(b.materialAmbient, 1, ambience);
      if (b.materialEmissive >= 0) glUniform4fv(b.materialEmissive, 1, emissive);
      if (b.materialSpecular >= 0) glUniform4fv(b.materialSpecular, 1, specular);
      if (b.materialPower >= 0) glUniform1f(b.materialPower, o.material.specularPower);
      if (b.lightCount >= 0) glUniform1i(b.lightCount, lights.count);
      if (lights.count > 0) {
        if (b.lightPosition >= 0) glUniform3fv(b.lightPosition, lights.count, lights.position);
        if (b.lightColour >= 0) glUniform3fv(b.lightColour, lights.count, lights.colour);
        if (b.lightRange >= 0) glUniform1fv(b.lightRange, lights.count, lights.range);
        if (b.lightDirection >= 0) glUniform3fv(b.lightDirection, lights.count, lights.direction);
        if (b.lightSpot >= 0) glUniform4fv(b.lightSpot, lights.count, lights.spot);
      }
      if (b.ambient >= 0) glUniform3f(b.ambient, ambient, ambient, ambient);
      if (b.time >= 0) glUniform1f(b.time, cf.time);
      if (b.viewSize >= 0) glUniform2fv(b.viewSize, 1, cf.viewSize);
      if (b.uvOffset >= 0) glUniform2fv(b.uvOffset, 8, uvOffsets);
      if (b.stageOperation >= 0) glUniform1iv(b.stageOperation, 4, operations);
      if (b.lighting >= 0) glUniform1i(b.lighting, o.light ? 1 : 0);
      if (b.alphaTest >= 0) glUniform1i(b.alphaTest, o.transparency == 4 ? 1 : 0);
      if (b.hasVertexColour >= 0) glUniform1i(b.hasVertexColour, mesh->colours.empty() ? 0 : 1);
      if (effect) UploadConstants(*effect, program);
      for (int s = 0; s < 8; ++s) {
        const EffectStageSpec* stage = effect ? &effect->source.stages[size_t(s)] : nullptr;
        int filter = stage ? stage->filter : o.filter;
        BindStage(s, ls.stages[size_t(s)].image.get(), filter, stage && stage->clamp);
      }
      glBindVertexArray(mesh->gpu.vao);
      if (split) glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, split->buffer);
      account::BeforeDraw();
      for (size_t k = first; k < last; ++k) {
        const DrawRecord& d = g_records[k];
        if (d.reachKnown)
          NoteColourReach(d.reach.x0, d.reach.x1, d.reach.y0, d.reach.y1);
        else
          gl::NoteWrite();
      }
      if (instances > 1) {
        if (mesh->indices.empty())
          glDrawArraysInstanced(GL_TRIANGLES, 0, count, GLsizei(instances));
        else
          glDrawElementsInstanced(GL_TRIANGLES, count, GL_UNSIGNED_INT, nullptr, GLsizei(instances));
      } else if (mesh->indices.empty() && !subset) {
        glDrawArrays(GL_TRIANGLES, 0, count);
      } else {
        glDrawElements(GL_TRIANGLES, parts[part].count, GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(parts[part].first * sizeof(uint32_t)));
      }
    }
  }
  // The vertex array keeps the mesh's own indices (none for a mesh without).
  if (subset || split) {
    glBindVertexArray(mesh->gpu.vao);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh->gpu.indexBuffer);
  }
  if (split) ++g_stats.sideSplits;
  g_stats.drawnLimbs += int(instances);
  ++g_stats.drawCalls;
}

}  // namespace

DMat4 ReversedProjection(const CameraState& c, double aspect) {
  double fov = double(c.fov) * std::numbers::pi / 180.0;
  double ys = 1.0 / std::tan(fov / 2), xs = aspect != 0 ? ys / aspect : ys;
  double zn = c.nearRange, zf = c.farRange;
  DMat4 p;
  p.m[0][0] = xs;
  p.m[1][1] = ys;
  // Direct3D's z = (z * zf - zn * zf) / (zf - zn) reversed to w - z: near 1, far 0.
  p.m[2][2] = zf != zn ? -zn / (zf - zn) : 0;
  p.m[3][2] = zf != zn ? zn * zf / (zf - zn) : 0;
  p.m[2][3] = 1;
  p.m[3][3] = 0;
  return p;
}

DMat4 ViewMatrixD(const CameraState& c) {
  DMat4 r = ToDouble(CameraRotation(c));
  DMat4 v;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) v.m[i][j] = r.m[j][i];
  for (int j = 0; j < 3; ++j) v.m[3][j] = -(c.x * v.m[0][j] + c.y * v.m[1][j] + c.z * v.m[2][j]);
  return v;
}

const ObjectPassStats& LastObjectPass() { return g_stats; }

void ResetObjectPass() {
  for (auto& list : g_items) list.clear();
  for (auto& list : g_firstItems) list.clear();
  for (UnitBinding& u : g_units) u = {};
  g_clippedReach.clear();
  g_tileMeshes.clear();
  ResetSideSplits();
  g_onlyObject = g_leftOut = -1;
}

namespace {

void MakeCameraFrame(const CameraState& camera, int viewWidth, int viewHeight, CameraFrame& cf) {
  double aspect = camera.aspect > 0 ? camera.aspect : (viewHeight > 0 ? double(viewWidth) / viewHeight : 1.0);
  cf.view = ViewMatrixD(camera);
  cf.projection = ReversedProjection(camera, aspect);
  DMat4 d3dProjection = cf.projection;
  // The Direct3D depth row for the frustum's near and far planes.
  double zn = camera.nearRange, zf = camera.farRange;
  d3dProjection.m[2][2] = zf != zn ? zf / (zf - zn) : 1;
  d3dProjection.m[3][2] = zf != zn ? -zn * zf / (zf - zn) : 0;
  cf.viewProjection = Multiply(cf.view, d3dProjection);
  cf.frustum = MakeFrustum(cf.viewProjection);
  if (!Invert(cf.view.m, cf.viewInverse.m)) cf.viewInverse = DMat4{};
  cf.position[0] = camera.x;
  cf.position[1] = camera.y;
  cf.position[2] = camera.z;
  ToFloat(cf.view, cf.viewF);
  ToFloat(cf.projection, cf.projectionF);
  ToFloat(cf.viewInverse, cf.viewInverseF);
  cf.viewSize[0] = float(viewWidth);
  cf.viewSize[1] = float(viewHeight);
  cf.time = float(double(MonotonicMs()) / 1000.0);
}

bool Drawable(const ObjectState& o, uint32_t cameraBit) {
  if (!o.shown || !o.included || !o.model || o.limbs.size() != o.model->limbs.size()) return false;
  return !cameraBit || (o.record.cameraMask & cameraBit);
}

// The lone camera's depth copied into the back buffer's view, its put-off clear made first.
bool CopyAloneDepthWhenReady(int w, int h) {
  NeedDepth();
  return CopyAloneDepth(w, h);
}

// The quad showing the lone camera's picture: its first limb's first stage is that image.
bool ShowsPicture(const ObjectState& o, int image) {
  return image && !o.limbs.empty() && o.limbs[0].stages[0].imageNumber == image;
}

// ---- Planes drawn over their image's filled tiles ----

// A plane's texture coordinates as u = a + b x, v = c + d y of its positions (false: not so).
bool PlaneMapping(const Mesh& m, double& a, double& b, double& c, double& d) {
  if (m.uv0.size() != m.positions.size() || m.positions.size() < 3) return false;
  size_t xl = 0, xh = 0, yl = 0, yh = 0;
  for (size_t i = 1; i < m.positions.size(); ++i) {
    if (m.positions[i].x < m.positions[xl].x) xl = i;
    if (m.positions[i].x > m.positions[xh].x) xh = i;
    if (m.positions[i].y < m.positions[yl].y) yl = i;
    if (m.positions[i].y > m.positions[yh].y) yh = i;
  }
  const double dx = double(m.positions[xh].x) - m.positions[xl].x, dy = double(m.positions[yh].y) - m.positions[yl].y;
  if (dx <= 0 || dy <= 0) return false;
  b = (double(m.uv0[xh].u) - m.uv0[xl].u) / dx;
  a = m.uv0[xl].u - b * m.positions[xl].x;
  d = (double(m.uv0[yh].v) - m.uv0[yl].v) / dy;
  c = m.uv0[yl].v - d * m.positions[yl].y;
  if (b == 0 || d == 0) return false;
  for (size_t i = 0; i < m.positions.size(); ++i)
    if (std::abs(a + b * m.positions[i].x - m.uv0[i].u) > 1e-5 || std::abs(c + d * m.positions[i].y - m.uv0[i].v) > 1e-5)
      return false;
  return true;
}


// The record's plane swapped for one made of the rows of its image's filled tiles; false when
// no tile is filled (the plane changes nothing). Left as it is when the image is not one texel
// a pixel of the view or its tiles are not kept.
bool OverFilledTiles(const CameraFrame& cf, const Item& it, int limb, DrawRecord& r) {
  const std::shared_ptr<ImageData>& image = it.object->limbs[size_t(limb)].stages[0].image;
  double a = 0, b = 0, c = 0, d = 0;
  if (!image || image->renderTarget || image->width != int(cf.viewSize[0]) || image->height != int(cf.viewSize[1]) ||
      image->pixels.size() != size_t(image->width) * size_t(image->height) || !PlaneMapping(*r.mesh, a, b, c, d))
    return true;
  ImageData& im = *image;
  tiles::Track(im);
  tiles::Update(im, TextureFrame());
  const ImageTiles& t = im.tiles;
  if (t.filled.size() != size_t(t.Count())) return true;
  static std::vector<float> runs;
  runs.clear();
  for (int row = 0; row < t.rows; ++row)
    for (int col = 0; col < t.columns;) {
      if (!t.filled[size_t(row * t.columns + col)]) {
        ++col;
        continue;
      }
      int end = col + 1;
      while (end < t.columns && t.filled[size_t(row * t.columns + end)]) ++end;
      runs.insert(runs.end(), {float(col << ImageTiles::kShift), float(std::min(im.width, end << ImageTiles::kShift)),
                               float(row << ImageTiles::kShift),
                               float(std::min(im.height, (row + 1) << ImageTiles::kShift))});
      col = end;
    }
  if (runs.empty()) return false;
  TileMesh& tm = g_tileMeshes[&im];
  if (runs != tm.runs || tm.plane != r.mesh || tm.mesh.fvf != r.mesh->fvf) {
    tm.runs = runs;
    tm.plane = r.mesh;
    const Mesh& plane = *r.mesh;
    const float z = plane.positions[0].z;
    tm.mesh.SetFormat(plane.fvf, runs.size() / 4 * 6);
    tm.mesh.indices.clear();
    size_t v = 0;
    for (size_t k = 0; k < runs.size(); k += 4) {
      const double u0 = runs[k] / im.width, u1 = runs[k + 1] / im.width;
      const double v0 = runs[k + 2] / im.height, v1 = runs[k + 3] / im.height;
      const float x0 = float((u0 - a) / b), x1 = float((u1 - a) / b), y0 = float((v0 - c) / d), y1 = float((v1 - c) / d);
      const float corners[6][4] = {{x0, y0, float(u0), float(v0)}, {x1, y0, float(u1), float(v0)},
                                   {x1, y1, float(u1), float(v1)}, {x0, y0, float(u0), float(v0)},
                                   {x1, y1, float(u1), float(v1)}, {x0, y1, float(u0), float(v1)}};
      for (const auto& p : corners) {
        tm.mesh.positions[v] = {p[0], p[1], z};
        tm.mesh.uv0[v] = {p[2], p[3]};
        if (!tm.mesh.normals.empty() && !plane.normals.empty()) tm.mesh.normals[v] = plane.normals[0];
        if (!tm.mesh.colours.empty() && !plane.colours.empty()) tm.mesh.colours[v] = plane.colours[0];
        ++v;
      }
    }
    tm.mesh.Changed();
  }
  r.mesh = &tm.mesh;
  return true;
}

}  // namespace

bool PictureCoversView(int n, const CameraState& camera, int w, int h) {
  int image = 0;
  uint64_t serial = 0;
  bool drew = false;
  bool deferred = false;
  // A deferred picture is made of camera 0's own background.
  if (n != 0 || !AlonePicture(image, serial, drew, &deferred) || deferred) return false;
  const Viewport vp = CameraViewport(camera);
  if (vp.x != 0 || vp.y != 0 || vp.width != w || vp.height != h) return false;
  bool shown = false;
  ForEachObject([&](int, ObjectState& o) {
    if (!shown && Drawable(o, 1u) && ShowsPicture(o, image) && !o.ghost && o.material.alpha >= 100) shown = true;
  });
  return shown;
}

void DrawObjects(int cameraNumber, const CameraState& camera, int viewWidth, int viewHeight) {
  g_stats = {};
  CameraFrame cf;
  MakeCameraFrame(camera, viewWidth, viewHeight, cf);

  for (auto& list : g_items) list.clear();
  for (auto& list : g_firstItems) list.clear();
  uint32_t bit = cameraNumber >= 0 && cameraNumber < 32 ? 1u << cameraNumber : 0;
  // Camera 0 under a lone camera's picture: its quad is drawn after what that camera drew
  // (whose depth is copied, or else drawn into depth alone) and before everything else.
  const uint64_t stamp = AloneSerial();
  int pictureImage = 0;
  uint64_t pictureSerial = 0;
  bool pictureDrew = false, picture = false, pictureShown = false, deferred = false;
  if (cameraNumber == 0 && !stamp && g_onlyObject < 0 &&
      AlonePicture(pictureImage, pictureSerial, pictureDrew, &deferred))
    ForEachObject([&](int, ObjectState& o) {
      if (Drawable(o, bit) && ShowsPicture(o, pictureImage)) pictureShown = true;
    });
  picture = pictureShown;
  deferred = deferred && picture;
  const bool depthCopied =
      picture && !deferred && pictureDrew && g_onlyObject < 0 && CopyAloneDepthWhenReady(viewWidth, viewHeight);
  ForEachObject([&](int number, ObjectState& o) {
    // A deferred picture's objects are drawn here first, whatever camera 0's own mask says.
    const bool first = deferred && o.drawnAloneSerial == pictureSerial && Drawable(o, 0);
    if (!first && !Drawable(o, bit)) return;
    if (number == g_leftOut || (g_onlyObject >= 0 && number != g_onlyObject)) return;
    if (stamp) {
      o.drawnAloneSerial = stamp;
      NoteDrawnAlone();
    }
    bool under = false;
    if (picture && !deferred && o.drawnAloneSerial == pictureSerial) {
      if (depthCopied) return;
      under = true;
    }
    if (o.record.screenQuad && LaysNoColour(o)) return;
    ++g_stats.considered;
    Item it;
    it.object = &o;
    it.number = number;
    it.world = ObjectWorldMatrix(o);
    it.centre[0] = it.world.m[3][0];
    it.centre[1] = it.world.m[3][1];
    it.centre[2] = it.world.m[3][2];
    double scale = MaxAxisScale(it.world);
    // The object's reach for light selection: its limbs' spheres about the position.
    double reach = 0;
    for (size_t l = 0; l < o.model->limbs.size(); ++l)
      if (const Mesh* m = o.model->limbs[l].mesh.get()) {
        Mat4 lm = LimbMatrix(o, int(l));
        double off = std::sqrt(double(lm.m[3][0]) * lm.m[3][0] + double(lm.m[3][1]) * lm.m[3][1] + double(lm.m[3][2]) * lm.m[3][2]);
        double c = std::sqrt(double(m->centre.x) * m->centre.x + double(m->centre.y) * m->centre.y + double(m->centre.z) * m->centre.z);
        reach = std::max(reach, off + c + m->radius);
      }
    it.radius = reach * scale;
    if (o.radiusSet && o.cullRadius > 0) {
      // The caller's cull radius replaces the mesh spheres.
      if (!o.lockedToScreen && !o.record.screenQuad && cf.frustum.Outside(it.centre, double(o.cullRadius) * scale)) {
        ++g_stats.culled;
        return;
      }
    }
    double d[3];
    if (o.lockedToScreen) {
      d[0] = o.x, d[1] = o.y, d[2] = o.z;
    } else {
      d[0] = o.x - camera.x, d[1] = o.y - camera.y, d[2] = o.z - camera.z;
    }
    it.distance = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    const PassClass c = under ? kUnder : picture && ShowsPicture(o, pictureImage) ? kPicture : Classify(o);
    (first && c != kPicture ? g_firstItems : g_items)[c].push_back(it);
  });
  auto farFirst = [](const Item& a, const Item& b) { return a.distance > b.distance; };
  for (int c : {kBlend, kBlend2, kGhost, kLate}) {
    std::sort(g_items[c].begin(), g_items[c].end(), farFirst);
    std::sort(g_firstItems[c].begin(), g_firstItems[c].end(), farFirst);
  }

  // Every limb to draw, in pass order (a deferred picture's objects in theirs before all);
  // opaque records grouped so equal states meet.
  g_records.clear();
  g_lightBlocks.clear();
  g_lightBlocks.emplace_back();  // index 0: no lights
  for (int step = 0; step < 2 * kPassCount; ++step) {
    const int c = step % kPassCount;
    const std::vector<Item>& items = step < kPassCount ? g_firstItems[c] : g_items[c];
    size_t passStart = g_records.size();
    for (const Item& it : items) {
      int lights = 0;
      if (it.object->light) {
        LightBlock block;
        SelectObjectLights(it, block);
        if (block.count > 0) {
          if (!SameLights(block, g_lightBlocks.back())) g_lightBlocks.push_back(block);
          lights = int(g_lightBlocks.size()) - 1;
        }
      }
      for (size_t l = 0; l < it.object->limbs.size(); ++l) {
        const Limb& limb = it.object->model->limbs[l];
        if (it.object->limbs[l].hidden || !limb.mesh || limb.mesh->positions.empty()) continue;
        DrawRecord r;
        if (!PrepareLimb(cf, it, PassClass(c), int(l), lights, r)) continue;
        if (it.object->overLitTiles && !OverFilledTiles(cf, it, int(l), r)) continue;
        g_records.push_back(r);
      }
    }
    if (c == kOpaque)
      std::stable_sort(g_records.begin() + long(passStart), g_records.end(), [](const DrawRecord& a, const DrawRecord& b) {
        if (a.mesh->made != b.mesh->made) return a.mesh->made < b.mesh->made;
        return a.effect < b.effect;
      });
  }
  for (UnitBinding& u : g_units) u = {};
  AgeSideSplits();
  if (++g_passSerial % 256 == 0)
    for (auto it = g_clippedReach.begin(); it != g_clippedReach.end();)
      it = g_passSerial - it->second.frame > 256 ? g_clippedReach.erase(it) : std::next(it);
  if (!g_records.empty()) NeedDepth();
  glDepthRange(0.0, 1.0);
  EnsureInstanceBuffer();
  int leftOut = 0;  // the quad whose picture the effect drew in its place
  for (size_t i = 0; i < g_records.size();) {
    size_t j = i + 1;
    while (j < g_records.size() && j - i < size_t(g_maxInstances) && SameBatch(g_records[i], g_records[j])) ++j;
    if (deferred && g_records[i].pass == kPicture) {
      leftOut = RunDeferredPicture(viewWidth, viewHeight);
      for (UnitBinding& u : g_units) u = {};
      deferred = false;
    }
    if (leftOut && g_records[i].pass == kPicture) {
      for (size_t k = i; k < j;) {
        if (g_records[k].number == leftOut) {
          ++k;
          continue;
        }
        size_t e = k + 1;
        while (e < j && g_records[e].number != leftOut) ++e;
        Issue(cf, k, e);
        k = e;
      }
      i = j;
      continue;
    }
    const bool depthAlone = g_records[i].pass == kUnder;
    if (depthAlone) glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    Issue(cf, i, j);
    if (depthAlone) glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    i = j;
  }
  // Leave the state the 2D passes expect.
  glBindVertexArray(0);
  glUseProgram(0);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  glActiveTexture(GL_TEXTURE0 + kInstanceUnit);
  glBindTexture(GL_TEXTURE_BUFFER, 0);
  for (int s = 7; s >= 0; --s) {
    glActiveTexture(GLenum(GL_TEXTURE0 + s));
    glBindSampler(GLuint(s), 0);
  }
}

// ---- A sky layer kept in the background ----

bool BackgroundLayerPicture(int cameraNumber, const CameraState& camera, int w, int h, LayerPicture& out) {
  const uint32_t bit = cameraNumber >= 0 && cameraNumber < 32 ? 1u << cameraNumber : 0;
  // The kept objects in the registry's order, listed again only when objects are made or
  // deleted or kept or let go: the frame need not scan every object for them.
  static std::vector<std::pair<int, ObjectState*>> kept;
  static uint64_t keptRegistry = ~uint64_t(0), keptChanges = ~uint64_t(0);
  if (ObjectRegistry().Changes() != keptRegistry || KeptInBackgroundChanges() != keptChanges) {
    kept.clear();
    ForEachObject([&](int number, ObjectState& o) {
      if (o.keptInBackground) kept.emplace_back(number, &o);
    });
    keptRegistry = ObjectRegistry().Changes();
    keptChanges = KeptInBackgroundChanges();
  }
  int found = -1;
  ObjectState* layer = nullptr;
  for (const auto& [number, o] : kept)
    if (o->keptInBackground && Drawable(*o, bit) && !o->record.screenQuad) {
      found = number;
      layer = o;
      break;
    }
  if (!layer) return false;
  ObjectState& o = *layer;
  CameraFrame cf;
  MakeCameraFrame(camera, w, h, cf);
  Item it;
  it.object = &o;
  it.number = found;
  it.world = ObjectWorldMatrix(o);
  for (int j = 0; j < 3; ++j) it.centre[j] = it.world.m[3][j];
  double reach = 0;
  for (const auto& limb : o.model->limbs)
    if (const Mesh* m = limb.mesh.get()) reach = std::max(reach, double(m->radius) + std::hypot(m->centre.x, m->centre.y, m->centre.z));
  it.radius = reach * MaxAxisScale(it.world);
  it.distance = 0;
  out = {};
  out.number = found;
  out.width = w;
  out.height = h;
  const ObjectPassStats saved = g_stats;
  EffectState* effect = nullptr;
  for (size_t l = 0; l < o.limbs.size(); ++l) {
    const Limb& limb = o.model->limbs[l];
    if (o.limbs[l].hidden || !limb.mesh || limb.mesh->positions.empty()) continue;
    DrawRecord r;
    if (!PrepareLimb(cf, it, Classify(o), int(l), 0, r)) continue;
    LayerPicture::Limb k;
    k.mesh = limb.mesh;
    k.meshVersion = limb.mesh->version;
    std::copy(r.world, r.world + 16, k.world);
    std::copy(r.wvp, r.wvp + 16, k.wvp);
    for (size_t s = 0; s < 4; ++s) {
      const ImageData* im = o.limbs[l].stages[s].image.get();
      k.images[s] = o.limbs[l].stages[s].image;
      if (im && (im->renderTarget || im->surfaceOpen || im->dirtyFirst <= im->dirtyLast)) out.still = false;
    }
    if (r.effect) {
      effect = r.effect;
      out.effect = r.effect;
      out.values = r.effect->values;
    }
    out.limbs.push_back(k);
  }
  g_stats = saved;
  if (out.limbs.empty()) return false;
  // What its programs read beyond the matrices, values and pictures: lights only when they
  // take them; the time and the camera's place change its picture by themselves.
  bool readsLights = false;
  // Lit by the built-in shader, its highlight follows the camera.
  if (!effect && o.light) out.still = false;
  if (effect)
    if (EffectGpu* programs = EffectPrograms(*effect))
      for (const PassProgram& pass : programs->passes) {
        const BuiltinLocations& b = pass.builtin;
        readsLights = readsLights || b.lightCount >= 0 || b.lightPosition >= 0 || b.lightColour >= 0 ||
                      b.lightRange >= 0 || b.lightDirection >= 0 || b.lightSpot >= 0;
        if (b.time >= 0 || b.cameraPosition >= 0 || b.viewInverse >= 0) out.still = false;
      }
  if (readsLights) {
    LightBlock b;
    SelectObjectLights(it, b);
    const size_t n = size_t(b.count);
    out.lights.assign(b.position, b.position + 3 * n);
    out.lights.insert(out.lights.end(), b.colour, b.colour + 3 * n);
    out.lights.insert(out.lights.end(), b.range, b.range + n);
    out.lights.insert(out.lights.end(), b.direction, b.direction + 3 * n);
    out.lights.insert(out.lights.end(), b.spot, b.spot + 4 * n);
  }
  const Material& m = o.material;
  out.state = {float(m.diffuse), float(m.ambience), float(m.emissive), float(m.specular), m.specularPower,
               m.alpha, m.alphaMapping, m.fade, float(o.light), float(o.ambient), float(o.cull),
               float(o.wireframe), float(o.depthWrite), float(o.depthTest), float(o.transparency),
               float(o.ghost), float(o.ghostMode), float(o.filter), float(o.fog), float(camera.nearRange),
               float(camera.farRange)};
  return true;
}

namespace {

// The most any vertex of the mesh moves on the screen from one matrix to the other (infinite
// when one puts it at or behind the camera's plane).
double LargestShift(const Mesh& mesh, const float a[16], const float b[16], int w, int h) {
  double most = 0;
  for (const Vec3& p : mesh.positions) {
    double ca[4], cb[4];
    for (int j = 0; j < 4; ++j) {
      ca[j] = double(p.x) * a[j] + double(p.y) * a[4 + j] + double(p.z) * a[8 + j] + a[12 + j];
      cb[j] = double(p.x) * b[j] + double(p.y) * b[4 + j] + double(p.z) * b[8 + j] + b[12 + j];
    }
    if ((ca[3] > 0) != (cb[3] > 0)) return HUGE_VAL;
    if (!(ca[3] > 0)) continue;  // behind the camera either way: clipped away in both
    const double dx = (ca[0] / ca[3] - cb[0] / cb[3]) * 0.5 * w, dy = (ca[1] / ca[3] - cb[1] / cb[3]) * 0.5 * h;
    most = std::max(most, std::max(std::fabs(dx), std::fabs(dy)));
  }
  return most;
}

// Values within a ten-thousandth of their size: a sky layer's constants scale its colours, so
// the picture moves by a small part of a colour step (its fade drifts that much as the camera
// travels through a system).
bool SameValues(const std::map<std::string, EffectValue>& a, const std::map<std::string, EffectValue>& b) {
  if (a.size() != b.size()) return false;
  auto near = [](float x, float y) {
    return std::fabs(double(x) - y) <= 1e-4 * std::max({1.0, std::fabs(double(x)), std::fabs(double(y))});
  };
  for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j)
    if (i->first != j->first || i->second.count != j->second.count ||
        !std::equal(i->second.v, i->second.v + 16, j->second.v, near))
      return false;
  return true;
}

}  // namespace

bool SameLayerPicture(const LayerPicture& a, const LayerPicture& b, double pixels) {
  if (!a.still || !b.still || a.number != b.number || a.width != b.width || a.height != b.height ||
      a.effect != b.effect || a.lights != b.lights || a.state != b.state || a.limbs.size() != b.limbs.size() ||
      !SameValues(a.values, b.values))
    return false;
  for (size_t l = 0; l < a.limbs.size(); ++l) {
    const LayerPicture::Limb &x = a.limbs[l], &y = b.limbs[l];
    if (x.mesh != y.mesh || x.meshVersion != y.meshVersion || !std::equal(x.world, x.world + 16, y.world))
      return false;
    for (size_t s = 0; s < 4; ++s)
      if (x.images[s] != y.images[s]) return false;
    if (!(LargestShift(*x.mesh, x.wvp, y.wvp, a.width, a.height) <= pixels)) return false;
  }
  return true;
}

void DrawObjectAlone(int cameraNumber, const CameraState& camera, int w, int h, int number) {
  const int leftOut = g_leftOut;
  g_leftOut = -1;
  g_onlyObject = number;
  DrawObjects(cameraNumber, camera, w, h);
  g_onlyObject = -1;
  g_leftOut = leftOut;
}

void LeaveOutOfPass(int number) { g_leftOut = number; }

}  // namespace plat::render

namespace plat::debug {
void CullBetweenPixelCentres(bool on) { render::g_cullBetweenCentres = on; }
}  // namespace plat::debug
