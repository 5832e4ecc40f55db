// Apparent magnitudes of stars, stellar bodies, planets and moons, star clusters and galaxies,
// and the two passes that apply them: the brightest object of the frame and the ten
// brightest objects of all kinds.
//
// Contents
//   Formulas
//   Bodies of the entered system
//   FindBrightestObject
//   BrightList
//   Star clusters and galaxies
//   RankBrightestStars
#include <cmath>
#include <numbers>

#include "catalogue/state.h"
#include "core/services/resource_plan.h"
#include "core/services/scene_formulas.h"
#include "core/services/state.h"
#include "deepsky/state.h"
#include "navigation/state.h"
#include "planets/catalogue.h"
#include "planets/state.h"
#include "platform/engine/engine.h"
#include "stars/star_projection.h"
#include "stars/stars.h"
#include "stars/state.h"

namespace {

constexpr float kInvisible = 99;  // the magnitude of a body that is not seen
constexpr int kPlanetTable = 1, kMoonTable = 2;

// ---- Formulas ----

// 5 (log10(d in parsecs) - 1) for a camera distance in scene units.
double DistanceModulus(double distance, double scale) {
  return 5 * (std::log10(distance / (scale * kAuPerLightYear) / 3.2616) - 1);
}

// ---- Bodies of the entered system ----

struct BodyRow {
  int table, row;
  int kind() const { return table == kPlanetTable ? PlanetCatalog.kind[row] : MoonCatalog.kind[row]; }
  double distanceSq() const { return table == kPlanetTable ? PlanetDistanceSq[row] : MoonDistanceSq[row]; }
  float& absoluteMagnitude() const {
    return table == kPlanetTable ? PlanetAbsoluteMagnitude[row] : MoonAbsoluteMagnitude[row];
  }
  float& apparentMagnitude() const {
    return table == kPlanetTable ? PlanetApparentMagnitude[row] : MoonApparentMagnitude[row];
  }
  double x() const { return table == kPlanetTable ? PlanetPosX[row] : MoonPosX[row]; }
  double y() const { return table == kPlanetTable ? PlanetPosY[row] : MoonPosY[row]; }
  double z() const { return table == kPlanetTable ? PlanetPosZ[row] : MoonPosZ[row]; }
  bool destroyed() const { return table == kPlanetTable ? PlanetDestroyed[row] != 0 : MoonDestroyed[row] != 0; }
};

// A planet or moon lit by its star: Lambert phase from the phase angle, distances in AU.
float ReflectingBodyMagnitude(const BodyRow& b, int star) {
  const double scale = SceneScale;
  const StarColumns& c = StarCatalog;
  double delta = std::sqrt(b.distanceSq()) / scale;
  double r;
  if (b.table == kPlanetTable) {
    r = std::sqrt(PlanetStarDistanceSq[b.row]) / scale;
  } else {
    double dx = b.x() - c.x[star], dy = b.y() - c.y[star], dz = b.z() - c.z[star];
    r = std::sqrt(dx * dx + dy * dy + dz * dz) / scale;
  }
  double d = std::sqrt(StarPositionSq(star)) / scale;
  // Radii in Jupiter radii; the Sun's moons' in Earth radii.
  bool solarMoon = b.table == kMoonTable && EnteredSystemStar == 0;
  double radius = b.table == kPlanetTable ? PlanetCatalog.radius[b.row] : MoonCatalog.radius[b.row];
  double albedoRoot = b.table == kPlanetTable ? PlanetAlbedoRoot[b.row] : MoonAlbedoRoot[b.row];
  double size = radius * (solarMoon ? 12756.0 : 142984.0) * albedoRoot / 1329;
  return float(ReflectedMagnitude(delta, r, d, size).magnitude);
}

// By kind: stellar bodies like stars, kind 3 with the absolute magnitude 20, centres of mass
// (0) and kind 9 unseen, planets and moons by their phase.
float BodyMagnitude(const BodyRow& b, int star) {
  int kind = b.kind();
  if (kind == kCentreOfMassKind || kind == kBeltKind) return kInvisible;
  if (kind == 3) b.absoluteMagnitude() = 20.0f;
  if (kind >= kStellarBodyKind || kind == 3) return float(ApparentMagnitude(b.absoluteMagnitude(), b.distanceSq(), SceneScale));
  if (kind > 48) return kInvisible;
  return ReflectingBodyMagnitude(b, star);
}

// Rows that can be ranked: seen kinds at a defined distance.
bool IsRankable(const BodyRow& b, float magnitude) {
  int kind = b.kind();
  return kind != kCentreOfMassKind && kind != kBeltKind && b.distanceSq() > 0 && magnitude < kInvisible;
}

void ConsiderBrightest(int index, int kind, double m) {
  if (m < double(BrightestObject.magnitude)) {
    BrightestObject.index = index;
    BrightestObject.kind = kind;
    BrightestObject.magnitude = float(m);
  }
}

// The star's magnitude for the pass, after the variable-star update of its phase.
double StarMagnitudeNow(int i) {
  ItemCursor = i;
  if (StarCatalog.variableType[i] > 0) ApplyVariableToMagnitude();
  double m = ApparentMagnitude(StarAbsoluteMagnitude[i], StarDistanceSq[i], SceneScale);
  StarApparentMagnitude[i] = m;
  return m;
}

// The screen point of a body, or the view centre (depth 1) while the orbital camera holds it.
void ProjectBody(const StarProjectionFrame& f, const BodyRow& b, bool orbited, int& x, int& y, float& depth) {
  if (orbited && TravelActive == 0 && CameraMode == 2) {
    x = ViewCentreX;
    y = ViewCentreY;
    depth = 1.0f;
    return;
  }
  float px = float(b.x()), py = float(b.y()), pz = float(b.z());
  ScreenPoint p = ProjectScenePoint(f, px, py, pz);
  x = p.x;
  y = p.y;
  depth = ScenePointDepth(f, px, py, pz);
}

void FindBrightestBody(const StarProjectionFrame& f, int s) {
  const RowRange rows = StarRows(s);
  for (int r = rows.first; r < rows.end; ++r) {
    BodyRow planet{kPlanetTable, r};
    bool orbited = SelectedObject.kind == kTargetPlanet && SelectedObject.index == BodyObjects.Number(s + r);
    int x, y;
    float depth;
    ProjectBody(f, planet, orbited, x, y, depth);
    PlanetScreenX[r] = x;
    PlanetScreenY[r] = y;
    // With the point its facing: a body hides the labels behind it only while it faces ahead.
    PlanetFacing[r] = depth;
    if (IsInView(depth, x, y)) {
      float m = BodyMagnitude(planet, s);
      planet.apparentMagnitude() = m;
      if (IsRankable(planet, m)) ConsiderBrightest(r, kTargetPlanet, m);
    } else if (planet.kind() < 49) {
      planet.apparentMagnitude() = kInvisible;
    }
    if (StarPlanetRow[s] > 0 && StarPlanetRow[s] == r) StarApparentMagnitude[s] = planet.apparentMagnitude();

    const RowRange moons = MoonRowsOf(r);
    for (int m = moons.first; m < moons.end; ++m) {
      BodyRow moon{kMoonTable, m};
      bool moonOrbited = SelectedObject.kind == kTargetMoon && SelectedObject.index == MoonObjects.Number(m);
      int mx, my;
      float moonDepth;
      ProjectBody(f, moon, moonOrbited, mx, my, moonDepth);
      MoonScreenX[m] = mx;
      MoonScreenY[m] = my;
      MoonFacing[m] = moonDepth;
      // A moon drawn on its planet's point is not seen apart from it.
      bool apart = mx != x || my != y || planet.kind() == 0;
      if (IsInView(moonDepth, mx, my) && apart) {
        float mm = BodyMagnitude(moon, s);
        moon.apparentMagnitude() = mm;
        if (IsRankable(moon, mm)) ConsiderBrightest(m, kTargetMoon, mm);
      } else if (moon.kind() < 49) {
        moon.apparentMagnitude() = kInvisible;
      }
      if (StarMoonRow[s] > 0 && StarMoonRow[s] == m) StarApparentMagnitude[s] = moon.apparentMagnitude();
    }
  }
}

// ---- BrightList ----

void RankObject(double m, int index, int kind) {
  if (m < BrightRanked.magnitude) {
    BrightRanked = {m, index, kind};
    InsertBrightStar(0, float(m), index, kind);
    return;
  }
  for (int k = 0; k < kBrightListLength; ++k) {
    if (BrightList[k].magnitude > m) {
      InsertBrightStar(k, float(m), index, kind);
      return;
    }
  }
}

bool IsListed(int index, int kind) {
  if (BrightRanked.index == index && BrightRanked.kind == kind && BrightRanked.magnitude < double(99.9f)) return true;
  for (const BrightEntry& e : BrightList)
    if (e.index == index && e.kind == kind && e.magnitude < double(99.9f)) return true;
  return false;
}

void RankSystemBodies(int s) {
  const RowRange rows = StarRows(s);
  for (int r = rows.first; r < rows.end; ++r) {
    BodyRow planet{kPlanetTable, r};
    if (!planet.destroyed()) {
      float m = BodyMagnitude(planet, s);
      planet.apparentMagnitude() = m;
      if (IsRankable(planet, m)) RankObject(m, r, kTargetPlanet);
      if (StarPlanetRow[s] > 0 && StarPlanetRow[s] == r) StarApparentMagnitude[s] = m;
    }
    const RowRange moons = MoonRowsOf(r);
    for (int m = moons.first; m < moons.end; ++m) {
      BodyRow moon{kMoonTable, m};
      if (moon.destroyed()) continue;
      float mm = BodyMagnitude(moon, s);
      moon.apparentMagnitude() = mm;
      if (IsRankable(moon, mm)) RankObject(mm, m, kTargetMoon);
      if (StarMoonRow[s] > 0 && StarMoonRow[s] == m) StarApparentMagnitude[s] = mm;
    }
  }
}

// ---- Star clusters and galaxies ----

double CameraDistance(double x, double y, double z) { return std::sqrt(x * x + y * y + z * z); }

void RankClusters() {
  const double scale = SceneScale;
  const int step = ObjectSteps[1] > 0 ? ObjectSteps[1] : 1;
  for (int c = 0; c < kClusterCount; c += step) {
    double d = CameraDistance(ClusterCatalog.x[c], ClusterCatalog.y[c], ClusterCatalog.z[c]);
    double span = double(ClusterWork.fadeBase[c]) * ClusterWork.sizeScale[c];
    double fade = span > 0 ? 1 - (100 - d * 100 / span) / 100 : 1;
    ClusterWork.fadeFactor[c] = float(fade > 1 ? 1 : fade);
    if (!(d > 0)) continue;
    double m = ClusterWork.absoluteMagnitude[c] + DistanceModulus(d, scale);
    ClusterWork.apparentMagnitude[c] = float(m);
    RankObject(m, c, kTargetCluster);
  }
}

void RankGalaxies() {
  const double scale = SceneScale;
  NearGalaxyFlag = 0;
  for (int g = 0; g < kGalaxyCount; ++g) {
    double x = GalaxyCatalog.x[g], y = GalaxyCatalog.y[g], z = GalaxyCatalog.z[g];
    double d = CameraDistance(x, y, z);
    double k = GalaxyWork.typeCode[g] == 2 ? 200 : 500;
    double span = double(GalaxyWork.fadeBase[g]) * GalaxyWork.sizeScale[g];
    double v = span > 0 ? 1 - (100 - d * k / span) / 100 : 1;
    double capped = v > 1 ? 1 : v;
    GalaxyWork.fadeFactor[g] = float(capped);
    if (v <= 1) {
      NearGalaxyIndex = g;
      NearGalaxyFactor = float(v);
      NearGalaxyFlag = 1;
    }
    if (!(d > 0)) continue;
    double modulus = DistanceModulus(d, scale);
    double a = GalaxyWork.absoluteMagnitude[g];
    bool dimmed = NearGalaxyFactor < 1 && NearGalaxyIndex != g;
    double dim = dimmed ? double(NearGalaxyFactor) : 1.0;
    double m;
    if (GalaxyWork.typeCode[g] == 2) {
      m = modulus + a * dim;
    } else {
      // How squarely the disc faces the camera.
      const float* n = GalaxyWork.planeNormal[g];
      double facing = std::fabs((x * n[0] + y * n[1] + z * n[2]) / d);
      double w = capped * facing * 100 / 60;
      GalaxyWork.fadeFactor[g] = float(capped * capped);
      m = modulus + (0.7 * a * w + 0.3 * a) * capped * capped * dim;
    }
    GalaxyWork.apparentMagnitude[g] = float(m);
    RankObject(m, g, kTargetGalaxy);
  }
  if (!NearGalaxyFlag) {
    NearGalaxyIndex = -1;
    NearGalaxyFactor = 1.0f;
  }
}

}  // namespace

