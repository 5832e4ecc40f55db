// The nebula media on small fixtures: a picture cut from a placed tile keeps the sky's north up
// and east left and fades out at its slice's rim, stellarium's placements are read with their
// loose numbers, the sizes never grow above the picture, OpenNGC is read from its database,
// the slice models have the extent and picture orientation the loader relies on, the fog
// layer's faces look inwards, and a fog picture repeats across its edges in its colour's hue.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "media/lib/media_error.h"
#include "media/lib/nebula_models.h"
#include "media/lib/nebula_pictures.h"
#include "media/lib/openngc.h"
#include "support/temp_workdir.h"

namespace {

using namespace media;

uint8_t Channel(const Picture& p, int x, int y, int c) { return p.rgba[(size_t(y) * size_t(p.width) + size_t(x)) * 4 + size_t(c)]; }

// A 2 x 2 degree tile about (90, 0), north up and east left, with one white dot.
PlacedPicture DotTile(int dotX, int dotY) {
  PlacedPicture t;
  t.tile.image = "dot.png";
  const double corners[4][2] = {{91, -1}, {89, -1}, {89, 1}, {91, 1}};  // s, t = (0,0), (1,0), (1,1), (0,1)
  for (int k = 0; k < 4; ++k) {
    t.tile.corners[k][0] = corners[k][0];
    t.tile.corners[k][1] = corners[k][1];
  }
  t.picture = BlankPicture(64, 64);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) PutPixel(t.picture, x, y, 0, 0, 0, 255);
  for (int y = dotY - 1; y <= dotY + 1; ++y)
    for (int x = dotX - 1; x <= dotX + 1; ++x) PutPixel(t.picture, x, y, 255, 200, 100, 255);
  return t;
}

TEST(NebulaPictureTest, ACutKeepsNorthUpEastLeftAndFadesAtTheRim) {
  const Picture p = CutSkyPicture({DotTile(24, 20)}, 90, 0, 2.0, 1);
  ASSERT_EQ(p.width, 64) << "the tile's own resolution";
  ASSERT_EQ(p.height, 64);
  EXPECT_GT(Channel(p, 24, 20, 0), 150);  // where it was: not mirrored, not flipped
  EXPECT_EQ(Channel(p, 39, 20, 0), 0);
  EXPECT_EQ(Channel(p, 24, 43, 0), 0);
  EXPECT_EQ(Channel(p, 24, 20, 3), std::max({Channel(p, 24, 20, 0), Channel(p, 24, 20, 1), Channel(p, 24, 20, 2)}))
      << "alpha from brightness";
  // Half the tile, centred on the dot's sky: the dot at the centre, twice as large.
  const double raOfDot = 91 - 24.5 / 64 * 2, decOfDot = 1 - 20.5 / 64 * 2;
  const Picture half = CutSkyPicture({DotTile(24, 20)}, raOfDot, decOfDot, 1.0, 1);
  EXPECT_EQ(half.width, 32);
  EXPECT_GT(Channel(half, 16, 16, 0), 150);
  // A dot at the rim of the slice fades out; shape 3 fades within a third of the height.
  const Picture rim = CutSkyPicture({DotTile(62, 32)}, 90, 0, 2.0, 1);
  EXPECT_EQ(Channel(rim, 63, 32, 0), 0);
  EXPECT_LT(Channel(rim, 61, 32, 0), Channel(CutSkyPicture({DotTile(32, 32)}, 90, 0, 2.0, 1), 32, 32, 0));
  const Picture elongated = CutSkyPicture({DotTile(32, 12)}, 90, 0, 2.0, 3);
  EXPECT_EQ(Channel(elongated, 32, 12, 0), 0);
  const Picture round = CutSkyPicture({DotTile(32, 12)}, 90, 0, 2.0, 1);
  EXPECT_GT(Channel(round, 32, 12, 0), 100);
}

TEST(NebulaPictureTest, SkyOutsideEveryTileIsBlackAndAGlowFadesToItsRim) {
  const Picture p = CutSkyPicture({DotTile(32, 32)}, 100, 0, 2.0, 1);  // ten degrees east
  size_t lit = 0;
  for (uint8_t b : p.rgba) lit += b != 0;
  EXPECT_EQ(lit, 0u);
  const Picture glow = NebulaGlowPicture(64, {255, 100, 50}, 1);
  EXPECT_GT(Channel(glow, 32, 32, 0), 200);
  EXPECT_EQ(Channel(glow, 0, 0, 0), 0);
  EXPECT_EQ(Channel(glow, 0, 0, 3), 0);
}

