#include "platform/engine/immediate.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/error.h"
#include "platform/engine/fonts.h"
#include "platform/engine/frame_account.h"
#include "platform/engine/gl_context.h"
#include "platform/engine/gpu.h"
#include "platform/engine/render.h"
#include "platform/engine/textures.h"

namespace {

std::vector<plat::immediate::Draw> g_draws;
std::vector<plat::immediate::Vertex> g_vertices;

// One program per shading: llvmpipe runs every branch of a shader, so the general program,
// whose shading is a uniform, samples its texture four times for every fragment. The general
// one stays for tests (debug::UseImmediateVariants) and is linked only when they ask for it.
constexpr int kShadings = 5, kGeneral = kShadings;
GLuint g_programs[kShadings + 1] = {}, g_vao = 0, g_vbo = 0;
GLint g_uShading = -1;  // the general program's
uint64_t g_generation = 0;  // the GL context the names above belong to
bool g_variants = true;

const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec4 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_colour;
layout(location = 3) in float a_size;
out vec2 v_uv;
out vec4 v_colour;
void main() {
  gl_Position = a_position;
  gl_PointSize = a_size;
  v_uv = a_uv;
  v_colour = a_colour.bgra;  // the bytes of 0xAARRGGBB in memory order are B, G, R, A
}
)";

// A variant defines SHADING as its number (Shading) before this.
const char* kFragmentShader = R"(
in vec2 v_uv;
in vec4 v_colour;
uniform sampler2D u_texture;
out vec4 o_colour;
#ifndef SHADING
uniform int u_shading;
#define SHADING u_shading
#endif
void main() {
  vec4 c = v_colour;
  if (SHADING == 1) {
    c *= texture(u_texture, v_uv);
  } else if (SHADING == 2) {
    c *= vec4(texture(u_texture, v_uv).rgb, 1.0);
  } else if (SHADING == 3) {
    vec4 t = texture(u_texture, v_uv);
    if (max(t.r, max(t.g, t.b)) < 0.5 / 255.0) discard;
    c *= t;
  } else if (SHADING == 4) {
    c.a *= texture(u_texture, v_uv).r;
  }
  o_colour = c;
}
)";

GLuint Compile(GLenum type, const std::string& source) {
  GLuint s = glCreateShader(type);
  const char* text = source.c_str();
  glShaderSource(s, 1, &text, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    plat::Log(std::string("immediate-drawing shader failed: ") + log);
  }
  return s;
}

GLuint Link(int shading) {
  GLuint vs = Compile(GL_VERTEX_SHADER, kVertexShader);
  const std::string define = shading == kGeneral ? "" : "#define SHADING " + std::to_string(shading) + "\n";
  GLuint fs = Compile(GL_FRAGMENT_SHADER, "#version 330 core\n" + define + kFragmentShader);
  GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    plat::Log("immediate-drawing program did not link");
    glDeleteProgram(program);
    return 0;
  }
  glUseProgram(program);
  glUniform1i(glGetUniformLocation(program, "u_texture"), 0);
  glUseProgram(0);
  return program;
}

bool EnsureGl() {
  if (g_programs[0] && g_generation == plat::gpu::ContextGeneration()) return true;
  g_generation = plat::gpu::ContextGeneration();
  g_programs[kGeneral] = 0;  // an earlier context's, if any
  for (int shading = 0; shading < kShadings; ++shading) {
    g_programs[shading] = Link(shading);
    if (!g_programs[shading]) {
      for (GLuint& p : g_programs) {
        if (p) glDeleteProgram(p);
        p = 0;
      }
      return false;
    }
  }
  glGenVertexArrays(1, &g_vao);
  glGenBuffers(1, &g_vbo);
  glBindVertexArray(g_vao);
  glBindBuffer(GL_ARRAY_BUFFER, g_vbo);
  using V = plat::immediate::Vertex;
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, sizeof(V), (void*)offsetof(V, x));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(V), (void*)offsetof(V, u));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(V), (void*)offsetof(V, colour));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, sizeof(V), (void*)offsetof(V, size));
  glBindVertexArray(0);
  return true;
}

