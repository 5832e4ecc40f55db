// Memblocks by number: making never replaces, and every access stays inside the block.
#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/engine/mesh.h"

TEST(MemblocksTest, MakingFailsOnAnExistingNumberOrABadSize) {
  plat::Init({plat::Renderer::Null});
  struct Case {
    int number, size;
    bool made;
  } cases[] = {
      {1, 16, true}, {1, 16, false},  // exists: refused, not replaced
      {2, 0, false}, {3, -4, false}, {0, 8, false}, {-1, 8, false},
      {255, 1, true}, {100000, 4, true},  // any positive number is accepted
  };
  for (const Case& c : cases) {
    eng::ClearErrorNumber();
    EXPECT_EQ(eng::MakeMemblock(c.number, c.size), c.made) << c.number << " " << c.size;
    EXPECT_EQ(eng::ErrorNumber() != 0, !c.made) << c.number << " " << c.size;
  }
  EXPECT_EQ(eng::MemblockExists(2), 0);
  EXPECT_EQ(eng::MemblockSize(1), 16);
  EXPECT_EQ(eng::MemblockSize(255), 1);
}

// When the caller's pool of 1 ... 255 is full it asks for 255 again: the layer refuses, and
// the block that holds 255 keeps its contents.
TEST(MemblocksTest, AFullPoolAsksForAnExistingNumberAndTheOwnerKeepsItsData) {
  plat::Init({plat::Renderer::Null});
  for (int n = 1; n <= 255; ++n) ASSERT_TRUE(eng::MakeMemblock(n, 12));
  eng::WriteMemblockFloat(255, 8, 2.5f);
  EXPECT_FALSE(eng::MakeMemblock(255, 4000));
  EXPECT_EQ(eng::MemblockSize(255), 12);
  EXPECT_EQ(eng::MemblockFloat(255, 8), 2.5f);
  eng::DeleteMemblock(255);
  EXPECT_TRUE(eng::MakeMemblock(255, 4000));
  EXPECT_EQ(eng::MemblockFloat(255, 8), 0.0f);  // zero-filled
  eng::DeleteMemblock(77777);                   // missing: harmless
}

TEST(MemblocksTest, ValuesAreLittleEndianAndOutOfRangeAccessIsRefused) {
  plat::Init({plat::Renderer::Null});
  ASSERT_TRUE(eng::MakeMemblock(4, 8));
  eng::WriteMemblockDword(4, 0, 0x11223344u);
  EXPECT_EQ(eng::MemblockByte(4, 0), 0x44);
  EXPECT_EQ(eng::MemblockWord(4, 2), 0x1122);
  eng::WriteMemblockFloat(4, 4, -1.0f);
  EXPECT_EQ(eng::MemblockDword(4, 4), 0xBF800000u);
  eng::WriteMemblockWord(4, 6, 0x1FFFF);  // truncated to 16 bits
  EXPECT_EQ(eng::MemblockWord(4, 6), 0xFFFF);
  struct Case {
    int position;
  } outside[] = {{-1}, {5}, {8}, {1 << 30}};
  for (const Case& c : outside) {
    eng::ClearErrorNumber();
    eng::WriteMemblockFloat(4, c.position, 9.0f);
    EXPECT_NE(eng::ErrorNumber(), 0) << c.position;
    eng::ClearErrorNumber();
    EXPECT_EQ(eng::MemblockFloat(4, c.position), 0.0f) << c.position;
    EXPECT_NE(eng::ErrorNumber(), 0) << c.position;
  }
  EXPECT_EQ(eng::MemblockDword(4, 0), 0x11223344u);  // nothing was written outside
  EXPECT_EQ(eng::MemblockByte(4, 7), 0xFF);
  EXPECT_EQ(eng::MemblockByte(5, 0), 0);  // missing memblock reads 0
}

