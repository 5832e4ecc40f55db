// The settings switches of the menu: each changes its records, writes config\config.sol and
// has its applied record taken at once. This file holds the storing, the simple switches, the
// radio groups and the coupled particle and gravity switches.
//
// Contents
//   Storing a switch
//   Simple switches
//   Radio groups
//   Particles and gravity
#include <cstring>

#include "core/services/services.h"
#include "core/services/state.h"
#include "navigation/settings_switches.h"
#include "overlay/state.h"
#include "platform/os/menu.h"
#include "stars/stars.h"
#include "stars/state.h"

// ---- Storing a switch ----

void SetSwitchRecord(int record, const char* token) {
  std::memcpy(SettingsRecords[record], token, 4);
  SettingsRecords[record][4] = '\n';
  SettingsRecords[record][5] = 0;
}

void StoreSwitch(std::initializer_list<int> appliedRecords) {
  WriteSettingsFile(kSettingsPath);
  for (int record : appliedRecords) MarkRecordChanged(record);
  ApplySettings();
  for (int record : appliedRecords) KeepRecordAsApplied(record);
}

void CheckMenuMark(int id, bool checked) {
  win::CheckMenuItem(MainMenu, unsigned(id), win::MF_BYCOMMAND | (checked ? win::MF_CHECKED : win::MF_UNCHECKED));
}

void GreyMenuItem(int id, bool grey) {
  win::EnableMenuItem(MainMenu, unsigned(id), win::MF_BYCOMMAND | (grey ? win::MF_GRAYED : win::MF_ENABLED));
}

void SwitchSolarParticlesOnForOption() {
  if (!RecordIs(25, "psof")) return;
  SetSwitchRecord(25, "pson");
  CheckMenuMark(40164, false);
}

void ResetExposure() {
  ExposureMagnitude = 7.5f;
  BrightestObject = {};
  BrightnessCompensation = 1.0f;
}

