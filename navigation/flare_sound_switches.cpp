// The flare switches with the solar filter, and the sound switches with Next Song.
//
// Contents
//   Complex flares forced off and back
//   Flare switches
//   Sound switches
#include "core/services/services.h"
#include "core/services/state.h"
#include "navigation/settings_switches.h"

namespace {

// ---- Complex flares forced off and back ----

// The remembered choice is kept when it is forced off a second time (stars and planets off,
// then the solar filter on), so that it is not lost.
void ForceComplexFlaresOff() {
  // Read before the next line clears ComplexFlaresOn: from on 1 and wanted 0 the first call gives
  // on 0 and wanted 1, and a second call still finds wanted 1.
  ComplexFlaresWanted = ComplexFlaresWanted || ComplexFlaresOn ? 1 : 0;
  ComplexFlaresOn = 0;
  SetSwitchRecord(36, "CFLD");
  CheckMenuMark(40173, false);
  GreyMenuItem(40173, true);
}

// The menu item becomes usable even when nothing was remembered. The remembered choice is used up
// here, so callers first check that star flares are on and the solar filter is off.
void RestoreComplexFlares() {
  GreyMenuItem(40173, false);
  if (!ComplexFlaresWanted) return;
  ComplexFlaresOn = 1;
  ComplexFlaresWanted = 0;
  SetSwitchRecord(36, "CFLA");
  CheckMenuMark(40173, true);
}

// The flag and the mark have the inverted sense: 1 and checked mean the effects are off. The
// individual flare flags stay untouched, so their choices survive.
void SetFlareEffectsOff(bool off) {
  FlareEffectsOff = off ? 1 : 0;
  SetSwitchRecord(8, off ? "lede" : "leac");
  CheckMenuMark(40159, off);
}

// Lens Flare and Brightness Compensation: off with the other two flare switches off sets the
// Off item; on clears it.
void ToggleFlareSwitch(uint8_t& flag, int record, const char* on, const char* off, int id) {
  // The flag refers to one of the globals tested below, so it must flip first: the last switch
  // going from 1 to 0 then counts as off.
  flag = flag ? 0 : 1;
  SetSwitchRecord(record, flag ? on : off);
  CheckMenuMark(id, flag != 0);
  if (flag)
    SetFlareEffectsOff(false);
  else if (!StarFlaresOn && !LensFlareOn && !BrightnessCompensationOn)
    SetFlareEffectsOff(true);
}

void SetAllFlareSwitchesOn() {
  StarFlaresOn = LensFlareOn = BrightnessCompensationOn = 1;
  SetSwitchRecord(34, "FSPA");
  SetSwitchRecord(35, "DLEA");
  SetSwitchRecord(37, "CBRA");
  for (int id : {40157, 40172, 40170}) CheckMenuMark(id, true);
  // Under the solar filter the complex flares may only be remembered; RestoreComplexFlares turns
  // them on when the filter goes.
  if (SolarFilterOn) {
    ComplexFlaresWanted = 1;
    return;
  }
  ComplexFlaresOn = 1;
  SetSwitchRecord(36, "CFLA");
  CheckMenuMark(40173, true);
  GreyMenuItem(40173, false);
}

// ---- Sound switches ----

bool AllSoundsOff() { return !MusicOn && !ClickSoundOn && !StarSound3D; }

void ToggleSound(uint8_t& flag, int record, const char* on, const char* off, int id) {
  flag = flag ? 0 : 1;
  SetSwitchRecord(record, flag ? on : off);
  CheckMenuMark(id, flag != 0);
  // Record 11 holds the Off state, as there is no separate flag. Any sound coming on lifts it, and
  // the last one going off sets it: music 1 to 0 with the other two at 0 gives "muof".
  if (flag && RecordIs(11, "muof")) {
    SetSwitchRecord(11, "muon");
    CheckMenuMark(40179, false);
  } else if (!flag && AllSoundsOff()) {
    SetSwitchRecord(11, "muof");
    CheckMenuMark(40179, true);
  }
  StoreSwitch({11});
}

}  // namespace

