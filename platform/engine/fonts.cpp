/*
 * Turns a font file and a pixel size into a single-channel glyph atlas with metrics, and keeps the
 * result for reuse. OpenFont picks the file, looks the pair up in the cache and builds a FontFace
 * on a miss. The constructor opens the font, lets Build rasterise and pack the glyphs, and closes
 * it again; measuring then needs just the stored data. AtlasTexture makes the GL texture from the
 * stored pixels when it is asked for.
 */
#include "platform/engine/fonts.h"

#include <SDL2/SDL_ttf.h>
#include <sys/stat.h>

#include <algorithm>
#include <epoxy/gl.h>
#include <map>
#include <memory>

#include "platform/engine/error.h"
#include "platform/engine/gl_context.h"
#include "platform/os/text1252.h"

namespace {

constexpr int kAtlasWidth = 1024;
constexpr int kMaxPixelSize = 400;

bool FileExists(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Debian's folders for the two families; fonts-liberation2 first, then fonts-liberation.
const char* const kFontFolders[] = {
    "/usr/share/fonts/truetype/liberation2/",
    "/usr/share/fonts/truetype/liberation/",
    "/usr/share/fonts/truetype/dejavu/",
    "/usr/local/share/fonts/",
    "/usr/share/fonts/TTF/",
    "/usr/share/fonts/truetype/",
};

std::string FindFontFile(const char* name) {
  for (const char* folder : kFontFolders) {
    std::string path = std::string(folder) + name;
    if (FileExists(path)) return path;
  }
  return {};
}

bool EnsureTtf() {
  if (TTF_WasInit()) return true;
  if (TTF_Init() != 0) {
    plat::Log(std::string("SDL2_ttf could not start: ") + TTF_GetError());
    return false;
  }
  return true;
}

// The key holds the file found, not the face name, so names that resolve to one file share a face.
// The faces are held by pointer, so those handed out by OpenFont stay valid as the map grows.
std::map<std::pair<std::string, int>, std::unique_ptr<plat::FontFace>>& Cache() {
  static std::map<std::pair<std::string, int>, std::unique_ptr<plat::FontFace>> cache;
  return cache;
}

}  // namespace

namespace plat {

int PointsToPixels(int points) {
  // Integer division truncates: 10 points give 960 / 72 = 13 pixels, not 13.33.
  int height = -(points * kLogPixelsY / 72);
  return height < 0 ? -height : height;
}

std::string FontFileFor(const std::string&, bool bold) {
  // Every face the programs name ("Arial", "MS Sans Serif") is drawn with Liberation Sans,
  // which keeps Arial's advance widths, so centred and right-aligned texts line up.
  std::string path = FindFontFile(bold ? "LiberationSans-Bold.ttf" : "LiberationSans-Regular.ttf");
  if (path.empty()) path = FindFontFile(bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
  return path;
}

FontFace* OpenFont(const std::string& face, int pixelSize, bool bold) {
  // Clamping before the key is made lets out-of-range sizes share an entry: 0 and 1 both become 1,
  // 500 becomes 400.
  pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
  std::string file = FontFileFor(face, bold);
  if (file.empty()) {
    static bool reported = false;
    if (!reported) Log("no font file for \"" + face + "\" (Liberation Sans or DejaVu Sans)");
    reported = true;
    return nullptr;
  }
  auto key = std::make_pair(file, pixelSize);
  auto& cache = Cache();
  auto it = cache.find(key);
  if (it == cache.end()) it = cache.emplace(key, std::make_unique<FontFace>(file, pixelSize)).first;
  // A face that failed to open stays cached, so later calls get nullptr without trying the file
  // again.
  return it->second->Ok() ? it->second.get() : nullptr;
}

FontFace::FontFace(std::string file, int pixelSize) : file_(std::move(file)), pixelSize_(pixelSize) {
  if (!EnsureTtf()) return;
  // SDL2_ttf's 72 dpi makes its point size the em size in pixels.
  TTF_Font* font = TTF_OpenFont(file_.c_str(), pixelSize_);
  if (!font) {
    Log("font " + file_ + " could not be opened: " + TTF_GetError());
    return;
  }
  TTF_SetFontKerning(font, 0);
  Build(font);
  TTF_CloseFont(font);
  ok_ = true;
}

FontFace::~FontFace() { gpu::Release(texture_); }

void FontFace::Build(void* handle) {
  TTF_Font* font = static_cast<TTF_Font*>(handle);
  ascent_ = TTF_FontAscent(font);
  lineHeight_ = TTF_FontHeight(font);

  struct Cell {
    std::vector<uint8_t> alpha;
    int w = 0, h = 0;
  };
  std::vector<Cell> cells(256);
  for (int code = 32; code < 256; ++code) {
    char32_t cp = CodePoint1252((unsigned char)code);
    if (cp < 32 || (cp >= 0x7F && cp < 0xA0)) continue;  // undefined codes draw nothing
    Glyph& g = glyphs_[code];
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    // A glyph without metrics keeps advance 0; one that fails only at rendering keeps its advance
    // and leaves a gap.
    if (TTF_GlyphMetrics32(font, Uint32(cp), &minx, &maxx, &miny, &maxy, &advance) != 0) continue;
    g.advance = advance;
    SDL_Surface* rendered = TTF_RenderGlyph32_Blended(font, Uint32(cp), SDL_Color{255, 255, 255, 255});
    if (!rendered) continue;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(rendered);
    if (!s) continue;
    // SDL2_ttf puts the pen origin at max(0, -minx) of the surface and the baseline at the
    // ascent below its top (lower when the glyph rises above the ascent).
    g.offsetX = -std::max(0, -minx);
    // With ascent 18, a glyph with minx -2 and maxy 20 gets offsets -2 and -2, so its cell starts
    // left of the pen and above the line top.
    g.offsetY = -std::max(0, maxy - ascent_);
    Cell& c = cells[code];
    c.w = s->w;
    c.h = s->h;
    c.alpha.resize(size_t(c.w) * c.h);
    SDL_LockSurface(s);
    for (int y = 0; y < c.h; ++y) {
      // Rows are found by pitch, which may exceed the width in bytes. The text is rendered in
      // white, so its shape lies in the alpha, the top byte of ARGB8888.
      const uint32_t* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
      for (int x = 0; x < c.w; ++x) c.alpha[size_t(y) * c.w + x] = uint8_t(row[x] >> 24);
    }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
  }

  // Shelf packing, one pixel of air between cells so that no glyph bleeds into another.
  int x = 0, y = 0, shelf = 0;
  for (int code = 32; code < 256; ++code) {
    Cell& c = cells[code];
    if (c.w == 0) continue;
    // A cell 600 wide leaves x at 601; one 500 wide then needs 601 + 500 + 1 = 1102, more than
    // 1024, so it starts a new shelf below the tallest cell of this one.
    if (x + c.w + 1 > kAtlasWidth) {
      x = 0;
      y += shelf + 1;
      shelf = 0;
    }
    glyphs_[code].atlasX = x;
    glyphs_[code].atlasY = y;
    glyphs_[code].width = c.w;
    glyphs_[code].height = c.h;
    x += c.w + 1;
    shelf = std::max(shelf, c.h);
  }
  atlasW_ = kAtlasWidth;
  // At least one row, so that the texture coordinates never divide by zero when no glyph was
  // rendered.
  atlasH_ = std::max(1, y + shelf);
  atlas_.assign(size_t(atlasW_) * atlasH_, 0);
  const float aw = float(atlasW_), ah = float(atlasH_);
  for (int code = 32; code < 256; ++code) {
    const Cell& c = cells[code];
    Glyph& g = glyphs_[code];
    g.u0 = float(g.atlasX) / aw, g.v0 = float(g.atlasY) / ah;
    g.u1 = float(g.atlasX + g.width) / aw, g.v1 = float(g.atlasY + g.height) / ah;
    for (int row = 0; row < c.h; ++row)
      std::copy_n(c.alpha.begin() + size_t(row) * c.w, c.w, atlas_.begin() + size_t(g.atlasY + row) * atlasW_ + g.atlasX);
  }
}

int FontFace::Width(std::string_view text) const {
  int w = 0;
  // The bytes are taken as unsigned, so codes from 128 up index the table's upper half; codes
  // below 32 add nothing.
  for (unsigned char c : text) w += glyphs_[c].advance;
  return w;
}

unsigned FontFace::AtlasTexture() {
  if (!gl::Available()) return 0;
  if (texture_.Live()) return texture_.id;
  texture_ = {};
  glGenTextures(1, &texture_.id);
  // Records which GL context the texture belongs to; atlas_ stays in memory, so the upload can be
  // repeated in a new one.
  texture_.generation = gpu::ContextGeneration();
  texture_.width = atlasW_;
  texture_.height = atlasH_;
  glBindTexture(GL_TEXTURE_2D, texture_.id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlasW_, atlasH_, 0, GL_RED, GL_UNSIGNED_BYTE, atlas_.data());
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  // Glyphs are drawn pixel for pixel.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return texture_.id;
}

}  // namespace plat
