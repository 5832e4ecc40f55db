// The ship's lighting of one frame. Basic: the entered star's light, the glow, the speed and
// entry choices, the sound and the animation (budget 0.05 ms CPU). Advanced with eight lights
// in the Sun's system: the whole sky ranked, the ten brightest tested against thirty planets and
// their moons through camera 5, and the eight lights set (budget 1.0 ms CPU).
#include <benchmark/benchmark.h>

#include <string>

#include "bench/navigation_world.h"
#include "core/services/resource_plan.h"
#include "core/services/state.h"
#include "planets/state.h"
#include "platform/engine/effects.h"
#include "platform/engine/engine.h"
#include "spaceship/spaceship.h"
#include "spaceship/state.h"
#include "stars/state.h"

namespace {

void LoadMaterials() {
  std::string text = "//@effect\n//@param vec4 lightDir 0 0 0 0\n//@param vec4 lightColor 0 0 0 0\n";
  for (int i = 2; i <= 8; ++i)
    text += "//@param vec4 lightDir_" + std::to_string(i) + " 0 0 0 0\n//@param vec4 lightColor_" + std::to_string(i) +
            " 0 0 0 0\n";
  text += "//@param vec4 ambiColor 0 0 0 0\n//@param vec4 colour 0 0 0 0\n//@param vec4 saturation 0 0 0 0\n";
  text += "//@param float look_up_coordinate 0\n//@technique t\n//@pass\n//@fragment\n";
  text += "void main() { fx_FragColour = vec4(1.0); }\n";
  for (int e : {63000, 63001, 63005, 63230, 63002, 63003, 63004})
    eng::LoadEffectFromMemory(reinterpret_cast<const uint8_t*>(text.data()), text.size(), e);
}

void SunsSystem() {
  SetUpNavigationWorld();
  eng::MakeObjectBox(ShipObject, 4, 2, 6);
  LoadMaterials();
  SpaceshipModeActive = 1;
  SceneScale = 5;
  EnteredSystemStar = 0;
  StarCatalog.x[0] = 0, StarCatalog.y[0] = 0, StarCatalog.z[0] = 2000;
  StarCatalog.firstPlanet[0] = 100;
  StarCatalog.planetCount[0] = 30;
  for (int r = 100; r < 130; ++r) {
    PlanetCatalog.kind[r] = 3;
    PlanetStellarBodyOrdinal[r] = r - 100;
    PlanetPosX[r] = (r - 115) * 10.0, PlanetPosZ[r] = 500;
    PlanetApparentSize[r] = 20;
    PlanetDistanceSq[r] = PlanetPosX[r] * PlanetPosX[r] + 500.0 * 500;
    PlanetCatalog.firstMoon[r] = r - 100;
    PlanetCatalog.moonCount[r] = 1;
    MoonCatalog.kind[r - 100] = 1;
    MoonStellarBodyOrdinal[r - 100] = r - 70;
    MoonPosY[r - 100] = r;
  }
  ShipSize = 6;
  ShipThrust = 0.5;
  AmbientLight = 20;
}

void UpdateShipLightingBasic(benchmark::State& state) {
  SunsSystem();
  SpaceshipOptions.advancedLighting = 0;
  for (auto _ : state) {
    FrameTime += 17;
    UpdateShipLighting();
    benchmark::DoNotOptimize(ShipLightColour[0]);
  }
  plat::Shutdown();
}
BENCHMARK(UpdateShipLightingBasic);

void UpdateShipLightingEightLights(benchmark::State& state) {
  SunsSystem();
  SpaceshipOptions.advancedLighting = 1;
  ShipLightCount = 8;
  for (auto _ : state) {
    FrameTime += 17;
    UpdateShipLighting();
    benchmark::DoNotOptimize(ShipLightColour[0]);
  }
  plat::Shutdown();
}
BENCHMARK(UpdateShipLightingEightLights);

}  // namespace

BENCHMARK_MAIN();
