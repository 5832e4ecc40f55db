#include "platform/engine/gl_context.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <epoxy/gl.h>
#include <vector>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "platform/engine/error.h"
#include "platform/engine/frame_account.h"
#include "platform/engine/gpu.h"
#include "platform/engine/textures.h"
#include "platform/os/loaded_libraries.h"
#include "platform/os/menu_bar.h"
#include "platform/os/window.h"

namespace {

SDL_Window* g_window = nullptr;
SDL_GLContext g_context = nullptr;
GLuint g_fbo = 0, g_colour = 0, g_depth = 0;
int g_width = 0, g_height = 0;
// The window as presented (menu bar included), kept for tests that ask for it.
bool g_keepPresented = false;
std::vector<uint32_t> g_presented;
int g_presentedWidth = 0, g_presentedHeight = 0;

// The window's back buffer before the swap: 0xAARRGGBB, rows top-down.
void ReadWindowPixels(int width, int height) {
  std::vector<uint32_t> rows(size_t(width) * height);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glReadPixels(0, 0, width, height, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, rows.data());
  g_presented.resize(rows.size());
  for (int y = 0; y < height; ++y)
    std::copy_n(rows.begin() + ptrdiff_t(size_t(height - 1 - y) * width), width,
                g_presented.begin() + ptrdiff_t(size_t(y) * width));
  g_presentedWidth = width;
  g_presentedHeight = height;
}

bool g_topRowFirst = false;

// ---- The squeeze below the menu bar on a software renderer ----

// Mesa's software renderers pay a scaled copy of the back buffer as a shaded pass over every
// pixel of the window, a dozen times a plain copy: there the rows are squeezed on the CPU
// instead and the window takes them as a plain copy.
bool g_softwareRenderer = false;
bool g_squeezeOnTheCpu = true;  // debug: off leaves the squeeze to the GL everywhere
GLuint g_squeezeFbo = 0, g_squeezeColour = 0;
int g_squeezeWidth = 0, g_squeezeHeight = 0;
std::vector<uint32_t> g_squeezeRows;  // the source rows of one strip's run

// One output row of w pixels: row a weighted wa, row b weighted wb, in 256ths (wa + wb = 256);
// each channel (a * wa + b * wb + 128) / 256, which stays below 2^16.
void BlendRow(const uint32_t* a, const uint32_t* b, uint32_t* out, int w, uint32_t wa, uint32_t wb) {
  int i = 0;
#ifdef __SSE2__
  // Four pixels at a time, every channel in a 16-bit lane.
  const __m128i zero = _mm_setzero_si128(), va = _mm_set1_epi16(short(wa)), vb = _mm_set1_epi16(short(wb));
  const __m128i half = _mm_set1_epi16(128);
  for (; i + 4 <= w; i += 4) {
    __m128i pa = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i));
    __m128i pb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
    __m128i lo = _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(pa, zero), va),
                                             _mm_mullo_epi16(_mm_unpacklo_epi8(pb, zero), vb)), half);
    __m128i hi = _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(pa, zero), va),
                                             _mm_mullo_epi16(_mm_unpackhi_epi8(pb, zero), vb)), half);
    __m128i packed = _mm_packus_epi16(_mm_srli_epi16(lo, 8), _mm_srli_epi16(hi, 8));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), packed);
  }
#endif
  // Two channels a multiply, each in its own 16 bits.
  for (; i < w; ++i) {
    uint32_t rb = ((a[i] & 0x00FF00FFu) * wa + (b[i] & 0x00FF00FFu) * wb + 0x00800080u) >> 8;
    uint32_t ag = ((a[i] >> 8 & 0x00FF00FFu) * wa + (b[i] >> 8 & 0x00FF00FFu) * wb + 0x00800080u);
    out[i] = (rb & 0x00FF00FFu) | (ag & 0xFF00FF00u);
  }
}

