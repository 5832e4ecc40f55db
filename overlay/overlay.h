// Interface overlays: labels, panels and on-screen controls.
#pragma once
#include <cstdint>

void LoadDataColor();
void BuildObjectLabels();
void ClearPlottedPixels();
void ShowMenuBar();
// The line helpers' viewport and camera (camera 8 while the bloom is on and loaded) and the
// camera matrices, after the view changed; top is the menu bar's height or 0.
void RefreshLineView(int top);
// Every check mark and grey state of the menu recomputed from the program state.
void SyncMenuChecks();
void DrawQueuedLabels();
// The date and time readout in the sections switched on, faded by OverlayAlpha; it stores its
// frame in DateReadoutRect, also with every section off.
void DrawDateTime();
// Its lines, formatted anew: each a row number, a label (a MessageTexts entry) and a value
// (empty for none); `rows` is the row count the frame closes under.
struct DateReadoutLine {
  int32_t row;
  const char* label;
  char value[64];
};
struct DateReadoutLines {
  DateReadoutLine lines[7];
  int32_t count;
  int32_t rows;
};
void ComposeDateReadout(DateReadoutLines& out);
// The on-screen buttons' pictures (dat13044) and sprites, made once; without every picture no
// button is made.
void LoadGuiSprites();
// Each draws and hit-tests its group of on-screen buttons once a frame, at the current view
// size; they set the menu's requests (the move pad's while the pointer rests on an arrow).
void DrawMoveArrows();
void DrawDistanceArrows();
// The time-speed slider at the bottom centre: dragged, its marker sets the speed; a double
// click on it (500 ms after the last) sets the normal speed.
void DrawTimeSpeedPanel();
void DrawObjectStepButtons();
void DrawTargetCameraButtons();
void FadeObjectStepButtons();
// While the buttons are not drawn: the arrow panels take GuiSpriteAlpha, and the target and
// camera buttons fade by 2 a call until they are hidden.
void FadeMoveArrows();
void FadeDistanceArrows();
void FadeTargetCameraButtons();
// The shown buttons among those sprites pasted where they stand (they are drawn only so).
void PasteShownButtons(int firstSprite, int lastSprite);
// Fading in by 2 a frame up to 96 (the target and camera buttons raise GuiSpriteAlpha).
void FadeInMoveArrows();
void FadeInDistanceArrows();
void FadeInObjectStepButtons();
void FadeInTargetCameraButtons();
// ---- Data colour and palette ----
// The data colour from the three fields of the file (reported and kept when it is missing,
// short or a field holds no number; components kept within 0 ... 255).
void ReadDataColorFile(const char* path);
// The three DataColourTexts buffers, four bytes each, replace the file whole.
void WriteDataColorFile(const char* path);
// The colour picker: a press on the picture takes its colour for the data and the palette.
void RunDataColorDialog();
// The in-scene slider dialogs: each runs the scene under its panel until Accept is pressed
// and the mouse is let go, then stores and applies the value shown (there is no cancel).
void RunAmbientLightDialog();
void RunParticleAmountDialog();
void RunCameraFovDialog();
void RunVolumeDialog();
void RunShadowDetailDialog();
void RunLightCountDialog();
void RunMaxAsteroidsDialog();
void RunInitialAsteroidsDialog();
// The in-scene dialogs' width class: the view's width, or for the desktop size a class from
// the screen's.
int DialogWidthClass();
// The in-scene dialogs' Accept button width and text lift by the screen's width class.
void AcceptButtonSize(int& width, int& lift);
// The local selector: the entered system's star, planets and moons as spheres with their
// names over the moving scene; a press on one makes it the target (in spaceship mode the
// ship's), Cancel ends it.
void RunLocalSelectorDialog();
// The panel of the listed body under the pointer, anchored at (x, y).
void DrawLocalItemPanel(int x, int y);
// The outline of the in-scene dialogs, in that colour at full alpha.
void DrawFrameRect(int left, int top, int right, int bottom, int r, int g, int b);
// The input poll of an in-scene dialog's pass: the keys, the scene update, the pointer, the
// two button latches and the click transition; no command handler runs.
void PollDialogInput();
// The present of an in-scene dialog's pass (FastSync when asked for, else Sync), then the
// marker pixels plotted for it cleared.
void PresentDialogPass();

