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