// ---- Formulas ----

double ApparentMagnitude(double absoluteMagnitude, double distanceSq, double sceneScale) {
  // A point at the camera has no magnitude; it is never the brightest.
  if (!(distanceSq > 0)) return kInvisible;
  return absoluteMagnitude + DistanceModulus(std::sqrt(distanceSq), sceneScale);
}

// ---- FindBrightestObject ----

void FindBrightestObject() {
  const StarProjectionFrame frame = BeginStarProjection();
  const int step = ObjectSteps[0] > 0 ? ObjectSteps[0] : 1;
  for (int i = 0; i < kStarCount; i += step) {
    if (CompanionFlag[i] == 1) continue;
    ScreenPoint p = ProjectStar(frame, i);
    StarScreenX[i] = float(p.x);
    StarScreenY[i] = float(p.y);
    StarOnScreen[i] = StarDepth(frame, i);
    if (!IsInView(StarOnScreen[i], p.x, p.y)) continue;
    if (IsOrbitCentreStar(i)) {
      StarScreenX[i] = float(ViewCentreX);
      StarScreenY[i] = float(ViewCentreY);
    }
    const double scale = SceneScale;
    double distanceSq = StarPositionSq(i);
    StarDistanceSq[i] = distanceSq;
    double rangeSq = StarObjectRangeSq(i, scale);
    if (scale < 4) ConsiderNearestStar(i, distanceSq);
    if (rangeSq < distanceSq) {
      double m = StarMagnitudeNow(i);
      if (CloseStarActive == 0) ConsiderBrightest(i, kTargetStar, m);
    } else if (eng::ObjectExists(i + 1)) {
      ConsiderBrightest(i, kTargetStar, StarMagnitudeNow(i));
    }
  }
  const int s = EnteredSystemStar;
  if (!(SceneScale > 4) || s < 0 || s >= kStarCount) return;
  if (StarCatalog.planetCount[s] <= 0) {
    StarDistanceSq[s] = StarPositionSq(s);
    ConsiderBrightest(s, kTargetStar, StarMagnitudeNow(s));
    return;
  }
  FindBrightestBody(frame, s);
}