TEST(NebulaPictureTest, SizesNeverGrowAboveThePicture) {
  const Picture p = BlankPicture(300, 300);
  EXPECT_EQ(NebulaPictureAtSize(p, 256).width, 256);
  EXPECT_EQ(NebulaPictureAtSize(p, 512).width, 300);
  EXPECT_EQ(NebulaPictureAtSize(p, 1024).height, 300);
}

TEST(NebulaPictureTest, PlacementsAreReadWithTheirLooseNumbers) {
  testing_support::TempWorkdir dir;
  dir.Write("textures.json", R"({ "subTiles" : [
    { "imageCredits": {"short": "x"}, "imageUrl" : "a.png",
      "worldCoords" : [[[83.6970, -.9454], [83.5510, .9559], [83.5621, 22.0906], [83.7082, -22.0803]]],
      "textureCoords" : [[[0,0], [1,0], [1,1], [0,1]]] },
    { "imageUrl" : "turned.png",
      "worldCoords" : [[[1, 1], [2, 1], [2, 2], [1, 2]]],
      "textureCoords" : [[[1,0], [1,1], [0,1], [0,0]]] },
    { "imageUrl" : "b.png", "worldCoords" : [[[10, 20], [11, 20], [11, 21], [10, 21]]] } ] })");
  std::map<std::string, SkyTile> tiles = ReadSkyTiles(dir.path() + "/textures.json");
  ASSERT_EQ(tiles.size(), 2u) << "a tile with turned texture corners is left out";
  EXPECT_DOUBLE_EQ(tiles.at("a.png").corners[0][1], -0.9454);
  EXPECT_DOUBLE_EQ(tiles.at("a.png").corners[1][1], 0.9559);
  EXPECT_DOUBLE_EQ(tiles.at("a.png").corners[3][1], -22.0803);
  EXPECT_DOUBLE_EQ(tiles.at("b.png").corners[2][0], 11);
  dir.Write("empty.json", "{}");
  EXPECT_THROW(ReadSkyTiles(dir.path() + "/empty.json"), MediaError);
}

TEST(OpenNgcTest, ObjectsAreReadByIdentifierAndAMissingOneStopsTheBuild) {
  testing_support::TempWorkdir dir;
  const std::string path = dir.path() + "/OpenNGC.kscat";
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db,
                         "CREATE TABLE cat(hash, oid, type INT, ra REAL, dec REAL, magnitude REAL, name TEXT, "
                         "long_name TEXT, catalog_identifier TEXT, major_axis REAL, minor_axis REAL);"
                         "INSERT INTO cat VALUES(1, 1, 5, 83.8, -5.4, 4, 'M 42', 'Orion Nebula', 'NGC1976', 90, 60);"
                         "INSERT INTO cat VALUES(2, 2, 6, 316.0, -11.4, 8, 'NGC 7009', '', 'NGC7009', NULL, NULL);",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  std::map<std::string, OpenNgcObject> o = ReadOpenNgc(path, {"NGC1976", "NGC7009"});
  EXPECT_DOUBLE_EQ(o.at("NGC1976").raDegrees, 83.8);
  EXPECT_DOUBLE_EQ(o.at("NGC1976").majorArcmin, 90);
  EXPECT_EQ(o.at("NGC1976").kstarsType, kKStarsNebula);
  EXPECT_EQ(o.at("NGC7009").majorArcmin, 0) << "no size given";
  EXPECT_EQ(o.at("NGC7009").kstarsType, kKStarsPlanetaryNebula);
  EXPECT_THROW(ReadOpenNgc(path, {"NGC1"}), MediaError);
  EXPECT_THROW(ReadOpenNgc(dir.path() + "/none.kscat", {"NGC1976"}), MediaError);
}

