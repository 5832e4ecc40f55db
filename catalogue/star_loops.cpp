// The two passes over the whole catalogue that derive the per-star tables: positions in
// ecliptic AU with each star's system frame, tilt, system scale, magnitudes and light
// factor; then the nearest-neighbour ranges, the object radii and the reset slots.
//
// Contents
//   Tilt and system scale
//   First star loop
//   Nearest-neighbour scan
//   Second star loop
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue/state.h"
#include "core/services/scene_formulas.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "navigation/state.h"
#include "planets/planets.h"
#include "planets/state.h"
#include "platform/engine/engine.h"
#include "stars/state.h"

namespace {

constexpr double kObliquityDegrees = 23.439291;
// A multiple system has room for this many members in the list of the shown system.
constexpr int kSystemMemberLimit = 20;
constexpr double kNeighbourFloorSq = 1000.0 * 1000.0;   // AU^2: closer stars do not count
constexpr double kNeighbourLimit = 632400;              // AU, 10 light-years

// ---- Tilt and system scale ----

// Degrees in [0, 360), stored single precision.
float TiltAngle(double v) {
  double q = v / 360;
  double r = (q - std::trunc(q)) * 360;
  if (r < 0) r += 360;
  return float(r);
}

void SetStarTilt(int i) {
  const StarColumns& c = StarCatalog;
  double f = c.variableFactor[i];
  float o = c.oblateness[i];
  if (c.variableType[i] > 0) {
    if (c.variableType[i] == 3 || o < 90)
      StarTiltZ[i] = ApplyQuarterRule(TiltAngle(f * 117.5), o);
    else if (f > 0)
      StarTiltX[i] = TiltAngle(f * 117.5);
    else
      StarTiltZ[i] = TiltAngle(f * 112.5);
  } else if (i != 0) {
    if (c.distance[i] / c.radius[i] >= 80 || o < 90)
      StarTiltZ[i] = ApplyQuarterRule(TiltAngle(f * 123.5), o);
    else
      StarTiltX[i] = TiltAngle(f * 109.5);
  }
}

double ScaleOfStar(int j) {
  return SystemScaleOfRadius(StarCatalog.radius[j]);
}

// The first member of a multiple system gives every member the mean scale of the system.
// A run of more than kSystemMemberLimit records is cut there: the record after it starts a
// system of its own.
void SetSystemScale(int i, int& systemStart) {
  const int32_t* code = StarCatalog.multipleCode;
  if (code[i] > 0) {
    bool starts = i == 0 || code[i - 1] < 1 || i - systemStart >= kSystemMemberLimit;
    if (starts) {
      systemStart = i;
      int end = i;
      double sum = 0;
      while (end < kStarCount && end - i < kSystemMemberLimit && code[end] > 0) sum += ScaleOfStar(end++);
      double mean = sum / (end - i);
      for (int j = i; j < end; ++j) SystemScale[j] = mean;
    }
  } else {
    SystemScale[i] = ScaleOfStar(i);
  }
  SystemScale[6039] = 30000;
}

}  // namespace

float LightFactorOf(const char* spectralType) {
  struct Factor {
    const char* text;
    float factor;
  };
  static const Factor kFactors[] = {{"O", 1.8f}, {"B", 1.6f}, {"A", 1.4f}, {"F", 1.2f}, {"G", 1.0f}, {"K", 0.8f},
                                    {"M", 0.6f}, {"N", 0.8f}, {"S", 0.6f}, {"C", 0.6f}, {"W", 1.8f}};
  for (const Factor& f : kFactors)
    if (std::strcmp(spectralType, f.text) == 0) return f.factor;
  return 0;
}