// ---- BrightList ----

void InsertBrightStar(int position, float magnitude, int32_t index, int32_t kind) {
  if (position < 0 || position >= kBrightListLength) return;
  for (int k = kBrightListLength - 1; k > position; --k) BrightList[k] = BrightList[k - 1];
  BrightList[position] = {double(magnitude), index, kind};
}

// ---- RankBrightestStars ----

void RankBrightestStars() {
  BrightRanked.magnitude = double(99.9f);
  for (BrightEntry& e : BrightList) e.magnitude = double(99.9f);
  const int s = EnteredSystemStar;
  const int step = ObjectSteps[0] > 0 ? ObjectSteps[0] : 1;
  for (int i = 0; i < kStarCount; i += step) {
    if (CompanionFlag[i] == 1) continue;
    // Its bodies are ranked instead.
    if (i == s && HasStellarBodies[i]) continue;
    RankObject(StarMagnitudeNow(i), i, kTargetStar);
  }
  if (SceneScale > 4 && s >= 0 && s < kStarCount) {
    if (StarCatalog.planetCount[s] <= 0) {
      if (!IsListed(s, kTargetStar)) RankObject(StarApparentMagnitude[s], s, kTargetStar);
    } else {
      RankSystemBodies(s);
    }
  }
  if (ShowClusters > 0) RankClusters();
  if (ShowGalaxies > 0) RankGalaxies();
}
