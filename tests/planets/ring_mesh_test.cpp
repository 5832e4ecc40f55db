// RegularizeRingMesh on small ring models of a few vertices (their mesh in limb 1, as the ring
// packs hold it): flattened, every vertex moved onto the mean inner or outer radius of its side
// of the mean radius; again it moves nothing; Saturn's and Uranus's rings keep their radii, and
// the built ring models keep the builder's.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/services/services.h"
#include "planets/planets.h"
#include "planets/state.h"
#include "platform/engine/engine.h"
#include "platform/engine/files.h"
#include "platform/engine/objects.h"
#include "media/lib/x_model.h"
#include "support/required.h"
#include "support/run_packs.h"
#include "support/temp_workdir.h"

namespace {

struct V {
  float x, y, z;
};

constexpr int kRing = 30002;

// A model of those vertices in limb 1 (a fan of triangles over them).
void MakeRing(int object, const std::vector<V>& vertices) {
  media::ModelMesh mesh;
  for (const V& v : vertices) mesh.vertices.push_back({v.x, v.y, v.z, 0, 1, 0, 0, 0});
  for (uint32_t i = 1; i + 1 < vertices.size(); ++i) mesh.indices.insert(mesh.indices.end(), {0, i, i + 1});
  const std::string text = media::DirectXModelText(mesh, 1);
  ASSERT_TRUE(eng::LoadObjectFromMemory(reinterpret_cast<const uint8_t*>(text.data()), text.size(), object, "ring.x"));
}

std::vector<V> Vertices(int object) {
  std::vector<V> out;
  eng::LockVertexDataForLimb(object, 1);
  for (int v = 0; v < eng::GetVertexDataVertexCount(); ++v)
    out.push_back({eng::GetVertexDataPositionX(v), eng::GetVertexDataPositionY(v), eng::GetVertexDataPositionZ(v)});
  eng::UnlockVertexData();
  return out;
}

void ExpectVertices(const std::vector<V>& got, const std::vector<V>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t k = 0; k < got.size(); ++k) {
    EXPECT_NEAR(got[k].x, want[k].x, 1e-5) << "vertex " << k;
    EXPECT_EQ(got[k].y, 0.0f) << "vertex " << k;
    EXPECT_NEAR(got[k].z, want[k].z, 1e-5) << "vertex " << k;
  }
}

class RingMeshTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::Init({plat::Renderer::Null});
    SaturnRingObject = 103780;
    UranusRingObject = 103810;
  }
  void TearDown() override { plat::Shutdown(); }
};

