// Star services whose own work lands with their parts.
#include "stars/stars.h"

void UpdateInfallingStar(int) {}  // filled when the galactic centre is built
void AnimateStarCorona() {}  // filled when the coronae are built
void FadeStarCorona() {}  // filled when the coronae are built
void AnimateCompanionCorona(int) {}  // filled when the coronae are built
void FadeCompanionCorona(int) {}  // filled when the coronae are built
void AnimateMoonCompanionCorona(int) {}  // filled when the coronae are built
void FadeMoonCompanionCorona(int) {}  // filled when the coronae are built
void LoadSunShader() {}  // filled when the sun shader is built
void LoadStarCorona() {}  // filled when the coronae are built
void DeleteStarCorona() {}  // filled when the coronae are built
void LoadCompanionCorona(int) {}  // filled when the coronae are built
void LoadMoonCompanionCorona(int) {}  // filled when the coronae are built
void UpdateGalacticCentre() {}  // filled when the galactic centre is built
void RemoveInfallingStar(int) {}  // filled when the galactic centre is built
