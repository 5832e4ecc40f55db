// Navigation and commands.
#pragma once

void UpdateCamera();
void PollInput();
void SelectObjectWithMouse();
void SetArrivalDistance();
