// The shadow switches, the star heat haze and the HDR-bloom effects of the menu.
//
// Contents
//   Shadows
//   Star heat haze
//   HDR-bloom
#include "catalogue/state.h"
#include "core/services/resource_plan.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "effects/effects.h"
#include "spaceship/spaceship.h"
#include "navigation/settings_switches.h"
#include "overlay/overlay.h"
#include "planets/state.h"
#include "platform/engine/engine.h"
#include "stars/state.h"

namespace {

// ---- Shadows ----

void StoreShadowSwitch(std::initializer_list<int> applied) {
  ShadowRegeneration = 1;
  StoreSwitch(applied);
  ShadowRegeneration = 0;
}

void SwitchShadowsOn() {
  if (RecordIs(4, "sohw")) return;
  SetSwitchRecord(4, "sohw");
  CheckMenuMark(40198, false);
  StoreShadowSwitch({4});
}

// ---- Star heat haze ----

// Percent scale of the close star's billboards for its catalogue radius.
float HeatHazeScale(int star) { return float(10 * 100 * 109.12272 * StarCatalog.radius[star] * BodyScale); }

void SwitchHeatHaze() {
  const int s = EnteredSystemStar;
  const bool inside = s >= 0 && s < kStarCount;
  if (HeatHazeOn) {
    HeatHazeOn = 0;
    if (inside) {
      eng::SetEffectConstantFloat(StarHeatHazeEffects.Number(0), "Alpha", 0);
      if (HasStellarBodies[s]) ClearBodyHeatHaze();
    }
  } else {
    HeatHazeOn = 1;
    if (inside) {
      if (!eng::ObjectExists(StarHeatHazeObjects.Number(0))) LoadHeatHaze(StarHeatHazeObjects.Number(0), 0, 0);
      float scale = HeatHazeScale(s);
      for (int k : {0, 1}) eng::ScaleObject(StarHeatHazeObjects.Number(k), scale, scale, scale);
      if (HasStellarBodies[s])
        for (int k = 1; k <= StarStellarBodyCount[s]; ++k) LoadHeatHaze(StarHeatHazeObjects.Number(2 + 2 * (k - 1)), 0, k);
      if (s == kGalacticCentre) LoadHeatHaze(StarHeatHazeObjects.Number(4), 0, 2);
    }
  }
  CheckMenuMark(40201, HeatHazeOn != 0);
  WriteConfigV13();
}

// ---- HDR-bloom ----

void ReloadBloom(bool load) {
  if (BloomLoaded) {
    RemoveBloomEffects();
    eng::SetCurrentCamera(0);
  }
  if (load && !BloomLoaded) {
    LoadBloomEffects();
    ResizeBloomEffects();
    eng::SetCurrentCamera(0);
  }
  WriteConfigV13();
}

struct BloomChoice {
  int id;
  uint8_t bloom, exposure, adaptiveBloom;
};
const BloomChoice kBloomChoices[] = {
    {40203, 0, 0, 0},
    {40204, 1, 0, 0},
    {40205, 1, 1, 0},
    {40206, 1, 0, 1},
};

}  // namespace

void RunShadowSwitches() {
  if (TakeRequest(40198)) {
    bool on = RecordIs(4, "sohw");
    SetSwitchRecord(4, on ? "sode" : "sohw");
    CheckMenuMark(40198, on);
    if (RecordIs(52, "SOHA")) DetailedShadowsPending = 1;
    StoreShadowSwitch({4});
  }
  if (TakeRequest(40196)) {
    if (RecordIs(52, "SOHA")) {
      CheckMenuMark(40195, false);
      SetSwitchRecord(52, "SOHS");
      DetailedShadowsPending = 1;
      StoreShadowSwitch({52, 4});
    }
    DetailedShadowsPending = 0;
    CheckMenuMark(40196, true);
    SwitchShadowsOn();
  }
  if (TakeRequest(40195)) {
    if (RecordIs(52, "SOHS")) {
      CheckMenuMark(40196, false);
      SetSwitchRecord(52, "SOHA");
      DetailedShadowsPending = 0;
      StoreShadowSwitch({52, 4});
    }
    DetailedShadowsPending = 1;
    CheckMenuMark(40195, true);
    SwitchShadowsOn();
  }
}

void StoreShadowDetail() {
  SetSwitchRecord(4, "sohw");
  CheckMenuMark(40198, false);
  CheckMenuMark(40196, false);
  CheckMenuMark(40195, true);
  SetSwitchRecord(52, "SOHA");
  StoreShadowSwitch({4, 53, 52});
}

void RunHeatHazeSwitch() {
  if (TakeRequest(40201)) SwitchHeatHaze();
}

void RunBloomSwitches() {
  for (const BloomChoice& c : kBloomChoices) {
    if (!TakeRequest(c.id)) continue;
    BloomOn = c.bloom;
    AdaptiveExposureOn = c.exposure;
    AdaptiveBloomOn = c.adaptiveBloom;
    ReloadBloom(c.bloom != 0);
  }
  for (int t = 1; t <= 3; ++t) {
    if (TakeRequest(40207 + t)) {
      AdaptiveExposureTechnique = t;
      ReloadBloom(BloomOn != 0);
    }
    if (TakeRequest(40211 + t)) {
      AdaptiveBloomTechnique = t;
      ReloadBloom(BloomOn != 0);
    }
  }
}
