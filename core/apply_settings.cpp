// The settings pass: config\config.sol is read again and every record that differs from its
// previous copy is applied, together with the records applied on every pass. At start-up the
// previous copy is empty, so everything is applied, and the screen is set up as well.
#include <cstdio>
#include <cstring>

#include "core/core.h"
#include "core/settings_steps.h"
#include "core/services/state.h"
#include "core/state.h"
#include "effects/effects.h"
#include "effects/state.h"
#include "overlay/overlay.h"
#include "platform/engine/engine.h"
#include "spaceship/spaceship.h"

namespace {

void Tag(const char* tag) { LogStartupTag(tag); }

// The bloom effects follow the extra settings' switch.
void MatchBloomEffects() {
  if (BloomOn && !BloomLoaded) {
    LoadBloomEffects();
    ResizeBloomEffects();
    eng::SetCurrentCamera(0);
  } else if (!BloomOn && BloomLoaded) {
    RemoveBloomEffects();
    eng::SetCurrentCamera(0);
  }
}

}  // namespace

void ApplySettings() {
  const bool startup = StartupPhase == 1;
  ReadSettingsFile(kSettingsPath);
  Tag("Init");

  // The screen mode is chosen once; a new width takes effect at the next start.
  if (startup) {
    if (RecordChanged(1)) ApplyScreenMode();
    Tag("Fset");
  }

  ApplyParticleFlags();
  if (RecordChanged(30)) ApplyParticleAmount();
  ApplyOptionFlags();
  if (RecordChanged(44)) ApplyVolumeRecord();
  if (RecordChanged(45)) ApplyFieldOfView();
  ApplyAutoFieldOfView();
  if (RecordChanged(47)) ApplyAtmosphereShader();
  if (RecordChanged(48)) ApplyReliefShader();
  if (RecordChanged(51)) ApplyRealStarColours();
  if (RecordChanged(49)) ApplyDynamicLod();
  if (RecordChanged(50)) ApplyMaxLod();
  if (RecordChanged(24)) ApplyEffectLevel();
  Tag("Dset");
  ApplySoundAndMusic();

  if (startup) {
    Tag("Mset");
    ApplyTimeZone();
    Tag("Fset");
    ApplyStartupFlags();
    std::snprintf(LoadingMessage, sizeof LoadingMessage, "%s",
                  LanguageFlag == 0 ? "Initializing..." : "Inicializando...");
    ShowLoadingProgress(50);
    Tag("In2b");
  }

  const bool languageChanged = RecordChanged(14);
  if (languageChanged) ApplyLanguage();
  Tag("Ilan");
  if (RecordChanged(15) || languageChanged) RebuildScreenFonts();
  if (!startup && languageChanged) SwitchLanguageTexts();

  // The start-up sequence loads the belt and the switched-on families itself, after the
  // catalogues they are placed by.
  if (!startup) {
    if (RecordChanged(7)) ApplyAsteroidBelt();
    if (RecordChanged(17)) ApplyNebulae();
    if (RecordChanged(18)) ApplyClusters();
    if (RecordChanged(19)) ApplyGalaxies();
  }

  Tag("Igen");
  ApplyObjectSteps();
  Tag("Igeb");
  if (RecordChanged(9)) ApplyAmbientRecord();
  Tag("Iamb");
  if (RecordChanged(10)) ApplyFrameRateLimit();
  Tag("Isrt");
  if (!startup) RefreshTargetAndSelections();
  Tag("Isrb");
  ApplyFarGalaxies();

  ApplySolarFilter();
  if (RecordChanged(8)) ApplyFlareEffects();
  Tag("Ilen");
  if (RecordChanged(25)) ApplySolarParticles();
  Tag("Ipsl");
  if (RecordChanged(26)) ApplyNightLights();
  Tag("Inlg");
  if (RecordChanged(52)) ApplyShadowDetail();
  if (RecordChanged(53)) ApplySoftShadowLayers();
  if (RecordChanged(4)) ApplyShadows();
  Tag("Isdh");
  if (RecordChanged(54)) ApplyRingShader();
  ApplySolarAtmosphere();
  Tag("Ircg");

  std::memcpy(PreviousSettingsRecords, SettingsRecords, sizeof PreviousSettingsRecords);
  Tag("Icfg");
  MemoryReadings[1] = eng::SystemMemoryAvailableMb();
  ReadConfigV13(kExtraSettingsPath);
  ReadSpaceshipConfig("User\\Spaceships\\Spaceship_config.txt");
  if (LightScatteringAvailable && !LightScatteringLoaded) LoadLightScattering();
  MatchBloomEffects();
  if (startup) {
    EnableSpaceshipMenu(0);
    eng::ResetSyncFlags();
  }
}
