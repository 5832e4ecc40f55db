// Erasing the pixels plotted into the marker overlay since the last star pass.
#include "core/services/services.h"
#include "core/services/state.h"
#include "overlay/overlay.h"

void ClearPlottedPixels() {
  LockMarkerSurface();
  const MarkerSurfaceState& s = MarkerSurface;
  const MarkerPixelList& list = MarkerPixels;
  // The count stays: the star pass resets it when it plots anew.
  for (int k = 0; k < list.count && k < kMarkerPixelCapacity; ++k) {
    int x = list.x[k], y = list.y[k];
    if (!MarkerSurfaceHolds(x, y)) continue;
    *reinterpret_cast<uint32_t*>(s.pixels + ptrdiff_t(s.pitch) * y + ptrdiff_t(s.bytesPerPixel) * x) = 0;
    s.view.Wrote(x, y);
  }
  // From here to the next Sync the overlay changes only through PlotMarkerPixel, which marks
  // what it writes as this does: that Sync uploads and draws only the tiles marked.
  if (s.pixels) eng::MarkImageSurfaceWrites(1);
}
