// Settings that decide what is loaded and heard: sound and music (records 11, 42, 43, 44),
// the time zone (12, 13) with the daylight-saving table, the start-up flags (16 to 20, 7),
// the asteroid belt (7), the deep-sky families (17 to 20) and their density (21 to 23), and
// the target refresh and selection import after a selection dialog.
//
// Contents
//   Sound and music
//   Time zone and start-up flags
//   Asteroid belt
//   Deep-sky families and object steps
//   Target and selections
#include <cmath>

#include "catalogue/catalogue.h"
#include "catalogue/state.h"
#include "core/core.h"
#include "core/services/resource_plan.h"
#include "core/services/scene_formulas.h"
#include "core/settings_steps.h"
#include "core/services/state.h"
#include "core/state.h"
#include "deepsky/deepsky.h"
#include "navigation/navigation.h"
#include "navigation/state.h"
#include "overlay/overlay.h"
#include "overlay/state.h"
#include "planets/planets.h"
#include "planets/state.h"
#include "platform/engine/engine.h"
#include "stars/state.h"

namespace {

static_assert(sizeof BodyLabelMeasure / sizeof BodyLabelMeasure[0] == kPlanetRows);

bool AtStartup() { return StartupPhase == 1; }

int Clamp(int v, int low, int high) { return v < low ? low : v > high ? high : v; }

}  // namespace

// ---- Sound and music ----

void ApplySoundAndMusic() {
  bool off = RecordIs(11, "muof");
  if (off) MusicActive = 0;
  if (off || !MusicOn) {
    for (int track = 1; track <= kMusicTrackCount; ++track) eng::StopMusic(track);
    // The overlay track keeps its start.
    for (int track = 1; track <= kMusicTrackCount; ++track)
      if (track != kOverlayTrack) MusicTrackStart[track] = 0;
    FadeOutMusic();
  }
  if (off || !StarSound3D) {
    if (eng::SoundExists(StarLoopSound)) {
      eng::SetSoundVolume(StarLoopSound, 0);
      eng::StopSound(StarLoopSound);
    }
    for (int n = StarLoopCopySounds.first; n <= StarLoopCopySounds.last; ++n)
      if (int sound = StarLoopCopySounds.Number(n); eng::SoundExists(sound)) {
        eng::StopSound(sound);
        eng::SetSoundVolume(sound, 0);
      }
  }
  if (!RecordIs(11, "muon") || AtStartup()) return;
  if (RecordChanged(11) && !eng::MusicExists(1)) LoadStartupSounds();
  MusicActive = 1;
  int s = EnteredSystemStar;
  if (s >= 0 && s < kStarCount && StarSound3D) {
    if (int hz = StarLoopSpeed(StarCatalog.radius[s])) eng::SetSoundSpeed(StarLoopSound, hz);
    eng::LoopSound(StarLoopSound);
  }
}

void ApplyVolumeRecord() {
  if (AtStartup()) {
    int v = RecordNumber(44);
    if (v >= 0 && v <= 100) MasterVolume = float(v) / 100.0f;
    return;
  }
  // The volume dialog changed the value in memory: the record follows it.
  double percent = double(MasterVolume) * 100.0;
  SetNumberRecord(44, percent >= 99 ? 100 : int(percent));
  WriteSettingsFile(kSettingsPath);
}

// ---- Time zone and start-up flags ----

void ApplyTimeZone() {
  ReadDstTable("config\\fecDST.sol");
  ParseDstTable();
  // Record 13 is the standard bias in minutes (UTC = local + bias); record 12, the bias in
  // force when the other programs started, is not used.
  SetTimeZoneOffset(RecordNumber(13));
}

void ApplyStartupFlags() {
  TextureFlag = RecordIs(16, "mpon") ? 0 : 1;
  if (RecordIs(17, "neon")) ShowNebulae = 1;
  if (RecordIs(18, "clon")) ShowClusters = 1;
  if (RecordIs(19, "gaon")) ShowGalaxies = 1;
  if (RecordIs(20, "gfon")) ShowFarGalaxies = 1;
  if (RecordIs(7, "asac")) AsteroidsOn = 1;
}

// ---- Asteroid belt ----

namespace {

template <class Visit>
void ForEachSegment(Visit visit) {
  for (int i = AsteroidBeltObjects.first; i <= AsteroidBeltObjects.last; ++i) visit(AsteroidObjectBase + i);
}

void HideSegments() {
  ForEachSegment([](int o) {
    eng::HideObject(o);
    eng::ExcludeObject(o);
  });
}

void ShowSegments() {
  ForEachSegment([](int o) {
    eng::ShowObject(o);
    eng::IncludeObject(o);
  });
}

// The belt of a star whose first body row is a belt is turned to the star's tilt.
void TiltBeltToStar(int s) {
  int row = StarCatalog.firstPlanet[s];
  if (row < 0 || row >= kPlanetRows || PlanetCatalog.kind[row] != kBeltKind) return;
  TurnDiscLikeItsStar(s, row);
}

}  // namespace

