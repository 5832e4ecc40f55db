// The nebula loader on small packs: the slices with and without shaders, the rows the loader
// writes itself, the step of the nebulae shown, the loading box's progress, the names and
// types, a second load, and every kind of bad row (reported once, left without objects,
// never a NaN place or an endless scale).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "catalogue/state.h"
#include "core/core.h"
#include "core/services/resource_plan.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "deepsky/deepsky.h"
#include "deepsky/state.h"
#include "navigation/state.h"
#include "platform/engine/engine.h"
#include "platform/engine/immediate.h"
#include "platform/os/hooks.h"
#include "support/nebula_packs.h"
#include "support/temp_workdir.h"

namespace {

using namespace testing_support;

class NebulaLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::Init({plat::Renderer::Null, 320, 240, 32});
    eng::SetSyncRate(0);  // every loading box is drawn
    CreateEngineRegisters();
    Direct3DDevice = eng::GetDirect3DDevice();
    std::snprintf(SettingsRecords[3], sizeof SettingsRecords[3], "meob\n");
    Shaders(true);
    ObjectSteps[2] = 1;
    StartupPhase = 0;
  }
  void TearDown() override { plat::Shutdown(); }
  static void Shaders(bool on) {
    EngineStatistic = on ? 3.0f : 0.0f;
    EffectsMinimum = 0;
  }
  void Load(const std::vector<NebulaFixtureRow>& rows) {
    WriteNebulaFixturePacks(dir_, rows);
    LoadNebulae();
  }
  static bool Built(int n) { return eng::ObjectExists(NebulaSliceObject(n, 0)) != 0; }
  // The fault lines the load added to bootlog.txt (start-up steps excepted).
  std::vector<std::string> Faults() const {
    std::vector<std::string> lines;
    std::string log = dir_.Exists("bootlog.txt") ? dir_.Read("bootlog.txt") : "";
    size_t at = 0;
    while (at < log.size()) {
      size_t end = log.find('\n', at);
      std::string line = log.substr(at, end == std::string::npos ? std::string::npos : end - at);
      if (line.find("...Ok") == std::string::npos && !line.empty()) lines.push_back(line);
      at = end == std::string::npos ? log.size() : end + 1;
    }
    return lines;
  }
  TempWorkdir dir_;
};

const double kObliquity = double(23.439291f) * std::numbers::pi / 180;

TEST_F(NebulaLoaderTest, WithShadersFiveSlicesEachTwoPercentSmaller) {
  Load(NebulaFixtureRows());
  EXPECT_EQ(NebulaSliceCount, 5);
  EXPECT_EQ(NebulaBrightLimit, 0.05f);
  EXPECT_EQ(NebulaDofDepthScale, 6.0f);
  EXPECT_EQ(NebulaDofBrightLimit, 0.08f);
  EXPECT_EQ(ItemCursor, 31);
  for (int n : {0, 13, 29, 30}) {
    SCOPED_TRACE(n);
    const double size = double(NebulaCatalog.size[n]) * 31620;
    EXPECT_FLOAT_EQ(NebulaModelExtent[n], 50.0f);
    EXPECT_FLOAT_EQ(NebulaWork.sizeScale[n], float(size / 50));
    EXPECT_EQ(NebulaWork.depthFactor[n], 2.0f);
    for (int k = 0; k < 5; ++k) {
      const plat::ObjectState* o = plat::Object(NebulaSliceObject(n, k));
      ASSERT_NE(o, nullptr) << "slice " << k;
      EXPECT_FLOAT_EQ(NebulaWork.sliceScale[n][k], float(size / (50.0 + 10 * k)));
      EXPECT_FLOAT_EQ(o->sx, float(100 - 2 * k) * NebulaWork.sliceScale[n][k]) << "slice " << k;
      EXPECT_FLOAT_EQ(o->material.fade, float(k) + 1.5f);
      EXPECT_EQ(o->effect, NebulaHaloEffects.Number(n));
      EXPECT_TRUE(o->ghost);
      EXPECT_EQ(o->cull, 0);
      EXPECT_FALSE(o->depthWrite);
      EXPECT_FALSE(o->ambient);
      EXPECT_EQ(o->limbs[0].stages[0].imageNumber, NebulaImages.Number(n));
    }
    EXPECT_EQ(eng::EffectExists(NebulaHaloEffects.Number(n)), 1);
  }
  // The place: the pack's direction turned into ecliptic axes, times the distance in AU.
  const NebulaFixtureRow row = NebulaFixtureRows()[13];
  const double au = row.distance * 63240.0;
  const double y = row.direction[1] * std::cos(kObliquity) - row.direction[2] * std::sin(kObliquity);
  const double z = row.direction[1] * std::sin(kObliquity) + row.direction[2] * std::cos(kObliquity);
  EXPECT_DOUBLE_EQ(NebulaCatalog.x[13], row.direction[0] * au);
  EXPECT_DOUBLE_EQ(NebulaCatalog.y[13], y * au);
  EXPECT_DOUBLE_EQ(NebulaCatalog.z[13], z * au);
  EXPECT_DOUBLE_EQ(NebulaCatalog.direction[13][1], y);
  EXPECT_FLOAT_EQ(plat::Object(NebulaSliceObject(13, 3))->x, float(row.direction[0] * au));
}

