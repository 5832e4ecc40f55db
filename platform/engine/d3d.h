// The Direct3D 9 / D3DX 9 façade the simulator draws its lines, points and scene texts
// through. Nothing is drawn at the call: each draw is recorded into the frame's immediate
// list with a snapshot of the render state, transforms and viewport, and replayed at Sync
// over camera 0's picture, in call order with the engine's text and pasted sprites.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/vecmat.h"
#include "platform/os/rect.h"

namespace plat {
class FontFace;
}

namespace d3d {

using HRESULT = long;
inline constexpr HRESULT D3D_OK = 0;
inline constexpr HRESULT D3DERR_INVALIDCALL = -2005530516;  // 0x8876086C
inline constexpr HRESULT E_FAIL = -2147467259;              // 0x80004005

// Render states the callers set (values as Direct3D 9 numbers them).
enum : uint32_t {
  D3DRS_ZENABLE = 7,
  D3DRS_ZWRITEENABLE = 14,
  D3DRS_SRCBLEND = 19,
  D3DRS_DESTBLEND = 20,
  D3DRS_ALPHABLENDENABLE = 27,
  D3DRS_LIGHTING = 137,
  D3DRS_AMBIENT = 139,
  D3DRS_POINTSIZE = 154,
  D3DRS_ANTIALIASEDLINEENABLE = 176,
};
enum : uint32_t {
  D3DBLEND_ZERO = 1,
  D3DBLEND_ONE = 2,
  D3DBLEND_SRCCOLOR = 3,
  D3DBLEND_INVSRCCOLOR = 4,
  D3DBLEND_SRCALPHA = 5,
  D3DBLEND_INVSRCALPHA = 6,
  D3DBLEND_DESTALPHA = 7,
  D3DBLEND_INVDESTALPHA = 8,
  D3DBLEND_DESTCOLOR = 9,
  D3DBLEND_INVDESTCOLOR = 10,
};
// Flexible vertex format bits.
enum : uint32_t {
  D3DFVF_XYZ = 0x002,
  D3DFVF_XYZRHW = 0x004,
  D3DFVF_NORMAL = 0x010,
  D3DFVF_PSIZE = 0x020,
  D3DFVF_DIFFUSE = 0x040,
};
enum D3DPRIMITIVETYPE : uint32_t {
  D3DPT_POINTLIST = 1,
  D3DPT_LINELIST = 2,
  D3DPT_LINESTRIP = 3,
  D3DPT_TRIANGLELIST = 4,
  D3DPT_TRIANGLESTRIP = 5,
};
enum D3DTRANSFORMSTATETYPE : uint32_t {
  D3DTS_VIEW = 2,
  D3DTS_PROJECTION = 3,
  D3DTS_WORLD = 256,
};

struct D3DVIEWPORT9 {
  uint32_t X = 0, Y = 0, Width = 0, Height = 0;
  float MinZ = 0, MaxZ = 1;
};

// The most vertices one DrawPrimitiveUP may hand over; larger calls are refused.
inline constexpr uint32_t kMaxVerticesPerDraw = 1u << 20;

class Device {
 public:
  HRESULT SetRenderState(uint32_t state, uint32_t value);
  uint32_t GetRenderState(uint32_t state) const;
  // Only "no texture" and "no shader" are used; the replay uses the layer's own program.
  HRESULT SetTexture(uint32_t stage, const void* texture);
  HRESULT SetVertexShader(const void* shader);
  HRESULT SetPixelShader(const void* shader);
  HRESULT SetFVF(uint32_t fvf);
  uint32_t GetFVF() const { return fvf_; }
  HRESULT SetTransform(uint32_t type, const plat::Mat4* matrix);
  HRESULT GetTransform(uint32_t type, plat::Mat4* matrix) const;
  HRESULT SetViewport(const D3DVIEWPORT9* viewport);
  // Until a viewport is set, the whole back buffer.
  HRESULT GetViewport(D3DVIEWPORT9* viewport) const;
  // Line lists and strips, point lists and triangle lists and strips of the current vertex
  // format: pre-transformed pixels (XYZRHW) or world positions (XYZ), optional point size,
  // optional colour (white without it).
  HRESULT DrawPrimitiveUP(uint32_t type, uint32_t primitiveCount, const void* vertices, uint32_t stride);

  // Back to the device's initial state (Init).
  void Reset();

 private:
  uint32_t states_[256] = {};
  uint32_t fvf_ = 0;
  plat::Mat4 world_, view_, projection_;
  D3DVIEWPORT9 viewport_;
  bool viewportSet_ = false;
};

// ID3DXSprite: the text batch. Texts drawn through it appear at End, in call order.
class Sprite {
 public:
  HRESULT Begin(uint32_t flags);
  HRESULT End();
  bool Begun() const { return begun_; }
  void Release();

 private:
  friend class Font;
  struct PendingText {
    plat::FontFace* font;
    int x, y;
    size_t start, length;  // in text_
    uint32_t colour;
    bool clipped;
    win::RECT clip;
  };
  bool begun_ = false;
  // Kept between batches, so a frame's texts allocate nothing once the buffers have grown.
  std::vector<PendingText> pending_;
  std::string text_;
};

// DrawTextA formats.
enum : uint32_t {
  DT_LEFT = 0x000,
  DT_TOP = 0x000,
  DT_CENTER = 0x001,
  DT_RIGHT = 0x002,
  DT_NOCLIP = 0x100,
  DT_CALCRECT = 0x400,
};

// ID3DXFont over the layer's font cache.
class Font {
 public:
  Font(plat::FontFace* face, int height, bool bold) : face_(face), height_(height), bold_(bold) {}
  // The atlas holds the Windows-1252 codes 32 ... 255 from the start; this uploads it.
  HRESULT PreloadCharacters(uint32_t first, uint32_t last);
  // Measures (DT_CALCRECT: right and bottom set from the text's extent, nothing drawn) or
  // draws the text in the rectangle: left-aligned, centred or right-aligned, clipped to the
  // rectangle unless DT_NOCLIP. count -1 = up to the terminating zero. Lines break at '\n'.
  // Returns the text's height, 0 when nothing could be done (a sprite outside Begin/End).
  int DrawTextA(Sprite* sprite, const char* text, int count, win::RECT* rect, uint32_t format, uint32_t colour);
  void Release();

  plat::FontFace* Face() const { return face_; }
  int Height() const { return height_; }
  bool Bold() const { return bold_; }

 private:
  plat::FontFace* face_;
  int height_;
  bool bold_;
};

// height < 0: character height in pixels (the callers pass -points * LOGPIXELSY / 72);
// weight 600 or more is bold. Fails (E_FAIL, *font = nullptr) when no font file exists.
HRESULT D3DXCreateFontA(Device* device, int height, uint32_t width, uint32_t weight, uint32_t mipLevels,
                        int italic, uint32_t charSet, uint32_t precision, uint32_t quality,
                        uint32_t pitchAndFamily, const char* face, Font** font);
HRESULT D3DXCreateSprite(Device* device, Sprite** sprite);

}  // namespace d3d

namespace eng {
// The one device of the window; every call returns the same object.
d3d::Device* GetDirect3DDevice();
}  // namespace eng