// Output row j of a picture h rows high squeezed into th rows, as GL's linear filter samples
// it: source y = (j + 0.5) h / th - 0.5 between its two nearest rows; y0 is the upper of the
// two, weight the lower's share in 256ths.
struct SqueezedRow {
  int y0, y1, weight;
};
SqueezedRow RowSource(int j, int h, int th) {
  double y = (j + 0.5) * double(h) / double(th) - 0.5;
  int y0 = int(std::floor(y));
  int weight = int((y - y0) * 256.0 + 0.5);
  int y1 = std::min(y0 + 1, h - 1);
  return {std::clamp(y0, 0, h - 1), y1, weight};
}

// Output rows [j0, j1), columns [x0, x0 + w): `from` holds source rows from `first` on, each
// `stride` pixels, starting at column x0; the rows go to `to`, w pixels each.
void SqueezeRows(const uint32_t* from, int stride, int first, int h, uint32_t* to, int th, int j0, int j1, int w) {
  for (int j = j0; j < j1; ++j) {
    const SqueezedRow r = RowSource(j, h, th);
    const uint32_t* a = from + size_t(r.y0 - first) * stride;
    const uint32_t* b = from + size_t(r.y1 - first) * stride;
    BlendRow(a, b, to + size_t(j - j0) * w, w, uint32_t(256 - r.weight), uint32_t(r.weight));
  }
}

// The back buffer's tiles (kWrittenTile square) written since the squeeze last read them:
// where none was, last frame's squeezed rows still hold.
std::vector<uint8_t> g_squeezeDirty;
bool g_squeezeDirtyAll = true;
bool g_squeezeValid = false;  // the squeeze texture holds the last squeeze of this size
bool g_squeezeOnlyChanged = true;  // debug: off squeezes the whole back buffer every time
std::vector<uint32_t> g_squeezeOut;
std::vector<uint8_t> g_squeezeColumns;

void NoteSqueezeDirty(int x0, int y0, int x1, int y1) {
  if (g_squeezeDirtyAll) return;
  const int t = plat::gl::kWrittenTile, columns = (g_width + t - 1) / t, rows = (g_height + t - 1) / t;
  if (g_squeezeDirty.size() != size_t(columns) * size_t(rows)) {
    g_squeezeDirtyAll = true;
    return;
  }
  for (int ty = y0 / t; ty <= (y1 - 1) / t; ++ty)
    std::fill_n(g_squeezeDirty.begin() + ptrdiff_t(ty * columns + x0 / t), (x1 - 1) / t - x0 / t + 1, uint8_t(1));
}

// Output rows a read of the back buffer covers at once: the rows read, squeezed and uploaded
// stay in the core's cache, and rows whose sources nothing wrote since are left as they are.
constexpr int kSqueezeStrip = 32;
// Written columns of a strip fewer tiles apart than this are read and written as one run: a
// GL read or upload costs about as much as a few tiles' pixels.
constexpr int kSqueezeGap = 4;