TEST(MemblocksTest, ImageMemblocksCarryTheirHeaderAndRefuseMismatches) {
  plat::Init({plat::Renderer::Null});
  auto im = plat::CreateImage(3, 3, 2, 1);
  for (size_t i = 0; i < im->pixels.size(); ++i) im->pixels[i] = 0xFF000000u | uint32_t(i);
  EXPECT_FALSE(eng::MakeMemblockFromImage(9, 404));  // no such image
  EXPECT_EQ(eng::MemblockExists(9), 0);
  ASSERT_TRUE(eng::MakeMemblockFromImage(9, 3));
  EXPECT_EQ(eng::MemblockSize(9), int(plat::kImageMemblockHeader) + 3 * 2 * 4);
  EXPECT_EQ(eng::MemblockDword(9, int(plat::kImageMemblockHeader) + 5 * 4), 0xFF000005u);
  EXPECT_FALSE(eng::MakeMemblockFromImage(9, 3));  // exists

  // Back into a new number: a new image of the header's size.
  ASSERT_TRUE(eng::MakeImageFromMemblock(50, 9));
  EXPECT_EQ(eng::ImageWidth(50), 3);
  EXPECT_EQ(eng::ImageHeight(50), 2);
  EXPECT_EQ(eng::ImagePixel(50, 2, 1), 0xFF000005u);
  // A header that promises more pixels than the block holds is refused.
  eng::WriteMemblockDword(9, 4, 1000);
  EXPECT_FALSE(eng::MakeImageFromMemblock(51, 9));
  EXPECT_EQ(eng::ImageExists(51), 0);
  ASSERT_TRUE(eng::MakeMemblock(10, 4));
  EXPECT_FALSE(eng::MakeImageFromMemblock(51, 10));
}

// The shatter's round trip: an indexed mesh through a memblock comes back as loose
// triangles, three vertices each, at the same positions.
TEST(MemblocksTest, MeshRoundTripGivesAnUnindexedTriangleList) {
  plat::Init({plat::Renderer::Null});
  eng::MakeObjectBox(1, 2, 4, 6);
  eng::MakeMeshFromObject(1, 1);
  std::shared_ptr<plat::Mesh> indexed = plat::MeshShared(1);
  ASSERT_TRUE(indexed);
  ASSERT_FALSE(indexed->indices.empty());
  int triangles = indexed->TriangleCount();
  ASSERT_TRUE(eng::MakeMemblockFromMesh(7, 1));
  EXPECT_EQ(eng::MemblockDword(7, 0), 0x112u);
  EXPECT_EQ(eng::MemblockDword(7, 4), 32u);
  EXPECT_EQ(eng::MemblockDword(7, 8), uint32_t(triangles * 3));
  EXPECT_EQ(eng::MemblockSize(7), 12 + triangles * 3 * 32);
  EXPECT_FALSE(eng::MakeMemblockFromMesh(7, 1));  // exists
  EXPECT_FALSE(eng::MakeMemblockFromMesh(8, 99));  // no such mesh
  EXPECT_EQ(eng::MemblockExists(8), 0);

  ASSERT_TRUE(eng::MakeMeshFromMemblock(1, 7));
  std::shared_ptr<plat::Mesh> loose = plat::MeshShared(1);
  EXPECT_TRUE(loose->indices.empty());
  EXPECT_EQ(loose->VertexCount(), 3 * triangles);
  EXPECT_EQ(loose->TriangleCount(), triangles);
  for (int i = 0; i < loose->VertexCount(); ++i) {
    const plat::Vec3& a = loose->positions[i];
    const plat::Vec3& b = indexed->positions[indexed->indices[i]];
    ASSERT_EQ(a.x, b.x);
    ASSERT_EQ(a.y, b.y);
    ASSERT_EQ(a.z, b.z);
    ASSERT_EQ(loose->normals[i].y, indexed->normals[indexed->indices[i]].y);
  }
  EXPECT_FLOAT_EQ(loose->boundsMax.z - loose->boundsMin.z, 6.0f);
  // Float reads see the first vertex's position right after the header.
  EXPECT_EQ(eng::MemblockFloat(7, 12), indexed->positions[indexed->indices[0]].x);

  // A memblock whose header lies about its contents is refused and the mesh kept.
  eng::WriteMemblockDword(7, 8, 3000000);
  EXPECT_FALSE(eng::MakeMeshFromMemblock(1, 7));
  EXPECT_EQ(plat::MeshShared(1), loose);
  EXPECT_FALSE(eng::MakeMeshFromMemblock(1, 404));
}
