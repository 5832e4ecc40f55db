// The star-cluster pass on small packs, each cluster put where it shows at the size a case
// wants: the far, middle and close limits of both kinds, the screen edge, the immersion's
// dimming, the halo spheres and their shader, the selected cluster's data label, the label
// bound and the engine calls issued only on a change.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "catalogue/state.h"
#include "core/core.h"
#include "core/services/resource_plan.h"
#include "core/services/state.h"
#include "deepsky/deepsky.h"
#include "deepsky/state.h"
#include "navigation/state.h"
#include "overlay/state.h"
#include "planets/state.h"
#include "platform/engine/engine.h"
#include "stars/star_projection.h"
#include "stars/state.h"
#include "support/cluster_packs.h"
#include "support/temp_workdir.h"

namespace {

using namespace testing_support;

constexpr int kWidth = 640, kHeight = 480;
constexpr int kOwn = 1, kOpen = 2;  // a globular row with three extra layers, an open row alone

class ClusterPassTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::Init({plat::Renderer::Null, kWidth, kHeight, 32});
    eng::SetSyncRate(0);
    CreateEngineRegisters();
    std::snprintf(SettingsRecords[3], sizeof SettingsRecords[3], "meob\n");
    EngineStatistic = 3.0f;
    ObjectSteps[1] = 1;
    WriteClusterFixturePacks(dir_, ClusterFixtureRows());
    LoadClusters();
    HideAllClusters();
    eng::PositionCamera(0, 0, 0, 0);
    eng::RotateCamera(0, 0, 0, 0);
    eng::GetProjectionMatrix(3);
    eng::GetViewMatrix(4);
    eng::GetWorldMatrix(5);
    eng::SetVector3(8, 0, 0, -1);
    ViewWidth = kWidth;
    ViewHeight = kHeight;
    CameraFov = 55;
    SceneScale = 1;
    DataLabelMode = 1;
    CameraMode = 2;
    SelectedObject.index = -1;
    SelectedObject.kind = kTargetStar;
    NearestObject.distanceSq = 1e300;
    for (int n = 0; n < kClusterCount; ++n) Away(n);
  }
  void TearDown() override { plat::Shutdown(); }

  static bool Own(int n) { return ClusterDraw.ownTexture[n] != 0; }
  static float SizeAt(int n, double d) {
    const float model = ClusterModelExtent[n], scale = ClusterWork.sizeScale[n];
    const float angle = Own(n) ? model * scale / float(d) : scale * 2 * model / float(d);
    return float(kHeight) * angle * 57.3f / CameraFov;
  }
  // The distance at which the cluster shows at most `pixels` across (the pass's float measure).
  static double DistanceFor(int n, float pixels) {
    double d = double(kHeight) * ClusterModelExtent[n] * ClusterWork.sizeScale[n] * (Own(n) ? 1 : 2) * 57.3 / (55.0 * pixels);
    while (SizeAt(n, d) > pixels) d *= 1 + 1e-7;
    return d;
  }
  static void Put(int n, double x, double y, double z) {
    ClusterCatalog.x[n] = x;
    ClusterCatalog.y[n] = y;
    ClusterCatalog.z[n] = z;
  }
  static void Ahead(int n, float pixels) { Put(n, 0, 0, DistanceFor(n, pixels)); }
  static void Away(int n) { Put(n, 0, 0, -1e15); }
  // At the size, turned left until its centre stands `pixels` left of the view.
  static void LeftOfView(int n, float size, float pixels) {
    const double d = DistanceFor(n, size);
    double lo = 0, hi = 1.5;
    const StarProjectionFrame f = BeginStarProjection();
    auto at = [&](double a) { return ProjectScenePoint(f, -float(d * std::sin(a)), 0, float(d * std::cos(a))).x; };
    for (int i = 0; i < 100; ++i) {
      const double mid = (lo + hi) / 2;
      (at(mid) > -pixels ? lo : hi) = mid;
    }
    Put(n, -d * std::sin(hi), 0, d * std::cos(hi));
  }
  static std::vector<int> Members(int row) {
    std::vector<int> entries;
    for (int e = ClusterMemberRun[row]; e >= 0 && e < ClusterMemberCount && ClusterMemberCluster[e] == row; ++e)
      entries.push_back(e);
    return entries;
  }
  static int ShownCount(int row) {
    int shown = 0;
    for (int e : Members(row)) shown += eng::ObjectVisible(ClusterMemberObject[e]) ? 1 : 0;
    return shown;
  }
  static float Constant(int effect, const char* name) {
    const plat::EffectState* e = plat::Effect(effect);
    if (!e) return NAN;
    auto it = e->values.find(name);
    return it == e->values.end() ? NAN : it->second.v[0];
  }
  TempWorkdir dir_;
};

