// The fixed data the loader gives selected rows: the Sun's moons' maps, orbital-element rows,
// sizes and orbit-line factors, the binary components turned by fixed angles, their
// body-particle settings, and the orbit-line factors of the short orbits.
#include <cmath>
#include <cstdint>
#include <initializer_list>

#include "planets/catalogue.h"
#include "planets/state.h"

namespace {

constexpr int kSolarMoons = 13;

const float kSolarMoonDiameterKm[kSolarMoons] = {3474.8f, 26.8f, 15,    3658.8f, 3128.26f, 5264.8f, 4818.8f,
                                                 414.8f,  5150,  1577.8f, 1522.8f, 2705.2f,  1210};
const int kSolarMoonMap[kSolarMoons] = {16, 0, 0, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26};
const int kSolarMoonElementsRow[kSolarMoons] = {10, 11, 12, 13, 14, 15, 16, 23, 17, 18, 19, 20, 21};
const int kSolarMoonSampleFactor[kSolarMoons] = {41, 430, 290, 2260, 320, 340, 458, 19, 58, 40, 208, 438, 16};

// Planet rows with a sample factor of their own: row, factor.
const int kPlanetSampleFactors[17][2] = {{31, 238}, {37, 136},  {48, 354},  {49, 698}, {52, 16},   {66, 520},
                                         {90, 199}, {94, 479},  {100, 33},  {103, 33}, {110, 256}, {116, 18},
                                         {117, 300}, {157, 80}, {158, 80},  {626, 120}, {627, 120}};

// Moon rows of other systems that carry a map of their own.
const int kMappedMoons[] = {15, 67, 68, 69, 89, 456, 457, 507, 508, 588};

// Binary components turned by fixed angles: the first row of each pair.
const int kFixedTiltPairs[] = {20,  40,  124, 132, 152, 192, 244, 246, 250, 260, 269, 277, 295, 299, 341, 343,
                               345, 351, 359, 370, 372, 376, 402, 404, 408, 410, 412, 424, 481, 485, 491, 548};
struct PairTilt {
  int row;
  float x, y, z;
};
// The pairs whose angles are known; every other pair lies in the plane of the sky, turned a
// quarter about z.
const PairTilt kPairTilts[] = {{20, 135, 0, 96.95208f}, {341, -27.698042f, 0, 90}, {548, 133.09264f, 0, 90}};
// Pairs that turn with the positive sense.
const int kPositiveSpinPairs[] = {333, 345, 372, 424, 548};
// Spin phases of the first row of a pair; the second row is half a turn on.
struct PairPhase {
  int row;
  float phase;
};
const PairPhase kPairPhases[] = {{18, -177}, {82, 0}, {341, -43}};

// Whole-day samples on the orbit of a short period: where they fall, in turns.
struct SampleSweep {
  double turns;     // from the first sample to the last
  double stepTurns; // between neighbours, the shorter way round
};
SampleSweep SweepOf(double period, int factor) {
  double span = factor * period;
  int64_t last = int64_t(std::trunc(span));
  int64_t step = 1 + int64_t(std::trunc(span / 20));
  if (last < 1) return {0, 0};
  int64_t samples = (last - 1) / step + 1;
  double frac = double(step) / period;
  frac -= std::floor(frac);
  double per = frac > 0.5 ? 1 - frac : frac;
  return {double(samples - 1) * per, per};
}

}  // namespace

int OrbitSampleFactorFor(double period) {
  if (!(period > 0) || !(period < 15)) return 0;
  // Steps of at most a tenth of a turn that reach once round. A period whose whole days fall
  // on few places of its orbit (2.5 days: five) cannot step that finely: it takes the
  // factor of the finest steps that still go round.
  int coarse = 0;
  double coarseStep = 1;
  for (int f = 1; f <= 5000; ++f) {
    SampleSweep s = SweepOf(period, f);
    if (s.stepTurns <= 0 || s.turns < 1) continue;
    if (s.stepTurns <= 0.1) return f;
    if (s.stepTurns < coarseStep) {
      coarseStep = s.stepTurns;
      coarse = f;
    }
  }
  return coarse > 0 ? coarse : 1;
}

