#include "media/lib/colour_picture.h"

namespace media {

namespace {

// The full colour of hue column x: the six sextants of the colour wheel, red at 0.
void HueOf(int x, int rgb[3]) {
  int h = x * 1536 / kColourPictureSize;  // 0 ... 1535: six sextants of 256 steps
  int sextant = h / 256, f = h % 256;
  int rise = f, fall = 255 - f;
  const int table[6][3] = {{255, rise, 0}, {fall, 255, 0}, {0, 255, rise}, {0, fall, 255}, {rise, 0, 255}, {255, 0, fall}};
  for (int c = 0; c < 3; ++c) rgb[c] = table[sextant][c];
}

}  // namespace

WordPicture ColourPickerPicture() {
  const int n = kColourPictureSize, mid = n / 2;
  WordPicture p;
  p.width = p.height = n;
  p.rgba.resize(size_t(n) * n * 4);
  for (int x = 0; x < n; ++x) {
    int hue[3];
    HueOf(x, hue);
    for (int y = 0; y < n; ++y) {
      uint8_t* px = &p.rgba[(size_t(y) * n + size_t(x)) * 4];
      for (int c = 0; c < 3; ++c) {
        // White to the colour above the middle row, the colour to black below it.
        int v = y < mid ? 255 - (255 - hue[c]) * y / mid : hue[c] * (n - 1 - y) / (n - 1 - mid);
        px[c] = uint8_t(v);
      }
      px[3] = 255;
    }
  }
  return p;
}

}  // namespace media