TEST_F(NebulaLoaderTest, WithoutShadersOneObjectEach) {
  Shaders(false);
  Load(NebulaFixtureRows());
  EXPECT_EQ(NebulaSliceCount, 1);
  EXPECT_EQ(NebulaBrightLimit, 0.03f) << "left as it was";
  for (int n = 0; n <= 30; ++n) {
    SCOPED_TRACE(n);
    const plat::ObjectState* o = plat::Object(NebulaSliceObject(n, 0));
    ASSERT_NE(o, nullptr);
    EXPECT_FALSE(eng::ObjectExists(NebulaSliceObject(n, 1)));
    EXPECT_FLOAT_EQ(o->sx, NebulaWork.sizeScale[n] * 100);
    EXPECT_FLOAT_EQ(o->material.fade, 1.5f);
    EXPECT_FALSE(o->light) << "drawn as its picture is";
    EXPECT_EQ(o->effect, 0);
    EXPECT_FALSE(eng::EffectExists(NebulaHaloEffects.Number(n)));
  }
  // The DX-effects minimum takes the same path whatever the device can do.
  EngineStatistic = 3.0f;
  EffectsMinimum = 1;
  LoadNebulae();
  EXPECT_EQ(NebulaSliceCount, 1);
  EXPECT_FALSE(eng::ObjectExists(NebulaSliceObject(0, 1)));
}

TEST_F(NebulaLoaderTest, RowsTwentyFiveTwentySevenAndThirtyWhateverThePackHolds) {
  std::vector<NebulaFixtureRow> rows = NebulaFixtureRows();
  rows[25].name = "Something Else (IC1)";
  rows[25].size = 7;
  rows[25].distance = 777;
  rows[27].size = 100;
  Load(rows);
  EXPECT_STREQ(NebulaCatalog.name[25], "Witch Head Nebula (NGC1909)");
  EXPECT_STREQ(NebulaCatalog.constellation[25], "Eridanus");
  EXPECT_STREQ(NebulaDetail.code[25], "NGC1909");
  EXPECT_EQ(NebulaCatalog.size[25], 52);
  EXPECT_EQ(NebulaCatalog.distance[25], 777) << "the pack's";
  EXPECT_DOUBLE_EQ(NebulaCatalog.direction[25][0], 0.227806042);
  EXPECT_EQ(NebulaCatalog.size[27], 82);
  EXPECT_STREQ(NebulaCatalog.name[30], "Tarantula Nebula (NGC2070)");
  EXPECT_STREQ(NebulaCatalog.constellation[30], "Dorado");
  EXPECT_STREQ(NebulaCatalog.type[30], "E");
  EXPECT_EQ(NebulaCatalog.size[30], 1978);
  EXPECT_EQ(NebulaCatalog.distance[30], 170000);
  EXPECT_DOUBLE_EQ(NebulaCatalog.direction[30][0], 0.03310708625859);
  EXPECT_STREQ(NebulaCatalog.nameBase[30], "Tarantula Nebula ");
  EXPECT_STREQ(NebulaCatalog.nameNote[30], "(NGC2070)");
  EXPECT_TRUE(Built(30));
  // Row 27's place is nudged after its objects were placed.
  const double au = rows[27].distance * 63240.0;
  EXPECT_DOUBLE_EQ(NebulaCatalog.x[27], NebulaCatalog.direction[27][0] * au * 1.007);
  EXPECT_DOUBLE_EQ(NebulaCatalog.y[27], NebulaCatalog.direction[27][1] * au * 0.81);
  EXPECT_FLOAT_EQ(plat::Object(NebulaSliceObject(27, 0))->x, float(NebulaCatalog.direction[27][0] * au));
}

