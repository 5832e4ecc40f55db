// The limbs' maps and materials as a load gives them (null renderer): shared images, the maps
// only limbs with a material get, the materials of the lighting options, the ramps, the image
// numbers of a long model, a later ship's own pictures and bad map files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/services/resource_plan.h"
#include "platform/engine/effects.h"
#include "platform/engine/images.h"
#include "platform/engine/objects.h"
#include "ship_load_fixture.h"
#include "spaceship/spaceship.h"
#include "spaceship/state.h"

namespace {

using namespace ship_load_fixture;

class ShipMaterialsTest : public ShipLoad {
 protected:
  // One line a limb, limbs 1 .. n.
  static Lines PerLimb(int n, const std::map<int, std::string>& set) { return FileOf(n, set, ""); }
  void List(const char* file, const std::vector<int>& limbs) const {
    Lines lines;
    for (int l : limbs) lines.push_back(std::to_string(l));
    File(file, lines);
  }
  void Load() const {
    eng::DeleteObject(ShipObject);
    LoadSpaceship();
  }
};

TEST_F(ShipMaterialsTest, LimbsShareImagesAndOnlyLimbsWithAMaterialGetTheirMaps) {
  WritePackedModel(1, BoxModel(10));
  Basic(10, 1);
  const std::string a = Picture("a.png", Png(200, 10, 10)), b = Picture("b.png", Png(10, 200, 10)),
                    n = Picture("n.png", Png(128, 128, 255)), l = Picture("l.png", Png(250, 250, 0));
  File("spaceship_limb_texture_path.txt", PerLimb(10, {{1, b}, {3, a}, {5, b}, {7, a}}));
  File("spaceship_limb_normalmap_texture_path.txt", PerLimb(10, {{3, a}, {5, n}, {7, n}}));
  File("spaceship_limb_lightmap_texture_path.txt", PerLimb(10, {{3, l}, {5, l}}));
  List("spaceship_limb_normalmap_specmed_info.txt", {3, 7});
  Load();
  // Textures: limb 3 loads 549997, limb 7 shares it and 549993 is never loaded.
  EXPECT_EQ(eng::ImageExists(549997), 1);
  EXPECT_EQ(eng::ImageExists(549993), 0);
  EXPECT_EQ(eng::ImageExists(549995), 0) << "limb 5 shares limb 1's";
  EXPECT_EQ(LimbStageImage(7, 0), 549997);
  EXPECT_EQ(LimbStageImage(5, 0), 549999);
  EXPECT_EQ(ShipLimbTextureImage[7], 549997);
  // The same file as limb 3's texture and normal map: loaded once per kind.
  EXPECT_EQ(LimbStageImage(3, 1), 550000 - 10 - 3);
  EXPECT_EQ(LimbStageImage(3, 2), 549700 - 3);
  // Limb 5 stands in no material list: no normal map, no light map, its texture still.
  EXPECT_EQ(LimbStageImage(5, 1), 0);
  EXPECT_EQ(LimbStageImage(5, 2), 0);
  EXPECT_EQ(LimbEffect(5), 0);
  // Limb 7 shares the normal map limb 5 loaded (a file is loaded whether or not it is worn).
  EXPECT_EQ(LimbStageImage(7, 1), 550000 - 10 - 5) << "limb 5 loaded n.png first";
  EXPECT_EQ(ShipLimbLightImage[5], 549697) << "limb 5 shares limb 3.s light map but does not wear it";
}

TEST_F(ShipMaterialsTest, EachListTakesItsEffectAndTheEnginesTheirRamps) {
  WritePackedModel(1, BoxModel(64));
  Basic(64, 1);
  const std::string exhaust = Picture("exhaust.png", Png(255, 230, 170)), intake = Picture("intake.png", Png(40, 40, 60));
  File("spaceship_engine_exhaust_color_ramp_path.txt", {exhaust});
  File("spaceship_engine_intake_color_ramp_path.txt", {intake});
  List("spaceship_limb_normalmap_specmed_info.txt", {1, 4});
  List("spaceship_limb_normalmap_spechig_info.txt", {2});
  List("spaceship_limb_normalmap_specnul_info.txt", {5});
  Ghosted({3});  // a 64-limb model moves none
  File("spaceship_engine_info.txt", FileOf(6, {{1, "0"}, {2, "4"}, {3, "2"}}));
  File("spaceship_retro_engine_info.txt", FileOf(6, {{1, "8"}}));
  File("spaceship_engine_intake_info.txt", FileOf(6, {{1, "9"}}));
  Load();
  const int expected[][2] = {{1, 63000}, {2, 63002}, {3, 63230}, {4, 63002}, {5, 63005}, {8, 63003}, {9, 63004}};
  for (const auto& [limb, effect] : expected) EXPECT_EQ(LimbEffect(limb), effect) << "limb " << limb;
  EXPECT_EQ(LimbStageImage(2, 1), 549871);
  EXPECT_EQ(LimbStageImage(8, 1), 549871);
  EXPECT_EQ(LimbStageImage(9, 1), 549870);
  EXPECT_EQ(eng::ImagePixel(549871, 0, 0) & 0xFFFFFF, 0xFFE6AAu);
  const plat::EffectState* translucent = plat::Effect(63230);
  ASSERT_NE(translucent, nullptr);
  EXPECT_FLOAT_EQ(translucent->values.at("Alpha").v[0], 0.5f);
  EXPECT_FLOAT_EQ(plat::Effect(63001)->values.at("specLevel").v[0], 0.8f);
  EXPECT_FLOAT_EQ(plat::Effect(63000)->values.at("specExpon").v[0], 0.2f);
  EXPECT_FLOAT_EQ(plat::Effect(63002)->values.at("fade").v[0], 1);
}

TEST_F(ShipMaterialsTest, TheLightingOptionsChooseTheFilesAndTheirLights) {
  WritePackedModel(1, BoxModel(4));
  Basic(4, 1);
  struct Case {
    uint8_t advanced;
    int lights;
    int highest;  // the highest light with its own constants (1: none)
  };
  const Case cases[] = {{0, 5, 1}, {1, 1, 1}, {1, 3, 3}, {1, 6, 6}, {1, 8, 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "advanced " << int(c.advanced) << ", " << c.lights << " lights");
    // As the lighting command replaces the materials.
    for (int e : {63000, 63001, 63005, 63230}) eng::DeleteEffect(e);
    SpaceshipOptions.advancedLighting = c.advanced;
    ShipLightCount = c.lights;
    Load();
    for (int e : {63000, 63001, 63005, 63230}) {
      const plat::EffectState* effect = plat::Effect(e);
      ASSERT_NE(effect, nullptr) << e;
      for (int i = 2; i <= 9; ++i) {
        const bool set = i <= c.highest;
        EXPECT_EQ(effect->values.count("lightDir_" + std::to_string(i)), set ? 1u : 0u) << e << " light " << i;
        EXPECT_EQ(effect->values.count("lightColor_" + std::to_string(i)), set ? 1u : 0u) << e << " light " << i;
      }
      EXPECT_EQ(effect->values.count("Alpha"), e == 63230 ? 1u : 0u) << e;
    }
  }
}

TEST_F(ShipMaterialsTest, ALongModelsMapsKeepTheirRangesApart) {
  WritePackedModel(1, BoxModel(30));
  Basic(30, 1);
  const std::string n = Picture("n.png", Png(128, 128, 255)), l = Picture("l.png", Png(250, 250, 0)),
                    l2 = Picture("l2.png", Png(0, 250, 250));
  File("spaceship_limb_normalmap_texture_path.txt", PerLimb(30, {{30, n}}));
  File("spaceship_limb_lightmap_texture_path.txt", PerLimb(30, {{29, l2}, {30, l}}));
  List("spaceship_limb_normalmap_specmed_info.txt", {29, 30});
  const std::string ramp = Picture("ramp.png", Png(255, 0, 0));
  File("spaceship_engine_exhaust_color_ramp_path.txt", {ramp});
  Load();
  EXPECT_EQ(LimbStageImage(30, 1), 549940);
  EXPECT_EQ(LimbStageImage(30, 2), 549670);
  EXPECT_EQ(LimbStageImage(29, 2), 549671) << "limb 29's light map no longer meets the exhaust ramp";
  EXPECT_EQ(eng::ImagePixel(549871, 0, 0) & 0xFFFFFF, 0xFF0000u);
}

TEST_F(ShipMaterialsTest, ALaterShipGetsItsOwnPicturesAndBadFilesLeaveTheLimbBare) {
  WritePackedModel(1, BoxModel(4));
  Basic(4, 1);
  const std::string red = Picture("red.png", Png(255, 0, 0)), blue = Picture("blue.png", Png(0, 0, 255));
  File("spaceship_limb_texture_path.txt", PerLimb(4, {{1, red}}));
  Load();
  EXPECT_EQ(eng::ImagePixel(549999, 0, 0) & 0xFFFFFF, 0xFF0000u);
  // The next ship names another file for the same number.
  File("spaceship_limb_texture_path.txt", PerLimb(4, {{1, blue}}));
  Load();
  EXPECT_EQ(eng::ImagePixel(549999, 0, 0) & 0xFFFFFF, 0x0000FFu);
  EXPECT_EQ(LimbStageImage(1, 0), 549999);
  // A missing file, a file that is no picture and a path out of the folder.
  const std::string broken = Picture("broken.png", "not a picture");
  dir_.Write("User/outside.png", Png(1, 2, 3));
  File("spaceship_limb_texture_path.txt",
       PerLimb(4, {{1, "User\\Spaceships\\T\\Textures\\missing.png"}, {2, broken}, {3, "User\\outside.png"}}));
  Load();
  const size_t faults = ShipFaultsReported.size();
  for (int limb : {1, 2, 3}) EXPECT_EQ(LimbStageImage(limb, 0), 0) << limb;
  EXPECT_EQ(eng::ImageExists(549999), 0) << "the old picture does not stand in";
  EXPECT_GE(faults, 3u);
  Load();
  EXPECT_EQ(ShipFaultsReported.size(), faults) << "each path is logged once";
}

}  // namespace
