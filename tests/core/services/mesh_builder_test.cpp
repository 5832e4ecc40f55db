// Spheres built as engine objects: counts, vertex order shared with the engine's own
// spheres, and the cases that build nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "core/core.h"
#include "platform/engine/engine.h"
#include "platform/engine/mesh.h"
#include "platform/engine/model.h"

namespace {

class MeshBuilderTest : public ::testing::Test {
 protected:
  void SetUp() override { plat::Init({plat::Renderer::Null}); }
  void TearDown() override { plat::Shutdown(); }
  static std::shared_ptr<plat::Mesh> MeshOf(int object) {
    plat::ObjectState* o = plat::Object(object);
    if (!o || !o->model || o->model->limbs.empty()) return nullptr;
    return o->model->limbs[0].mesh;
  }
};

}  // namespace

TEST_F(MeshBuilderTest, SphereOf32RingsAnd32SegmentsHas1089VerticesAnd5952Indices) {
  ASSERT_TRUE(BuildSphereObject(100, 2.0f, 32, 32));
  std::shared_ptr<plat::Mesh> mesh = MeshOf(100);
  ASSERT_NE(mesh, nullptr);
  EXPECT_EQ(mesh->fvf, 0x112u);
  EXPECT_EQ(mesh->positions.size(), 1089u);
  EXPECT_EQ(mesh->indices.size(), 5952u);
  EXPECT_EQ(mesh->TriangleCount(), 1984);
  // Ring 0 is the +y pole, the last ring the -y pole, column S repeats column 0 with u = 1.
  EXPECT_NEAR(mesh->positions[0].y, 1.0f, 1e-6f);
  EXPECT_NEAR(mesh->positions[1088].y, -1.0f, 1e-6f);
  EXPECT_NEAR(mesh->positions[33 * 16 + 32].x, mesh->positions[33 * 16].x, 1e-5f);
  EXPECT_EQ(mesh->uv0[33 * 16 + 32].u, 1.0f);
  EXPECT_EQ(mesh->uv0[33 * 16].u, 0.0f);
  EXPECT_EQ(mesh->uv0[33 * 16].v, 0.5f);
  // The bounds were taken from the filled data, not the zeroed storage.
  EXPECT_NEAR(eng::ObjectSize(100), 1.0f, 1e-4f);
  for (const plat::Vec3& n : mesh->normals) ASSERT_NEAR(std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z), 1.0f, 1e-5f);
}

// Start-up tables index the vertices of both kinds of sphere alike.
TEST_F(MeshBuilderTest, VertexOrderEqualsTheEnginesSphere) {
  for (auto size : {std::pair{32, 32}, std::pair{64, 64}, std::pair{5, 7}}) {
    ASSERT_TRUE(BuildSphereObject(1, 3.0f, size.first, size.second));
    eng::MakeObjectSphere(2, 3.0f, size.first, size.second);
    std::shared_ptr<plat::Mesh> built = MeshOf(1), engine = MeshOf(2);
    ASSERT_EQ(built->positions.size(), engine->positions.size());
    EXPECT_EQ(built->indices, engine->indices);
    for (size_t v = 0; v < built->positions.size(); ++v) {
      ASSERT_NEAR(built->positions[v].x, engine->positions[v].x, 1e-5f) << v;
      ASSERT_NEAR(built->positions[v].y, engine->positions[v].y, 1e-5f) << v;
      ASSERT_NEAR(built->positions[v].z, engine->positions[v].z, 1e-5f) << v;
      ASSERT_EQ(built->uv0[v].u, engine->uv0[v].u) << v;
      ASSERT_EQ(built->uv0[v].v, engine->uv0[v].v) << v;
    }
    eng::DeleteObject(1);
    eng::DeleteObject(2);
  }
}

TEST_F(MeshBuilderTest, WhatBuildsNothing) {
  // One ring has no triangles: then the vertex count 2 x (S + 1) must divide by 3.
  EXPECT_TRUE(BuildSphereObject(10, 1, 1, 32));
  EXPECT_EQ(MeshOf(10)->indices.size(), 0u);
  EXPECT_EQ(MeshOf(10)->positions.size(), 66u);
  EXPECT_FALSE(BuildSphereObject(11, 1, 1, 31));
  EXPECT_EQ(eng::ObjectExists(11), 0);
  // No ring or no segment.
  EXPECT_FALSE(BuildSphereObject(12, 1, 0, 32));
  EXPECT_FALSE(BuildSphereObject(13, 1, 32, 0));
  EXPECT_EQ(eng::ObjectExists(12) + eng::ObjectExists(13), 0);
  // An existing object is left as it is.
  eng::MakeObjectBox(14, 1, 1, 1);
  EXPECT_FALSE(BuildSphereObject(14, 1, 32, 32));
  EXPECT_EQ(MeshOf(14)->positions.size(), 24u);
}

TEST_F(MeshBuilderTest, EmptyMeshObjectCounts) {
  struct {
    uint32_t indices, vertices;
    bool made;
  } cases[] = {{0, 0, false}, {6, 0, false}, {4, 6, false}, {0, 7, false}, {0, 9, true}, {6, 4, true}};
  int object = 20;
  for (auto c : cases) {
    EXPECT_EQ(CreateEmptyMeshObject(c.indices, c.vertices, object), c.made) << c.indices << " " << c.vertices;
    if (c.made) {
      std::shared_ptr<plat::Mesh> mesh = MeshOf(object);
      EXPECT_EQ(mesh->positions.size(), c.vertices);
      EXPECT_EQ(mesh->indices.size(), c.indices);
      for (const plat::Vec3& p : mesh->positions) EXPECT_EQ(p.x * p.x + p.y * p.y + p.z * p.z, 0.0f);
      EXPECT_FALSE(CreateEmptyMeshObject(c.indices, c.vertices, object)) << "made twice";
    }
    ++object;
  }
}
