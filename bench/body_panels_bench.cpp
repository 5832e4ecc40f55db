// Cost of the body panels a frame draws: the selected planet's and moon's data labels of the
// Solar System and a multiple system's own star's 20-line panel, with the scientific data and
// the coordinates on, each built, laid out and recorded. Without a window.
// Budget: 0.15 ms of CPU time for the three together.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "catalogue/catalogue.h"
#include "catalogue/state.h"
#include "core/core.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "navigation/state.h"
#include "overlay/overlay.h"
#include "overlay/state.h"
#include "planets/planets.h"
#include "planets/state.h"
#include "platform/engine/engine.h"
#include "platform/engine/immediate.h"
#include "stars/state.h"

namespace {

constexpr int kJupiter = 125, kMoon = 0, kHost = 40, kOwnStar = 601;

void Name(char (&name)[60], char (&base)[60], char (&note)[60], const char* text) {
  std::snprintf(name, sizeof name, "%s", text);
  base[0] = note[0] = 0;
  SplitNameAtParenthesis(name, base, note);
}

void Scene() {
  PlanetColumns& p = PlanetCatalog;
  MoonColumns& m = MoonCatalog;
  SceneScale = 4000;
  EnteredSystemStar = 0;
  Name(p.name[kJupiter], p.shortName[kJupiter], p.nameSuffix[kJupiter], "Jupiter");
  p.kind[kJupiter] = 22;
  p.radius[kJupiter] = 1;
  p.orbitRadius[kJupiter] = 5.2f;
  p.period[kJupiter] = 4332.6f;
  p.eccentricity[kJupiter] = 0.048f;
  PlanetApparentMagnitude[kJupiter] = -2.2f;
  PlanetPosX[kJupiter] = 4000, PlanetPosZ[kJupiter] = 18000;
  PlanetDistanceSq[kJupiter] = 1200.0 * 1200.0;
  StarDistanceOfBody[kJupiter] = 5.1 * 4000;
  PlanetPosX[123] = 4000;
  Name(m.name[kMoon], m.shortName[kMoon], m.nameSuffix[kMoon], "Moon (Earth I)");
  m.planetRow[kMoon] = 123;
  m.orbitRadius[kMoon] = 0.00256f;
  m.period[kMoon] = 27.32f;
  m.diameterKm[kMoon] = 3474.8f;
  std::snprintf(MoonClassNames[kMoon], sizeof MoonClassNames[kMoon], "Rocky");
  MoonPosX[kMoon] = 4010, MoonPosZ[kMoon] = 5;
  MoonDistanceSq[kMoon] = 4.0;
  MoonDistanceOfBody[kMoon] = 10;

  // A rapidly turning eclipsing variable's own star, with the reduced orbits noted: 20 lines.
  std::snprintf(StarCatalog.constellation[kHost], 20, "Perseus");
  std::snprintf(StarCatalog.starClass[kHost], 20, "B8 V");
  std::snprintf(StarCatalog.scientificType[kHost], 16, "Algol type");
  StarCatalog.distance[kHost] = 92.95;
  StarCatalog.variableType[kHost] = 2;
  StarCatalog.oblateness[kHost] = 80;
  StarCatalog.variableFactor[kHost] = 1.27f;
  StarCatalog.variablePeriod[kHost] = 2.867f;
  OrdinaryBodyCount[kHost] = 2;
  PlanetHostStar[kOwnStar] = kHost;
  Name(p.name[kOwnStar], p.shortName[kOwnStar], p.nameSuffix[kOwnStar], "Algol A (Beta Persei A)");
  p.kind[kOwnStar] = 100;
  p.detectionType[kOwnStar] = 3;
  p.radius[kOwnStar] = 2.73f;
  p.mass[kOwnStar] = 3.17f;
  p.orbitRadius[kOwnStar] = 0.06f;
  p.period[kOwnStar] = 2.867f;
  p.eccentricity[kOwnStar] = 0.0123f;
  p.visualMagnitude[kOwnStar] = 2.1f;
  PlanetStellarBodyOrdinal[kOwnStar] = 1;
  OrbitSizeMode = 1;
}

void BM_BodyPanels(benchmark::State& state) {
  plat::Init({plat::Renderer::Null, 1280, 720, 32});
  CreateEngineRegisters();
  Direct3DDevice = eng::GetDirect3DDevice();
  CreateScreenFont(1, 10, 1);
  StartupPhase = 0;  // no boot log
  ReadLocaleFormat();
  BuildCatalogueTexts();
  BuildMessageTexts();
  FillSolarBodyNames();
  LabelLineHeight = 14;
  LabelAlpha = 254;
  ViewWidth = 1280, ViewHeight = 720, ViewCentreX = 640, ViewCentreY = 360;
  eng::GetProjectionMatrix(3);
  eng::GetViewMatrix(4);
  eng::GetWorldMatrix(5);
  DataLabelMode = 2;
  ScientificDataShown = 1;
  RaDecShown = 1;
  CameraMode = 2;
  TravelActive = 1;  // the data labels projected
  Scene();
  LabelQueues.planetDataRow = kJupiter;
  LabelQueues.moonDataRow = kMoon;
  for (auto _ : state) {
    DrawPlanetDataLabel();
    DrawMoonDataLabel();
    ItemCursor = kOwnStar;
    ProjectedX = 300, ProjectedY = 200;
    DrawPlanetInfoPanel(255, 0, 0, 1, LabelLineHeight);
    plat::immediate::Clear();
  }
  state.counters["lines"] = double(PanelLineCount);
  plat::Shutdown();
}
BENCHMARK(BM_BodyPanels)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
