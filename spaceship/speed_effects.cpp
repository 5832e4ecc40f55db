// The speed effects around the ship: near light speed a glow sphere about the camera, a flame
// halo opening along the flight and two stretched flame shells; on atmospheric entry the same
// shells burn in the body's colour with two more and, with the heat haze on, a haze shell.
// Every object is made on the first call that needs it.
//
// The flame model's length lies along x in the original's axes, which the engine's pivot turns
// onto z before it scales: a stretch's first axis is therefore applied as the engine's z scale.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "core/services/resource_plan.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "platform/engine/effects.h"
#include "platform/engine/files.h"
#include "platform/engine/images.h"
#include "platform/engine/objects.h"
#include "platform/engine/vecmat.h"
#include "spaceship/engine_flames.h"
#include "spaceship/lighting.h"
#include "spaceship/ship_model.h"
#include "spaceship/spaceship.h"
#include "spaceship/state.h"

namespace {

constexpr double kLightKmS = 299792.458;
// Single-precision values near 300000 are 1/32 apart, so 299792.458 rounds to 299792.46875. The
// limit is tested against the double in SpeedOfLightFade and against this value in
// AtmosphericEntry.
constexpr float kLightKmSFloat = 299792.46875f;  // the divisor, in single precision

constexpr int kGlowSphere = 550331, kHalo = 550332, kSpeedShell = 550334, kSpeedShellInverted = 550335;
constexpr int kEntryShell = 550336, kEntryShellInverted = 550337, kEntryHazeShell = 550338;
constexpr int kGlowEffect = 63210, kHaloEffect = 63211, kSpeedEffect = 63213, kSpeedEffectInverted = 63214;
constexpr int kEntryEffect = 63215, kEntryEffectInverted = 63216, kEntryHazeEffect = 63217;

int HaloImage() { return ShipSpeedImages.Number(0); }     // 549849
int WhiteRamp() { return ShipSpeedImages.Number(1); }     // 549850
int FlameImage() { return ShipGaugeImages.Number(3); }    // 550004
int SpeedRamp() { return ShipMoreImages.Number(0); }      // 550016

void LoadRamps() {
  LoadPackImageOnce("dat0001\\dat60102.orv", "dat0001\\bitmap15.bmp", 0, "dat0001\\color_ramp1024x1_SoL.bmp", SpeedRamp(), 0);
  LoadPackImageOnce("dat0001\\dat60103.orv", "dat0001\\bitmap15.bmp", 0, "dat0001\\color_ramp_allwhite.jpg", WhiteRamp(), 0);
}

// The caller passes the image number because the same flame picture is kept under two: one for the
// halo, one for the speed and entry shells.
void LoadFlameImage(int image) {
  LoadPackImageOnce("dat0001\\dat60082.orv", "dat0001\\bitmap15.bmp", 0, "dat0001\\thrust_base_flame_tex4_1024_compo2_bw.jpg", image, TextureFlag);
}

// Vector 23 is scratch space, overwritten by each call and handed to the effect at once, so
// nothing may rely on its contents afterwards.
void Colour(int effect, float r, float g, float b) {
  eng::SetVector4(23, r, g, b, 0);
  eng::SetEffectConstantVector(effect, "colour", 23);
}

// The body's colour runs from 0 to 255 and the effects take 0 to 1: 255, 128, 0 becomes 1, 0.502,
// 0.
void EntryColour(int effect) {
  const float* c = EntryFlameColour;
  Colour(effect, c[0] / 255, c[1] / 255, c[2] / 255);
}

void Show(int object) {
  eng::ShowObject(object);
  eng::IncludeObject(object);
}

void Hide(int object) {
  eng::HideObject(object);
  eng::ExcludeObject(object);
}

// A NaN or infinite value goes to the effect as 0, so a broken speed or size cannot reach the
// shader.
void Float(int effect, const char* name, float value) {
  eng::SetEffectConstantFloat(effect, name, std::isfinite(value) ? value : 0);
}

float ShipSpeedKmS() { return std::isfinite(ShipSpeed) ? float(ShipSpeed) : 0; }

float LargestShipSize() { return std::max({ShipSizeX, ShipSizeY, ShipSize, 0.0f}); }

// The flame model with the cones 1 and 2 and the glow square gone (the outer cone stays), turned
// to open forwards; false when the model could not be had.
bool LoadOpenShell(int object) {
  LoadFlameModel(object);
  if (!eng::ObjectExists(object)) return false;
  // Each removal lowers the limb count, so the loop below asks for it again before each one. A
  // model of 5 limbs loses 4, 2 and 1 and keeps 0 and 3; a shorter model loses only those it has.
  const int limbs = eng::ObjectLimbCount(object);
  if (limbs > 4) eng::HideLimb(object, 4);
  // From the highest number down, so the lower limbs keep theirs.
  for (int limb : {4, 2, 1})
    if (limb < eng::ObjectLimbCount(object)) eng::RemoveLimb(object, limb);
  eng::YRotateObject(object, 90);
  eng::XRotateObject(object, 180);
  // Fixing the pivot bakes the two turns into the model. PointObject later sets the object's
  // rotation outright and would otherwise undo them.
  eng::FixObjectPivot(object);
  eng::SetObjectSpecular(object, 0);
  // With culling off both faces are drawn, so the shell stays visible from inside; the halo, for
  // one, is centred on the camera.
  eng::SetObjectCull(object, 0);
  eng::SetObjectLight(object, 0);
  eng::SetObjectAmbient(object, 0);
  eng::GhostObjectOn(object);
  eng::SetObjectLateRenderOn(object);
  return true;
}

// 1.5 x the largest ship size over the model's own size, 0 when either is not above 0.
float ShellFactor(int object) {
  // A ship of size 20 and a model of size 10 give 1.5 x 20 / 10 = 3. The zero result for a missing
  // size avoids a division by 0 and scales the shell to nothing.
  const float model = eng::ObjectSize(object, 0);
  const float f = model > 0 ? 1.5f * LargestShipSize() / model : 0;
  return std::isfinite(f) ? f : 0;
}

// The stretch (raw x along the flame, y, z) as the engine's scales.
void ScaleStretched(int object, float f, const float (&stretch)[3]) {
  // With f = 2 and the stretch {150, 100, 100} the scales are 200, 200 and 300, so the shell is
  // drawn out by half again along the flight.
  eng::ScaleObject(object, f * stretch[2], f * stretch[1], f * stretch[0]);
}

// A new shell starts white with fade 0; the fade is raised only once the update has worked out the
// speed or entry strength.
void FlameConstantsZero(int effect) {
  Colour(effect, 1, 1, 1);
  for (const char* name : {"fade", "look_up_coordinate", "offset_UV"}) eng::SetEffectConstantFloat(effect, name, 0);
}

// Does nothing for an object that exists, so the scale is worked out only when a shell is made.
// kSpeedShell must be made first: its creation sets SpeedShellScale, which the other three shells
// read here and at each later rescaling.
void MakeSpeedShell(int object, int effect, int pack, const char* placeholder, bool inverted, int secondStage) {
  if (eng::ObjectExists(object)) return;
  if (!LoadOpenShell(object)) return;
  // A second half turn about x cancels the one in LoadOpenShell, so this shell faces the opposite
  // way.
  if (inverted) {
    eng::XRotateObject(object, 180);
    eng::FixObjectPivot(object);
  }
  eng::TextureObjectStage(object, 0, FlameImage());
  eng::TextureObjectStage(object, 1, secondStage);
  if (object == kSpeedShell) SpeedShellScale = ShellFactor(object);
  const float F = SpeedShellScale;
  if (object == kEntryShell || object == kEntryShellInverted)
    eng::ScaleObject(object, 100 * F, 100 * F, 100 * F);
  else
    ScaleStretched(object, F, {150, 100, 100});
  LoadShipPackEffect(pack, placeholder, effect);
  FlameConstantsZero(effect);
  if (eng::EffectExists(effect)) eng::SetObjectEffect(object, effect);
  eng::SetAlphaMappingOn(object, 30);
}

void MakeEntryHazeShell() {
  // The effect is tested apart from the object, as either can be there without the other. Alpha 0
  // keeps the haze unseen until AtmosphericEntry writes a strength.
  if (!eng::EffectExists(kEntryHazeEffect)) {
    LoadShipPackEffect(60108, "dat0001\\bitmap14.bmp", kEntryHazeEffect);
    eng::SetEffectConstantFloat(kEntryHazeEffect, "Alpha", 0);
  }
  if (eng::ObjectExists(kEntryHazeShell)) return;
  LoadFlameModel(kEntryHazeShell);
  const int o = kEntryHazeShell;
  if (!eng::ObjectExists(o)) return;
  // Only limb 4 goes here; the inner cones that LoadOpenShell removes stay. The half turn about x
  // is left out too, so this shell faces the same way as the inverted ones.
  if (eng::ObjectLimbCount(o) > 4) {
    eng::HideLimb(o, 4);
    eng::RemoveLimb(o, 4);
  }
  eng::YRotateObject(o, 90);
  eng::FixObjectPivot(o);
  DressHazeObject(o, kEntryHazeEffect);
  if (!HazeCameraMade) LoadHeatHaze(o, 1, 0);
  for (int stage = 0; stage < 3; ++stage) eng::TextureObjectStage(o, stage, ShipMoreImages.Number(4 + stage));
  eng::SetAlphaMappingOn(o, 30);
}

// x eases towards t: at once within the tolerance, else by the frames since the last easing
// step (steps below 1 count as 1), else it stays.
float Ease(float x, float t, float tolerance) {
  // Reads SpeedFlameClock without moving it. Only EaseStretch moves it, so the eases before it in
  // an update all measure the same elapsed time.
  if (std::fabs(x - t) <= tolerance) return t;
  if (FrameTime > SpeedFlameClock) return ApproachValue(t, x, float(FrameTime - SpeedFlameClock) / 1000);
  return x;
}

// The stretch eased to the goal; at once when `snap` or when its x is within 0.1 of the goal.
void EaseStretch(const float (&goal)[3], bool snap) {
  float* s = SpeedShellStretch;
  // Only x is tested, and y and z follow it. Between the two goals used, {150, 100, 100} and {125,
  // 125, 125}, each axis has 25 to travel, so they arrive together.
  if (snap || std::fabs(s[0] - goal[0]) <= 0.1f) {
    std::copy(goal, goal + 3, s);
    return;
  }
  for (int k = 0; k < 3; ++k) s[k] = Ease(s[k], goal[k], 0);
  // Must come after the other eases of the update: once the clock is at FrameTime, Ease sees no
  // time gone by and returns its value unchanged.
  SpeedFlameClock = int32_t(FrameTime);
}

void PointAlongFlight(int object) {
  // The free view's offset is added so that the shells surround the ship where it is drawn. The
  // velocity only gives the direction to point in.
  const Vector3d p = {ShipFreeViewOffset.x + ShipPosition.x, ShipFreeViewOffset.y + ShipPosition.y,
                      ShipFreeViewOffset.z + ShipPosition.z};
  eng::PositionObject(object, float(p.x), float(p.y), float(p.z));
  eng::PointObject(object, float(p.x + ShipVelocity.x), float(p.y + ShipVelocity.y), float(p.z + ShipVelocity.z));
}

void NearLightSpeed(float v, float length) {
  const float f = SpeedOfLightFade(v);
  Float(kSpeedEffect, "fade", f);
  Float(kSpeedEffectInverted, "fade", f);
  // While the entry effect is shown too, the size factor, pull-back and stretch are left to
  // AtmosphericEntry; otherwise both would pull the same shared values towards different goals in
  // one frame.
  if (!EntryEffectShown) SpeedShellSizeFactor = Ease(SpeedShellSizeFactor, 0.9f, 0.001f);
  Float(kSpeedEffect, "object_size", SpeedShellSizeFactor * length);
  Float(kSpeedEffectInverted, "object_size", SpeedShellSizeFactor * length);
  // Grows with speed and stops at 0.5, reached at 250000 km/s. At 150000 km/s it is 0.3, and the
  // inverted shell gets 0.15.
  const float scroll = std::min(0.5f, v / 500000);
  Float(kSpeedEffect, "offset_UV", scroll);
  Float(kSpeedEffectInverted, "offset_UV", scroll / 2);
  Colour(kSpeedEffect, 1, 1, 1);
  Colour(kSpeedEffectInverted, 1, 1, 1);
  // AtmosphericEntry shows these again, so when both kinds run in a frame, kind 1 has to come
  // after kind 0.
  Hide(kEntryShell);
  Hide(kEntryShellInverted);
  if (!EntryEffectShown) SpeedShellPullBack = Ease(SpeedShellPullBack, 0, 0.001f);
  for (int o : {kSpeedShell, kSpeedShellInverted}) eng::MoveObject(o, -SpeedShellPullBack * length);
  if (!EntryEffectShown) EaseStretch({150, 100, 100}, false);
  for (int o : {kSpeedShell, kSpeedShellInverted}) ScaleStretched(o, SpeedShellScale, SpeedShellStretch);
}

void AtmosphericEntry(float v, float length) {
  float s = std::isfinite(AtmosphericEntryStrength) ? std::clamp(AtmosphericEntryStrength, 0.0f, 1.0f) : 0;
  // The effect starts gently.
  if (PreviousEntryStrength < 0.01f && s > 0.1f) s = 0.1f;
  EntryScroll += s / 1000;
  // Keeps the limited strength, so the limit lasts one update: a jump from 0 to 0.6 is drawn as
  // 0.1, then as 0.6.
  PreviousEntryStrength = s;
  // With the light-speed effect also shown, the shared shells keep the fade that NearLightSpeed
  // gave them.
  if (!SpeedOfLightEffectShown) {
    Float(kSpeedEffect, "fade", s);
    Float(kSpeedEffectInverted, "fade", s);
  }
  Float(kSpeedEffect, "offset_UV", EntryScroll);
  Float(kSpeedEffectInverted, "offset_UV", EntryScroll);
  SpeedShellSizeFactor = Ease(SpeedShellSizeFactor, 0.01f, 0.0001f);
  Float(kSpeedEffect, "object_size", SpeedShellSizeFactor * length);
  Float(kSpeedEffectInverted, "object_size", SpeedShellSizeFactor * length);
  EntryColour(kSpeedEffect);
  EntryColour(kSpeedEffectInverted);
  for (int o : {kEntryShell, kEntryShellInverted}) {
    Show(o);
    PointAlongFlight(o);
  }
  float entryFade = s;
  if (SpeedOfLightEffectShown) {
    const float c = kLightKmSFloat;
    // The two branches meet at about 0.6664 at the speed of light. Below it the fade climbs
    // (200000 km/s gives 0.334); above it the divisor grows a hundred times faster than the speed,
    // so 600000 km/s gives only about 0.016.
    entryFade = v < c ? (v - 100000) / c : (v - 100000) / ((v - c) * 100 + c);
  }
  for (int e : {kEntryEffect, kEntryEffectInverted}) {
    Float(e, "fade", entryFade);
    Float(e, "object_size", 0.015f * length);
    Float(e, "offset_UV", EntryScroll);
    EntryColour(e);
  }
  float& p = SpeedShellPullBack;
  // Entry alone takes its pull-back of half a length at once; beside the light-speed effect it
  // eases there, so the shells do not jump.
  if (!SpeedOfLightEffectShown || std::fabs(p - 0.5f) <= 0.001f)
    p = 0.5f;
  else
    p = Ease(p, 0.5f, 0);
  for (int o : {kSpeedShell, kSpeedShellInverted}) eng::MoveObject(o, -p * length);
  for (int o : {kEntryShell, kEntryShellInverted}) eng::MoveObject(o, -0.5f * length);
  EaseStretch({125, 125, 125}, !SpeedOfLightEffectShown);
  const float F = SpeedShellScale;
  for (int o : {kSpeedShell, kSpeedShellInverted}) ScaleStretched(o, F, SpeedShellStretch);
  for (int o : {kEntryShell, kEntryShellInverted}) eng::ScaleObject(o, 125 * F, 125 * F, 125 * F);
  if (ShipHeatHaze && eng::ObjectExists(kEntryHazeShell)) {
    PointAlongFlight(kEntryHazeShell);
    eng::MoveObject(kEntryHazeShell, -p * length);
    ScaleStretched(kEntryHazeShell, F, SpeedShellStretch);
    // Twice the strength, capped at 0.75 from a strength of 0.375 on; 0.2 gives 0.4. The haze
    // scrolls at s / 10, a hundred times the flames' rate.
    HazeAlpha = std::min(0.75f, 2 * s);
    HazeOffset += s / 10;
    Float(kEntryHazeEffect, "Alpha", HazeAlpha);
    Float(kEntryHazeEffect, "OffsetY", HazeOffset);
  }
}

}  // namespace

