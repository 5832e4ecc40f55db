// The time commands of the key map. The normal, faster and slower commands are steps that
// look at their keys and requests themselves: they have no latch, and faster and slower
// repeat at most every 500 ms while their key is held.
#pragma once

// Typed "0" or its request outside spaceship mode: the clock follows the computer's clock.
void CurrentDateNormalSpeed(bool byKey);
// Typed "0" or its request in spaceship mode: the main engine stops.
void StopEngines(bool byKey);
void NormalSpeedStep(bool byKey);
// The clock advanced once at the rate just set, the universal time and day number from it,
// and in spaceship mode one ship update without its head-up display.
void AdvanceAtNewRate();
// The clock at the normal rate at once (the pilot's moves ask for it), then advanced so.
void ClockToNormalRate();
void FasterStep(bool byKey);
void SlowerStep(bool byKey);
// E or its request outside spaceship mode: the date dialog's round trip.
void EnterDate(bool byKey);
// Its request: the clock stops, or runs on at the normal speed.
void FreezeTime(bool byKey);
bool InSpaceship();