namespace {

void CopyOwnerPosition(int i, int owner) {
  StarColumns& c = StarCatalog;
  for (int k = 0; k < 3; ++k) StarDirection[i][k] = StarDirection[owner][k];
  c.x[i] = c.x[owner];
  c.y[i] = c.y[owner];
  c.z[i] = c.z[owner];
  c.distance[i] = c.distance[owner];
}

void ShowStarLoopProgress(int i, int base) {
  if (i % 3000 == 0) ShowLoadingProgress(int(std::trunc(i * 0.0025 + 1)) + base);
}

// ---- Nearest-neighbour scan ----

// The squared distance to each star's nearest neighbour beyond the floor, at most the limit.
double NeighbourSq[kStarCount];

// Stars are put in cubic cells one limit wide: a neighbour nearer than the limit lies in the
// star's own cell or one of the 26 around it, so each star is measured against those alone,
// and the result is that of measuring it against every star. A star with a coordinate that
// is not finite is nearer than the limit to nobody; one too far out for a cell number of 21
// bits is measured against every star.
constexpr int64_t kCellRange = int64_t(1) << 20;

// Within a cell the stars are in the order of their positions, so that stars at one place
// (as a damaged catalogue puts thousands of them) are one run, measured once.
struct CellStar {
  uint64_t cell;
  double x, y, z;
  int star;
  size_t runEnd = 0;  // the index past the last star of the cell at exactly this position
};

bool SamePlace(const CellStar& a, const CellStar& b) { return a.cell == b.cell && a.x == b.x && a.y == b.y && a.z == b.z; }

bool PlaceBefore(const CellStar& a, const CellStar& b) {
  if (a.cell != b.cell) return a.cell < b.cell;
  if (a.x != b.x) return a.x < b.x;
  if (a.y != b.y) return a.y < b.y;
  return a.z < b.z;
}

uint64_t CellKey(int64_t cx, int64_t cy, int64_t cz) {
  auto bits = [](int64_t v) { return uint64_t(v + kCellRange) & 0x1FFFFF; };
  return bits(cx) << 42 | bits(cy) << 21 | bits(cz);
}

bool CellOf(int i, int64_t cell[3]) {
  const double p[3] = {StarCatalog.x[i], StarCatalog.y[i], StarCatalog.z[i]};
  for (int k = 0; k < 3; ++k) {
    if (!std::isfinite(p[k])) return false;
    double c = std::floor(p[k] / kNeighbourLimit);
    if (!(c > -double(kCellRange) + 1 && c < double(kCellRange) - 1)) return false;
    cell[k] = int64_t(c);
  }
  return true;
}

// Squared distance as a candidate: pairs nearer than the floor do not count.
inline double Candidate(int i, int j) {
  double dx = StarCatalog.x[j] - StarCatalog.x[i], dy = StarCatalog.y[j] - StarCatalog.y[i],
         dz = StarCatalog.z[j] - StarCatalog.z[i];
  double e = dx * dx + dy * dy + dz * dz;
  return e > kNeighbourFloorSq ? e : std::numeric_limits<double>::infinity();
}

void ScanNeighbours() {
  for (double& d : NeighbourSq) d = kNeighbourLimit * kNeighbourLimit;
  std::vector<CellStar> cells;
  std::vector<int> farOut;
  cells.reserve(kStarCount);
  for (int i = 0; i < kStarCount; ++i) {
    int64_t c[3];
    if (CellOf(i, c))
      cells.push_back({CellKey(c[0], c[1], c[2]), StarCatalog.x[i], StarCatalog.y[i], StarCatalog.z[i], i});
    else if (std::isfinite(StarCatalog.x[i]) && std::isfinite(StarCatalog.y[i]) && std::isfinite(StarCatalog.z[i]))
      farOut.push_back(i);
  }
  // Stable: the stars of a place stay in catalogue order.
  std::stable_sort(cells.begin(), cells.end(), PlaceBefore);
  for (size_t k = cells.size(); k-- > 0;)
    cells[k].runEnd = k + 1 < cells.size() && SamePlace(cells[k + 1], cells[k]) ? cells[k + 1].runEnd : k + 1;
  auto lower = [&](uint64_t key) {
    return size_t(std::lower_bound(cells.begin(), cells.end(), key, [](const CellStar& a, uint64_t k) { return a.cell < k; }) -
                  cells.begin());
  };
  // The stars of a run share their nearest neighbour: it is found for the run's first star.
  // Every star of another run is as far away as its first; the star's own run is below the
  // floor.
  for (size_t run = 0; run < cells.size(); run = cells[run].runEnd) {
    const int i = cells[run].star;
    int64_t c[3];
    CellOf(i, c);
    double best = NeighbourSq[i];
    for (int64_t dx = -1; dx <= 1; ++dx)
      for (int64_t dy = -1; dy <= 1; ++dy)
        for (int64_t dz = -1; dz <= 1; ++dz) {
          uint64_t key = CellKey(c[0] + dx, c[1] + dy, c[2] + dz);
          for (size_t k = lower(key); k < cells.size() && cells[k].cell == key; k = cells[k].runEnd)
            best = std::min(best, Candidate(i, cells[k].star));
        }
    for (size_t k = run; k < cells[run].runEnd; ++k) NeighbourSq[cells[k].star] = best;
  }
  for (int i : farOut)
    for (int j = 0; j < kStarCount; ++j) {
      if (j == i) continue;
      double e = Candidate(i, j);
      NeighbourSq[i] = std::min(NeighbourSq[i], e);
      NeighbourSq[j] = std::min(NeighbourSq[j], e);
    }
}

void StoreNeighbourRange(int i, double nearestSq) {
  double d = std::sqrt(nearestSq);
  StarNeighbourRangeSq[i] = d * d / 4;
}

}  // namespace

