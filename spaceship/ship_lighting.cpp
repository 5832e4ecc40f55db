// UpdateShipLighting: the ship lit from the sky around it. Its main light comes from the
// brightest source it can see, up to seven more from the next ones with advanced lighting;
// the ambient rises in clusters and galaxies; the engine limbs glow with the thrust; the speed
// and entry effects are chosen; the engine sound and the model's animation follow.
//
// Contents
//   Sources: position and colour
//   The light passes
//   Engine glow, speed and entry effects
//   UpdateShipLighting
//   BrightenEntryFlameColour
//   AnimateShipModel
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "catalogue/catalogue.h"
#include "catalogue/state.h"
#include "core/services/resource_plan.h"
#include "core/services/scene_formulas.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "deepsky/state.h"
#include "effects/effects.h"
#include "flight/flight.h"
#include "flight/state.h"
#include "planets/state.h"
#include "platform/engine/effects.h"
#include "platform/engine/objects.h"
#include "platform/engine/vecmat.h"
#include "spaceship/lighting.h"
#include "spaceship/spaceship.h"
#include "spaceship/state.h"
#include "stars/state.h"
#include "stars/stars.h"

namespace {

// Engine registers: the light's position, the ship's, the result and the constant staging.
constexpr int kLightVector = 64, kShipVector = 65, kResult = 12, kStaging = 23;
constexpr int kMaterials[] = {63000, 63001, 63005, 63230};
constexpr int kMainGlow = 63002, kRetroGlow = 63003, kEitherGlow = 63004, kEntryHaze = 63217;
// The near-light-speed shells 550331, 550332 and the flame shells they share with the entry,
// 550334, 550335; the entry's own 550336, 550337.
constexpr int kGlowShell = 550331, kHaloShell = 550332, kFlameShellA = 550334, kFlameShellB = 550335;
constexpr int kEntryShellA = 550336, kEntryShellB = 550337;

struct Colour {
  double r = 0, g = 0, b = 0;
};

bool InsideNebula() { return SceneGlowLevel != 0; }
double Dim() { return InsideNebula() ? 1 - double(InsideAtmosphereFactor) : 1; }
bool GalacticEvent() { return InfallActive || JetActive; }
bool SystemEntered() { return EnteredSystemStar >= 0 && EnteredSystemStar < kStarCount; }
bool Empty(double magnitude) { return magnitude >= kNoLightMagnitude; }

bool ValidIndex(int kind, int i) {
  switch (kind) {
    case kTargetStar: return i >= 0 && i < kStarCount;
    case kTargetPlanet: return i >= 0 && i < kPlanetRows;
    case kTargetNebula: return i >= 0 && i < kNebulaCount;
    case kTargetCluster: return i >= 0 && i < kClusterCount;
    case kTargetGalaxy: return i >= 0 && i < kGalaxyCount;
    case kTargetMoon: return i >= 0 && i < kMoonRows;
    default: return false;
  }
}

// ---- Sources: position and colour ----

// A star that is itself a body of the entered system stands at its planet row, else at its
// moon row; false when it has neither.
bool SystemBodyPlace(int star, double& x, double& y, double& z) {
  const int p = StarPlanetRow[star], m = StarMoonRow[star];
  if (p > 0 && p < kPlanetRows) {
    x = PlanetPosX[p], y = PlanetPosY[p], z = PlanetPosZ[p];
    return true;
  }
  if (m > 0 && m < kMoonRows) {
    x = MoonPosX[m], y = MoonPosY[m], z = MoonPosZ[m];
    return true;
  }
  return false;
}

bool IsSystemBodyStar(int star) { return StarPlanetRow[star] > 0 || StarMoonRow[star] > 0; }

// Where the source stands; false leaves the light where it was (a nebula, a star body with no
// row, an index off its table).
bool SourcePlace(int kind, int i, double& x, double& y, double& z) {
  if (!ValidIndex(kind, i)) return false;
  switch (kind) {
    case kTargetStar:
      if (i == EnteredSystemStar && IsSystemBodyStar(i)) return SystemBodyPlace(i, x, y, z);
      x = StarCatalog.x[i], y = StarCatalog.y[i], z = StarCatalog.z[i];
      return true;
    case kTargetPlanet: x = PlanetPosX[i], y = PlanetPosY[i], z = PlanetPosZ[i]; return true;
    case kTargetCluster: x = ClusterCatalog.x[i], y = ClusterCatalog.y[i], z = ClusterCatalog.z[i]; return true;
    case kTargetGalaxy: x = GalaxyCatalog.x[i], y = GalaxyCatalog.y[i], z = GalaxyCatalog.z[i]; return true;
    case kTargetMoon: x = MoonPosX[i], y = MoonPosY[i], z = MoonPosZ[i]; return true;
    default: return false;
  }
}

void SetLightPosition(int kind, int i) {
  double x = 0, y = 0, z = 0;
  if (SourcePlace(kind, i, x, y, z)) eng::SetVector3(kLightVector, float(x), float(y), float(z));
}

Colour CatalogueColour(int kind, int i) {
  switch (kind) {
    case kTargetStar: return {double(StarCatalog.colourR[i]), double(StarCatalog.colourG[i]), double(StarCatalog.colourB[i])};
    case kTargetPlanet:
      return {double(PlanetCatalog.colourR[i]), double(PlanetCatalog.colourG[i]), double(PlanetCatalog.colourB[i])};
    case kTargetMoon: return {double(MoonCatalog.colourR[i]), double(MoonCatalog.colourG[i]), double(MoonCatalog.colourB[i])};
    case kTargetGalaxy:
      return {double(GalaxyDraw.colour[i][0]), double(GalaxyDraw.colour[i][1]), double(GalaxyDraw.colour[i][2])};
    default: return {};
  }
}

Colour Scaled(Colour c, double k) { return {c.r * k, c.g * k, c.b * k}; }

// The extra ambient a cluster or galaxy gives from inside it; false when it gives none.
bool InsideBoost(int kind, int i, double F, int32_t (&boost)[3]) {
  const float* bg = NebulaBackgroundColour;
  double v[3];
  if (kind == kTargetCluster) {
    const double C = ClusterWork.fadeFactor[i];
    if (!(C < 1)) return false;
    const double base[3] = {225, 225, 255};
    const bool own = ClusterDraw.ownTexture[i] != 0;
    if (!InsideNebula()) {
      for (int c = 0; c < 3; ++c) v[c] = base[c] * F * (1 - C) * (own ? 1 : 0.5);
    } else if (SceneGlowOwner == ClusterDraw.hostNebula[i]) {
      for (int c = 0; c < 3; ++c) v[c] = std::max(base[c] * F * (1 - C) * 0.5, double(bg[c]) / 4);
    } else {
      return false;
    }
  } else if (kind == kTargetGalaxy) {
    const double G = GalaxyWork.fadeFactor[i];
    if (!(G < 1)) return false;
    const Colour col = CatalogueColour(kind, i);
    const double base[3] = {col.r, col.g, col.b};
    if (GalaxyWork.typeCode[i] == 1) {
      if (InsideNebula() && !GalacticEvent()) return false;
      for (int c = 0; c < 3; ++c) v[c] = std::min(base[c] * F * (1 - G) / 2, 15.0);
    } else if (!InsideNebula()) {
      for (int c = 0; c < 3; ++c) v[c] = base[c] * F * (1 - G);
    } else {
      for (int c = 0; c < 3; ++c)
        v[c] = std::max(base[c] * F * (1 - G) * (1 - double(InsideAtmosphereFactor)), double(bg[c]) / 4);
    }
  } else {
    return false;
  }
  for (int c = 0; c < 3; ++c) boost[c] = std::isfinite(v[c]) ? int32_t(std::clamp(v[c], -1e6, 1e6)) : 0;
  return true;
}

// The colour (0 to 1) a listed source lights the ship with, F from its magnitude against
// `reference`; false for a nebula, whose colour stays as it was.
bool SourceColour(int kind, int i, double magnitude, double reference, Colour& out, double& F) {
  if (!ValidIndex(kind, i) || kind == kTargetNebula) return false;
  F = ((magnitude - reference) / -2.5) * 0.4 / 6;
  if (kind == kTargetCluster) {
    const double C = ClusterWork.fadeFactor[i];
    Colour c = {225, 225, 255};
    if (ClusterDraw.ownTexture[i] == 0) c = Scaled(c, C);
    if (SceneGlowOwner != ClusterDraw.hostNebula[i]) c = Scaled(c, Dim());
    out = Scaled(c, F / 255);
    return true;
  }
  Colour c = CatalogueColour(kind, i);
  if (kind == kTargetGalaxy) {
    c = Scaled(c, GalaxyWork.fadeFactor[i]);
    if (!GalacticEvent()) c = Scaled(c, Dim());
  } else if (kind == kTargetMoon || !GalacticEvent()) {
    c = Scaled(c, Dim());
  }
  out = Scaled(c, F / 255);
  return true;
}

void SetOnMaterials(const char* name, double x, double y, double z) {
  if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z)) return;
  eng::SetVector4(kStaging, float(x), float(y), float(z), 0);
  for (int e : kMaterials) eng::SetEffectConstantVector(e, name, kStaging);
}