float SpeedOfLightFade(double v) {
  if (!std::isfinite(v)) return 0;
  // Past the speed of light the numerator is held, so the fade stops rising. At 200000 km/s it is
  // 0.334; below 100000 km/s it would be negative, which the next line turns into 0.
  const double f = v < kLightKmS ? (v - 100000) / kLightKmSFloat : (kLightKmS - 100000) / kLightKmSFloat;
  return float(std::max(0.0, f));
}

int SetObjectCameraMask(int object, int mask) {
  // The record is touched only after this test, so a shell whose model failed to load is skipped.
  if (!eng::ObjectExists(object)) return 0;
  eng::ObjectRecord(object).cameraMask = uint32_t(mask);
  return 1;
}

void UpdateLightSpeedGlow() {
  LoadRamps();
  const int o = kGlowSphere;
  if (!eng::ObjectExists(o)) {
    eng::MakeObjectSphere(o, DisplayAspect * 100, 20, 20);
    eng::YRotateObject(o, 180);
    eng::FixObjectPivot(o);
    // The camera sits at the sphere's centre, so its inner faces must be drawn.
    eng::SetObjectCull(o, 0);
    eng::SetObjectLight(o, 0);
    eng::SetObjectAmbient(o, 0);
    eng::GhostObjectOn(o);
    eng::SetObjectLateRenderOn(o);
    LoadShipPackEffect(60104, "dat0001\\bitmap14.bmp", kGlowEffect);
    Colour(kGlowEffect, 1, 1, 1);
    eng::SetEffectConstantFloat(kGlowEffect, "fade", 1);
    Float(kGlowEffect, "object_size", 0.5f * eng::ObjectSizeZ(o, 1));
    eng::TextureObjectStage(o, 0, WhiteRamp());
    eng::TextureObjectStage(o, 1, SpeedRamp());
    if (eng::EffectExists(kGlowEffect)) eng::SetObjectEffect(o, kGlowEffect);
  }
  const float v = ShipSpeedKmS();
  eng::PositionObject(o, 0, 0, 0);
  eng::PointObject(o, float(ShipVelocity.x), float(ShipVelocity.y), float(ShipVelocity.z));
  Float(kGlowEffect, "fade", SpeedOfLightFade(v));
  // Proportional to speed up to the cap of 82: a sphere 160 deep gives 80 at the speed of light
  // and about 40 at 150000 km/s.
  Float(kGlowEffect, "object_size", std::min(82.0f, 0.5f * eng::ObjectSizeZ(o, 1) * v / kLightKmSFloat));
}

