// Relief effects on the null renderer: what loading attaches, the constants and the light
// direction, Io's night side, re-applying to a rebuilt body, removing one body and the whole
// system, and the level-of-detail reload.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <sstream>

#include "effects/body_fixture.h"
#include "platform/engine/effects.h"

namespace {

using namespace body_fixture;

class Relief : public SolarBodies {
 protected:
  void SetUp() override {
    SolarBodies::SetUp();
    LoadFixtureImage(BlackDotImage, 0, 0, 0);
    for (int row : {121, 122, 123, 124, 129}) WritePack(26000 + row, {"", Png(Flat(4, 2, 128, 128, 255))});
    for (int m : {0, 3, 4, 5, 6, 7, 9, 10, 11, 12}) WritePack(29000 + m, {"", Png(Flat(4, 2, 128, 128, 255))});
    WritePack(13022, {Png(Flat(256, 4, 255, 255, 255))});
    WritePack(52003, {"", Png(Flat(4, 2, 255, 128, 0))});
    ReliefShaderOn = 1;
    AmbientLight = 51;
  }
  static std::vector<float> Constant(int effect, const char* name) {
    const plat::EffectState* e = plat::Effect(effect);
    if (!e || !e->values.count(name)) return {};
    const plat::EffectValue& v = e->values.at(name);
    return std::vector<float>(v.v, v.v + v.count);
  }
  // Every body of the Sun's system as its own sphere.
  void OwnSpheres() {
    for (int r = 121; r <= 129; ++r) SetupBodyObject(100000 + r, r, kRolePlanet, 2);
    for (int m = 0; m < 13; ++m)
      if (!MoonCatalog.irregularShape[m]) SetupBodyObject(250000 + m, m, kRoleMoon, 0.5f);
  }
};

TEST_F(Relief, LoadingAttachesTheNormalMapAndTheEffectWithItsConstants) {
  LoadFixtureImage(100121);
  InstanceBodyObject(100121, kMercury, kRolePlanet);
  LoadPlanetRelief(kMercury, 0);
  EXPECT_EQ(Stage(100121, 0), 100121);
  EXPECT_EQ(Stage(100121, 1), 85002);
  EXPECT_EQ(eng::EffectExists(42501), 1);
  EXPECT_EQ(Obj(100121)->effect, 42501);
  EXPECT_EQ(PlanetEffectLoaded[kMercury], 1);
  EXPECT_EQ(Constant(42501, "lightDir"), (std::vector<float>{0, 0, 0, 0}));
  EXPECT_EQ(Constant(42501, "ambiColor"), (std::vector<float>{0.2f, 0.2f, 0.2f, 0}));
  EXPECT_EQ(Constant(42501, "lightColor"), (std::vector<float>{1, 1, 1, 0}));
  // The specular level and exponent: 0.2 and 0, Europa 0.4 and 1, Triton 0.1 and 0.
  struct Case {
    int moon;
    float level, exponent;
  } cases[] = {{kIo, 0.2f, 0}, {kEuropa, 0.4f, 1}, {11, 0.1f, 0}};
  for (const Case& c : cases) {
    int host = MoonCatalog.planetRow[c.moon], effect = 42501 + 6 * MoonNumber(c.moon);
    InstanceBodyObject(250000 + c.moon, c.moon, kRoleMoon);
    LoadMoonRelief(c.moon, MoonNumber(c.moon), c.moon - PlanetCatalog.firstMoon[host] + 1);
    EXPECT_EQ(Obj(250000 + c.moon)->effect, effect) << c.moon;
    EXPECT_EQ(Constant(effect, "specLevel"), std::vector<float>{c.level}) << c.moon;
    EXPECT_EQ(Constant(effect, "specExpon"), std::vector<float>{c.exponent}) << c.moon;
  }
}

// lightDir is zero when loaded or re-applied, and the unit vector from the star towards the
// body after the next update; a body at the star's own position (or at none) gets none.
TEST_F(Relief, TheLightDirectionComesFromTheStarAfterTheNextUpdate) {
  InstanceBodyObject(100121, kMercury, kRolePlanet);
  LoadPlanetRelief(kMercury, 0);
  StarCatalog.x[0] = 30, StarCatalog.y[0] = 0, StarCatalog.z[0] = 40;
  PlanetPosX[kMercury] = 0, PlanetPosY[kMercury] = 0, PlanetPosZ[kMercury] = 0;
  EXPECT_EQ(Constant(42501, "lightDir"), (std::vector<float>{0, 0, 0, 0}));
  UpdatePlanetReliefLight(kMercury, 0);
  std::vector<float> d = Constant(42501, "lightDir");
  ASSERT_EQ(d.size(), 4u);
  EXPECT_FLOAT_EQ(d[0], -0.6f);
  EXPECT_FLOAT_EQ(d[1], 0);
  EXPECT_FLOAT_EQ(d[2], -0.8f);
  EXPECT_EQ(d[3], 0);
  ApplyPlanetReliefEffect(0, kMercury);
  EXPECT_EQ(Constant(42501, "lightDir"), (std::vector<float>{0, 0, 0, 0}));
  // The moon's own position counts.
  InstanceBodyObject(250003, kIo, kRoleMoon);
  LoadMoonRelief(kIo, MoonNumber(kIo), 1);
  MoonPosX[kIo] = 30, MoonPosY[kIo] = 5, MoonPosZ[kIo] = 40;
  UpdateMoonReliefLight(kIo, MoonNumber(kIo));
  EXPECT_EQ(Constant(42501 + 6 * MoonNumber(kIo), "lightDir"), (std::vector<float>{0, 1, 0, 0}));
  for (double at : {30.0, std::nan("")}) {
    PlanetPosX[kMercury] = at, PlanetPosY[kMercury] = 0, PlanetPosZ[kMercury] = 40;
    UpdatePlanetReliefLight(kMercury, 0);
    EXPECT_EQ(Constant(42501, "lightDir"), (std::vector<float>{0, 0, 0, 0})) << at;
  }
}

// Io takes the night-lights effect with its ramp and night map only with night lights on.
TEST_F(Relief, IoGetsItsNightSideOnlyWithNightLights) {
  const int n = MoonNumber(kIo), effect = 42501 + 6 * n;
  InstanceBodyObject(250003, kIo, kRoleMoon);
  LoadMoonRelief(kIo, n, 1);
  EXPECT_EQ(plat::Effect(effect)->source.techniques.front().name, "bump");
  EXPECT_EQ(Stage(250003, 2), 0);
  EXPECT_EQ(Stage(250003, 3), 0);
  NightLightsOn = 1;
  LoadMoonRelief(kIo, n, 1);
  EXPECT_EQ(plat::Effect(effect)->source.techniques.front().name, "bumpNightLights");
  EXPECT_EQ(Stage(250003, 2), 85004 + 6 * n);
  EXPECT_EQ(Stage(250003, 3), 85003 + 6 * n);
  EXPECT_EQ(eng::ImageWidth(85004 + 6 * n), 256);
  // Loaded again, Io keeps the normal and night maps it read.
  std::shared_ptr<plat::ImageData> normal = plat::ImageShared(85002 + 6 * n), night = plat::ImageShared(85003 + 6 * n);
  LoadMoonRelief(kIo, n, 1);
  EXPECT_EQ(plat::ImageShared(85002 + 6 * n), normal);
  EXPECT_EQ(plat::ImageShared(85003 + 6 * n), night);
  EXPECT_TRUE(night);
  // A rebuilt Io gets all four stages back from the loaded maps.
  SetupBodyObject(250003, kIo, kRoleMoon, 0.5f);
  EXPECT_EQ(Obj(250003)->effect, effect);
  EXPECT_EQ(Stage(250003, 1), 85002 + 6 * n);
  EXPECT_EQ(Stage(250003, 2), 85004 + 6 * n);
  EXPECT_EQ(Stage(250003, 3), 85003 + 6 * n);
}

TEST_F(Relief, RemovingOneBodyFreesItsMapAndEffect) {
  InstanceBodyObject(100129, kPluto, kRolePlanet);
  LoadPlanetRelief(kPluto, PlanetNumber(kPluto));
  const int n = PlanetNumber(kPluto);
  RemovePlanetRelief(n, kPluto);
  EXPECT_EQ(eng::EffectExists(42501 + 6 * n), 0);
  EXPECT_EQ(eng::ImageExists(85002 + 6 * n), 0);
  EXPECT_EQ(Obj(100129)->effect, 0);
  EXPECT_EQ(Stage(100129, 1), BlackDotImage);
  EXPECT_EQ(Stage(100129, 2), BlackDotImage);
  EXPECT_EQ(PlanetEffectLoaded[kPluto], 0);
  // Removing again, or a body without an object, changes nothing.
  RemovePlanetRelief(n, kPluto);
  eng::DeleteObject(250000);
  LoadMoonRelief(kMoon, MoonNumber(kMoon), 1);
  RemoveMoonRelief(MoonNumber(kMoon), 1, kMoon);
  EXPECT_EQ(MoonEffectLoaded[kMoon], 0);
}

// Loading a body's relief again keeps the normal map it read before, not decoded anew, while
// the image number still holds it untouched; a replaced, deleted or writable map, another
// size or another texture flag is read from its pack again.
TEST_F(Relief, ReloadingKeepsTheNormalMapReadBeforeOnlyWhileItIsUntouched) {
  for (int pack : {26121, 27121}) WriteIdentifiedPack(pack);
  MaxLodOn = 1;
  TextureQualityMedium = 1;  // the relief map 1k (no medium map), the full map 2k
  MediumMapsAvailable.body[kMercury] = 0;
  InstanceBodyObject(100121, kMercury, kRolePlanet);
  auto reload = [] {
    LoadPlanetRelief(kMercury, 0);
    return plat::ImageShared(85002);
  };
  std::shared_ptr<plat::ImageData> first = reload();
  ASSERT_TRUE(first);
  EXPECT_EQ(reload(), first);
  EXPECT_EQ(Stage(100121, 1), 85002);
  EXPECT_EQ(PlanetEffectLoaded[kMercury], 1);

  struct Case {
    const char* what;
    std::function<void()> change;
    int pack;  // what the image holds after the change
  } cases[] = {
      {"replaced", [] { LoadFixtureImage(85002); }, 26121},
      {"deleted", [] { eng::DeleteImage(85002); }, 26121},
      {"surface handed out", [] { eng::ImageSurface(85002); }, 26121},
      {"another texture flag", [] { TextureFlag = 1; }, 26121},
      {"the full map between", [] { LoadPlanetNormalMap(kMercury, 0, 1); }, 27121},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::shared_ptr<plat::ImageData> before = reload();
    c.change();
    if (c.pack != 26121) {  // another map in between
      EXPECT_EQ(PackOfImage(85002), c.pack);
    }
    std::shared_ptr<plat::ImageData> after = reload();
    EXPECT_NE(after, before);
    EXPECT_EQ(PackOfImage(85002), 26121);
    EXPECT_EQ(reload(), after);
    TextureFlag = 0;
  }
}

TEST_F(Relief, TheSystemLoadTakesEveryReliefBodyOnce) {
  OwnSpheres();
  LoadSystemReliefEffects();
  EXPECT_STREQ(LoadingMessage, "Loading effects...");
  for (int r = 121; r <= 131; ++r) EXPECT_EQ(PlanetEffectLoaded[r], r == 121 || r == 129) << r;
  for (int m = 0; m < 13; ++m) {
    EXPECT_EQ(MoonEffectLoaded[m], MoonCatalog.hasRelief[m]) << m;
    if (MoonCatalog.hasRelief[m]) {
      EXPECT_EQ(Obj(250000 + m)->effect, 42501 + 6 * MoonNumber(m)) << m;
    }
  }
  // Loaded bodies are not loaded again: their light survives a second pass.
  UpdatePlanetReliefLight(kMercury, 0);
  std::vector<float> before = Constant(42501, "lightDir");
  LoadSystemReliefEffects();
  EXPECT_EQ(Constant(42501, "lightDir"), before);
  // A system of one row shows its progress as 100 rather than divide by zero.
  StarCatalog.planetCount[0] = 1;
  PlanetEffectLoaded[kMercury] = 0;
  LoadSystemReliefEffects();
  EXPECT_EQ(PlanetEffectLoaded[kMercury], 1);
}

// Switching the relief shader off rebuilds the bodies first (their own spheres become
// instances again, drawn plainly) and then frees the relief effects and maps.
TEST_F(Relief, TheSystemRemovalRebuildsTheBodiesThenFreesTheEffects) {
  OwnSpheres();
  LoadSystemReliefEffects();
  ReliefShaderOn = 0;
  RemoveSystemReliefEffects();
  EXPECT_STREQ(LoadingMessage, "Reloading textures...");
  for (int r : {kMercury, kPluto}) {
    const int n = PlanetNumber(r);
    EXPECT_EQ(DetailedBody[r], 0) << r;
    EXPECT_EQ(Obj(100000 + r)->model, Obj(SphereMasterObject)->model) << r;
    EXPECT_EQ(Obj(100000 + r)->effect, 0) << r;
    // The placeholder on stage 1 comes from the removal: it ran after the rebuild, which
    // copied the sphere master's empty stage.
    EXPECT_EQ(Stage(100000 + r, 1), BlackDotImage) << r;
    EXPECT_EQ(eng::EffectExists(42501 + 6 * n), 0) << r;
    EXPECT_EQ(eng::ImageExists(85002 + 6 * n), 0) << r;
    EXPECT_EQ(PlanetEffectLoaded[r], 0) << r;
  }
  for (int m : {0, 3, 12}) {
    EXPECT_EQ(DetailedMoon[m], 0) << m;
    EXPECT_EQ(Obj(250000 + m)->effect, 0) << m;
    EXPECT_EQ(MoonEffectLoaded[m], 0) << m;
  }
}

// The level-of-detail reload: with the maximum detail (and no dynamic detail) every body and
// Titan's layer becomes its own sphere, but for Phobos, Deimos, the comet and the belt; the
// Solar System's low maps become full ones where the quality has them, else low again.
TEST_F(Relief, ReloadingForMaximumDetailMakesOwnSpheresAndFullMaps) {
  for (int r = 121; r <= 131; ++r) InstanceBodyObject(100000 + r, r, kRolePlanet);
  for (int m = 0; m < 13; ++m) InstanceBodyObject(250000 + m, m, kRoleMoon);
  ForceRadiusScale[130] = 1;
  for (int base : {17000, 14000}) WriteIdentifiedPack(base + kJupiter);
  for (int base : {17000, 14000}) WriteIdentifiedPack(base + kMars);
  MediumMapsAvailable.body[kJupiter] = 1;
  MediumMapsAvailable.body[kMars] = 0;
  MaxLodOn = 1;
  ReloadPlanetObjects(0);
  for (int r = 121; r <= 129; ++r) EXPECT_EQ(DetailedBody[r], 1) << r;
  for (int r : {130, 131}) EXPECT_EQ(DetailedBody[r], 0) << r;
  EXPECT_EQ(DetailedMoon[1], 0);
  EXPECT_EQ(DetailedMoon[3], 1);
  EXPECT_NE(Obj(MoonAtmosphereObject), nullptr);
  EXPECT_EQ(Obj(MoonAtmosphereObject)->model->limbs[0].mesh->positions.size(), 65u * 65u);
  EXPECT_TRUE(Obj(100121)->shown && Obj(100121)->included);
  EXPECT_EQ(PackOfImage(100125), 17125);  // full at medium quality
  EXPECT_EQ(PackOfImage(100124), 14124);  // no medium full map: the low one again
  // Back without the maximum: instances and the low maps again.
  MaxLodOn = 0;
  DetailedBodyMaps[kJupiter] = 1;
  ReloadPlanetObjects(0);
  EXPECT_EQ(DetailedBody[kJupiter], 0);
  EXPECT_EQ(DetailedBodyMaps[kJupiter], 0);
  EXPECT_EQ(PackOfImage(100125), 14125);
  // Another star than the entered one is left alone.
  ReloadPlanetObjects(5);
  EXPECT_EQ(DetailedBody[kJupiter], 0);
}

TEST_F(Relief, AMissingEffectIsNotedAndReportedOnce) {
  std::filesystem::remove("dat0001/dat13021.orv");
  VideoMemoryLow = 0;
  OwnSpheres();
  LoadSystemReliefEffects();
  EXPECT_EQ(VideoMemoryLow, 1);
  EXPECT_EQ(eng::EffectExists(42501), 0);
  std::istringstream log(dir_.Read("bootlog.txt"));
  int lines = 0;
  for (std::string line; std::getline(log, line);) lines += line.find("dat13021") != std::string::npos;
  EXPECT_EQ(lines, 1);
}

}  // namespace
