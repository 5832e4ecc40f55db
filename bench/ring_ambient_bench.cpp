// One frame's ring and Titan updates of the Sun's system on the built run folder's packs
// (ORVEX_RUN_DIR), null renderer, soft shadows on: Saturn's and Uranus's ring effects and
// Titan's atmosphere at true size. Goal: 0.01 ms CPU a frame. And the ambient pass over a
// system of 20 bodies and 60 moons, every body with air, relief and a ring, in spaceship mode.
// Goal: 0.05 ms CPU.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench/run_folder.h"
#include "catalogue/catalogue.h"
#include "catalogue/state.h"
#include "core/core.h"
#include "core/services/resource_plan.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "effects/effects.h"
#include "effects/state.h"
#include "media/lib/atmosphere_effects.h"
#include "media/lib/ring_effects.h"
#include "planets/catalogue.h"
#include "planets/planets.h"
#include "planets/state.h"
#include "platform/engine/effects.h"
#include "platform/engine/engine.h"
#include "spaceship/state.h"
#include "stars/state.h"

namespace {

constexpr int kTitan = 8;

void RingAndTitanFrame(benchmark::State& state) {
  const std::filesystem::path home = std::filesystem::current_path();
  if (bench_support::EnterRunFolder(state, "dat0001/dat60054.orv",
                                    "no ring packs (set ORVEX_RUN_DIR to a built run folder)")) {
    CreateEngineRegisters();
    ReadSettingsFile(kSettingsPath);
    StartupPhase = 0;
    AtmosphereShaderOn = RingShaderOn = SoftShaderShadowsOn = 1;
    LoadStartupData();
    InitOrbitalElements();
    LoadPlanets();
    LoadSolarSystem();
    if (!MoonEffectLoaded[kTitan]) LoadMoonAtmosphere(kTitan, MoonStellarBodyOrdinal[kTitan]);
    const int saturn = PlanetStellarBodyOrdinal[126], uranus = PlanetStellarBodyOrdinal[127];
    const int titan = MoonStellarBodyOrdinal[kTitan];
    for (auto _ : state) {
      UpdateRingEffect(126, saturn, float(PlanetPosX[126]), float(PlanetPosY[126]), float(PlanetPosZ[126]));
      UpdateRingEffect(127, uranus, float(PlanetPosX[127]), float(PlanetPosY[127]), float(PlanetPosZ[127]));
      UpdateMoonAtmosphere(kTitan, titan);
    }
  }
  plat::Shutdown();
  std::filesystem::current_path(home);
}

// A star of 20 rows with three moons each, their effects made from the built texts.
void AmbientOverALargeSystem(benchmark::State& state) {
  plat::Init({plat::Renderer::Null});
  constexpr int kStar = 40, kFirst = 140, kRows = 20, kMoonsEach = 3, kFirstMoon = 100;
  EnteredSystemStar = kStar;
  StarCatalog.firstPlanet[kStar] = kFirst;
  StarCatalog.planetCount[kStar] = kRows;
  const std::string planet = media::PlanetSpaceEffectText(media::PlanetSpaceKind::kRinged, 0);
  const std::string ring = media::RingEffectText(media::RingShaderKind::kOther);
  auto make = [](const std::string& text, int effect) {
    eng::LoadEffectFromMemory(reinterpret_cast<const uint8_t*>(text.data()), text.size(), effect);
  };
  int n = 1;
  for (int i = 0; i < kRows; ++i) {
    const int r = kFirst + i;
    PlanetCatalog.kind[r] = 12;
    PlanetCatalog.ringType[r] = 2;
    PlanetCatalog.hasAtmosphere[r] = PlanetCatalog.hasRelief[r] = 1;
    PlanetCatalog.firstMoon[r] = kFirstMoon + kMoonsEach * i;
    PlanetCatalog.moonCount[r] = kMoonsEach;
    PlanetPosX[r] = 100.0 * i;
    PlanetStellarBodyOrdinal[r] = n;
    make(planet, BodyShaderEffects.Number(6 * n));
    make(ring, RingEffects.Number(n++));
    for (int k = 0; k < kMoonsEach; ++k) {
      const int m = kFirstMoon + kMoonsEach * i + k;
      MoonCatalog.planetRow[m] = r;
      MoonCatalog.kind[m] = 12;
      MoonCatalog.ringType[m] = 1;
      MoonCatalog.hasAtmosphere[m] = MoonCatalog.hasRelief[m] = 1;
      MoonPosX[m] = 100.0 * i + 1 + k;
      MoonStellarBodyOrdinal[m] = n;
      make(planet, BodyShaderEffects.Number(6 * n));
      make(ring, RingEffects.Number(n++));
    }
  }
  AtmosphereShaderOn = ReliefShaderOn = RingShaderOn = SpaceshipModeActive = 1;
  int level = 0;
  for (auto _ : state) SetPlanetAmbient(level = (level + 1) % 256);
  SpaceshipModeActive = 0;
  plat::Shutdown();
}

}  // namespace

BENCHMARK(RingAndTitanFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(AmbientOverALargeSystem)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
