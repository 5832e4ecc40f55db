// The close star's own dot in the marker overlay, and how visible it is: last frame's pixel
// at its screen point against its colour, with its distance and direction from the view
// centre for the lens-flare line.
#include <algorithm>
#include <cmath>

#include "catalogue/state.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "platform/engine/bitmaps.h"
#include "platform/engine/engine.h"
#include "stars/near_star.h"
#include "stars/stars.h"
#include "stars/state.h"

namespace {

constexpr double kSolarRadii = 109.12271881103516;
constexpr int kFirstSystemRowOfStellarBodies = 132;

// Plots four pixels around the point in the work colour divided by the divisor. Each offset table
// must have four rows, as the loop count is fixed.
void PlotScaled(int x, int y, const int (*offsets)[2], float divisor) {
  const uint32_t colour = eng::Rgb(int(StarWorkColour[0] / divisor), int(StarWorkColour[1] / divisor),
                                   int(StarWorkColour[2] / divisor));
  for (int k = 0; k < 4; ++k) PlotMarkerPixel(x + offsets[k][0], y + offsets[k][1], colour);
}

bool Within(int v, int size, double from, double to) { return v >= size * from && v <= size * to; }

}  // namespace

// Leaves the star's colour in StarWorkColour even when it returns without plotting.
void PlotCloseStarDot(int s, int x, int y, bool planetTest) {
  const StarColumns& c = StarCatalog;
  const double d = StarDistanceSq[s];
  // Falls off with the squared distance; a distance of zero gives no intensity rather than a
  // division by zero.
  const double intensity = d > 0 ? c.radius[s] * 5e16 * BodyScale * 100 * kSolarRadii * SceneScale / d : 0;
  const int colour[3] = {c.colourR[s], c.colourG[s], c.colourB[s]};
  for (int k = 0; k < 3; ++k) StarWorkColour[k] = float(colour[k] * intensity);
  if (c.variableType[s] > 0) {
    // The variable-star step works through ItemCursor, so the cursor is lent to this star and then
    // put back.
    const int cursor = ItemCursor;
    ItemCursor = s;
    ApplyVariableToColour();
    ItemCursor = cursor;
  }
  for (int k = 0; k < 3; ++k) {
    float v = StarWorkColour[k];
    // Written as a negated test so that a NaN also becomes 25.
    if (!(v >= 25)) v = 25;
    // The cap comes after the floor, so a channel whose catalogue value is 10 ends at 10, not 25.
    if (v > float(colour[k])) v = float(colour[k]);
    StarWorkColour[k] = v;
  }
  if (planetTest && c.planetCount[s] > 0 && c.firstPlanet[s] >= kFirstSystemRowOfStellarBodies) return;
  const float sum = StarWorkColour[0] + StarWorkColour[1] + StarWorkColour[2];
  // The glow raises the bar: the channel sum must pass 100 at level 0 and 300 at level 0.5. Three
  // channels at the floor make 75 and are not drawn.
  if (!(sum - SceneGlowLevel * 400 > 100)) return;
  if (!Within(x, ViewWidth, 0.05, 0.95) || !Within(y, ViewHeight, 0.05, 0.95)) return;
  PlotMarkerPixel(x, y, eng::Rgb(int(StarWorkColour[0]), int(StarWorkColour[1]), int(StarWorkColour[2])));
  static const int kAxis[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
  static const int kDiagonal[4][2] = {{-1, -1}, {1, 1}, {1, -1}, {-1, 1}};
  static const int kAxisTwo[4][2] = {{-2, 0}, {2, 0}, {0, -2}, {0, 2}};
  // Inside the middle 60 percent the dot has 13 pixels, fading outwards; nearer the edge it has 5.
  if (Within(x, ViewWidth, 0.2, 0.8) && Within(y, ViewHeight, 0.2, 0.8)) {
    PlotScaled(x, y, kAxis, 2);
    PlotScaled(x, y, kDiagonal, 3);
    PlotScaled(x, y, kAxisTwo, 3);
  } else {
    PlotScaled(x, y, kAxis, 3);
  }
}

void MeasureStarVisibility(int s, int x, int y, bool measureDistance) {
  const StarColumns& c = StarCatalog;
  const int sum = c.colourR[s] + c.colourG[s] + c.colourB[s];
  const uint32_t p = eng::PointColour(x, y);
  // The ten added below lifts the ratio a little: 410 seen against a colour sum of 600 gives 0.7.
  const int seen = int((p >> 16) & 0xFF) + int((p >> 8) & 0xFF) + int(p & 0xFF);
  // A star of no colour at all counts as hidden.
  StarVisibilityRatio = sum > 0 ? float(seen + 10) / float(sum) : 0;
  const float cx = float(ViewCentreX), cy = float(ViewCentreY);
  float distance = 0;
  // Without measuring, the distance is stored as 0, replacing the last one.
  if (measureDistance) distance = std::clamp(std::hypot(float(x) - cx, float(y) - cy), 0.0f, cx);
  ScreenGlowData.distance = distance;
  // Points from the star back to the centre, in parts of the centre coordinate: a star at half of
  // cx gives 0.5.
  ScreenGlowData.directionX = cx != 0 ? (cx - float(x)) / cx : 0;
  ScreenGlowData.directionY = cy != 0 ? (cy - float(y)) / cy : 0;
}