// ---- Flare switches ----

void RunFlareSwitches() {
  if (TakeRequest(40157)) {
    if (StarFlaresOn) {
      StarFlaresOn = 0;
      SetSwitchRecord(34, "FSPD");
      CheckMenuMark(40157, false);
      ForceComplexFlaresOff();
      if (!LensFlareOn && !BrightnessCompensationOn) SetFlareEffectsOff(true);
    } else {
      StarFlaresOn = 1;
      SetSwitchRecord(34, "FSPA");
      CheckMenuMark(40157, true);
      if (FlareEffectsOff) SetFlareEffectsOff(false);
      // Complex flares need star flares on and the filter off. If both blocked them, the first to
      // clear leaves the choice remembered and the second restores it.
      if (!SolarFilterOn) RestoreComplexFlares();
    }
    StoreSwitch({8});
  }
  if (TakeRequest(40172)) {
    ToggleFlareSwitch(LensFlareOn, 35, "DLEA", "DLED", 40172);
    StoreSwitch({8});
  }
  if (TakeRequest(40170)) {
    ToggleFlareSwitch(BrightnessCompensationOn, 37, "CBRA", "CBRD", 40170);
    if (!BrightnessCompensationOn) ResetExposure();
    StoreSwitch({8});
  }
  if (TakeRequest(40159)) {
    if (FlareEffectsOff) {
      SetFlareEffectsOff(false);
      // Off left the individual flags alone, so they decide here: complex flares are selectable
      // only with star flares on and no filter. With all three flags at 0, everything comes on, or
      // clearing Off would show no effect.
      if (StarFlaresOn)
        GreyMenuItem(40173, SolarFilterOn != 0);
      else if (LensFlareOn || BrightnessCompensationOn)
        GreyMenuItem(40173, true);
      else
        SetAllFlareSwitchesOn();
    } else {
      SetFlareEffectsOff(true);
      GreyMenuItem(40173, true);
      ResetExposure();
    }
    StoreSwitch({8});
  }
  if (TakeRequest(40016)) {
    if (!SolarFilterOn) {
      SolarFilterOn = 1;
      SetSwitchRecord(5, "artx");
      CheckMenuMark(40016, true);
      ForceComplexFlaresOff();
    } else {
      SolarFilterOn = 0;
      SetSwitchRecord(5, "brtx");
      CheckMenuMark(40016, false);
      if (StarFlaresOn) RestoreComplexFlares();
    }
    StoreSwitch({5});
  }
}

void RunSoundSwitches() {
  if (TakeRequest(40179)) {
    // Anything other than "muon" counts as off, so an unexpected record value leads to switching
    // on.
    if (!RecordIs(11, "muon")) {
      SetSwitchRecord(11, "muon");
      CheckMenuMark(40179, false);
      if (AllSoundsOff()) {
        MusicOn = ClickSoundOn = StarSound3D = 1;
        SetSwitchRecord(42, "MUSA");
        SetSwitchRecord(41, "CSOA");
        SetSwitchRecord(43, "3DSA");
        for (int id : {40177, 40178, 40181}) CheckMenuMark(id, true);
      }
    } else {
      // The three sound flags keep their values, so the next switch-on brings back the same
      // selection and turns on all three only if none was set.
      SetSwitchRecord(11, "muof");
      CheckMenuMark(40179, true);
    }
    StoreSwitch({11});
  }
  if (TakeRequest(40177)) ToggleSound(MusicOn, 42, "MUSA", "MUSD", 40177);
  if (TakeRequest(40178)) ToggleSound(ClickSoundOn, 41, "CSOA", "CSOD", 40178);
  if (TakeRequest(40181)) ToggleSound(StarSound3D, 43, "3DSA", "3DSD", 40181);
  if (TakeRequest(40185)) SkipToNextSong();
}
