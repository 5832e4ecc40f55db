// The two passes over the whole catalogue that derive the per-star tables: positions in
// ecliptic AU with each star's system frame, tilt, system scale, magnitudes and light
// factor; then the nearest-neighbour ranges, the object radii and the reset slots.
//
// Contents
//   Tilt and system scale
//   First star loop
//   Nearest-neighbour scan
//   Second star loop
#include <cmath>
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

// The squared distance to the nearest star found so far for each star. Rows are scanned in
// index order and each row only against the later ones, updating both ends of every pair:
// once row i is scanned, its entry has seen every other star.
double NeighbourSq[kStarCount];

void BeginNeighbourScan() {
  for (double& d : NeighbourSq) d = kNeighbourLimit * kNeighbourLimit;
}

// Pairs two at a time in the 128-bit vector registers every x86-64 and ARM64 machine has,
// two such steps per turn: no branch, the rejection of near pairs folded into the minimum.
typedef double Lanes __attribute__((vector_size(2 * sizeof(double))));

inline Lanes LoadLanes(const double* p) {
  Lanes v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

inline Lanes Nearer(Lanes a, Lanes b) { return a < b ? a : b; }

double ScanNeighbourRow(int i) {
  const double* __restrict x = StarCatalog.x;
  const double* __restrict y = StarCatalog.y;
  const double* __restrict z = StarCatalog.z;
  double* __restrict nearest = NeighbourSq;
  const double xi = x[i], yi = y[i], zi = z[i];
  constexpr double kNone = std::numeric_limits<double>::infinity();
  const Lanes none = {kNone, kNone};
  const Lanes floor = {kNeighbourFloorSq, kNeighbourFloorSq};
  Lanes bestA = none, bestB = none;
  int j = i + 1;
  for (; j + 4 <= kStarCount; j += 4) {
    Lanes dxA = LoadLanes(x + j) - xi, dyA = LoadLanes(y + j) - yi, dzA = LoadLanes(z + j) - zi;
    Lanes dxB = LoadLanes(x + j + 2) - xi, dyB = LoadLanes(y + j + 2) - yi, dzB = LoadLanes(z + j + 2) - zi;
    Lanes eA = dxA * dxA + dyA * dyA + dzA * dzA;
    Lanes eB = dxB * dxB + dyB * dyB + dzB * dzB;
    Lanes candidateA = eA > floor ? eA : none;
    Lanes candidateB = eB > floor ? eB : none;
    bestA = Nearer(candidateA, bestA);
    bestB = Nearer(candidateB, bestB);
    Lanes currentA = Nearer(candidateA, LoadLanes(nearest + j));
    Lanes currentB = Nearer(candidateB, LoadLanes(nearest + j + 2));
    std::memcpy(nearest + j, &currentA, sizeof currentA);
    std::memcpy(nearest + j + 2, &currentB, sizeof currentB);
  }
  Lanes best = Nearer(bestA, bestB);
  double result = nearest[i];
  for (int k = 0; k < 2; ++k) result = best[k] < result ? best[k] : result;
  for (; j < kStarCount; ++j) {
    double dx = x[j] - xi, dy = y[j] - yi, dz = z[j] - zi;
    double e = dx * dx + dy * dy + dz * dz;
    double candidate = e > kNeighbourFloorSq ? e : kNone;
    result = candidate < result ? candidate : result;
    nearest[j] = candidate < nearest[j] ? candidate : nearest[j];
  }
  nearest[i] = result;
  return result;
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
  BeginNeighbourScan();
  for (ItemCursor = 0; ItemCursor < kStarCount; ++ItemCursor) {
    const int i = ItemCursor;
    ShowStarLoopProgress(i, 75);
    StoreNeighbourRange(i, ScanNeighbourRow(i));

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
  BeginNeighbourScan();
  for (int i = 0; i < kStarCount; ++i) StoreNeighbourRange(i, ScanNeighbourRow(i));
}
