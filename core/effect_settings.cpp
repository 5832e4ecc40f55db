// Settings that choose the rendering effort: the effect level (record 24), the star shaders
// (47, 48, 51), the planets' level of detail (49, 50), night lights (26), shadows (52, 53,
// 4) and the ring shader (54). At start-up they set the flags the loaders read; at run time
// they also rebuild what is already on screen.
//
// Contents
//   Helpers
//   Shaders and level of detail
//   Effect level
//   Night lights
//   Shadows and rings
#include <cstring>
#include <string>
#include <vector>

#include "catalogue/state.h"
#include "core/core.h"
#include "core/services/resource_plan.h"
#include "core/services/scene_formulas.h"
#include "core/settings_steps.h"
#include "core/services/state.h"
#include "core/state.h"
#include "effects/effects.h"
#include "planets/catalogue.h"
#include "planets/planets.h"
#include "planets/state.h"
#include "platform/engine/engine.h"
#include "platform/os/messagebox.h"
#include "stars/stars.h"
#include "stars/state.h"

namespace {

// ---- Helpers ----

bool AtStartup() { return StartupPhase == 1; }

bool EnteredSystemHasBodies() {
  return EnteredSystemStar >= 0 && EnteredSystemStar < kStarCount && OrdinaryBodyCount[EnteredSystemStar] > 0;
}

void InfoBox(const char* english, const char* spanish) {
  win::MessageBox("Info:", LanguageFlag == 0 ? english : spanish);
}

bool SurfaceKind(int kind) { return kind == 3 || kind == 6 || kind == 7 || kind == 8 || kind == 14; }

// The atmospheres or the plain sphere instances of every body and moon of the entered system
// whose surface takes the shaders, after a shader or night-light change.
void RefreshBodySurfaces() {
  int s = EnteredSystemStar;
  if (s < 0 || s >= kStarCount) return;
  const RowRange rows = StarRows(s);
  for (int r = rows.first; r < rows.end; ++r) {
    int kind = PlanetCatalog.kind[r];
    if (SurfaceKind(kind)) {
      if (AtmosphereShaderOn) {
        RemovePlanetAtmosphere(r, PlanetStellarBodyOrdinal[r]);
        LoadPlanetAtmosphere(r, PlanetStellarBodyOrdinal[r]);
      } else {
        if (kind != 3 && kind != 4) InstanceBodyObject(CloudShellObjects.Number(s + r), r, 6);
        InstanceBodyObject(BodyObjects.Number(s + r), r, 1);
      }
    }
    const RowRange moons = MoonRowsOf(r);
    for (int m = moons.first; m < moons.end; ++m) {
      int moonKind = MoonCatalog.kind[m];
      if (!SurfaceKind(moonKind)) continue;
      if (AtmosphereShaderOn) {
        RemoveMoonAtmosphere(m, MoonStellarBodyOrdinal[m]);
        LoadMoonAtmosphere(m, MoonStellarBodyOrdinal[m]);
      } else {
        if (moonKind != 3 && moonKind != 4) InstanceBodyObject(MoonShellObjects.Number(m), m, 7);
        InstanceBodyObject(MoonObjects.Number(m), m, 5);
      }
    }
  }
}

// The effects of the richer levels, dropped at the medium and minimum levels.
void DeleteRichEffects() {
  for (int i = EffectLevelEffects.first; i <= EffectLevelEffects.last; ++i)
    if (eng::EffectExists(EffectLevelEffects.Number(i))) eng::DeleteEffect(EffectLevelEffects.Number(i));
  if (eng::EffectExists(MilkyWaySideViewEffect)) eng::DeleteEffect(MilkyWaySideViewEffect);
}

// At start-up the minimum level forces a shader record off, and saves the file.
void ForceShaderOff(uint8_t& flag, int record, const char* off) {
  if (!flag) return;
  flag = 0;
  std::memcpy(SettingsRecords[record], off, 4);
  WriteSettingsFile(kSettingsPath);
}

void LogStatistic() { LogStartupTag(std::to_string(int(EngineStatistic)).c_str()); }

// The fade effect of the real-colour close star, from its pack.
void LoadStarFadeEffect(int effect) {
  std::vector<uint8_t> bytes;
  if (TakeSecondPackMember("dat0001\\dat13001.orv", "dat0001\\bitmap2.bmp", bytes))
    eng::LoadEffectFromMemory(bytes.data(), bytes.size(), effect);
}

}  // namespace

// ---- Shaders and level of detail ----

void ApplyAtmosphereShader() {
  AtmosphereShaderOn = RecordIs(47, "SHAA") ? 1 : 0;
  if (AtStartup() || !EnteredSystemHasBodies()) return;
  if (AtmosphereShaderOn) {
    LoadSystemAtmospheres();
    UpdateBodyVisibility();
    ResetEnlargedBodies(EnteredSystemStar);
  } else {
    RemoveSystemAtmospheres();
    UpdateBodyVisibility();
    if (NightLightsOn) RefreshBodySurfaces();
  }
}

