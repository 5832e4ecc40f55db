// The ship media the build writes, on llvmpipe: every pack's members, every effect compiled with
// its constants, and the Scout loaded whole from its own files.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/services/resource_plan.h"
#include "media/lib/pack_writer.h"
#include "platform/engine/effects.h"
#include "platform/engine/images.h"
#include "platform/engine/objects.h"
#include "platform/os/messagebox.h"
#include "spaceship/spaceship.h"
#include "spaceship/state.h"
#include "support/render_frame.h"
#include "support/required.h"
#include "support/run_packs.h"
#include "support/temp_workdir.h"

namespace {

namespace fs = std::filesystem;

// Checks the media build's output from file to engine: packs are read from disk, split into
// members and handed to the engine's memory loaders, then limb names, sizes and effect constants
// are compared with fixed numbers. MembersOf and Members feed the first two tests, while the third
// runs LoadSpaceship over a copy of the ship folders and inspects the globals and objects it
// fills. The fixture must link the packs and copy the ships first; have_ records whether that
// worked, and the tests skip when it did not.
std::vector<std::string> MembersOf(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return media::SplitPack(bytes.str());
}

// The number goes in without leading zeros, so Members(13058) reads dat0001/dat13058.orv. Packs
// such as dat00694 and dat009 carry zeros in their names and go through MembersOf with the whole
// path.
std::vector<std::string> Members(int pack) { return MembersOf("dat0001/dat" + std::to_string(pack) + ".orv"); }

class BuiltShipMediaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(testing_support::OpenRenderWindow(64, 48));
    const char* run = std::getenv("ORVEX_RUN_DIR");
    // With ORVEX_RUN_DIR unset this becomes the relative path User/Spaceships rather than a null
    // pointer passed to fs::path.
    const fs::path ships = fs::path(run ? run : "") / "User" / "Spaceships";
    // The packs are linked before the relative dat0001 path is looked up, and && stops at the
    // first thing that is absent.
    have_ = testing_support::LinkRunPacks() && fs::exists("dat0001/dat13058.orv") && fs::exists(ships / "Scout" / "Model");
    if (have_) {
      // A recursive fs::copy creates the last folder of its target but not that folder's parent,
      // so User has to exist first.
      fs::create_directory("User");
      fs::copy(ships, "User/Spaceships", fs::copy_options::recursive);
    }
  }
  // Googletest calls this even after a failed assertion, and dir_ is destroyed later, so the
  // engine is down before its working folder goes.
  void TearDown() override { plat::Shutdown(); }
  testing_support::TempWorkdir dir_;
  bool have_ = false;
};