// Step 2: the way the light falls on the ship from vector 64.
void SetDirection(const char* name) {
  eng::NormalizeVector3(kLightVector, kLightVector);
  eng::SetVector3(kShipVector, float(ShipPosition.x), float(ShipPosition.y), float(ShipPosition.z));
  eng::NormalizeVector3(kShipVector, kShipVector);
  const float k = 10 * ShipSize;
  eng::SetVector3(kResult, k * eng::GetXVector3(kLightVector) - eng::GetXVector3(kShipVector),
                  k * eng::GetYVector3(kLightVector) - eng::GetYVector3(kShipVector),
                  k * eng::GetZVector3(kLightVector) - eng::GetZVector3(kShipVector));
  eng::NormalizeVector3(kResult, kResult);
  eng::MultiplyVector3(kResult, -1);
  SetOnMaterials(name, eng::GetXVector3(kResult), eng::GetYVector3(kResult), eng::GetZVector3(kResult));
}

int LightCount() { return std::clamp(int(ShipLightCount), 1, kMaxShipLights); }

std::string Numbered(const char* base, int i) { return std::string(base) + "_" + std::to_string(i); }

Colour LastColour(int i) { return {ShipLastLightColour[i][0], ShipLastLightColour[i][1], ShipLastLightColour[i][2]}; }
void KeepColour(int i, Colour c) {
  ShipLastLightColour[i][0] = float(c.r), ShipLastLightColour[i][1] = float(c.g), ShipLastLightColour[i][2] = float(c.b);
}

