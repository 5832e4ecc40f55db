// The builder's body maps on small fixtures: area resampling, the sizes a map is written at,
// normal maps from brightness, the Earth's specular and cloud maps, the night-side ramp and
// the generated maps; and on the real build, the packs the loaders read.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "media/lib/body_effects.h"
#include "media/lib/body_maps.h"
#include "media/lib/files.h"
#include "media/lib/pack_writer.h"
#include "tests/support/built_members.h"
#include "support/required.h"

#include <stb_image.h>

namespace {

using media::Picture;

Picture Filled(int w, int h, int r, int g, int b, int a = 255) {
  Picture p;
  p.width = w, p.height = h;
  for (int i = 0; i < w * h; ++i) p.rgba.insert(p.rgba.end(), {uint8_t(r), uint8_t(g), uint8_t(b), uint8_t(a)});
  return p;
}
uint8_t* At(Picture& p, int x, int y) { return &p.rgba[size_t(y * p.width + x) * 4]; }

TEST(BodyMapsTest, AreaResamplingAveragesWhatEachPixelCovers) {
  Picture p = Filled(4, 2, 0, 0, 0);
  for (int x = 0; x < 4; ++x)
    for (int y = 0; y < 2; ++y) At(p, x, y)[0] = uint8_t(40 * (x + 4 * y));  // 0 .. 280 clipped below
  At(p, 3, 1)[0] = 255;
  Picture half = media::AreaResampled(p, 2, 1);
  EXPECT_EQ(At(half, 0, 0)[0], (0 + 40 + 160 + 200 + 2) / 4);
  EXPECT_EQ(At(half, 1, 0)[0], (80 + 120 + 240 + 255 + 2) / 4);
  // Three pixels into two: the middle one shared half and half.
  Picture row = Filled(3, 1, 0, 0, 0);
  At(row, 0, 0)[1] = 30, At(row, 1, 0)[1] = 90, At(row, 2, 0)[1] = 150;
  Picture two = media::AreaResampled(row, 2, 1);
  EXPECT_EQ(At(two, 0, 0)[1], 50);   // (30 + 45) / 1.5
  EXPECT_EQ(At(two, 1, 0)[1], 130);  // (45 + 150) / 1.5
}

TEST(BodyMapsTest, MapsAreWrittenAtTheirWidthButNeverAboveTheSource) {
  Picture small = Filled(512, 256, 10, 20, 30), big = Filled(4096, 2048, 10, 20, 30);
  for (int width : {512, 1024, 2048}) {
    EXPECT_EQ(media::MapAtWidth(small, width).width, 512) << width;
    Picture m = media::MapAtWidth(big, width);
    EXPECT_EQ(m.width, width);
    EXPECT_EQ(m.height, width / 2);
    EXPECT_EQ(At(m, 7, 3)[2], 30);
  }
}

// Brightness as height: flat gives straight up; a surface rising eastwards faces west (red
// below half), one rising northwards (upwards in the map) faces south (green below half); the
// slope wraps across the longitude seam.
TEST(BodyMapsTest, NormalMapsTiltAgainstTheSlopeAndWrapAcrossTheSeam) {
  Picture flat = media::NormalMapFromHeight(Filled(16, 8, 90, 90, 90), 2);
  EXPECT_EQ(At(flat, 5, 5)[0], 128);
  EXPECT_EQ(At(flat, 5, 5)[1], 128);
  EXPECT_EQ(At(flat, 5, 5)[2], 255);
  Picture east = Filled(16, 8, 0, 0, 0), north = Filled(16, 8, 0, 0, 0);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 16; ++x) {
      uint8_t v = uint8_t(10 * x), w = uint8_t(20 * (8 - y));
      At(east, x, y)[0] = At(east, x, y)[1] = At(east, x, y)[2] = v;
      At(north, x, y)[0] = At(north, x, y)[1] = At(north, x, y)[2] = w;
    }
  Picture e = media::NormalMapFromHeight(east, 4), n = media::NormalMapFromHeight(north, 4);
  EXPECT_LT(At(e, 8, 4)[0], 118);
  EXPECT_EQ(At(e, 8, 4)[1], 128);
  EXPECT_LT(At(n, 8, 4)[1], 118);
  EXPECT_EQ(At(n, 8, 4)[0], 128);
  // At the seam the ramp drops from 150 to 0: the pixels beside it see that step.
  EXPECT_GT(At(e, 0, 4)[0], 138);
  EXPECT_GT(At(e, 15, 4)[0], 138);
  EXPECT_DOUBLE_EQ(media::NormalStrengthFor(2048), 4 * media::NormalStrengthFor(512));
}

