// Cost of the navigator's and the scientific officer's panels as the head-up display draws
// them every frame, each text laid out and recorded. Without a window.
// Budget: 0.6 ms of CPU time for DrawShipTargetPanel with both full information panels (a
// multiple star's own star as target, a planet as nearest object, the scientific data on),
// 0.3 ms for DrawNavDisplayPanel.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "catalogue/catalogue.h"
#include "catalogue/state.h"
#include "core/core.h"
#include "core/services/resource_plan.h"
#include "core/services/scene_formulas.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "flight/flight.h"
#include "flight/state.h"
#include "navigation/state.h"
#include "overlay/overlay.h"
#include "overlay/state.h"
#include "planets/state.h"
#include "platform/engine/engine.h"
#include "platform/engine/immediate.h"
#include "spaceship/state.h"
#include "stars/state.h"

namespace {

// Fills the program's global state with one fixed scene and times two panel draws against it.
// Scene starts the null renderer, makes the font, the texts and the objects, then writes the
// catalogue rows and the two readouts by hand. Each benchmark calls it first, chooses its seat
// through ShipCameraView, lays its panel out once and repeats only the draw. Shutdown comes last,
// because the next benchmark initialises the platform again.
constexpr int kJupiter = 125, kHost = 40, kOwnStar = 601;

// The array references keep the size, so sizeof gives 60 and a longer text is cut to 59 characters
// and its terminator. Both parts are valid empty strings before the split runs.
void Name(char (&name)[60], char (&base)[60], char (&note)[60], const char* text) {
  std::snprintf(name, sizeof name, "%s", text);
  base[0] = note[0] = 0;
  SplitNameAtParenthesis(name, base, note);
}

void Scene() {
  plat::Init({plat::Renderer::Null, 1280, 720, 32});
  CreateEngineRegisters();
  Direct3DDevice = eng::GetDirect3DDevice();
  CreateScreenFont(12, 10, 1);
  StartupPhase = 0;
  ReadLocaleFormat();
  BuildCatalogueTexts();
  BuildMessageTexts();
  eng::MakeObjectBox(ShipObject, 1, 1, 1);
  for (int i = 0; i <= 21; ++i) eng::MakeObjectBox(ShipGaugeObjects.Number(i), 1, 1, 1);
  ViewWidth = 1280, ViewHeight = 720, ViewCentreX = 640, ViewCentreY = 360;
  GuiButtonSize = 48, HudLineHeight = 12, HudLineHeightTight = 12;  // the 1280 width class
  eng::GetProjectionMatrix(3);
  eng::GetViewMatrix(4);
  eng::GetWorldMatrix(5);
  SpaceshipModeActive = 1;
  SceneScale = 4000;
  EnteredSystemStar = 0;
  // A squared distance: 1e6 means 1000, as 1200 * 1200 means 1200 for Jupiter below.
  PlanetDistanceSq[123] = 1e6;
  DayNumber = 400.5;
  SpaceshipDefinition.HudPlace[1] = {0.5f, 0, 3};

  PlanetColumns& p = PlanetCatalog;
  Name(p.name[kJupiter], p.shortName[kJupiter], p.nameSuffix[kJupiter], "Jupiter");
  p.kind[kJupiter] = 22, p.radius[kJupiter] = 1, p.orbitRadius[kJupiter] = 5.2f, p.period[kJupiter] = 4332.6f;
  PlanetPosX[kJupiter] = 4000, PlanetPosZ[kJupiter] = 18000;
  PlanetDistanceSq[kJupiter] = 1200.0 * 1200.0;
  std::snprintf(StarCatalog.constellation[kHost], 20, "Perseus");
  std::snprintf(StarCatalog.starClass[kHost], 20, "B8 V");
  StarCatalog.distance[kHost] = 92.95;
  OrdinaryBodyCount[kHost] = 2;
  // The target has a row of its own among the planets and is tied to star 40 here. The entered
  // star is 0, so the target lies outside the entered system.
  PlanetHostStar[kOwnStar] = kHost;
  Name(p.name[kOwnStar], p.shortName[kOwnStar], p.nameSuffix[kOwnStar], "Algol A (Beta Persei A)");
  p.kind[kOwnStar] = 100, p.radius[kOwnStar] = 2.73f, p.mass[kOwnStar] = 3.17f, p.period[kOwnStar] = 2.867f;
  PlanetStellarBodyOrdinal[kOwnStar] = 1;

  ShipTargetKind = kTargetPlanet, ShipTargetIndex = kOwnStar;
  NearestObject = {kTargetPlanet, kJupiter, 1, 1};
  std::snprintf(ShipTarget.name, sizeof ShipTarget.name, "Algol A");
  std::snprintf(ShipTarget.typeText, sizeof ShipTarget.typeText, "Star");
  // Scaled by the 4000 of SceneScale: 90 * 63240 is 5691600, which fits an int, and the double
  // 4000.0 then carries the product to 22766400000, which a 32-bit int could not hold.
  ShipTarget.originDistance = 90 * 63240 * 4000.0;
  std::snprintf(NearestObjectName, sizeof NearestObjectName, "Jupiter");
  std::snprintf(NearestObjectType, sizeof NearestObjectType, "Planet");
  std::snprintf(NearestObjectConstellation, sizeof NearestObjectConstellation, "Perseus");
  NearestObjectOriginDistance = 0.001 * 4000;
  AutopilotOn = 1;
}

void BM_TargetPanel(benchmark::State& state) {
  Scene();
  ShipCameraView = 2;
  LayoutTargetPanel();
  // After SkipWithError the loop below runs no iteration, but the function still goes on to
  // Shutdown.
  if (HudPanelsStale[2]) state.SkipWithError("the panel's layout is stale");
  for (auto _ : state) {
    DrawShipTargetPanel();
    // Empties the immediate drawing each time, so that the texts of one draw do not pile up on the
    // next. Its cost is part of the measured time.
    plat::immediate::Clear();
  }
  state.counters["lines"] = double(PanelLineCount);
  plat::Shutdown();
}

void BM_NavDisplayPanel(benchmark::State& state) {
  Scene();
  ShipCameraView = 1;
  // Must follow Scene, which sets this to 0.
  EnteredSystemStar = -1;  // the nearest vector turned too
  LayoutNavDisplayPanel();
  if (HudPanelsStale[1]) state.SkipWithError("the panel's layout is stale");
  for (auto _ : state) {
    DrawNavDisplayPanel();
    plat::immediate::Clear();
  }
  plat::Shutdown();
}

}  // namespace

BENCHMARK(BM_TargetPanel)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NavDisplayPanel)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
