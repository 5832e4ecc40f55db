// The device façade: render state, transforms and viewport are kept as Direct3D has them;
// DrawPrimitiveUP turns the vertices into clip space at once (world vertices through
// world x view x projection in double, converted to reversed Z) and records the draw.
#include <epoxy/gl.h>

#include <cmath>
#include <cstring>

#include "platform/engine/d3d.h"
#include "platform/engine/display.h"
#include "platform/engine/immediate.h"
#include "platform/engine/module_resets.h"

namespace {

std::vector<plat::immediate::Vertex> g_converted;  // reused between draws

uint32_t FloatBits(float f) {
  uint32_t u;
  std::memcpy(&u, &f, 4);
  return u;
}

float BitsFloat(uint32_t u) {
  float f;
  std::memcpy(&f, &u, 4);
  return f;
}

// Where a world vertex's colour and point size lie after its position (-1: none).
struct Layout {
  uint32_t stride;
  int colourAt, sizeAt;
};
template <uint32_t Stride, int ColourAt, int SizeAt>
struct FixedLayout {
  static constexpr uint32_t stride = Stride;
  static constexpr int colourAt = ColourAt, sizeAt = SizeAt;
};

struct WorldConversion {
  const plat::immediate::ClipMatrix& m;
  double halfX, halfY;  // half a pixel in clip units
  float pointSize;
};

float FloatAt(const uint8_t* p) {
  float f;
  std::memcpy(&f, p, 4);
  return f;
}

// Straight into the frame's list, each vertex written once: the batches hand over thousands
// a frame. Each component is read where it lies, without a copy through the stack.
template <class L>
void AddWorldVertices(const plat::immediate::Draw& draw, uint32_t count, const uint8_t* bytes,
                      const WorldConversion& to, const L& layout) {
  plat::immediate::AddMade(draw, count, [&](uint32_t i) {
    const uint8_t* v = bytes + size_t(i) * layout.stride;
    uint32_t colour = 0xFFFFFFFF;
    if (layout.colourAt >= 0) std::memcpy(&colour, v + layout.colourAt, 4);
    const float size = layout.sizeAt >= 0 ? FloatAt(v + layout.sizeAt) : to.pointSize;
    plat::immediate::Vertex c = plat::immediate::ClipVertex(to.m, FloatAt(v), FloatAt(v + 4), FloatAt(v + 8), colour);
    c.x += float(double(c.w) * to.halfX);
    c.y -= float(double(c.w) * to.halfY);
    c.size = size;
    return c;
  });
}

uint32_t GlBlend(uint32_t d3dBlend) {
  switch (d3dBlend) {
    case d3d::D3DBLEND_ZERO: return GL_ZERO;
    case d3d::D3DBLEND_ONE: return GL_ONE;
    case d3d::D3DBLEND_SRCCOLOR: return GL_SRC_COLOR;
    case d3d::D3DBLEND_INVSRCCOLOR: return GL_ONE_MINUS_SRC_COLOR;
    case d3d::D3DBLEND_SRCALPHA: return GL_SRC_ALPHA;
    case d3d::D3DBLEND_INVSRCALPHA: return GL_ONE_MINUS_SRC_ALPHA;
    case d3d::D3DBLEND_DESTALPHA: return GL_DST_ALPHA;
    case d3d::D3DBLEND_INVDESTALPHA: return GL_ONE_MINUS_DST_ALPHA;
    case d3d::D3DBLEND_DESTCOLOR: return GL_DST_COLOR;
    case d3d::D3DBLEND_INVDESTCOLOR: return GL_ONE_MINUS_DST_COLOR;
  }
  return GL_ONE;
}

uint32_t VertexCount(uint32_t type, uint32_t primitives) {
  switch (type) {
    case d3d::D3DPT_POINTLIST: return primitives;
    case d3d::D3DPT_LINELIST: return primitives * 2;
    case d3d::D3DPT_LINESTRIP: return primitives + 1;
    case d3d::D3DPT_TRIANGLELIST: return primitives * 3;
    case d3d::D3DPT_TRIANGLESTRIP: return primitives + 2;
  }
  return 0;
}

plat::immediate::Primitive ListPrimitive(uint32_t type) {
  switch (type) {
    case d3d::D3DPT_POINTLIST: return plat::immediate::Primitive::Points;
    case d3d::D3DPT_LINESTRIP: return plat::immediate::Primitive::LineStrip;
    case d3d::D3DPT_TRIANGLELIST: return plat::immediate::Primitive::Triangles;
    case d3d::D3DPT_TRIANGLESTRIP: return plat::immediate::Primitive::TriangleStrip;
  }
  return plat::immediate::Primitive::Lines;
}

// A strip's segments become separate pairs, so each can be moved on its own.
void StripToList(std::vector<plat::immediate::Vertex>& v) {
  static std::vector<plat::immediate::Vertex> list;  // reused between draws
  list.clear();
  for (size_t i = 0; i + 1 < v.size(); ++i) {
    list.push_back(v[i]);
    list.push_back(v[i + 1]);
  }
  v.swap(list);
}

// Direct3D lights a screen line's first pixel and leaves out its last. Both ends lie exactly
// on pixel centres, where GL rasterizers decide by their own tie rules (llvmpipe drops the
// first pixel of lines running down); moving each segment back by a small fraction of a
// pixel along itself puts the start inside its pixel and the end before the last centre.
void PullLinesBack(std::vector<plat::immediate::Vertex>& v, int bw, int bh) {
  constexpr double kPull = 1.0 / 64;  // pixels
  for (size_t i = 0; i + 1 < v.size(); i += 2) {
    plat::immediate::Vertex& a = v[i];
    plat::immediate::Vertex& b = v[i + 1];
    // Clip x and y of pre-transformed vertices are pixels scaled by 2 / size (w is 1).
    double dx = double(b.x - a.x) * bw / 2, dy = double(b.y - a.y) * bh / 2;
    double length = std::sqrt(dx * dx + dy * dy);
    if (length == 0) continue;
    float px = float(-dx / length * kPull * 2 / bw), py = float(-dy / length * kPull * 2 / bh);
    a.x += px;
    a.y += py;
    b.x += px;
    b.y += py;
  }
}

}  // namespace