void ApplyReliefShader() {
  ReliefShaderOn = RecordIs(48, "SHNA") ? 1 : 0;
  if (AtStartup() || !EnteredSystemHasBodies()) return;
  if (ReliefShaderOn)
    LoadSystemReliefEffects();
  else
    RemoveSystemReliefEffects();
  UpdateBodyVisibility();
}

void ApplyRealStarColours() {
  RealStarColours = RecordIs(51, "RSCA") ? 1 : 0;
  if (AtStartup()) return;
  LoadSunShader();
  int s = EnteredSystemStar;
  if (s < 0 || s >= kStarCount) return;
  if ((CoronaEffectLevel > 0 || CoronaLevelRequest > 0) && s != kGalacticCentre) {
    DeleteStarCorona();
    LoadStarCorona();
  }
  CloseStarTracked = 0;
  if (StarCatalog.oblateness[s] >= 90 || s == kGalacticCentre) return;
  int object = FlattenedStarObjects.Number(s);
  eng::TextureObject(object, BlackHoleExhaustImages.Number(StarCatalog.colourClass[s]));
  if (!RealStarColours) return;
  int effect = StarFadeEffects.Number(EffectDetailLevel);
  if (!eng::EffectExists(effect)) LoadStarFadeEffect(effect);
  eng::TextureObject(object, BlackHoleExhaustImages.Number(3));  // the white class, coloured by the effect
  eng::SetVector4(23, float(StarCatalog.colourR[s] / 255.0), float(StarCatalog.colourG[s] / 255.0),
                  float(StarCatalog.colourB[s] / 255.0), 0);
  if (SolarFilterOn) eng::MultiplyVector4(23, 0.95f);
  eng::SetEffectConstantVector(effect, "colour", 23);
  eng::SetEffectConstantFloat(effect, "fade", 0.5f);
  eng::SetEffectConstantFloat(effect, "offset_UV", 0.05f);
  eng::SetObjectEffect(object, effect);
}

namespace {
void ReloadBodiesForDetail() {
  if (AtStartup() || !EnteredSystemHasBodies()) return;
  ReloadPlanetObjects(EnteredSystemStar);
  UpdateBodyVisibility();
}
}  // namespace

void ApplyDynamicLod() {
  DynamicLodOn = DynamicMapDetail = RecordIs(49, "LODA") ? 1 : 0;
  ReloadBodiesForDetail();
}

void ApplyMaxLod() {
  MaxLodOn = RecordIs(50, "MLOA") ? 1 : 0;
  ReloadBodiesForDetail();
}

// ---- Effect level ----

void ApplyEffectLevel() {
  bool startup = AtStartup();
  static constexpr const char* kRestartEnglish = "Please restart for DX effects to take full effect.";
  static constexpr const char* kRestartSpanish = "Por favor reinicie para que los efectos DX se apliquen totalmente.";
  if (RecordIs(24, "efon")) {
    if (!startup && (EffectsMinimum || EffectsMedium)) InfoBox(kRestartEnglish, kRestartSpanish);
    EngineStatistic = eng::StatisticValue(eng::kStatisticPixelShaderVersion);
    EffectsMedium = 0;
    EffectsMinimum = 0;
    LogStartupTag("Dxmx");
    LogStatistic();
  } else if (RecordIs(24, "efme")) {
    if (!startup && EffectsMinimum) InfoBox(kRestartEnglish, kRestartSpanish);
    EngineStatistic = eng::StatisticValue(eng::kStatisticPixelShaderVersion);
    EffectsMedium = 1;
    EffectsMinimum = 0;
    DeleteRichEffects();
    LogStartupTag("Dxme");
    LogStatistic();
  } else {
    EffectsMedium = 0;
    EngineStatistic = 0;
    EffectsMinimum = 1;
    if (!startup)
      InfoBox("DX Effects set to minimum.\nSome visual effects for stars, nebulae and galaxies will not show all "
              "their features.",
              "Efectos DX fijados al m\xEDnimo.\nAlgunos efectos visuales para estrellas, n\xE9"
              "bulas y galaxias no mostrar\xE1n todas sus caracter\xEDsticas.");
    DeleteRichEffects();
    LogStartupTag("Dxof");
    LogStatistic();
    if (startup) {
      ForceShaderOff(AtmosphereShaderOn, 47, "SHAD");
      ForceShaderOff(ReliefShaderOn, 48, "SHND");
      ForceShaderOff(RealStarColours, 51, "RSCD");
      ForceShaderOff(RingShaderOn, 54, "SPRD");
    }
  }
}

