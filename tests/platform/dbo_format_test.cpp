// The project's .dbo model format: what the writer writes the reader reads back, and a
// damaged file is refused at every point.
#include <gtest/gtest.h>

#include "platform/engine/dbo_format.h"
#include "platform/engine/engine.h"
#include "platform/engine/objects.h"
#include "support/temp_workdir.h"

namespace {

// Builds a small valid model that covers both mesh layouts, one limb indexed and one not. Each
// call returns a fresh copy, so a test can spoil its own or compare against an untouched one.
plat::dbo::Model Sample() {
  plat::dbo::Model m;
  m.limbs.resize(2);
  plat::dbo::Limb& root = m.limbs[0];
  root.name = "root";
  root.fvf = 0x152;  // position, normal, diffuse, one texture set
  // Three floats a vertex, so twelve make four vertices. The other arrays must agree with that
  // count: twelve normal floats, four colours and eight texture coordinates.
  root.positions = {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1};
  root.normals = {0, 0, -1, 0, 0, -1, 0, 0, -1, 0, 0, -1};
  root.colours = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0x80FFFFFF};
  root.uv0 = {0, 0, 1, 0, 0, 1, 1, 1};
  // Two triangles sharing the edge 1-2. The writer wants whole triangles and every index below the
  // vertex count, here 4.
  root.indices = {0, 1, 2, 1, 3, 2};
  root.textures = {"tex.png", ""};
  plat::dbo::Limb& arm = m.limbs[1];
  arm.name = "arm";
  // A parent must stand earlier in the list than its child; the writer refuses limb 1 with parent
  // 1.
  arm.parent = 0;
  // Elements 12, 13 and 14 of a matrix hold the translation, so this puts the arm at x = 2, and
  // element 13 below moves it along y.
  arm.local[12] = 2;
  arm.fvf = 0x202;  // position and two texture sets, unindexed
  // Without indices the vertices are taken in order, three to a triangle: nine floats are one
  // triangle.
  arm.positions = {0, 0, 0, 1, 0, 0, 0, 1, 0};
  arm.uv0 = {0, 0, 1, 0, 0, 1};
  arm.uv1 = {0.5f, 0.5f, 1, 1, 0, 0};
  plat::dbo::Matrix moved = plat::dbo::kIdentity;
  moved[13] = 3;
  // Frame 0 is the rest pose; frame 1 moves the arm to (0, 3, 0).
  m.frames = {{plat::dbo::kIdentity, arm.local}, {plat::dbo::kIdentity, moved}};
  return m;
}

}  // namespace

// Round trip: the sample goes through Write and Read and is compared field by field with a second
// sample. The floats are compared exactly, so the format must keep them bit for bit.
TEST(DboFormatTest, WhatIsWrittenIsReadBack) {
  std::vector<uint8_t> bytes;
  std::string reason;
  ASSERT_TRUE(plat::dbo::Write(Sample(), bytes, reason)) << reason;
  EXPECT_TRUE(plat::dbo::IsDbo(bytes.data(), bytes.size()));
  plat::dbo::Model back;
  ASSERT_TRUE(plat::dbo::Read(bytes.data(), bytes.size(), back, reason)) << reason;
  plat::dbo::Model want = Sample();
  ASSERT_EQ(back.limbs.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    const auto &a = back.limbs[i], &b = want.limbs[i];
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.parent, b.parent);
    EXPECT_EQ(a.local, b.local);
    EXPECT_EQ(a.fvf, b.fvf);
    EXPECT_EQ(a.positions, b.positions);
    EXPECT_EQ(a.normals, b.normals);
    EXPECT_EQ(a.colours, b.colours);
    EXPECT_EQ(a.uv0, b.uv0);
    EXPECT_EQ(a.uv1, b.uv1);
    EXPECT_EQ(a.indices, b.indices);
    EXPECT_EQ(a.textures, b.textures);
  }
  EXPECT_EQ(back.frames, want.frames);
}

