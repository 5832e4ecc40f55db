// The Sun's system drawn offscreen on llvmpipe after its frame, on the built run folder's
// packs (skipped while the media build has not written them): with the orbital camera at
// Saturn, the planet and its lit ring stand in the middle of the view at every turn of the
// planet.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <numbers>

#include "catalogue/catalogue.h"
#include "catalogue/state.h"
#include "core/core.h"
#include "core/services/resource_plan.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "navigation/state.h"
#include "planets/planets.h"
#include "planets/state.h"
#include "platform/engine/engine.h"
#include "platform/engine/objects.h"
#include "stars/stars.h"
#include "stars/state.h"
#include "support/render_frame.h"
#include "support/required.h"
#include "support/run_packs.h"
#include "support/suns_system.h"
#include "support/temp_workdir.h"

namespace {

constexpr int kWidth = 480, kHeight = 270;
constexpr double kDeg = 180 / std::numbers::pi;

TEST(SolarRenderTest, SaturnsRingShowsLitAroundThePlanetAtEveryTurn) {
  testing_support::TempWorkdir dir;
  ORVEX_SKIP_UNLESS(testing_support::LinkRunPacks(), "no built Solar System packs");
  ASSERT_TRUE(testing_support::OpenRenderWindow(kWidth, kHeight));
  testing_support::LoadSunsSystem(false);
  DayNumber = 6483;  // 2017 October 1: the Sun 27 degrees above the ring's plane
  UpdatePlanetarySystem();

  // The orbital camera at Saturn, on its sunlit side and 20 degrees above it.
  const double dx = StarCatalog.x[0] - PlanetPosX[126], dy = StarCatalog.y[0] - PlanetPosY[126],
               dz = StarCatalog.z[0] - PlanetPosZ[126];
  const double above = std::asin(dy / std::sqrt(dx * dx + dy * dy + dz * dz)) * kDeg + 20;
  SelectedObject = TargetState{};
  SelectedObject.hostStar = 0;
  SelectedObject.kind = kTargetPlanet;
  SelectedObject.planetOrdinal = 126 - StarCatalog.firstPlanet[0] + 1;
  SelectedObject.index = ArrivedTarget = BodyObjects.Number(126);
  CameraMode = 2;
  OrbitCentre = {};
  OrbitDistance = 6 * BodyObjectRadius[126];
  OrbitElevation = PreviousOrbitElevation = 180 - above;
  OrbitAzimuth = PreviousOrbitAzimuth = NormalizeAngle(std::atan2(dx, dz) * kDeg + 180);

  const double focal = (kHeight / 2.0) / std::tan(55.0 / 2 / kDeg);
  const double planetPx = BodyObjectRadius[126] / OrbitDistance * focal;
  // Saturn turns once in 0.44 days: a quarter day in steps covers both halves of its turn.
  for (double step : {0.0, 0.06, 0.12, 0.18, 0.24}) {
    SCOPED_TRACE(step);
    DayNumber = 6483 + step;
    UpdatePlanetarySystem();
    eng::PositionCamera(0, 0, 0, 0);
    eng::PointCamera(0, float(PlanetPosX[126]), float(PlanetPosY[126]), float(PlanetPosZ[126]));
    eng::SetCameraFov(0, 55);
    eng::SetCameraRange(0, 1, float(100 * OrbitDistance));
    testing_support::Frame f = testing_support::RenderFrame([] {});
    int disc = 0, ring = 0, outside = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        uint32_t p = f.At(x, y);
        int brightness = int((p >> 16) & 255) + int((p >> 8) & 255) + int(p & 255);
        if (brightness < 30) continue;
        double r = std::hypot(x + 0.5 - kWidth / 2.0, y + 0.5 - kHeight / 2.0);
        if (r < planetPx * 0.9)
          ++disc;
        else if (r > planetPx * 1.3 && r < planetPx * 2.4)
          ++ring;
        else if (r > planetPx * 2.6)
          ++outside;
      }
    // The lit half of the disc, a lit ring band at least a tenth of its area, nothing beyond.
    EXPECT_GT(disc, 0.3 * 3.14159 * planetPx * planetPx);
    EXPECT_GT(ring, 0.1 * 3.14159 * planetPx * planetPx * (2.4 * 2.4 - 1.3 * 1.3));
    EXPECT_LT(outside, 50);
  }
  plat::Shutdown();
}

}  // namespace