TEST_F(BuiltShipMediaTest, EveryPackHoldsItsPlaceholdersAndMembers) {
  ORVEX_SKIP_UNLESS(have_, "the media build has not written the ship's packs");
  const std::vector<std::string> model = Members(13058);
  // Fatal, because model[9] is read below and would lie past the end of a shorter pack.
  ASSERT_EQ(model.size(), 10u);
  for (int k = 0; k < 9; ++k) EXPECT_TRUE(model[size_t(k)].empty()) << "bitmap" << k + 1;
  const std::string& x = model[9];
  ASSERT_TRUE(eng::LoadObjectFromMemory(reinterpret_cast<const uint8_t*>(x.data()), x.size(), 550000, "ship.dbo"));
  // Eleven limbs are the ten named below plus limb 0, whose name is not checked.
  ASSERT_EQ(eng::ObjectLimbCount(550000), 11);
  const char* names[] = {"Hull", "Canopy", "LeftWing", "RightWing", "LeftEngine", "RightEngine", "LeftIntake",
                         "RightIntake", "Fin", "Cockpit"};
  // Limbs count from 1 and the array from 0, so limb 1 is Hull and limb 10 is Cockpit.
  for (int k = 1; k <= 10; ++k) EXPECT_EQ(eng::LimbName(550000, k), names[k - 1]);
  EXPECT_EQ(eng::ObjectFloatProperty(550000, 0), 20) << "the canopy's key frames";
  EXPECT_NEAR(eng::ObjectSizeZ(550000), 10.6f, 0.01f);
  // Two-member packs: the placeholder and one model, picture or effect.
  std::vector<int> pairs = {60066, 60067, 60068, 60069, 60070, 60100, 60101, 60110, 60111, 60112};
  for (int p = 60071; p <= 60079; ++p) pairs.push_back(p);
  for (int p = 60084; p <= 60099; ++p) pairs.push_back(p);
  for (int p : pairs) {
    const std::vector<std::string> m = Members(p);
    ASSERT_EQ(m.size(), 2u) << p;
    EXPECT_TRUE(m[0].empty()) << p;
  }
  const struct {
    int pack, width;
  } ramps[] = {{60066, 1024}, {60068, 1024}, {60071, 128}, {60072, 128}, {60073, 128}, {60074, 1024},
               {60075, 128},  {60076, 128},  {60077, 128}, {60078, 32},  {60079, 32}};
  for (const auto& r : ramps) {
    // Index 1 exists because every ramp pack is also in pairs, where a size other than two has
    // already ended the test.
    const std::string png = Members(r.pack)[1];
    // Image 1 is reused for each ramp, so its width and height are read before the next load.
    ASSERT_TRUE(eng::LoadImageFromMemory(reinterpret_cast<const uint8_t*>(png.data()), png.size(), 1, 0, 0)) << r.pack;
    EXPECT_EQ(eng::ImageWidth(1), r.width) << r.pack;
    EXPECT_EQ(eng::ImageHeight(1), 1) << r.pack;
  }
  // The crash's shell: the third member of the galaxies' disc pack a model, its halo the 26th
  // of the star pictures.
  const std::vector<std::string> discs = MembersOf("dat0001/dat00694.orv");
  ASSERT_GE(discs.size(), 3u);
  EXPECT_TRUE(eng::LoadObjectFromMemory(reinterpret_cast<const uint8_t*>(discs[2].data()), discs[2].size(), 3, "m.dbo"));
  const std::vector<std::string> stars = MembersOf("dat0001/dat009.orv");
  ASSERT_GE(stars.size(), 26u);
  EXPECT_TRUE(eng::LoadImageFromMemory(reinterpret_cast<const uint8_t*>(stars[25].data()), stars[25].size(), 2, 0, 0));
  for (int p : {60070, 60110}) {
    const std::string m = Members(p)[1];
    EXPECT_TRUE(eng::LoadObjectFromMemory(reinterpret_cast<const uint8_t*>(m.data()), m.size(), 2, "m.dbo")) << p;
  }
}

