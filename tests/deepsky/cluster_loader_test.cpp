// The star-cluster loader on small packs: the models of each star-count class and their
// numbers, the halo spheres by object quality, the step of the clusters shown, the rows the
// loader corrects, own textures apart from the shared colours, names, and bad rows (reported
// once, left without objects).
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "catalogue/state.h"
#include "core/core.h"
#include "core/services/resource_plan.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "core/settings_steps.h"
#include "deepsky/deepsky.h"
#include "deepsky/state.h"
#include "navigation/state.h"
#include "platform/engine/engine.h"
#include "platform/os/hooks.h"
#include "stars/state.h"
#include "support/cluster_packs.h"
#include "support/temp_workdir.h"

namespace {

using namespace testing_support;

// Load() writes small packs for the given rows into the temporary folder and runs the real loader
// on the null renderer. The tests then read its results from the global catalogue, work and member
// tables and from the engine's objects, and its complaints through Faults().
class ClusterLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::Init({plat::Renderer::Null, 320, 240, 32});
    eng::SetSyncRate(0);
    CreateEngineRegisters();
    std::snprintf(SettingsRecords[3], sizeof SettingsRecords[3], "meob\n");
    EngineStatistic = 3.0f;
    EffectsMinimum = 0;
    // A step of 1 shows all rows; the test of the step sets 3.
    ObjectSteps[1] = 1;
    StartupPhase = 0;
  }
  void TearDown() override { plat::Shutdown(); }
  void Load(const std::vector<ClusterFixtureRow>& rows) {
    WriteClusterFixturePacks(dir_, rows);
    LoadClusters();
  }
  // The master an object was instanced from, by its model's radius (20 + k).
  static int MasterOf(int object) { return int(std::lround(eng::ObjectSize(object) - 20)); }
  // The picture on the first texture stage of the first limb. The object has to exist, since
  // nothing is checked here.
  static int ImageOf(int object) { return plat::Object(object)->limbs[0].stages[0].imageNumber; }
  // A row's objects lie side by side in the member table, main object first. ClusterMemberRun
  // gives the index of the first, or -1 for a row without objects, so e >= 0 has to be tested
  // before the table is read.
  static std::vector<int> Members(int row) {
    std::vector<int> objects;
    for (int e = ClusterMemberRun[row]; e >= 0 && e < ClusterMemberCount && ClusterMemberCluster[e] == row; ++e)
      objects.push_back(ClusterMemberObject[e]);
    return objects;
  }
  // The boot log's lines without the start-up steps, which carry "...Ok", and without blank lines.
  // No log file means no faults, and a last line without a newline still counts.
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

