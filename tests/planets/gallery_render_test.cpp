// The Sun's System gallery drawn offscreen on llvmpipe, on the built run folder's packs (skipped
// while the media build has not written them): seen from the side, the giant planets stand as
// discs in a row along +x from the Sun's place, each lit on its Sun-facing half where it
// projects, with dark sky below the row (the Sun's own object is the star pass's).
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "catalogue/state.h"
#include "core/services/resource_plan.h"
#include "core/services/state.h"
#include "navigation/state.h"
#include "planets/planets.h"
#include "planets/state.h"
#include "platform/engine/camera.h"
#include "platform/engine/engine.h"
#include "stars/state.h"
#include "support/render_frame.h"
#include "support/required.h"
#include "support/run_packs.h"
#include "support/suns_system.h"
#include "support/temp_workdir.h"

namespace {

constexpr int kWidth = 960, kHeight = 540;
constexpr double kDeg = 180 / std::numbers::pi;

int Brightness(uint32_t p) { return int((p >> 16) & 255) + int((p >> 8) & 255) + int(p & 255); }

TEST(GalleryRenderTest, TheSunAndItsPlanetsStandInARowAlongX) {
  testing_support::TempWorkdir dir;
  ORVEX_SKIP_UNLESS(testing_support::LinkRunPacks(), "no built Solar System packs");
  ASSERT_TRUE(testing_support::OpenRenderWindow(kWidth, kHeight));
  testing_support::LoadSunsSystem(false);
  DayNumber = 6483;
  UpdatePlanetarySystem();
  SystemGalleryOn = 1;
  SetSolarPlanetCount();
  CameraMode = 0;
  DataLabelMode = 0;

  // The chart from the Sun's centre to Neptune's, seen from +z at a distance that fits it.
  UpdatePlanetarySystem();
  const double length = PlanetPosX[128] - StarCatalog.x[0], depth = length * 0.8;
  StarCatalog.x[0] = -length / 2, StarCatalog.y[0] = 0, StarCatalog.z[0] = depth;
  UpdatePlanetarySystem();
  eng::PositionCamera(0, 0, 0, 0);
  eng::PointCamera(0, 0, 0, 1);
  eng::SetCameraFov(0, 55);
  eng::SetCameraRange(0, 1, float(10 * depth));
  testing_support::Frame f = testing_support::RenderFrame([] {});

  const double focal = (kHeight / 2.0) / std::tan(55.0 / 2 / kDeg);
  auto px = [&](double x) { return int(kWidth / 2.0 + x / depth * focal); };
  auto py = [&](double y) { return int(kHeight / 2.0 - y / depth * focal); };
  // Each giant lit on its Sun-facing half, the sky dark below it.
  for (int row : {125, 126, 127, 128}) {
    SCOPED_TRACE(row);
    const double r = BodyObjectRadius[row];
    ASSERT_GT(r / depth * focal, 3) << "too small to read back";
    const int x = px(PlanetPosX[row] - r / 2), y = py(PlanetPosY[row]);
    EXPECT_EQ(PlanetPosY[row], 0);
    EXPECT_GT(Brightness(f.At(x, y)), 30);
    EXPECT_LT(Brightness(f.At(px(PlanetPosX[row]), py(PlanetPosY[row] - 3 * r))), 30);
  }
  // The gaps: 2.5 x (r1 + r2) between neighbours' centres, so Jupiter and Saturn stand apart.
  EXPECT_GT(px(PlanetPosX[126]) - px(PlanetPosX[125]), int((BodyObjectRadius[125] + BodyObjectRadius[126]) / depth * focal));
  SystemGalleryOn = 0;
  plat::Shutdown();
}

}  // namespace