void UpdateLightSpeedHalo() {
  LoadFlameImage(HaloImage());
  LoadRamps();
  LoadShipPackEffect(60105, "dat0001\\bitmap14.bmp", kHaloEffect);
  const int o = kHalo;
  if (!eng::ObjectExists(o)) {
    // Without the model nothing is set up or placed, and the next call tries again.
    if (!LoadOpenShell(o)) return;
    eng::TextureObjectStage(o, 0, HaloImage());
    eng::TextureObjectStage(o, 1, WhiteRamp());
    // Kept local: SpeedShellScale belongs to the speed and entry shells.
    const float g = ShellFactor(o);
    ScaleStretched(o, g, {150, 100, 100});
    FlameConstantsZero(kHaloEffect);
    if (eng::EffectExists(kHaloEffect)) eng::SetObjectEffect(o, kHaloEffect);
    eng::SetAlphaMappingOn(o, 30);
  }
  const float v = ShipSpeedKmS();
  eng::PositionObject(o, 0, 0, 0);
  eng::PointObject(o, float(ShipVelocity.x), float(ShipVelocity.y), float(ShipVelocity.z));
  Float(kHaloEffect, "fade", SpeedOfLightFade(v));
  Float(kHaloEffect, "object_size", 0.9f * eng::ObjectSizeZ(o, 1));
  Float(kHaloEffect, "offset_UV", std::min(0.5f, v / 500000));
}

