// Stars and the Sun behind a body, through the frame loop on the built run folder, drawn
// offscreen on llvmpipe at 640 x 480: the bright stars' halos behind Jupiter and the Sun's
// glare and flare behind the Earth are not drawn over the body. The scene the frames leave is
// drawn twice, as it stands and with the star billboards hidden: inside the body's disc not a
// pixel may differ.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>

#include "catalogue/catalogue.h"
#include "catalogue/state.h"
#include "core/core.h"
#include "core/services/resource_plan.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "navigation/state.h"
#include "planets/state.h"
#include "platform/engine/engine.h"
#include "platform/engine/frame.h"
#include "platform/os/hooks.h"
#include "stars/state.h"
#include "support/render_frame.h"
#include "support/required.h"
#include "support/simulator_run.h"
#include "support/temp_workdir.h"

namespace {

constexpr double kDeg = 180 / std::numbers::pi;
constexpr int kEarth = 123, kJupiter = 125;

class BehindABodyRenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ORVEX_SKIP_UNLESS(testing_support::simulator_run::RunFolderBuilt(), "the build wrote no star or planet packs");
    testing_support::simulator_run::FillWorkingFolder(dir_.path());
    std::string settings = dir_.Read("config/config.sol");
    settings.replace(6, 4, "640 ");
    dir_.Write("config/config.sol", settings);
    plat::hooks::clock = [this] { return now_; };
    plat::hooks::wallClock = [] { return int64_t(1798365600); };  // 2026 December 27, 8:00
    testing_support::SimulatorRun::StartUp(plat::Renderer::GL, 640, 480);
  }
  void TearDown() override {
    plat::hooks::clock = nullptr;
    plat::hooks::wallClock = nullptr;
    if (plat::Initialised()) plat::Shutdown();
  }

  // The orbital camera at the body, that many of its radii out, on its sunlit side.
  void Orbit(int row, double radii) {
    const std::string start = std::to_string(row) + ",0," + std::to_string(radii);
    setenv("ORVEX_TEST_ORBIT", start.c_str(), 1);
    ApplyTestStart();
  }
  void Frames(int count) {
    for (int k = 0; k < count; ++k) {
      now_ += 16;
      EXPECT_TRUE(run_.Frame());
    }
  }
  // The scene drawn again; with hide, objects first to last hidden before.
  static testing_support::Frame Drawn(int first = 0, int last = -1) {
    for (int n = first; n <= last; ++n)
      if (eng::ObjectExists(n)) eng::HideObject(n);
    eng::Sync();
    testing_support::Frame f;
    f.pixels = plat::ReadLastFrame(f.width, f.height);
    return f;
  }
  // The body's disc about the view centre, within 0.9 of its outline on the screen (the
  // sphere's, the planet's equator).
  static bool InDisc(int row, double x, double y) {
    const double focal = ViewHeight / 2.0 / std::tan(CameraFov / 2 / kDeg);
    const double outline = focal * std::tan(std::asin(BodyObjectRadius[row] / OrbitDistance));
    return std::hypot(x - ViewCentreX, y - ViewCentreY) < 0.9 * outline;
  }
  // Pixels of the disc that differ by more than a few steps in some channel.
  static int Changed(int row, const testing_support::Frame& a, const testing_support::Frame& b) {
    int changed = 0;
    for (int y = 0; y < a.height; ++y)
      for (int x = 0; x < a.width; ++x) {
        if (!InDisc(row, x + 0.5, y + 0.5)) continue;
        const uint32_t p = a.At(x, y), q = b.At(x, y);
        for (int shift : {0, 8, 16})
          if (std::abs(int((p >> shift) & 255) - int((q >> shift) & 255)) > 4) {
            ++changed;
            break;
          }
      }
    return changed;
  }

  testing_support::TempWorkdir dir_;
  testing_support::SimulatorRun run_;
  int64_t now_ = 0;
};

}  // namespace

TEST_F(BehindABodyRenderTest, NoStarHaloShowsThroughJupiter) {
  Orbit(kJupiter, 1.6);
  Frames(4);
  // Stars bright enough for a halo lie behind the disc.
  int behind = 0;
  for (int i = 1; i < kStarCount; ++i)
    if (StarOnScreen[i] > 0 && StarApparentMagnitude[i] < HaloMagnitudeLimit && InDisc(kJupiter, StarScreenX[i], StarScreenY[i]))
      ++behind;
  ASSERT_GT(behind, 0);
  const testing_support::Frame shown = Drawn();
  ASSERT_EQ(shown.width, 640);
  Drawn(HaloObjects.Number(0), HaloObjects.Number(kHaloSlots - 1));
  const testing_support::Frame bare = Drawn(GlowPoolObjects.Number(0), GlowPoolObjects.Number(599));
  EXPECT_EQ(Changed(kJupiter, shown, bare), 0) << behind << " bright stars behind the disc";
}

TEST_F(BehindABodyRenderTest, TheSunBehindTheEarthShowsNoGlareOrFlareOverIt) {
  Orbit(kEarth, 6);
  // Round to the night side: the Sun straight behind the Earth.
  const double x = StarCatalog.x[0] - PlanetPosX[kEarth], y = StarCatalog.y[0] - PlanetPosY[kEarth],
               z = StarCatalog.z[0] - PlanetPosZ[kEarth];
  const double length = std::sqrt(x * x + y * y + z * z);
  OrbitElevation = OrbitElevationGoal = PreviousOrbitElevation = 180 + std::asin(y / length) * kDeg;
  OrbitAzimuth = OrbitAzimuthGoal = PreviousOrbitAzimuth = NormalizeAngle(std::atan2(x, z) * kDeg);
  Frames(12);
  ASSERT_TRUE(InDisc(kEarth, StarScreenX[0], StarScreenY[0])) << StarScreenX[0] << " " << StarScreenY[0];
  const testing_support::Frame shown = Drawn();
  // The flare elements with the star-point billboard, then the glow sprites.
  Drawn(FlareElementObjects.Number(0), MarkerGlowObjects.Number(0));
  const testing_support::Frame bare = Drawn(GlowPoolObjects.Number(0), GlowPoolObjects.Number(599));
  EXPECT_EQ(Changed(kEarth, shown, bare), 0);
}