// ---- Label queues ----
// Each draws the names of its queue and leaves the queue as it is.
void DrawStarLabels();
void DrawNebulaLabels();
void DrawClusterLabels();
void DrawGalaxyLabels();
void DrawPlanetLabels();
void DrawMoonLabels();
// The data labels of the queued stars and of the selected deep-sky object, planet or moon.
void DrawStarDataLabels();
void DrawNebulaDataLabel();
void DrawClusterDataLabel();
void DrawGalaxyDataLabel();
void DrawPlanetDataLabel();
void DrawMoonDataLabel();
// The label texts of the deep-sky families: no state of their own (the boot log keeps their
// trace).
void BuildNebulaLabelTexts();
void BuildClusterLabelTexts();
void BuildGalaxyLabelTexts();

// ---- The panel buffer (PanelLabels, PanelValues) ----
// A new panel in that colour; the alpha is held within 0 ... 255 (a dialog's dimming can take
// it below 0).
void StartPanel(int r, int g, int b, int alpha);
// Copies of at most 255 characters; a line past the 25th is dropped. A line is as wide as its
// characters times lineHeight; a continuation line has an empty label and counts half the
// characters of its reference label in its place.
void AddPanelLine(const char* label, const char* value, int lineHeight);
void AddPanelContinuation(const char* value, const char* referenceLabel, int lineHeight);
// The buffer's lines at (ProjectedX, ProjectedY) in TextColour, lineHeight apart: labels from
// the panel's left edge, values up to its right edge, each over a black copy one pixel right
// and down. PanelWidth becomes the half width; the anchor is kept on the screen first.
void DrawInfoPanelText(int fontSlot, int lineHeight);
void ClampPanelPosition(int lineHeight);
// Names only: the name centred one line below the anchor and, when given, a second line under
// it; no panel and no clamping.
void DrawPanelName(const char* name, const char* second, int fontSlot, int lineHeight);
// The screen point of a body position, as the name labels project it (engine vector 2 into 1
// through the camera's matrices 3, 4 and 5), each coordinate truncated.
void ProjectBodyToScreen(double x, double y, double z, int& screenX, int& screenY);

// The information panels of the object in ItemCursor at (ProjectedX, ProjectedY), in the
// colour, font slot and line spacing given; with InfoPanelLevel below 2 the name alone.
void DrawStarInfoPanel(int r, int g, int b, int slot, int lineSpacing);
void DrawPlanetInfoPanel(int r, int g, int b, int slot, int lineSpacing);
void DrawMoonInfoPanel(int r, int g, int b, int slot, int lineSpacing);
void DrawNebulaInfoPanel(int r, int g, int b, int slot, int lineSpacing);
void DrawClusterInfoPanel(int r, int g, int b, int slot, int lineSpacing);
void DrawGalaxyInfoPanel(int r, int g, int b, int slot, int lineSpacing);
// The lines of the centre of mass of the multiple system of the star in ItemCursor.
void BuildSystemCentreLines(int lineHeight);
// The lines of the stellar rows of a multiple system in ItemCursor: a planet row's companion
// star (kind 50), its own star (100) and centre of mass (0), a moon row's companion and own
// star. The primary-star builders add the name lines; the others follow the caller's.
void BuildStellarBodyLines(int lineHeight);
void BuildPrimaryStarBodyLines(int lineHeight);
void BuildCentreOfMassLines(int lineHeight);
void BuildMoonStellarBodyLines(int lineHeight);
void BuildMoonPrimaryStarBodyLines(int lineHeight);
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
// The speed from a value in steps: cut to tenths towards zero, kept within -10.8 ... 10.8,
// TimeMode derived (11 within a tenth of 0) and announced on the status line unless system
// messages are off. A value that is not finite changes nothing.
void SetTimeSpeedStep(float step);
// The overlay steps of one frame-loop pass, for repaints and screenshots.
void DrawFrameOverlays();
// The data labels of the target and of its host star (when no body covers the star's screen
// point); ItemCursor is left as it was.
void QueueTargetDataLabels();
// The distance at which the segment from the origin towards the point, stretched by the
// nearest object's reach, meets that object (a planet's halo, a moon's planet's halo plus the
// moon, or the entered star); 0 for a miss or another kind.
float IntersectNearestBody(float x, float y, float z);

// The menu resource, the window procedure, the menu texts of the language and the on-screen
// button sprites; "Could not load the menu." on failure (MenuMissing stays 1).
void LoadMainMenu();
// Every menu item and popup text in the language of LanguageFlag.
void ApplyMenuLanguage();
// Greys (0) or enables (1) the spaceship-mode menu items.
void EnableSpaceshipMenu(int enabled);

// Every global of overlay/state.h back to its first value (tests call it between cases).
void ResetOverlayState();
