// Stars: the star field, near stars and their effects.
#pragma once

void LoadStarTextures();
void LoadStarEffects();
void LoadSunRing();
void UpdateStarField();
void AttractStarWind2();
void AttractStarWind3();
void AttractCompanionWind2(int row);
void AttractCompanionWind3(int row);
void AttractMoonCompanionWind2(int row);
void AttractMoonCompanionWind3(int row);
void UpdateInfallingStar(int object);
void AnimateStarCorona();
void FadeStarCorona();
void AnimateCompanionCorona(int row);
void FadeCompanionCorona(int row);
void AnimateMoonCompanionCorona(int row);
void FadeMoonCompanionCorona(int row);
void RelaxBrightnessCompensation();
void UpdateBrightnessCompensation();

// ---- Services the settings pass calls ----
void LoadSunShader();
// The star textures with or without the flare.
void UseFlareStarTextures();
void UsePlainStarTextures();
void FreeStarGlow(int star);
void HideCloseStarEffects();
void HideCloseStarModels();
// The corona of EnteredSystemStar.
void LoadStarCorona();
void DeleteStarCorona();
// The corona of a stellar body in a planet row or a moon row.
void LoadCompanionCorona(int row);
void LoadMoonCompanionCorona(int row);
void DeleteAllStellarWind();
