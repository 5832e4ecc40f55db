// The bloom pass of every frame: camera 8 copies camera 0 and renders the scene alone through
// its camera effect while the sprites, glows, halos, quads and (in spaceship mode) the ship
// and the cockpit are hidden; right after, exactly what the pass hid is shown again.
//
// The hiding goes through the engine's list of hidden objects: an object is listed only when
// the pass (or an owner's hiding routine it calls) hides it while it was shown, so that a glow
// its owner had hidden stays hidden, and nothing is allocated: the lists are reserved once.
//
// Contents
//   The hidden list
//   Camera set-up
//   The hide steps
//   ResizeBloomEffects (the pass outside spaceship mode), UpdateBloomEffects, ShowStarEffectsAfterBloom
#include <algorithm>
#include <cstring>
#include <vector>

#include "catalogue/state.h"
#include "core/services/resource_plan.h"
#include "core/services/state.h"
#include "deepsky/deepsky.h"
#include "effects/bloom.h"
#include "effects/effects.h"
#include "flight/flight.h"
#include "flight/state.h"
#include "overlay/state.h"
#include "planets/catalogue.h"
#include "planets/planets.h"
#include "planets/state.h"
#include "platform/engine/engine.h"
#include "platform/os/window.h"
#include "spaceship/state.h"
#include "stars/state.h"

namespace {

// ---- The hidden list ----

struct HiddenList {
  std::vector<int> hidden, excluded;
  size_t starMark = 0, starExcludedMark = 0;
};
HiddenList g_list;

// The most a pass can hide: the far glows, halos and glow pool, a system's billboards, glows
// and flare sets, the ship's block and, in spaceship mode, the deep-sky objects.
constexpr size_t kListCapacity = 32768;

void BeginHiding() {
  g_list.hidden.clear();
  g_list.excluded.clear();
  g_list.starMark = g_list.starExcludedMark = 0;
  plat::ListHiddenObjects(&g_list.hidden, &g_list.excluded);
}

void EndHiding() { plat::ListHiddenObjects(nullptr, nullptr); }

// Shows and includes again the listed objects from `from` on, and drops them from the lists.
void Restore(size_t from, size_t fromExcluded) {
  for (size_t i = fromExcluded; i < g_list.excluded.size(); ++i) eng::IncludeObject(g_list.excluded[i]);
  for (size_t i = from; i < g_list.hidden.size(); ++i) eng::ShowObject(g_list.hidden[i]);
  g_list.hidden.resize(std::min(from, g_list.hidden.size()));
  g_list.excluded.resize(std::min(fromExcluded, g_list.excluded.size()));
}

// Most numbers the pass names exist only now and then: those that do not are passed over
// without the engine's error.
void Hide(int n) {
  if (eng::ObjectExists(n)) eng::HideObject(n);
}

void HideRange(const ResourceRange& range) {
  for (int i = range.first; i <= range.last; ++i) Hide(range.Number(i));
}

// ---- Camera set-up ----

void SetUpCamera() {
  if (CameraNearRange > kBloomNearRange) CameraNearRange = kBloomNearRange;
  const int w = eng::ScreenWidth(), screenHeight = eng::ScreenHeight();
  eng::PositionCamera(BloomCamera, 0, 0, 0);
  eng::RotateCamera(BloomCamera, eng::CameraAngleX(0), eng::CameraAngleY(0), eng::CameraAngleZ(0));
  eng::SetCameraFov(BloomCamera, CameraFov);
  eng::SetCameraRange(BloomCamera, CameraNearRange, CameraFarRange);
  eng::SetCameraView(BloomCamera, 0, 0, w, screenHeight);
  // The aspect and the quad's pixel size leave out the menu bar; the view keeps the full height.
  const int h = MenuBarShown ? screenHeight - win::kMenuBarHeight : screenHeight;
  eng::SetCameraAspect(BloomCamera, float(w) / float(std::max(1, h)));
  eng::SetVector4(ColourVector, 1.0f / float(std::max(1, w)), 1.0f / float(std::max(1, h)), 0, 0);
  eng::SetEffectConstantVector(BloomQuadEffect, "InvViewSize", ColourVector);
  if (AdaptiveExposureOn) {
    eng::SetVector4(ColourVector, float(w), float(h), 0, 0);
    eng::SetEffectConstantVector(PostProcessEffect, "ViewSize", ColourVector);
  }
}

// ---- The hide steps ----

bool Entered() { return EnteredSystemStar >= 0 && EnteredSystemStar < kStarCount; }

// Steps 1 to 3: the quads, the far glows of planets and moons, the halo and glow pools.
void HideCommon() {
  Hide(BloomQuadObject);
  Hide(ScreenImageQuadObject);
  HideRange(PlanetGlowObjects);
  HideRange(MoonGlowObjects);
  HideRange(HaloObjects);
  HideRange(GlowPoolObjects);
}

void HideFarBillboards(int star) {
  const RowRange rows = StarRows(star);
  for (int r = rows.first; r < rows.end; ++r) {
    const int moons = std::clamp(int(PlanetCatalog.moonCount[r]), 0, 31);
    for (int k = 0; k <= moons; ++k) Hide(FarBodyObject(r, k));
  }
}

// A stellar body's glow set (its sprites lie in the far-glow range, hidden already).
void HideGlowSet(int flare, int marker, float onScreen) {
  if (!FlareEffectsOff) {
    if (onScreen > 0) {
      if (StarFlaresOn) Hide(flare);
      Hide(marker);
    }
  } else {
    Hide(marker);
  }
}

// The gallery objects and the glow sets of the stellar bodies, of a system with stellar
// bodies or of the galactic centre.
void HideGalleryAndStellarBodies(int star) {
  if (!HasStellarBodies[star] && star != kGalacticCentre) return;
  const RowRange rows = StarRows(star);
  for (int r = rows.first; r < rows.end; ++r) {
    Hide(HaloBodyObjects.Number(star + r));
    const int moons = std::clamp(int(PlanetCatalog.moonCount[r]), 0, 5);
    for (int k = 1; k <= moons; ++k) Hide(MoonOrdinalHaloObject(star, r, k));
  }
  for (int r = rows.first; r < rows.end; ++r) {
    if (PlanetCatalog.kind[r] > 49) HideGlowSet(FlareElementObject(r, 0), MarkerGlowObject(r), PlanetOnScreen[r]);
    const RowRange moons = MoonRowsOf(r);
    for (int m = moons.first; m < moons.end; ++m)
      if (MoonCatalog.kind[m] > 49) HideGlowSet(MoonFlareElementObject(m, 0), MoonMarkerGlowObject(m), MoonOnScreen[m]);
  }
}

void HideCloseStar(int star) {
  Hide(StarShellObjects.Number(star));
  Hide(FlareElementObject(0, 0));
  Hide(MarkerGlowObject(0));
  Hide(FlarePlaneObject);
}

// Step 6: the star's heat-haze pair and those of its companions.
void HideHeatHaze() {
  if (!HeatHazeOn || !Entered()) return;
  HideRange(StarHeatHazeObjects);
}

// The head-up display's objects 550300 to 550319 that exist.
void HideHud() {
  for (int i = 0; i <= 19; ++i) Hide(ShipGaugeObjects.Number(i));
}

}  // namespace

