// How deep the camera is in a nebula and how each shown nebula is shaded: inside a core the
// screen behind the nebula colours the view through the screen-colour quad, the stars thin
// out and the near plane comes in; the nebula that holds the camera dims every other one; the
// slices open up to equal sizes within one radius; the depth-of-field effects get their
// matrices and light.
//
// Contents
//   Background colour and the ship's light
//   The shading step
//   UpdateNebulaImmersion
//   SpreadNebulaSlices, SetNebulaShaderMatrices, ReleaseNebulaGlow
#include <algorithm>
#include <cmath>

#include "catalogue/catalogue.h"
#include "core/services/resource_plan.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "deepsky/deepsky.h"
#include "deepsky/nebulae.h"
#include "deepsky/state.h"
#include "effects/effects.h"
#include "flight/state.h"
#include "navigation/state.h"
#include "planets/state.h"
#include "platform/engine/engine.h"
#include "spaceship/state.h"
#include "stars/state.h"

namespace {

constexpr float kCoreNearRange = 1.4f;
constexpr int kCoreStarThreshold = 150;

double RadiusOf(int n) { return double(NebulaModelExtent[n]) * double(NebulaWork.sizeScale[n]); }
bool DepthSetExists(int n) { return eng::EffectExists(NebulaDepthEffect(n, 0)) != 0; }

template <class Visit>
void ForEachDepthEffect(int n, Visit visit) {
  ForEachNebulaSlice(n, [&](int, int k) {
    if (InDepthSet(k)) visit(NebulaDepthEffect(n, k));
  });
}

void SetInside(int n, bool inside) {
  if (!DepthSetExists(n)) return;
  ForEachDepthEffect(n, [&](int effect) { eng::SetEffectConstantBoolean(effect, "dentro", inside ? 1 : 0); });
}

// ---- Background colour and the ship's light ----

uint32_t SampleScreen() { return eng::PointColour(eng::Random(ViewWidth), eng::Random(ViewHeight)); }

int Channel(uint32_t colour, int c) {
  return c == 0 ? eng::RgbRed(colour) : c == 1 ? eng::RgbGreen(colour) : eng::RgbBlue(colour);
}

// Four points of the screen, and one more for each channel still bright, eased into the
// colour over 25 passes.
void SampleBackgroundColour() {
  float* colour = NebulaBackgroundColour;
  int sum[3] = {};
  for (int s = 0; s < 4; ++s) {
    const uint32_t p = SampleScreen();
    for (int c = 0; c < 3; ++c) sum[c] += Channel(p, c);
  }
  for (int c = 0; c < 3; ++c) colour[c] = ApproachValue(float(sum[c]) / 4, colour[c], 25);
  for (int c = 0; c < 3; ++c)
    if (colour[c] > 55) colour[c] = ApproachValue(float(Channel(SampleScreen(), c)), colour[c], 25);
  for (float& c : NebulaBackgroundColour)
    if (c < 1) c = 0;
}

// Half the colour over the view, and the sky's brightness.
void ShowBackgroundColour() {
  const float* c = NebulaBackgroundColour;
  eng::SetVector4(ColourVector, c[0] / 510, c[1] / 510, c[2] / 510, 0);
  eng::SetEffectConstantVector(ScreenColourQuadEffect, "BackgroundColor", ColourVector);
  BackgroundGlow = (c[0] + c[1] + c[2]) / 1530;
}

bool ShipTakesNebulaLight() {
  return SpaceshipModeActive && !RemnantEffectActive && EnteredSystemStar != kGalacticCentre;
}

void SetShipLight() {
  SetShipAmbient(AmbientLight + ShipAmbientBoost[0], AmbientLight + ShipAmbientBoost[1],
                 AmbientLight + ShipAmbientBoost[2]);
}

// The boost only rises here, towards a quarter of the colour.
void RaiseShipLight() {
  if (!ShipTakesNebulaLight()) return;
  for (int c = 0; c < 3; ++c)
    if (float(ShipAmbientBoost[c]) < NebulaBackgroundColour[c] / 4) ShipAmbientBoost[c] = int32_t(NebulaBackgroundColour[c] / 4);
  SetShipLight();
}

void PullInNearRange() {
  if (!(CameraNearRange > kCoreNearRange)) return;
  CameraNearRange = kCoreNearRange;
  NormalNearRange = kCoreNearRange;
  eng::SetCameraRange(0, kCoreNearRange, CameraFarRange);
}

// ---- The shading step ----

// Another nebula holds the camera, a bright object stands near the view centre, or the camera
// is deep in something.
bool Dimmed(int n) {
  return SceneGlowOwner != n && (SceneGlowLevel == 1.0f || BrightnessCompensation > 1 || InsideAtmosphereFactor > 0);
}

// The fade of the main object, the halo's brightness and, with the depth-of-field set, its
// material. The pass's own step leaves the material of a nebula that is not dimmed as the
// immersion's step set it.
void Shade(int n, bool fromImmersion) {
  const float b = InsideAtmosphereFactor, bc = BrightnessCompensation;
  const bool dimmed = Dimmed(n);
  const float dimming = b * (10 * b + 1) + bc;
  const float target = dimmed ? NebulaFadeBase / dimming : NebulaFadeBase;
  NebulaDraw.fade[n] = ApproachValue(target, NebulaDraw.fade[n], 25);
  eng::FadeObject(NebulaSliceObject(n, 0), NebulaDraw.fade[n]);
  if (!NebulaShadersOn()) return;
  const float limit = NebulaDraw.dofApplied[n] ? NebulaDofBrightLimit : NebulaBrightLimit;
  const float bright = dimmed ? limit / (10 * b + bc) : SceneGlowOwner == n ? limit : limit / bc;
  eng::SetEffectConstantFloat(NebulaHaloEffect(n), "BrightLimit", bright);
  if (!DepthSetExists(n) || (!fromImmersion && !dimmed)) return;
  const double d = std::sqrt(NebulaWork.distanceSq[n]);
  const double f = dimmed ? double(dimming) : 1.0;
  const double v = -3.0 * d * f * BodyScale /
                   (double(NebulaCatalog.size[n]) * double(NebulaDofDepthScale) * SceneScale * SceneScale);
  SetNebulaMaterial(n, float(v));
}

// ---- UpdateNebulaImmersion ----

void InCore(int n, double distanceSq, double radius, bool withinGlow) {
  SampleBackgroundColour();
  const double d = std::sqrt(distanceSq);
  const float b = std::clamp(float((100 - 100 * d / radius) / 100), 0.0f, 1.0f);
  InsideAtmosphereFactor = b;
  for (float& c : NebulaBackgroundColour) c *= std::min(b + 0.5f, 1.0f);
  ShowBackgroundColour();
  RaiseShipLight();
  PullInNearRange();
  NebulaDraw.insideVisited[n] = 1;
  if (!withinGlow) {  // an elongated nebula glows only within 0.6 R
    SetInside(n, false);
    EndNebulaImmersion();
    return;
  }
  if (DepthSetExists(n)) {
    SetInside(n, true);
    SetNebulaFocus(n, b);
    const int halo = NebulaHaloEffect(n);
    eng::SetEffectConstantFloat(halo, "MinLimit", 0.0f);
    eng::SetEffectConstantFloat(halo, "MaxLimit", 1.0f);
    eng::SetEffectConstantFloat(halo, "BrightLimit", NebulaDraw.dofApplied[n] ? NebulaDofBrightLimit : NebulaBrightLimit);
  }
  SceneGlowLevel = 1.0f;
  SceneGlowOwner = n;
  StarPointThreshold = kCoreStarThreshold;
  if (CameraMode == 2 && SelectedObject.index == ArrivedTarget && SelectedObject.index == n &&
      SelectedObject.kind == kTargetNebula)
    MarkExplored();
}

// The colour fades out two steps a pass; the way out ends when it is gone or another nebula
// has taken the camera.
void WayOut(int n) {
  float* colour = NebulaBackgroundColour;
  for (int c = 0; c < 3; ++c) colour[c] = ApproachValue(0, colour[c], 25);
  if (colour[0] > 0 || colour[1] > 0 || colour[2] > 0)
    for (int c = 0; c < 3; ++c) colour[c] = ApproachValue(0, colour[c], 25);
  for (int c = 0; c < 3; ++c)
    if (colour[c] < 1) colour[c] = 0;
  ShowBackgroundColour();
  RaiseShipLight();
  PullInNearRange();
  if (NebulaDraw.wasShown[n] == 1 && SceneGlowOwner == n) {
    SetInside(n, false);
    EndNebulaImmersion();
  }
  const bool gone = colour[0] == 0 && colour[1] == 0 && colour[2] == 0;
  const bool taken = SceneGlowLevel == 1.0f && SceneGlowOwner >= 0 && SceneGlowOwner != n;
  if (!gone && !taken) return;
  NebulaDraw.insideVisited[n] = 0;
  eng::SetVector4(ColourVector, 0, 0, 0, 0);
  eng::SetEffectConstantVector(ScreenColourQuadEffect, "BackgroundColor", ColourVector);
  BackgroundGlow = 0;
  if (ShipTakesNebulaLight()) SetShipLight();
}

}  // namespace

