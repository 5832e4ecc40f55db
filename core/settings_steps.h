// The steps of the settings pass (ApplySettings), one per record or group of records. Each
// step applies its record; the pass decides when it runs. "Start-up" means StartupPhase 1.
#pragma once

// ---- Display, language and texts ----
// Record 1 at start-up: aspect, screen mode with its fallbacks, camera aspect, language of
// the loading message, text size, then SetupDisplay.
void ApplyScreenMode();
// Record 14: LanguageFlag and the menu texts.
void ApplyLanguage();
// Records 15 and 14: the screen fonts and text layout rebuilt.
void RebuildScreenFonts();
// Record 14 at run time: every language-dependent text table refilled.
void SwitchLanguageTexts();

// ---- Effect level, shaders and shadows ----
void ApplyAtmosphereShader();  // record 47
void ApplyReliefShader();      // record 48
void ApplyRealStarColours();   // record 51
void ApplyDynamicLod();        // record 49
void ApplyMaxLod();            // record 50
void ApplyEffectLevel();       // record 24
void ApplyNightLights();       // record 26
void ApplyShadowDetail();      // record 52
void ApplySoftShadowLayers();  // record 53
void ApplyShadows();           // record 4
void ApplyRingShader();        // record 54

// ---- Stars, flares, particles and view ----
void ApplyParticleFlags();     // records 27, 55, 28, 29: every pass
void ApplyParticleAmount();    // record 30
void ApplyOptionFlags();       // records 31 to 43: every pass
void ApplyFieldOfView();       // record 45
void ApplyAutoFieldOfView();   // record 46: every pass
void ApplyAmbientRecord();     // record 9
void ApplyFrameRateLimit();    // record 10
void ApplySolarFilter();       // record 5: the flag every pass, the reload when changed
void ApplyFlareEffects();      // record 8
void ApplySolarParticles();    // record 25
void ApplySolarAtmosphere();   // record 6: every pass

// ---- Deep-sky families, sound, time and selections ----
void ApplySoundAndMusic();     // record 11 with the sound flags: every pass
void ApplyVolumeRecord();      // record 44
void ApplyTimeZone();          // records 12 and 13 and the daylight-saving table, start-up
void ApplyStartupFlags();      // records 16 to 20 and 7, start-up
void ApplyAsteroidBelt();      // record 7
void ApplyNebulae();           // record 17
void ApplyClusters();          // record 18
void ApplyGalaxies();          // record 19
void ApplyObjectSteps();       // records 21 to 23: every pass
void RefreshTargetAndSelections();  // run time
void ApplyFarGalaxies();       // record 20: every pass