namespace {

// ---- Simple switches ----

struct SimpleSwitch {
  int id;
  int record;
  const char* on;
  const char* off;
  int applied;
  uint8_t* flag;           // nullptr: the settings pass alone sets what follows
  bool checkedWhenOff;     // the Off item of the solar particles
  bool deletesStellarWind; // the particle options rebuild the stellar wind
};

const SimpleSwitch kSimpleSwitches[] = {
    {40084, 26, "nlon", "nlof", 26, nullptr, false, false},
    {40073, 15, "S   ", "N   ", 15, nullptr, false, false},
    {40107, 7, "asac", "asde", 7, nullptr, false, false},
    {40108, 17, "neon", "neof", 17, nullptr, false, false},
    {40109, 18, "clon", "clof", 18, nullptr, false, false},
    {40110, 19, "gaon", "gaof", 19, nullptr, false, false},
    {40111, 20, "gfon", "gfof", 20, nullptr, false, false},
    {40186, 47, "SHAA", "SHAD", 47, &AtmosphereShaderOn, false, false},
    {40187, 48, "SHNA", "SHND", 48, &ReliefShaderOn, false, false},
    {40194, 51, "RSCA", "RSCD", 51, &RealStarColours, false, false},
    {40199, 54, "SPRA", "SPRD", 54, &RingShaderOn, false, false},
    {40173, 36, "CFLA", "CFLD", 8, &ComplexFlaresOn, false, false},
    {40164, 25, "pson", "psof", 25, &SolarParticlesOn, true, false},
    {40160, 28, "CPOA", "CPOD", 25, &ComplexParticleObjects, false, true},
    {40161, 29, "APCA", "APCD", 25, &CompanionParticles, false, true},
};

void RunSimpleSwitch(const SimpleSwitch& s) {
  if (!TakeRequest(s.id)) return;
  if (s.deletesStellarWind) DeleteAllStellarWind();
  bool nowOn = !RecordIs(s.record, s.on);
  SetSwitchRecord(s.record, nowOn ? s.on : s.off);
  if (s.flag) *s.flag = nowOn ? 1 : 0;
  if (s.deletesStellarWind && nowOn) SwitchSolarParticlesOnForOption();
  CheckMenuMark(s.id, s.checkedWhenOff ? !nowOn : nowOn);
  StoreSwitch({s.applied});
}

// ---- Radio groups ----

struct RadioItem {
  int id;
  const char* token;
};
struct RadioGroup {
  int record;
  RadioItem items[3];
};

const RadioGroup kRadioGroups[] = {
    {24, {{40070, "efon"}, {40071, "efme"}, {40072, "efof"}}},
    {14, {{40075, "0   "}, {40076, "1   "}, {0, nullptr}}},
    {6, {{40103, "ashd"}, {40104, "assf"}, {40105, "asnn"}}},
};

void RunRadioGroup(const RadioGroup& g) {
  for (const RadioItem& item : g.items) {
    if (!item.token || !TakeRequest(item.id)) continue;
    SetSwitchRecord(g.record, item.token);
    for (const RadioItem& other : g.items)
      if (other.token) CheckMenuMark(other.id, other.id == item.id);
    StoreSwitch({g.record});
  }
}

void MarkDetail(int chosen) {
  for (int id : {40191, 40189, 40192}) CheckMenuMark(id, id == chosen);
}

void RunDetailGroup() {
  if (TakeRequest(40191)) {
    SetSwitchRecord(50, "MLOA");
    SetSwitchRecord(49, "LODD");
    MaxLodOn = 1;
    DynamicLodOn = DynamicMapDetail = 0;
    MarkDetail(40191);
    StoreSwitch({49, 50});
  }
  if (TakeRequest(40192) && (MaxLodOn || DynamicLodOn)) {
    SetSwitchRecord(50, "MLOD");
    SetSwitchRecord(49, "LODD");
    MaxLodOn = 0;
    DynamicLodOn = DynamicMapDetail = 0;
    MarkDetail(40192);
    StoreSwitch({49, 50});
  }
  if (TakeRequest(40189) && !DynamicLodOn) {
    SetSwitchRecord(49, "LODA");
    SetSwitchRecord(50, "MLOD");
    DynamicLodOn = DynamicMapDetail = 1;
    MaxLodOn = 0;
    MarkDetail(40189);
    StoreSwitch({49, 50});
  }
}

// ---- Particles and gravity ----

void SetGravitatory(bool on) {
  GravitatoryParticles = on ? 1 : 0;
  SetSwitchRecord(33, on ? "GPAA" : "GPAD");
  CheckMenuMark(40167, !on);
}

void SetCompanionGravity(bool on) {
  CompanionStarsGravity = on ? 1 : 0;
  SetSwitchRecord(31, on ? "GCSA" : "GCSD");
  CheckMenuMark(40165, on);
}

void SetEmitterGravity(bool on) {
  EmitterGravity = on ? 1 : 0;
  SetSwitchRecord(32, on ? "GESA" : "GESD");
  CheckMenuMark(40166, on);
}

// One gravity option toggled; the other is the option it is coupled with.
void ToggleGravityOption(uint8_t mine, void (*setMine)(bool), uint8_t other, void (*setOther)(bool)) {
  if (mine) {
    setMine(false);
    if (!other) {
      setOther(false);
      SetGravitatory(false);
    }
  } else {
    setMine(true);
    SwitchSolarParticlesOnForOption();
    if (!GravitatoryParticles) SetGravitatory(true);
  }
  StoreSwitch({25});
}

}  // namespace

void RunSimpleSwitches() {
  for (const SimpleSwitch& s : kSimpleSwitches) RunSimpleSwitch(s);
}

void RunRadioGroups() {
  for (const RadioGroup& g : kRadioGroups) RunRadioGroup(g);
  RunDetailGroup();
}

void RunGravitySwitches() {
  if (TakeRequest(40167)) {
    if (GravitatoryParticles) {
      SetGravitatory(false);
      if (CompanionStarsGravity) SetCompanionGravity(false);
      if (EmitterGravity) SetEmitterGravity(false);
    } else {
      SetGravitatory(true);
      SwitchSolarParticlesOnForOption();
      if (!CompanionStarsGravity) SetCompanionGravity(true);
      if (!EmitterGravity) SetEmitterGravity(true);
    }
    StoreSwitch({25});
  }
  if (TakeRequest(40165)) ToggleGravityOption(CompanionStarsGravity, SetCompanionGravity, EmitterGravity, SetEmitterGravity);
  if (TakeRequest(40166)) ToggleGravityOption(EmitterGravity, SetEmitterGravity, CompanionStarsGravity, SetCompanionGravity);
}
