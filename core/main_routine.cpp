// The simulator's main routine: the start-up sequence, the two ways out and the shut-down.
//
// Contents
//   Start-up helpers
//   RunStartup
//   RunSimulation
//   Exit request and shut-down
#include <cmath>
#include <cstdio>
#include <cstring>

#include "catalogue/catalogue.h"
#include "catalogue/state.h"
#include "core/core.h"
#include "core/services/resource_plan.h"
#include "core/services/scene_formulas.h"
#include "core/services/state.h"
#include "core/state.h"
#include "deepsky/deepsky.h"
#include "deepsky/state.h"
#include "effects/effects.h"
#include "navigation/navigation.h"
#include "navigation/state.h"
#include "overlay/overlay.h"
#include "overlay/state.h"
#include "planets/planets.h"
#include "planets/state.h"
#include "platform/engine/engine.h"
#include "platform/os/files.h"
#include "platform/os/log.h"
#include "stars/stars.h"
#include "stars/state.h"

namespace {

// ---- Start-up helpers ----

void Boot(const char* tag) { LogBootTag(tag); }

void RefreshMemory() { MemoryReadings[1] = eng::SystemMemoryAvailableMb(); }

// The universal time and day number of the simulation clock, as the frame loop takes them.
void TakeUniversalTime() {
  ComputeUniversalTime();
  UniversalHours = UniversalTime.hour + SimCalendar.minute / 60.0 + SimCalendar.second / 3600.0;
  DayNumber = ComputeDayNumber(int(UniversalTime.year), int(UniversalTime.month));
}

void WaitForReleasedInput() {
  while (eng::MouseClick() > 0) {
  }
  while (eng::MouseMoveX() > 0) {
  }
  while (eng::MouseMoveY() > 0) {
  }
  while (eng::MouseMoveZ() > 0) {
  }
  while (eng::ScanCode() != 0) {
  }
}

// Reads one input query until it reads 0, emptying the typed-text buffer each time.
template <class Query>
void Drain(Query query) {
  while (query() != 0) eng::ClearEntryBuffer();
}

}  // namespace

// ---- RunStartup ----

void RunStartup() {
  ResizeBloomTargets = ResizeBloomEffects;
  MemoryReadings[0] = MemoryReadings[1] = eng::SystemMemoryAvailableMb();
  BaseFolder[0] = 0;
  eng::Randomize(uint64_t(eng::TimerMs() / 13));

  Boot("Init");
  LoadDataColor();
  Boot("Init");

  ApplySettings();
  Boot("Acfg");
  LoadStartupData();
  Boot("Avin");
  InitOrbitalElements();
  Boot("Adto");
  SetClockToRealTime();
  Boot("Arho");

  ShowLoadingProgress(100);
  LoadStarTextures();
  RefreshMemory();
  Boot("Abmp");

  if (ShowClusters) LoadClusters();
  Boot("Aclu");
  RefreshMemory();
  if (ShowGalaxies) LoadGalaxies();
  Boot("Aneb");
  RefreshMemory();
  if (ShowNebulae) LoadNebulae();
  Boot("Agal");
  RefreshMemory();
  LoadFarGalaxies();
  Boot("Afga");

  LoadPlanets();
  Boot("Apln");
  RefreshMemory();
  LoadSolarSystem();
  Boot("Asis");
  RefreshMemory();
  LoadStarEffects();
  Boot("Acrs");
  RefreshMemory();
  LoadSunRing();
  Boot("Alet");
  RefreshMemory();
  ReadLocaleFormat();
  Boot("Alfm");

  LabelsBuilt = 1;
  BuildObjectLabels();
  Boot("Apct");

  if (RecordIs(11, "muon")) {
    if (RecordChanged(11) && !eng::MusicExists(1)) LoadStartupSounds();
    MusicActive = 1;
    if (EnteredSystemStar >= 0 && StarSound3D) {
      // The star loop's pitch follows the radius: 44100 / r^(1/8) Hz.
      if (int hz = StarLoopSpeed(StarCatalog.radius[EnteredSystemStar])) eng::SetSoundSpeed(StarLoopSound, hz);
      eng::LoopSound(StarLoopSound);
    }
  }
  RefreshMemory();

  if (ShadowBuildPending == 1) {
    std::snprintf(LoadingMessage, sizeof LoadingMessage, "%s",
                  LanguageFlag == 0 ? "Generating shadows..." : "Generando sombras...");
    ShowLoadingProgress(0);
  } else {
    std::snprintf(LoadingMessage, sizeof LoadingMessage, "%s",
                  LanguageFlag == 0 ? "Starting simulation..." : "Arrancando simulaci\xF3n...");
    ShowLoadingProgress(100);
  }

  Boot("Stra");
  Boot("Strb");
  ClockReference = eng::TimerMs();
  StartupPhase = 0;
  if (ShadowBuildPending == 1) StartupPhase = 1;

  SetClockToRealTime();
  TakeUniversalTime();
  Boot("Strc");

  if (StarCatalog.planetCount[EnteredSystemStar] > 0) RunFirstSolarPass();
  Boot("Strd");

  std::snprintf(TypedKey, sizeof TypedKey, "%s", eng::InkeyString().c_str());
  Boot("Stre");

  WaitForReleasedInput();

  UpdateCamera();
  Boot("Strf");
  FollowTargetCamera();
  Boot("Strg");

  StarDistanceSq[0] = StarCatalog.x[0] * StarCatalog.x[0] + StarCatalog.y[0] * StarCatalog.y[0] +
                      StarCatalog.z[0] * StarCatalog.z[0];
  for (int object : {13, 14})
    if (eng::ObjectExists(object)) eng::DeleteObject(object);
  Boot("Strh");

  if (ShowNebulae) {
    DrawNebulae();
    Boot("Stri");
  }
  if (ShowClusters) {
    for (int c = 0; c < kClusterCount; ++c) {
      ItemCursor = c;
      for (int e = ClusterMemberRun[c]; e >= 0 && e < ClusterMemberCount && ClusterMemberCluster[e] == c; ++e) {
        eng::SetObjectCull(ClusterMemberObject[e], 1);
        eng::HideObject(ClusterMemberObject[e]);
        eng::ExcludeObject(ClusterMemberObject[e]);
        ClusterMemberShown[e] = 0;
      }
    }
    HideAllClusters();
    HideClusterStarSprites();
    DrawClusters();
    Boot("Strj");
  }
  if (ShowGalaxies) {
    for (int g = 0; g < kGalaxyCount; ++g)
      for (int k = 3; k <= GalaxyPartCount; ++k) {
        int object = GalaxyLayerObject(g, k);
        eng::HideObject(object);
        eng::ExcludeObject(object);
      }
    HideAllGalaxies();
    UpdateGalaxies();
    Boot("Strk");
  }
  if (ShowFarGalaxies) {
    DrawFarGalaxies();
    Boot("Strl");
  }

  Boot("Strm");
  if (CameraMode == 0 || (TravelActive == 0 && ArrivedTarget == SelectedObject.index)) {
    if (TimeMode == 0)
      SetClockToRealTime();
    else
      AdvanceSimClock();
  }
  TakeUniversalTime();
  Boot("Strn");

  if (MusicActive == 1) UpdateMusicPlaylist();
  Boot("Stro");
  ClearPlottedPixels();
  Boot("Strp");

  eng::PointCameraCur(float(StarCatalog.x[0]), float(StarCatalog.y[0]), float(StarCatalog.z[0]));
  SelectedObject.index = BodyObjects.Number(kEarthRow);  // the Sun is star 0
  SelectedObject.kind = kTargetPlanet;
  SelectedObject.planetOrdinal = 3;
  if (ShowGalaxies) eng::ShowObject(MilkyWaySideViewObject);
  Boot("Strq");

  OverlayAlpha = 0;
  Boot("Smen");
  if (MenuMissing == 0) ShowMenuBar();
  Boot("START");

  Drain(eng::MouseClick);
  Drain(eng::MouseMoveX);
  Drain(eng::MouseMoveY);
  Drain(eng::MouseMoveZ);
  Drain(eng::ScanCode);
  Drain(eng::UpKey);
  Drain(eng::DownKey);

  OrbitDistance = 0.05;
  OrbitDistanceGoal = DistanceShortcutGoal =
      3.0 * PlanetCatalog.radius[kEarthRow] * BodyScale * 100 * 11.2089099884033;
  SetArrivalDistance();
  DistanceShortcutStart = 2 * eng::TimerMs();
  DistanceShortcutCloser = 1;
  WheelGoal = WheelPosition = float(eng::MouseZ());

  ClockReference = eng::TimerMs();
  BrightestObject.index = BrightestObject.kind = -1;
  NearestObject.distanceSq = double(CameraFarRange) * double(CameraFarRange);
  BrightestObject.magnitude = 99;
  FrameTime = eng::TimerMs();
  RefreshMemory();
}

