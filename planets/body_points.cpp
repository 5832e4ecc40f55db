// The shown system's planets and moons as points of light: one pixel in the marker surface by
// the body's phase and magnitude, a small pixel halo, a billboard that grows for bright bodies,
// glow sprites for the brightest, and the name or data label. Each point is a store into the
// locked surface listed for the next frame's clearing; nothing is allocated.
#include <cmath>

#include "catalogue/catalogue.h"
#include "core/services/resource_plan.h"
#include "core/services/scene_formulas.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "navigation/state.h"
#include "overlay/state.h"
#include "planets/catalogue.h"
#include "planets/planets.h"
#include "planets/state.h"
#include "platform/engine/objects.h"
#include "platform/engine/vecmat.h"
#include "stars/star_projection.h"
#include "stars/stars.h"
#include "stars/state.h"

namespace {

// A planet and a moon go through nearly the same chain: Project finds the pixel, Magnitude the
// brightness and phase, and Light turns both into a colour against a reference. Pixel, halo,
// billboard, glow and label then follow from those results. Bodies share BrightestObject, which a
// brighter one takes over as it is drawn, and the stored screen positions. A moon compares its
// pixel with its planet's, so the planet's position for the frame must be stored before its moons
// are drawn. A body out of view or destroyed leaves early with its billboard hidden, its glow
// deleted and magnitude 99 stored.
constexpr double kDark = 99;
constexpr float kGlowMagnitudeLimit = 4.0f, kGlowPhaseFactor = 2.5f, kBrightnessScale = 0.4f;
// A larger phase value means less light here: from 0.75 the halo is dropped, and above 0.65 the
// billboard shrinks to nothing.
constexpr float kHaloPhase = 0.75f, kBillboardPhase = 0.65f, kBillboardDepth = 7;

struct Seen {
  int x = -1, y = -1;
  float facing = 0;
};

// Only vectors 1, 2 and 9 are written here; 3, 4, 5 and 8 must already be filled by the caller's
// side. Facing is the dot product of vector 8 with the negated position, and InView needs it above
// 0. A centred body skips the projection and so cannot jitter off the view's centre.
Seen Project(double x, double y, double z, bool centred) {
  if (centred) return {ViewCentreX, ViewCentreY, 1};
  eng::SetVector3(2, float(x), float(y), float(z));
  eng::ProjectVector3(1, 2, 3, 4, 5);
  eng::SetVector3(9, float(-x), float(-y), float(-z));
  return {TruncatePixel(eng::GetXVector3(1)), TruncatePixel(eng::GetYVector3(1)), eng::DotProductVector3(8, 9)};
}

// The bounds are strict, so column 0, row 0 and the default position of -1 all count as outside.
bool InView(const Seen& p) { return p.facing > 0 && p.x > 0 && p.x < ViewWidth && p.y > 0 && p.y < ViewHeight; }

double Length(double x, double y, double z) { return std::sqrt(x * x + y * y + z * z); }

// Kind 3 shines by itself with absolute magnitude 20; the others reflect their star.
ReflectedLight Magnitude(int kind, double distanceSq, double r, double R, double size) {
  if (kind == 3) {
    // The scene distance is brought to parsecs for the distance modulus: 10 parsecs give magnitude
    // 20, 1 parsec gives 15. A zero distance has no finite logarithm and falls back to the default
    // light.
    const double parsecs = std::sqrt(distanceSq) / (SceneScale * 63240) / 3.2616;
    const double m = 5 * (std::log10(parsecs) - 1) + 20;
    return parsecs > 0 && std::isfinite(m) ? ReflectedLight{m, 0} : ReflectedLight{};
  }
  return ReflectedMagnitude(std::sqrt(distanceSq) / SceneScale, r / SceneScale, R / SceneScale, size);
}

struct PointColour {
  int r, g, b;
};

// Ambient light is both added and kept as the floor, because u turns negative for a body fainter
// than its reference. With colour 200, u 0.4, ambient 10 and no atmosphere factor the channel is
// 90.
int Channel(int colour, double u) {
  const int ambient = AmbientLight < 0 ? 0 : AmbientLight > 255 ? 255 : AmbientLight;
  const double v = colour * u * (1 - InsideAtmosphereFactor) + ambient;
  const int c = std::isfinite(v) ? (v > 255 ? 255 : int(v)) : ambient;
  return c < ambient ? ambient : c;
}

// Steps 4 and 5: the brightest object taken, the point's colour, its pixel and halo.
struct Lit {
  PointColour colour;
  double reference;
};
Lit Light(int kind, int row, double m, bool dark, int r, int g, int b) {
  if (dark) {
    const int a = Channel(0, 0);
    return {{a, a, a}, ExposureMagnitude};
  }
  // The title is taken before the reference is chosen, so a new brightest body already uses the
  // bright reference in this call. Kind and row are both compared because a planet and a moon can
  // have the same row number.
  if (double(BrightestObject.magnitude) > m) BrightestObject = {kind, row, float(m)};
  const double reference =
      BrightestObject.kind == kind && BrightestObject.index == row ? BrightReferenceMagnitude : ExposureMagnitude;
  // Five magnitudes brighter than the reference give 5 / 2.5 * 0.4 = 0.8 of the catalogue colour.
  const double u = (m - reference) / -2.5 * kBrightnessScale;
  return {{Channel(r, u), Channel(g, u), Channel(b, u)}, reference};
}

void PlotPoint(int x, int y, const PointColour& c) {
  if (c.r + c.g + c.b > StarPointThreshold) PlotMarkerPixel(x, y, eng::Rgb(c.r, c.g, c.b));
}

float BillboardScale(double m, double alpha) {
  // The scale reaches 0 at magnitude 2.5 and grows with brightness: magnitude 0 gives 0.05,
  // magnitude -5 gives 0.15.
  const double v = 0.05 - m / 50;
  return v < 0 || alpha > kBillboardPhase ? 0.0f : float(v);
}

void ShowBillboard(int object, float scale, int x, int y) {
  eng::ShowObject(object);
  eng::ScaleObject(object, scale, scale, scale);
  PlaceAtScreenPoint(object, x, y, kBillboardDepth);
}

// Step 7: sprites for the brightest, lost with the phase.
void Glow(int row, int k, int table, double m, double alpha, double reference) {
  if (m < kGlowMagnitudeLimit) {
    double I = (m - reference) / -2.5 * kBrightnessScale;
    if (I < 0) I = 0;
    // Strength grows with the square of the brightness: 25 magnitudes above the reference make I =
    // 4, so 8 less 1 for a phase of 0.4 leaves 7. Any case that does not reach the update falls
    // through to the deletion, so no old sprite lingers.
    GlowStrength = float(I * I / 2 - alpha * kGlowPhaseFactor);
    if (GlowStrength > 0 && ComplexFlaresOn && !FlareEffectsOff) {
      UpdateBodyGlow(row, k, table);
      return;
    }
  }
  DeleteBodyGlow(row, k, table);
}

bool Orbited(TargetKindCode kind, int number) {
  return TravelActive == 0 && CameraMode == 2 && SelectedObject.kind == kind && SelectedObject.index == number;
}
bool Targeted(TargetKindCode kind, int number) { return SelectedObject.kind == kind && SelectedObject.index == number; }

}  // namespace

