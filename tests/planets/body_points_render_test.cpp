// A planet too small to see drawn as its point of light offscreen on llvmpipe and read back from
// the presented frame: its colour at its projected pixel with the halo's cross, and nothing at
// all once its star lies beyond it.
#include <gtest/gtest.h>

#include <cmath>

#include "core/core.h"
#include "core/services/resource_plan.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "navigation/state.h"
#include "overlay/overlay.h"
#include "overlay/state.h"
#include "planets/planets.h"
#include "planets/state.h"
#include "platform/engine/engine.h"
#include "stars/star_field_fixture.h"
#include "stars/state.h"
#include "support/render_frame.h"

namespace {

constexpr int kWidth = 160, kHeight = 120, kStar = 45, kRow = 60;
constexpr double kDistance = 10;

testing_support::Frame DrawPoint() {
  return testing_support::RenderFrame([] {
    ClearPlottedPixels();
    MarkerPixels.count = 0;
    LockMarkerSurface();
    DrawPlanetAsPoint(kRow, 1);
  });
}

TEST(BodyPointsRenderTest, APresentedFrameShowsThePlanetsPointInItsColourUntilItTurnsDark) {
  ASSERT_TRUE(testing_support::OpenSkyWindow(kWidth, kHeight));
  eng::SetVector3(8, 0, 0, -1);  // the negated look direction
  EnteredSystemStar = ItemCursor = kStar;
  StarPointThreshold = 1, AmbientLight = 0, InsideAtmosphereFactor = 0;
  ExposureMagnitude = 7.5f;
  ComplexFlaresOn = 0, DataLabelMode = 0, TravelActive = 0, CameraMode = 2;
  PlanetColumns& p = PlanetCatalog;
  p.kind[kRow] = 5;
  p.colourR[kRow] = 200, p.colourG[kRow] = 100, p.colourB[kRow] = 50;
  PlanetHostStar[kRow] = kStar;
  PlanetDestroyed[kRow] = 0;
  PlanetAlbedoRoot[kRow] = 1;
  eng::MakeObjectPlain(FarBodyObject(kRow, 0), 1, 1);
  // 10 from the camera towards the pixel (100, 40), inside the halo's region; the star 1
  // behind the camera: full phase.
  testing_support::PointAtPixel(100.5, 40.5, kDistance, PlanetPosX[kRow], PlanetPosY[kRow], PlanetPosZ[kRow]);
  PlanetDistanceSq[kRow] = kDistance * kDistance;
  StarDistanceOfBody[kRow] = kDistance + 1;
  StarDistanceSq[kStar] = 1;
  // Magnitude 3.1: the size from m = 2.5 log10(d² r² / 0.6666) - 5 log10(size).
  const double size = kDistance * (kDistance + 1) / std::sqrt(0.6666) * std::pow(10, -3.1 / 5);
  p.radius[kRow] = float(size * 1329 / 142984);

  testing_support::Frame f = DrawPoint();
  const int x = PlanetScreenX[kRow], y = PlanetScreenY[kRow];
  ASSERT_EQ(x, 100);
  ASSERT_EQ(y, 40);
  EXPECT_NEAR(PlanetApparentMagnitude[kRow], 3.1, 1e-3);
  // The brightest object against 7.5: u = 4.4 / 2.5 x 0.4 = 0.704 of (200, 100, 50).
  EXPECT_EQ(f.At(x, y), 0x8C4623u);
  for (const int d : {-1, 1}) {
    EXPECT_EQ(f.At(x + d, y), 0x2E170Bu);  // a third
    EXPECT_EQ(f.At(x, y + d), 0x2E170Bu);
    EXPECT_EQ(f.At(x + d, y + d), 0x1C0E07u);  // a fifth
    EXPECT_EQ(f.At(x + 2 * d, y), 0x170B05u);  // a sixth
  }
  int lit = 0;
  for (uint32_t px : f.pixels) lit += (px & 0xFFFFFF) != 0;
  EXPECT_EQ(lit, 13);

  // The star 20 beyond the camera's side of the planet: past quarter phase, and with no
  // ambient light the frame is black, last frame's point cleared.
  StarDistanceSq[kStar] = 400;
  BrightestObject.magnitude = 99;
  f = DrawPoint();
  EXPECT_EQ(PlanetApparentMagnitude[kRow], 99);
  int left, top, right, bottom;
  EXPECT_FALSE(f.Ink(left, top, right, bottom)) << left << "," << top << " to " << right << "," << bottom;
  plat::Shutdown();
}

}  // namespace