// ---- Advanced off: the light of the entered star or the nearest object ----

// Step 1 without advanced lighting; true when the ambient base was chosen here.
bool PlaceBasicLight(int (&base)[3]) {
  const int A = AmbientLight;
  if (SystemEntered()) {
    SetLightPosition(kTargetStar, EnteredSystemStar);
    return false;
  }
  const int kind = NearestObject.kind, i = NearestObject.index;
  if (kind == kTargetStar || kind == kTargetNebula || kind == kTargetCluster || kind == kTargetGalaxy)
    SetLightPosition(kind, i);
  if (RemnantEffectActive || BackgroundGlow != 0) return false;
  if (kind == kTargetStar) {
    base[0] = base[1] = base[2] = A;
    return true;
  }
  if (kind == kTargetCluster || kind == kTargetGalaxy) {
    base[0] = A + 16, base[1] = A + 16, base[2] = A + 24;
    return true;
  }
  return false;
}

Colour BasicColour() {
  if (SystemEntered()) return Scaled(CatalogueColour(kTargetStar, EnteredSystemStar), Dim() / 255);
  const int kind = NearestObject.kind, i = NearestObject.index;
  if (kind == kTargetStar && ValidIndex(kind, i)) return Scaled(CatalogueColour(kind, i), Dim() / 255);
  const double v = 10.0 / 255 * Dim();
  return {v, v, v};
}

// ---- Engine glow, speed and entry effects ----

double Ratio(double value, double maximum) { return maximum != 0 ? value / maximum : 0; }

void SetGlow(int effect, const char* name, double x, double y, double z, double w) {
  eng::SetVector4(kStaging, float(x), float(y), float(z), float(w));
  eng::SetEffectConstantVector(effect, name, kStaging);
}

void UpdateEngineGlow() {
  const double T = ShipThrust, A = AmbientLight;
  const double maxF = SpaceshipDefinition.MaxEnginePower, maxR = SpaceshipDefinition.MaxReversePower;
  const double s = A / 1020;
  if (T >= 0) {
    const double k = Ratio(T, maxF);
    eng::SetEffectConstantFloat(kMainGlow, "look_up_coordinate", float(k));
    const double c = T == 0 ? 0 : 0.5 + k / 2;
    SetGlow(kMainGlow, "colour", c, c, c, 0);
    SetGlow(kMainGlow, "saturation", s, s, s, 0);
    SetGlow(kRetroGlow, "colour", 0, 0, 0, 0);
    eng::SetEffectConstantFloat(kRetroGlow, "look_up_coordinate", 0);
  } else {
    SetGlow(kMainGlow, "colour", 0, 0, 0, 0);
    eng::SetEffectConstantFloat(kMainGlow, "look_up_coordinate", 0);
    SetGlow(kMainGlow, "saturation", s, s, s, 0);
    const double k = Ratio(-T, maxR);
    eng::SetEffectConstantFloat(kRetroGlow, "look_up_coordinate", float(k));
    const double c = 0.5 + k / 2;
    SetGlow(kRetroGlow, "colour", c, c, c, 0);
  }
  SetGlow(kRetroGlow, "saturation", s, s, s, 0);
  SetGlow(kEitherGlow, "colour", 1, 1, 1, 0);
  const double either = T == 0 ? 0 : T < 0 ? Ratio(-T, maxR) : Ratio(T, maxF);
  eng::SetEffectConstantFloat(kEitherGlow, "look_up_coordinate", float(either));
  SetGlow(kEitherGlow, "saturation", A / 255, A / 255, A / 255, 0);
}

