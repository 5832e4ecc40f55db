// The menu keeps no state of its own: every check mark and grey state is set again from the
// simulator's state after each command pass and mode change, and the bar is attached and
// detached here.
//
// Contents
//   Marks from the settings records
//   Marks of the switches
//   Marks with rules of their own
//   Grey states
//   SyncMenuChecks
//   ShowMenuBar, HideMenuBar
#include <cstring>
#include <initializer_list>

#include "catalogue/state.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "flight/flight.h"
#include "flight/state.h"
#include "navigation/state.h"
#include "overlay/overlay.h"
#include "overlay/state.h"
#include "planets/state.h"
#include "platform/engine/engine.h"
#include "platform/os/menu.h"
#include "platform/os/window.h"
#include "spaceship/state.h"
#include "stars/state.h"

namespace {

// Addresses the item by its command number rather than its position, so menu entries can be moved
// without touching the calls.
void Check(unsigned id, bool checked) {
  win::CheckMenuItem(MainMenu, id, win::MF_BYCOMMAND | (checked ? win::MF_CHECKED : win::MF_UNCHECKED));
}

void Grey(unsigned id, bool grayed) {
  win::EnableMenuItem(MainMenu, id, win::MF_BYCOMMAND | (grayed ? win::MF_GRAYED : win::MF_ENABLED));
}

// Exactly one of the items is checked (none when `which` is outside them).
void CheckOne(std::initializer_list<unsigned> ids, unsigned which) {
  // Every listed item is written, so a mark left from an earlier state goes away. Passing 0 clears
  // the whole group, as RuleMarks does for an orbit size or ship view it does not know.
  for (unsigned id : ids) Check(id, id == which);
}

// ---- Marks from the settings records ----

void RecordMarks() {
  Check(40016, RecordIs(5, "artx"));
  // The last item of such a chain is the default: a record holding neither of the tested values,
  // even an unknown one, still gets a mark.
  CheckOne({40103, 40104, 40105}, RecordIs(6, "ashd") ? 40103 : RecordIs(6, "assf") ? 40104 : 40105);
  // Reversed test: this item, like 40164 below, is checked when the record does not hold the
  // value.
  Check(40198, !RecordIs(4, "sohw"));
  CheckOne({40195, 40196}, RecordIs(52, "SOHA") ? 40195 : 40196);
  Check(40084, RecordIs(26, "nlon"));
  Check(40164, !RecordIs(25, "pson"));
  CheckOne({40070, 40071, 40072}, RecordIs(24, "efon") ? 40070 : RecordIs(24, "efme") ? 40071 : 40072);
  Check(40073, RecordIs(15, "S   "));
  Check(40179, RecordIs(11, "muof"));
  Check(40107, RecordIs(7, "asac"));
  Check(40108, RecordIs(17, "neon"));
  Check(40109, RecordIs(18, "clon"));
  Check(40110, RecordIs(19, "gaon"));
  Check(40111, RecordIs(20, "gfon"));
  CheckOne({40075, 40076}, RecordIs(14, "0   ") ? 40075 : 40076);
}

// ---- Marks of the switches ----

void SwitchMarks() {
  // Switches that map one to one to a menu item belong in the table below. Marks that depend on
  // several states are set in RuleMarks, which runs later and may overrule an entry here.
  const SpaceshipOptionSwitches& ship = SpaceshipOptions;
  struct Mark {
    unsigned id;
    bool on;
  };
  const Mark marks[] = {
      {40160, ComplexParticleObjects != 0},
      {40161, CompanionParticles != 0},
      {40165, CompanionStarsGravity != 0},
      {40166, EmitterGravity != 0},
      {40157, StarFlaresOn != 0},
      {40172, LensFlareOn != 0},
      {40173, ComplexFlaresOn != 0},
      {40170, BrightnessCompensationOn != 0},
      {40178, ClickSoundOn != 0},
      {40177, MusicOn != 0},
      {40181, StarSound3D != 0},
      {40175, NebulaFogOn != 0},
      {40182, StarSurfaceOscillationOn != 0},
      {40176, SystemMessagesOff != 0},
      {40022, ScientificDataShown != 0},
      {40083, OrbitLinesMode != 0},
      {40081, GridMode != 0},
      {40038, AutoFovOn != 0},
      {40034, SequentialTravelOn != 0},
      {40035, RandomTravelOn != 0},
      {40065, AutoOrbitOn != 0},
      {40058, AdvanceBySelection != 0},
      {40169, AutoTravelToMarked != 0},
      {40200, AutoApproachOn != 0},
      {40060, SystemGalleryOn != 0},
      {40102, CameraMouseControl != 0},
      {40154, RaDecShown != 0},
      {40152, UserTipsOn != 0},
      {40186, AtmosphereShaderOn != 0},
      {40187, ReliefShaderOn != 0},
      {40194, RealStarColours != 0},
      {40199, RingShaderOn != 0},
      {40193, ClockPaused != 0},
      {40201, HeatHazeOn != 0},
      {40215, CurrentDateShown != 0},
      {40216, UniversalDateShown != 0},
      {40217, SimulationDateShown != 0},
      {40218, TimeSpeedShown != 0},
      {40223, ship.normalTimeWhenMoving != 0},
      {40224, ship.controlAutostop != 0},
      {40225, ship.favourRollControl != 0},
      {40226, ship.invertYAxis != 0},
      {40231, ship.gravity != 0},
      {40232, ship.fuelConsume != 0},
      {40233, ship.limitSpeedOfLight != 0},
      {40234, ship.crashing != 0},
      {40235, ship.useJoystick != 0},
      {40291, MouseCombatMode != 0},
      {40237, ship.advancedFlameShader != 0},
      {40238, ShipHeatHaze != 0},
      {40257, ship.speedOfLightEffect != 0},
      {40240, ship.atmosphericEffect != 0},
      {40245, ship.flashingNavigationLights != 0},
      {40251, ship.cameraFreeFlyby != 0},
      {40247, ship.showShipData != 0},
      {40248, ship.showCollisionReport != 0},
      {40249, ship.showAsteroidsReport != 0},
      {40250, ship.showHudFromOutside != 0},
      {40259, ShipHudShown != 0},
      {40269, AutopilotOn != 0},
      {40271, ControlSpeedFast != 0},
      {40272, ControlSpeedNormal != 0},
      {40273, ControlSpeedSlow != 0},
  };
  for (const Mark& m : marks) Check(m.id, m.on);
}

// ---- Marks with rules of their own ----

// The Select Time Speed item of each step -10 ... 10.
unsigned TimeSpeedItem(int step) {
  // The numbers are not in sequence, so they are looked up: step -10 gives 40086, step 0 gives
  // 40097 and step 10 gives 40056. The step is not checked, so callers must stay within -10 to 10.
  static const unsigned items[21] = {40086, 40087, 40088, 40089, 40090, 40091, 40092, 40094, 40095, 40096, 40097,
                                     40098, 40099, 40100, 40050, 40051, 40052, 40053, 40054, 40055, 40056};
  return items[step + 10];
}

bool FreeCameraChecked() {
  // A pending request for the orbital camera counts as well, so the mark can change before the
  // request has been carried out. In spaceship mode, ShipFreeView decides first: any nonzero value
  // means free.
  bool orbitalPending = CommandRequest(40037) != 0;
  if (SpaceshipModeActive) return !(ShipFreeView == 0 && (OrbitalCameraSelected == 1 || orbitalPending));
  return !(OrbitalCameraSelected == 1 || (CameraMode == 2 && orbitalPending));
}

bool DateReadoutChecked() { return DateReadoutShown != 0 && !DateDisplayFadingOut; }

bool AdaptiveBloomChosen() { return BloomOn && AdaptiveBloomOn; }

void RuleMarks() {
  // Reversed: the item is checked while GravitatoryParticles is off.
  Check(40167, !GravitatoryParticles);
  Check(40159, FlareEffectsOff != 0);
  // A display switched off keeps its mode while it fades; its tick goes at once.
  Check(40020, DataLabelMode >= 1 && !LabelsBrieflyHidden && !FadingOut.labels);
  Check(40021, DataLabelMode >= 2 && !LabelsBrieflyHidden && !FadingOut.labels);
  Check(40023, ConstellationMode > 0 && !FadingOut.constellations);
  Check(40024, ConstellationMode > 1 && !FadingOut.boundaries);
  Check(40113, DateReadoutChecked());
  bool free = FreeCameraChecked();
  Check(40036, free);
  Check(40037, !free);
  // The normal rate (mode 11) leaves the marks as they are.
  if (TimeMode >= -10 && TimeMode <= 10)
    for (int step = -10; step <= 10; ++step) Check(TimeSpeedItem(step), step == TimeMode);
  // A size mode outside 0 to 2 leaves all three items unchecked.
  CheckOne({40062, 40063, 40064}, OrbitSizeMode == 0 ? 40062 : OrbitSizeMode == 1 ? 40063 : OrbitSizeMode == 2 ? 40064 : 0);
  // Slow, then fast, then normal: a rule that holds takes the mark from the other two.
  bool slow = CameraSpeedChoice[2] || SlowModifierHeld;
  bool fast = CameraSpeedChoice[0] || FastModifierHeld;
  // Normal holds when it is chosen, and also when nothing at all is chosen or held, so one of the
  // three always ends up marked.
  bool normal = CameraSpeedChoice[1] || !(CameraSpeedChoice[0] || CameraSpeedChoice[2] || SlowModifierHeld || FastModifierHeld);
  // A rule that fails clears only its own item, which keeps a mark set by an earlier rule.
  auto speedRule = [](bool holds, unsigned item) {
    if (holds)
      CheckOne({40117, 40118, 40119}, item);
    else
      Check(item, false);
  };
  // The order decides conflicts, as the last rule that holds wins. With slow chosen and the fast
  // modifier held, 40119 is marked first and 40117 then takes over, while normal fails and just
  // clears 40118.
  speedRule(slow, 40119);
  speedRule(fast, 40117);
  speedRule(normal, 40118);
  Check(40066, StatsPanelShown != 0);
  // Dynamic detail outranks MaxLodOn, which is looked at only when the former is off.
  if (DynamicLodOn)
    CheckOne({40191, 40189, 40192}, 40189);
  else
    CheckOne({40191, 40189, 40192}, MaxLodOn ? 40191 : 40192);
  // Tested from the strongest condition down: without bloom the other two flags do not matter, and
  // adaptive bloom hides adaptive exposure.
  CheckOne({40203, 40204, 40205, 40206}, !BloomOn ? 40203 : AdaptiveBloomOn ? 40206 : AdaptiveExposureOn ? 40205 : 40204);
  // Techniques 1 to 3 map to 40208 to 40210. Any other value leaves the marks as they were, and
  // the same goes for the group below.
  if (AdaptiveExposureTechnique >= 1 && AdaptiveExposureTechnique <= 3)
    CheckOne({40208, 40209, 40210}, unsigned(40207 + AdaptiveExposureTechnique));
  if (AdaptiveBloomTechnique >= 1 && AdaptiveBloomTechnique <= 3)
    CheckOne({40212, 40213, 40214}, unsigned(40211 + AdaptiveBloomTechnique));
  Check(40219, SpaceshipModeActive == 1);
  CheckOne({40242, 40243}, SpaceshipOptions.advancedLighting ? 40243 : 40242);
  Check(40228, SpaceshipOptions.easyGyroscopic != 0);
  Check(40229, SpaceshipOptions.realisticGyroscopic != 0);
  // Checked when neither gyroscopic mode is on, so it serves as the "none" choice of the three.
  Check(40230, !SpaceshipOptions.easyGyroscopic && !SpaceshipOptions.realisticGyroscopic);
  Check(40253, AsteroidsGameActive == 1);
  // The cinematic camera comes before free view, and free view before the numbered views. View 2
  // gives 40275 + 2 = 40277; a number outside 0 to 6 gives 0 and no mark.
  unsigned view = CinematicCameraOn ? 40283 : ShipFreeView == 1 ? 40282
                  : ShipCameraView >= 0 && ShipCameraView <= 6 ? unsigned(40275 + ShipCameraView) : 0;
  CheckOne({40275, 40276, 40277, 40278, 40279, 40280, 40281, 40282, 40283}, view);
  if (ShipMouseCamera == 0) {
    Check(40287, true);
  } else {
    Check(40287, false);
    // Overrules the mark SwitchMarks gave this item from CameraMouseControl, so RuleMarks has to
    // run after it.
    Check(40102, false);
  }
}

// ---- Grey states ----

bool InsidePlanetarySystem() {
  // Range and planet count are both tested, so an entered star without planets counts as outside
  // and the system commands stay grey.
  if (SceneScale < 4) return false;
  return EnteredSystemStar >= 0 && EnteredSystemStar < kStarCount && StarCatalog.planetCount[EnteredSystemStar] > 0;
}

void GreyStates() {
  bool ship = SpaceshipModeActive == 1;
  Grey(40173, FlareEffectsOff || !StarFlaresOn || RecordIs(5, "artx"));
  Grey(40175, ShowNebulae == 0);
  Grey(40004, ShowNebulae == 0);
  Grey(40005, ShowClusters == 0);
  Grey(40006, ShowGalaxies == 0);
  Grey(40185, RecordIs(11, "muof") || !MusicOn);
  // Outside spaceship mode the two ranges below are opposites: 40121 to 40126 need the orbital
  // camera and 40133 to 40136 the free one. In spaceship mode the first range is grey either way.
  bool free = FreeCameraChecked();
  Grey(40114, free && !ship);
  Grey(40115, free && !ship);
  for (unsigned id = 40121; id <= 40126; ++id) Grey(id, free || ship);
  for (unsigned id = 40133; id <= 40136; ++id) Grey(id, !free);
  for (unsigned id = 40215; id <= 40218; ++id) Grey(id, !DateReadoutChecked());
  bool system = InsidePlanetarySystem();
  Grey(40002, !system);
  Grey(40060, !system || ship);
  // Only the size that follows the current one can be chosen: real, reduced, smallest, real.
  unsigned next = OrbitSizeMode == 0 ? 40063 : OrbitSizeMode == 1 ? 40064 : 40062;
  for (unsigned id : {40062u, 40063u, 40064u}) Grey(id, id != next || !system || ship);
  // At either end of the step range the command that would go further is grey; 40141 and 40143 do
  // the same for TimeSpeed.
  Grey(40140, TimeMode == 10);
  Grey(40142, TimeMode <= -10);
  Grey(40141, TimeSpeed >= 10.800000190734863);
  Grey(40143, TimeSpeed <= -10.800000190734863);
  for (unsigned id : {40057u, 40040u, 40034u, 40200u, 40169u}) Grey(id, ship);
  // Backward time steps cannot be picked in spaceship mode; step 0 and the forward ones stay
  // available.
  for (int step = -10; step <= -1; ++step) Grey(TimeSpeedItem(step), ship);
  Grey(40219, ship);
  Grey(40220, !ship);
  // The two technique groups are never enabled together: this one needs bloom without the adaptive
  // kind, the next one the adaptive kind, and without bloom both are grey.
  for (unsigned id = 40208; id <= 40210; ++id) Grey(id, !BloomOn || AdaptiveBloomChosen());
  for (unsigned id = 40212; id <= 40214; ++id) Grey(id, !AdaptiveBloomChosen());
  Grey(40221, true);
  Grey(40244, !SpaceshipOptions.advancedLighting);
  // Below scene scale 4 this item and the next are both grey; from 4 up exactly one is enabled,
  // depending on whether the game is running.
  Grey(40253, AsteroidsGameActive == 1 || SceneScale < 4);
  Grey(40254, AsteroidsGameActive != 1 || SceneScale < 4);
}


}  // namespace

