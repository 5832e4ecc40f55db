// Deep-sky objects: nebulae, star clusters, galaxies and far galaxies.
#pragma once
#include <cstdint>

void LoadClusters();
void LoadGalaxies();
void LoadNebulae();
void LoadFarGalaxies();
void DrawNebulae();
// Every nebula slice hidden and excluded (the bloom pass); the nebula pass shows them again.
void HideAllNebulae();
// The nebula in ItemCursor takes its sharp picture (the nearer of two keeps it), or its
// 256-pixel one again.
void RaiseNebulaTexture();
void LowerNebulaTexture();
// The nebulae placed about a new origin from their unit directions and distances, row 27
// nudged as the loader nudges it.
void RebaseNebulaPositions(double originX, double originY, double originZ);
// The nebula in ItemCursor: how deep the camera is in it, its shading step, the opening of
// its slices within two radii, and the matrices of its depth-of-field effects.
void UpdateNebulaImmersion();
void ShadeNebula();
void SpreadNebulaSlices();
void SetNebulaShaderMatrices();
// Nebulae switched off: the glow of the nebula the camera was in is let go.
void ReleaseNebulaGlow();
// Every cluster object hidden and excluded (the bloom pass, the start-up); the cluster pass
// shows them again.
void HideAllClusters();
// The halo spheres hidden; the first name is the switch's and the start-up's.
void HideClusterStarSprites();
void HideClusterHaloSpheres();
// The halo spheres wrapped round the cluster in ItemCursor.
void ShowClusterHaloSpheres();
void DrawClusters();
// The cluster in ItemCursor takes the full-resolution colours and its sharp own picture, or
// its load-time textures again.
void LoadClusterDetailTextures();
void RestoreClusterTextures();
// The loader's steps: the built-in apparent magnitudes, the extra layer just made (row in
// ItemCursor, number from ClusterObjectCounter), the halo spheres.
void SetClusterMagnitudes();
void PrepareClusterLayer();
void BuildClusterHaloSpheres();
// Every galaxy object hidden and excluded, and the side view (the bloom pass, the start-up).
void HideAllGalaxies();
void UpdateGalaxies();
// The galaxy in ItemCursor: its brightness this pass; its sharp picture (the nearer of two
// keeps it) or its low one again.
void UpdateGalaxyFade();
void LoadGalaxyDetailTextures();
void RestoreGalaxyTextures();
// The Milky Way as a whole after the six rows: its inner layers and the side view.
void UpdateMilkyWayFade();
void UpdateSideViewMatrices();
// The colour raised until its largest channel is 255, into ShipLightColour.
void BrightenColourToMax(int32_t r, int32_t g, int32_t b);
void DrawFarGalaxies();
// Show and include the objects whose index is a multiple of the family's ObjectSteps step.
void ApplyNebulaAmount();
void ApplyClusterAmount();
// The galaxies' names and type words in the current language, as the galaxy loader fills them.
void FillGalaxyNames();
// NebulaTypeMessage and ClusterTypeMessage from the catalogues' type letters; the loaders call
// it once their rows are in.
void FillDeepSkyTypeMessages();
// The six galaxies' names split at their parentheses.
void SplitGalaxyNames();
// A family switched on at run time is brought into the current scene (positions and sizes
// times SceneScale about the Sun's place); switched off, its objects are hidden or deleted
// and their sizes reset.
void PlaceNebulaeInScene();
void RemoveNebulaeFromScene();
void PlaceClustersInScene();
void RemoveClustersFromScene();
void PlaceGalaxiesInScene();
void DeleteGalaxyObjects();
void BuildMilkyWaySideView();
void RemoveMilkyWaySideView();

// Every global of deepsky/state.h back to its first value (tests call it between cases).
void ResetDeepSkyState();
