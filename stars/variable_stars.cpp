// Variable stars: the glow colour and the absolute magnitude follow each star's cycle, and a
// near variable star's object grows and shrinks, spins, tumbles or swings its particle jets.
//
// Contents
//   Period and phase
//   ApplyVariableToColour, ApplyVariableToMagnitude
//   Orientation and jets
//   Scaling and closing steps
//   AnimateVariableStar
#include <cmath>
#include <numbers>

#include "catalogue/catalogue.h"
#include "catalogue/state.h"
#include "core/services/resource_plan.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "planets/state.h"
#include "platform/engine/objects.h"
#include "platform/engine/particles.h"
#include "platform/engine/sound.h"
#include "platform/engine/timing.h"
#include "platform/engine/vecmat.h"
#include "stars/near_star.h"
#include "stars/stars.h"
#include "stars/state.h"

namespace {

// ---- Period and phase ----

constexpr double kSolarRadii = 109.12272;
constexpr int kJetCone = HelperConeObject;  // 20005
constexpr int kStarSound = 2;

// The amplitude the divisions use: the loader never leaves it at 0, a damaged value reads as
// the loader's smallest.
double Amplitude(int s) {
  const double a = std::fabs(double(StarCatalog.variableFactor[s]));
  return a >= 0.0001 && std::isfinite(a) ? a : 0.0001;
}

// An irregular star's period eases towards a target drawn now and then: one chance in
// 1000 / amplitude a call, the target never below 50 days (whole days, or tenths).
void AdvanceIrregularPeriod(int s, bool wholeDays) {
  const int n = int(std::fmin(1000 / Amplitude(s), 1e9));
  if (eng::Random(n) == 1 && !IrregularPeriodMoving[s]) {
    const int draw = eng::Random(n);
    float target = wholeDays ? float(draw / 10) : float(draw) / 10;
    if (target < 50) target = 50;
    IrregularPeriodTarget[s] = target;
    IrregularPeriodMoving[s] = 1;
  }
  if (IrregularPeriodMoving[s])
    IrregularPeriod[s] = ApproachValue(IrregularPeriodTarget[s], IrregularPeriod[s],
                                       float(std::fabs(double(StarCatalog.variableFactor[s]) * 1000000)));
  if (std::fabs(IrregularPeriod[s] - IrregularPeriodTarget[s]) < 0.01f) IrregularPeriodMoving[s] = 0;
}

// The phase angle in degrees, the irregular period advanced first; 0 for a period that
// cannot divide.
double Phase(int s, bool wholeDays, bool advance = true) {
  double period = StarCatalog.variablePeriod[s];
  if (period == 0) {
    if (advance) AdvanceIrregularPeriod(s, wholeDays);
    period = IrregularPeriod[s];
  }
  if (!(period > 0) && !(period < 0)) return 0;
  const double a = (DayNumber - double(StarCatalog.variableEpoch[s])) * 180 / period;
  return std::isfinite(a) ? NormalizeAngle(a) : 0;
}

double SinDeg(double a) { return std::sin(a * std::numbers::pi / 180); }
double CosDeg(double a) { return std::cos(a * std::numbers::pi / 180); }

// The spin angle of the star's rotation; a rotation period of 0 gives no spin.
double SpinAngle(int s) {
  const double period = StarCatalog.rotationPeriod[s];
  double turn = 0;
  if (period != 0 && std::isfinite(period)) turn = (DayNumber - double(StarCatalog.variableEpoch[s])) * 360 / period;
  if (!std::isfinite(turn)) turn = 0;
  return NormalizeAngle(turn + double(StarCatalog.variableFactor[s]));
}

}  // namespace

// ---- ApplyVariableToColour, ApplyVariableToMagnitude ----

void ApplyVariableToColour() {
  const int s = ItemCursor;
  if (s < 0 || s >= kStarCount || StarCatalog.variableType[s] < 1) return;
  const double f = StarCatalog.variableFactor[s];
  const double k = std::fabs(SinDeg(Phase(s, true))) * ((f + 1) * (f + 1) - 1) + 1;
  for (float& c : StarWorkColour) c = float(c * k);
}