void PlotPointHalo(int x, int y, int r, int g, int b) {
  // Halos are kept to the middle of the view: with a width of 1000, x must lie from 201 to 799.
  if (!(x > 0.2 * ViewWidth && x < 0.8 * ViewWidth && y > 0.2 * ViewHeight && y < 0.8 * ViewHeight)) return;
  const int t = StarPointThreshold;
  if (r / 3 + g / 3 + b / 3 > t) {
    const uint32_t c = eng::Rgb(r / 3, g / 3, b / 3);
    PlotMarkerPixel(x - 1, y, c), PlotMarkerPixel(x + 1, y, c), PlotMarkerPixel(x, y - 1, c), PlotMarkerPixel(x, y + 1, c);
  }
  if (r / 5 + g / 5 + b / 5 > t) {
    const uint32_t c = eng::Rgb(r / 5, g / 5, b / 5);
    PlotMarkerPixel(x - 1, y - 1, c), PlotMarkerPixel(x + 1, y + 1, c), PlotMarkerPixel(x + 1, y - 1, c),
        PlotMarkerPixel(x - 1, y + 1, c);
  }
  if (r / 6 + g / 6 + b / 6 > t) {
    const uint32_t c = eng::Rgb(r / 6, g / 6, b / 6);
    PlotMarkerPixel(x - 2, y, c), PlotMarkerPixel(x + 2, y, c), PlotMarkerPixel(x, y - 2, c), PlotMarkerPixel(x, y + 2, c);
  }
}

