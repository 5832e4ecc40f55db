// The tours: each turns the orbit slowly every frame and, once the user has left the controls
// alone for 20 s and the camera has arrived, moves on: Auto Orbit only picks a new turn,
// Auto Advance steps to the next object, Random Travel flies to a random one.
//
// Contents
//   Slow turn and moving on
//   Random draws
//   StepAutoOrbit, StepSequentialTravel, StepRandomTravel
#include <cmath>

#include "catalogue/catalogue.h"
#include "catalogue/state.h"
#include "core/services/resource_plan.h"
#include "core/services/scene_formulas.h"
#include "core/services/state.h"
#include "deepsky/state.h"
#include "navigation/arrival_rules.h"
#include "navigation/navigation.h"
#include "navigation/state.h"
#include "navigation/target_rows.h"
#include "planets/state.h"
#include "platform/engine/engine.h"
#include "stars/state.h"

namespace {

constexpr int64_t kIdleMs = 20000;
constexpr double kUnitsPerLightYear = 64320;
constexpr double kKmPerAu = 149597870.691;
// Draws of a star of some sort before the search walks on from the last one drawn.
constexpr int kDrawLimit = 1000;

// ---- Slow turn and moving on ----

// Every frame of every tour; true when it may move on.
bool SlowTurnAndMayMoveOn(int turn) {
  int64_t idle = FrameTime - LastInputTime;
  OrbitAzimuthGoal = NormalizeAngle(OrbitAzimuthGoal + turn * double(0.1f));
  if (OrbitElevationGoal > 200) OrbitElevationGoal = NormalizeAngle(OrbitElevationGoal - 0.1);
  if (OrbitElevationGoal < 160) OrbitElevationGoal = NormalizeAngle(OrbitElevationGoal + 0.1);
  return idle > kIdleMs && !DistanceShortcutCloser && !DistanceShortcutFurther &&
         ArrivedTarget == SelectedObject.index && TravelActive == 0;
}

// +1 or -1 with equal chance.
int EitherWay() {
  int turn = -eng::Random(1);
  return turn == 0 ? 1 : turn;
}

// The goal of the glide in after a move: three arrival distances (a body's may come closer).
void GlideInAfterMove() {
  DistanceShortcutGoal = 3 * ArrivalDistance;
  if (OrbitDistance < DistanceShortcutGoal) OrbitDistance = DistanceShortcutGoal;
  bool body = SelectedObject.kind == kTargetPlanet || SelectedObject.kind == kTargetMoon;
  double close = 2 * ArrivalDistance + CameraNearRange;
  if (SceneScale > 4 && body && close > DistanceShortcutGoal) DistanceShortcutGoal = close;
  DistanceShortcutStart = FrameTime;
  MoveDirection = 1;
}

// ---- Random draws ----

template <typename Wanted>
int DrawStar(Wanted wanted) {
  int s = eng::Random(kGalacticCentre);
  for (int draw = 1; draw < kDrawLimit && !wanted(s); ++draw) s = eng::Random(kGalacticCentre);
  // A catalogue without such a star (damaged or partial): the next that has it, else the Sun.
  for (int k = 0; k < kStarCount && !wanted(s); ++k) s = (s + 1) % kStarCount;
  return wanted(s) ? s : 0;
}

int DrawStep(int last, int step) {
  int i = eng::Random(last);
  for (int draw = 1; draw < kDrawLimit && i % step != 0; ++draw) i = eng::Random(last);
  return i % step == 0 ? i : 0;
}

// A random body of star s (ordinal 1 ... count), or a random moon of a body row.
void SelectRandomBody(int s) { SelectBodyTarget(s, eng::Random(StarCatalog.planetCount[s] - 1) + 1); }
void SelectRandomMoon(int row) { SelectMoonTarget(row, eng::Random(PlanetCatalog.moonCount[row] - 1) + 1); }

void SelectStar(int s) {
  SelectedObject.kind = kTargetStar;
  SelectedObject.index = s;
}

// The draw of the family and its object, with the orbit distance it starts from.
void DrawTarget(int previousKind) {
  double scale = SceneScale;
  int draw = eng::Random(5);
  switch (draw) {
    case 0: {
      int s = eng::Random(kGalacticCentre);
      SelectStar(s);
      OrbitDistance = StarCatalog.multipleCode[s] == 1 ? 5 * kUnitsPerLightYear * scale : scale;
      return;
    }
    case 1: {
      int host = SelectedObject.hostStar;
      if (previousKind == kTargetPlanet && scale > 4 && host == EnteredSystemStar && host >= 0 && host < kStarCount &&
          StarCatalog.planetCount[host] > 0) {
        SelectRandomBody(host);
        return;
      }
      SelectStar(DrawStar([](int s) { return StarCatalog.planetCount[s] != 0; }));
      OrbitDistance = scale;
      return;
    }
    case 2:
      if (ShowNebulae && eng::Random(10) > 5) {
        SelectedObject.kind = kTargetNebula;
        SelectedObject.index = DrawStep(kNebulaCount - 1, ObjectSteps[2] > 0 ? ObjectSteps[2] : 1);
        OrbitDistance = 5 * kUnitsPerLightYear * scale;
        return;
      }
      SelectStar(DrawStar([](int s) { return StarCatalog.brightness[s] != 0; }));
      OrbitDistance = scale;
      return;
    case 3:
      if (ShowClusters && eng::Random(10) > 5) {
        SelectedObject.kind = kTargetCluster;
        SelectedObject.index = DrawStep(kClusterCount - 1, ObjectSteps[1] > 0 ? ObjectSteps[1] : 1);
        OrbitDistance = 5 * kUnitsPerLightYear * scale;
        return;
      }
      SelectStar(DrawStar([](int s) { return StarCatalog.variableType[s] != 0; }));
      OrbitDistance = scale;
      return;
    case 4:
      if (ShowGalaxies && eng::Random(10) > 7) {
        SelectedObject.kind = kTargetGalaxy;
        SelectedObject.index = eng::Random(kGalaxyCount - 1);
        OrbitDistance = 25 * kUnitsPerLightYear * scale;
        return;
      }
      SelectStar(DrawStar([](int s) { return StarCatalog.variableType[s] != 0; }));
      OrbitDistance = scale;
      return;
    default:
      SelectStar(DrawStar([](int s) { return OrdinaryBodyCount[s] != 0; }));
      OrbitDistance = 3 * ArrivalDistance;
      return;
  }
}

// The arrival distance of the new target: stellar bodies by their catalogue product alone.
void ArrivalOfNewTarget() {
  int i = SelectedObject.index;
  double d = ArrivalDistance;
  switch (SelectedObject.kind) {
    case kTargetStar: StarArrivalDistance(i, d); break;
    case kTargetPlanet: BodyArrivalDistance(TargetBodyRow(), StellarBody::kProductOnly, d); break;
    case kTargetMoon: MoonArrivalDistance(i - MoonObjects.base, StellarBody::kProductOnly, d); break;
    case kTargetNebula: NebulaArrivalDistance(i, 0.5 / 3, d); break;
    case kTargetCluster: ClusterArrivalDistance(i, d); break;
    case kTargetGalaxy: GalaxyArrivalDistance(i, d); break;
    default: break;
  }
  ArrivalDistance = d;
}

}  // namespace

