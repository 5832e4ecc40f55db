// The marker overlay's surface: image 1's pixels, written one at a time by the star points,
// far bodies and far galaxies.
#include "core/core.h"
#include "core/state.h"
#include "platform/engine/images.h"

void LockMarkerSurface() {
  MarkerSurfaceState& s = MarkerSurface;
  s.view = eng::ImageSurface(1);
  s.bytesPerPixel = GetFormatBytesPerPixel(s.view.format);
  s.pixels = s.view.bytes;
  if (s.pixels) s.pitch = s.view.pitch;
}