TEST_F(NebulaLoaderTest, TypesNamesAndConstellations) {
  std::vector<NebulaFixtureRow> rows = NebulaFixtureRows();
  rows[5].type = "X";
  rows[6].constellation = "URSA MAJOR";
  Load(rows);
  const int expected[5] = {49, 50, 51, 52, 53};  // P, E, R, RE, S
  for (int n = 0; n < 5; ++n) EXPECT_EQ(NebulaTypeMessage[n], expected[n]) << NebulaCatalog.type[n];
  EXPECT_EQ(NebulaTypeMessage[5], -1) << "another type names no word";
  EXPECT_STREQ(NebulaCatalog.constellation[6], "Ursa major");
  EXPECT_STREQ(NebulaCatalog.name[3], "Nebula 3 (NGC103)") << "blanks after the name cut";
  EXPECT_STREQ(NebulaCatalog.nameBase[3], "Nebula 3 ");
  EXPECT_STREQ(NebulaDetail.code[3], "NGC103");
  for (int n = 0; n < kNebulaCount; ++n) EXPECT_EQ(SelectionMasks.nebulae[n], 1);
}

TEST_F(NebulaLoaderTest, AStepOfThreeShowsEveryThirdNebula) {
  ObjectSteps[2] = 3;
  Load(NebulaFixtureRows());
  for (int n = 0; n <= 30; ++n)
    for (int k = 0; k < 5; ++k) {
      const plat::ObjectState* o = plat::Object(NebulaSliceObject(n, k));
      ASSERT_NE(o, nullptr);
      EXPECT_EQ(o->shown, n % 3 == 0) << n << ", slice " << k;
      EXPECT_EQ(o->included, n % 3 == 0) << n << ", slice " << k;
    }
}

TEST_F(NebulaLoaderTest, TheLoadingBoxRunsFromTwoToNinetyTwoAndEndsFull) {
  // Each box reads the free memory after drawing its bar and before presenting it: the bar
  // is the box in the frame colour, its width the percent.
  std::vector<int> bars;
  plat::hooks::memoryMb = [&bars] {
    const auto& v = plat::immediate::Vertices();
    int bar = 0;  // a bar of 0 percent is not drawn
    for (const plat::immediate::Draw& d : plat::immediate::Draws()) {
      if (d.count != 4 || (v[d.first].colour & 0xFFFFFF) == 0) continue;
      float low = v[d.first].x, high = low;
      for (uint32_t i = 1; i < 4; ++i) {
        low = std::min(low, v[d.first + i].x);
        high = std::max(high, v[d.first + i].x);
      }
      bar = int(std::lround((high - low) * float(eng::ScreenWidth()) / 2));  // clip space to pixels
    }
    bars.push_back(bar);
    plat::immediate::Clear();
    return 4000;
  };
  Load(NebulaFixtureRows());
  const std::vector<int> expected = {0, 2, 2, 17, 32, 47, 62, 77, 92, 100};
  EXPECT_EQ(bars, expected);
  EXPECT_STREQ(LoadingMessage, "Loading nebulae...");
}

TEST_F(NebulaLoaderTest, ASecondLoadReusesTheHaloEffects) {
  Load(NebulaFixtureRows());
  dir_.Write("dat0001/dat00928.orv", "");  // a second read would find no effect
  eng::SetEffectConstantFloat(NebulaHaloEffects.Number(4), "BrightLimit", 9.0f);
  LoadNebulae();
  for (int n = 0; n <= 30; ++n) {
    EXPECT_EQ(eng::EffectExists(NebulaHaloEffects.Number(n)), 1) << n;
    EXPECT_EQ(plat::Object(NebulaSliceObject(n, 2))->effect, NebulaHaloEffects.Number(n)) << n;
  }
  const plat::EffectState* e = plat::Effect(NebulaHaloEffects.Number(4));
  EXPECT_EQ(e->values.at("BrightLimit").v[0], 0.05f) << "its constants set again";
  EXPECT_TRUE(Faults().empty()) << Faults()[0];
}

struct BadRow {
  const char* name;
  void (*damage)(std::vector<NebulaFixtureRow>&);
  int row;
  const char* report;  // a part of the one line that tells it ("" none)
};

