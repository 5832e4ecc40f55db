// Pictures: shared handles to pixel data. A picture value is a handle, and two pictures are
// the same picture only when they are the same handle, as the callers compare them.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace forms {

struct PictureData {
  int width = 0, height = 0;      // pixels
  std::vector<uint8_t> rgba;      // rows top-down, 4 bytes a pixel
  std::string source;             // file it came from, for logs
  unsigned texture = 0;           // made by the host on first paint
  unsigned keyedTexture = 0;      // the same with the key colour made transparent
  uint32_t keyedColour = 0;       // COLORREF the keyed texture was made for
  ~PictureData();
  // COLORREF (0x00BBGGRR) of a pixel; 0 outside the picture.
  uint32_t ColourAt(int x, int y) const;
};
using Picture = std::shared_ptr<PictureData>;

// Decodes a PNG, BMP or JPEG file (path relative to the working folder or absolute).
// Error 53 when the file is missing, 481 when it is no picture.
Picture LoadPicture(std::string_view file);
Picture PictureFromPixels(int width, int height, std::vector<uint8_t> rgba);
// A picture shipped with the program: <program folder>/forms/res/<program>/<name>, or
// forms/res/<name> for an empty program (the pictures every program shares, as icon.png).
// A missing or damaged resource is logged and gives an empty picture, so the form still runs.
Picture ResourcePicture(std::string_view program, std::string_view name);
// Writes RGBA rows as a PNG file; false on failure.
bool SavePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);

// Textures of pictures that died; the host deletes them while its GL context is current.
std::vector<unsigned>& RetiredTextures();

}  // namespace forms
