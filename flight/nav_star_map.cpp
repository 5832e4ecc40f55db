// The interstellar map of the navigation displays: the star points about the Sun, and the
// nearest object's constellation figure, its name and the constellation boundaries in
// miniature at the main display.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

#include "catalogue/catalogue.h"
#include "catalogue/constellation_walks.h"
#include "catalogue/state.h"
#include "core/services/nav_batches.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "flight/flight.h"
#include "flight/nav_map.h"
#include "flight/state.h"
#include "overlay/overlay.h"
#include "spaceship/state.h"
#include "stars/state.h"

using navmap::ValidStar;

namespace {

constexpr int kLabelFont = 12;

std::string_view ConstellationField(int star) {
  return {StarCatalog.constellation[star], strnlen(StarCatalog.constellation[star], sizeof StarCatalog.constellation[0])};
}

double SunDistanceLy() { return std::sqrt(StarDistanceSq[0]) / (SceneScale * kAuPerLightYear); }

// The figure's reach: the Sun's, the target's or 100 light-years, the farthest.
double FigureRange() { return std::max({SunDistanceLy(), ShipTarget.distance, 100.0}); }

// A star at its direction from the Sun, its distance over the range.
struct FigurePlace {
  float x, y, z;
};
FigurePlace PlaceOnFigure(int q, double range) {
  const double f = StarCatalog.distance[q] / range;
  return {float(OverlayAnchorA[0] + f * StarDirection[q][0]), float(OverlayAnchorA[1] + f * StarDirection[q][1]),
          float(OverlayAnchorA[2] + f * StarDirection[q][2])};
}

}  // namespace

void DrawNavStarPoints(float scale, float cx, float cy, float cz) {
  const float k = NavInterstellarMapUnit(scale);
  const navmap::Placement map(k, cx, cy, cz, StarCatalog.x[0], StarCatalog.y[0], StarCatalog.z[0]);
  if (!map.Usable()) return;
  const double reach = 1.2 * double(scale) * k;  // AU
  const double nearSq = std::pow(SceneScale * 100 * kAuPerLightYear, 2);
  const StarColumns& t = StarCatalog;
  // Thousands of points a frame: written straight into the batch.
  NavPointRun run;
  auto point = [&](int s) {
    run.Add(navmap::Argb(t.colourR[s], t.colourG[s], t.colourB[s]), map.X(t.x[s]), map.Y(t.y[s]), map.Z(t.z[s]), 2);
  };
  for (int s : ConstellationFigures.labelStar)
    if (ValidStar(s) && t.distance[s] * kAuPerLightYear < reach) point(s);
  // Its own index: the catalogue's cursor stays where its owner left it.
  for (int s = 0; s < kStarCount; ++s) {
    const bool bright = t.brightness[s] != 0 && t.distance[s] * kAuPerLightYear < reach;
    const bool near = StarDistanceSq[s] < nearSq;
    if (bright) point(s);
    if (near) point(s);
  }
}

void DrawNavConstellationFigure() {
  const std::string_view name = ObjectConstellation(NearestObject.kind, NearestObject.index);
  // An object without a constellation matches none, not the stars without one.
  if (name.empty()) return;
  const double range = FigureRange(), reach = 1.5 * range;
  const uint32_t colour = navmap::Argb(HighlightColour);
  ForEachFigureSegment([&](int a, int b) {
    if (!ValidStar(a) || !ValidStar(b)) return;
    if (!(StarCatalog.distance[a] < reach && StarCatalog.distance[b] < reach)) return;
    if (ConstellationField(b) != name) return;
    const FigurePlace pa = PlaceOnFigure(a, range), pb = PlaceOnFigure(b, range);
    AddNavLine(colour, pa.x, pa.y, pa.z, pb.x, pb.y, pb.z);
  });
  for (int s : ConstellationFigures.labelStar) {
    if (!ValidStar(s) || !(StarCatalog.distance[s] < reach) || ConstellationField(s) != name) continue;
    const FigurePlace p = PlaceOnFigure(s, range);
    ProjectBodyToScreen(p.x, p.y, p.z, ProjectedX, ProjectedY);
    DrawNavConstellationLabel(s);
  }
}

void DrawNavConstellationLabel(int star) {
  if (!ValidStar(star)) return;
  SetTextColour(LightColour.r, LightColour.g, LightColour.b, 255);
  BeginTextSprite();
  char name[sizeof StarCatalog.constellation[0] + 1] = {};
  std::memcpy(name, StarCatalog.constellation[star], sizeof StarCatalog.constellation[0]);
  DrawScreenText(name, ProjectedX, kLabelFont, ProjectedY - 2 * HudLineHeight, 1);
  EndTextSprite();
}

void DrawNavConstellationBounds() {
  double f = 1.0 / 10000;
  const double m = std::max(SunDistanceLy(), ShipTarget.distance);
  // Far from the Sun the boundaries shrink with the distance.
  if (m > 1000) f = f * 1000 / m;
  const ConstellationBoundTable& t = ConstellationBounds;
  const float* c = OverlayAnchorA;
  const uint32_t colour = navmap::Argb(LightColour);
  ForEachBoundarySegment([&](int a, int b) {
    AddNavLine(colour, float(c[0] + f * t.x[a]), float(c[1] + f * t.y[a]), float(c[2] + f * t.z[a]),
               float(c[0] + f * t.x[b]), float(c[1] + f * t.y[b]), float(c[2] + f * t.z[b]));
  });
}
