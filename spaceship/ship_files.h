// The readers of the ship definition's files, one a file (ReadSpaceshipDefinition calls them
// in order with their full paths). Each fills its fields of SpaceshipDefinition; a file that
// cannot be read leaves them as they are, logged.
#pragma once
#include <cstdint>

#include "spaceship/state.h"

void ReadSpaceshipList(const char* path);
void ReadCurrentSpaceship(const char* path);
void ReadShipObjectPath(const char* path);
void ReadShipBasicInfo(const char* path);
void ReadShipPhysicalInfo(const char* path);
void ReadShipEngineInfo(const char* path);
void ReadShipRetroEngineInfo(const char* path);
// One thruster group (ShipThrusterGroup) of its file.
void ReadShipAuxEngineInfo(const char* path, int group);
void ReadShipIntakeInfo(const char* path);
void ReadShipCockpitInfo(const char* path);
void ReadShipLimbNames(const char* path);
// One of the three limb-map path lists.
void ReadShipLimbTexturePaths(const char* path, char (*paths)[kShipPathLength + 1]);
// One of the four material lists; the ghosted list also takes its alpha from line 1.
void ReadShipLimbMaterialFlags(const char* path, int32_t* limbs, float* ghostAlpha);
void ReadShipLimbSmoothingAngle(const char* path);
// One of the two colour-ramp paths.
void ReadShipColorRampPath(const char* path, char* ramp);
void ReadShipPositionLightsInfo(const char* path);
void ReadShipLasersInfo(const char* path);
void ReadShipSoundConfig(const char* path);
void ReadShipAnimationConfig(const char* path);