float ApplyQuarterRule(float angle, float oblateness) {
  if (oblateness < 75 && ((angle > 45 && angle < 135) || (angle > 225 && angle < 315))) angle -= 90;
  return angle;
}

// ---- First star loop ----

void DeriveStarTables(double referenceMagnitude) {
  StarColumns& c = StarCatalog;
  const double cosE = std::cos(kObliquityDegrees * DegToRad), sinE = std::sin(kObliquityDegrees * DegToRad);
  int systemStart = 0;
  std::vector<int> laterOwners;  // companions listed before the star they share a position with

  for (ItemCursor = 0; ItemCursor < kStarCount; ++ItemCursor) {
    const int i = ItemCursor;
    ShowStarLoopProgress(i, 50);

    // a. Equatorial to ecliptic axes (still a unit direction).
    double y = c.y[i] * cosE - c.z[i] * sinE;
    double z = c.y[i] * sinE + c.z[i] * cosE;
    c.y[i] = y;
    c.z[i] = z;
    double x = c.x[i];

    // b. The frame of the star's system, through the engine's scratch vectors 20 to 22.
    eng::SetVector3(20, float(-x), float(-y), float(-z));
    eng::SetVector3(21, float(z), 0, float(-x));
    eng::NormalizeVector3(20, 20);
    eng::NormalizeVector3(21, 21);
    eng::CrossProductVector3(22, 20, 21);
    eng::NormalizeVector3(22, 22);
    SystemFrameUp[i][0] = -eng::GetXVector3(22);
    SystemFrameUp[i][1] = -eng::GetYVector3(22);
    SystemFrameUp[i][2] = -eng::GetZVector3(22);
    SystemFrameRight[i][0] = eng::GetXVector3(21);
    SystemFrameRight[i][1] = eng::GetYVector3(21);
    SystemFrameRight[i][2] = eng::GetZVector3(21);
    SystemFrameForward[i][0] = eng::GetXVector3(20);
    SystemFrameForward[i][1] = eng::GetYVector3(20);
    SystemFrameForward[i][2] = eng::GetZVector3(20);

    // c, d. The direction, then the orbit planes, which read it and the frame.
    StarDirection[i][0] = x;
    StarDirection[i][1] = y;
    StarDirection[i][2] = z;
    ComputeOrbitPlanes();

    // e. Astronomical units from the Sun.
    double au = c.distance[i] * kAuPerLightYear;
    c.x[i] *= au;
    c.y[i] *= au;
    c.z[i] *= au;
    StarDistanceSq[i] = au;

    // f. Variability.
    if (c.variableType[i] > 0) {
      c.variableFactor[i] = c.variableFactor[i] - 1;
      if (c.variableFactor[i] == 0) c.variableFactor[i] = 0.0001f;
      float period = float(eng::Random(1000)) / 10;
      if (period < 50) period = 50;
      IrregularPeriod[i] = IrregularPeriodTarget[i] = period;
    }

    // g.
    StarCloseModelFlag[i] = 0;
    SelectionMasks.stars[i] = 1;

    // h, i.
    SetStarTilt(i);
    SetSystemScale(i, systemStart);

    // j. With the star's own distance, before a companion takes its owner's.
    StarAbsoluteMagnitude[i] = AbsoluteMagnitude(c.visualMagnitude[i], c.distance[i]);
    StarPointIntensity[i] = std::pow(10.0, -0.4 * (StarAbsoluteMagnitude[i] - referenceMagnitude));

    // k.
    StarLightFactor[i] = LightFactorOf(c.spectralType[i]);

    // l. A companion sits at its owner's position (an owner inside the catalogue: the
    // loader has mended the others).
    int owner = c.systemOwner[i];
    if (owner > 0) {
      CompanionFlag[i] = 1;
      if (owner < i)
        CopyOwnerPosition(i, owner);
      else if (owner > i)
        laterOwners.push_back(i);
    } else {
      CompanionFlag[i] = 0;
    }
    StarPlanetRow[i] = 0;
    StarMoonRow[i] = 0;

    // m, n.
    if (std::strcmp(c.spectralType[i], "W") == 0 && c.variableType[i] == 0) c.variableFactor[i] = 0.3f;
    if (c.variableEpoch[i] != 0) c.variableEpoch[i] = c.variableEpoch[i] - 2451545;  // Julian date to J2000.0 days
  }

  // An owner later in the catalogue has its position only now; a chain of such owners is
  // resolved from its far end.
  for (auto it = laterOwners.rbegin(); it != laterOwners.rend(); ++it) CopyOwnerPosition(*it, c.systemOwner[*it]);
}

