// The red target mark, drawn as a coverage mask in white on black and turned into alpha.
#include "media/lib/target_mark.h"

#include "media/lib/raster.h"

namespace media {

WordPicture RedTargetPicture() {
  constexpr float kSize = kTargetMarkSize, kCentre = kSize / 2;
  constexpr Lettering kCover{255, 255, 255};
  WordPicture mask = SolidPicture(kTargetMarkSize, kTargetMarkSize);
  FillRing(mask, {kCentre, kCentre}, 26, 21, kCover);
  // The cross stops short of the middle so that the aimed-at point stays clear.
  FillStroke(mask, {kCentre, 2}, {kCentre, kCentre - 7}, 4, kCover);
  FillStroke(mask, {kCentre, kCentre + 7}, {kCentre, kSize - 2}, 4, kCover);
  FillStroke(mask, {2, kCentre}, {kCentre - 7, kCentre}, 4, kCover);
  FillStroke(mask, {kCentre + 7, kCentre}, {kSize - 2, kCentre}, 4, kCover);
  FillRing(mask, {kCentre, kCentre}, 2.5f, 0, kCover);
  WordPicture mark = mask;
  for (size_t i = 0; i < mark.rgba.size(); i += 4) {
    const uint8_t cover = mask.rgba[i];
    mark.rgba[i] = 235;
    mark.rgba[i + 1] = 25;
    mark.rgba[i + 2] = 25;
    mark.rgba[i + 3] = cover;
  }
  return mark;
}

}  // namespace media