void UpdateShipSpeedFlames(int kind) {
  LoadFlameImage(FlameImage());
  LoadRamps();
  MakeSpeedShell(kSpeedShell, kSpeedEffect, 60106, "dat0001\\bitmap14.bmp", false, WhiteRamp());
  MakeSpeedShell(kSpeedShellInverted, kSpeedEffectInverted, 60105, "dat0001\\bitmap14.bmp", true, WhiteRamp());
  if (kind == 1) {
    MakeSpeedShell(kEntryShell, kEntryEffect, 60083, "dat0001\\bitmap6.bmp", false, WhiteRamp());
    MakeSpeedShell(kEntryShellInverted, kEntryEffectInverted, 60107, "dat0001\\bitmap14.bmp", true, WhiteRamp());
    if (ShipHeatHaze) {
      MakeEntryHazeShell();
      // Mask 256 is bit 8, camera 8, used while bloom is on and loaded; mask 1 is camera 0.
      // Neither includes camera 1, whose picture the haze uses.
      SetObjectCameraMask(kEntryHazeShell, BloomOn && BloomLoaded ? 256 : 1);
    }
  }
  // Placed afresh on every call, because the steps below move the shells back relative to where
  // they stand; without this the pull-back would add up.
  for (int o : {kSpeedShell, kSpeedShellInverted}) PointAlongFlight(o);
  // Measured before this call rescales the shell, so it reflects the stretch left by the previous
  // update, or by its creation. A missing shell gives 0.
  const float length = eng::ObjectExists(kSpeedShell) ? eng::ObjectSizeZ(kSpeedShell, 1) : 0;
  SpeedShellLength = length;
  if (kind == 0)
    NearLightSpeed(ShipSpeedKmS(), length);
  else if (kind == 1)
    AtmosphericEntry(ShipSpeedKmS(), length);
}
