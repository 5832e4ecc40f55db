// The simulator core's operations.
#pragma once
#include <cstdint>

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

// ---- Boot log and loading screen ----
void LogBootStep();
void ShowLoadingProgress(int percent);

// ---- Screen text ----
void SetTextColour(int r, int g, int b, int alpha);
void BeginTextSprite();
void EndTextSprite();
void DrawScreenText(const char* text, int x, int slot, int y, int alignment);
void ReadLocaleFormat();

// ---- Media packs and files ----
void CleanTempFiles();

// ---- Dialog programs ----
void RunExitDialog();

// ---- Line batches ----
void FlushOrbitLines();
void FlushSkyLines();

// ---- Sound and music ----
void LoadStartupSounds();
void UpdateMusicPlaylist();

// ---- Screenshots ----
void SaveScreenshot();

// ---- Settings ----
void ApplySettings();