TEST(DboFormatTest, EveryTruncationAndDamageIsRefused) {
  std::vector<uint8_t> bytes;
  std::string reason;
  ASSERT_TRUE(plat::dbo::Write(Sample(), bytes, reason));
  plat::dbo::Model m;
  // Tries each prefix from zero bytes up to one short of the whole, since only the full length is
  // valid. A reader that skips one length check would accept some prefix or read past it.
  for (size_t n = 0; n < bytes.size(); ++n)
    EXPECT_FALSE(plat::dbo::Read(bytes.data(), n, m, reason)) << "accepted " << n << " of " << bytes.size();
  // A huge vertex count in the first limb (after magic, version, counts, name, parent,
  // matrix and format) must not allocate or read beyond the file.
  size_t vertexCount = 8 + 12 + 4 + 4 + 4 + 64 + 4;
  // Each damage starts from a clean copy, so a refusal has one cause only.
  std::vector<uint8_t> damaged = bytes;
  // The offset adds up to 100, and this is the count's high byte: 4 vertices become 0x7F000004,
  // over two thousand million, far more than the file can hold.
  damaged[vertexCount + 3] = 0x7F;
  EXPECT_FALSE(plat::dbo::Read(damaged.data(), damaged.size(), m, reason));
  damaged = bytes;
  // The version follows the eight bytes of magic, so byte 8 is its lowest byte.
  damaged[8] = 2;  // unknown version
  EXPECT_FALSE(plat::dbo::Read(damaged.data(), damaged.size(), m, reason));
}

TEST(DboFormatTest, TheWriterRefusesInconsistentModels) {
  struct Case {
    const char* what;
    void (*spoil)(plat::dbo::Model&);
  } cases[] = {
      {"index out of range", [](plat::dbo::Model& m) { m.limbs[0].indices[0] = 99; }},
      {"missing normals", [](plat::dbo::Model& m) { m.limbs[0].normals.pop_back(); }},
      {"parent after child", [](plat::dbo::Model& m) { m.limbs[1].parent = 1; }},
      {"partial triangle", [](plat::dbo::Model& m) { m.limbs[0].indices.pop_back(); }},
      {"frame without every limb", [](plat::dbo::Model& m) { m.frames[0].pop_back(); }},
      {"nine stages", [](plat::dbo::Model& m) { m.limbs[0].textures.resize(9); }},
  };
  // Every case spoils a fresh sample in one way, so a refusal belongs to the rule named in the
  // case. For example, index 99 points past the root's four vertices, and one normal float less
  // leaves eleven where twelve are needed.
  for (const Case& c : cases) {
    plat::dbo::Model m = Sample();
    c.spoil(m);
    // The buffer starts filled so that the emptiness check below proves the writer clears it on
    // failure, leaving no stale or half-written bytes for a caller to save.
    std::vector<uint8_t> bytes{1, 2, 3};
    std::string reason;
    EXPECT_FALSE(plat::dbo::Write(m, bytes, reason)) << c.what;
    EXPECT_TRUE(bytes.empty()) << c.what;
  }
}

TEST(DboFormatTest, LoadObjectBuildsLimbsTexturesAndFrames) {
  testing_support::TempWorkdir dir;
  std::vector<uint8_t> bytes;
  std::string reason;
  ASSERT_TRUE(plat::dbo::Write(Sample(), bytes, reason));
  dir.Write("Media/models/ship.dbo", std::string(bytes.begin(), bytes.end()));
  // A 1 x 1 BMP beside the model, named by the root limb's stage 0.
  const unsigned char bmp[] = {'B', 'M', 58, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0,
                               1, 0, 24, 0, 0, 0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                               0x30, 0x20, 0x10, 0};
  // The file is named .png but holds a BMP, so the image loader has to go by the content. Its one
  // pixel is stored as B, G, R (0x30, 0x20, 0x10) and comes out as 0xFF102030 with opaque alpha.
  dir.Write("Media/models/tex.png", std::string(reinterpret_cast<const char*>(bmp), sizeof bmp));
  eng::LoadObject("media\\models\\ship.dbo", 550000);
  ASSERT_EQ(eng::ObjectExists(550000), 1);
  const plat::ObjectState* o = plat::Object(550000);
  ASSERT_TRUE(o->limbs[0].stages[0].image);
  EXPECT_EQ(o->limbs[0].stages[0].image->pixels[0], 0xFF102030u);
  EXPECT_EQ(eng::LimbTextureImage(550000, 0), 0);  // a model's own texture has no number
  EXPECT_EQ(eng::ObjectFloatProperty(550000, 0), 2.0f);
  EXPECT_FLOAT_EQ(eng::LimbPositionX(550000, 1), 2.0f);
  // A frame replaces the limb's rest matrix and is not added to it: x goes from 2 back to 0 while
  // y becomes 3.
  eng::SetObjectFrame(550000, 1);
  EXPECT_FLOAT_EQ(eng::LimbPositionX(550000, 1), 0.0f);
  EXPECT_FLOAT_EQ(eng::LimbPositionY(550000, 1), 3.0f);
  // Six floats in the sample make three coordinate pairs, one for each vertex of the arm.
  EXPECT_EQ(o->model->limbs[1].mesh->uv1.size(), 3u);
}
