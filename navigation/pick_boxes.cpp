// The boxes of mouse picking: a square outline around every pickable object on the screen,
// a highlighted box with a pulsing inner box for the one under the pointer, and the marked
// colour for objects of the selection while advancing by it.
#include <cstdint>

#include "core/services/scene_formulas.h"
#include "core/services/services.h"
#include "deepsky/state.h"
#include "navigation/navigation.h"
#include "navigation/pick_screen.h"
#include "navigation/state.h"

namespace {

struct BoxPass {
  const StarProjectionFrame& frame;
  int px, py;
  bool categoryLatch = false;
};

void Box(int half, int x, int y, const PaletteColour& c, int alpha) { DrawPickBox(half, x, y, half, c.r, c.g, c.b, alpha); }

void Highlight(int half, int x, int y) {
  Box(half, x, y, PickHighlightColour, 128);
  DrawPulsingPickBox(x, y);
}

// Objects marked by the selectors take their colour while the target is of their family.
bool Marked(const uint8_t* mask, int i, bool targetInFamily) {
  return AdvanceBySelection && targetInFamily && mask[i] != 0;
}
bool StarFamilyTarget() {
  int k = SelectedObject.kind;
  return k == kTargetStar || k == kTargetPlanet || k == kTargetMoon;
}

const PaletteColour& PlainColour(bool marked) { return marked ? MarkedBoxColour : PickBoxColour; }

void BodyBoxes(BoxPass& pass, int s) {
  const int R = ObjectPickRadius;
  bool planetLatch = false;
  PickRows rows = BodyRowsOf(s);
  for (int p = rows.first; p < rows.end; ++p) {
    PickPixel at = TruncatedPickPoint(pass.frame, PlanetPosX[p], PlanetPosY[p], PlanetPosZ[p]);
    if (at.onScreen) {
      if (PointerDistance(pass.px, pass.py, at.x, at.y) < 2 * R) {
        if (!planetLatch && !pass.categoryLatch)
          Highlight(R, at.x, at.y);
        else
          Box(R, at.x, at.y, PickBoxColour, 128);
        planetLatch = true;
      } else {
        Box(R, at.x, at.y, PickBoxColour, 128);
      }
    }
    bool moonLatch = false;
    PickRows moons = MoonRowsOfBody(p);
    for (int m = moons.first; m < moons.end; ++m) {
      PickPixel mat = TruncatedPickPoint(pass.frame, MoonPosX[m], MoonPosY[m], MoonPosZ[m]);
      if (!mat.onScreen) continue;
      if (PointerDistance(pass.px, pass.py, mat.x, mat.y) < 2 * R) {
        if (!moonLatch && !planetLatch && !pass.categoryLatch)
          Highlight(R, mat.x, mat.y);
        else
          Box(R, mat.x, mat.y, PickBoxColour, 128);
        moonLatch = true;
      } else {
        Box(R, mat.x, mat.y, PickBoxColour, 128);
      }
    }
  }
}

void StarBoxes(BoxPass& pass) {
  const int R = ObjectPickRadius, r = PointPickRadius;
  const bool family = StarFamilyTarget();
  for (int s = 0; s < kStarCount; s += PickStep(0)) {
    const bool on = StarOnScreenNow(s), object = StarHasObject(s);
    const bool marked = Marked(SelectionMasks.stars, s, family);
    if (on) {
      const int x = int(StarScreenX[s]), y = int(StarScreenY[s]);
      const double d = PointerDistance(pass.px, pass.py, x, y);
      if (object) {
        if (d < 2 * R)
          Highlight(R, x, y);
        else
          Box(R, x, y, PlainColour(marked), 0);
        BodyBoxes(pass, s);
      } else if (d < 2 * r) {
        if (!pass.categoryLatch)
          Highlight(r, x, y);
        else
          Box(r, x, y, PlainColour(marked), 128);
        pass.categoryLatch = true;
      } else {
        if (HoveredObjectNumber == s) HoveredObjectNumber = -1;
        Box(r, x, y, PlainColour(marked), 128);
      }
    } else if (object && StarHasBodies(s)) {
      BodyBoxes(pass, s);
    }
  }
}

template <typename Catalog>
void DeepSkyBoxes(BoxPass& pass, const Catalog& catalog, int count, int step, const uint8_t* mask, int targetKind,
                  bool skipCentreGalaxy) {
  const int R = ObjectPickRadius;
  const bool family = SelectedObject.kind == targetKind;
  pass.categoryLatch = false;
  for (int i = 0; i < count; i += step) {
    PickPixel at = TruncatedPickPoint(pass.frame, catalog.x[i], catalog.y[i], catalog.z[i]);
    if (!at.onScreen) continue;
    const PaletteColour& plain = PlainColour(Marked(mask, i, family));
    if (PointerDistance(pass.px, pass.py, at.x, at.y) < 2 * R) {
      if (skipCentreGalaxy && i == kGalacticCentreGalaxy) continue;
      if (!pass.categoryLatch)
        Highlight(R, at.x, at.y);
      else
        Box(R, at.x, at.y, plain, 128);
      pass.categoryLatch = true;
    } else {
      Box(R, at.x, at.y, plain, 128);
    }
  }
}

}  // namespace

void DrawPickBox(int w, int x, int y, int h, int r, int g, int b, int alpha) {
  DrawLine2D(alpha, x - w, y - h, x + w, y - h, r, g, b);
  // The bottom line reaches one pixel further, to close the corner a line list leaves open.
  DrawLine2D(alpha, x - w, y + h, x + w + 1, y + h, r, g, b);
  DrawLine2D(alpha, x - w, y - h, x - w, y + h, r, g, b);
  DrawLine2D(alpha, x + w, y - h, x + w, y + h, r, g, b);
}

void DrawPulsingPickBox(int x, int y) {
  if (!PickBoxSizeSet) {
    PickBoxSize = float(ObjectPickRadius);
    PickBoxSizeSet = 1;
  }
  PickBoxSize = ApproachValue(1, PickBoxSize, 5);
  // Near its end the box starts again from 10 pixels.
  if (PickBoxSize - 1 < 0.5f && PickBoxSize - 1 > -0.5f) PickBoxSize = 10;
  const int half = int(PickBoxSize);
  const PaletteColour& c = PickHighlightColour;
  DrawPickBox(half, x, y, half, c.r, c.g, c.b, 128);
}

void DrawPickBoxes(int x, int y) {
  const StarProjectionFrame frame = BeginStarProjection();
  BoxPass pass{frame, x, y};
  StarBoxes(pass);
  const bool centre = EnteredSystemStar == kGalacticCentre || HoveredObjectNumber == kGalacticCentre;
  if (ShowNebulae == 1)
    DeepSkyBoxes(pass, NebulaCatalog, kNebulaCount, PickStep(2), SelectionMasks.nebulae, kTargetNebula, false);
  if (ShowClusters == 1)
    DeepSkyBoxes(pass, ClusterCatalog, kClusterCount, PickStep(1), SelectionMasks.clusters, kTargetCluster, false);
  if (ShowGalaxies == 1)
    DeepSkyBoxes(pass, GalaxyCatalog, kGalaxyCount, 1, SelectionMasks.galaxies, kTargetGalaxy, centre);
}