// Call it after the camera's aspect has been set, as both callers do, because the matrices fetched
// into slots 3, 4 and 5 are read from the camera as it then stands.
void RefreshLineView(int top) {
  d3d::D3DVIEWPORT9 viewport;
  if (Direct3DDevice) Direct3DDevice->GetViewport(&viewport);
  LineViewport = viewport;
  // Camera 8 is used only when bloom is both switched on and loaded; otherwise it is camera 0.
  MainCameraRecord = plat::Camera(BloomOn && BloomLoaded ? 8 : 0);
  SetDrawViewport(eng::ScreenHeight(), eng::ScreenWidth(), top);
  eng::GetProjectionMatrix(3);
  eng::GetViewMatrix(4);
  eng::GetWorldMatrix(5);
}

// ---- SyncMenuChecks ----

void SyncMenuChecks() {
  // With no menu there is nothing to mark, so callers need not check first. The order below
  // matters, since RuleMarks overrules a mark of SwitchMarks.
  if (!MainMenu) return;
  RecordMarks();
  SwitchMarks();
  RuleMarks();
  GreyStates();
}

// ---- ShowMenuBar, HideMenuBar ----

void ShowMenuBar() {
  MenuBarShown = 1;
  win::SetMenu(nullptr, MainMenu);
  // The back buffer keeps its size; the camera sees the 19 rows less of the window.
  eng::SetCameraAspectCur(float(eng::ScreenWidth()) / float(eng::ScreenHeight() - win::kMenuBarHeight));
  RefreshLineView(win::kMenuBarHeight);
  // The settings are read again before the marks are set, because RecordMarks depends on the
  // records.
  ReadSettingsFile(kSettingsPath);
  if (StartupPhase == 0) std::memcpy(PreviousSettingsRecords, SettingsRecords, sizeof SettingsRecords);
  SyncMenuChecks();
  eng::PositionMouse(ViewCentreX, ViewCentreY);
  eng::ShowMouse();
  // The HUD is laid out last, once the view has its new shape; HideMenuBar does the same.
  if (SpaceshipModeActive) LayoutShipHud();
}

void HideMenuBar() {
  MenuBarShown = 0;
  win::SetMenu(nullptr, nullptr);
  // The full height counts again, and the line view returns to top 0 to match.
  eng::SetCameraAspectCur(float(eng::ScreenWidth()) / float(eng::ScreenHeight()));
  RefreshLineView(0);
  eng::HideMouse();
  // A quit ends the waits: nobody is left to let the button go.
  while (eng::Running() && eng::MouseClick() == 1) {
  }
  while (eng::Running() && eng::MouseMoveX() > 0) {
  }
  while (eng::Running() && eng::MouseMoveY() > 0) {
  }
  while (eng::Running() && eng::MouseMoveZ() > 0) {
  }
  if (SpaceshipModeActive) LayoutShipHud();
}
