// The simulator core's operations: the main routine and frame loop, the dialog round trips,
// sound, the display set-up and the settings pass. The services the
// subsystems call are declared in core/services/services.h.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/services/services.h"
#include "core/services/state.h"
#include "core/state.h"

// ---- Main routine and frame loop ----
// Called once by the engine after the window exists; returns only to end the program.
void RunSimulation();
// The start-up sequence up to the frame loop.
void RunStartup();
// One pass of the frame loop; false when the program is to end (exit confirmed).
bool RunFramePass();
// Escape or the Quit command: the statistics panel, exit.bin and its answer. False when the
// user confirmed the exit.
bool HandleExitRequest();
// Deletes the music tracks and cleans the temporary files before the return to the engine.
void ShutDownSimulation();
void RebaseCatalogPositions();
void FollowTargetCamera();
// The engine vectors and matrices the passes use as scratch, and the derived constants.
void CreateEngineRegisters();
// The start a scripted run asks for (ORVEX_TEST_ORBIT); nothing otherwise. A start at another
// star's body is finished by ContinueTestStart after the frame in which the camera has arrived.
void ApplyTestStart();
void ContinueTestStart();

// ---- Dialog programs ----
// RunDialogProgram, RunDateDialog, RunMenuProgram and the name lists are in
// core/services/services.h.
// Main.bin.
void SpawnMenuProgram();
// exit.bin, which answers in config\salir.sol.
void RunExitDialog();
// Waits while the left button alone is held, then while each mouse move reads above 0.
void WaitForMouseRelease();

// ---- Sound and music ----
// The confirmation sound, the rotation's order and start, and the star sounds.
void LoadStartupSounds();
// Deletes every music 1 to 15 that exists.
void FadeOutMusic();
// Opens the pack as file 1, steps over its first member, takes the second into memory and
// closes the pack. False when the member could not be read (already reported).
bool TakeSecondPackMember(const char* pack, const char* skippedMember, std::vector<uint8_t>& bytes);

// ---- Screenshots ----
// Saves the view (the menu bar hidden for it) as Screenshots/<object><gallery>_<date>.bmp and
// prepares the status line that says so or that it failed.
void SaveScreenshot();
// The parts of the name: the object by the camera's kind (empty outside its table), the name
// with what a file name cannot hold made "_" and its leading dots gone, and the whole name
// before the counter.
std::string ScreenshotObjectName();
std::string SafeFileNamePart(const std::string& name);
std::string ScreenshotBaseName();

// ---- Display set-up ----
// The window, the engine's display state, the screen fonts, the marker overlay, the key
// listener and the product page: once, during start-up.
void SetupDisplay();
// WindowedMode from config\dspmod.sol.
void ReadDisplayFiles();
// DisplayAspect (and the wide-mode bytes) from config\dspasp.sol.
void ReadDisplayAspect();
// The screen fonts of the width class, the engine text size and the line heights.
// HudLineHeightTight only with tightHud (the display set-up sets it, a rebuild keeps it).
void BuildScreenFonts(int widthClass, bool tightHud);
// The status line's and the centred notices' y.
void PlaceStatusLines();

// ---- Settings ----
// ApplySettings is in core/services/services.h.

// ---- State resets (tests call them between cases) ----
// Every global of core/state.h back to its first value.
void ResetCoreState();
// Every state header of the simulator: the core, its services and the subsystems.
void ResetSimulatorState();
