// One frame of a disc body round another star on the engine's scene model (null renderer), with
// asteroids on: the disc placed and turned, its marker on the rim, and the 120 belt segments
// either laid out as rings (the camera outside the band) or with a burst of rocks standing
// ahead of the camera while the orbital camera circles the marker, every segment moving with
// the scene. The frame inside the band is to stay within 0.03 ms of CPU.
#include <benchmark/benchmark.h>

#include "catalogue/state.h"
#include "core/core.h"
#include "core/services/resource_plan.h"
#include "core/services/scene_formulas.h"
#include "core/services/state.h"
#include "navigation/state.h"
#include "planets/planets.h"
#include "planets/state.h"
#include "platform/engine/engine.h"
#include "platform/engine/images.h"
#include "stars/state.h"

namespace {

constexpr int kStar = 42, kDisc = 67;

void SetUpDisc() {
  plat::Init({plat::Renderer::Null});
  CreateEngineRegisters();
  StartupPhase = 0;
  eng::MakeObjectPlain(SaturnRingMasterObject, 100, 100);
  EnteredSystemStar = ItemCursor = kStar;
  SceneScale = SystemScale[kStar] = 1000;
  BodyScale = BodyScaleAt(SceneScale);
  StarCatalog.x[kStar] = 3000;
  StarCatalog.radius[kStar] = 0.8;
  StarCatalog.oblateness[kStar] = 100;
  StarCatalog.variableFactor[kStar] = 11;
  StarCatalog.distance[kStar] = 10;
  StarCatalog.firstPlanet[kStar] = kDisc;
  StarCatalog.planetCount[kStar] = 1;
  eng::MakeObjectSphere(StarObjects.Number(kStar), 100, 8, 8);
  PlanetCatalog.kind[kDisc] = kBeltKind;
  PlanetCatalog.orbitRadius[kDisc] = 64;
  PlanetCatalog.ringType[kDisc] = 1;
  plat::CreateImage(RingImages.Number(1), 4, 4);
  AsteroidsOn = 1;
  AsteroidObjectBase = AsteroidBeltObjects.base;
  for (int i = AsteroidBeltObjects.first; i <= AsteroidBeltObjects.last; ++i)
    eng::MakeObjectPlain(AsteroidObjectBase + i, 10, 10);
  BeltSegmentSizeSq = 1e12f;
  eng::SetVector3(8, 0, 0, -1);
  BuildDiscBody(kDisc);
}

void DiscFrame(benchmark::State& state, bool inBand) {
  SetUpDisc();
  StarDistanceSq[kStar] = inBand ? 60000.0 * 60000 : 3000.0 * 3000;
  if (inBand) {
    CameraMode = 2;
    SelectedObject = {HelperConeObject, kTargetPlanet, kStar, 1, 0};
    ArrivedTarget = HelperConeObject;
    SystemShift = {0.001, 0, 0};
  }
  UpdateDiscBody(kDisc);
  for (auto _ : state) {
    DayNumber += 0.01;
    UpdateDiscBody(kDisc);
    benchmark::DoNotOptimize(PlanetPosX[kDisc]);
  }
  if (inBand && BeltCloseUpActive != 1) state.SkipWithError("no burst stood");
  plat::Shutdown();
}

void DiscFrameWithABurst(benchmark::State& state) { DiscFrame(state, true); }
void DiscFrameWithTheRings(benchmark::State& state) { DiscFrame(state, false); }
BENCHMARK(DiscFrameWithABurst)->Unit(benchmark::kMicrosecond);
BENCHMARK(DiscFrameWithTheRings)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
