// Models other than .dbo come through assimp from memory, with the format found from the
// content and the left-handed frame of the engine.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/objects.h"

namespace {

const char kObj[] =
    "# two objects\n"
    "o first\n"
    "v 0 0 1\nv 1 0 1\nv 0 1 1\n"
    "vt 0 0\nvt 1 0\nvt 0 1\n"
    "f 1/1 2/2 3/3\n"
    "o second\n"
    "v 0 0 5\nv 2 0 5\nv 0 2 5\nv 2 2 5\n"
    "f 4 5 7 6\n";

const char kX[] =
    "xof 0303txt 0032\n"
    "Frame Body {\n"
    " FrameTransformMatrix { 1.0,0.0,0.0,0.0, 0.0,1.0,0.0,0.0, 0.0,0.0,1.0,0.0, 0.0,4.0,0.0,1.0;; }\n"
    " Mesh {\n"
    "  3;\n  0.0;0.0;1.0;,\n  1.0;0.0;1.0;,\n  0.0;1.0;1.0;;\n"
    "  1;\n  3;0,1,2;;\n"
    " }\n"
    "}\n";

bool Load(const char* text, int n, const char* hint) {
  return eng::LoadObjectFromMemory(reinterpret_cast<const uint8_t*>(text), std::char_traits<char>::length(text), n,
                                   hint);
}

const plat::Mesh* FirstMesh(int n) {
  for (const plat::Limb& l : plat::Object(n)->model->limbs)
    if (l.mesh) return l.mesh.get();
  return nullptr;
}

}  // namespace

TEST(ModelImportTest, ObjNodesBecomeLimbsInTheLeftHandedFrame) {
  ASSERT_TRUE(Load(kObj, 7, "media\\model.3ds"));  // the name's extension does not matter
  const plat::ObjectState* o = plat::Object(7);
  int meshes = 0;
  size_t triangles = 0;
  for (const plat::Limb& l : o->model->limbs)
    if (l.mesh) {
      ++meshes;
      triangles += size_t(l.mesh->TriangleCount());
    }
  EXPECT_EQ(meshes, 2);
  EXPECT_EQ(triangles, 3u);  // the quad is triangulated
  const plat::Mesh* m = FirstMesh(7);
  ASSERT_NE(m, nullptr);
  // Right-handed z = 1 becomes left-handed z = -1.
  EXPECT_FLOAT_EQ(m->positions[0].z, -1.0f);
  // The texture coordinates' origin moves to the top left.
  bool found = false;
  for (size_t i = 0; i < m->positions.size(); ++i)
    if (m->positions[i].y == 1.0f) {
      EXPECT_FLOAT_EQ(m->uv0[i].v, 0.0f);
      found = true;
    }
  EXPECT_TRUE(found);
  // Front faces stay clockwise as seen from where the normal points.
  plat::Vec3 a = m->positions[m->indices[0]], b = m->positions[m->indices[1]], c = m->positions[m->indices[2]];
  plat::Vec3 u{b.x - a.x, b.y - a.y, b.z - a.z}, v{c.x - a.x, c.y - a.y, c.z - a.z};
  float nz = u.x * v.y - u.y * v.x;
  EXPECT_GT(nz * m->normals[m->indices[0]].z, 0.0f);
}

TEST(ModelImportTest, DirectXFramesKeepTheirTransforms) {
  ASSERT_TRUE(Load(kX, 8, "dat0001\\plano.dbo"));
  bool found = false;
  for (int k = 0; k < eng::ObjectLimbCount(8); ++k)
    if (eng::LimbName(8, k) == "Body") {
      EXPECT_NEAR(eng::LimbPositionY(8, k), 4.0f, 1e-5);
      found = true;
    }
  EXPECT_TRUE(found);
  // .x is left-handed already: z stays as written.
  EXPECT_FLOAT_EQ(FirstMesh(8)->positions[0].z, 1.0f);
}

TEST(ModelImportTest, DamagedModelsAreRefused) {
  const std::string inputs[] = {"", "xof 0303txt 0032\nFrame {", std::string("MM\x10\x00\x00\x00\x99", 7),
                                "not a model at all", std::string(kX).substr(0, 120)};
  for (const std::string& in : inputs) {
    eng::ClearErrorNumber();
    EXPECT_FALSE(eng::LoadObjectFromMemory(reinterpret_cast<const uint8_t*>(in.data()), in.size(), 9, "m.x"))
        << in.size();
    EXPECT_EQ(eng::ObjectExists(9), 0);
    EXPECT_EQ(eng::ErrorNumber(), 7100);
  }
}