TEST_F(ClusterPassTest, TheScreenSizeDecidesWhichLayersShow) {
  ASSERT_EQ(Members(kOwn).size(), 4u);
  ASSERT_EQ(Members(kOpen).size(), 1u);
  struct Case {
    int row;
    float pixels;
    int shown;  // objects of the row shown
    int cull;   // of the first further layer, or of the main object for a row alone
  };
  const Case cases[] = {
      {kOwn, 1.5f, 0, 1},   // at most 2 pixels: far
      {kOwn, 2.5f, 1, 1},   // the main object alone
      {kOwn, 20.0f, 1, 1},  // 15000 / 750 is still the middle
      {kOwn, 21.0f, 4, 0},  // every layer, culling off
      {kOwn, 20.0f, 1, 1},  // back: the layers hidden again
      {kOpen, 10.0f, 0, 1},  // 1500 / 133 = 11.28
      {kOpen, 11.5f, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pixels);
    Ahead(c.row, c.pixels);
    DrawClusters();
    EXPECT_EQ(ShownCount(c.row), c.shown);
    const std::vector<int> m = Members(c.row);
    const int probe = ClusterMemberObject[m.size() > 1 ? m[1] : m[0]];
    if (c.shown > 1 || m.size() == 1) {
      EXPECT_EQ(plat::Object(probe)->cull, c.cull);
    }
    for (int e : m) EXPECT_EQ(ClusterMemberShown[e], eng::ObjectVisible(ClusterMemberObject[e]) ? 1 : 0);
  }
  EXPECT_EQ(ItemCursor, 201);
}

TEST_F(ClusterPassTest, ACentreLessThanHalfItsSizeOutsideTheViewIsOnScreen) {
  // 200 pixels across: on screen it shows every layer, off screen its main object alone.
  for (float part : {0.4f, 0.5f}) {
    SCOPED_TRACE(part);
    LeftOfView(kOwn, 200, part * 200);
    DrawClusters();
    EXPECT_EQ(ShownCount(kOwn), part < 0.5f ? 4 : 1);
  }
}

TEST_F(ClusterPassTest, InsideAnotherNebulaAClusterFadesOutButNotInItsOwn) {
  InsideAtmosphereFactor = 0.5f;
  SceneGlowOwner = 5;
  const double k = 1 - 1.1 * std::pow(0.5, 1.0 / 8);
  ASSERT_NEAR(k, -0.009, 0.001);
  for (int row : {kOwn, 37}) {  // row 37 stands in nebula 5
    SCOPED_TRACE(row);
    Ahead(row, 50);
    ClusterDraw.fade[row] = 100;
    DrawClusters();
    const double ly = std::sqrt(ClusterWork.distanceSq[row]) / 63240;
    const double target = double(ClusterWork.fadeBase[row]) / std::sqrt(ly) + 15;
    EXPECT_NEAR(ClusterDraw.fade[row], 100 + ((row == 37 ? target : target * k) - 100) / 5, 1e-3 * target);
    Away(row);
  }
}

TEST_F(ClusterPassTest, TheSelectedClusterInOrbitModeSetsTheDataLabelNeverAName) {
  SelectedObject.index = kOwn;
  SelectedObject.kind = kTargetCluster;
  Ahead(kOwn, 300);  // big
  DrawClusters();
  EXPECT_EQ(LabelQueues.clusterData, 1);
  EXPECT_EQ(LabelQueues.clusterNames.count, 0);
  LabelQueues.clusterData = 0;
  CameraMode = 1;
  DrawClusters();
  EXPECT_EQ(LabelQueues.clusterData, 0);
  ASSERT_EQ(LabelQueues.clusterNames.count, 1);
  EXPECT_EQ(LabelQueues.clusterNames.entries[0], kOwn);
}

