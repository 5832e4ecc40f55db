// Surface and detail maps on the null renderer, from fixture packs whose maps carry their
// pack's number as colour: the pack each quality and resolution reads, the Earth's detail
// maps and their stages, and what a missing or damaged pack does.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "effects/body_fixture.h"
#include "effects/body_maps.h"

namespace {

using namespace body_fixture;

class SurfaceMaps : public SolarBodies {
 protected:
  void SetUp() override {
    SolarBodies::SetUp();
    LoadFixtureImage(BlackDotImage, 0, 0, 0);
  }
  void Quality(bool low) {
    TextureQualityLow = low;
    TextureQualityMedium = !low;
  }
  int BootLogLines(const std::string& part) const {
    if (!dir_.Exists("bootlog.txt")) return 0;
    std::istringstream in(dir_.Read("bootlog.txt"));
    int n = 0;
    for (std::string line; std::getline(in, line);) n += line.find(part) != std::string::npos;
    return n;
  }
};

TEST_F(SurfaceMaps, EachQualityAndResolutionReadsItsPack) {
  for (int base : {14000, 17000, 23000}) WriteIdentifiedPack(base + kMercury);
  for (int base : {15000, 18000, 24000}) WriteIdentifiedPack(base + kIo);
  for (int base : {16000, 19000, 25000}) WriteIdentifiedPack(base + kEarth);
  struct Case {
    bool low, full;
    int planet, moon, layer;
  } cases[] = {
      {true, true, 14121, 15003, 16123},
      {true, false, 23121, 24003, 25123},
      {false, true, 17121, 18003, 19123},
      {false, false, 14121, 15003, 16123},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "low " << c.low << ", full " << c.full);
    Quality(c.low);
    InstanceBodyObject(100121, kMercury, kRolePlanet);
    InstanceBodyObject(250003, kIo, kRoleMoon);
    InstanceBodyObject(102460, kEarth, kRolePlanetLayer);
    if (c.full) {
      LoadBodySurfaceMap(100121, kMercury, kRolePlanet);
      LoadBodySurfaceMap(250003, kIo, kRoleMoon);
      LoadBodySurfaceMap(102460, kEarth, kRolePlanetLayer);
    } else {
      LoadBodySurfaceMapLow(100121, kMercury, kRolePlanet);
      LoadBodySurfaceMapLow(250003, kIo, kRoleMoon);
      LoadBodySurfaceMapLow(102460, kEarth, kRolePlanetLayer);
    }
    EXPECT_EQ(PackOfImage(100121), c.planet);
    EXPECT_EQ(PackOfImage(250003), c.moon);
    EXPECT_EQ(PackOfImage(102460), c.layer);
    EXPECT_EQ(Stage(100121, 0), 100121);
    EXPECT_EQ(Stage(250003, 0), 250003);
    EXPECT_EQ(DetailedBodyMaps[kMercury], c.full);
    EXPECT_EQ(DetailedMoonMaps[kIo], c.full);
  }
  // The names the members are loaded under carry the size.
  EXPECT_EQ(body_maps::MapFileName("planet_map_", 121, body_maps::kMap2k, ".dds"), "dat0001\\planet_map_121_2k.dds");
  EXPECT_EQ(body_maps::MapFileName("moon_normalmap_", 3, body_maps::kMap512, ".jpg"), "dat0001\\moon_normalmap_3_512.jpg");
}

// The relief maps: by the level-of-detail maximum, the texture quality and whether the body
// has its relief maps at medium quality in full resolution.
TEST_F(SurfaceMaps, ReliefMapsFollowMaximumDetailQualityAndMediumFlag) {
  for (int base : {26000, 27000, 28000}) WriteIdentifiedPack(base + kMercury);
  for (int base : {29000, 30000, 31000}) WriteIdentifiedPack(base + kIo);
  for (int pack : {52003, 53003, 54003}) WriteIdentifiedPack(pack);
  WritePack(13022, {Png(Flat(256, 4, 255, 255, 255))});
  struct Case {
    bool maxLod, low, medium;
    int planet, moon, night;
    const char* suffix;
  } cases[] = {
      {true, true, false, 26121, 29003, 52003, "_1k"},  {true, true, true, 26121, 29003, 52003, "_1k"},
      {true, false, true, 27121, 30003, 53003, "_2k"},  {true, false, false, 26121, 29003, 52003, "_1k"},
      {false, true, true, 28121, 31003, 54003, "_512"}, {false, false, true, 26121, 29003, 52003, "_1k"},
  };
  ReliefShaderOn = NightLightsOn = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "max " << c.maxLod << ", low " << c.low << ", medium " << c.medium);
    MaxLodOn = c.maxLod;
    Quality(c.low);
    MediumMapsAvailable.body[kMercury] = MediumMapsAvailable.moon[kIo] = c.medium;
    InstanceBodyObject(100121, kMercury, kRolePlanet);
    InstanceBodyObject(250003, kIo, kRoleMoon);
    LoadPlanetRelief(kMercury, PlanetNumber(kMercury));
    LoadMoonRelief(kIo, MoonNumber(kIo), 1);
    EXPECT_EQ(PackOfImage(85002), c.planet);
    EXPECT_EQ(PackOfImage(85002 + 6 * MoonNumber(kIo)), c.moon);
    EXPECT_EQ(PackOfImage(85003 + 6 * MoonNumber(kIo)), c.night);
    EXPECT_STREQ(body_maps::Suffix(body_maps::ReliefSize(c.medium)), c.suffix);
  }
}

