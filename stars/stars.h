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