void DrawPlanetAsPoint(int p, int k) {
  if (p < 0 || p >= kPlanetRows) return;
  const PlanetColumns& pc = PlanetCatalog;
  const int s = EnteredSystemStar, number = BodyObjects.Number(s + p), billboard = FarBodyObject(p, 0);
  const Seen at = Project(PlanetPosX[p], PlanetPosY[p], PlanetPosZ[p], Orbited(kTargetPlanet, number));
  // Stored before the visibility test, since DrawMoonAsPoint reads the planet's position and
  // facing even when the planet itself is not drawn.
  PlanetScreenX[p] = at.x, PlanetScreenY[p] = at.y, PlanetFacing[p] = at.facing;
  if (!InView(at) || PlanetDestroyed[p]) {
    eng::HideObject(billboard);
    DeleteBodyGlow(p, k, 1);
    PlanetApparentMagnitude[p] = float(kDark);
    return;
  }
  const int host = PlanetHostStar[p] >= 0 && PlanetHostStar[p] < kStarCount ? PlanetHostStar[p] : s;
  const double size = pc.radius[p] * 142984.0 * PlanetAlbedoRoot[p] / 1329;
  const ReflectedLight seen = Magnitude(pc.kind[p], PlanetDistanceSq[p], StarDistanceOfBody[p],
                                        std::sqrt(StarDistanceSq[host]), size);
  // Written as a negated comparison so that a NaN magnitude also counts as dark.
  const bool dark = !(seen.magnitude < kDark);
  const double m = dark ? kDark : seen.magnitude, alpha = seen.phase;
  PlanetApparentMagnitude[p] = float(m);
  const Lit lit = Light(kTargetPlanet, p, m, dark, pc.colourR[p], pc.colourG[p], pc.colourB[p]);
  PlotPoint(at.x, at.y, lit.colour);
  if (!dark && alpha < kHaloPhase) PlotPointHalo(at.x, at.y, lit.colour.r, lit.colour.g, lit.colour.b);
  ShowBillboard(billboard, dark ? 0 : BillboardScale(m, alpha), at.x, at.y);
  Glow(p, k, 1, m, alpha, lit.reference);
  if (DataLabelMode <= 0) return;
  const float distanceSq = float(PlanetDistanceSq[p]);
  // The selected body queues its data label; others queue a name only when their orbit spans more
  // than 5 on the screen.
  if (Targeted(kTargetPlanet, number)) {
    if (IsScreenPointClear(kTargetPlanet, p, distanceSq, at.x, at.y)) {
      LabelQueues.planetData = 1;
      LabelQueues.planetDataRow = p;
    }
  } else if (ComputeScreenSize(float(pc.orbitRadius[p] * 2 * SceneScale), float(StarDistanceSq[s])) > 5 &&
             IsScreenPointClear(kTargetPlanet, p, distanceSq, at.x, at.y)) {
    LabelQueues.planetNames.Add(p);
  }
}

