#include "media/lib/word_pictures.h"

#include <SDL2/SDL_ttf.h>
#include <stb_image_write.h>

#include "media/lib/media_error.h"

namespace media {

WordPicture RenderWord(const std::filesystem::path& font, const std::string& cp1252, int points, Lettering colour,
                       int width, int height) {
  Check(TTF_WasInit() || TTF_Init() == 0, std::string("SDL_ttf: ") + TTF_GetError());
  TTF_Font* face = TTF_OpenFont(font.c_str(), points);
  Check(face != nullptr, "cannot open the font " + font.string());
  // Windows-1252 letters of the Spanish words are the same codes in Latin-1.
  SDL_Surface* text = TTF_RenderText_Blended(face, cp1252.c_str(), SDL_Color{colour.r, colour.g, colour.b, 255});
  TTF_CloseFont(face);
  Check(text != nullptr, "cannot draw \"" + cp1252 + "\"");
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(text, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(text);
  Check(argb != nullptr, "cannot convert the lettering of \"" + cp1252 + "\"");
  WordPicture picture{width, height, std::vector<uint8_t>(size_t(width) * height * 4, 0)};
  for (size_t i = 3; i < picture.rgba.size(); i += 4) picture.rgba[i] = 255;
  int ox = (width - argb->w) / 2, oy = (height - argb->h) / 2;
  for (int y = 0; y < argb->h; ++y)
    for (int x = 0; x < argb->w; ++x) {
      int tx = x + ox, ty = y + oy;
      if (tx < 0 || ty < 0 || tx >= width || ty >= height) continue;
      uint32_t pixel = static_cast<const uint32_t*>(argb->pixels)[size_t(y) * size_t(argb->pitch / 4) + size_t(x)];
      uint32_t alpha = pixel >> 24;
      uint8_t* out = &picture.rgba[(size_t(ty) * width + tx) * 4];
      out[0] = uint8_t((colour.r * alpha + 127) / 255);
      out[1] = uint8_t((colour.g * alpha + 127) / 255);
      out[2] = uint8_t((colour.b * alpha + 127) / 255);
    }
  SDL_FreeSurface(argb);
  return picture;
}

WordPicture RenderFittedWord(const std::filesystem::path& font, const std::string& cp1252, int points,
                             Lettering colour, int width, int height, int margin) {
  Check(TTF_WasInit() || TTF_Init() == 0, std::string("SDL_ttf: ") + TTF_GetError());
  for (; points > 6; --points) {
    TTF_Font* face = TTF_OpenFont(font.c_str(), points);
    Check(face != nullptr, "cannot open the font " + font.string());
    int w = 0, h = 0;
    int sized = TTF_SizeText(face, cp1252.c_str(), &w, &h);
    TTF_CloseFont(face);
    if (sized == 0 && w <= width - 2 * margin && h <= height) break;
  }
  return RenderWord(font, cp1252, points, colour, width, height);
}

std::string PngBytes(const WordPicture& picture) {
  std::string bytes;
  auto append = [](void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), size_t(size));
  };
  int ok = stbi_write_png_to_func(append, &bytes, picture.width, picture.height, 4, picture.rgba.data(),
                                  picture.width * 4);
  Check(ok != 0, "cannot encode a PNG picture");
  return bytes;
}

}  // namespace media
