// The backgrounds of the launcher's and the menu program's main windows: a night sky with
// bodies drawn from their surface maps, the product's lettering across the top and dark framed
// slots where the picture buttons sit. Every step is plain arithmetic on the pixels, so the
// same maps give the same bytes on every build.
#pragma once
#include <vector>

#include "media/lib/pictures.h"
#include "media/lib/raster.h"

namespace media {

// A box in pixels of the picture.
struct PixelBox {
  float left, top, width, height;
};

// A lit sphere whose surface is the equirectangular map, its pole tipped towards the viewer
// by `elevation` degrees and the whole turned on the screen by `tilt` degrees; light comes
// from `light` (x right, y up, z towards the viewer). With a ring profile (u from the inner to
// the outer edge, alpha its opacity) a ring lies in the equator's plane between `inner` and
// `outer` radii of the sphere, hidden behind it and over it in front.
struct SphereView {
  const Picture* map = nullptr;
  Point2 centre{0, 0};
  float radius = 10;
  float elevation = 0, tilt = 0, spin = 0;  // degrees
  float light[3] = {0, 0, 1};
  float ambient = 0.08f;
  bool selfLit = false;  // a star: no shading, its limb darkened instead
  const Picture* ring = nullptr;
  float inner = 1.24f, outer = 2.33f;
};
void DrawSphere(Picture& canvas, const SphereView& view);
// A star's glow around a disc of `radius`, fading out to `reach` radii.
void DrawGlow(Picture& canvas, Point2 centre, float radius, float reach, Lettering colour);
// A word picture (lettering on black) laid over the canvas at (x, y): its brightness is the
// lettering's cover, so the sky shows between the letters.
void DrawLettering(Picture& canvas, const WordPicture& word, int x, int y);
// A dark slot with a thin frame around each box, `margin` pixels wider on every side.
void DrawSlots(Picture& canvas, const std::vector<PixelBox>& boxes, float margin);

}  // namespace media
