// The equatorial grid on a sphere of 5000 light-years around the Sun: circles of declination
// every 10 degrees, meridians every 15 degrees of right ascension, hour labels along the
// equator and degree labels along the meridian of 0 h.
#include <cmath>
#include <cstdio>

#include "catalogue/catalogue.h"
#include "catalogue/sky_view.h"
#include "catalogue/state.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "navigation/state.h"
#include "overlay/state.h"
#include "planets/planets.h"
#include "platform/engine/engine.h"
#include "stars/state.h"

namespace {

constexpr double kGridRadiusLy = 5000;
// Beyond this distance from the Sun the labels would crowd into one point.
constexpr double kLabelLimitLy = 50000;

struct GridPoint {
  float x, y, z;
};

class Grid {
 public:
  Grid() : radius_(kGridRadiusLy * kAuPerLightYear * SceneScale) {
    double labelLimit = kLabelLimitLy * kAuPerLightYear * SceneScale;
    labelsOn_ = labelLimit * labelLimit > StarDistanceSq[0];
  }

  // Right ascension and declination in whole degrees, turned into the ecliptic scene axes
  // around the Sun.
  GridPoint At(int alpha, int delta) const {
    double a = alpha * DegToRad, d = delta * DegToRad;
    GridOffset o = CelestialGridOffset(radius_, std::cos(a), std::sin(a), std::cos(d), std::sin(d));
    return {float(o.x + StarCatalog.x[0]), float(o.y + StarCatalog.y[0]), float(o.z + StarCatalog.z[0])};
  }

  void Segment(const GridPoint& a, const GridPoint& b) const {
    if (!look_.EitherInFront(a.x, a.y, a.z, b.x, b.y, b.z)) return;
    const PaletteColour& c = ContrastColour;
    // While the grid fades in, its lines take the labels' alpha.
    if (GridLineAlpha < LineAlphaMax)
      DrawLine3D(GridLabelAlpha, a.x, a.y, a.z, b.x, b.y, b.z, c.r, c.g, c.b);
    else
      AddSkyLine(eng::Rgb(c.r, c.g, c.b), a.x, a.y, a.z, b.x, b.y, b.z);
  }

  // Projects the point into ProjectedX, ProjectedY; true when its label is to be drawn.
  bool LabelShown(const GridPoint& p, int value) const {
    if (!labelsOn_) return false;
    eng::SetVector3(2, p.x, p.y, p.z);
    eng::ProjectVector3(1, 2, 3, 4, 5);
    ProjectedX = int32_t(eng::GetXVector3(1));
    ProjectedY = int32_t(eng::GetYVector3(1));
    if (!look_.InFront(p.x, p.y, p.z)) return false;
    if (!(ProjectedX > 0 && ProjectedX < ViewWidth && ProjectedY > 0 && ProjectedY < ViewHeight)) return false;
    if (EnteredSystemStar <= -1) return true;
    // Every body of the system is nearer than the sphere: any of them may cover the label.
    return IsScreenPointClear(7, value, float(radius_ * radius_), ProjectedX, ProjectedY);
  }

 private:
  double radius_;
  bool labelsOn_ = false;
  SkyLook look_;
};

void DrawGridLabel(const char* text, int x, int y) {
  int alpha = GridLabelAlpha - PanelDim;
  SetTextColour(ContrastColour.r, ContrastColour.g, ContrastColour.b, alpha < 1 ? 0 : alpha);
  BeginTextSprite();
  DrawScreenText(text, x, 2, y, 1);
  EndTextSprite();
}

}  // namespace

GridOffset CelestialGridOffset(double radius, double cosAlpha, double sinAlpha, double cosDelta, double sinDelta) {
  // The obliquity's cosine and sine, worked out again only if the degree unit changes.
  static double unit = std::nan(""), cosE = 1, sinE = 0;
  if (!(unit == DegToRad)) {
    unit = DegToRad;
    double e = double(kEclipticObliquity) * unit;
    cosE = std::cos(e), sinE = std::sin(e);
  }
  double X = radius * cosDelta * cosAlpha, Y = radius * cosDelta * sinAlpha, Z = radius * sinDelta;
  return {X, Z * cosE - Y * sinE, Z * sinE + Y * cosE};
}

void DrawCelestialGrid() {
  Grid grid;
  for (int delta = -80; delta <= 80; delta += 10) {
    GridPoint first = grid.At(0, delta), previous = first;
    for (int alpha = 0; alpha < 360; alpha += 15) {
      GridPoint p = grid.At(alpha, delta);
      if (delta == 0 && grid.LabelShown(p, alpha)) DrawGridHourLabel(alpha / 15);
      if (alpha > 0) grid.Segment(previous, p);
      previous = p;
    }
    grid.Segment(previous, first);
  }
  for (int alpha = 0; alpha < 360; alpha += 15) {
    GridPoint previous = grid.At(alpha, -90);
    for (int delta = -90; delta <= 90; delta += 10) {
      GridPoint p = grid.At(alpha, delta);
      if (alpha == 0 && grid.LabelShown(p, delta)) DrawGridDegreeLabel(delta);
      if (delta > -90) grid.Segment(previous, p);
      previous = p;
    }
  }
}

// Up and to the right of the point.
void DrawGridHourLabel(int hours) {
  char text[16];
  std::snprintf(text, sizeof text, "%dh", hours);
  DrawGridLabel(text, ProjectedX + LabelLineHeight, ProjectedY - LabelLineHeight);
}

// Down and to the left of the point; 0xBA is the degree sign of Windows-1252.
void DrawGridDegreeLabel(int degrees) {
  char text[16];
  std::snprintf(text, sizeof text, "%d\xBA", degrees);
  DrawGridLabel(text, ProjectedX - LabelLineHeight, ProjectedY + LabelLineHeight);
}
