// Settings read by the star, particle and camera code: the on/off records 27 to 43 and 55,
// the particle amount (30), the field of view (45, 46), the ambient light (9), the frame-rate
// limit (10), the solar filter (5), the star flare effects (8), the solar particles (25) and
// the solar atmosphere (6).
//
// Contents
//   Flags of every pass
//   Particle amount and field of view
//   Ambient light and frame rate
//   Solar filter and flare effects
//   Solar particles
//   Solar atmosphere
#include <cstring>

#include "catalogue/state.h"
#include "core/core.h"
#include "core/services/resource_plan.h"
#include "core/services/scene_formulas.h"
#include "core/settings_steps.h"
#include "core/services/state.h"
#include "core/state.h"
#include "effects/effects.h"
#include "effects/state.h"
#include "overlay/state.h"
#include "planets/catalogue.h"
#include "planets/state.h"
#include "platform/engine/engine.h"
#include "platform/os/window.h"
#include "stars/stars.h"
#include "stars/state.h"

namespace {

bool AtStartup() { return StartupPhase == 1; }

uint8_t Flag(int record, const char* token) { return RecordIs(record, token) ? 1 : 0; }

// The body rows of a star, clipped to the planet table.
template <class Visit>
void ForEachBodyRow(int star, Visit visit) {
  const RowRange rows = StarRows(star);
  for (int r = rows.first; r < rows.end; ++r) visit(r);
}

template <class Visit>
void ForEachMoonRow(int planetRow, Visit visit) {
  const RowRange moons = MoonRowsOf(planetRow);
  for (int m = moons.first; m < moons.end; ++m) visit(m);
}

}  // namespace

// ---- Flags of every pass ----

void ApplyParticleFlags() {
  AutoTravelToMarked = Flag(27, "ATSA");
  AutoApproachOn = Flag(55, "ACPA");
  ComplexParticleObjects = Flag(28, "CPOA");
  CompanionParticles = Flag(29, "APCA");
}

void ApplyOptionFlags() {
  CompanionStarsGravity = Flag(31, "GCSA");
  EmitterGravity = Flag(32, "GESA");
  GravitatoryParticles = Flag(33, "GPAA");
  StarFlaresOn = Flag(34, "FSPA");
  KeepRecordAsApplied(34);
  LensFlareOn = Flag(35, "DLEA");
  ComplexFlaresOn = Flag(36, "CFLA");
  BrightnessCompensationOn = Flag(37, "CBRA");
  NebulaFogOn = Flag(38, "NFOA");
  StarSurfaceOscillationOn = Flag(39, "ASEA");
  SystemMessagesOff = RecordIs(40, "SYMA") ? 0 : 1;
  ClickSoundOn = Flag(41, "CSOA");
  MusicOn = Flag(42, "MUSA");
  StarSound3D = Flag(43, "3DSA");
}

void ApplyAutoFieldOfView() {
  AutoFovOn = Flag(46, "AUFA");
  if (!AutoFovOn) return;
  SetNumberRecord(45, 55);
  WriteSettingsFile(kSettingsPath);
}

// ---- Particle amount and field of view ----

void ApplyParticleAmount() {
  if (AtStartup()) {
    int v = RecordNumber(30);
    if (v >= 50 && v <= 250)
      for (int& amount : ParticleAmount) amount = v;
    return;
  }
  // The particle-amount dialog changed the amount in memory: the record follows it.
  SetNumberRecord(30, ParticleAmount[0]);
  WriteSettingsFile(kSettingsPath);
}

namespace {
void SetFieldOfViewRecord(float fov) {
  CameraFov = fov;
  eng::SetCameraFovCur(CameraFov);
  SetNumberRecord(45, int(fov));
  WriteSettingsFile(kSettingsPath);
}
}  // namespace

void ApplyFieldOfView() {
  if (!AtStartup()) {
    SetNumberRecord(45, int(CameraFov));
    WriteSettingsFile(kSettingsPath);
    return;
  }
  int v = RecordNumber(45);
  if (!(v > 5 && v < 64.5)) return;
  CameraFov = float(v);
  eng::SetCameraFovCur(CameraFov);
  if (CameraFov < 40) SetFieldOfViewRecord(40);
  eng::GetProjectionMatrix(3);
  eng::GetViewMatrix(4);
  eng::GetWorldMatrix(5);
  if (ViewWidth < 1280 && CameraFov < 55) SetFieldOfViewRecord(55);
}

// ---- Ambient light and frame rate ----

void ApplyAmbientRecord() {
  int v = RecordNumber(9);
  int s = EnteredSystemStar;
  if (s >= 0 && s < kStarCount && OrdinaryBodyCount[s] > 0) {
    eng::SetAmbientLight(v);
    if (ShadowBuildPending) eng::SetShadowColor(0, 0, 0, 250 / (4 * v + 1));
    if (!AtStartup()) SetPlanetAmbient(v);
  }
  AmbientLight = v;
}

void ApplyFrameRateLimit() {
  int v = RecordNumber(10);
  if (v >= 30)
    eng::SetSyncRate(v);
  else if (v == 0)
    eng::SetSyncRate(0);
  else if (v > 0)
    eng::SetSyncRate(30);
}

// ---- Solar filter and flare effects ----

