// Interface overlays: labels, panels and on-screen controls.
#pragma once
#include <cstdint>

void LoadDataColor();
void BuildObjectLabels();
void ClearPlottedPixels();
void ShowMenuBar();
// Every check mark and grey state of the menu recomputed from the program state.
void SyncMenuChecks();
void DrawQueuedLabels();
void DrawDateTime();
void DrawMoveArrows();
void DrawDistanceArrows();
void DrawTimeSpeedPanel();
void DrawObjectStepButtons();
void DrawTargetCameraButtons();
void FadeObjectStepButtons();
// Copies the characters of text before its first "(" into base and the text from its last
// "(" to the end into note. Both must be at least as wide as text and emptied by the caller;
// a name without "(" leaves note as it was.
void SplitNameAtParenthesis(const char* text, char* base, char* note);

// ---- Window procedure and menu commands ----
// The window's procedure while the simulator runs; what it does not swallow goes on to
// EngineWindowProc.
intptr_t MainWindowProc(uint32_t message, uintptr_t wParam, intptr_t lParam);
// Waits until the left button, then the right button are up and the mouse is still (or the
// program is to end).
void WaitForInputRelease();
// Attach and detach the menu bar, which takes 19 pixels off the top of the view.
void HideMenuBar();
// The on-screen buttons' pictures, loaded with the menu.
void LoadGuiSprites();
// The time speed of a Select Time Speed item (-10 ... 10, 0 normal).
void SetTimeSpeedStep(float step);
// The overlay steps of one frame-loop pass, for repaints and screenshots.
void DrawFrameOverlays();

// The menu resource, the window procedure, the menu texts of the language and the on-screen
// button sprites; "Could not load the menu." on failure (MenuMissing stays 1).
void LoadMainMenu();
// Every menu item and popup text in the language of LanguageFlag.
void ApplyMenuLanguage();
// Greys (0) or enables (1) the spaceship-mode menu items.
void EnableSpaceshipMenu(int enabled);
