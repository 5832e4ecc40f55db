// Switching the System gallery on and off, and its keys while it is on. G (or the menu's
// "System Gallery") switches it on from the Sun's key section or another star's; the gallery's
// own key section takes the function keys to its planets and G back out. One G latch serves
// both ways, so a held G acts once.
//
// Contents
//   The Sun's planet count
//   Shared steps
//   Switching on: the Sun's system, another star's
//   The gallery's keys and switching off
#include "catalogue/catalogue.h"
#include "core/services/resource_plan.h"
#include "core/services/state.h"
#include "effects/effects.h"
#include "effects/state.h"
#include "navigation/navigation.h"
#include "navigation/state.h"
#include "overlay/overlay.h"
#include "overlay/state.h"
#include "planets/body_effects.h"
#include "planets/gallery.h"
#include "planets/planets.h"
#include "planets/solar_system.h"
#include "platform/engine/input.h"
#include "platform/engine/lights.h"
#include "spaceship/spaceship.h"
#include "spaceship/state.h"
#include "stars/stars.h"
#include "stars/state.h"

namespace {

constexpr int kGalleryMenuItem = 40060;
constexpr int kKeyG = 71, kKeyF2 = 113, kKeyF12 = 123;
constexpr int kMessageGalleryOn = 66, kMessageGalleryOff = 67;
// The star whose drifting cloud the gallery takes away and gives back.
constexpr int kSmokeStar = 6450;

bool Down(int vk) { return (Key.KeyStates[vk] & 0x80) != 0; }

}  // namespace

// ---- The Sun's planet count ----

void SetSolarPlanetCount() { StarCatalog.planetCount[0] = SystemGalleryOn ? 9 : 10 + (AsteroidsOn ? 1 : 0); }

namespace {

// ---- Shared steps ----

// G down or the menu's request, once per press: the click for a key, the request cleared.
// Returns whether G acts this frame.
bool GalleryKeyActs() {
  uint8_t& latch = GalleryKeyLatch.g;
  uint8_t& request = CommandRequest(kGalleryMenuItem);
  if (latch) {
    if (!Down(kKeyG)) latch = 0;
    return false;
  }
  if (!Down(kKeyG) && !request) return false;
  if (!request) PlayConfirmationSound();
  request = 0;
  return true;
}

void PostGalleryMessage(int message) {
  if (!SystemMessagesOff) PostNoticeMessage(MessageTexts[message], 1, NoticeLineY);
}

// Switching on sends the camera to the system's first body, to arrive there afresh.
void TargetFirstBody(int star, int row) {
  const int object = BodyObjects.Number(star + row);
  PreviousSelectedObject.kind = SelectedObject.kind;
  SelectedObject.index = object;
  SelectedObject.kind = kTargetPlanet;
  SavedCameraMode = CameraMode;
  CameraMode = 2;
  ArrivedTarget = -1;
  OrbitalCameraSelected = 1;
  SavedSelectedObject.index = object;
  SavedSelectedObject.kind = kTargetPlanet;
  if (CameraMoved == 1) RestoreSavedTarget();
  PreviousSelectedObject.kind = SelectedObject.kind;
  OrbitCentre = {};
  SelectedObject.hostStar = star;
  PreviousSelectedObject.index = star;
  SelectedObject.planetOrdinal = 1;
  TravelActive = 1;
}

void HideShadows() {
  if (ShadowsOn == 1) body_effects::HideEveryShadow();
}

// The body particles of the close models of the star's rows that carry a moon with one.
void ShowCloseModelParticles(int star, bool shown) {
  if (star < 0 || star >= kStarCount || StarHasCloseModels[star] != 1) return;
  const RowRange rows = StarRows(star);
  for (int r = rows.first; r < rows.end; ++r) {
    const RowRange moons = MoonRowsOf(r);
    bool close = false;
    for (int m = moons.first; m < moons.end; ++m) close = close || MoonCatalog.closeKind[m] > 0;
    if (!close) continue;
    const int base = 7 * (star + r);
    auto set = [shown](int object) { shown ? eng::ShowObject(object) : eng::HideObject(object); };
    for (int i = BodyParticleFirstSlot + 1; i <= BodyParticleFirstSlot + BodyParticleAmount - 1; ++i) {
      set(BodyParticleObjects.Number(base + i));
      set(BodyParticleObjects.Number(base + 7 + i));
    }
    for (int i = 101; i <= BodyParticleAmount + 99; ++i) {
      set(BodyParticleObjects.Number(base + i));
      set(BodyParticleObjects.Number(base + 7 + i));
    }
  }
}

template <class Each>
void ForEachBeltSegment(Each each) {
  for (int n = AsteroidObjectBase + 25; n <= AsteroidObjectBase + 144; ++n) each(n);
}

void HideAndExclude(int object) {
  eng::HideObject(object);
  eng::ExcludeObject(object);
}

// ---- Switching on: the Sun's system ----

void HideBeltAndComet() {
  if (AsteroidsOn) {
    ForEachBeltSegment(HideAndExclude);
    for (const ResourceRange* row : {&AsteroidOuterRowCObjects, &AsteroidOuterRowBObjects, &AsteroidOuterRowAObjects})
      for (int i = row->first; i <= row->last; ++i) HideAndExclude(AsteroidObjectBase + i);
    eng::HideObject(HelperConeObject);
  }
  HideAndExclude(BodyObjects.Number(solar::kCometRow));
}

// From the smallest orbit size the Sun's system goes back to real size at once.
void RestoreRealOrbits() {
  if (OrbitSizeMode != 2) return;
  OrbitScale = SceneScale;
  InitOrbitalElements();
  if (AsteroidsOn) {
    ForEachBeltSegment([](int n) { eng::ScaleObject(n, 500, 500, 500); });
    const float size = eng::ObjectSizeActual(AsteroidObjectBase + 25, 1);
    BeltSegmentSizeSq = size * size;
  }
  if (SolarRadiusBeforeResize > 0) StarCatalog.radius[0] = SolarRadiusBeforeResize;
  eng::DeleteObject(StarObjects.Number(0));
  CloseStarActive = 0;
  HideCloseStarEffects();
  const int light = SystemLights.Number(0);
  eng::HideLight(light);
  eng::DeleteLight(light);
  if (ShadowsSuspended) {
    ShadowsSuspended = 0;
    ShadowsOn = 1;
    eng::GlobalRenderFlagOn();
  }
  StarCloseModelFlag[0] = 0;
  OrbitSizeMode = 0;
  CreateCurrentStarObject();
}

void SwitchSolarGalleryOn() {
  PostGalleryMessage(kMessageGalleryOn);
  SystemGalleryOn = 1;
  SetSolarPlanetCount();
  ResetEnlargedBodies(0);
  TargetFirstBody(0, solar::kFirstRow);
  HideBeltAndComet();
  RestoreRealOrbits();
  HideShadows();
}

// ---- Switching on: another star's system ----

void SwitchSystemGalleryOn(int s) {
  PostGalleryMessage(kMessageGalleryOn);
  ResetEnlargedBodies(s);
  SystemGalleryOn = 1;
  TargetFirstBody(s, StarCatalog.firstPlanet[s]);
  HideShadows();
  ShowCloseModelParticles(s, false);
}

}  // namespace

