// A companion star of another system drawn offscreen on llvmpipe: built with its corona and
// lens-flare set and updated a frame, it lights the pixels round its screen point when it is
// ahead of the camera, and none when it is behind.
#include <gtest/gtest.h>

#include <cmath>

#include "catalogue/catalogue.h"
#include "catalogue/state.h"
#include "core/core.h"
#include "core/services/resource_plan.h"
#include "core/services/scene_formulas.h"
#include "core/services/state.h"
#include "navigation/state.h"
#include "planets/planets.h"
#include "planets/state.h"
#include "platform/engine/engine.h"
#include "platform/engine/lights.h"
#include "stars/state.h"
#include "support/render_frame.h"
#include "support/temp_workdir.h"

namespace {

constexpr int kWidth = 320, kHeight = 240;
constexpr int kStar = 45, kRow = 62;

void WhiteImage(int number) {
  auto picture = plat::CreateImage(number, 4, 4);
  for (uint32_t& px : picture->pixels) px = 0xFFFFFFFF;
}

int LitPixelsAround(const testing_support::Frame& f, int cx, int cy) {
  int lit = 0;
  for (int y = cy - 20; y <= cy + 20; ++y)
    for (int x = cx - 20; x <= cx + 20; ++x)
      if (x >= 0 && y >= 0 && x < f.width && y < f.height) {
        const uint32_t c = f.At(x, y);
        lit += ((c >> 16) & 255) + ((c >> 8) & 255) + (c & 255) > 60;
      }
  return lit;
}

TEST(StellarBodyRenderTest, ACompanionAheadLightsItsPointAndOneBehindLightsNothing) {
  testing_support::TempWorkdir dir;
  ASSERT_TRUE(testing_support::OpenRenderWindow(kWidth, kHeight));
  CreateEngineRegisters();
  StartupPhase = 0;
  SetLensFlareElements();
  eng::MakeObjectSphere(SphereMasterObject, 100, 16, 16);
  // The masters at the media build's sizes: flare elements squares of side 24, the flare plane 2.
  eng::MakeObjectPlain(FlarePlaneObject, 2, 2);
  for (int i = 0; i < 15; ++i) {
    eng::MakeObjectPlain(FlareElementObject(0, i), 24, 24);
    eng::SetObjectCull(FlareElementObject(0, i), 0);  // the built squares are two-sided
    WhiteImage(FlareElementImages.Number(i));
  }
  for (int c = 1; c <= 7; ++c)
    for (const ResourceRange* r : {&StarDiscFlareImages, &SurfaceMapImages, &LensFlareImages}) WhiteImage(r->Number(c));
  WhiteImage(StarPointImage);
  SphereUnitScale = 2;
  EnteredSystemStar = ItemCursor = kStar;
  SceneScale = SystemScale[kStar] = 1000;
  BodyScale = BodyScaleAt(SceneScale);
  CameraMode = 0;
  SelectedObject.kind = kTargetStar;
  LensFlareOn = StarFlaresOn = 1;
  FlareEffectsOff = RealStarColours = 0;
  OrdinaryBodyCount[kStar] = 1;
  PlanetColumns& p = PlanetCatalog;
  p.kind[kRow] = kStellarBodyKind;
  p.radius[kRow] = 0.001f;  // a point at this distance: what shows is its glow
  p.polarScale[kRow] = 100;
  p.colourClass[kRow] = 4;
  p.colourR[kRow] = 255, p.colourG[kRow] = 230, p.colourB[kRow] = 200;
  p.orbitRadius[kRow] = 1;
  PlanetStellarBodyOrdinal[kRow] = 1;
  PlanetHostStar[kRow] = kStar;
  PlanetAbsoluteMagnitude[kRow] = 5;
  const int body = BodyObjects.Number(kStar + kRow);
  eng::HideLight(0);
  eng::SetAmbientLight(0);
  eng::PositionCamera(0, 0, 0, 0);
  eng::PointCamera(0, 0, 0, 1);
  eng::SetCameraFov(0, 55);
  eng::SetCameraRange(0, 0.01f, 1e7f);
  eng::SetVector3(8, 0, 0, -1);  // the negated look direction
  for (const double z : {400.0, -400.0}) {
    SCOPED_TRACE(z);
    PlanetPosX[kRow] = 40, PlanetPosY[kRow] = 20, PlanetPosZ[kRow] = z;
    PlanetDistanceSq[kRow] = 40 * 40 + 20 * 20 + z * z;
    if (!eng::ObjectExists(body)) CreateBodyObject(kRow, body, 1);
    eng::PositionObject(body, 40, 20, float(z));
    eng::GetProjectionMatrix(3);
    eng::GetViewMatrix(4);
    eng::SetIdentityMatrix4(5);
    testing_support::RenderFrame([] {});  // the pixel the brightness test reads
    UpdateStarBody(kRow, body, 1);
    const testing_support::Frame f = testing_support::RenderFrame([] {});
    // Where the point lies when it is ahead: right of and above the centre.
    const int x = PlanetScreenX[kRow], y = PlanetScreenY[kRow];
    if (z > 0) {
      EXPECT_GT(x, kWidth / 2);
      EXPECT_LT(y, kHeight / 2);
      EXPECT_GT(LitPixelsAround(f, x, y), 8);
    } else {
      int left, top, right, bottom;
      EXPECT_FALSE(f.Ink(left, top, right, bottom)) << left << " " << top;
    }
  }
  plat::Shutdown();
}

}  // namespace