// The back buffer squeezed into the window's rows 0 ... top - 1 of the bound draw framebuffer;
// false when this renderer or layout leaves it to the GL.
bool SqueezeOnTheCpu(int ww, int top) {
  if (!g_squeezeOnTheCpu || !g_softwareRenderer || !g_topRowFirst || ww != g_width || top >= g_height || top < 1) {
    g_squeezeValid = false;
    return false;
  }
  if (!g_squeezeFbo) glGenFramebuffers(1, &g_squeezeFbo);
  if (!g_squeezeColour || g_squeezeWidth != ww || g_squeezeHeight != top) {
    if (!g_squeezeColour) glGenTextures(1, &g_squeezeColour);
    glBindTexture(GL_TEXTURE_2D, g_squeezeColour);
    glTexImage2D(GL_TEXTURE_2D, 0, plat::gl::kColourFormat, ww, top, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, g_squeezeFbo);
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, g_squeezeColour, 0);
    g_squeezeWidth = ww;
    g_squeezeHeight = top;
    g_squeezeValid = false;
  }
  const int t = plat::gl::kWrittenTile, columns = (g_width + t - 1) / t, tileRows = (g_height + t - 1) / t;
  const bool partial = g_squeezeOnlyChanged && g_squeezeValid && !g_squeezeDirtyAll &&
                       g_squeezeDirty.size() == size_t(columns) * size_t(tileRows);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, g_fbo);
  glBindTexture(GL_TEXTURE_2D, g_squeezeColour);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  std::vector<uint8_t>& written = g_squeezeColumns;
  for (int j0 = 0; j0 < top; j0 += kSqueezeStrip) {
    const int j1 = std::min(top, j0 + kSqueezeStrip);
    const int first = RowSource(j0, g_height, top).y0, last = RowSource(j1 - 1, g_height, top).y1;
    // The tile columns written in the rows this strip reads (every column without a record).
    written.assign(size_t(columns), partial ? 0 : 1);
    if (partial)
      for (int ty = first / t; ty <= last / t; ++ty) {
        const uint8_t* row = &g_squeezeDirty[size_t(ty) * columns];
        for (int c = 0; c < columns; ++c) written[size_t(c)] |= row[c];
      }
    // Runs of written columns, those fewer than kSqueezeGap tiles apart as one.
    for (int c = 0; c < columns;) {
      if (!written[size_t(c)]) {
        ++c;
        continue;
      }
      int end = c + 1, gap = 0;
      for (int k = end; k < columns && gap < kSqueezeGap; ++k) {
        if (written[size_t(k)]) end = k + 1, gap = 0;
        else
          ++gap;
      }
      const int x0 = c * t, x1 = std::min(g_width, end * t), w = x1 - x0, rows = last - first + 1;
      c = end;
      if (g_squeezeRows.size() < size_t(w) * size_t(rows)) g_squeezeRows.resize(size_t(w) * size_t(rows));
      if (g_squeezeOut.size() < size_t(w) * size_t(j1 - j0)) g_squeezeOut.resize(size_t(w) * size_t(j1 - j0));
      glPixelStorei(GL_PACK_ROW_LENGTH, w);
      glReadPixels(x0, first, w, rows, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, g_squeezeRows.data());
      SqueezeRows(g_squeezeRows.data(), w, first, g_height, g_squeezeOut.data(), top, j0, j1, w);
      glPixelStorei(GL_UNPACK_ROW_LENGTH, w);
      glTexSubImage2D(GL_TEXTURE_2D, 0, x0, j0, w, j1 - j0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, g_squeezeOut.data());
    }
  }
  glPixelStorei(GL_PACK_ROW_LENGTH, 0);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  g_squeezeDirty.assign(size_t(columns) * size_t(tileRows), 0);
  g_squeezeDirtyAll = false;
  g_squeezeValid = true;
  glBindTexture(GL_TEXTURE_2D, 0);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, g_squeezeFbo);
  glBlitFramebuffer(0, 0, ww, top, 0, top, ww, 0, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  return true;
}

// The menu bar's rows as painted last, with the look and window size they were painted at:
// while they hold, the rows are copied instead of painted (ImGui's drawing of the bar costs a
// software renderer over a millisecond a frame; the copy a few microseconds).
GLuint g_barFbo = 0, g_barColour = 0;
int g_barWidth = 0, g_barHeight = 0;
uint64_t g_barLook = 0;
bool g_barKept = false;

// The window's rows top ... wh - 1 (GL rows, the bar's) into the kept copy.
void KeepBarRows(int ww, int wh, int top, uint64_t look) {
  const int h = wh - top;
  if (!g_barFbo) glGenFramebuffers(1, &g_barFbo);
  if (!g_barColour || g_barWidth != ww || g_barHeight != h) {
    if (!g_barColour) glGenTextures(1, &g_barColour);
    glBindTexture(GL_TEXTURE_2D, g_barColour);
    glTexImage2D(GL_TEXTURE_2D, 0, plat::gl::kColourFormat, ww, h, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, g_barFbo);
    glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, g_barColour, 0);
    g_barWidth = ww;
    g_barHeight = h;
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, g_barFbo);
  glBlitFramebuffer(0, top, ww, wh, 0, 0, ww, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  g_barLook = look;
  g_barKept = true;
}

