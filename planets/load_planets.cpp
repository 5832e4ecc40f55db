// LoadPlanets: the planetary systems' start-up loader. It builds the shared body objects and
// images, reads and completes the planet and moon catalogues and derives their tables, with
// the loading box's progress and a boot-log tag after each group of steps.
#include <cstdio>

#include "core/services/services.h"
#include "core/services/state.h"
#include "overlay/overlay.h"
#include "planets/catalogue.h"
#include "planets/planets.h"
#include "planets/state.h"

namespace {

void SetLoadingMessage(const char* english, const char* spanish) {
  std::snprintf(LoadingMessage, sizeof LoadingMessage, "%s", LanguageFlag == 0 ? english : spanish);
}

}  // namespace

void LoadPlanets() {
  SetLoadingMessage("Loading planets...", "Cargando planetas...");
  ShowLoadingProgress(0);
  LogStartupTag("Lpst");

  LoadBodyMasters();
  LoadRingModels();

  ReadPlanetCatalogue();
  ApplyPlanetCorrections();
  LogStartupTag("Lpdt");
  LoadScreenQuad();

  ReadMoonCatalogue();
  CutMoonRanges();
  ShowLoadingProgress(20);
  ApplyMoonColourCorrections();
  LogStartupTag("Lpmd");

  SetLoadingMessage("Loading planet textures...", "Cargando texturas de planetas...");
  LoadPlanetImages();
  SetLoadingMessage("Loading planets...", "Cargando planetas...");
  ShowLoadingProgress(100);
  LogStartupTag("Lptx");

  FillSolarBodyNames();
  ApplyOrbitAndRingCorrections();
  LogStartupTag("Lppd");

  ComputeReferenceMagnitude();
  DeriveBodyRows();
  LogStartupTag("Lpdp");

  DeriveMoonRows();
  WriteFixedBodyData();
  LogStartupTag("Lp2d");

  AnalyseBodyMeshes();
  LogStartupTag("Lplx");

  BuildSystemStructure();
  LogStartupTag("Lp2x");
  if (LabelsBuilt) BuildObjectLabels();
  LogStartupTag("Lp2y");

  SetMoonParticleSettings();
  LogStartupTag("Lpdf");

  FindEclipsingBinaries();
  ComputeBodyPhotometry();
  SetSolarBodyFlags();
  ResetBodyIntegrity();
  WriteSolarBodyMasses();
  ReportCutRanges();
  ReportUnsolvableOrbits();
  LogStartupTag("Lplf");
}
