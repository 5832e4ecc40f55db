// The built planet pack with Mercury's moon count or first moon damaged: the loader cuts the
// range to the moon table and reports it once, and the Sun's system then runs its frames with
// the camera orbiting Mercury without a step outside the tables.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "catalogue/state.h"
#include "core/services/resource_plan.h"
#include "core/services/state.h"
#include "navigation/state.h"
#include "planets/planets.h"
#include "planets/scene_frame.h"
#include "planets/state.h"
#include "platform/engine/engine.h"
#include "platform/os/log.h"
#include "support/pack_bytes.h"
#include "support/required.h"
#include "support/run_packs.h"
#include "support/suns_system.h"
#include "support/temp_workdir.h"

namespace {

namespace fs = std::filesystem;

constexpr int kMercuryRow = 121;
constexpr int kEarthRow = 123;
// Members of dat00933.orv (0 = the first): the moon counts, then the first moons.
constexpr int kMoonCountMember = 13;
constexpr int kFirstMoonMember = 14;
constexpr const char* kReport = "name planet or moon rows beyond their tables";

struct DamageCase {
  const char* name;
  int member;
  int32_t value;
};

void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

void PutRow(std::string& pack, int member, int row, int32_t value) {
  size_t at = testing_support::PackMemberOffset(pack, member);
  ASSERT_NE(at, std::string::npos);
  for (int i = 0; i < 4; ++i) pack[at + 4 * size_t(row) + size_t(i)] = char((uint32_t(value) >> (8 * i)) & 0xFF);
}

int Occurrences(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

class DamagedMoonRangesTest : public ::testing::TestWithParam<DamageCase> {
 protected:
  void SetUp() override {
    ORVEX_SKIP_UNLESS(testing_support::LinkRunPacks(), "no built Solar System packs");
    plat::Init({plat::Renderer::Null});
    eng::SetSyncRate(0);
    plat::EnableLogFile(dir_.path() + "/plat.log");
  }
  void TearDown() override { plat::Shutdown(); }
  testing_support::TempWorkdir dir_;
};

TEST_P(DamagedMoonRangesTest, CutOnLoadReportedOnceAndTheFramesStayInside) {
  const DamageCase& c = GetParam();
  // The pack is a link into the run folder: a copy of it takes the damage.
  std::string pack = dir_.Read("dat0001/dat00933.orv");
  fs::remove("dat0001/dat00933.orv");
  PutRow(pack, c.member, kMercuryRow, c.value);
  dir_.Write("dat0001/dat00933.orv", pack);

  testing_support::LoadSunsSystem(true);
  const int first = PlanetCatalog.firstMoon[kMercuryRow], count = PlanetCatalog.moonCount[kMercuryRow];
  EXPECT_TRUE(first >= 0 && first < kMoonRows) << first;
  EXPECT_TRUE(count >= 0 && count <= kMoonRows - first) << count;
  EXPECT_EQ(PlanetCatalog.moonCount[kEarthRow], 1);  // the rows beside it keep theirs

  // The orbital camera at Mercury, then the frames of the Sun's system.
  SelectedObject = {};
  SelectedObject.hostStar = 0;
  SelectedObject.kind = kTargetPlanet;
  SelectedObject.planetOrdinal = kMercuryRow - StarCatalog.firstPlanet[0] + 1;
  SelectedObject.index = BodyObjects.Number(kMercuryRow);
  ArrivedTarget = SelectedObject.index;
  CameraMode = 2;
  OrbitDistance = 300;
  SceneScale = 10;
  for (int frame = 0; frame < 100; ++frame) {
    DayNumber = frame * 0.5;
    UpdateSceneFrame();
    AttractSystemStellarWind(0);
    PassSystemBodies(0);
  }
  EXPECT_EQ(Occurrences(dir_.Read("bootlog.txt"), kReport), 1) << dir_.Read("bootlog.txt");
}

INSTANTIATE_TEST_SUITE_P(Damage, DamagedMoonRangesTest,
                         ::testing::Values(DamageCase{"CountAtTheLargestInteger", kMoonCountMember, 0x7FFFFFFF},
                                           DamageCase{"CountMinusOne", kMoonCountMember, -1},
                                           DamageCase{"FirstMoonAtTheLargestInteger", kFirstMoonMember, 0x7FFFFFFF}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
