// The galactic centre, null renderer: one frame of the scene with the rogue star torn apart,
// its cloud of 150 particles stepped and its 64 x 64 sphere oscillating (goal 0.3 ms of CPU);
// and the same frame with the orbital camera following the star and a jet event lighting a
// ship of three lights from the hole and both jets.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "bench/effect_packs.h"
#include "catalogue/state.h"
#include "core/services/resource_plan.h"
#include "core/services/state.h"
#include "effects/effects.h"
#include "navigation/state.h"
#include "planets/state.h"
#include "platform/engine/engine.h"
#include "spaceship/state.h"
#include "stars/stars.h"
#include "stars/state.h"

namespace {

constexpr int kS = kGalacticCentre;

void StartTheScene() {
  plat::Init({plat::Renderer::Null, 1280, 720, 32});
  eng::Randomize(113);
  eng::MakeObjectSphere(SphereMasterObject, 100, 64, 64);
  eng::MakeObjectPlain(CoronaLayerMaster, 100, 100);
  eng::MakeObjectPlain(FlarePlaneObject, 100, 100);
  for (int k = 1; k <= 25; ++k) eng::MakeObjectPlain(kS + k, 100, 100);
  eng::MakeVector3(9133);
  eng::SetVector3(9133, 0, 1, 0);
  BodyScale = 0.001;
  SceneScale = 10;
  SphereUnitScale = 1;
  StarCatalog.z[kS] = 1e6;
  StarCatalog.radius[kS] = 5;
  EnteredSystemStar = ItemCursor = kS;
  FrameTime = 1000000;
  SolarParticlesOn = 1;
  // The sphere's rest table, every vertex linked.
  VertexOscillationTable& t = OscillationVertices;
  eng::LockVertexDataForLimbMode(SphereMasterObject, 0, 1);
  t.count = std::min(eng::GetVertexDataVertexCount(), kOscillationVertexCapacity);
  for (int i = 0; i < t.count; ++i) {
    t.x[i] = eng::GetVertexDataPositionX(i), t.y[i] = eng::GetVertexDataPositionY(i), t.z[i] = eng::GetVertexDataPositionZ(i);
    t.phase[i] = float(i);
    t.seamLink[i] = 0;
  }
  eng::UnlockVertexData();
  eng::Randomize(7);
  LastGalacticEvent = FrameTime - 60000;
  UpdateGalacticCentre();  // the spawn, forced
  PlanetCatalog.orbitRadius[kCataloguePlanetRows] = TidalDistance / 3;  // torn apart
  for (int i = 0; i < 50; ++i) UpdateInfallingStar(RogueStarObject);
}

// The orbital camera arrived at the rogue star, and a ship of three lights in a jet event.
void FollowAndLightTheShip() {
  CameraMode = 2;
  ArrivedTarget = SelectedObject.index = RogueStarObject;
  SelectedObject.kind = kTargetPlanet;
  OrbitDistance = 40;
  OrbitElevation = 200;
  OrbitAzimuth = 30;
  const std::string text =
      "//@effect\n//@param vec4 lightDir 0 0 0 0\n//@param vec4 lightColor 0 0 0 0\n"
      "//@param vec4 lightDir_2 0 0 0 0\n//@param vec4 lightColor_2 0 0 0 0\n"
      "//@param vec4 lightDir_3 0 0 0 0\n//@param vec4 lightColor_3 0 0 0 0\n"
      "//@technique t\n//@pass\n//@fragment\nvoid main() { fx_FragColour = vec4(1.0); }\n";
  for (int effect : {63000, 63001, 63005, 63230})
    eng::LoadEffectFromMemory(reinterpret_cast<const uint8_t*>(text.data()), text.size(), effect);
  SpaceshipModeActive = 1;
  SpaceshipOptions.advancedLighting = 1;
  ShipLightCount = 3;
  ShipSize = 1;
}

void GalacticCentreFrame(benchmark::State& state) {
  bench_support::PackFolder folder;
  StartTheScene();
  if (state.range(0)) FollowAndLightTheShip();
  for (auto _ : state) {
    FrameTime += 16;
    PreviousDayNumber = DayNumber;
    DayNumber += 0.0001;
    PlanetCatalog.orbitRadius[kCataloguePlanetRows] = TidalDistance / 3;
    StarParticleCount = 150;
    if (state.range(0)) JetActive = 1, JetPhase = 4, InfallActive = 0;
    UpdateGalacticCentre();
    UpdateInfallingStar(RogueStarObject);
  }
  state.counters["particles"] = StarParticleCount;
  // The follow camera holds the star at minus its offsets.
  state.counters["followed"] = PlanetPosZ[kCataloguePlanetRows] == -CameraFollowOffsets.z && state.range(0);
  plat::Shutdown();
}
BENCHMARK(GalacticCentreFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
