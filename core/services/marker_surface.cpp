// The marker overlay's surface: image 1's pixels, written one at a time by the star points,
// far bodies and far galaxies.
#include "core/services/services.h"
#include "core/services/state.h"
#include "platform/engine/images.h"

int GetFormatBytesPerPixel(int format) {
  if (format == 20) return 3;
  if ((format >= 23 && format <= 26) || format == 29 || format == 30) return 2;
  if (format == 27 || format == 28) return 1;
  if (format >= 21 && format <= 35) return 4;
  return 0;
}

void LockMarkerSurface() {
  MarkerSurfaceState& s = MarkerSurface;
  s.view = eng::ImageSurface(1);
  s.bytesPerPixel = GetFormatBytesPerPixel(s.view.format);
  s.pixels = s.view.bytes;
  if (s.pixels) s.pitch = s.view.pitch;
}