namespace {

// The star gives its halo billboard back to the pool.
void ReleaseHalo(int star) {
  int slot = StarHaloSlot[star];
  if (slot < 0) return;
  if (slot < kHaloSlots) {
    eng::HideObject(HaloObjects.Number(slot));
    eng::ExcludeObject(HaloObjects.Number(slot));
    HaloSlotOwner[slot] = -1;
  }
  StarHaloSlot[star] = -1;
}

void FreeEveryGlow() {
  for (int s = 0; s < kStarCount; s += ObjectSteps[0] > 0 ? ObjectSteps[0] : 1) FreeStarGlow(s);
}

void ReleaseEveryHalo() {
  for (int s = 0; s < kStarCount; ++s) ReleaseHalo(s);
}

void HideCloseStar() {
  HideCloseStarEffects();
  HideCloseStarModels();
}

}  // namespace

void ApplySolarFilter() {
  // The flag first, so that the sun shader reloaded below is made with the new filter.
  SolarFilterOn = Flag(5, "artx");
  if (!RecordChanged(5) || AtStartup()) return;
  LoadSunShader();
  FreeEveryGlow();
}

void ApplyFlareEffects() {
  if (RecordIs(8, "leac")) {
    if (FlareEffectsOff == 1) CloseStarTracked = 0;
    FlareEffectsOff = 0;
    if (!AtStartup()) LoadSunShader();
    if (!LensFlareOn && !StarFlaresOn) {
      UsePlainStarTextures();
      FreeEveryGlow();
      ReleaseEveryHalo();
      HideCloseStar();
      return;
    }
    UseFlareStarTextures();
    if (!ComplexFlaresOn || !StarFlaresOn) FreeEveryGlow();
    if (!StarFlaresOn) {
      UsePlainStarTextures();
      ReleaseEveryHalo();
      HideCloseStar();
    }
    return;
  }
  if (FlareEffectsOff == 0) CloseStarTracked = 0;
  FlareEffectsOff = 1;
  ReleaseEveryHalo();
  HideCloseStar();
  FreeEveryGlow();
  if (!AtStartup()) LoadSunShader();
  UsePlainStarTextures();
}

// ---- Solar particles ----

namespace {

// The particle objects of the bodies of star s that carry moons with close models.
void ShowBodyParticles(int s, bool shown) {
  if (s <= 0 || s >= kStarCount || StarBodyParticleMark[s] != 1) return;
  auto set = [shown](int object) { shown ? eng::ShowObject(object) : eng::HideObject(object); };
  ForEachBodyRow(s, [&](int r) {
    bool closeMoon = false;
    ForEachMoonRow(r, [&](int m) { closeMoon = closeMoon || MoonCatalog.closeKind[m] > 0; });
    if (!closeMoon) return;
    int base = 7 * (s + r);
    for (int i = BodyParticleFirstSlot + 1; i <= BodyParticleAmount + BodyParticleFirstSlot - 1; ++i) {
      set(BodyParticleObjects.Number(base + i));
      set(BodyParticleObjects.Number(base + 7 + i));
    }
    for (int i = 101; i <= BodyParticleAmount + 99; ++i) {
      set(BodyParticleObjects.Number(base + i));
      set(BodyParticleObjects.Number(base + 7 + i));
    }
  });
}

}  // namespace

void ApplySolarParticles() {
  int s = EnteredSystemStar;
  if (RecordIs(25, "pson")) {
    if (SolarParticlesOn == 0) CloseStarTracked = 0;
    SolarParticlesOn = 1;
    ShowBodyParticles(s, true);
    if (s == kGalacticCentre)
      for (int i = BlackHoleJetEmitters.first; i <= BlackHoleJetEmitters.last; ++i)
        eng::ShowParticles(BlackHoleJetEmitters.Number(i));
    return;
  }
  if (SolarParticlesOn == 1) CloseStarTracked = 0;
  SolarParticlesOn = 0;
  for (int i = CloseStarEmitters.first; i <= CloseStarEmitters.last; ++i) eng::HideParticles(CloseStarEmitters.Number(i));
  eng::HideObject(FlameObjectA);
  eng::HideObject(FlameObjectB);
  DeleteAllStellarWind();
  ShowBodyParticles(s, false);
  if (s == kGalacticCentre)
    for (int i = BlackHoleJetEmitters.first; i <= BlackHoleJetEmitters.last; ++i)
      eng::HideParticles(BlackHoleJetEmitters.Number(i));
}

// ---- Solar atmosphere ----

void ApplySolarAtmosphere() {
  int level = RecordIs(6, "ashd") ? 2 : RecordIs(6, "assf") ? 1 : RecordIs(6, "asnn") ? 0 : -1;
  if (level < 0 || level == CoronaEffectLevel) return;
  if (level > 0)
    for (unsigned item : {40103u, 40104u, 40105u}) win::EnableMenuItem(MainMenu, item, win::MF_GRAYED);
  CoronaLevelRequest = level;
  CoronaLevelRequestPending = 1;
  CoronaTransitionActive = 1;
  int s = EnteredSystemStar;
  if (level == 0 || s < 0 || s >= kStarCount || CoronaEffectLevel != 0 || AtStartup()) return;
  // The coronae appear from nothing: the close star's and every stellar body's.
  if (!eng::ObjectExists(CoronaLayerObject(s, -1, 1))) LoadStarCorona();
  ForEachBodyRow(s, [](int r) {
    if (PlanetCatalog.kind[r] == kStellarBodyKind && !eng::ObjectExists(CoronaCompanionObject(PlanetStellarBodyOrdinal[r], 1)))
      LoadCompanionCorona(r);
    ForEachMoonRow(r, [](int m) {
      if (MoonCatalog.kind[m] == kStellarBodyKind && !eng::ObjectExists(CoronaCompanionObject(MoonStellarBodyOrdinal[m], 1)))
        LoadMoonCompanionCorona(m);
    });
  });
}