TEST(BodyMapsTest, TheEarthsWaterShinesAndItsCloudsStandOut) {
  struct Case {
    int r, g, b;
    bool water;
  } cases[] = {{1, 1, 53, true},    {6, 19, 74, true},   {0, 0, 48, true},     {235, 240, 243, false},
               {34, 57, 1, false},  {255, 246, 174, false}, {40, 80, 95, false}, {20, 30, 50, false}};
  Picture day = Filled(8, 1, 0, 0, 0);
  for (int i = 0; i < 8; ++i) At(day, i, 0)[0] = uint8_t(cases[i].r), At(day, i, 0)[1] = uint8_t(cases[i].g), At(day, i, 0)[2] = uint8_t(cases[i].b);
  Picture specular = media::SpecularFromDayMap(day);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(At(specular, i, 0)[0], cases[i].water ? 255 : 0) << i;
  // Clouds: the excess brightness past the threshold, stretched; none where it is darker.
  Picture clear = Filled(4, 1, 50, 50, 50), clouded = clear;
  const int add[4] = {0, 20, 80, 200};
  for (int i = 0; i < 4; ++i)
    for (int c = 0; c < 3; ++c) At(clouded, i, 0)[c] = uint8_t(50 + add[i]);
  Picture clouds = media::CloudLayer(clouded, clear, 0.12);
  EXPECT_EQ(At(clouds, 0, 0)[0], 0);
  EXPECT_EQ(At(clouds, 1, 0)[0], 0);  // 20 / 255 is below the threshold
  EXPECT_GT(At(clouds, 2, 0)[0], 50);
  EXPECT_EQ(At(clouds, 3, 0)[0], 255);
  EXPECT_EQ(At(clouds, 3, 0)[3], 255);
}

TEST(BodyMapsTest, TheRampGlowsOnlyOnTheNightSide) {
  Picture ramp = media::IlluminationRamp(256, 4);
  ASSERT_EQ(ramp.width, 256);
  ASSERT_EQ(ramp.height, 4);
  EXPECT_EQ(At(ramp, 0, 0)[0], 255);    // N.L = -1
  EXPECT_EQ(At(ramp, 100, 3)[0], 255);  // N.L = -0.21
  EXPECT_EQ(At(ramp, 128, 0)[0], 0);    // the terminator
  EXPECT_EQ(At(ramp, 255, 2)[0], 0);    // N.L = 1
  EXPECT_GT(At(ramp, 115, 1)[0], 0);
  EXPECT_LT(At(ramp, 115, 1)[0], 255);
}

TEST(BodyMapsTest, GeneratedMapsDependOnlyOnTheirSeed) {
  EXPECT_EQ(media::HotSpotNightMap(64, 32, 3).rgba, media::HotSpotNightMap(64, 32, 3).rgba);
  EXPECT_NE(media::HotSpotNightMap(64, 32, 3).rgba, media::HotSpotNightMap(64, 32, 4).rgba);
  Picture rock = media::WrappedRockMap(64, 32, {128, 124, 120}, 131);
  // The rock wraps: the two edges of a row are neighbours, not a seam.
  int seam = 0, inside = 0;
  for (int y = 0; y < 32; ++y) {
    seam += std::abs(At(rock, 0, y)[0] - At(rock, 63, y)[0]);
    inside += std::abs(At(rock, 31, y)[0] - At(rock, 32, y)[0]);
  }
  EXPECT_LT(seam, 3 * inside + 32 * 4);
}

// ---- The real build ----

std::vector<std::string> Members(int pack) {
  char name[24];
  std::snprintf(name, sizeof name, "dat0001/dat%d.orv", pack);
  return media::SplitPack(media::ReadWholeFile(testing_support::RunFolder() / name));
}
// Width of a PNG or JPEG member (0 when it is neither).
int WidthOf(const std::string& member) {
  int w = 0, h = 0, c = 0;
  return stbi_info_from_memory(reinterpret_cast<const unsigned char*>(member.data()), int(member.size()), &w, &h, &c)
             ? w
             : 0;
}