void HandleSolarGalleryKey() {
  if (SpaceshipModeActive || !GalleryKeyActs()) return;
  if (SystemGalleryOn) {
    // The gallery hands no frame to this section while it is on; a request meets it only here.
    SystemGalleryOn = 0;
    PostGalleryMessage(kMessageGalleryOff);
    SetSolarPlanetCount();
  } else {
    SwitchSolarGalleryOn();
  }
  GalleryKeyLatch.g = 1;
}

void HandleSystemGalleryKey() {
  const int s = ItemCursor;
  if (SpaceshipModeActive || s <= 0 || s >= kStarCount) return;
  const RowRange rows = StarRows(s);
  if (rows.end <= rows.first || PlanetCatalog.kind[rows.first] == kBeltKind) return;
  if (!GalleryKeyActs()) return;
  SwitchSystemGalleryOn(s);
  GalleryKeyLatch.g = 1;
}

// ---- The gallery's keys and switching off ----

namespace {

void SwitchGalleryOff(int s) {
  PostGalleryMessage(kMessageGalleryOff);
  SystemGalleryOn = 0;
  if (s == 0) {
    SetSolarPlanetCount();
    if (AsteroidsOn)
      ForEachBeltSegment([](int n) {
        eng::ShowObject(n);
        eng::IncludeObject(n);
      });
    const int comet = BodyObjects.Number(solar::kCometRow);
    eng::ShowObject(comet);
    eng::IncludeObject(comet);
  }
  const int host = SelectedObject.hostStar;
  if (host >= 0 && host < kStarCount) {
    eng::HideLight(SystemLights.Number(host));
    eng::DeleteLight(SystemLights.Number(host));
  }
  eng::HideLight(DefaultLight);
  ResetEnlargedBodies(EnteredSystemStar);
  ShowCloseModelParticles(s, true);
  if (s == kSmokeStar) LoadSmokeCloud();
}

void FunctionKey(uint8_t& latch, int vk, int star, int row, int ordinal) {
  if (latch) {
    if (!Down(vk)) latch = 0;
    return;
  }
  if (!Down(vk)) return;
  SendToBody(BodyObjects.Number(star + row), star, row, ordinal);
  latch = 1;
}

}  // namespace

void gallery::HandleKeys(int s) {
  if (eng::ScanCode() == 0 && !CommandPending) {
    GalleryKeyLatch = {};
    return;
  }
  if (s == 0) {
    for (int i = 0; i < 9; ++i) FunctionKey(GalleryKeyLatch.solar[i], kKeyF2 + i, 0, solar::kFirstRow + i, i + 1);
  } else {
    const RowRange rows = StarRows(s);
    for (int i = 0; rows.first + i < rows.end && kKeyF2 + i <= kKeyF12; ++i)
      FunctionKey(GalleryKeyLatch.system[i], kKeyF2 + i, s, rows.first + i, i + 1);
  }
  if (GalleryKeyActs()) {
    SwitchGalleryOff(s);
    GalleryKeyLatch.g = 1;
  }
  SyncMenuChecks();
}