// The Earth's maps for its atmosphere effects: night, normal, specular and the clouds' two
// maps, each on its stage, the layer, body and ground sphere on their effects.
TEST_F(SurfaceMaps, TheEarthsDetailMapsGoOntoTheirStages) {
  const int n = PlanetNumber(kEarth);
  for (int pack : {33123, 27123, 36123, 39123, 42123, 32123, 26123, 35123, 38123, 41123}) WriteIdentifiedPack(pack);
  for (int pack : {17123, 14123}) WriteIdentifiedPack(pack);
  eng::MakeObjectSphere(85003 + 6 * n, 10, 8, 8);  // the ground sphere
  InstanceBodyObject(100123, kEarth, kRolePlanet);
  InstanceBodyObject(102460, kEarth, kRolePlanetLayer);
  LoadFixtureImage(102460);
  AtmosphereShaderOn = NightLightsOn = 1;
  PlanetEffectLoaded[kEarth] = 1;
  LoadBodySurfaceMap(100123, kEarth, kRolePlanet);  // medium quality, full: the 2k packs
  EXPECT_EQ(PackOfImage(100123), 17123);
  EXPECT_EQ(PackOfImage(85004 + 6 * n), 33123);  // night
  EXPECT_EQ(PackOfImage(85005 + 6 * n), 27123);  // normal
  EXPECT_EQ(PackOfImage(85006 + 6 * n), 36123);  // specular
  EXPECT_EQ(PackOfImage(EarthCloudNormalImage), 39123);
  EXPECT_EQ(PackOfImage(EarthCloudNightImage), 42123);
  EXPECT_EQ(Stage(100123, 0), 100123);
  EXPECT_EQ(Stage(100123, 1), 85005 + 6 * n);
  EXPECT_EQ(Stage(100123, 2), 85006 + 6 * n);
  EXPECT_EQ(Stage(100123, 4), 85004 + 6 * n);
  EXPECT_EQ(Stage(85003 + 6 * n, 0), 100123);
  EXPECT_EQ(Stage(102460, 2), EarthCloudNightImage);
  EXPECT_EQ(Stage(102460, 3), EarthCloudNormalImage);
  EXPECT_EQ(Obj(102460)->effect, 42501 + 6 * n);
  EXPECT_EQ(Obj(100123)->effect, 42505 + 6 * n);
  EXPECT_EQ(Obj(85003 + 6 * n)->effect, 42503 + 6 * n);
  // Low resolution at medium quality reads the 1k packs; without night lights the layer's
  // night stage holds the placeholder.
  NightLightsOn = 0;
  LoadBodySurfaceMapLow(100123, kEarth, kRolePlanet);
  EXPECT_EQ(PackOfImage(85005 + 6 * n), 26123);
  EXPECT_EQ(PackOfImage(85006 + 6 * n), 35123);
  EXPECT_EQ(Stage(102460, 2), BlackDotImage);
}

TEST_F(SurfaceMaps, AFullMapMissingAtStartUpIsNotedForTheLoadingBox) {
  StartupPhase = 1;
  VideoMemoryLow = 0;
  InstanceBodyObject(100121, kMercury, kRolePlanet);
  LoadBodySurfaceMapLow(100121, kMercury, kRolePlanet);
  EXPECT_EQ(VideoMemoryLow, 0);  // low maps are not checked
  LoadBodySurfaceMap(100121, kMercury, kRolePlanet);
  EXPECT_EQ(VideoMemoryLow, 1);
  EXPECT_EQ(VideoMemoryReading, 100121);
}

// A missing pack, a damaged one and one holding no picture are each reported once, however
// often their map is asked for; the body keeps the placeholder (after start-up the old map is
// deleted first) or, during start-up, the map it had.
TEST_F(SurfaceMaps, BadPacksAreReportedOnceAndTheBodyKeepsThePlaceholderOrItsMap) {
  WriteIdentifiedPack(17121);
  WritePack(18003, {"", "not a picture at all"});
  std::string damaged = testing_support::PackOf({"", Png(Flat(4, 2, 1, 2, 3))});
  damaged.resize(damaged.size() - 10);
  std::filesystem::create_directories("dat0001");
  std::ofstream("dat0001/dat19123.orv", std::ios::binary) << damaged;
  InstanceBodyObject(100121, kMercury, kRolePlanet);
  InstanceBodyObject(250003, kIo, kRoleMoon);
  InstanceBodyObject(102460, kEarth, kRolePlanetLayer);
  InstanceBodyObject(100125, kJupiter, kRolePlanet);
  for (int k = 0; k < 3; ++k) {
    LoadBodySurfaceMap(100125, kJupiter, kRolePlanet);  // dat17125 does not exist
    LoadBodySurfaceMap(250003, kIo, kRoleMoon);
    LoadBodySurfaceMap(102460, kEarth, kRolePlanetLayer);
  }
  EXPECT_EQ(BootLogLines("dat17125"), 1);
  EXPECT_EQ(BootLogLines("dat18003"), 1);
  EXPECT_EQ(BootLogLines("dat19123"), 1);
  EXPECT_EQ(Stage(100125, 0), BlackDotImage);
  EXPECT_EQ(Stage(250003, 0), BlackDotImage);
  // During start-up nothing is deleted: a body that had a map keeps it.
  LoadBodySurfaceMap(100121, kMercury, kRolePlanet);
  EXPECT_EQ(PackOfImage(100121), 17121);
  std::filesystem::remove("dat0001/dat17121.orv");
  StartupPhase = 1;
  LoadBodySurfaceMap(100121, kMercury, kRolePlanet);
  EXPECT_EQ(Stage(100121, 0), 100121);
  EXPECT_EQ(PackOfImage(100121), 17121);
}

}  // namespace