void ApplyVariableToMagnitude() {
  const int s = ItemCursor;
  if (s < 0 || s >= kStarCount || StarCatalog.variableType[s] < 1) return;
  StarAbsoluteMagnitude[s] = std::fabs(SinDeg(Phase(s, false))) * MagnitudeSwing[s] + BrightPhaseMagnitude[s];
}

// ---- Orientation and jets ----

namespace {

int PlanetRowOf(int s) { return StarPlanetRow[s] > 0 && StarPlanetRow[s] < kPlanetRows ? StarPlanetRow[s] : 0; }
int MoonRowOf(int s) { return StarMoonRow[s] > 0 && StarMoonRow[s] < kMoonRows ? StarMoonRow[s] : 0; }
// A body link counts only for a round star (oblateness 90 or more).
bool LinkApplies(int s) {
  return StarBodyLink[s] >= 1 && StarBodyLink[s] < kMoonRows && StarCatalog.oblateness[s] >= 90;
}

// The star's object turned to its spin, or to its body's orientation first when it is a body.
void Orient(int s, int object, double spin) {
  const int planet = PlanetRowOf(s), moon = MoonRowOf(s);
  const bool link = LinkApplies(s);
  if (!planet && !moon) {
    if (!link) eng::YRotateObject(object, float(spin));
    return;
  }
  float a[3];
  StarBodyPlaneAngles(s, a);
  eng::RotateObject(object, a[0], a[1], a[2]);
  if (moon && link) {
    const int m = StarBodyLink[s];
    const double period = MoonCatalog.period[m];
    if (period != 0 && std::isfinite(period))
      eng::TurnObjectLeft(object, float(NormalizeAngle(double(MoonCatalog.spinSense[m]) * 360 / period * DayNumber +
                                                       double(MoonCatalog.spinPhase[m]))));
  }
  if (!link) eng::TurnObjectLeft(object, float(spin));
}

void JetDirection(float ax, float ay, float az) {
  eng::SetParticleEmitterDirection(2, ax, ay, az);
  eng::SetParticleEmitterDirection(4, ax, ay, az);
}

// A rotatory star's jets along its axis: the helper cone's for a free star, its orbit plane's
// normal turned by its spin for a body, towards its host planet for a linked moon.
void AimJets(int s, int object, double spin) {
  const StarColumns& c = StarCatalog;
  const int planet = PlanetRowOf(s), moon = MoonRowOf(s);
  const bool link = LinkApplies(s);
  if (!planet && !moon && !link) {
    const double f = c.variableFactor[s];
    eng::ZRotateObject(kJetCone, float(NormalizeAngle(117.5 * f + 90 + f)));
    eng::PositionObject(kJetCone, float(c.x[s]), float(c.y[s]), float(c.z[s]));
    eng::XRotateObject(kJetCone, -eng::ObjectAngleY(object));
    JetDirection(-eng::ObjectAngleX(kJetCone), eng::ObjectAngleY(kJetCone), eng::ObjectAngleZ(kJetCone));
  } else if ((planet || moon) && !link) {
    const double(*p)[3] = planet ? PlanetOrbitPoints[planet] : MoonOrbitPoints[moon];
    auto point = [&](int k) { return plat::Vec3{float(p[k][0]), float(p[k][1]), float(p[k][2])}; };
    const plat::Vec3 normal = TriangleNormal(point(0), point(1), point(2));
    const plat::Vec3 e = MatrixToEulerDegrees(BuildBasisFromVector(-spin, normal));
    JetDirection(e.x + 90, e.y, e.z);
  } else if (moon && link) {
    const int host = MoonCatalog.planetRow[StarBodyLink[s]];
    eng::PositionObject(kJetCone, float(c.x[s]), float(c.y[s]), float(c.z[s]));
    if (host > 0 && host < kPlanetRows)
      eng::PointObject(kJetCone, float(PlanetPosX[host]), float(PlanetPosY[host]), float(PlanetPosZ[host]));
    JetDirection(eng::ObjectAngleX(kJetCone) + 90, eng::ObjectAngleY(kJetCone), eng::ObjectAngleZ(kJetCone));
  }
  if (!eng::ObjectExists(kJetCone)) {
    eng::MakeObjectCone(kJetCone, float(100 * kSolarRadii * c.radius[s] * BodyScale));
    eng::HideObject(kJetCone);
  }
  if (SolarParticlesOn) {
    MoveStarWind2();
    if (GravitatoryParticles && EmitterGravity && c.planetCount[s] == 0) AttractStarWind2();
  }
}

// ---- Scaling and closing steps ----

double BodyRadius(int s) {
  if (const int p = PlanetRowOf(s)) return PlanetCatalog.radius[p];
  if (const int m = MoonRowOf(s)) return MoonCatalog.radius[m];
  return StarCatalog.radius[s];
}

bool IrregularPulse(int s) { return StarCatalog.variableType[s] == 4 && StarCatalog.variablePeriod[s] == 0; }

void ScaleStar(int s, int object) {
  const StarColumns& c = StarCatalog;
  const double K = SphereUnitScale, B = BodyScale, Ob = c.oblateness[s], R = BodyRadius(s);
  const double F = VariableSizeFactor, E = PulseEquatorFactor, D = PulseDepthFactor;
  const double unit = K * kSolarRadii * R * B;
  const bool irregular = IrregularPulse(s), wide = Amplitude(s) > 0.5;
  double x, y, z;
  if (!irregular) {
    x = z = F * unit * 100;
    y = F * unit * Ob;
    if (c.variableType[s] != 4) y -= Amplitude(s);
  } else if (wide) {
    x = E * unit * 100, y = F * unit * Ob, z = D * unit * 100;
  } else {
    x = z = F * unit * 100, y = E * unit * Ob;
  }
  eng::ScaleObject(object, float(x), float(y), float(z));

  // The shell: flat (7500) for a flattened or irregular pulsating star, a ring (115) else.
  const double m = Ob < 98.5 || irregular ? 7500 : 115;
  const double W = (98.5 - Ob) * (std::fabs(double(StarViewAxisDot)) - 1) + 90;
  const double shell = K * R * B;
  if (!irregular) {
    x = y = std::fabs(F) * shell * m * 90, z = std::fabs(F) * shell * m * W;
  } else if (wide) {
    x = E * shell * 7500 * 90, y = F * shell * 7500 * 90, z = D * shell * 7500 * W;
  } else {
    x = F * shell * 7500 * 90, y = E * shell * 7500 * 90, z = F * shell * 7500 * W;
  }
  const int shellObject = StarShellObject(s);
  StarShellObjectNumber = shellObject;
  if (eng::ObjectExists(shellObject)) eng::ScaleObject(shellObject, float(x), float(y), float(z));
}

void CloseScaledStar(int s, int object) {
  float radius = eng::ObjectSizeX(object, 1) / 2, variable = float(StarCatalog.radius[s] * VariableSizeFactor);
  if (ShownSizeOn && ShownSizePercent > 0) {
    radius *= 100 / ShownSizePercent;
    variable *= 100 / ShownSizePercent;
  }
  StarObjectRadius[s] = radius;
  VariableStarRadius[s] = variable;
  if (const int p = PlanetRowOf(s))
    BodyObjectRadius[p] = radius;
  else if (const int m = MoonRowOf(s))
    MoonObjectRadius[m] = radius;
  // Larger stars sound lower: the speed falls with the eighth root of the size against the Sun's.
  if (StarSound3D && MusicActive == 1 && SystemScale[s] > 0 && SystemScale[0] > 0 && StarObjectRadius[0] > 0) {
    const double q = (radius / SystemScale[s]) / (StarObjectRadius[0] / SystemScale[0]);
    if (q > 0 && std::isfinite(q)) eng::SetSoundSpeed(kStarSound, int(44100 / std::pow(q, 0.125)));
  }
}

// Emission of particle set 2 by the object quality: low, medium, high.
float Emission(float low, float medium, float high) {
  return LowObjectQuality ? low : MediumObjectQuality ? medium : high;
}

void SetFlareSizes(double factor, int s) {
  const float size = float(factor * VariableSizeFactor * kSolarRadii * StarCatalog.radius[s] * BodyScale);
  StarFlareSize1 = StarFlareSize2 = size;
}

// Eruptive (1) and cataclysmic (5) stars ease the shared size factor towards a flickering
// target about 1 + |cos| x amplitude.
void EaseEruptiveSize(int s, double phase, int range, double stepBase) {
  const double f = StarCatalog.variableFactor[s];
  const double c = std::fabs(CosDeg(phase)) * f;
  const int r1 = eng::Random(range) / 10, r2 = eng::Random(range) / 10;
  const double steps = r1 * std::fabs(f) / 100 + stepBase;
  const double target = r2 * std::fabs(f) / 100 + 1 + c;
  VariableSizeFactor = ApproachValue(float(target), VariableSizeFactor, float(steps));
}

// A pulsating star's factor (and an irregular one's second factor), with its floor for a
// negative amplitude.
void PulseFactors(int s, double phase) {
  const double f = StarCatalog.variableFactor[s];
  const double cosine = std::fabs(CosDeg(phase));
  double F = 1 + cosine * f;
  const bool irregular = IrregularPulse(s);
  double E = F + (f / 25) * cosine;
  const double n = -5 * f;
  if (n > 0) {
    const int times = std::max(1, int(std::ceil(n)));
    for (int k = 0; k < times; ++k) {
      if (F < 0.6) F = (1.6 - F) * F;
      if (irregular && E < 0.6) E = (1.6 - F) * E;
    }
  }
  F *= ShownSizePercent / 100;
  VariableSizeFactor = float(F);
  if (irregular) {
    E *= ShownSizePercent / 100;
    PulseEquatorFactor = PulseDepthFactor = float(E);
  }
}

// A cataclysmic star tumbles: each angle a step of F / max(10 F, 1) degrees.
void Tumble(int object) {
  const float F = VariableSizeFactor;
  auto step = [F](float angle) { return float(NormalizeAngle(ApproachValue(angle + F, angle, 10 * F))); };
  const float z = step(eng::ObjectAngleZ(object)), y = step(eng::ObjectAngleY(object)), x = step(eng::ObjectAngleX(object));
  eng::RotateObject(object, x, y, z);
  JetDirection(step(eng::ObjectAngleX(object)), step(eng::ObjectAngleY(object)), step(eng::ObjectAngleZ(object)));
}

}  // namespace