// Masters: 0 CLUSTER10, 1 10b, 2 10c, 3 20, 4 20b, 5 50, 6 50b, 7 50c, 8 50d, 9 GCLUSTER.
TEST_F(ClusterLoaderTest, EachStarCountClassMakesItsModelsNumberedInOrder) {
  struct Layer {
    int master, image;  // image 0: none
  };
  struct Case {
    int row;
    int32_t stars;
    std::vector<Layer> layers;  // main object first
  };
  // The counts sit on class edges: 13 makes a layer, 14 falls in a gap, 15 and 25 belong to one
  // class, and 26 is a gap again. Rows 159 and 160 share a count of 100 and differ only in the
  // first layer's picture, as 59 and 60 do with theirs.
  const std::vector<Case> cases = {
      {2, 13, {{0, 400001}}},
      {4, 14, {}},  // a class gap: no objects
      {6, 15, {{3, 400001}}},
      {8, 25, {{3, 400001}}},
      {10, 26, {}},
      {12, 30, {{1, 400002}, {4, 400001}}},
      {59, 60, {{3, 400001}, {4, 400001}, {3, 400001}}},  // row 59 blue where the class says otherwise
      {60, 60, {{3, 400002}, {4, 400001}, {3, 400000}}},
      {159, 100, {{5, 400001}, {6, 400001}}},
      {160, 100, {{5, 400002}, {6, 400001}}},
      {14, 300, {{5, 400002}, {6, 400000}, {7, 400001}, {8, 400003}, {5, 400004}, {6, 400002}}},
      {16, 10000, {{9, 0}, {4, 400004}, {3, 400003}, {2, 400001}}},
      {18, 70000, {{9, 0}, {5, 400004}, {4, 400003}, {1, 400000}, {2, 400001}}},
      {20, 149001, {{9, 0}, {6, 400004}, {5, 400004}, {8, 400003}, {2, 400001}}},
  };
  // Every row starts with a count in a class gap, so the objects found later can come only from
  // the cases, which overwrite their rows below.
  std::vector<ClusterFixtureRow> rows = ClusterFixtureRows();
  for (ClusterFixtureRow& r : rows) {
    r.type = "O";
    r.starCount = 14;  // no objects but the cases'
  }
  for (const Case& c : cases) {
    rows[size_t(c.row)].starCount = c.stars;
    if (c.stars >= 10000) rows[size_t(c.row)].type = "GA";
  }
  Load(rows);
  EXPECT_TRUE(Faults().empty()) << "a class gap is not a fault";
  // The extra layers are numbered in row order, while the table lists row 59 before row 14. The
  // check therefore walks the rows and looks up the case for each.
  int last = 0;
  for (int row = 0; row < 201; ++row) {
    for (const Case& c : cases) {
      if (c.row != row) continue;
      SCOPED_TRACE(c.row);
      const std::vector<int> objects = Members(row);
      ASSERT_EQ(objects.size(), c.layers.size());
      for (size_t k = 0; k < objects.size(); ++k) {
        SCOPED_TRACE(k);
        if (k == 0) {
          // The main object's number depends on the row alone; only the extra layers take running
          // numbers.
          EXPECT_EQ(objects[k], 400000 + row);
        } else {
          EXPECT_GT(objects[k], last) << "the extra layers' numbers rise across the rows";
          EXPECT_GE(objects[k], 400201 + row + 1);
          last = objects[k];
        }
        EXPECT_EQ(MasterOf(objects[k]), c.layers[k].master);
        if (c.layers[k].image) {
          EXPECT_EQ(ImageOf(objects[k]), c.layers[k].image);
        }
        // The globular model is the one layer here for which culling has to be off.
        if (c.layers[k].master == 9) {
          EXPECT_EQ(plat::Object(objects[k])->cull, 0);
        }
      }
      if (c.layers.empty()) {
        EXPECT_FALSE(eng::ObjectExists(400000 + row));
      }
    }
  }
  // The first extra layer of the load is 400201 + its row + 1.
  EXPECT_EQ(Members(12)[1], 400201 + 12 + 1);
  // Ten masters, one number each. Left behind, they would remain in the engine as extra objects.
  for (int k = 399990; k <= 399999; ++k) EXPECT_FALSE(eng::ObjectExists(k)) << "the masters live only during the load";
}

TEST_F(ClusterLoaderTest, ObjectQualityGivesTheHaloSpheres) {
  struct Case {
    const char* quality;
    bool spheres;
    float scale;
  };
  // The low quality comes first: the spheres' absence would prove less after a load that had made
  // them, as both loads share one engine.
  for (const Case& c : {Case{"loob", false, 1.0f}, Case{"meob", true, 2.1f}}) {
    SCOPED_TRACE(c.quality);
    // The scale is a global that outlives a load, so it is put back to 1 for both cases; at low
    // quality it has to be 1 still.
    ClusterHaloScale = 1.0f;
    std::snprintf(SettingsRecords[3], sizeof SettingsRecords[3], "%s\n", c.quality);
    Load(ClusterFixtureRows());
    EXPECT_EQ(eng::ObjectExists(401402) != 0, c.spheres);
    EXPECT_EQ(eng::ObjectExists(401403) != 0, c.spheres);
    EXPECT_FALSE(eng::ObjectExists(401404));
    EXPECT_EQ(ClusterHaloScale, c.scale);
    if (c.spheres) {
      EXPECT_FALSE(eng::ObjectVisible(401402));
      EXPECT_EQ(plat::Object(401403)->effect, 80);
      EXPECT_EQ(ImageOf(401402), 400007);
    }
  }
}

