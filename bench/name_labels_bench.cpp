// Cost of one frame's labels: DrawQueuedLabels with all seven queues full (21 entries each; the
// six galaxies repeat, and repeats are skipped), every name measured and drawn with its black
// copy, and the 21 queued stars' data labels drawn as panels with the scientific data and the
// coordinates on. Without a window: the cost of building, laying out and recording the texts.
// Budget: 1.0 ms of CPU time a frame.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "catalogue/catalogue.h"
#include "catalogue/state.h"
#include "core/core.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "deepsky/state.h"
#include "navigation/state.h"
#include "overlay/overlay.h"
#include "overlay/state.h"
#include "planets/state.h"
#include "platform/engine/engine.h"
#include "platform/engine/immediate.h"
#include "stars/state.h"

namespace {

void Fill() {
  LabelQueueTable& q = LabelQueues;
  for (int i = 0; i < kLabelQueueLength; ++i) {
    q.starNames.Add(100 + i);
    q.starData.Add(200 + i);
    q.nebulaNames.Add(i);
    q.clusterNames.Add(i);
    q.galaxyNames.Add(i % 6);
    q.planetNames.Add(130 + i);
    q.moonNames.Add(13 + i);
  }
}

void BM_DrawQueuedLabels(benchmark::State& state) {
  plat::Init({plat::Renderer::Null, 1024, 768, 32});
  CreateEngineRegisters();
  Direct3DDevice = eng::GetDirect3DDevice();
  CreateScreenFont(1, 10, 1);
  LabelLineHeight = 14;
  LabelAlpha = 254;
  eng::GetProjectionMatrix(3);
  eng::GetViewMatrix(4);
  eng::GetWorldMatrix(5);
  for (int i = 0; i < 300; ++i) {
    std::snprintf(StarCatalog.name[i], sizeof StarCatalog.name[i], "Star %d (HD %d)", i, 1000 + i);
    StarScreenX[i] = float(40 + (i * 37) % 900);
    StarScreenY[i] = float(40 + (i * 53) % 650);
  }
  for (int i = 0; i < 40; ++i) {
    std::snprintf(NebulaCatalog.name[i % kNebulaCount], 40, "Nebula %d", i);
    std::snprintf(ClusterCatalog.name[i], 40, "Cluster %d", i);
    std::snprintf(MoonCatalog.name[i], 60, "Moon %d", i);
  }
  // The data labels' stars: names with a note, a variable and a multiple star among them.
  StartupPhase = 0;  // no boot log
  ReadLocaleFormat();
  BuildCatalogueTexts();
  BuildMessageTexts();
  DataLabelMode = 2;
  ScientificDataShown = 1;
  RaDecShown = 1;
  SelectedObject.kind = kTargetStar;
  SelectedObject.index = 205;
  for (int i = 200; i < 221; ++i) {
    SplitNameAtParenthesis(StarCatalog.name[i], StarNameMain[i], StarNameExtra[i]);
    std::snprintf(StarCatalog.constellation[i], 20, "Cygnus");
    std::snprintf(StarCatalog.spectralType[i], 15, "K0III");
    std::snprintf(StarCatalog.starClass[i], 20, "K0 III");
    std::snprintf(StarCatalog.scientificType[i], 16, "Giant");
    StarCatalog.radius[i] = 1.5f * float(i - 195);
    StarCatalog.distance[i] = 10.0 * i;
    StarCatalog.visualMagnitude[i] = 4.5f;
    StarCatalog.oblateness[i] = i % 3 ? 95.0f : 80.0f;
    StarCatalog.variableType[i] = i % 4;
    StarCatalog.variableFactor[i] = 0.2f;
    StarCatalog.variablePeriod[i] = float(i);
    StarDistanceSq[i] = (10.0 * i * 63240) * (10.0 * i * 63240);
    StarDirection[i][2] = 1;
  }
  HasStellarBodies[210] = 1;
  StarStellarBodyCount[210] = 2;
  OrdinaryBodyCount[212] = 4;
  for (int i = 0; i < kGalaxyCount; ++i) std::snprintf(GalaxyCatalog.name[i], 50, "Galaxy %d", i);
  EnteredSystemStar = 0;
  for (int row = 130; row < 160; ++row) {
    std::snprintf(PlanetCatalog.name[row], 60, "Planet %d", row);
    PlanetPosX[row] = (row - 145) * 10.0;
    PlanetPosZ[row] = 400;
    PlanetCatalog.kind[row] = 1;
  }
  for (auto _ : state) {
    Fill();
    DrawQueuedLabels();
    plat::immediate::Clear();
  }
  plat::Shutdown();
}
BENCHMARK(BM_DrawQueuedLabels)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