TEST_F(NebulaLoaderTest, ABadRowIsToldOnceAndGetsNoObjects) {
  const BadRow cases[] = {
      {"direction not a unit vector", [](auto& r) { r[4].direction[0] = 2; }, 4, "Nebulae 4: the catalogue's direction"},
      {"direction not a number", [](auto& r) { r[4].direction[1] = std::nan(""); }, 4, "Nebulae 4: the catalogue's direction"},
      {"distance 0", [](auto& r) { r[6].distance = 0; }, 6, "Nebulae 6: the catalogue's distance"},
      {"size below 0", [](auto& r) { r[7].size = -5; }, 7, "Nebulae 7: the catalogue's distance or diameter"},
      {"shape outside 1 to 3", [](auto& r) { r[8].shape = 7; }, 8, ""},
  };
  for (const BadRow& c : cases) {
    SCOPED_TRACE(c.name);
    plat::Shutdown();
    SetUp();
    dir_.Write("bootlog.txt", "");
    std::vector<NebulaFixtureRow> rows = NebulaFixtureRows();
    c.damage(rows);
    Load(rows);
    EXPECT_FALSE(Built(c.row));
    for (int n = 0; n <= 30; ++n) {
      EXPECT_TRUE(std::isfinite(NebulaCatalog.x[n]) && std::isfinite(NebulaCatalog.y[n]) && std::isfinite(NebulaCatalog.z[n]))
          << n;
      EXPECT_TRUE(std::isfinite(NebulaWork.sizeScale[n])) << n;
      if (n != c.row) {
        EXPECT_TRUE(Built(n)) << n;
      }
    }
    // The rows after it took their own models: slice 3 of row 9 is the fourth model.
    EXPECT_FLOAT_EQ(eng::ObjectSize(NebulaSliceObject(9, 3)), 80.0f);
    std::vector<std::string> faults = Faults();
    if (*c.report) {
      ASSERT_EQ(faults.size(), 1u);
      EXPECT_NE(faults[0].find(c.report), std::string::npos) << faults[0];
    } else {
      EXPECT_TRUE(faults.empty());
    }
  }
}

TEST_F(NebulaLoaderTest, AShortOrMissingCatalogueLeavesItsRowsWithoutObjects) {
  WriteNebulaFixturePacks(dir_, NebulaFixtureRows());
  dir_.Write("dat0001/dat00723.orv", NebulaCataloguePack(NebulaFixtureRows(), 20));
  LoadNebulae();
  for (int n = 0; n <= 30; ++n) EXPECT_EQ(Built(n), n < 20 || n == 30) << n;
  std::vector<std::string> faults = Faults();
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_NE(faults[0].find("Nebulae 20, 21"), std::string::npos) << faults[0];

  plat::Shutdown();
  SetUp();
  dir_.Write("bootlog.txt", "");
  std::remove((dir_.path() + "/dat0001/dat00723.orv").c_str());
  LoadNebulae();
  for (int n = 0; n < 30; ++n) {
    EXPECT_FALSE(Built(n)) << n;
    EXPECT_TRUE(std::isfinite(NebulaCatalog.x[n])) << n;
  }
  EXPECT_TRUE(Built(30)) << "the built-in row";
  faults = Faults();
  ASSERT_EQ(faults.size(), 1u) << "the pack's own report";
  EXPECT_NE(faults[0].find("dat00723"), std::string::npos) << faults[0];
}

TEST_F(NebulaLoaderTest, AModelWithoutExtentOrAMissingPictureLeavesTheRowOut) {
  WriteNebulaFixturePacks(dir_, NebulaFixtureRows());
  // Row 10's third slice is a model of no size; row 11 has no picture.
  std::vector<std::string> slices = {""};
  for (int n = 0; n <= 30; ++n)
    for (int k = 0; k < 5; ++k)
      slices.push_back(n == 10 && k == 2 ? media::DirectXModelText(media::TwoSidedDiscMesh(0, 8), 0) : NebulaSliceModel(k));
  dir_.Write("dat0001/dat00925.orv", PackOf(slices));
  std::remove((dir_.path() + "/dat0001/dat00835.orv").c_str());
  LoadNebulae();
  EXPECT_FALSE(Built(10));
  EXPECT_FALSE(eng::ObjectExists(NebulaSliceObject(10, 4)));
  EXPECT_FALSE(Built(11));
  EXPECT_TRUE(Built(12));
  EXPECT_FLOAT_EQ(eng::ObjectSize(NebulaSliceObject(12, 4)), 90.0f);
  std::string all;
  for (const std::string& f : Faults()) all += f + "\n";
  EXPECT_NE(all.find("Nebulae 10: a slice model"), std::string::npos) << all;
  EXPECT_NE(all.find("Nebulae 11: the picture"), std::string::npos) << all;
}

TEST_F(NebulaLoaderTest, AnObjectQualityOtherThanLowOrMediumLoadsNoModels) {
  std::snprintf(SettingsRecords[3], sizeof SettingsRecords[3], "xxxx\n");
  Load(NebulaFixtureRows());
  for (int n = 0; n <= 30; ++n) EXPECT_FALSE(Built(n)) << n;
  EXPECT_STREQ(NebulaCatalog.name[0], "Nebula 0 (NGC100)") << "the catalogue is read";
}

}  // namespace