TEST_F(ClusterLoaderTest, AStepOfThreeLeavesEveryThirdRowShown) {
  ObjectSteps[1] = 3;
  Load(ClusterFixtureRows());
  for (int row = 0; row < 201; ++row) {
    SCOPED_TRACE(row);
    // Rows 0, 3, 6 up to 198 are shown, 67 of 201.
    const bool shown = row % 3 == 0;
    for (int e = ClusterMemberRun[row]; e < ClusterMemberCount && ClusterMemberCluster[e] == row; ++e) {
      EXPECT_EQ(ClusterMemberShown[e], shown ? 1 : 0);
      // Hidden rows keep their objects and table entries and only lose their flags, and the extra
      // layers have to follow the main object.
      EXPECT_EQ(plat::Object(ClusterMemberObject[e])->included, shown);
    }
    EXPECT_EQ(eng::ObjectVisible(400000 + row) != 0, shown);
  }
}

TEST_F(ClusterLoaderTest, TheLoaderPlacesRows59And159AndNudges147) {
  std::vector<ClusterFixtureRow> rows = ClusterFixtureRows();
  Load(rows);
  // The angle is a float widened to double; writing it as a double would shift the results beyond
  // what EXPECT_DOUBLE_EQ accepts.
  const double e = double(23.439291f) * std::numbers::pi / 180;
  // Turns a direction about the x axis by that angle, then scales it with 63240 units to a light
  // year. For row 59, x stays -0.3053 and becomes about -61.7 million at 3198 light years.
  auto place = [&](const double (&v)[3], double ly, int axis) {
    const double turned[3] = {v[0], v[1] * std::cos(e) - v[2] * std::sin(e), v[1] * std::sin(e) + v[2] * std::cos(e)};
    return turned[axis] * ly * 63240;
  };
  // This direction is written into the test because the loader has to use its own values for row
  // 59 and not the ones in the pack.
  const double row59[3] = {-0.305278281555425, -0.421893132415754, 0.853704489639705};
  EXPECT_DOUBLE_EQ(ClusterCatalog.x[59], place(row59, 3198, 0));
  EXPECT_DOUBLE_EQ(ClusterCatalog.z[59], place(row59, 3198, 2));
  EXPECT_EQ(ClusterCatalog.distance[159], 410);
  // The squared distance is in scene units, so its root is divided by 63240 to get light years
  // again: 25928400 / 63240 = 410.
  const double ly159 = std::sqrt(ClusterWork.distanceSq[159]) / 63240;
  EXPECT_NEAR(ly159, 410, 1e-6);
  double nudged[3];
  // The nudge is added to all three components before the turn, so the y checked next mixes the
  // nudged y and z. Nudging after the turn would give another value.
  for (int k = 0; k < 3; ++k) nudged[k] = rows[147].direction[k] + double(0.0001f);
  EXPECT_DOUBLE_EQ(ClusterCatalog.y[147], place(nudged, rows[147].distance, 1));
  EXPECT_FLOAT_EQ(plat::Object(400147)->x, float(ClusterCatalog.x[147]));
  // Their hosts.
  EXPECT_EQ(ClusterDraw.hostNebula[147], 26);
  EXPECT_EQ(ClusterDraw.hostNebula[159], 27);
  // 999 stands for a cluster without a host nebula.
  EXPECT_EQ(ClusterDraw.hostNebula[0], 999);
}

TEST_F(ClusterLoaderTest, OwnTexturesStandApartFromTheSharedColours) {
  std::vector<ClusterFixtureRow> rows = ClusterFixtureRows();
  // A globular type with a count that gives a single layer, so the main object alone shows whether
  // the row's own picture is used.
  rows[3].type = "GB";
  rows[3].starCount = 13;
  // An open cluster's own pack would be missing: it is never opened.
  Load(rows);
  EXPECT_TRUE(Faults().empty());
  EXPECT_EQ(ClusterTypeMessage[2], 54);
  EXPECT_EQ(ClusterTypeMessage[3], 55);
  EXPECT_EQ(ClusterDraw.ownTexture[2], 0);
  EXPECT_EQ(ImageOf(400002), 400001);
  EXPECT_EQ(ClusterDraw.ownTexture[3], 1);
  // Own pictures are numbered 401000 + row, clear of the shared colours from 400000 on.
  EXPECT_EQ(ImageOf(400003), 401003);
  EXPECT_EQ(plat::Object(400003)->effect, 93);
  // The shift binds tighter than the mask, so this reads bits 16 to 23 of the pixel and tells the
  // row's own picture from another one.
  EXPECT_EQ(eng::ImagePixel(401003, 0, 0) >> 16 & 0xFF, 103u);
  // The row's restore reloads its own picture and keeps every shared colour.
  ItemCursor = 3;
  // The row is handed over in the global ItemCursor, which therefore has to be set before the
  // call.
  RestoreClusterTextures();
  for (int image = 400000; image <= 400004; ++image) EXPECT_TRUE(eng::ImageExists(image)) << image;
  EXPECT_TRUE(eng::ImageExists(400007));
  EXPECT_EQ(ImageOf(400000), 400001) << "row 0 keeps the blue colour";
}

