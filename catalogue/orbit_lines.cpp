// Orbit lines of the shown system: each orbit's samples placed around its centre, culled
// segment by segment and queued into the orbit-line batch (or drawn at once while the lines
// fade).
#include <cmath>
#include <cstdint>

#include "catalogue/catalogue.h"
#include "catalogue/state.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "navigation/state.h"
#include "planets/planets.h"
#include "planets/state.h"
#include "platform/engine/engine.h"
#include "stars/state.h"

namespace {

// ---- The line: culling and output ----

struct LinePoint {
  float x, y, z;
};

class OrbitLine {
 public:
  explicit OrbitLine(const double centre[3]) : centre_{centre[0], centre[1], centre[2]} {
    look_ = {eng::CameraLookX(0), eng::CameraLookY(0), eng::CameraLookZ(0)};
    // Around an orbited moon the view is wider than the screen, so nearby lines are kept.
    margin_ = SelectedObject.kind == kTargetMoon && CameraMode == 2 ? float(ViewCentreX) : 0.0f;
  }

  // The next sample, in scene axes relative to the centre.
  void Add(double x, double y, double z) {
    LinePoint p{float(float(x) + centre_[0]), float(float(y) + centre_[1]), float(float(z) + centre_[2])};
    if (samples_ == 0)
      first_ = p;
    else if (InFront(previous_, p) && OnScreen(previous_, p))
      Output(previous_, p);
    previous_ = p;
    ++samples_;
  }

  // The segment back to the first sample, untested.
  void Close() {
    if (samples_ >= 2) Output(previous_, first_);
  }

 private:
  bool InFront(const LinePoint& a, const LinePoint& b) const {
    auto dot = [&](const LinePoint& p) { return p.x * look_.x + p.y * look_.y + p.z * look_.z; };
    return dot(a) > 0 || dot(b) > 0;
  }

  bool Inside(const LinePoint& p) const {
    eng::SetVector3(2, p.x, p.y, p.z);
    eng::ProjectVector3(1, 2, 3, 4, 5);
    float sx = eng::GetXVector3(1), sy = eng::GetYVector3(1);
    return sx > -margin_ && sx < float(ViewWidth) + margin_ && sy > -margin_ && sy < float(ViewHeight) + margin_;
  }

  bool OnScreen(const LinePoint& a, const LinePoint& b) const { return Inside(a) || Inside(b); }

  static void Output(const LinePoint& a, const LinePoint& b) {
    float s = OrbitLineScale;
    if (OrbitLineAlpha < LineAlphaMax)
      DrawLine3D(OrbitLineAlpha, a.x * s, a.y * s, a.z * s, b.x * s, b.y * s, b.z * s, LightColour.r, LightColour.g,
                 LightColour.b);
    else
      AddOrbitLine(eng::Rgb(LightColour.r, LightColour.g, LightColour.b), a.x * s, a.y * s, a.z * s, b.x * s,
                   b.y * s, b.z * s);
  }

  double centre_[3];
  plat::Vec3 look_;
  float margin_ = 0;
  LinePoint first_{}, previous_{};
  int samples_ = 0;
};

// While a body is shown enlarged its orbit is drawn a tenth larger.
class EnlargedScale {
 public:
  EnlargedScale() : on_(ShownSizeOn != 0) {
    if (on_) OrbitLineScale *= 1.1f;
  }
  ~EnlargedScale() {
    if (on_) OrbitLineScale /= 1.1f;
  }
  EnlargedScale(const EnlargedScale&) = delete;
  EnlargedScale& operator=(const EnlargedScale&) = delete;

 private:
  bool on_;
};

void DrawSamples(OrbitSamples samples, const double centre[3]) {
  OrbitLine line(centre);
  for (int i = 0; i < samples.count; ++i) line.Add(samples.points[i].x, samples.points[i].y, samples.points[i].z);
  line.Close();
}

bool CurrentStarValid() { return ItemCursor >= 0 && ItemCursor < kStarCount; }

constexpr int kSolarMoonRows = 13;

}  // namespace

// ---- The four drawers ----

void DrawPlanetOrbit(int row) {
  if (row < 0 || row >= kPlanetRows || !CurrentStarValid()) return;
  EnlargedScale enlarged;
  DrawSamples(CataloguePlanetOrbitSamples(row), SystemCentre[ItemCursor]);
}

void DrawMoonOrbit(int row) {
  if (row < 0 || row >= kMoonRows || !CurrentStarValid()) return;
  int host = MoonCatalog.planetRow[row];
  if (host < 0 || host >= kPlanetRows) return;
  EnlargedScale enlarged;
  DrawSamples(CatalogueMoonOrbitSamples(row), PlanetWorldPos[host]);
}

void DrawSolarPlanetOrbit(int row) {
  if (row < 121 || row > 130 || !CurrentStarValid()) return;
  EnlargedScale enlarged;
  DrawSamples(SolarPlanetOrbitSamples(row), SystemCentre[ItemCursor]);
}

void DrawSolarMoonOrbit(int row) {
  if (row < 0 || row >= kSolarMoonRows) return;
  int host = MoonCatalog.planetRow[row];
  if (host < 0 || host >= kPlanetRows) return;
  EnlargedScale enlarged;
  DrawSamples(SolarMoonOrbitSamples(row), PlanetWorldPos[host]);
}