// ---- AnimateVariableStar ----

void AnimateVariableStar() {
  const int s = ItemCursor;
  if (s < 0 || s >= kStarCount) return;
  const StarColumns& c = StarCatalog;
  const int object = StarObjects.Number(s);
  const int type = c.variableType[s];
  switch (type) {
    case 1:
    case 5: {
      const double phase = Phase(s, true);
      EaseEruptiveSize(s, phase, type == 1 ? 1000 : 2000, type == 1 ? 20 : 15);
      if (type == 1) {
        Orient(s, object, SpinAngle(s));
      } else {
        Tumble(object);
      }
      ScaleStar(s, object);
      CloseScaledStar(s, object);
      if (type == 1) {
        StarParticleEmission = Emission(1, 2, 5);
        if (c.multipleCode[s] != 1 || CompanionList[0] == s) SetFlareSizes(100, s);
      } else {
        StarParticleEmission = Emission(2, 3, 10);
        SetFlareSizes(200, s);
      }
      break;
    }
    case 2:
      Orient(s, object, SpinAngle(s));
      if (!PlanetRowOf(s) && !MoonRowOf(s) && c.variablePeriod[s] == 0) AdvanceIrregularPeriod(s, true);
      break;
    case 3: {
      const double phase = Phase(s, true);
      VariableSizeFactor = float(std::fabs(SinDeg(phase)) * c.variableFactor[s] + 1);
      const double spin = SpinAngle(s);
      Orient(s, object, spin);
      AimJets(s, object, spin);
      break;
    }
    case 4: {
      PulseFactors(s, Phase(s, true));
      Orient(s, object, SpinAngle(s));
      ScaleStar(s, object);
      CloseScaledStar(s, object);
      break;
    }
    default:
      break;
  }
  const double d = std::sqrt(StarDistanceSq[s]);
  if (d > 0 && CameraFov > 0) StarApparentSize[s] = float(StarObjectRadius[s] * 2 / d * 57.3 * ViewHeight / CameraFov);
}