TEST_F(ClusterLoaderTest, NamesSplitAtTheirParenthesisAndConstellationsAreRecased) {
  std::vector<ClusterFixtureRow> rows = ClusterFixtureRows();
  rows[5].name = "Hyades";
  rows[6].name = "";
  rows[7].constellation = "URSA MAJOR";
  Load(rows);
  // The base keeps the blank before the parenthesis, so base and note joined give the full name
  // again.
  EXPECT_STREQ(ClusterCatalog.nameBase[0], "Cluster 0 ");
  EXPECT_STREQ(ClusterCatalog.nameNote[0], "(NGC1000)");
  EXPECT_STREQ(ClusterCatalog.nameBase[5], "Hyades");
  // Without a parenthesis the whole name is the base and the note is empty; an empty name gives an
  // empty base.
  EXPECT_STREQ(ClusterCatalog.nameNote[5], "");
  EXPECT_STREQ(ClusterCatalog.nameBase[6], "");
  // Only the first letter of the whole text stays a capital, not that of the second word.
  EXPECT_STREQ(ClusterCatalog.constellation[7], "Ursa major");
  // Magnitudes: the built-in table and the absolute one from the distance.
  EXPECT_FLOAT_EQ(ClusterWork.apparentMagnitude[103], 0.4f);
  // For magnitude 5.6 at 1000 light years, 3.2616 / 1000 is the parallax in arc seconds: 5 *
  // log10(0.0032616) is about -12.43, and adding 5 and 5.6 gives about -1.83.
  EXPECT_FLOAT_EQ(ClusterWork.absoluteMagnitude[0],
                  float(5 * std::log10(double(float(3.2616 / 1000))) + 5 + double(5.6f)));
}

TEST_F(ClusterLoaderTest, BadRowsAreReportedOnceAndGetNoObjects) {
  std::vector<ClusterFixtureRow> rows = ClusterFixtureRows();
  rows[10].distance = 0;
  rows[11].distance = -5;
  rows[12].direction[0] = std::nan("");
  // The full set comes first so that all other packs exist; then only the catalogue is replaced by
  // one of 190 rows.
  WriteClusterFixturePacks(dir_, rows);
  // A short catalogue: rows 190 .. 200 missing.
  dir_.Write("dat0001/dat0073.orv", ClusterCataloguePack(rows, 190));
  LoadClusters();
  const std::vector<std::string> faults = Faults();
  // One line for each kind of trouble and not for each row: first the rows missing from the
  // catalogue, then those with a zero or negative distance or a NaN direction.
  ASSERT_EQ(faults.size(), 2u);
  EXPECT_NE(faults[0].find("190, 191"), std::string::npos) << faults[0];
  EXPECT_NE(faults[1].find("10, 11, 12"), std::string::npos) << faults[1];
  for (int row : {10, 11, 12, 190, 200}) {
    SCOPED_TRACE(row);
    EXPECT_FALSE(eng::ObjectExists(400000 + row));
    EXPECT_EQ(ClusterMemberRun[row], -1);
    // The NaN of row 12 must not stay in the catalogue, where it would spread into whatever is
    // computed from the position.
    EXPECT_TRUE(std::isfinite(ClusterCatalog.x[row]) && std::isfinite(ClusterCatalog.z[row]));
  }
  EXPECT_TRUE(eng::ObjectExists(400013));
  // A pass leaves the rows without objects alone.
  DrawClusters();
  EXPECT_FALSE(eng::ObjectExists(400010));
}