GLenum GlPrimitive(plat::immediate::Primitive p) {
  switch (p) {
    case plat::immediate::Primitive::Points: return GL_POINTS;
    case plat::immediate::Primitive::Lines: return GL_LINES;
    case plat::immediate::Primitive::LineStrip: return GL_LINE_STRIP;
    case plat::immediate::Primitive::Triangles: return GL_TRIANGLES;
    case plat::immediate::Primitive::TriangleStrip: return GL_TRIANGLE_STRIP;
  }
  return GL_LINES;
}

// Direct3D rectangles count rows from the top.
void GlRect(const plat::immediate::Rect& r, int bufferHeight, GLint out[4]) {
  out[0] = r.x;
  out[1] = plat::gl::GlRow(r.y, r.height, bufferHeight);
  out[2] = r.width;
  out[3] = r.height;
}

// The pixels a draw's vertices reach in the back buffer, top-down and two pixels wider each
// way (a point's size, wide and smooth lines); of unknown reach when a vertex is at or behind
// the camera's plane (the GL clips it) or not a number.
void NoteDrawReach(const plat::immediate::Draw& d, const std::vector<plat::immediate::Vertex>& vertices, int bw, int bh) {
  int vx = 0, vy = 0, vw = bw, vh = bh;
  if (d.state.viewport.width > 0 && d.state.viewport.height > 0) {
    vx = d.state.viewport.x;
    vy = d.state.viewport.y;
    vw = d.state.viewport.width;
    vh = d.state.viewport.height;
  }
  double x0 = 1e300, x1 = -1e300, y0 = 1e300, y1 = -1e300, size = 0;
  for (uint32_t i = d.first; i < d.first + d.count && i < vertices.size(); ++i) {
    const plat::immediate::Vertex& v = vertices[i];
    if (!(v.w > 0) || !std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.size)) {
      plat::gl::NoteWrite();
      return;
    }
    const double x = vx + (double(v.x) / v.w + 1) * 0.5 * vw, y = vy + (1 - double(v.y) / v.w) * 0.5 * vh;
    x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    size = std::max(size, double(v.size));
  }
  if (x0 > x1) {
    plat::gl::NoteWrite();  // no vertex: nothing is drawn, but count it as a write
    return;
  }
  const double pad = (d.primitive == plat::immediate::Primitive::Points ? size * 0.5 : 0) + 2;
  // Far outside the buffer the reach is clipped to it; a huge one is the whole of it.
  const double limit = 4.0 * (bw + bh);
  auto clamp = [&](double v) { return std::max(-limit, std::min(limit, v)); };
  plat::gl::NoteWriteIn(int(std::floor(clamp(x0 - pad))), int(std::floor(clamp(y0 - pad))), int(std::ceil(clamp(x1 + pad))),
                        int(std::ceil(clamp(y1 + pad))));
}

void Apply(const plat::immediate::State& s, int bw, int bh) {
  if (s.blend) {
    glEnable(GL_BLEND);
    glBlendFunc(s.sourceBlend, s.destBlend);
  } else {
    glDisable(GL_BLEND);
  }
  if (s.depthTest) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_GEQUAL);  // reversed Z: nearer is greater
  } else {
    glDisable(GL_DEPTH_TEST);
  }
  glDepthMask(s.depthWrite ? GL_TRUE : GL_FALSE);
  if (s.depthTest && s.depthWrite) plat::render::NoteDepthAnywhere();  // the GL writes depth only while it tests it
  if (s.smoothLines) glEnable(GL_LINE_SMOOTH);
  else glDisable(GL_LINE_SMOOTH);
  GLint vp[4] = {0, 0, bw, bh};
  if (s.viewport.width > 0 && s.viewport.height > 0) GlRect(s.viewport, bh, vp);
  glViewport(vp[0], vp[1], vp[2], vp[3]);
  // The reversed range: Direct3D's MinZ ... MaxZ become 1 - MaxZ ... 1 - MinZ.
  glDepthRange(1.0 - s.maxZ, 1.0 - s.minZ);
  if (s.scissor) {
    GLint sc[4];
    GlRect(s.scissorRect, bh, sc);
    glEnable(GL_SCISSOR_TEST);
    glScissor(sc[0], sc[1], sc[2] < 0 ? 0 : sc[2], sc[3] < 0 ? 0 : sc[3]);
  } else {
    glDisable(GL_SCISSOR_TEST);
  }
}