void UpdateNebulaImmersion() {
  const int n = ItemCursor;
  if (n < 0 || n >= kNebulaCount) return;
  auto& w = NebulaWork;
  const double distanceSq = w.distanceSq[n], radius = RadiusOf(n);
  if (!(radius > 0)) return;
  const bool elongated = NebulaDetail.shape[n] == 3;
  NebulaDraw.insideCore[n] = 0.95 * radius * (0.95 * radius) > distanceSq ? 1 : 0;
  w.depthFactor[n] = 4 * radius * radius > distanceSq ? float(std::sqrt(distanceSq) / radius) : 2.0f;
  if (NebulaDraw.insideCore[n]) {
    const double glow = (elongated ? 0.6 : 0.95) * radius;
    InCore(n, distanceSq, radius, glow * glow > distanceSq);
    Shade(n, true);
    return;
  }
  if (NebulaDraw.insideVisited[n]) WayOut(n);
  const double outer = (elongated ? 0.6 : 1.0) * radius;
  if (outer * outer > distanceSq) return;
  if (NebulaShadersOn()) {
    const bool exists = DepthSetExists(n), applied = NebulaDraw.dofApplied[n];
    const int halo = NebulaHaloEffect(n);
    if (exists && applied) eng::SetEffectConstantFloat(halo, "BrightLimit", NebulaDofBrightLimit / BrightnessCompensation);
    if (!exists && !applied) eng::SetEffectConstantFloat(halo, "BrightLimit", NebulaBrightLimit / BrightnessCompensation);
  }
  if (ImmersedIn(n)) EndNebulaImmersion();
  Shade(n, true);
}