// ---- RunSimulation ----

void RunSimulation() {
  // The key poller and its listener exist before the start-up sequence runs.
  CreateKeyListener();
  InitKeyPoller();
  CreateEngineRegisters();
  RunStartup();
  ApplyTestStart();
  bool first = true;
  while (eng::Running()) {
    if (!RunFramePass()) return;  // the exit dialog confirmed and shut down
    ContinueTestStart();
    // scripts/measure-startup times the launch to this line.
    if (first) plat::Log("the frame loop's first pass is on the screen");
    first = false;
  }
  ShutDownSimulation();
}

// ---- Exit request and shut-down ----

namespace {

bool ReadExitAnswer() {
  FILE* f = plat::fopen_text("config\\salir.sol", "r");
  if (!f) return false;
  int c = std::fgetc(f);
  std::fclose(f);
  return c == '1';
}

}  // namespace

bool HandleExitRequest() {
  bool fadedIn = false;
  // A panel the user had on stays after a cancel; one that came with the dialog goes.
  bool shownBefore = StatsPanelShown != 0 && !FadingOut.statistics;
  if (StatsPanelShown == 0 || (StatsPanelShown == 1 && !StatsPanelSteady)) {
    StatsPanelAlpha = StatsPanelShown == 0 ? 1 : StatsPanelAlpha;
    StatsPanelShown = 1;
    fadedIn = true;
    while (StatsPanelAlpha < 254) {
      ClearPlottedPixels();
      UpdateSceneFrame();
      eng::Sync();
      ClearPlottedPixels();
      StatsPanelAlpha += 25;
    }
  }
  WaitForMouseRelease();
  RunExitDialog();
  WaitForMouseRelease();
  eng::PositionMouse(ViewCentreX, ViewCentreY);
  if (ReadExitAnswer()) {
    ShutDownSimulation();
    return false;
  }
  ExitRequested = 0;
  if (fadedIn) {
    if (StatsPanelAlpha > 254) StatsPanelAlpha = 254;
    StatsPanelSteady = 1;
    if (StatsPanelShown) DrawExplorationStats();
    ClearPlottedPixels();
    // It fades out as when switched off, instead of staying over the scene until the
    // program ends.
    if (!shownBefore) FadingOut.statistics = 1;
  }
  FastSyncNext = 1;
  return true;
}

void ShutDownSimulation() {
  for (int track = 1; track <= 15; ++track)
    if (eng::MusicExists(track)) eng::DeleteMusic(track);
  CleanTempFiles();
}