TEST_F(RingMeshTest, VerticesGoFlatOntoTheMeanRadiusOfTheirSide) {
  struct Case {
    const char* name;
    std::vector<V> in, out;
  } cases[] = {
      // Radii 1, 1, 3, 5: mean 2.5, inner mean 1, outer mean 4.
      {"1135", {{1, 0.2f, 0}, {0, -0.3f, 1}, {3, 0.1f, 0}, {0, 0.4f, 5}}, {{1, 0, 0}, {0, 0, 1}, {4, 0, 0}, {0, 0, 4}}},
      // Radii 1, 2, 6 and 3 at the mean of 3: it stays; inner mean 1.5.
      {"at the mean",
       {{1, 0, 0}, {0, 0, -2}, {-6, 0, 0}, {0, 1, 3}},
       {{1.5f, 0, 0}, {0, 0, -1.5f}, {-6, 0, 0}, {0, 0, 3}}},
      // Radii 3 and 5 along a diagonal: the direction kept.
      {"diagonal", {{0.6f, 0, 0.8f}, {-1.8f, 0, 2.4f}, {3, 0, -4}, {0, 0, -5}},
       {{0.6f * 2, 0, 0.8f * 2}, {-1.8f * 2 / 3, 0, 2.4f * 2 / 3}, {3, 0, -4}, {0, 0, -5}}},
      // Every vertex on one circle: no second mean, only flattened.
      {"one circle", {{2, 0.5f, 0}, {0, -0.5f, 2}, {-2, 1, 0}}, {{2, 0, 0}, {0, 0, 2}, {-2, 0, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MakeRing(kRing, c.in);
    RegularizeRingMesh(kRing);
    ExpectVertices(Vertices(kRing), c.out);
    // Regular already: a second call moves nothing.
    const std::vector<V> once = Vertices(kRing);
    RegularizeRingMesh(kRing);
    const std::vector<V> twice = Vertices(kRing);
    for (size_t k = 0; k < once.size(); ++k) {
      EXPECT_FLOAT_EQ(twice[k].x, once[k].x) << k;
      EXPECT_FLOAT_EQ(twice[k].z, once[k].z) << k;
    }
    eng::DeleteObject(kRing);
  }
}

TEST_F(RingMeshTest, OnlySaturnsAndUranussRingsKeepTheirRadii) {
  const std::vector<V> ring = {{1, 0, 0}, {0, 0, 1}, {3, 0, 0}, {0, 0, 5}};
  struct Case {
    int object;
    float saturn[2], uranus[2];
  } cases[] = {{103780, {4, 1}, {-1, -1}}, {103810, {-1, -1}, {4, 1}}, {kRing, {-1, -1}, {-1, -1}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.object);
    SaturnRingRadii[0] = SaturnRingRadii[1] = UranusRingRadii[0] = UranusRingRadii[1] = -1;
    MakeRing(c.object, ring);
    RegularizeRingMesh(c.object);
    EXPECT_EQ(SaturnRingRadii[0], c.saturn[0]);
    EXPECT_EQ(SaturnRingRadii[1], c.saturn[1]);
    EXPECT_EQ(UranusRingRadii[0], c.uranus[0]);
    EXPECT_EQ(UranusRingRadii[1], c.uranus[1]);
  }
  // A model without limb 1 is left alone: its vertices, and Saturn's radii.
  SaturnRingRadii[0] = 7;
  eng::DeleteObject(103780);
  eng::MakeObjectSphere(103780, 10, 4, 4);
  eng::LockVertexDataForLimb(103780, 0);
  const float y = eng::GetVertexDataPositionY(0);
  eng::UnlockVertexData();
  RegularizeRingMesh(103780);
  eng::LockVertexDataForLimb(103780, 0);
  EXPECT_EQ(eng::GetVertexDataPositionY(0), y);
  eng::UnlockVertexData();
  EXPECT_EQ(SaturnRingRadii[0], 7);
}

// The builder's ring models lie at exactly two radii with as many vertices on each: they keep
// them, and Saturn's and Uranus's rings take them as their radii.
TEST_F(RingMeshTest, TheBuiltRingsKeepTheBuildersRadii) {
  testing_support::TempWorkdir dir;
  ORVEX_SKIP_UNLESS(testing_support::LinkRunPacks(), "no built Solar System packs");
  struct Case {
    const char* pack;
    const char* model;
    int object;
    float* radii;
  } cases[] = {{"dat0001\\dat13011.orv", "dat0001\\anillo-sat7.dbo", 103780, SaturnRingRadii},
               {"dat0001\\dat13014.orv", "dat0001\\anillo4-ura.dbo", 103810, UranusRingRadii}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pack);
    OpenPack(c.pack, 1);
    PackLoadObject(c.model, c.object);
    eng::CloseFile(1);
    const std::vector<V> before = Vertices(c.object);
    ASSERT_GT(before.size(), 100u);
    float inner = 1e30f, outer = 0;
    for (const V& v : before) {
      const float r = std::sqrt(v.x * v.x + v.z * v.z);
      inner = std::min(inner, r), outer = std::max(outer, r);
    }
    RegularizeRingMesh(c.object);
    // The model's text holds six figures: its radii agree to them.
    EXPECT_NEAR(c.radii[0], outer, 1e-5 * outer);
    EXPECT_NEAR(c.radii[1], inner, 1e-5 * outer);
    const std::vector<V> after = Vertices(c.object);
    for (size_t k = 0; k < after.size(); k += 17) {
      EXPECT_NEAR(after[k].x, before[k].x, 1e-3 * outer) << k;
      EXPECT_NEAR(after[k].z, before[k].z, 1e-3 * outer) << k;
    }
  }
}

}  // namespace