TEST(NebulaModelTest, SlicesHaveOneExtentAndTheirPictureUpright) {
  for (int shape : {1, 2, 3})
    for (int k = 0; k < 5; ++k) {
      SCOPED_TRACE(shape * 10 + k);
      ModelMesh m = NebulaSliceMesh(shape, k);
      float x = m.vertices[0].x, far = 0, tall = 0;
      for (const ModelVertex& v : m.vertices) {
        EXPECT_EQ(v.x, x) << "flat, facing -x";
        EXPECT_EQ(v.nx, -1.0f);
        far = std::max(far, std::hypot(v.y, v.z));
        tall = std::max(tall, std::fabs(v.y));
        // The picture's left at +z (the viewer's left once the loader turns the slice), its top at +y.
        EXPECT_NEAR(v.u, 0.5f - 0.5f * v.z / kNebulaSliceRadius, 1e-6);
        EXPECT_NEAR(v.v, 0.5f - 0.5f * v.y / kNebulaSliceRadius, 1e-6);
      }
      EXPECT_NEAR(far, kNebulaSliceRadius, 1e-3);
      const float height[4] = {0, 1.0f, 0.6f, 1.0f / 3};
      EXPECT_NEAR(tall, kNebulaSliceRadius * height[shape], 1e-3);
    }
  // Round and flat stacks are planar; an elongated one has depth.
  for (int k = 0; k < 5; ++k) {
    EXPECT_EQ(NebulaSliceMesh(1, k).vertices[0].x, 0.0f);
    EXPECT_EQ(NebulaSliceMesh(2, k).vertices[0].x, 0.0f);
  }
  EXPECT_NE(NebulaSliceMesh(3, 0).vertices[0].x, NebulaSliceMesh(3, 4).vertices[0].x);
  EXPECT_EQ(NebulaSingleMesh(3).vertices[0].x, 0.0f);
}

// The camera stands on the tube's axis: its triangles must be front faces from there
// (clockwise on the screen, as Direct3D counts them), or the fog is culled away.
TEST(NebulaModelTest, TheFogTubesFacesLookInwards) {
  ModelMesh m = NebulaFogMesh();
  ASSERT_FALSE(m.indices.empty());
  for (size_t t = 0; t < m.indices.size(); t += 3) {
    const ModelVertex &a = m.vertices[m.indices[t]], &b = m.vertices[m.indices[t + 1]], &c = m.vertices[m.indices[t + 2]];
    // Direct3D's front face: cross(b - a, c - a) towards the viewer, here the axis.
    const double ux = b.x - a.x, uy = b.y - a.y, uz = b.z - a.z, vx = c.x - a.x, vy = c.y - a.y, vz = c.z - a.z;
    const double nx = uy * vz - uz * vy, nz = ux * vy - uy * vx;
    const double outX = a.x + b.x + c.x, outZ = a.z + b.z + c.z;
    ASSERT_LT(nx * outX + nz * outZ, 0) << "triangle " << t / 3;
  }
}

TEST(NebulaPictureTest, AFogPictureRepeatsAcrossItsEdgesInTheColoursHue) {
  const Rgb colour{200, 100, 50};
  const Picture p = NebulaFogPicture(128, colour, 3);
  ASSERT_EQ(p.width, 128);
  ASSERT_EQ(p.height, 128);
  // Across an edge the picture changes no more than between neighbouring columns inside it.
  auto step = [&](int x0, int x1, bool rows) {
    double sum = 0;
    for (int i = 0; i < 128; ++i)
      sum += rows ? std::abs(int(Channel(p, i, x0, 0)) - int(Channel(p, i, x1, 0)))
                  : std::abs(int(Channel(p, x0, i, 0)) - int(Channel(p, x1, i, 0)));
    return sum / 128;
  };
  double inside = 0;
  for (int x = 1; x < 128; ++x) inside = std::max(inside, step(x - 1, x, false));
  EXPECT_LE(step(127, 0, false), inside + 0.5);
  EXPECT_LE(step(127, 0, true), inside + 0.5);
  int black = 0, lit = 0;
  for (int y = 0; y < 128; ++y)
    for (int x = 0; x < 128; ++x) {
      const int r = Channel(p, x, y, 0), g = Channel(p, x, y, 1), b = Channel(p, x, y, 2);
      if (r == 0) ++black;
      if (r > 20) {
        ++lit;
        EXPECT_NEAR(double(g) / r, 0.5, 0.1);
        EXPECT_NEAR(double(b) / r, 0.25, 0.1);
      }
    }
  EXPECT_GT(black, 128 * 128 / 10) << "black between the wisps";
  EXPECT_GT(lit, 128 * 128 / 20);
  // Another seed, other wisps; the same seed, the same bytes.
  EXPECT_NE(NebulaFogPicture(128, colour, 4).rgba, p.rgba);
  EXPECT_EQ(NebulaFogPicture(128, colour, 3).rgba, p.rgba);
}

}  // namespace
