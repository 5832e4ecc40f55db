// Navigation and commands.
#pragma once

void UpdateCamera();
void PollInput();
void SelectObjectWithMouse();
void SetArrivalDistance();

// ---- Services the settings pass calls ----
void SelectNextObject();
void SelectPreviousObject();
// The first object of the next family, skipping switched-off families.
void SelectNextObjectType();
// Each rebuilds its family's selection masks from the selector's files.
void ImportSelectedStars();
void ImportSelectedNebulae();
void ImportSelectedClusters();
void ImportSelectedGalaxies();
