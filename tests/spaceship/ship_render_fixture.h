// A ship scene drawn offscreen: the render window, the ship packs and folder "T", the settings,
// messages and menu read, and a camera of that aspect with no light of the scene's own.
#pragma once
#include <gtest/gtest.h>

#include "catalogue/catalogue.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "overlay/overlay.h"
#include "platform/engine/camera.h"
#include "platform/engine/lights.h"
#include "ship_load_fixture.h"
#include "support/render_frame.h"
#include "support/settings_fixture.h"

namespace ship_load_fixture {

class ShipRender : public ShipLoad {
 protected:
  bool OpenShipScene(int width, int height) {
    if (!testing_support::OpenRenderWindow(width, height)) return false;
    WriteShipPacks();
    ship_fixture::NameShip(dir_, "T");
    StartupPhase = 0;
    testing_support::WriteConfigFolder(dir_);
    ReadSettingsFile(kSettingsPath);
    BuildMessageTexts();
    LoadMainMenu();
    ViewWidth = width;
    ViewHeight = height;
    eng::SetCameraAspectCur(float(width) / float(height));
    eng::SetCameraRangeCur(0.5f, 1000);
    eng::SetAmbientLight(0);
    eng::HideLight(0);
    return true;
  }
};

}  // namespace ship_load_fixture
