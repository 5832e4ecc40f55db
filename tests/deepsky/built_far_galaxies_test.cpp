// The far-galaxy pack of the real build (skipped where it is not built): four columns of
// 16569 points, none within 10 degrees of the Milky Way's plane, nearer first and dimmer with
// distance, read whole without a fault.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <filesystem>
#include <string>
#include <vector>

#include "core/services/state.h"
#include "deepsky/deepsky.h"
#include "deepsky/state.h"
#include "platform/engine/engine.h"
#include "support/built_members.h"
#include "support/pack_member.h"
#include "support/required.h"
#include "support/run_packs.h"
#include "support/temp_workdir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::Column;
using testing_support::RunFolder;

TEST(BuiltFarGalaxies, SixteenThousandPointsAwayFromTheBandNearerFirst) {
  ORVEX_SKIP_UNLESS(fs::exists(RunFolder() / "dat0001/dat00687.orv"), "the far-galaxy pack is not built");
  testing_support::TempWorkdir dir;
  ASSERT_TRUE(testing_support::LinkRunPacks());
  std::string pack;
  {
    FILE* f = std::fopen("dat0001/dat00687.orv", "rb");
    ASSERT_NE(f, nullptr);
    char buffer[65536];
    for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, f)) > 0;) pack.append(buffer, got);
    std::fclose(f);
  }
  const std::vector<double> x = Column<double>(testing_support::ReadPackMember(pack, 2)),
                            y = Column<double>(testing_support::ReadPackMember(pack, 3)),
                            z = Column<double>(testing_support::ReadPackMember(pack, 4));
  const std::vector<float> b = Column<float>(testing_support::ReadPackMember(pack, 5));
  ASSERT_EQ(x.size(), size_t(kFarGalaxyCount));
  ASSERT_EQ(y.size(), x.size());
  ASSERT_EQ(z.size(), x.size());
  ASSERT_EQ(b.size(), x.size());
  // The north galactic pole: 12h 51m 26s, +27 07' 42" (J2000).
  const double ra = 192.85948 * std::numbers::pi / 180, dec = 27.12825 * std::numbers::pi / 180;
  const double pole[3] = {std::cos(dec) * std::cos(ra), std::sin(dec), std::cos(dec) * std::sin(ra)};
  double previous = 0;
  for (size_t i = 0; i < x.size(); ++i) {
    const double d = std::sqrt(x[i] * x[i] + y[i] * y[i] + z[i] * z[i]);
    const double sinLatitude = (x[i] * pole[0] + y[i] * pole[1] + z[i] * pole[2]) / d;
    ASSERT_GE(std::fabs(sinLatitude), std::sin(10 * std::numbers::pi / 180) - 1e-9) << i;
    ASSERT_GE(d, previous) << i;
    ASSERT_GE(b[i], 0.0f) << i;
    ASSERT_LE(b[i], 25.5f) << i;
    if (i > 0) {
      ASSERT_GE(b[i], b[i - 1]) << i;
    }
    previous = d;
  }
  // The nearest a few million light years out, the farthest a few thousand million.
  EXPECT_LT(std::sqrt(x[0] * x[0] + y[0] * y[0] + z[0] * z[0]), 1000);
  EXPECT_GT(previous, 100000);
  plat::Init({plat::Renderer::Null, 320, 240, 32});
  StartupPhase = 0;  // no start-up steps: the boot log holds faults only
  LoadFarGalaxies();
  EXPECT_EQ(FarGalaxyPointsRead, kFarGalaxyCount);
  EXPECT_FALSE(dir.Exists("bootlog.txt")) << dir.Read("bootlog.txt");
  plat::Shutdown();
}

}  // namespace
