// The world of the navigation benchmarks: the null renderer, the engine registers, a whole
// catalogue of stars ahead of the camera and every deep-sky family shown.
#pragma once
#include "catalogue/state.h"
#include "core/core.h"
#include "core/services/state.h"
#include "platform/engine/engine.h"
#include "stars/state.h"

inline void SetUpNavigationWorld() {
  plat::Init({plat::Renderer::Null});
  CreateEngineRegisters();
  for (int i = 0; i < kStarCount; ++i) {
    StarCatalog.x[i] = i * 1.5;
    StarCatalog.y[i] = -i * 0.5;
    StarCatalog.z[i] = 1e6 + i;
  }
  ShowNebulae = ShowClusters = ShowGalaxies = 1;
  NearestObject.distanceSq = 1e12;
}