namespace d3d {

void Device::Reset() {
  std::memset(states_, 0, sizeof states_);
  states_[D3DRS_ZENABLE] = 1;
  states_[D3DRS_ZWRITEENABLE] = 1;
  states_[D3DRS_SRCBLEND] = D3DBLEND_ONE;
  states_[D3DRS_DESTBLEND] = D3DBLEND_ZERO;
  states_[D3DRS_LIGHTING] = 1;
  states_[D3DRS_POINTSIZE] = FloatBits(1.0f);
  fvf_ = 0;
  world_ = view_ = projection_ = plat::Mat4{};
  viewport_ = {};
  viewportSet_ = false;
}

HRESULT Device::SetRenderState(uint32_t state, uint32_t value) {
  if (state >= 256) return D3DERR_INVALIDCALL;
  states_[state] = value;
  return D3D_OK;
}

uint32_t Device::GetRenderState(uint32_t state) const { return state < 256 ? states_[state] : 0; }

HRESULT Device::SetTexture(uint32_t, const void*) { return D3D_OK; }
HRESULT Device::SetVertexShader(const void*) { return D3D_OK; }
HRESULT Device::SetPixelShader(const void*) { return D3D_OK; }

HRESULT Device::SetFVF(uint32_t fvf) {
  fvf_ = fvf;
  return D3D_OK;
}

HRESULT Device::SetTransform(uint32_t type, const plat::Mat4* m) {
  if (!m) return D3DERR_INVALIDCALL;
  switch (type) {
    case D3DTS_WORLD: world_ = *m; return D3D_OK;
    case D3DTS_VIEW: view_ = *m; return D3D_OK;
    case D3DTS_PROJECTION: projection_ = *m; return D3D_OK;
  }
  return D3DERR_INVALIDCALL;
}

HRESULT Device::GetTransform(uint32_t type, plat::Mat4* m) const {
  if (!m) return D3DERR_INVALIDCALL;
  switch (type) {
    case D3DTS_WORLD: *m = world_; return D3D_OK;
    case D3DTS_VIEW: *m = view_; return D3D_OK;
    case D3DTS_PROJECTION: *m = projection_; return D3D_OK;
  }
  return D3DERR_INVALIDCALL;
}

HRESULT Device::SetViewport(const D3DVIEWPORT9* v) {
  if (!v) return D3DERR_INVALIDCALL;
  viewport_ = *v;
  viewportSet_ = true;
  return D3D_OK;
}

HRESULT Device::GetViewport(D3DVIEWPORT9* v) const {
  if (!v) return D3DERR_INVALIDCALL;
  if (viewportSet_) {
    *v = viewport_;
  } else {
    *v = D3DVIEWPORT9{};
    v->Width = uint32_t(eng::ScreenWidth());
    v->Height = uint32_t(eng::ScreenHeight());
  }
  return D3D_OK;
}

HRESULT Device::DrawPrimitiveUP(uint32_t type, uint32_t primitiveCount, const void* data, uint32_t stride) {
  uint32_t count = VertexCount(type, primitiveCount);
  if (primitiveCount == 0) return D3D_OK;
  if (!data || count == 0 || count > kMaxVerticesPerDraw) return D3DERR_INVALIDCALL;
  bool pretransformed = (fvf_ & D3DFVF_XYZRHW) != 0;
  bool world = (fvf_ & D3DFVF_XYZ) != 0;
  if (!pretransformed && !world) return D3DERR_INVALIDCALL;
  // Components in the order Direct3D lays them out.
  uint32_t offset = pretransformed ? 16 : 12;
  if (fvf_ & D3DFVF_NORMAL) offset += 12;
  int sizeAt = -1, colourAt = -1;
  if (fvf_ & D3DFVF_PSIZE) {
    sizeAt = int(offset);
    offset += 4;
  }
  if (fvf_ & D3DFVF_DIFFUSE) {
    colourAt = int(offset);
    offset += 4;
  }
  if (stride < offset) return D3DERR_INVALIDCALL;

  int bw = eng::ScreenWidth(), bh = eng::ScreenHeight();
  if (bw <= 0 || bh <= 0) return D3D_OK;
  D3DVIEWPORT9 vp;
  GetViewport(&vp);
  float pointSize = BitsFloat(states_[D3DRS_POINTSIZE]);
  plat::immediate::ClipMatrix m{};
  if (world) m = plat::immediate::MakeClipMatrix(world_, view_, projection_);
  // Direct3D 9 maps whole screen coordinates to pixel centres, GL to pixel edges: world
  // positions move half a pixel right and down so that both light the same pixels.
  double halfX = vp.Width ? 1.0 / double(vp.Width) : 0, halfY = vp.Height ? 1.0 / double(vp.Height) : 0;

  plat::immediate::Draw draw;
  draw.primitive = ListPrimitive(type);
  draw.state.blend = states_[D3DRS_ALPHABLENDENABLE] != 0;
  draw.state.sourceBlend = GlBlend(states_[D3DRS_SRCBLEND]);
  draw.state.destBlend = GlBlend(states_[D3DRS_DESTBLEND]);
  draw.state.depthTest = states_[D3DRS_ZENABLE] != 0;
  draw.state.depthWrite = states_[D3DRS_ZWRITEENABLE] != 0;
  draw.state.smoothLines = states_[D3DRS_ANTIALIASEDLINEENABLE] != 0 &&
                           (type == D3DPT_LINELIST || type == D3DPT_LINESTRIP);
  plat::immediate::Rect rect{int(vp.X), int(vp.Y), int(vp.Width), int(vp.Height)};
  draw.state.minZ = vp.MinZ;
  draw.state.maxZ = vp.MaxZ;
  const uint8_t* bytes = static_cast<const uint8_t*>(data);

  if (!pretransformed) {
    draw.state.viewport = rect;
    const WorldConversion to{m, halfX, halfY, pointSize};
    // The line and point batches' layouts, known when compiled.
    if (stride == sizeof(float[4]) && colourAt == 12 && sizeAt < 0)
      AddWorldVertices(draw, count, bytes, to, FixedLayout<sizeof(float[4]), 12, -1>{});
    else if (stride == sizeof(float[5]) && sizeAt == 12 && colourAt == 16)
      AddWorldVertices(draw, count, bytes, to, FixedLayout<sizeof(float[5]), 16, 12>{});
    else
      AddWorldVertices(draw, count, bytes, to, Layout{stride, colourAt, sizeAt});
    return D3D_OK;
  }

  g_converted.resize(count);
  for (uint32_t i = 0; i < count; ++i) {
    const uint8_t* v = bytes + size_t(i) * stride;
    float p[4];
    std::memcpy(p, v, 16);
    uint32_t colour = 0xFFFFFFFF;
    if (colourAt >= 0) std::memcpy(&colour, v + colourAt, 4);
    float size = pointSize;
    if (sizeAt >= 0) std::memcpy(&size, v + sizeAt, 4);
    plat::immediate::Vertex& out = g_converted[i];
    out = plat::immediate::PixelVertex(p[0], p[1], p[2], colour, bw, bh);
    out.size = size;
  }
  if (type == D3DPT_LINELIST || type == D3DPT_LINESTRIP) {
    if (type == D3DPT_LINESTRIP) {
      StripToList(g_converted);
      draw.primitive = plat::immediate::Primitive::Lines;
      count = uint32_t(g_converted.size());
    }
    PullLinesBack(g_converted, bw, bh);
  }
  // Screen positions are back-buffer pixels; the viewport only clips them.
  draw.state.scissor = true;
  draw.state.scissorRect = rect;
  plat::immediate::Add(draw, g_converted.data(), count);
  return D3D_OK;
}

}  // namespace d3d

namespace eng {

d3d::Device* GetDirect3DDevice() {
  static d3d::Device device = [] {
    d3d::Device d;
    d.Reset();
    return d;
  }();
  return &device;
}

}  // namespace eng

namespace plat {
void ResetDirect3DDevice() { eng::GetDirect3DDevice()->Reset(); }
}  // namespace plat