TEST(BuiltBodyMaps, EveryPackHoldsAPlaceholderAndItsMapAtItsSize) {
  ORVEX_SKIP_UNLESS(std::filesystem::exists(testing_support::RunFolder() / "dat0001/dat18000.orv"),
                    "no built body maps (stellarium-data)");
  // The Moon (4096 wide at the source) at every size; the others' 512-wide maps stay 512.
  struct Case {
    int pack, width;
  } cases[] = {{15000, 1024}, {18000, 2048}, {24000, 512}, {14121, 512}, {17121, 512}, {23121, 512},
               {29000, 1024}, {30000, 2048}, {31000, 512}, {26129, 512}, {17131, 1024}, {14131, 1024},
               {23131, 512},  {19122, 512},  {25124, 512},  {53003, 512}};
  for (const Case& c : cases) {
    std::vector<std::string> m = Members(c.pack);
    ASSERT_EQ(m.size(), 2u) << c.pack;
    EXPECT_TRUE(m[0].empty()) << c.pack;
    EXPECT_EQ(WidthOf(m[1]), c.width) << c.pack;
  }
  std::vector<std::string> ramp = Members(13022);
  ASSERT_EQ(ramp.size(), 1u);
  EXPECT_EQ(WidthOf(ramp[0]), 256);
  EXPECT_EQ(Members(13021).at(1), media::ReliefEffectText());
  EXPECT_EQ(Members(60027).at(1), media::NightLightsReliefEffectText());
}

TEST(BuiltBodyMaps, TheEarthsMapsComeAtTheirSizes) {
  ORVEX_SKIP_UNLESS(std::filesystem::exists(testing_support::RunFolder() / "dat0001/dat17123.orv"),
                    "no built Earth maps (xplanet-images)");
  struct Case {
    int pack, width;
  } cases[] = {{14123, 1024}, {17123, 2048}, {23123, 512}, {27123, 2048}, {32123, 1024}, {33123, 2048},
               {34123, 512},  {36123, 2048}, {16123, 512}, {39123, 512},  {42123, 512}};
  for (const Case& c : cases) {
    std::vector<std::string> m = Members(c.pack);
    ASSERT_EQ(m.size(), 2u) << c.pack;
    EXPECT_EQ(WidthOf(m[1]), c.width) << c.pack;
  }
}

// The ground effect reads the sea's glint mask from the Earth's normal map: at every size its
// alpha is the specular map of that size, pixel for pixel.
TEST(BuiltBodyMaps, TheEarthsNormalMapsCarryItsSpecularMapInTheirAlpha) {
  ORVEX_SKIP_UNLESS(std::filesystem::exists(testing_support::RunFolder() / "dat0001/dat26123.orv"),
                    "no built Earth maps (xplanet-images)");
  for (const auto& [normalPack, specularPack] : {std::pair{26123, 35123}, {27123, 36123}, {28123, 37123}}) {
    SCOPED_TRACE(normalPack);
    const std::string normal = Members(normalPack).at(1), specular = Members(specularPack).at(1);
    int w = 0, h = 0, c = 0, sw = 0, sh = 0;
    unsigned char* n = stbi_load_from_memory(reinterpret_cast<const unsigned char*>(normal.data()), int(normal.size()),
                                             &w, &h, &c, 4);
    unsigned char* sp = stbi_load_from_memory(reinterpret_cast<const unsigned char*>(specular.data()),
                                              int(specular.size()), &sw, &sh, &c, 4);
    ASSERT_TRUE(n && sp);
    EXPECT_EQ(w, sw);
    EXPECT_EQ(h, sh);
    long differing = 0, sea = 0;
    for (long i = 0; w == sw && h == sh && i < long(w) * h; ++i) {
      differing += n[i * 4 + 3] != sp[i * 4];
      sea += sp[i * 4] > 0;
    }
    stbi_image_free(n);
    stbi_image_free(sp);
    EXPECT_EQ(differing, 0);
    EXPECT_GT(sea, long(w) * h / 4);  // the oceans
  }
}

}  // namespace
