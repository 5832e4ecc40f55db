// The mesh analysis of start-up: the distance measure, the phases of the poles, the pairs of
// coincident vertices on the sphere master and the model, and the equator vertex that
// measures a body's radius.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "core/core.h"
#include "core/services/resource_plan.h"
#include "core/services/state.h"
#include "planets/mesh_analysis.h"
#include "planets/planets.h"
#include "planets/state.h"
#include "platform/engine/engine.h"
#include "support/star_packs.h"
#include "support/temp_workdir.h"

namespace {

// The sphere master as the planet loader leaves it: radius 50, turned half round.
void MakeMaster(int segments) {
  eng::DeleteObject(SphereMasterObject);
  ASSERT_TRUE(BuildSphereObject(SphereMasterObject, 100, segments, segments));
  eng::YRotateObject(SphereMasterObject, -180);
  eng::FixObjectPivot(SphereMasterObject);
}

class MeshAnalysisTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_support::WriteNearStarPacks(dir_.path());
    plat::Init({plat::Renderer::Null});
  }
  void TearDown() override { plat::Shutdown(); }
  void Quality(const char* record3) { std::snprintf(SettingsRecords[3], sizeof SettingsRecords[3], "%s\n", record3); }
  testing_support::TempWorkdir dir_;
};

}  // namespace

TEST(MeshAnalysisSteps, DistancesFromTheOctantCornerAndTheAxisPoints) {
  EXPECT_DOUBLE_EQ(OctantCornerDistance(0, 50, 0), 50);   // the north pole: its point at 100
  EXPECT_DOUBLE_EQ(OctantCornerDistance(0, -50, 0), 50);  // and the south pole's
  EXPECT_NEAR(OctantCornerDistance(50, 0, 0), std::sqrt(50.0 * 50 + 100 * 100 + 100 * 100), 1e-4);
  // Averaged in turn with the six axis points: for +x 0 and then the others.
  double d = OctantCornerDistance(50, 0, 0);
  const double others = std::sqrt(50.0 * 50 + 50 * 50);
  d = (0 + d) / 2;
  d = (100 + d) / 2;
  for (int k = 0; k < 4; ++k) d = (others + d) / 2;
  EXPECT_NEAR(VertexDistance(50, 0, 0), d, 1e-4);
}

TEST_F(MeshAnalysisTest, TheSphereGetsItsPhasesPairsAndEquatorAtEitherQuality) {
  int equator[2] = {};
  for (int q = 0; q < 2; ++q) {
    const int n = q == 0 ? 32 : 64;
    Quality(q == 0 ? "loob" : "meob");
    MakeMaster(n);
    AnalyseBodyMeshes();
    const VertexOscillationTable& t = OscillationVertices;
    ASSERT_EQ(t.count, (n + 1) * (n + 1));
    equator[q] = EquatorVertex;
    // The equator vertex is the master's +x: a body's radius reads as 50.
    EXPECT_NEAR(MeasureBodyRadius(SphereMasterObject), 50, 1e-3);
    // The north pole's n + 1 vertices: one leader, n followers, all of one phase.
    EXPECT_EQ(t.twin[0], 1);
    for (int v = 1; v <= n; ++v) {
      EXPECT_EQ(t.seamLink[v], -1) << v;
      EXPECT_FLOAT_EQ(t.phase[v], t.phase[0]) << v;
    }
    for (int p = t.seamLink[0]; p < t.seamLink[0] + n; ++p) EXPECT_EQ(t.pairFirst[p], 0);
    // Each ring's last vertex repeats its first: a pair per ring besides the poles'.
    EXPECT_EQ(t.pairCount, 2 * n + (n - 1));
    for (int v = 0; v < t.count; ++v) ASSERT_TRUE(std::isfinite(t.phase[v])) << v;
  }
  EXPECT_NE(equator[0], equator[1]);
}

TEST_F(MeshAnalysisTest, AModelOfDistinctVerticesHasNoPairsAndAMissingOneNoTable) {
  Quality("loob");
  MakeMaster(16);
  AnalyseBodyMeshes();
  const VertexOscillationTable& m = ModelOscillationVertices;
  ASSERT_EQ(m.count, 4);  // the stand-in tetrahedron
  EXPECT_EQ(m.pairCount, 0);
  for (int v = 0; v < 4; ++v) {
    EXPECT_EQ(m.seamLink[v], 0);
    EXPECT_FLOAT_EQ(m.phase[v], eng::SinDeg(float(v)) * float(v));
  }
  std::filesystem::remove(std::filesystem::path(dir_.path()) / "dat0001/dat05438.orv");
  AnalyseBodyMeshes();
  EXPECT_EQ(ModelOscillationVertices.count, 0);
  EXPECT_FALSE(eng::ObjectExists(AnalysisSphereObject));
}
