// The cockpit gauges, made hidden with the ship: two cones about the ship, three gyroscopes,
// the bars of the turning rates, speed, thrust and fuel with their frames, the gravity cone,
// two arrows and the two anchors the navigation overlay reads. Their ramps and effects stay
// loaded for the rest of the run.
#include <cstdio>

#include "core/services/resource_plan.h"
#include "core/services/services.h"
#include "platform/engine/effects.h"
#include "platform/engine/files.h"
#include "platform/engine/images.h"
#include "platform/engine/objects.h"
#include "platform/engine/vecmat.h"
#include "spaceship/ship_model.h"
#include "spaceship/state.h"

namespace {

constexpr float kStartFade = 0.2f;

int Gauge(int i) { return ShipGaugeObjects.Number(i); }

// Gauge image 550001 + i from its pack, when the number is free.
struct Ramp {
  int image;  // index in ShipGaugeImages
  int pack;
  const char* placeholder;
  const char* file;
};
const Ramp kRamps[] = {
    {0, 60066, "dat0001\\bitmap13.bmp", "dat0001\\color_ramp1024x1_1a.jpg"},
    {1, 60068, "dat0001\\bitmap13.bmp", "dat0001\\proximity_color_ramp1024x1_1.bmp"},
    {4, 60071, "dat0001\\bitmap13.bmp", "dat0001\\Hud_turn_color_blue_ramp_128x1-2.bmp"},
    {5, 60072, "dat0001\\bitmap13.bmp", "dat0001\\Hud_pitch_color_orange_ramp_128x1.bmp"},
    {6, 60073, "dat0001\\bitmap15.bmp", "dat0001\\Hud_roll_color_green_ramp_128x1.bmp"},
    {7, 60074, "dat0001\\bitmap15.bmp", "dat0001\\hud_speed_color_ramp1024x1_1b.bmp"},
    {8, 60075, "dat0001\\bitmap15.bmp", "dat0001\\hud_engine_color_ramp2_128x1.bmp"},
    {9, 60076, "dat0001\\bitmap15.bmp", "dat0001\\Hud_fuel_color_green_ramp_128x1.bmp"},
    {10, 60077, "dat0001\\bitmap15.bmp", "dat0001\\hud_grav_pull_color_ramp_128x1.bmp"},
    {11, 60078, "dat0001\\bitmap15.bmp", "dat0001\\Hud_vector_nearest_color_white_32x1.bmp"},
    {12, 60079, "dat0001\\bitmap15.bmp", "dat0001\\Hud_vector_earth_color_blue_32x1.bmp"},
};

int RampImage(int index) {
  const int image = ShipGaugeImages.Number(index);
  if (eng::ImageExists(image)) return image;
  for (const Ramp& r : kRamps) {
    if (r.image != index) continue;
    char pack[32];
    std::snprintf(pack, sizeof pack, "dat0001\\dat%d.orv", r.pack);
    OpenPack(pack, 1);
    PackSkip(r.placeholder);
    PackLoadImage(r.file, image, 0);
    eng::CloseFile(1);
  }
  return image;
}

// Effect 63200 + i ("MOD 3d OBJECT Stars-fade_texture_lookup_1d.fx"), its constants set anew.
int LookupEffect(int index) {
  const int effect = ShipGaugeEffects.Number(index);
  LoadShipPackEffect(60067, "dat0001\\bitmap14.bmp", effect);
  eng::SetVector4(23, 1, 1, 1, 0);
  eng::SetEffectConstantVector(effect, "colour", 23);
  eng::SetEffectConstantFloat(effect, "fade", kStartFade);
  eng::SetEffectConstantFloat(effect, "look_up_coordinate", 0);
  return effect;
}

// Double-sided, unlit, without ambient light, ghosted, drawn late and hidden; textured with the
// ramp and, with an index of 0 or more, drawn with the effect.
void Finish(int object, int rampIndex, int effectIndex) {
  if (!eng::ObjectExists(object)) return;
  eng::SetObjectCull(object, 0);
  eng::SetObjectLight(object, 0);
  eng::SetObjectAmbient(object, 0);
  eng::GhostObjectOn(object);
  eng::SetObjectLateRenderOn(object);
  const int image = RampImage(rampIndex);
  if (eng::ImageExists(image)) eng::TextureObject(object, image);
  if (effectIndex >= 0) {
    const int effect = LookupEffect(effectIndex);
    if (eng::EffectExists(effect)) eng::SetObjectEffect(object, effect);
  }
  eng::HideObject(object);
  eng::ExcludeObject(object);
}

void Cone(int object, float size) {
  eng::MakeObjectCone(object, size);
  eng::XRotateObject(object, 90);
  eng::FixObjectPivot(object);
  eng::SetObjectWireframe(object, 1);
}

// The gyroscope ring, turned about x (1) or y (2) or not at all (0), at 1 %.
void Gyroscope(int object, int turn) {
  OpenPack("dat0001\\dat60070.orv", 1);
  PackSkip("dat0001\\bitmap3.bmp");
  PackLoadObject("dat0001\\Giroscopio1.dbo", object);
  eng::CloseFile(1);
  if (!eng::ObjectExists(object)) return;
  if (turn == 1) eng::XRotateObject(object, 90);
  if (turn == 2) eng::YRotateObject(object, 90);
  if (turn != 0) eng::FixObjectPivot(object);
  eng::ScaleObject(object, 1, 1, 1);
}

}  // namespace

void MakeCockpitGauges() {
  Cone(Gauge(0), 100);
  Finish(Gauge(0), 0, 0);
  ShowLoadingProgress(50);
  Cone(Gauge(1), 100);
  Finish(Gauge(1), 1, 1);
  ShowLoadingProgress(60);
  const int turns[3] = {2, 1, 0};
  for (int k = 0; k < 3; ++k) {
    Gyroscope(Gauge(2 + k), turns[k]);
    Finish(Gauge(2 + k), 4 + k, 2 + k);
  }
  // Yaw, pitch and roll rates, speed, thrust and fuel: ramp and effect of each bar and frame.
  const int ramps[6] = {4, 5, 6, 7, 8, 9}, effects[6] = {2, 3, 4, 0, 6, 7};
  for (int k = 0; k < 6; ++k) {
    const int bar = Gauge(5 + k), frame = Gauge(11 + k);
    eng::MakeObjectBox(bar, CockpitGaugeLength, 0.1f, 0.05f);
    Finish(bar, ramps[k], effects[k]);
    eng::MakeObjectBox(frame, CockpitGaugeLength, 0.1f, 0.05f);
    eng::ScaleObject(frame, 102, 110, 110);
    Finish(frame, ramps[k], effects[k]);
  }
  Cone(Gauge(17), 1);
  Finish(Gauge(17), 10, 8);
  Cone(Gauge(18), 0.8f);
  Finish(Gauge(18), 11, -1);
  Cone(Gauge(19), 0.8f);
  Finish(Gauge(19), 12, -1);
  for (int anchor : {Gauge(20), Gauge(21)}) {
    if (eng::ObjectExists(anchor)) continue;
    eng::MakeObjectTriangle(anchor, 0, 0, 0, 1, 1, 1, 2, 2, 2);
    eng::HideObject(anchor);
    eng::ExcludeObject(anchor);
  }
  GaugeFade = kStartFade;
}
