// The camera step's world for the navigation tests: the null renderer, the engine registers,
// an empty sky far behind the camera, the messages of the English table and no tour or
// modifier running.
#pragma once
#include <cstring>

#include "catalogue/catalogue.h"
#include "core/core.h"
#include "catalogue/state.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "deepsky/state.h"
#include "navigation/navigation.h"
#include "navigation/state.h"
#include "overlay/state.h"
#include "planets/state.h"
#include "platform/engine/engine.h"
#include "stars/state.h"

namespace testing_support {

// Sets up the scene model without a window; every star sits at (i, 2i, 3i + 1e6).
inline void SetUpCameraWorld() {
  plat::Init({plat::Renderer::Null, 640, 480, 32});
  eng::SetCurrentCamera(0);
  LanguageFlag = 0;
  BuildMessageTexts();
  ViewWidth = 640;
  ViewHeight = 480;
  ViewCentreX = 320;
  ViewCentreY = 240;
  for (int i = 0; i < kStarCount; ++i) {
    StarCatalog.x[i] = i;
    StarCatalog.y[i] = 2.0 * i;
    StarCatalog.z[i] = 3.0 * i + 1e6;
    StarDistanceSq[i] = 1e12;
    StarCatalog.planetCount[i] = 0;
    StarCatalog.firstPlanet[i] = 0;
  }
  EnteredSystemStar = -1;
  SceneScale = 1.0;
  CameraFov = 55;
  NearestObject.distanceSq = 100.0 * 100.0;
  NearestObject.radius = 0;
  MenuBarShown = 0;
  CameraDragAllowed = 1;
}

}  // namespace testing_support
