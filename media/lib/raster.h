// A small rasteriser for the dialogs' drawn pictures (arrows, the magnifier, check boxes,
// star fields): shapes filled with 4 x 4 samples a pixel and blended over the picture, so the
// same call gives the same bytes on every build.
#pragma once
#include <cstdint>
#include <vector>

#include "media/lib/word_pictures.h"

namespace media {

struct Point2 {
  float x, y;  // pixels; (0, 0) is the top left corner of the picture
};

// An opaque picture of one colour.
WordPicture SolidPicture(int width, int height, Lettering colour = {0, 0, 0});
// Fills a polygon (even-odd rule) in the colour, blended by the share of each pixel it covers.
void FillPolygon(WordPicture& picture, const std::vector<Point2>& points, Lettering colour);
// A ring between two radii around a centre (a disc when `inner` is 0).
void FillRing(WordPicture& picture, Point2 centre, float outer, float inner, Lettering colour);
// A straight stroke of the given width between two points.
void FillStroke(WordPicture& picture, Point2 from, Point2 to, float width, Lettering colour);
// The outline of a rectangle, `width` pixels thick, inside the rectangle given.
void FillFrame(WordPicture& picture, float left, float top, float right, float bottom, float width, Lettering colour);

enum class Pointing { Left, Right, Up, Down };
// An arrow filling most of a picture of the size given, on black.
WordPicture ArrowPicture(int width, int height, Pointing pointing, Lettering colour);
// A magnifying glass: a ring with a handle to the lower right, on black.
WordPicture MagnifierPicture(int size, Lettering colour);
// A member box of the selectors: a square outline, with a tick when ticked, on black.
WordPicture CheckBoxPicture(int size, bool ticked, Lettering colour);
// A wall calendar: a frame with a bar and two rings at the top and a grid of day squares.
WordPicture CalendarPicture(int size, Lettering colour);
// A night sky: `stars` points of varied brightness and size, placed by a fixed seed.
WordPicture StarFieldPicture(int width, int height, int stars, uint32_t seed);
// The system's program icon: a ringed planet, its ring tilted and passing behind and in front
// of a banded gold disc, on a transparent ground, `size` pixels square.
WordPicture RingedPlanetPicture(int size);

}  // namespace media