TEST_F(ClusterLoaderTest, AModelWithoutExtentIsReportedAndItsRowLeftWithoutObjects) {
  WriteClusterFixturePacks(dir_, ClusterFixtureRows());
  // CLUSTER10 (every even row's master) a mesh of one point.
  std::vector<std::string> masters = {""};
  // All three vertices lie at the origin, so the model's extent is zero. The size scale divides by
  // the extent, which is why such a model cannot be used.
  media::ModelMesh point;
  point.vertices = {{0, 0, 0, 0, 0, 1, 0, 0}, {0, 0, 0, 0, 0, 1, 0, 0}, {0, 0, 0, 0, 0, 1, 0, 0}};
  point.indices = {0, 1, 2};
  masters.push_back(media::DirectXModelText(point, 0));
  for (int k = 1; k < 10; ++k)
    masters.push_back(media::DirectXModelText(media::TwoSidedDiscMesh(ClusterMasterRadius(k), 8), 0));
  dir_.Write("dat0001/dat0077.orv", PackOf(masters));
  LoadClusters();
  const std::vector<std::string> faults = Faults();
  // One fault names all the rows that use this master, while row 1, built from another one, loads
  // as usual.
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_NE(faults[0].find("0, 2, 4"), std::string::npos);
  EXPECT_FALSE(eng::ObjectExists(400000));
  EXPECT_TRUE(eng::ObjectExists(400001));
}

TEST_F(ClusterLoaderTest, TheSwitchHidesTheClustersAndBringsThemBackIntoTheScene) {
  WriteClusterFixturePacks(dir_, ClusterFixtureRows());
  auto record18 = [](const char* token) { std::snprintf(SettingsRecords[18], sizeof SettingsRecords[18], "%s\n", token); };
  record18("clon");
  ApplyClusters();
  ASSERT_EQ(ShowClusters, 1);
  // Taken before the switch, as the later checks compare the rescaled scene with these loaded
  // values.
  const double loadedX = ClusterCatalog.x[3], loadedZ = ClusterCatalog.z[3];
  const float sizeScale = ClusterWork.sizeScale[3];
  // The entry after the main object, so row 3 needs at least two layers in the fixture.
  const int layer = ClusterMemberObject[ClusterMemberRun[3] + 1];

  record18("clof");
  ApplyClusters();
  EXPECT_EQ(ShowClusters, 0);
  for (int o : {400003, layer}) {
    EXPECT_FALSE(plat::Object(o)->shown);
    EXPECT_EQ(plat::Object(o)->sx, 100.0f);
  }
  // Switched off, the size scale is the plain one, size * 31620 / extent, without any scene
  // magnification.
  EXPECT_FLOAT_EQ(ClusterWork.sizeScale[3], float(double(ClusterCatalog.size[3]) * 31620 / ClusterModelExtent[3]));

  // On again inside a system magnified ten times, the Sun 1000 units away.
  SceneScale = 10;
  StarCatalog.x[0] = 1000;
  record18("clon");
  ApplyClusters();
  // The magnified x is rounded to float before the Sun's 1000 units are added, hence the cast and
  // the relative tolerance. Only x gets the offset, because only the Sun's x was moved.
  EXPECT_NEAR(ClusterCatalog.x[3], double(float(loadedX * 10)) + 1000, 1e-6 * std::fabs(loadedX * 10));
  EXPECT_NEAR(ClusterCatalog.z[3], double(float(loadedZ * 10)), 1e-6 * std::fabs(loadedZ * 10));
  EXPECT_FLOAT_EQ(ClusterWork.sizeScale[3], sizeScale * 10);
  for (int o : {400003, layer}) {
    // Object scales are in percent, so a size scale of 1 is 100.
    EXPECT_FLOAT_EQ(plat::Object(o)->sx, ClusterWork.sizeScale[3] * 100);
    EXPECT_FLOAT_EQ(plat::Object(o)->x, float(ClusterCatalog.x[3]));
  }
  const auto& c = ClusterCatalog;
  // The squared distance has to be formed from the moved coordinates; multiplying the old one by
  // 10 * 10 would miss the Sun's offset.
  EXPECT_DOUBLE_EQ(ClusterWork.distanceSq[3], c.x[3] * c.x[3] + c.y[3] * c.y[3] + c.z[3] * c.z[3]);
  // SetUp does not reset these two globals, so the next test would inherit the magnified scene and
  // the moved Sun.
  SceneScale = 1;
  StarCatalog.x[0] = 0;
}

}  // namespace