void ReserveBloomLists() {
  g_list.hidden.reserve(kListCapacity);
  g_list.excluded.reserve(kListCapacity);
}

size_t BloomHiddenCount() { return g_list.hidden.size() + g_list.excluded.size(); }

// ---- The passes ----

void ResizeBloomEffects() {
  if (!BloomLoaded) return;
  SetUpCamera();
  const int e = EnteredSystemStar;
  BeginHiding();
  HideCommon();
  if (Entered()) {
    HideFarBillboards(e);
    g_list.starMark = g_list.hidden.size();
    g_list.starExcludedMark = g_list.excluded.size();
    HideCloseStar(e);
    HideGalleryAndStellarBodies(e);
  }
  if (SpaceshipModeActive) HideShip();
  HideHeatHaze();
  EndHiding();
  eng::RenderCameraWithEffect(BloomCamera);
  if (Entered()) ShowStarEffectsAfterBloom();
  Restore(0, 0);
}

void ShowStarEffectsAfterBloom() {
  if (!Entered() || g_list.starMark > g_list.hidden.size()) return;
  Restore(g_list.starMark, g_list.starExcludedMark);
}

void UpdateBloomEffects() {
  if (!BloomLoaded) return;
  SetUpCamera();
  const int e = EnteredSystemStar;
  // The owners' flags of what their hiding routine switched, put back with the objects.
  static uint8_t bodyShown[kPlanetRows], moonShown[kMoonRows];
  BeginHiding();
  HideCommon();
  if (Entered()) {
    HideFarBillboards(e);
    std::memcpy(bodyShown, BodyShown, sizeof bodyShown);
    std::memcpy(moonShown, MoonShown, sizeof moonShown);
    ItemCursor = e;
    HideSystemBodies();
    Hide(StarObjects.Number(e));
    g_list.starMark = g_list.hidden.size();
    g_list.starExcludedMark = g_list.excluded.size();
    for (int i = 0; i < 15; ++i) Hide(FlareElementObject(0, i));
    HideCloseStar(e);
    HideGalleryAndStellarBodies(e);
  }
  HideShip();
  if (ShowNebulae) HideAllNebulae();
  if (ShowClusters) HideAllClusters();
  if (ShowGalaxies) HideAllGalaxies();
  HideHeatHaze();
  EndHiding();
  eng::RenderCameraWithEffect(BloomCamera);
  if (Entered()) {
    ShowStarEffectsAfterBloom();
    std::memcpy(BodyShown, bodyShown, sizeof bodyShown);
    std::memcpy(MoonShown, moonShown, sizeof moonShown);
  }
  Restore(0, 0);
  // What the spaceship steps decide after the ship is back.
  if (!ShipWrecked) {
    if (ShipIntact && ShipOnSurface) HideHud();
  } else {
    HideHud();
    if (eng::ObjectExists(ShipCrashShellObject)) eng::ShowObject(ShipCrashShellObject);
  }
  HideCockpitParts();
  UpdateShipSpeedEffects();
  if (!ShipHudShown) HideHud();
}