// ---- StepAutoOrbit, StepSequentialTravel, StepRandomTravel ----

void StepAutoOrbit() {
  if (!SlowTurnAndMayMoveOn(AutoOrbitTurn)) return;
  // A new direction now and then; -1 about four times in five.
  if (eng::Random(5) > 1 || AutoOrbitTurn == 0) {
    AutoOrbitTurn = -eng::Random(1);
    if (AutoOrbitTurn == 0) AutoOrbitTurn = eng::Random(4) > 2 ? 1 : -1;
  }
  LastInputTime = FrameTime;
}

void StepSequentialTravel() {
  if (!SlowTurnAndMayMoveOn(SequentialTourTurn)) return;
  SequentialTourTurn = EitherWay();
  TravelActive = 1;
  PreviousSelectedObject.index = SelectedObject.index;
  PreviousSelectedObject.kind = SelectedObject.kind;
  SelectNextObject();
  LastMoveTime = LastInputTime = FrameTime;
  GlideInAfterMove();
}

void StepRandomTravel() {
  if (!SlowTurnAndMayMoveOn(RandomTourTurn)) return;
  int previousKind = SelectedObject.kind;
  PreviousSelectedObject.kind = previousKind;
  ArrivedTarget = -1;
  RandomTourTurn = EitherWay();
  bool body = previousKind == kTargetPlanet || previousKind == kTargetMoon;
  PreviousSelectedObject.index = body ? SelectedObject.hostStar : SelectedObject.index;

  int s = SelectedObject.index, row = TargetBodyRow();
  bool starWithBodies = previousKind == kTargetStar && s >= 0 && s < kStarCount && StarCatalog.planetCount[s] > 0;
  bool planetWithMoons = previousKind == kTargetPlanet && row >= 0 && PlanetCatalog.moonCount[row] > 0;
  if (starWithBodies && SceneScale > 4)
    SelectRandomBody(s);
  else if (planetWithMoons && SceneScale > 4)
    SelectRandomMoon(row);
  else
    DrawTarget(previousKind);

  ArrivalOfNewTarget();
  bool newBody = SelectedObject.kind == kTargetPlanet || SelectedObject.kind == kTargetMoon;
  if (newBody) {
    double reach = SelectedObject.hostStar == 0 ? 100000.0 : 500000.0;
    OrbitDistance = std::fmax(SceneScale * reach / kKmPerAu, 3 * ArrivalDistance);
  }
  LastInputTime = FrameTime;
  GlideInAfterMove();
}