bool SameRect(const plat::immediate::Rect& a, const plat::immediate::Rect& b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

bool SameState(const plat::immediate::State& a, const plat::immediate::State& b) {
  return a.blend == b.blend && a.sourceBlend == b.sourceBlend && a.destBlend == b.destBlend &&
         a.depthTest == b.depthTest && a.depthWrite == b.depthWrite && a.smoothLines == b.smoothLines &&
         SameRect(a.viewport, b.viewport) && a.minZ == b.minZ && a.maxZ == b.maxZ && a.scissor == b.scissor &&
         (!a.scissor || SameRect(a.scissorRect, b.scissorRect));
}

// Whether `next` can go to the GL in one call with `first` and the draws between: a list
// primitive, the same texture and state, its vertices right after theirs. Each GL draw costs
// the software renderer some 30 us of the calling thread, and a panel's texts and lines come
// as dozens of draws of one state.
bool JoinsRun(const plat::immediate::Draw& first, const plat::immediate::Draw& last, const plat::immediate::Draw& next) {
  using plat::immediate::Primitive;
  const bool list = next.primitive == Primitive::Points || next.primitive == Primitive::Lines ||
                    next.primitive == Primitive::Triangles;
  return list && next.primitive == first.primitive && next.shading == first.shading &&
         next.image.get() == first.image.get() && next.font == first.font && next.first == last.first + last.count &&
         SameState(next.state, first.state);
}

}  // namespace

namespace plat::immediate {

void Add(const Draw& draw, const Vertex* vertices, uint32_t count) {
  if (count == 0) return;
  Draw& d = g_draws.emplace_back(draw);
  d.first = uint32_t(g_vertices.size());
  d.count = count;
  g_vertices.insert(g_vertices.end(), vertices, vertices + count);
}

std::vector<Vertex>& BeginAdd(const Draw& draw, uint32_t count) {
  Draw d = draw;
  d.first = uint32_t(g_vertices.size());
  d.count = count;
  // Grown by halves again, as push_back would: a frame's many draws must not each reallocate.
  if (g_vertices.capacity() - g_vertices.size() < count)
    g_vertices.reserve(std::max(g_vertices.size() + count, g_vertices.capacity() * 3 / 2));
  g_draws.push_back(d);
  return g_vertices;
}

const std::vector<Draw>& Draws() { return g_draws; }
const std::vector<Vertex>& Vertices() { return g_vertices; }

void Clear() {
  g_draws.clear();
  g_vertices.clear();
}

Vertex EdgeVertex(float x, float y, float depth, uint32_t colour, int bw, int bh) {
  Vertex v;
  v.x = x * 2.0f / float(bw) - 1.0f;
  v.y = 1.0f - y * 2.0f / float(bh);
  v.z = 1.0f - depth;  // reversed Z
  v.w = 1.0f;
  v.colour = colour;
  return v;
}

ClipMatrix MakeClipMatrix(const Mat4& a, const Mat4& b, const Mat4& c) {
  double ab[4][4];
  ClipMatrix r{};
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      ab[i][j] = 0;
      for (int k = 0; k < 4; ++k) ab[i][j] += double(a.m[i][k]) * double(b.m[k][j]);
    }
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      for (int k = 0; k < 4; ++k) r.m[i][j] += ab[i][k] * double(c.m[k][j]);
  return r;
}

