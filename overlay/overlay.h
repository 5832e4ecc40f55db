// Interface overlays: labels, panels and on-screen controls.
#pragma once

void LoadDataColor();
void BuildObjectLabels();
void ClearPlottedPixels();
void ShowMenuBar();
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