// ---- Second star loop ----

void DeriveSystemTables() {
  StarColumns& c = StarCatalog;
  ScanNeighbours();
  for (ItemCursor = 0; ItemCursor < kStarCount; ++ItemCursor) {
    const int i = ItemCursor;
    ShowStarLoopProgress(i, 75);
    StoreNeighbourRange(i, NeighbourSq[i]);

    BodyScale = BodyScaleAt(SystemScale[i]);

    StarOutermostOrbit[i] = 0;
    int count = c.planetCount[i];
    if (count >= 1) {
      SortSystemPlanets(c.firstPlanet[i]);
      // The innermost listed entry; a star with more rows than the list holds stops there.
      int last = count - 1 < 19 ? count - 1 : 19;
      while (last > 0 && SortedPlanets[last] < 0) --last;
      if (SortedPlanets[0] >= 0) {
        float outer = PlanetCatalog.orbitRadius[SortedPlanets[0]];
        float inner = PlanetCatalog.orbitRadius[SortedPlanets[last]];
        StarOutermostOrbit[i] = outer > inner ? outer : inner;
      }
    }

    StarLimbFlag[i] = 0;
    StarHaloFlag[i] = 0;
    StarPlacementScale[i] = 100.0f;
    StarHaloSlot[i] = -1;
    StarGlowSlot[i] = -1;
    StarObjectRadius[i] = float(c.radius[i] * BodyScale * 100 * 109.122718811035);
    VariableStarRadius[i] = c.radius[i];
    StarApparentSize[i] = 0;
  }
}

void ComputeNeighbourRanges() {
  ScanNeighbours();
  for (int i = 0; i < kStarCount; ++i) StoreNeighbourRange(i, NeighbourSq[i]);
}
