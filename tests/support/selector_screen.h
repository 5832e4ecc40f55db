// What the selector screen tests share: a page's place on the screen, boxes in its twips, the
// controls of a deep-sky page, and the lettering they look for in a screenshot.
#pragma once
#include <algorithm>
#include <cstdint>

#include "support/simulator_screen.h"

namespace testing_support {

struct Page {
  int x = 0, y = 0, w = 0, h = 0;
  int X(float left, float width) const { return x + int((left + width / 2) / 15); }
  int Y(float top, float height) const { return y + int((top + height / 2) / 15); }
};
struct Box {
  float left, top, width, height;
};

// A deep-sky selector's controls, twips from its corner: the panel lies at (105, 120), the
// panes' frames in it.
constexpr Box kNameList{105 + 840 + 225, 120 + 810 + 525, 4080, 420};
constexpr Box kNameSearchText{105 + 7635 + 300, 120 + 810 + 525, 1905, 420};
constexpr Box kNameSearchButton{105 + 7635 + 2400, 120 + 810 + 480, 420, 420};
constexpr Box kAccept{6390, 8085, 2325, 615};
constexpr Box kCancel{3285, 8085, 2325, 615};

// Lettering of the list box: its light blue over the box's dark blue (0, 0, 64), translucent.
inline int ListLettering(const ScreenPicture& shot, const Box& b) {
  int found = 0;
  for (int y = int(b.top / 15); y < int((b.top + b.height) / 15) && y < shot.height; ++y)
    for (int x = int(b.left / 15); x < int((b.left + b.width) / 15) && x < shot.width; ++x) {
      const uint8_t* c = &shot.rgba[(size_t(y) * size_t(shot.width) + size_t(x)) * 4];
      found += c[2] > 120 && c[0] > 50 && c[0] < c[2] - 40;
    }
  return found;
}

// The page's Accept or Aceptar face, lettered in the faces' blue.
inline int FaceLettering(const ScreenPicture& shot) {
  int found = 0;
  for (int y = int(kAccept.top / 15); y < int((kAccept.top + kAccept.height) / 15) && y < shot.height; ++y)
    for (int x = int(kAccept.left / 15); x < int((kAccept.left + kAccept.width) / 15) && x < shot.width; ++x) {
      const uint8_t* c = &shot.rgba[(size_t(y) * size_t(shot.width) + size_t(x)) * 4];
      found += c[2] > 120 && c[2] > c[0] + 60;
    }
  return found;
}

// Red lettering on the simulator's line below the status line, window rows 633 to 654, at any
// strength of its fade.
inline Ink RedLettering(const ScreenPicture& s, int width) {
  Ink ink;
  for (int y = 633; y < std::min(s.height, 655); ++y)
    for (int x = 0; x < std::min(s.width, width); ++x) {
      const uint8_t* c = &s.rgba[(size_t(y) * size_t(s.width) + size_t(x)) * 4];
      if (c[0] < 120 || c[1] > 40 || c[2] > 40) continue;
      ++ink.count;
      ink.left = std::min(ink.left, x), ink.right = std::max(ink.right, x);
    }
  return ink;
}

}  // namespace testing_support