void DrawMoonAsPoint(int m, int j) {
  if (m < 0 || m >= kMoonRows) return;
  const MoonColumns& mc = MoonCatalog;
  const int P = mc.planetRow[m];
  if (P < 0 || P >= kPlanetRows) return;
  const int s = EnteredSystemStar, number = MoonObjects.Number(m), billboard = FarBodyObject(P, j);
  const Seen at = Project(MoonPosX[m], MoonPosY[m], MoonPosZ[m], Orbited(kTargetMoon, number));
  MoonScreenX[m] = at.x, MoonScreenY[m] = at.y, MoonFacing[m] = at.facing;
  // Shared by two exits, because a moon merged with its planet's pixel draws no light but may
  // still be labelled.
  const auto labels = [&] {
    if (DataLabelMode <= 0) return;
    const float distanceSq = float(MoonDistanceSq[m]);
    if (Targeted(kTargetMoon, number)) {
      if (IsScreenPointClear(kTargetMoon, m, distanceSq, at.x, at.y)) {
        LabelQueues.moonData = 1;
        LabelQueues.moonDataRow = m;
      }
    } else if (ComputeScreenSize(float(mc.orbitRadius[m] * 2 * SceneScale), float(PlanetDistanceSq[P])) > 15 &&
               IsScreenPointClear(kTargetMoon, m, distanceSq, at.x, at.y)) {
      LabelQueues.moonNames.Add(m);
    }
  };
  if (!InView(at) || MoonDestroyed[m]) {
    eng::HideObject(billboard);
    DeleteBodyGlow(m, m, 2);
    MoonApparentMagnitude[m] = float(kDark);
    return;
  }
  const int px = PlanetScreenX[P], py = PlanetScreenY[P];
  // A moon on its planet's own pixel gives way to it, unless the planet row is only a centre of
  // mass or lies behind the view.
  if (at.x == px && at.y == py && PlanetCatalog.kind[P] != kCentreOfMassKind && PlanetFacing[P] > 0) {
    eng::HideObject(billboard);
    DeleteBodyGlow(m, m, 2);
    MoonApparentMagnitude[m] = float(kDark);
    labels();
    return;
  }
  double r, R;
  // For star 0 the light's distances are measured to the host star; in other systems they are
  // measured to the moon's planet row.
  if (s == 0) {
    const int host = PlanetHostStar[P] >= 0 && PlanetHostStar[P] < kStarCount ? PlanetHostStar[P] : 0;
    const StarColumns& c = StarCatalog;
    r = Length(MoonPosX[m] - c.x[host], MoonPosY[m] - c.y[host], MoonPosZ[m] - c.z[host]);
    R = std::sqrt(StarPositionSq(host));
  } else {
    r = Length(MoonPosX[m] - PlanetPosX[P], MoonPosY[m] - PlanetPosY[P], MoonPosZ[m] - PlanetPosZ[P]);
    R = std::sqrt(PlanetDistanceSq[P]);
  }
  // The moon radius column has a different unit for star 0 than for other systems, hence the two
  // factors.
  const double size = mc.radius[m] * (s == 0 ? 12756.0 : 142984.0) * MoonAlbedoRoot[m] / 1329;
  const ReflectedLight seen = Magnitude(mc.kind[m], MoonDistanceSq[m], r, R, size);
  const bool dark = !(seen.magnitude < kDark);
  const double mag = dark ? kDark : seen.magnitude, alpha = seen.phase;
  MoonApparentMagnitude[m] = float(mag);
  const Lit lit = Light(kTargetMoon, m, mag, dark, mc.colourR[m], mc.colourG[m], mc.colourB[m]);
  PlotPoint(at.x, at.y, lit.colour);
  const int dx = std::abs(at.x - px), dy = std::abs(at.y - py);
  if (!dark && alpha < kHaloPhase && dx > 2 && dy > 2)
    PlotPointHalo(at.x, at.y, lit.colour.r, lit.colour.g, lit.colour.b);
  // Close to the planet the moon keeps its pixel but its billboard is scaled to 0. The halo asks
  // for more room: dx 5 and dy 2 allow a billboard but no halo.
  ShowBillboard(billboard, dark || dx < 3 || dy < 2 ? 0 : BillboardScale(mag, alpha), at.x, at.y);
  Glow(m, m, 2, mag, alpha, lit.reference);
  labels();
}
