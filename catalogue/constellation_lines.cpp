// Constellation figures between catalogue stars, their name labels and the constellation
// boundaries, queued into the sky-line batch (or drawn at once while the lines fade). Near the
// Sun every figure is shown; farther out only the constellation of the current object.
#include <cmath>
#include <cstring>
#include <string_view>

#include "catalogue/catalogue.h"
#include "catalogue/constellation_walks.h"
#include "catalogue/sky_view.h"
#include "catalogue/state.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "deepsky/state.h"
#include "navigation/state.h"
#include "overlay/state.h"
#include "planets/planets.h"
#include "planets/state.h"
#include "platform/engine/engine.h"
#include "stars/state.h"

namespace {

// A fixed-width name field read up to its terminator or its width.
template <size_t N>
std::string_view Field(const char (&text)[N]) {
  return {text, strnlen(text, N)};
}

bool ValidStar(int i) { return i >= 0 && i < kStarCount; }
bool ValidPlanetRow(int r) { return r >= 0 && r < kPlanetRows; }

std::string_view HostConstellationOfPlanetRow(int row) {
  if (!ValidPlanetRow(row) || !ValidStar(PlanetHostStar[row])) return {};
  return Field(StarCatalog.constellation[PlanetHostStar[row]]);
}

std::string_view HostConstellationOfMoonRow(int row) {
  if (row < 0 || row >= kMoonRows) return {};
  return HostConstellationOfPlanetRow(MoonCatalog.planetRow[row]);
}

std::string_view ConstellationOf(int kind, int index) {
  switch (kind) {
    case kTargetStar:
      return ValidStar(index) ? Field(StarCatalog.constellation[index]) : std::string_view{};
    case kTargetPlanet:
      return HostConstellationOfPlanetRow(index);
    case kTargetNebula:
      return index >= 0 && index < kNebulaCount ? Field(NebulaCatalog.constellation[index]) : std::string_view{};
    case kTargetCluster:
      return index >= 0 && index < kClusterCount ? Field(ClusterCatalog.constellation[index]) : std::string_view{};
    case kTargetGalaxy:
      return index >= 0 && index < kGalaxyCount ? Field(GalaxyCatalog.constellation[index]) : std::string_view{};
    case kTargetMoon:
      return HostConstellationOfMoonRow(index);
    default:
      return {};
  }
}

// The selected planet or moon is known by its host star and ordinals.
int SelectedPlanetRow() {
  int star = SelectedObject.hostStar;
  if (!ValidStar(star)) return -1;
  return StarCatalog.firstPlanet[star] + SelectedObject.planetOrdinal - 1;
}

int SelectedIndex() {
  switch (SelectedObject.kind) {
    case kTargetPlanet:
      return SelectedPlanetRow();
    case kTargetMoon: {
      int planet = SelectedPlanetRow();
      if (!ValidPlanetRow(planet)) return -1;
      return PlanetCatalog.firstMoon[planet] + SelectedObject.moonOrdinal - 1;
    }
    default:
      return SelectedObject.index;
  }
}

// Up to 19 characters of the orbited object's constellation, or of the nearest object's.
struct CurrentName {
  char text[20] = "";
  std::string_view View() const { return {text, std::strlen(text)}; }
};

CurrentName CurrentConstellation() {
  std::string_view name =
      CameraMode == 2 ? ConstellationOf(SelectedObject.kind, SelectedIndex()) : ConstellationOf(NearestObject.kind, NearestObject.index);
  CurrentName current;
  // An empty view may hold no pointer at all: copy by its size, never from its data.
  size_t n = name.copy(current.text, sizeof current.text - 1);
  current.text[n] = 0;
  return current;
}

// Drawn at once with the fading alpha, or queued at full opacity once the fade is done.
void OutputSkySegment(const PaletteColour& c, float x1, float y1, float z1, float x2, float y2, float z2) {
  if (ConstellationLineAlpha != LineAlphaMax)
    DrawLine3D(ConstellationLineAlpha, x1, y1, z1, x2, y2, z2, c.r, c.g, c.b);
  else
    AddSkyLine(eng::Rgb(c.r, c.g, c.b), x1, y1, z1, x2, y2, z2);
}

bool NearTheSun() {
  double near = 2 * kAuPerLightYear * SceneScale;
  return near * near >= StarDistanceSq[0];
}

void DrawFigureSegment(const SkyLook& look, int a, int b) {
  float x1 = float(StarCatalog.x[a]), y1 = float(StarCatalog.y[a]), z1 = float(StarCatalog.z[a]);
  float x2 = float(StarCatalog.x[b]), y2 = float(StarCatalog.y[b]), z2 = float(StarCatalog.z[b]);
  if (look.EitherInFront(x1, y1, z1, x2, y2, z2)) OutputSkySegment(DarkColour, x1, y1, z1, x2, y2, z2);
}

void DrawFigures(bool near, std::string_view current) {
  SkyLook look;
  ForEachFigureSegment([&](int a, int b) {
    if (!ValidStar(a) || !ValidStar(b)) return;
    if (!near && Field(StarCatalog.constellation[b]) != current) return;
    DrawFigureSegment(look, a, b);
  });
}

void DrawLabels(bool near, std::string_view current) {
  for (int s : ConstellationFigures.labelStar) {
    if (!ValidStar(s)) continue;
    if (!near && Field(StarCatalog.constellation[s]) != current) continue;
    if (!(StarScreenX[s] > 0 && StarScreenX[s] < float(ViewWidth) && StarScreenY[s] > 0 &&
          StarScreenY[s] < float(ViewHeight)))
      continue;
    ProjectedX = int32_t(StarScreenX[s]);
    ProjectedY = int32_t(StarScreenY[s]);
    // Only stars in front of the camera: a star behind it projects onto the screen mirrored.
    if (!(StarOnScreen[s] > 0)) continue;
    if (!(ProjectedX > 0 && ProjectedX < ViewWidth && ProjectedY > 0 && ProjectedY < ViewHeight)) continue;
    if (SceneScale < 4 || IsScreenPointClear(6, s, float(StarDistanceSq[s]), ProjectedX, ProjectedY))
      DrawConstellationName(s);
  }
}

}  // namespace