void ApplyAsteroidBelt() {
  int s = EnteredSystemStar;
  if (!RecordIs(7, "asac")) {
    AsteroidsOn = 0;
    HideSegments();
    for (const ResourceRange* row : {&AsteroidOuterRowCObjects, &AsteroidOuterRowBObjects, &AsteroidOuterRowAObjects})
      for (int i = row->first; i <= row->last; ++i) {
        eng::HideObject(AsteroidObjectBase + i);
        eng::ExcludeObject(AsteroidObjectBase + i);
      }
    SetSolarPlanetCount();
    if (s != 0 && eng::ObjectExists(CometNucleusObject)) eng::DeleteObject(CometNucleusObject);
    return;
  }
  AsteroidsOn = 1;
  if (!eng::ObjectExists(AsteroidObjectBase + 24)) LoadAsteroids();
  SetSolarPlanetCount();  // the belt counts as one of the Sun's bodies outside the gallery
  // Its name was split with the Sun's rows only if it was one of them at start-up.
  PlanetColumns& p = PlanetCatalog;
  p.shortName[131][0] = p.nameSuffix[131][0] = 0;
  SplitNameAtParenthesis(p.name[131], p.shortName[131], p.nameSuffix[131]);
  if (!AtStartup() && LabelsBuilt && BodyLabelMeasure[131] == 0) BuildObjectLabels();
  if (s < 0) HideSegments();
  if (!eng::ObjectExists(HelperConeObject)) {
    int star = ItemCursor >= 0 && ItemCursor < kStarCount ? ItemCursor : 0;
    eng::MakeObjectCone(HelperConeObject, float(StarCatalog.radius[star] * 100 * 109.122718811035 * BodyScale));
    eng::HideObject(HelperConeObject);
  }
  if (s == 0) {
    // At the start-up's interstellar scale the belt stays hidden until the camera is there.
    if (SceneScale > 4 && !SystemGalleryOn) ShowSegments();
    ForEachSegment([](int o) { eng::SetObjectRotationXyz(o); });
    BeltInnerRadius = 2;
    BeltPlaced = 0;  // the system update places the belt again
  }
  if (s >= 0 && s < kStarCount) TiltBeltToStar(s);
}

// ---- Deep-sky families and object steps ----

void ApplyNebulae() {
  if (RecordIs(17, "neon")) {
    ShowNebulae = 1;
    LoadNebulae();
    PlaceNebulaeInScene();
  } else {
    ShowNebulae = 0;
    RemoveNebulaeFromScene();
  }
}

void ApplyClusters() {
  if (RecordIs(18, "clon")) {
    ShowClusters = 1;
    LoadClusters();
    PlaceClustersInScene();
  } else {
    HideClusterStarSprites();
    ShowClusters = 0;
    RemoveClustersFromScene();
  }
}

void ApplyGalaxies() {
  if (RecordIs(19, "gaon")) {
    ShowGalaxies = 1;
    LoadGalaxies();
    PlaceGalaxiesInScene();
    eng::ShowObject(MilkyWaySideViewObject);
  } else {
    ShowGalaxies = 0;
    DeleteGalaxyObjects();
    eng::HideObject(MilkyWaySideViewObject);
  }
}

void ApplyObjectSteps() {
  RecordNumber(21);  // read, but every star is drawn
  ObjectSteps[0] = 1;
  ObjectSteps[1] = Clamp(RecordNumber(23), 1, 20);
  ObjectSteps[2] = Clamp(RecordNumber(22), 1, 10);
  if (AtStartup()) return;
  if (ShowNebulae) ApplyNebulaAmount();
  if (ShowClusters) ApplyClusterAmount();
}

void ApplyFarGalaxies() { ShowFarGalaxies = RecordIs(20, "gfon") ? 1 : 0; }

// ---- Target and selections ----

void RefreshTargetAndSelections() {
  // A target in a family that was switched off moves on to the next family.
  if (!ShowNebulae && SelectedObject.kind == kTargetNebula) SelectNextObjectType();
  if (!ShowClusters && SelectedObject.kind == kTargetCluster) SelectNextObjectType();
  if (!ShowGalaxies && SelectedObject.kind == kTargetGalaxy) SelectNextObjectType();

  uint8_t advance = AdvanceBySelection;
  AdvanceBySelection = 0;
  TargetState before = SelectedObject;
  SelectPreviousObject();
  SelectNextObject();
  if (SelectedObject.index != before.index || SelectedObject.kind != before.kind) SelectPreviousObject();
  if (advance) AdvanceBySelection = 1;

  static constexpr const char* kMarkers[] = {"config\\ssel.tmp", "config\\nsel.tmp", "config\\csel.tmp",
                                             "config\\gsel.tmp"};
  bool any = false;
  for (const char* marker : kMarkers) any = any || DataFileExists(marker);
  if (!any) return;
  ImportSelectedStars();
  if (ShowNebulae) ImportSelectedNebulae();
  if (ShowClusters) ImportSelectedClusters();
  if (ShowGalaxies) ImportSelectedGalaxies();
  // Choices made in the menu program take effect at once, as after the simulator's own selectors.
  AnnounceAdvanceOn();
  AdvanceBySelection = 1;
  for (const char* marker : kMarkers)
    if (DataFileExists(marker)) DeleteDataFile(marker);
}
