// Deep-sky objects: nebulae, star clusters, galaxies and far galaxies.
#pragma once

void LoadClusters();
void LoadGalaxies();
void LoadNebulae();
void LoadFarGalaxies();
void DrawNebulae();
void HideAllClusters();
void HideClusterStarSprites();
void DrawClusters();
void HideAllGalaxies();
void UpdateGalaxies();
void DrawFarGalaxies();
