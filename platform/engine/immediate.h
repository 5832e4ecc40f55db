// The frame's immediate list: lines, points, texts and pasted sprites in call order, with a
// snapshot of the state each was drawn with. It is replayed over camera 0's picture at Sync
// and emptied once the frame is presented.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/vecmat.h"

namespace plat {
class FontFace;
struct ImageData;
}

namespace plat::immediate {

// Clip-space position (x, y, z, w) for the GL pipeline, a texture coordinate, the
// Direct3D colour 0xAARRGGBB and the point size in pixels.
struct Vertex {
  float x = 0, y = 0, z = 0, w = 1;
  float u = 0, v = 0;
  uint32_t colour = 0xFFFFFFFF;
  float size = 1;
};

enum class Primitive : uint8_t { Points, Lines, LineStrip, Triangles, TriangleStrip };

// How the fragment colour is made.
enum class Shading : uint8_t {
  Colour,        // vertex colour
  Texture,       // texel x vertex colour
  TextureOpaque, // texel with alpha 1, x vertex colour
  TextureKeyed,  // as Texture, black texels discarded (sprite colour key)
  Coverage,      // vertex colour with its alpha x the atlas coverage (text)
};

// Viewport in back-buffer pixels, top-down as Direct3D counts it.
struct Rect {
  int x = 0, y = 0, width = 0, height = 0;
};

struct State {
  bool blend = false;
  uint32_t sourceBlend = 0, destBlend = 0;  // GL blend factors
  bool depthTest = false, depthWrite = false;
  bool smoothLines = false;
  Rect viewport;                // the GL viewport; empty = the whole back buffer
  float minZ = 0, maxZ = 1;
  bool scissor = false;
  Rect scissorRect;
};

struct Draw {
  Primitive primitive = Primitive::Lines;
  Shading shading = Shading::Colour;
  State state;
  std::shared_ptr<ImageData> image;  // texture of the Texture shadings
  FontFace* font = nullptr;          // atlas for Coverage
  uint32_t first = 0, count = 0; // vertices
};

// Appends a draw and its vertices.
void Add(const Draw& draw, const Vertex* vertices, uint32_t count);
// Appends a draw of count (> 0) vertices that make(i) gives, put straight into the list
// rather than copied in from the caller's.
std::vector<Vertex>& BeginAdd(const Draw& draw, uint32_t count);
template <class Make>
void AddMade(const Draw& draw, uint32_t count, Make make) {
  std::vector<Vertex>& list = BeginAdd(draw, count);
  for (uint32_t i = 0; i < count; ++i) list.push_back(make(i));
}
const std::vector<Draw>& Draws();
const std::vector<Vertex>& Vertices();
// Replays the list into the bound back buffer (camera 0's depth still attached).
void Replay();
// Draws a list of one's own into the bound target of that size (the sprites of a
// camera's background step).
void Execute(const std::vector<Draw>& draws, const std::vector<Vertex>& vertices, int width, int height);
void Clear();
// GL objects are lost with the context (Shutdown).
void ReleaseGl();

// Clip-space vertices of back-buffer positions (top-down). PixelVertex takes Direct3D's
// pixel coordinates (pixel centres on whole numbers, as pre-transformed vertices give them);
// EdgeVertex takes pixel edges (a quad from x to x + w covers exactly w pixels).
Vertex PixelVertex(float x, float y, float depth, uint32_t colour, int backBufferWidth, int backBufferHeight);
Vertex EdgeVertex(float x, float y, float depth, uint32_t colour, int backBufferWidth, int backBufferHeight);

// World x view x projection of Direct3D matrices, multiplied in double.
struct ClipMatrix {
  double m[4][4];
};
ClipMatrix MakeClipMatrix(const Mat4& world, const Mat4& view, const Mat4& projection);
// A world position through the matrix into clip space, with Direct3D's depth z / w turned
// into the reversed 1 - z / w of the GL back end. Inline, two columns at a time: the draws
// convert thousands of vertices a frame, and each lane does the same products and sums in
// the same order as one column alone, so the bits are those of the plain loop.
inline Vertex ClipVertex(const ClipMatrix& m, double x, double y, double z, uint32_t colour) {
  typedef double Pair __attribute__((vector_size(16)));
  auto half = [&](int j) {
    const Pair r0 = {m.m[0][j], m.m[0][j + 1]}, r1 = {m.m[1][j], m.m[1][j + 1]}, r2 = {m.m[2][j], m.m[2][j + 1]},
               r3 = {m.m[3][j], m.m[3][j + 1]};
    return x * r0 + y * r1 + z * r2 + r3;
  };
  const Pair xy = half(0), zw = half(2);
  Vertex v;
  v.x = float(xy[0]);
  v.y = float(xy[1]);
  v.z = float(zw[1] - zw[0]);  // reversed Z
  v.w = float(zw[1]);
  v.colour = colour;
  return v;
}

}  // namespace plat::immediate

namespace plat::debug {
// Off: every shading is drawn by the one general program (tests compare the two).
void UseImmediateVariants(bool on);
}  // namespace plat::debug
