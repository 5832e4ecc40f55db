// One frame of another star's planetary system: 20 bodies with three moons each on their
// Kepler orbits, every object built beforehand, on the engine's scene model (null renderer);
// and the share of it that brings the bodies' and moons' shells, rings and halos along, which
// is to stay within 0.05 ms of CPU a frame; and the visibility pass over the same system with
// every body and moon switched each frame (the worst case), and their points of light, within
// 0.05 ms each; and the frame of two stellar bodies, a planet row and a moon row, with their
// lens-flare sets on, within 0.05 ms.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue/state.h"
#include "core/core.h"
#include "core/services/resource_plan.h"
#include "core/services/scene_formulas.h"
#include "core/services/state.h"
#include "navigation/state.h"
#include "overlay/state.h"
#include "planets/planets.h"
#include "planets/state.h"
#include "platform/engine/bitmaps.h"
#include "platform/engine/engine.h"
#include "stars/state.h"
#include "tests/support/stellar_bodies.h"

namespace {

constexpr int kStar = 42, kFirst = 132, kBodies = 20, kMoons = 3;

void SetUpSystem() {
  plat::Init({plat::Renderer::Null});
  CreateEngineRegisters();
  StartupPhase = 0;
  for (int master : {int(SphereMasterObject), int(VenusShellMasterObject)}) eng::MakeObjectSphere(master, 100, 16, 16);
  for (int master : {int(CoronaLayerMaster), FlareElementObject(0, 0)}) eng::MakeObjectPlain(master, 100, 100);
  for (int master : {int(SaturnRingMasterObject), int(UranusRingMasterObject)}) eng::MakeObjectPlain(master, 100, 100);
  SphereUnitScale = 2;
  EnteredSystemStar = ItemCursor = kStar;
  SceneScale = SystemScale[kStar] = 1000;
  BodyScale = BodyScaleAt(SceneScale);
  CameraNearRange = 1;
  CameraMode = 0;
  DataLabelMode = 1;
  StarCatalog.x[kStar] = 3000;
  StarCatalog.firstPlanet[kStar] = kFirst;
  StarCatalog.planetCount[kStar] = kBodies;
  OrdinaryBodyCount[kStar] = kBodies * (1 + kMoons);
  const float toSun[3] = {-1, 0, 0}, horizontal[3] = {0, 0, -1}, axis[3] = {0, 1, 0};
  for (int i = 0; i < 3; ++i)
    SystemFrameForward[kStar][i] = toSun[i], SystemFrameRight[kStar][i] = horizontal[i], SystemFrameUp[kStar][i] = axis[i];
  StarDirection[kStar][0] = 1;
  for (int k = 0; k < kBodies; ++k) {
    int r = kFirst + k;
    PlanetColumns& p = PlanetCatalog;
    p.kind[r] = 5;
    p.radius[r] = 0.3f + 0.05f * k;
    p.radiusRoot[r] = std::sqrt(p.radius[r]);
    p.polarScale[r] = 97;
    p.atmosphereRadius[r] = p.radius[r] * 1.02f;
    p.orbitRadius[r] = 0.5f + 0.4f * k;
    p.period[r] = 100.0f + 50 * k;
    p.eccentricity[r] = 0.05f;
    p.inclination[r] = 2;
    p.haloClass[r] = 4;
    p.ringType[r] = 1 + k % 7;
    p.firstMoon[r] = 100 + kMoons * k;
    p.moonCount[r] = kMoons;
    BodyShownSizePercent[r] = 100;
    for (int j = 0; j < kMoons; ++j) {
      int m = 100 + kMoons * k + j;
      MoonColumns& mc = MoonCatalog;
      mc.kind[m] = 15;
      mc.radius[m] = 0.02f;
      mc.orbitRadius[m] = 0.005f * (j + 1);
      mc.period[m] = 5.0f + j;
      mc.mass[m] = 0.01f;
      mc.polarScale[m] = 97;
      mc.scalePercent[m] = 100;
      mc.planetRow[m] = r;
      mc.ringType[m] = 1 + (k + j) % 7;
      mc.mapNumber[m] = 1;
      MoonOrbitPeriapsis[m] = 1e12f;
      MoonOrbitApoapsis[m] = 2e12f;
      MoonShownSizePercent[m] = 100;
      // The moon with its shell, ring and halo, as the moons' builder makes them.
      eng::MakeObjectSphere(MoonObjects.Number(m), 2, 8, 8);
      eng::InstanceObject(MoonShellObjects.Number(m), VenusShellMasterObject);
      BuildMoonRing(m);
      eng::InstanceObject(MoonHaloObjects.Number(m), CoronaLayerMaster);
    }
  }
  UpdatePlanetarySystem();  // the first frame builds the system
}

void OtherSystemFrame(benchmark::State& state) {
  SetUpSystem();
  for (auto _ : state) {
    NearestObject.distanceSq = 1e30;
    DayNumber += 0.01;
    UpdatePlanetarySystem();
    benchmark::DoNotOptimize(PlanetPosX[kFirst]);
  }
  state.counters["bodies"] =
      benchmark::Counter(kBodies * (1 + kMoons), benchmark::Counter::kIsIterationInvariantRate);
  plat::Shutdown();
}

// The bodies' and moons' parts of that frame alone, at the sizes and places the frame gave them.
void OtherSystemParts(benchmark::State& state) {
  SetUpSystem();
  UpdatePlanetarySystem();
  for (auto _ : state) {
    DayNumber += 0.01;
    ItemCursor = kStar;
    for (int k = 0; k < kBodies; ++k) {
      const int r = kFirst + k;
      PlaceBodyEffects(r);
      for (int j = 0; j < kMoons; ++j) PlaceMoonParts(MoonObjects.Number(100 + kMoons * k + j), r);
    }
    benchmark::DoNotOptimize(BodyShadeValue[kFirst]);
  }
  plat::Shutdown();
}

// Every body crossing the minimum size each frame, and the shells faded in between.
void OtherSystemVisibility(benchmark::State& state) {
  SetUpSystem();
  float size = 2;
  for (auto _ : state) {
    size = size < 3 ? 40 : 2;
    for (int k = 0; k < kBodies; ++k) {
      PlanetApparentSize[kFirst + k] = size;
      for (int j = 0; j < kMoons; ++j) MoonApparentSize[100 + kMoons * k + j] = size;
    }
    ItemCursor = kStar;
    UpdateBodyVisibility();
    benchmark::DoNotOptimize(BodyShown[kFirst]);
  }
  plat::Shutdown();
}

// The points of light of that system: every body and moon drawn into a marker surface of the
// view's size, the orbited-target case left out so each body is projected.
void OtherSystemPoints(benchmark::State& state) {
  SetUpSystem();
  UpdatePlanetarySystem();
  static std::vector<uint32_t> surface;
  surface.assign(size_t(ViewWidth) * ViewHeight, 0);
  MarkerSurface.pixels = reinterpret_cast<uint8_t*>(surface.data());
  MarkerSurface.pitch = ViewWidth * 4, MarkerSurface.bytesPerPixel = 4;
  MarkerSurface.view.width = ViewWidth, MarkerSurface.view.height = ViewHeight;
  for (auto _ : state) {
    MarkerPixels.count = 0;
    LabelQueues = {};
    BrightestObject = {};
    for (int k = 0; k < kBodies; ++k) {
      const int r = kFirst + k;
      DrawPlanetAsPoint(r, k + 1);
      for (int j = 0; j < kMoons; ++j) DrawMoonAsPoint(100 + kMoons * k + j, j + 1);
    }
    benchmark::DoNotOptimize(PlanetApparentMagnitude[kFirst]);
  }
  MarkerSurface.pixels = nullptr;
  MarkerSurface.bytesPerPixel = 0;
  plat::Shutdown();
}

// A companion in a planet row and one in a moon row, built with their flare sets and lights,
// each updated once a frame: corona, light, fifteen flare billboards and marker placed.
void OtherSystemStellarBodies(benchmark::State& state) {
  using S = testing_support::StellarBodies;
  plat::Init({plat::Renderer::Null});
  CreateEngineRegisters();
  StartupPhase = 0;
  eng::MakeObjectSphere(SphereMasterObject, 100, 16, 16);
  eng::MakeObjectPlain(FlarePlaneObject, 100, 100);
  for (int i = 0; i < 15; ++i) eng::MakeObjectPlain(FlareElementObject(0, i), 100, 100);
  SphereUnitScale = 2;
  testing_support::BuildStellarBodies();
  SetLensFlareElements();
  LensFlareOn = StarFlaresOn = 1;
  FlareEffectsOff = 0;
  OrdinaryBodyCount[S::kStar] = 1;
  eng::SetVector3(8, 0, 0, -1);
  // A bright sky at both: every ghost is placed and eased each frame, the costlier way.
  plat::test::ScriptPointColour([](int, int) { return eng::Rgb(255, 255, 255); });
  CreateBodyObject(S::kCompanion1, BodyObjects.Number(S::kStar + S::kCompanion1), 1);
  CreateBodyObject(S::kMoonCompanion, MoonObjects.Number(S::kMoonCompanion), 2);
  for (auto _ : state) {
    UpdateStarBody(S::kCompanion1, BodyObjects.Number(S::kStar + S::kCompanion1), 1);
    UpdateStarBody(S::kMoonCompanion, MoonObjects.Number(S::kMoonCompanion), 2);
    benchmark::DoNotOptimize(FlareElementScales[1]);
  }
  state.counters["ghosts shown"] = plat::Object(FlareElementObject(S::kCompanion1, 1))->shown;
  plat::test::ScriptPointColour(nullptr);
  plat::Shutdown();
}

}  // namespace

BENCHMARK(OtherSystemStellarBodies)->Unit(benchmark::kMicrosecond);
BENCHMARK(OtherSystemPoints)->Unit(benchmark::kMicrosecond);
BENCHMARK(OtherSystemVisibility)->Unit(benchmark::kMicrosecond);
BENCHMARK(OtherSystemFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(OtherSystemParts)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