TEST_F(ClusterPassTest, AtMost21ClusterLabelsAFrame) {
  for (int row = 1; row < 2 * 22 + 1; row += 2) Ahead(row, 300);
  DrawClusters();
  EXPECT_EQ(LabelQueues.clusterNames.count, 21) << "the 22nd label is dropped";
}

TEST_F(ClusterPassTest, TheHaloSpheresFollowTheNearestCloseOwnTextureCluster) {
  Ahead(kOwn, 100);
  Ahead(3, 200);
  ASSERT_LT(ClusterCatalog.z[3], ClusterCatalog.z[kOwn]);
  DrawClusters();
  EXPECT_EQ(NearCluster, 3);
  EXPECT_EQ(ClusterHaloShown, 1);
  EXPECT_TRUE(eng::ObjectVisible(401402) && eng::ObjectVisible(401403));
  EXPECT_FLOAT_EQ(plat::Object(401403)->z, float(ClusterCatalog.z[3]));
  EXPECT_FLOAT_EQ(plat::Object(401402)->sx, 2.1f * ClusterWork.sizeScale[3] * ClusterModelExtent[3] * 0.07f * 5);
  // The shared halo's brightness follows the near cluster; v is clamped before it.
  const auto& w = ClusterWork;
  float v = ClusterDraw.fade[3] * w.sizeScale[3] / float(std::sqrt(w.distanceSq[3]) * double(0.000025f) + w.sizeScale[3]);
  v = std::fmin(std::fmax(v, 0.02f), 0.5f);
  EXPECT_FLOAT_EQ(Constant(80, "BrightLimit"), v * 0.5f);
  EXPECT_FLOAT_EQ(Constant(93, "BrightLimit"), v * 4);
  // An open cluster close by takes no spheres; with no own-texture cluster close they go.
  Away(kOwn);
  Away(3);
  Ahead(kOpen, 200);
  DrawClusters();
  EXPECT_EQ(NearCluster, -1);
  EXPECT_EQ(ClusterHaloShown, 0);
  EXPECT_FALSE(eng::ObjectVisible(401402));
  DrawClusters();
  EXPECT_EQ(ClusterHaloShown, 0);
  // Far away v is clamped at 0.02.
  Put(kOwn, 0, 0, 1e14);
  DrawClusters();
  EXPECT_FLOAT_EQ(Constant(91, "BrightLimit"), 0.02f * 4);
}

TEST_F(ClusterPassTest, ShowAndHideAreIssuedOnlyOnAChange) {
  Ahead(kOwn, 50);
  DrawClusters();
  ASSERT_EQ(ShownCount(kOwn), 4);
  // Hidden behind the pass's back: an unchanged state issues no second show.
  eng::HideObject(ClusterMemberObject[Members(kOwn)[2]]);
  DrawClusters();
  EXPECT_EQ(ShownCount(kOwn), 3);
  // Going far issues the hides; shown again, all of them.
  Away(kOwn);
  DrawClusters();
  EXPECT_EQ(ShownCount(kOwn), 0);
  Ahead(kOwn, 50);
  DrawClusters();
  EXPECT_EQ(ShownCount(kOwn), 4);
}

TEST_F(ClusterPassTest, CloseByTheFullResolutionTexturesComeAndGo) {
  TextureQualityMedium = 1;
  Ahead(kOwn, 150);
  DrawClusters();
  EXPECT_EQ(ClusterDraw.detailLoaded[kOwn], 1);
  const std::vector<int> m = Members(kOwn);
  // The first extra layer (CLUSTER20b, colour 4) takes the red full-resolution colour.
  EXPECT_EQ(plat::Object(ClusterMemberObject[m[1]])->limbs[0].stages[0].imageNumber, 400040);
  EXPECT_EQ((eng::ImagePixel(401001, 0, 0) >> 8) & 0xFF, 3u) << "the 1024-pixel own picture at medium quality";
  Ahead(kOwn, 15);
  DrawClusters();
  EXPECT_EQ(ClusterDraw.detailLoaded[kOwn], 0);
  EXPECT_EQ(plat::Object(ClusterMemberObject[m[1]])->limbs[0].stages[0].imageNumber, 400004);
  EXPECT_EQ((eng::ImagePixel(401001, 0, 0) >> 8) & 0xFF, 1u);
}

}  // namespace