uint64_t g_writes = 0;
// The back buffer's tiles written since the last ResetWrittenTiles (see the header).
bool g_writtenAnywhere = true;
std::vector<uint8_t> g_tileWritten;
std::vector<int> g_writtenTiles;
// What the window shows: the back buffer at this write count, at this size and inset.
uint64_t g_shownWrites = 0, g_shownMenuBar = 0;
int g_shownWidth = 0, g_shownHeight = 0, g_shownInset = -1;
bool g_windowChanged = true;

void MakeAttachments() {
  if (!g_fbo) glGenFramebuffers(1, &g_fbo);
  if (!g_colour) glGenTextures(1, &g_colour);
  if (!g_depth) glGenRenderbuffers(1, &g_depth);
  glBindTexture(GL_TEXTURE_2D, g_colour);
  glTexImage2D(GL_TEXTURE_2D, 0, plat::gl::kColourFormat, g_width, g_height, 0, GL_BGRA,
               GL_UNSIGNED_INT_8_8_8_8_REV, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glBindRenderbuffer(GL_RENDERBUFFER, g_depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT32F, g_width, g_height);
  glBindFramebuffer(GL_FRAMEBUFFER, g_fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, g_colour, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, g_depth);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    plat::Log("back buffer framebuffer is incomplete");
  glViewport(0, 0, g_width, g_height);
  plat::gl::NoteWrite();
  glClearColor(0, 0, 0, 1);
  glClearDepth(0.0);  // reversed Z: far is 0
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

}  // namespace

namespace plat::gl {

bool CreateWindowAndContext(int width, int height, bool hidden) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Log(std::string("SDL video could not start: ") + SDL_GetError());
    return false;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  Uint32 flags = SDL_WINDOW_OPENGL | (hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
  g_window = SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
  if (!g_window) {
    Log(std::string("window could not be created: ") + SDL_GetError());
    return false;
  }
  g_context = SDL_GL_CreateContext(g_window);
  if (!g_context) {
    Log(std::string("OpenGL 3.3 core context could not be created: ") + SDL_GetError());
    SDL_DestroyWindow(g_window);
    g_window = nullptr;
    return false;
  }
  SDL_GL_MakeCurrent(g_window, g_context);
  KeepLoadedLibrariesMapped();
  SDL_GL_SetSwapInterval(0);  // the frame pacing chooses when the sync rate is set
  const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  g_softwareRenderer = renderer && (std::strstr(renderer, "llvmpipe") || std::strstr(renderer, "softpipe"));
  g_topRowFirst = epoxy_has_gl_extension("GL_ARB_clip_control") || epoxy_gl_version() >= 45;
  if (g_topRowFirst) glClipControl(GL_UPPER_LEFT, GL_ZERO_TO_ONE);
  else
    Log("no GL_ARB_clip_control: pictures are turned over where they change hands");
  plat::gpu::OnContextCreated();
  g_width = width;
  g_height = height;
  MakeAttachments();
  g_windowChanged = true;
  win::SetMainWindow(g_window);
  return true;
}

void DestroyWindowAndContext() {
  if (g_context) {
    win::ReleaseMenuBarGraphics();
    plat::gpu::FreeReleased();
    plat::gpu::OnContextDestroyed();
    plat::render::ResetTextureState();
    if (g_fbo) glDeleteFramebuffers(1, &g_fbo);
    if (g_colour) glDeleteTextures(1, &g_colour);
    if (g_depth) glDeleteRenderbuffers(1, &g_depth);
    if (g_squeezeFbo) glDeleteFramebuffers(1, &g_squeezeFbo);
    if (g_squeezeColour) glDeleteTextures(1, &g_squeezeColour);
    if (g_barFbo) glDeleteFramebuffers(1, &g_barFbo);
    if (g_barColour) glDeleteTextures(1, &g_barColour);
    g_fbo = g_colour = g_depth = g_squeezeFbo = g_squeezeColour = g_barFbo = g_barColour = 0;
    g_barWidth = g_barHeight = 0;
    g_barKept = false;
    g_squeezeWidth = g_squeezeHeight = 0;
    SDL_GL_DeleteContext(g_context);
    g_context = nullptr;
  }
  win::SetMainWindow(nullptr);
  if (g_window) {
    SDL_DestroyWindow(g_window);
    g_window = nullptr;
  }
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Available() { return g_context != nullptr; }
bool TopRowFirst() { return g_topRowFirst; }
void NoteWrite() {
  ++g_writes;
  g_writtenAnywhere = true;
  g_squeezeDirtyAll = true;
}

void NoteWriteIn(int x0, int y0, int x1, int y1) {
  ++g_writes;
  x0 = std::max(x0, 0);
  y0 = std::max(y0, 0);
  x1 = std::min(x1, g_width);
  y1 = std::min(y1, g_height);
  if (x0 >= x1 || y0 >= y1) return;
  NoteSqueezeDirty(x0, y0, x1, y1);
  if (g_writtenAnywhere) return;
  const int columns = WrittenTileColumns();
  for (int ty = y0 / kWrittenTile; ty <= (y1 - 1) / kWrittenTile; ++ty)
    for (int tx = x0 / kWrittenTile; tx <= (x1 - 1) / kWrittenTile; ++tx) {
      const int tile = ty * columns + tx;
      if (!g_tileWritten[size_t(tile)]) {
        g_tileWritten[size_t(tile)] = 1;
        g_writtenTiles.push_back(tile);
      }
    }
}

void ResetWrittenTiles() {
  const int columns = WrittenTileColumns(), rows = (g_height + kWrittenTile - 1) / kWrittenTile;
  if (g_tileWritten.size() != size_t(columns) * size_t(rows)) g_tileWritten.assign(size_t(columns) * size_t(rows), 0);
  else
    for (int tile : g_writtenTiles) g_tileWritten[size_t(tile)] = 0;
  g_writtenTiles.clear();
  g_writtenAnywhere = false;
}

bool WrittenAnywhere() { return g_writtenAnywhere; }
const std::vector<int>& WrittenTiles() { return g_writtenTiles; }
int WrittenTileColumns() { return (g_width + kWrittenTile - 1) / kWrittenTile; }
uint64_t Writes() { return g_writes; }
SDL_Window* Window() { return g_window; }

void ResizeBackBuffer(int width, int height) {
  if (!g_context || width <= 0 || height <= 0) return;
  if (width == g_width && height == g_height) return;
  g_width = width;
  g_height = height;
  MakeAttachments();
}

void BindBackBuffer() {
  if (!g_context) return;
  glBindFramebuffer(GL_FRAMEBUFFER, g_fbo);
  glViewport(0, 0, g_width, g_height);
}

unsigned BackBufferFramebuffer() { return g_fbo; }
unsigned BackBufferTexture() { return g_colour; }

void BackBufferSize(int& width, int& height) {
  width = g_width;
  height = g_height;
}

void WindowChanged() { g_windowChanged = true; }

bool PresentBackBuffer(int topInset) {
  if (!g_context) return false;
  int ww = 0, wh = 0;
  SDL_GL_GetDrawableSize(g_window, &ww, &wh);
  uint64_t menuBar = win::MenuBarLook();
  if (!g_windowChanged && g_writes == g_shownWrites && ww == g_shownWidth && wh == g_shownHeight &&
      topInset == g_shownInset && menuBar == g_shownMenuBar && !g_keepPresented)
    return false;
  g_windowChanged = false;
  g_shownMenuBar = menuBar;
  g_shownWrites = g_writes;
  g_shownWidth = ww;
  g_shownHeight = wh;
  g_shownInset = topInset;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, g_fbo);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glViewport(0, 0, ww, wh);
  int top = std::max(1, wh - topInset);  // the picture fills the window's rows 0 ... top - 1
  const bool barRowsOnly = top < wh && win::MenuBarPaintsOnlyItsRows();
  const bool barKept = barRowsOnly && g_barKept && g_barLook == menuBar && g_barWidth == ww && g_barHeight == wh - top;
  if (top < wh && !barKept) {
    // Only the strip above the picture is left to clear.
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, top, ww, wh - top);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    plat::account::Count(plat::account::Pass::Present, int64_t(ww) * (wh - top));
  }
  // One to one the window takes the back buffer as a plain copy (Mesa copies memory when
  // nothing is scaled or filtered and both hold their rows the same way).
  bool same = ww == g_width && top == g_height;
  GLenum filter = same ? GL_NEAREST : GL_LINEAR;
  if (same || !SqueezeOnTheCpu(ww, top)) {
    if (g_topRowFirst)
      glBlitFramebuffer(0, 0, g_width, g_height, 0, top, ww, 0, GL_COLOR_BUFFER_BIT, filter);
    else
      glBlitFramebuffer(0, 0, g_width, g_height, 0, 0, ww, top, GL_COLOR_BUFFER_BIT, filter);
  }
  plat::account::Count(plat::account::Pass::Present, int64_t(ww) * top);
  if (barKept) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, g_barFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, ww, wh - top, 0, top, ww, wh, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  } else {
    win::PaintMenuBar(ww, wh);
    if (barRowsOnly) KeepBarRows(ww, wh, top, menuBar);
  }
  if (g_keepPresented) ReadWindowPixels(ww, wh);
  SDL_GL_SwapWindow(g_window);
  glBindFramebuffer(GL_FRAMEBUFFER, g_fbo);
  return true;
}

