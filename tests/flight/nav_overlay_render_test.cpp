// The navigation display drawn offscreen (Mesa llvmpipe) and read back: the ship's red and the
// target's green marks light the pixels their map positions project to.
#include <gtest/gtest.h>

#include <cmath>

#include "catalogue/state.h"
#include "core/core.h"
#include "core/services/state.h"
#include "flight/flight.h"
#include "flight/state.h"
#include "overlay/overlay.h"
#include "platform/engine/camera.h"
#include "platform/engine/engine.h"
#include "platform/engine/vecmat.h"
#include "spaceship/state.h"
#include "stars/state.h"
#include "support/render_frame.h"

namespace {

using testing_support::Frame;

constexpr int kWidth = 320, kHeight = 240;
constexpr double kLy = 63240;

// Whether a pixel within two of (x, y) is mostly of that channel (16 red, 8 green).
bool LitNear(const Frame& f, int x, int y, int shift) {
  for (int dy = -2; dy <= 2; ++dy)
    for (int dx = -2; dx <= 2; ++dx) {
      const int px = x + dx, py = y + dy;
      if (px < 0 || py < 0 || px >= f.width || py >= f.height) continue;
      const uint32_t p = f.At(px, py);
      const int c = int(p >> shift & 255), others = int((p >> 16 & 255) + (p >> 8 & 255) + (p & 255)) - c;
      if (c > 150 && others < 80) return true;
    }
  return false;
}

TEST(NavOverlayRenderTest, TheShipAndTargetMarksLightTheirProjectedPixels) {
  ASSERT_TRUE(testing_support::OpenRenderWindow(kWidth, kHeight));
  Direct3DDevice = eng::GetDirect3DDevice();
  CreateEngineRegisters();
  MainCameraRecord = plat::Camera(0);
  eng::PositionCamera(0, 0, 0, 0);
  eng::RotateCamera(0, 0, 0, 0);
  eng::SetCameraRange(0, 0.1f, 1000);
  eng::GetProjectionMatrix(3);
  eng::GetViewMatrix(4);
  eng::GetWorldMatrix(5);
  ViewWidth = kWidth, ViewHeight = kHeight;
  for (int s = 0; s < kStarCount; ++s) StarDistanceSq[s] = 1e30, StarCatalog.distance[s] = 1e6;
  for (int32_t& s : ConstellationFigures.labelStar) s = -1;
  for (int32_t& n : ConstellationBounds.runLength) n = 0;
  // The main display 10 units ahead; the Sun 50 ly off along -x, the target 30 ly below it:
  // at the unit of 100 ly the ship's mark stands half a unit right, the target's 0.3 down.
  OverlayAnchorA[0] = 0, OverlayAnchorA[1] = 0, OverlayAnchorA[2] = 10;
  SceneScale = 1;
  StarCatalog.x[0] = -50 * kLy, StarCatalog.y[0] = 0, StarCatalog.z[0] = 0;
  StarDistanceSq[0] = std::pow(50 * kLy, 2);
  StarCatalog.colourR[0] = StarCatalog.colourG[0] = StarCatalog.colourB[0] = 0;  // its star point black
  EnteredSystemStar = -1;
  ShipTargetKind = 0, ShipTargetIndex = 7;
  ShipTarget.x = -50 * kLy, ShipTarget.y = -30 * kLy, ShipTarget.z = 0;
  ShipTarget.distance = 80;
  NearestObject.kind = 9;
  GaugeFade = 0.4f;
  ShipCameraView = 1;
  HudPanelsStale[1] = 0;
  FrameTime = 0, ShipNextStepTime = 10;  // no trail this frame
  const Frame f = testing_support::RenderFrame([] { DrawNavigationLines(); });
  int rx, ry, gx, gy;
  ProjectBodyToScreen(0.5, 0, 10, rx, ry);
  ProjectBodyToScreen(0, -0.3, 10, gx, gy);
  ASSERT_TRUE(rx > 2 && rx < kWidth - 2 && gy > 2 && gy < kHeight - 2) << rx << " " << gy;
  EXPECT_TRUE(LitNear(f, rx, ry, 16)) << "red at " << rx << ", " << ry;
  EXPECT_TRUE(LitNear(f, gx, gy, 8)) << "green at " << gx << ", " << gy;
  EXPECT_FALSE(LitNear(f, kWidth / 2, kHeight / 2, 16)) << "nothing red at the display's centre";
  EXPECT_FALSE(LitNear(f, kWidth / 2, kHeight / 2, 8));
  plat::Shutdown();
}

}  // namespace