std::string_view ObjectConstellation(int kind, int index) { return ConstellationOf(kind, index); }

void DrawConstellationFigures() {
  CurrentName current = CurrentConstellation();
  bool near = NearTheSun();
  DrawFigures(near, current.View());
  DrawLabels(near, current.View());
}

void DrawConstellationName(int star) {
  if (!ValidStar(star)) return;
  // A dim deeper than the fade hides the name; it must not wrap to opaque.
  int alpha = ConstellationNameAlpha - PanelDim;
  SetTextColour(DarkColour.r, DarkColour.g, DarkColour.b, alpha < 0 ? 0 : alpha);
  BeginTextSprite();
  char name[sizeof StarCatalog.constellation[0] + 1] = {};
  std::memcpy(name, StarCatalog.constellation[star], sizeof StarCatalog.constellation[0]);
  DrawScreenText(name, ProjectedX, 2, ProjectedY - 2 * LabelLineHeight, 1);
  EndTextSprite();
}

void DrawConstellationBoundaries() {
  const ConstellationBoundTable& t = ConstellationBounds;
  SkyLook look;
  double s = SceneScale;
  ForEachBoundarySegment([&](int a, int b) {
    // The vertices lie around the origin: culled unscaled, drawn at the scene's scale.
    if (!look.EitherInFront(float(t.x[a]), float(t.y[a]), float(t.z[a]), float(t.x[b]), float(t.y[b]), float(t.z[b])))
      return;
    OutputSkySegment(LabelColour, float(t.x[a] * s), float(t.y[a] * s), float(t.z[a] * s), float(t.x[b] * s),
                     float(t.y[b] * s), float(t.z[b] * s));
  });
}