void WriteFixedBodyData() {
  MoonColumns& m = MoonCatalog;
  WriteSolarBodyData();
  for (int r = 121; r <= 129; ++r) PlanetCatalog.haloClass[r] = 7 + (r - 121);
  for (int i = 0; i < kSolarMoons; ++i) {
    m.diameterKm[i] = kSolarMoonDiameterKm[i];
    m.mapNumber[i] = kSolarMoonMap[i];
    m.elementsRow[i] = kSolarMoonElementsRow[i];
    MoonOrbitSampleFactor[i] = kSolarMoonSampleFactor[i];
  }
  for (int row : kMappedMoons) m.mapNumber[row] = 1;
  m.ringType[69] = 6;

  // Orbit-line factors: the listed rows, then the short orbits nobody lists.
  for (const auto& f : kPlanetSampleFactors) PlanetOrbitSampleFactor[f[0]] = f[1];
  for (int r = 0; r < kCataloguePlanetRows; ++r)
    if (PlanetOrbitSampleFactor[r] == 0) PlanetOrbitSampleFactor[r] = OrbitSampleFactorFor(PlanetCatalog.period[r]);
  for (int i = kSolarMoons; i < kMoonRows; ++i)
    if (MoonOrbitSampleFactor[i] == 0) MoonOrbitSampleFactor[i] = OrbitSampleFactorFor(m.period[i]);

  // Objects of the Sun's moons: the Moon to Callisto, then Titan to Charon, Mimas last.
  for (int i = 0; i <= 6; ++i) SolarMoonObjects[i] = 250000 + i;
  for (int i = 7; i <= 11; ++i) SolarMoonObjects[i] = 250001 + i;
  SolarMoonObjects[14] = 250007;

  // Binary components turned by fixed angles.
  for (int first : kFixedTiltPairs) {
    float tilt[3] = {0, 0, 90};
    for (const PairTilt& t : kPairTilts)
      if (t.row == first) tilt[0] = t.x, tilt[1] = t.y, tilt[2] = t.z;
    for (int row : {first, first + 1}) {
      m.fixedTilt[row] = 1;
      m.tiltX[row] = tilt[0];
      m.tiltY[row] = tilt[1];
      m.tiltZ[row] = tilt[2];
      m.spinSense[row] = -1;
      m.spinPhase[row] = row == first ? 0.0f : 180.0f;
    }
  }
  for (int first : kPositiveSpinPairs) m.spinSense[first] = m.spinSense[first + 1] = 1;
  for (const PairPhase& p : kPairPhases) {
    m.spinPhase[p.row] = p.phase;
    m.spinPhase[p.row + 1] = p.phase + 180;
  }
}

void SetMoonParticleSettings() {
  struct Row {
    int row;
    float s[14];
    int angleRange, particleCount;
  };
  const Row rows[] = {
      {20, {-0.26f, 0, 2000, 50, 1, 1, 0, 3, 0.1f, 10, 0, 1, 0, 3}, 360, 100},
      {21, {-0.26f, 0, 2000, 50, 1, 1, 0, 3, 0.3f, 10, 0, 1, 0, 3}, 360, 130},
      {124, {5, 3, 2000, 7, 1, 1, 0, 1, 1, 15, 10, 2, 1, 2}, 0, 50},
      {125, {5, 3, 2000, 7, 1, 1, 0, 1, 1, 15, 10, 2, 1, 2}, 0, 50},
      {333, {6.7f, 1, 200, 2.6130059f, 1, 1, 0, 4.5f, 9, 5000, 150, 3, 0.1f, 0.25f}, 0, 50},
      {334, {6.7f, 1, 200, 2.6130059f, 1, 1, 0, 4.5f, 9, 5000, 150, 3, 0.1f, 0.25f}, 0, 50},
      {341, {0.25f, -0.75f, 500, 0.1f, 1, 1, 0, 0.5f, 0.6f, 200, 0, 1.5f, 1, 1}, 360, 8},
      {342, {0.25f, -0.75f, 500, 0.1f, 1, 1, 0, 0.5f, 0.6f, 200, 0, 1.5f, 1, 1}, 360, 8},
      {345, {10.89f, 3, 2500, 9.5f, 1, 1, 0, 1, 0.5f, 10, -3, 1, 1, 0.1f}, 0, 200},
      {346, {10.89f, 3, 2500, 9.5f, 1, 1, 0, 1, 0.5f, 10, -3, 1, 1, 0.1f}, 0, 200},
      {372, {0.5f, -5, 2000, 85, 1, 1, 0, 11, 0.001f, 10, 0, 1, 0, 0}, 360, 75},
      {373, {0.5f, -8, 2000, 85, 1, 1, 0, 11, 0.001f, 10, 0, 1, 0, 0}, 360, 125},
      {424, {1, -0.5f, 2500, 15, 0.85f, 1, 0, 1, 0.5f, 10, 0, 0.25f, 1, 1}, 360, 25},
      {425, {1, -0.5f, 2500, 15, 0.85f, 1, 0, 1, 0.5f, 10, 0, 0.25f, 1, 1}, 360, 25},
      {548, {0.1665f, 0.01f, 7000, 14.19f, 0.1f, 1.1f, 0, 1, 0.05f, 10, 30, 0.1f, 3, 0.1f}, 0, 75},
      {549, {0.1665f, 0.01f, 7000, 14.19f, 0.1f, 1.1f, 0, 1, 0.05f, 10, 30, 0.1f, 3, 0.1f}, 0, 75},
  };
  for (const Row& r : rows) {
    BodyParticleSetting& p = MoonParticleSettings[r.row];
    for (int k = 0; k < 14; ++k) p.setting[k] = r.s[k];
    p.angleRange = r.angleRange;
    p.particleCount = r.particleCount;
  }
}