// ---- Night lights ----

void ApplyNightLights() {
  uint8_t wasOn = NightLightsOn;
  NightLightsOn = RecordIs(26, "nlon") ? 1 : 0;
  LogStartupTag(NightLightsOn ? "Nlon" : "Nlof");
  if (EnteredSystemStar > 0 && EnteredSystemHasBodies()) RefreshBodySurfaces();
  if (EnteredSystemStar != 0 || AtStartup()) return;
  if (AtmosphereShaderOn) {
    constexpr int kEarth = kEarthRow;
    RemoveInnerPlanetAtmosphere(kEarth, PlanetStellarBodyOrdinal[kEarth]);
    LoadInnerPlanetAtmosphere(kEarth, PlanetStellarBodyOrdinal[kEarth]);
    LoadSystemAtmospheres();
    UpdateBodyVisibility();
    ResetEnlargedBodies(0);
  } else if (NightLightsOn && !wasOn) {
    InfoBox("The Earth needs atmospheric shader for night lights to show.\nTo turn on the atmospheric shader go "
            "to:\nVisual Options->DX Effects->Atmospheric Shader",
            "La Tierra necesita shader atmosf\xE9rico para mostrar las luces nocturnas.\nPara activar el shader "
            "atmosf\xE9rico ir a:\nOpciones Visuales->Efectos DX->Shader Atmosf\xE9rico");
  }
}

// ---- Shadows and rings ----

void ApplyShadowDetail() {
  if (RecordIs(52, "SOHA")) {
    LogStartupTag("Soha");
    DetailedShadowsOn = 1;
    SoftShadowLayers = RecordNumber(53);
  } else {
    LogStartupTag("Sohs");
    DetailedShadowsOn = 0;
  }
  if (AtStartup()) DetailedShadowsAtStart = DetailedShadowsOn;
}

void ApplySoftShadowLayers() {
  if (AtStartup()) {
    SoftShadowLayers = SoftShadowLayersBuilt = RecordNumber(53);
    return;
  }
  // The shadow-detail dialog changed the value in memory: the record follows it.
  SetNumberRecord(53, SoftShadowLayers < 10 ? SoftShadowLayers : 10);
  WriteSettingsFile(kSettingsPath);
}

namespace {
// The rings of the entered system made again (with or without the ring shader).
void RebuildRings() {
  if (EnteredSystemStar > 0) {
    LoadRingModels();
    BuildSystemRings();
  } else if (EnteredSystemStar == 0) {
    LoadSaturnRings();
    LoadUranusRings();
  }
}
}  // namespace

// The file's record 4 is always "sode" after reading, so this is always the shadows-off path.
void ApplyShadows() {
  LogStartupTag("Soof");
  ShadowBuildPending = 0;
  eng::HideLight(0);
  if (!AtStartup()) {
    ShadowsBeingRemoved = 1;
    for (int caster : {0, 1, 2, 3, 4, -1, -2}) RemoveBodyShadow(caster);
    for (const ResourceRange* strip : {&ShadowStripObjects, &ShadowStripMoreObjects})
      for (int i = strip->first; i <= strip->last; ++i)
        if (eng::ObjectExists(strip->Number(i))) eng::DeleteObject(strip->Number(i));
    if (DetailedShadowsOn) {
      HideUranusRingShadowLayers();
      HideSaturnRingShadowLayers();
    }
    ShadowsBeingRemoved = 0;
  }
  eng::GlobalRenderFlagOff();
  int light = SystemLights.Number(EnteredSystemStar);
  if (light > 0 && eng::LightExists(light)) {
    eng::HideLight(light);
    eng::DeleteLight(light);
  }
  if (AtStartup()) return;
  if (EnteredSystemStar == 0) {
    double r = StarCatalog.radius[0];
    const int sun = SystemLights.Number(0);
    eng::MakeLight(sun);
    eng::SetPointLight(sun, float(StarCatalog.x[0]), float(StarCatalog.y[0]), float(StarCatalog.z[0]));
    eng::ColorLightRgb(sun, 255, 255, 255);
    if (r > 0) eng::SetLightRange(sun, float(500 * SystemScaleOfRadius(r)));
    LoadSaturnRings();
    LoadUranusRings();
  } else if (EnteredSystemStar > 0) {
    LoadRingModels();
    BuildSystemRings();
  }
}

void ApplyRingShader() {
  if (RecordIs(54, "SPRA")) {
    LogStartupTag("Spra");
    if (AtStartup()) {
      RingShaderOn = EffectsMinimum ? 0 : 1;
    } else {
      RingShaderOn = 1;
      RebuildRings();
    }
  } else {
    LogStartupTag("Sprd");
    RingShaderOn = 0;
    if (!AtStartup()) RebuildRings();
  }
}