void WriteBackBuffer(int x, int y, int w, int h, const uint32_t* pixels, int stride) {
  if (!g_context || w <= 0 || h <= 0) return;
  NoteWriteIn(x, y, x + w, y + h);
  glBindTexture(GL_TEXTURE_2D, g_colour);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, stride);
  if (g_topRowFirst) {
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, w, h, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, pixels);
  } else {
    for (int row = 0; row < h; ++row)
      glTexSubImage2D(GL_TEXTURE_2D, 0, x, g_height - 1 - (y + row), w, 1, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV,
                      pixels + size_t(row) * stride);
  }
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glBindTexture(GL_TEXTURE_2D, 0);
}

bool SetSwapInterval(int interval) { return g_context && SDL_GL_SetSwapInterval(interval) == 0; }

int DisplayRefreshRate() {
  if (!g_window) return 0;
  SDL_DisplayMode mode{};
  if (SDL_GetWindowDisplayMode(g_window, &mode) != 0) return 0;
  return mode.refresh_rate > 0 ? mode.refresh_rate : 0;
}

void ReadBackBuffer(std::vector<uint32_t>& pixels, int& width, int& height) {
  width = g_width;
  height = g_height;
  pixels.assign(size_t(g_width) * g_height, 0);
  if (!g_context) return;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, g_fbo);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  // BGRA bytes read as one little-endian word are 0xAARRGGBB.
  if (g_topRowFirst) {
    glReadPixels(0, 0, g_width, g_height, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, pixels.data());
    return;
  }
  // Kept between calls: the close star's visibility test reads a pixel every frame, and a
  // buffer of the whole frame made anew each time is a fresh mapping of a few megabytes.
  static std::vector<uint32_t> rows;
  rows.resize(pixels.size());
  glReadPixels(0, 0, g_width, g_height, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, rows.data());
  for (int y = 0; y < g_height; ++y)
    std::copy_n(rows.begin() + size_t(g_height - 1 - y) * g_width, g_width,
                pixels.begin() + size_t(y) * g_width);
}

uint32_t ReadBackPixel(int x, int y) {
  if (!g_context || g_width <= 0 || g_height <= 0) return 0;
  x = std::clamp(x, 0, g_width - 1);
  y = std::clamp(y, 0, g_height - 1);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, g_fbo);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  uint32_t pixel = 0;
  glReadPixels(x, g_topRowFirst ? y : g_height - 1 - y, 1, 1, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, &pixel);
  return pixel;
}

void KeepPresentedWindow(bool keep) { g_keepPresented = keep; }

std::vector<uint32_t> PresentedWindow(int& width, int& height) {
  width = g_presentedWidth;
  height = g_presentedHeight;
  return g_presented;
}

}  // namespace plat::gl

namespace plat::debug {
void SqueezeOnTheCpu(bool allowed) { g_squeezeOnTheCpu = allowed; }
void SqueezeOnlyWhatChanged(bool on) { g_squeezeOnlyChanged = on; }
}  // namespace plat::debug