Vertex PixelVertex(float x, float y, float depth, uint32_t colour, int bw, int bh) {
  // Direct3D 9 puts pixel centres on whole coordinates, GL half a pixel further in.
  return EdgeVertex(x + 0.5f, y + 0.5f, depth, colour, bw, bh);
}

void Execute(const std::vector<Draw>& draws, const std::vector<Vertex>& vertices, int bw, int bh) {
  if (draws.empty() || !gl::Available() || bw <= 0 || bh <= 0 || !EnsureGl()) return;
  glActiveTexture(GL_TEXTURE0);
  GLuint bound = 0;
  glBindVertexArray(g_vao);
  glBindBuffer(GL_ARRAY_BUFFER, g_vbo);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(Vertex)), vertices.data(), GL_STREAM_DRAW);
  glEnable(GL_PROGRAM_POINT_SIZE);
  glDisable(GL_CULL_FACE);
  // GL reads and writes depth only with the test on.
  for (const Draw& d : draws)
    if (d.state.depthTest) {
      render::NeedDepth();
      break;
    }
  for (size_t i = 0; i < draws.size();) {
    const Draw& d = draws[i];
    size_t end = i + 1;
    while (end < draws.size() && JoinsRun(d, draws[end - 1], draws[end])) ++end;
    const uint32_t count = draws[end - 1].first + draws[end - 1].count - d.first;
    const size_t runStart = i;
    i = end;
    if (d.shading == Shading::Coverage) {
      GLuint texture = d.font ? d.font->AtlasTexture() : 0;
      if (!texture) continue;
      glBindSampler(0, 0);  // the atlas carries its own nearest filtering
      glBindTexture(GL_TEXTURE_2D, texture);
    } else if (d.shading != Shading::Colour) {
      if (!d.image) continue;
      // Sprites map texels to pixels one to one, so linear filtering keeps exact values.
      render::BindImage(0, d.image.get(), render::Filter::Linear, render::Address::Clamp);
    }
    if (!g_variants && !g_programs[kGeneral]) {
      g_programs[kGeneral] = Link(kGeneral);
      g_uShading = glGetUniformLocation(g_programs[kGeneral], "u_shading");
    }
    const GLuint program = g_programs[g_variants ? int(d.shading) : kGeneral];
    if (program != bound) glUseProgram(bound = program);
    if (!g_variants) glUniform1i(g_uShading, int(d.shading));
    Apply(d.state, bw, bh);
    account::BeforeDraw();
    // Each draw's own reach: the run's box could take in far more of the back buffer.
    for (size_t k = runStart; k < end; ++k) NoteDrawReach(draws[k], vertices, bw, bh);
    glDrawArrays(GlPrimitive(d.primitive), GLint(d.first), GLsizei(count));
  }
  // Leave the defaults the renderer expects.
  glBindSampler(0, 0);
  glBindVertexArray(0);
  glUseProgram(0);
  glDisable(GL_BLEND);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_LINE_SMOOTH);
  glDisable(GL_PROGRAM_POINT_SIZE);
  glDepthMask(GL_TRUE);
  glDepthRange(0.0, 1.0);
  glViewport(0, 0, bw, bh);
}

void Replay() {
  int bw = 0, bh = 0;
  gl::BackBufferSize(bw, bh);
  Execute(g_draws, g_vertices, bw, bh);
}

void ReleaseGl() {
  if (gl::Available() && g_generation == gpu::ContextGeneration()) {
    for (GLuint p : g_programs)
      if (p) glDeleteProgram(p);
    if (g_vbo) glDeleteBuffers(1, &g_vbo);
    if (g_vao) glDeleteVertexArrays(1, &g_vao);
  }
  for (GLuint& p : g_programs) p = 0;
  g_vbo = g_vao = 0;
}

}  // namespace plat::immediate

namespace plat::debug {
void UseImmediateVariants(bool on) { g_variants = on; }
}  // namespace plat::debug