void Show(int n) {
  if (eng::ObjectExists(n)) eng::ShowObject(n);
}
void Hide(int n) {
  if (eng::ObjectExists(n)) eng::HideObject(n);
}

void UpdateLightSpeedEffect() {
  const bool off = !SpaceshipOptions.speedOfLightEffect || ShipOnSurface || ShipHitByAsteroid || ShipFreeView ||
                   !(ShipSpeed > kLightSpeedEffectSpeed);
  if (off) {
    for (int n : {kGlowShell, kHaloShell, kFlameShellA, kFlameShellB}) Hide(n);
    SpeedOfLightEffectShown = 0;
    return;
  }
  Show(kGlowShell);
  Show(kHaloShell);
  UpdateLightSpeedGlow();
  UpdateLightSpeedHalo();
  Show(kFlameShellA);
  Show(kFlameShellB);
  UpdateShipSpeedFlames(0);
  SpeedOfLightEffectShown = 1;
}

// Step 7; true when the entry effect runs this frame.
bool UpdateEntryEffect() {
  const bool off = !SpaceshipOptions.atmosphericEffect || ShipOnSurface || ShipHitByAsteroid || !SystemEntered();
  if (!off) {
    const float S = ShipEntryStrength(AtmosphericEntryStrength, EntryFlameColour);
    AtmosphericEntryStrength = std::isfinite(S) ? S : 0;
    if (AtmosphericEntryStrength > 0.01f) {
      Show(kFlameShellA);
      Show(kFlameShellB);
      BrightenEntryFlameColour();
      UpdateShipSpeedFlames(1);
      EntryEffectShown = 1;
      return true;
    }
  }
  if (!SpeedOfLightEffectShown) {
    Hide(kFlameShellA);
    Hide(kFlameShellB);
  }
  Hide(kEntryShellA);
  Hide(kEntryShellB);
  if (ShipHeatHaze) eng::SetEffectConstantFloat(kEntryHaze, "Alpha", 0);
  EntryEffectShown = 0;
  return false;
}

}  // namespace

// ---- The light passes ----

void SetShipLightDirections() {
  const int n = LightCount();
  for (int i = 2; i <= n; ++i) {
    const BrightEntry& e = BrightList[i - 1];
    SetLightPosition(e.kind, e.index);
    SetDirection(Numbered("lightDir", i).c_str());
  }
}

void SetShipLightColors() {
  const double m = BrightRanked.magnitude;
  if (std::isfinite(m)) ShipReferenceMagnitude = ApproachValue(float(m * 25 / 100 + 7.5), ShipReferenceMagnitude, 25);
  const int n = LightCount();
  for (int i = 2; i <= n; ++i) {
    const BrightEntry& e = BrightList[i - 1];
    Colour c = LastColour(i);
    if (Empty(e.magnitude)) {
      c = {};
    } else {
      double F = 0;
      const double reference = e.kind == kTargetGalaxy ? 7.5 : double(ShipReferenceMagnitude);
      if (SourceColour(e.kind, e.index, e.magnitude, reference, c, F)) {
        int32_t boost[3];
        if (InsideBoost(e.kind, e.index, F, boost))
          for (int k = 0; k < 3; ++k) ShipAmbientBoost[k] = std::max(ShipAmbientBoost[k], boost[k]);
      }
    }
    KeepColour(i, c);
    SetOnMaterials(Numbered("lightColor", i).c_str(), c.r, c.g, c.b);
  }
}

// ---- UpdateShipLighting ----

