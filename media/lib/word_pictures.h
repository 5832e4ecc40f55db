// Pictures of words for the dialog programs' titles and picture buttons: lettering in a free
// font, centred on black, written as PNG files the form toolkit loads.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace media {

struct Lettering {
  uint8_t r, g, b;
};
// Blue lettering on black; a button's lit face is the same word drawn brighter.
inline constexpr Lettering kTitleLettering{121, 121, 255};
inline constexpr Lettering kFaceLettering{70, 70, 210};
inline constexpr Lettering kLitLettering{170, 170, 255};
// A disabled button's face.
inline constexpr Lettering kDisabledLettering{128, 128, 128};

// The font the words are drawn in (Liberation Sans Bold, from fonts-liberation).
inline const std::filesystem::path kWordFont = "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf";

struct WordPicture {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;  // rows top-down
};

// The word (Windows-1252) at `points`, centred on an opaque black picture of the size given;
// the lettering's edges are blended into the black. MediaError when the font cannot be read.
WordPicture RenderWord(const std::filesystem::path& font, const std::string& cp1252, int points, Lettering colour,
                       int width, int height);
// The same at the largest size up to `points` that leaves a margin of `margin` pixels on
// each side.
WordPicture RenderFittedWord(const std::filesystem::path& font, const std::string& cp1252, int points,
                             Lettering colour, int width, int height, int margin = 4);
std::string PngBytes(const WordPicture& picture);

}  // namespace media