TEST_F(BuiltShipMediaTest, EveryEffectCompilesAndDeclaresItsConstants) {
  ORVEX_SKIP_UNLESS(have_, "the media build has not written the ship's packs");
  // Reports each name that is absent and returns how many constants the effect declares in total.
  // A caller that compares this with the length of its list also catches extra ones. The effect
  // must already be loaded under its number, since e is used without a null check.
  auto declares = [](int effect, const std::vector<std::string>& names) {
    const plat::EffectState* e = plat::Effect(effect);
    for (const std::string& n : names) {
      bool found = false;
      for (const plat::EffectParamSpec& p : e->source.params) found = found || p.name == n;
      EXPECT_TRUE(found) << effect << " declares " << n;
    }
    return e->source.params.size();
  };
  const std::vector<std::string> material = {"lightDir", "ambiColor", "lightColor", "specLevel", "specExpon"};
  for (int p = 60084; p <= 60099; ++p) {
    const std::string text = Members(p)[1];
    ASSERT_TRUE(eng::LoadEffectFromMemory(reinterpret_cast<const uint8_t*>(text.data()), text.size(), p)) << p;
    const bool translucent = p == 60085 || p >= 60093;
    // The opaque packs 60086 to 60092 have 2 to 8 lights, and so do the translucent 60093 to
    // 60099: 60088 gives 4 and 60094 gives 3. The first two packs have one light each.
    const int lights = p <= 60085 ? 1 : translucent ? p - 60091 : p - 60084;
    std::vector<std::string> names = material;
    // The first light uses the names without a suffix, so numbering starts at 2. Pack 60094 with 3
    // lights expects 5 + 4 + 1 = 10 names, the last being Alpha.
    for (int i = 2; i <= lights; ++i) {
      names.push_back("lightDir_" + std::to_string(i));
      names.push_back("lightColor_" + std::to_string(i));
    }
    if (translucent) names.push_back("Alpha");
    EXPECT_EQ(declares(p, names), names.size()) << p << " declares no more";
  }
  const struct {
    int pack;
    std::vector<std::string> names;
  } others[] = {{60100, {"colour", "fade", "look_up_coordinate", "saturation"}},
                {60101, {"colour", "fade", "look_up_coordinate", "saturation"}},
                {60067, {"colour", "fade", "look_up_coordinate"}},
                {60069, {"colour", "fade", "look_up_coordinate", "offset_UV"}},
                {60112, {"colour", "fade", "offset_UV"}}};
  for (const auto& o : others) {
    const std::string text = Members(o.pack)[1];
    ASSERT_TRUE(eng::LoadEffectFromMemory(reinterpret_cast<const uint8_t*>(text.data()), text.size(), o.pack))
        << o.pack;
    // The returned count is ignored here, so these effects may declare further constants.
    declares(o.pack, o.names);
  }
}

TEST_F(BuiltShipMediaTest, TheScoutLoadsWholeFromItsFiles) {
  ORVEX_SKIP_UNLESS(have_, "the media build has not written the ship's packs");
  // Boxes recorded earlier would otherwise be reported below as failures of this load.
  plat::test::ClearMessageBoxes();
  LoadSpaceship();
  for (const plat::test::RecordedBox& b : plat::test::MessageBoxes()) ADD_FAILURE() << b.title << " " << b.text;
  // The message is evaluated only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(ShipFaultsReported.empty()) << ShipFaultsReported.front();
  const SpaceshipDefinitionRecord& d = SpaceshipDefinition;
  // Reading the definition alone gives 10 limbs and one ghosted limb; the full load ends with 11
  // and ghosts limb 11 as well.
  EXPECT_EQ(d.LimbCount, 11) << "the canopy moved last";
  EXPECT_EQ(d.GhostedLimbs[0], 2);
  EXPECT_EQ(d.GhostedLimbs[1], 11);
  EXPECT_EQ(ShipViewLimb, 10);
  const plat::ObjectState* ship = plat::Object(ShipObject);
  ASSERT_NE(ship, nullptr);
  EXPECT_EQ(ship->limbs[1].stages[0].imageNumber, 549999);
  // Limb 1 has 550000 - 1, and by that count limb 4 would have 549996. It holds 549997, the number
  // that falls to limb 3, the other wing.
  EXPECT_EQ(ship->limbs[4].stages[0].imageNumber, 549997) << "the wings share one texture";
  // The 11 agrees with the limb count after the load, so this is 549988 and not a number based on
  // the 10 limbs in the file.
  EXPECT_EQ(ship->limbs[1].stages[1].imageNumber, 550000 - 11 - 1);
  EXPECT_EQ(ship->limbs[1].stages[2].imageNumber, 549700 - 1);
  EXPECT_EQ(ship->limbs[11].effect, 63230);
  EXPECT_EQ(ship->limbs[5].effect, 63002);
  EXPECT_EQ(ship->limbs[7].effect, 63004);
  EXPECT_EQ(ship->limbs[10].effect, 63005);
  for (int e : {63000, 63001, 63002, 63004, 63005, 63230, 63246, 63247}) EXPECT_EQ(eng::EffectExists(e), 1) << e;
  EXPECT_NEAR(ShipSize, 10.6f, 0.01f);
  EXPECT_NEAR(ShipSizeX, 10, 0.01f) << "the wings' span";
}

}  // namespace
