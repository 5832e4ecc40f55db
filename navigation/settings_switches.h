// What the settings switches of the menu share: storing a record and having it applied, the
// check marks and grey states, and the switch families run in the request pass.
#pragma once
#include <initializer_list>

#include "navigation/key_commands.h"  // TakeRequest

// The record holds the four-character token.
void SetSwitchRecord(int record, const char* token);
// Writes config\config.sol, marks the applied records' snapshots "X" so that the one
// ApplySettings takes them, and copies each record into its snapshot afterwards.
void StoreSwitch(std::initializer_list<int> appliedRecords);
void CheckMenuMark(int id, bool checked);
void GreyMenuItem(int id, bool grey);
// Turning on a particle option switches the solar particles on when they were off.
void SwitchSolarParticlesOnForOption();
// After the shadow detail dialog: shadows on and detailed, with the layers it stored.
void StoreShadowDetail();
// The exposure as the flare switches reset it.
void ResetExposure();

// The families, each over its requests, in the order of the request pass.
void RunSimpleSwitches();
void RunRadioGroups();
void RunGravitySwitches();
void RunFlareSwitches();
void RunSoundSwitches();
void RunShadowSwitches();
void RunHeatHazeSwitch();
void RunBloomSwitches();