void UpdateShipLighting() {
  const bool advanced = SpaceshipOptions.advancedLighting != 0;
  const int A = AmbientLight;
  int base[3] = {A, A, A};
  // Step 1.
  if (advanced) {
    RankBrightestStars();
    if (SystemEntered() || AsteroidsGameActive) CullOccludedShipLights();
    for (int32_t& b : ShipAmbientBoost) b = 0;
    SetLightPosition(BrightRanked.kind, BrightRanked.index);
  } else {
    PlaceBasicLight(base);
  }
  // Step 2.
  SetDirection("lightDir");
  if (advanced && LightCount() > 1) SetShipLightDirections();
  // Step 3.
  Colour c = LastColour(1);
  if (!advanced) {
    c = BasicColour();
  } else {
    double F = 0;
    if (SourceColour(BrightRanked.kind, BrightRanked.index, BrightRanked.magnitude, 7.5, c, F)) {
      ShipLightIntensity = float(F);
      int32_t boost[3];
      if (InsideBoost(BrightRanked.kind, BrightRanked.index, F, boost))
        for (int k = 0; k < 3; ++k) ShipAmbientBoost[k] = boost[k];
    }
  }
  // The list is ranked only for advanced lighting.
  if (advanced && Empty(BrightList[0].magnitude)) c = {};
  KeepColour(1, c);
  for (int k = 0; k < 3; ++k) ShipLightColour[k] = float((k == 0 ? c.r : k == 1 ? c.g : c.b) * 255);
  SetOnMaterials("lightColor", c.r, c.g, c.b);
  if (advanced && LightCount() > 1) SetShipLightColors();
  // Step 4.
  for (int32_t& b : ShipAmbientBoost) {
    if (NearGalaxyFlag && b < 1) b = 1;
    b = std::clamp(b, int32_t(0), int32_t(128));
  }
  SetShipAmbient(base[0] + ShipAmbientBoost[0], base[1] + ShipAmbientBoost[1], base[2] + ShipAmbientBoost[2]);
  // Steps 5 to 7.
  UpdateEngineGlow();
  UpdateLightSpeedEffect();
  UpdateEntryEffect();
  UpdateEngineSound();
  AnimateShipModel();
}

// ---- BrightenEntryFlameColour ----

void BrightenEntryFlameColour() {
  float* c = EntryFlameColour;
  const float r = c[0], g = c[1], b = c[2];
  const float reference = r > g && r >= b ? r : b > r && b > g ? b : g;
  const float add = 255 - reference;
  for (int k = 0; k < 3; ++k) c[k] += add;
}

// ---- AnimateShipModel ----

void AnimateShipModel() {
  const SpaceshipDefinitionRecord& d = SpaceshipDefinition;
  if (!d.ShipAnimationOn) return;
  const int64_t N = int64_t(ShipFrameCount);
  const double D = d.ShipAnimationSeconds < 1 ? 5.0 : double(d.ShipAnimationSeconds);
  if (FrameTime != ShipAnimLastTime) {
    ShipAnimLastTime = FrameTime;
    if (double(FrameTime - ShipAnimStart) > D * 1000) ShipAnimStart = FrameTime;
  }
  const double t = double(FrameTime - ShipAnimStart);
  const double stepped = std::trunc(std::trunc(t / (D * 1000) * double(N)) * (ShipTimeFactor + 1));
  // In 64 bits and bounded before it becomes a frame: a huge time factor overflows nothing.
  const double p = std::isfinite(stepped) ? stepped : 0;
  auto bounded = [](double v) { return int64_t(std::clamp(v, -9.0e15, 9.0e15)); };
  int64_t frame = 0;
  if (d.ShipAnimationOutAndBack) {
    if (!ShipAnimTrigger) return;
    const int64_t half = N / 2;
    if (ShipAnimPhase != 2) {
      frame = bounded(p);
      if (frame >= half - 1) {
        frame = half;
        ShipAnimPhase = 2;
        ShipAnimTrigger = 0;
      }
    } else {
      frame = bounded(p) + half;
      if (frame >= N - 1) {
        frame = N;
        ShipAnimPhase = 1;
        ShipAnimTrigger = 0;
      }
    }
  } else if (d.ShipAnimationLoop) {
    frame = bounded(p);
    if (N > 0 && frame > N) frame %= N;
  } else {
    if (!ShipAnimTrigger) return;
    frame = bounded(p);
    if (frame >= N - 1) {
      frame = N;
      ShipAnimTrigger = 0;
    }
  }
  if (eng::ObjectExists(ShipObject)) eng::SetObjectFrame(ShipObject, int(std::clamp<int64_t>(frame, 0, INT32_MAX)));
}
