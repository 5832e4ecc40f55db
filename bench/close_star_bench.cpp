// The close star's costs, null renderer, 1024 x 768: one frame of its update with a pulsating
// variable's animation and the surface oscillation of the 64 x 64 sphere; and, with
// ORVEX_RUN_DIR set to a built run folder, a star-field pass over the real sky from the Sun
// facing Orion with its variable stars and halos.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <numbers>

#include "catalogue/catalogue.h"
#include "catalogue/state.h"
#include "core/core.h"
#include "core/services/resource_plan.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "navigation/state.h"
#include "overlay/overlay.h"
#include "planets/planets.h"
#include "planets/state.h"
#include "platform/engine/engine.h"
#include "stars/stars.h"
#include "stars/state.h"
#include "bench/effect_packs.h"
#include "bench/synthetic_sky.h"
#include "tests/support/star_packs.h"

namespace {

constexpr int kWidth = 1024, kHeight = 768;

using bench_support::LoadEffects;
using bench_support::PackFolder;

void CloseStarFrame(benchmark::State& state) {
  PackFolder folder;
  plat::Init({plat::Renderer::Null, kWidth, kHeight, 32});
  bench_support::BuildSyntheticSky(kWidth, kHeight);
  std::snprintf(SettingsRecords[3], sizeof SettingsRecords[3], "meob\n");
  BuildSphereObject(SphereMasterObject, 100, 64, 64);
  AnalyseBodyMeshes();
  LoadEffects();
  StarFlaresOn = LensFlareOn = ComplexFlaresOn = 1;
  SolarParticlesOn = StarSurfaceOscillationOn = 1;
  FlareEffectsOff = 0;
  CameraFov = 55;
  BodyScale = 1e-3;
  SphereUnitScale = 1;
  // A pulsating star 40 radii ahead, a little off the view centre.
  const int s = 120;
  StarColumns& c = StarCatalog;
  c.x[s] = 300, c.y[s] = 200, c.z[s] = 4000;
  c.radius[s] = 1, c.oblateness[s] = 100, c.colourClass[s] = 1;
  c.colourR[s] = 255, c.colourG[s] = 220, c.colourB[s] = 180;
  c.variableType[s] = 4, c.variablePeriod[s] = 5.4f, c.variableFactor[s] = 0.2f;
  StarScreenX[s] = 560, StarScreenY[s] = 340, StarOnScreen[s] = 1;
  StarApparentSize[s] = 400;
  StarPlacementScale[s] = 100;
  StarPointIntensity[s] = 2;
  eng::InstanceObject(StarObjects.Number(s), SphereMasterObject);
  ItemCursor = s;
  BuildStarShell();
  LockMarkerSurface();
  for (auto _ : state) {
    MarkerPixels.count = 0;
    DayNumber += 0.01;
    ItemCursor = s;
    AnimateVariableStar();
    StarApparentSize[s] = 400;
    ItemCursor = s;
    UpdateCloseStar();
  }
  plat::Shutdown();
}
BENCHMARK(CloseStarFrame)->Unit(benchmark::kMicrosecond);

bool CopyRealStarPacks() {
  namespace fs = std::filesystem;
  const char* run = std::getenv("ORVEX_RUN_DIR");
  fs::path packs = fs::path(run ? run : "") / "dat0001";
  if (!run || !fs::exists(packs / "dat00701.orv")) return false;
  for (const char* pack : {"dat00701.orv", "dat00702.orv", "dat00703.orv", "dat00704.orv"})
    fs::copy_file(packs / pack, fs::path("dat0001") / pack, fs::copy_options::overwrite_existing);
  return true;
}

void RealSkyStarFieldPass(benchmark::State& state) {
  PackFolder folder;
  if (!CopyRealStarPacks()) {
    state.SkipWithError("no packs (set ORVEX_RUN_DIR to a built run folder)");
    return;
  }
  plat::Init({plat::Renderer::Null, kWidth, kHeight, 32});
  CreateEngineRegisters();
  StartupPhase = 1;
  LoadStartupData();
  LoadEffects();
  plat::CreateImage(1, kWidth, kHeight, 1);
  ViewWidth = kWidth, ViewHeight = kHeight, ViewCentreX = kWidth / 2, ViewCentreY = kHeight / 2;
  eng::SetCameraFov(0, 55);
  CameraFov = 55;
  StarFlaresOn = ComplexFlaresOn = 1;
  FlareEffectsOff = 0;
  EnteredSystemStar = -1;
  SceneScale = 1.0;
  SelectedObject.kind = kTargetPlanet;
  SelectedObject.index = -1;
  for (int i = 0; i < kStarCount; ++i) StarHaloSlot[i] = -1;
  // Facing Orion's belt (Alnilam, the middle star of the three brightest at declination -1).
  int variables = 0;
  for (int i = 0; i < kStarCount; ++i) variables += StarCatalog.variableType[i] > 0;
  eng::PositionCamera(0, 0, 0, 0);
  eng::RotateCamera(0, 1.2f, 84.0f, 0);
  eng::GetProjectionMatrix(3);
  eng::GetWorldMatrix(5);
  for (int pass = 0; pass < 40; ++pass) UpdateStarField();
  for (auto _ : state) {
    ClearPlottedPixels();
    NearestObject.distanceSq = 1e300;
    BrightestObject.magnitude = 99;
    DayNumber += 0.01;
    UpdateStarField();
  }
  int halos = 0;
  for (int slot = 0; slot < kHaloSlots; ++slot) halos += HaloSlotInUse[slot];
  state.counters["halos"] = halos;
  state.counters["variables"] = variables;
  plat::Shutdown();
}
BENCHMARK(RealSkyStarFieldPass)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
