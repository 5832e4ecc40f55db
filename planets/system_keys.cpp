// The key sections of the shown planetary system: F2 to F12 send the orbital camera (or the
// ship) to a body, S and the Orbit Size items step the orbit sizes. Each key acts once per
// press: its latch is set when it acts and cleared once the key is seen up.
#include "catalogue/state.h"
#include "core/services/resource_plan.h"
#include "core/services/scene_formulas.h"
#include "core/services/state.h"
#include "navigation/key_commands.h"
#include "navigation/navigation.h"
#include "navigation/state.h"
#include "overlay/overlay.h"
#include "planets/catalogue.h"
#include "planets/orbit_sizes.h"
#include "planets/planets.h"
#include "planets/state.h"
#include "spaceship/spaceship.h"
#include "spaceship/state.h"
#include "stars/state.h"

namespace {

constexpr int kVkS = 'S', kVkF2 = 113, kVkF12 = 123;
constexpr int kOrbitSizeRequest = 40062;
// Latch slots: S, G, then F2 to F12.
constexpr int kLatchS = 0, kLatchFirstF = 2;

}  // namespace

void SendToBody(int object, int star, int row, int ordinal) {
  PreviousSelectedObject.kind = SelectedObject.kind;
  SelectedObject.index = object;
  SelectedObject.kind = kTargetPlanet;
  SavedCameraMode = CameraMode;
  CameraMode = 2;
  OrbitalCameraSelected = 1;
  SavedSelectedObject.index = object;
  SavedSelectedObject.kind = kTargetPlanet;
  if (SpaceshipModeActive) {
    CameraMoved = 0;
    CameraMode = 0;
    ShipTargetKind = kTargetPlanet;
    ShipTargetIndex = row;
    UpdateShipTargetData();
  }
  if (CameraMoved == 1) RestoreSavedTarget();
  CameraStep = {};
  SelectedObject.hostStar = star;
  PreviousSelectedObject.index = star;
  SelectedObject.planetOrdinal = ordinal;
  TravelActive = 1;
}

namespace {

// F2 up to the last key, each for the body of ordinal key - 112; the object of each ordinal.
template <class Object>
void FunctionKeys(uint8_t (&latches)[13], int star, int first, int lastKey, Object object) {
  for (int vk = kVkF2; vk <= lastKey && vk <= kVkF12; ++vk) {
    uint8_t& latch = latches[kLatchFirstF + vk - kVkF2];
    if (latch) {
      if (!KeyHeld(vk)) latch = 0;
      continue;
    }
    if (!KeyHeld(vk)) continue;
    const int ordinal = vk - 112, row = first + ordinal - 1;
    SendToBody(object(row), star, row, ordinal);
    latch = 1;
  }
}

// The S key or the Orbit Size request, outside spaceship mode, while no animation runs.
template <class Step>
void OrbitSizeKey(uint8_t& latch, bool running, Step step) {
  if (SpaceshipModeActive) return;
  if (latch) {
    if (!KeyHeld(kVkS)) latch = 0;
    return;
  }
  const bool key = KeyHeld(kVkS);
  uint8_t& request = CommandRequest(kOrbitSizeRequest);
  if ((!key && !request) || running) return;
  if (key && !request) PlayConfirmationSound();
  request = 0;
  step();
  ClearPlottedPixels();
  latch = 1;
}

}  // namespace

// ---- Another star's system ----

void HandleSystemKeys() {
  const int s = ItemCursor;
  if (s < 0 || s >= kStarCount) return;
  HandleSystemGalleryKey();
  const StarColumns& c = StarCatalog;
  const RowRange rows = StarRows(s);
  const int count = rows.end - rows.first < c.planetCount[s] ? rows.end - rows.first : c.planetCount[s];
  FunctionKeys(SystemKeyLatch, s, c.firstPlanet[s], kVkF2 + count - 1,
               [s](int row) { return 100000 + s + row; });
  if (!StartsOrbitAnimation(s)) return;
  const int kept = ItemCursor;
  OrbitSizeKey(SystemKeyLatch[kLatchS], SystemResizeRunning != 0, [] { StepSystemOrbitSize(); });
  ItemCursor = kept;
}

void ClearSystemKeyLatches() {
  for (uint8_t& latch : SystemKeyLatch) latch = 0;
}

// ---- The Sun's system ----

void HandleSolarSystemKeys() {
  constexpr int kFirstRow = 121, kBeltRow = 131;
  // F2 to F11: Mercury to the comet; F12 the belt, while asteroids are shown.
  FunctionKeys(SolarKeyLatches, 0, kFirstRow, AsteroidsOn ? kVkF12 : kVkF12 - 1,
               [](int row) { return row == kBeltRow ? int(HelperConeObject) : 100000 + row; });
  OrbitSizeKey(SolarKeyLatches[kLatchS], OrbitResizeRunning != 0, [] { StepSolarOrbitSize(); });
  HandleSolarGalleryKey();
}