void ShadeNebula() {
  const int n = ItemCursor;
  if (n >= 0 && n < kNebulaCount) Shade(n, false);
}

// ---- SpreadNebulaSlices, SetNebulaShaderMatrices, ReleaseNebulaGlow ----

// From the loaded 2 %-a-slice steps at two radii to one size for all within one radius: up
// close the steps would show as streaks out from the centre.
void SpreadNebulaSlices() {
  const int n = ItemCursor;
  if (n < 0 || n >= kNebulaCount || !NebulaShadersOn()) return;
  const auto& w = NebulaWork;
  const float f = w.depthFactor[n];
  if (!(f < 2.0f)) return;
  ForEachNebulaSlice(n, [&](int o, int k) {
    const float s = f < 1 ? w.sizeScale[n] * 100
                          : (2 - f) * w.sizeScale[n] * 100 + float(100 - 2 * k) * w.sliceScale[n][k] * (f - 1);
    eng::ScaleObject(o, s, s, s);
  });
}

void SetNebulaShaderMatrices() {
  const int n = ItemCursor;
  if (n < 0 || n >= kNebulaCount) return;
  const auto& c = NebulaCatalog;
  const auto& d = NebulaDetail;
  // A point R + distance² behind the camera along its view: worked out in double, the
  // camera untouched (moving it back and forth in float would not bring it back).
  const double l = RadiusOf(n) + NebulaWork.distanceSq[n];
  const double cx = double(eng::CameraPositionX(0)) - l * double(eng::CameraLookX(0));
  const double cy = double(eng::CameraPositionY(0)) - l * double(eng::CameraLookY(0));
  const double cz = double(eng::CameraPositionZ(0)) - l * double(eng::CameraLookZ(0));

  const int worldView = NebulaWorldViewMatrices.Number(n), world = NebulaWorldMatrices.Number(n);
  const int projection = NebulaProjectionMatrices.Number(n), view = CameraMatrices.Number(1);
  const int turn = WorkMatrices.Number(2), aroundZ = WorkMatrices.Number(3), aroundY = WorkMatrices.Number(4),
            aroundX = WorkMatrices.Number(5), place = WorkMatrices.Number(6);
  const int axis = ScratchVectors.Number(6);
  constexpr float r = 3.14159f / 180;
  auto rotations = [&](float ax, float ay, float az) {
    eng::SetVector3(axis, 1, 0, 0);
    eng::BuildRotationAxisMatrix(aroundX, axis, ax * r);
    eng::SetVector3(axis, 0, 1, 0);
    eng::BuildRotationAxisMatrix(aroundY, axis, ay * r);
    eng::SetVector3(axis, 0, 0, 1);
    eng::BuildRotationAxisMatrix(aroundZ, axis, az * r);
  };
  eng::GetProjectionMatrix(projection);
  rotations(d.startAngleX[n], d.startAngleY[n], d.startAngleZ[n]);
  eng::MultiplyMatrix(turn, aroundX, aroundY);
  eng::MultiplyMatrix(turn, turn, aroundZ);
  const float s = NebulaWork.sizeScale[n];
  if (d.shape[n] == 3)
    eng::ScaleMatrix(world, 1.5f * s, 0.5f * s, s);
  else
    eng::ScaleMatrix(world, s, s, s);
  eng::MultiplyMatrix(world, world, turn);
  eng::TranslateMatrix(place, float(c.x[n]), float(c.y[n]), float(c.z[n]));
  eng::MultiplyMatrix(world, world, place);
  eng::MultiplyMatrix(worldView, world, view);
  ForEachDepthEffect(n, [&](int effect) { eng::SetEffectConstantMatrix(effect, "matWorldView", worldView); });
  eng::MultiplyMatrix(worldView, worldView, projection);
  ForEachDepthEffect(n, [&](int effect) { eng::SetEffectConstantMatrix(effect, "matWorldViewProj", worldView); });
  rotations(360 - d.startAngleX[n], 360 - d.startAngleY[n], 360 - d.startAngleZ[n]);
  eng::MultiplyMatrix(turn, aroundZ, aroundY);
  eng::MultiplyMatrix(turn, turn, aroundX);
  const int light = NebulaLightVectors.Number(n);
  if (SceneGlowLevel == 1.0f)
    eng::SetVector4(light, float(cx), float(cy), float(cz), 0);
  else
    eng::SetVector4(light, float(c.x[n]), float(c.y[n]), float(c.z[n]), 0);
  eng::TransformVectorCoordinates4(light, light, turn);
  ForEachDepthEffect(n, [&](int effect) { eng::SetEffectConstantVector(effect, "lightPos", light); });
}

void ReleaseNebulaGlow() {
  eng::SetVector4(ColourVector, 0, 0, 0, 0);
  eng::SetEffectConstantVector(ScreenColourQuadEffect, "BackgroundColor", ColourVector);
  // The thinned stars and the depth go with the glow of a nebula core; the colour is not
  // brought back by a way out finished once the nebulae are on again.
  if (SceneGlowOwner >= 0 && SceneGlowOwner < kNebulaCount) {
    StarPointThreshold = 1;
    InsideAtmosphereFactor = 0;
  }
  for (float& c : NebulaBackgroundColour) c = 0;
  for (int32_t& visited : NebulaDraw.insideVisited) visited = 0;
  BackgroundGlow = 0;
  SceneGlowLevel = 0;
  SceneGlowOwner = -1;
}
