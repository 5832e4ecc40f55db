// The ship and the options the system ships with, as the readers take them, and the ticks the
// options put on the Spaceship Mode menu when the simulator starts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <numbers>
#include <string>

#include "core/core.h"
#include "media/lib/ship_media.h"
#include "core/services/state.h"
#include "overlay/overlay.h"
#include "overlay/state.h"
#include "platform/engine/engine.h"
#include "platform/engine/sound.h"
#include "platform/os/menu.h"
#include "spaceship/spaceship.h"
#include "spaceship/state.h"
#include "support/required.h"
#include "support/settings_fixture.h"
#include "support/temp_workdir.h"

namespace {

namespace fs = std::filesystem;

// Whether a place of the ship (its down, right and forward) lies in one of the Scout's limbs.
// The model stands nose first along -z with y up; the load turns it half round.
bool InsideScout(const ShipPlace& p) {
  // Tests the place against one box per limb and stops at the first that holds it.
  for (const media::ModelFrame& f : media::ScoutFrames()) {
    // Undoes the half turn and moves the place into the limb's own frame. With a limb at the
    // origin, down 1, right 2, forward 3 becomes x -2, y -1, z -3.
    const double at[3] = {-p.right - f.x, -p.down - f.y, -p.forward - f.z};
    // Half sizes of a box centred on the limb's origin, taken from the largest absolute coordinate
    // on each axis. A mesh running from x -1 to 3 gets 3, so the box spans -3 to 3 and can be
    // larger than the mesh, which makes the test strict about what counts as outside.
    double half[3] = {0, 0, 0};
    for (const media::ModelVertex& v : f.mesh.vertices) {
      half[0] = std::max(half[0], double(std::fabs(v.x)));
      half[1] = std::max(half[1], double(std::fabs(v.y)));
      half[2] = std::max(half[2], double(std::fabs(v.z)));
    }
    // The comparisons are strict, so a point exactly on a face is outside and a limb with no
    // thickness on some axis holds nothing.
    if (std::fabs(at[0]) < half[0] && std::fabs(at[1]) < half[1] && std::fabs(at[2]) < half[2]) return true;
  }
  return false;
}

// Runs the ship readers without drawing, on a copy of the built ships in a temporary folder. The
// tests skip when ORVEX_RUN_DIR is unset or the Scout's basic info file is absent.
class BuiltShipTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::Init({plat::Renderer::Null});
    const char* run = std::getenv("ORVEX_RUN_DIR");
    built_ = fs::path(run ? run : "") / "User" / "Spaceships";
    have_ = run && fs::exists(built_ / "Scout" / "Data" / "spaceship_basic_info.txt");
    // A copy: the writer may write it.
    if (have_) {
      // The parent folder has to exist, as the recursive copy creates User/Spaceships but not
      // User.
      fs::create_directory("User");
      fs::copy(built_, "User/Spaceships", fs::copy_options::recursive);
    }
  }
  void TearDown() override { plat::Shutdown(); }
  testing_support::TempWorkdir dir_;
  fs::path built_;
  bool have_ = false;
};

TEST_F(BuiltShipTest, ScoutIsReadWholeFromItsFiles) {
  ORVEX_SKIP_UNLESS(have_, "the media build has not written the ship");
  ReadSpaceshipDefinition();
  const SpaceshipDefinitionRecord& s = SpaceshipDefinition;
  // The boot log is read only if the check fails, to show which faults were noted.
  EXPECT_TRUE(ShipFaultsReported.empty()) << "every file is there: " << dir_.Read("bootlog.txt");
  EXPECT_STREQ(s.SpaceshipNames[0], "Scout");
  EXPECT_STREQ(s.SpaceshipNames[1], "");
  EXPECT_STREQ(s.CurrentSpaceshipName, "Scout");
  EXPECT_EQ(s.MainEngineCount, 2);
  EXPECT_EQ(s.RetroEngineCount, 2);
  EXPECT_EQ(s.PackedModelNumber, 1);
  EXPECT_EQ(ResolveShipModel().member, "dat0001\\Spaceship1.dbo");
  // This is the count from the files. LoadSpaceship later raises it to 11, so a check made after a
  // full load needs the other number.
  EXPECT_EQ(s.LimbCount, 10);
  EXPECT_EQ(s.PositionLightCount, 4);
  EXPECT_EQ(s.LaserCount, 2);
  for (int g = 0; g < PlanShipEngines; ++g) {
    EXPECT_EQ(s.AuxEngineCount[g], 1) << g;
    EXPECT_GT(s.AuxValueC[g][0], 0) << "group " << g << " can fire";
  }
  EXPECT_EQ(s.MaxEnginePower, 1.0f);
  EXPECT_NEAR(s.MaxReversePower, 0.85f, 1e-6);
  EXPECT_EQ(s.ShipMass, 100.0f);
  EXPECT_EQ(ShipViewSpan, 30.0f);
  EXPECT_EQ(s.SpeedGaugeMax, 1000000);
  EXPECT_EQ(s.MainEngineLimbs[0], 5);
  EXPECT_EQ(s.MainEngineLimbs[1], 6);
  EXPECT_GT(s.MainFlameSize[1], 0);
  EXPECT_GT(s.RetroFlameSize[1], 0);
  EXPECT_EQ(s.IntakeLimbs[0], 7);
  EXPECT_EQ(ShipViewLimb, 10);
  // Limb slots are counted from 1, matching the model, where limb 0 is not one of the named parts.
  for (int k = 1; k <= 10; ++k) {
    EXPECT_STRNE(s.LimbNames[k], "") << k;
    EXPECT_STRNE(s.LimbTexturePaths[k], "") << k;
  }
  EXPECT_STREQ(s.LimbNames[2], "Canopy");
  EXPECT_STREQ(s.LimbNames[11], "");
  EXPECT_EQ(s.GhostAlpha, 0.5f);
  EXPECT_EQ(s.GhostedLimbs[0], 2);
  // A zero follows the single ghosted limb here; the full load puts limb 11 in this slot.
  EXPECT_EQ(s.GhostedLimbs[1], 0);
  // Slot 11 has a smoothing angle although the files name ten limbs, so a value is there for the
  // limb that the full load adds.
  EXPECT_EQ(s.LimbSmoothing[11], 55.0f);
  EXPECT_EQ(s.LightColour[0].red, 255.0f);
  EXPECT_EQ(s.LightColour[1].green, 255.0f);
  EXPECT_EQ(s.LaserPower, 10.0f);
  // Seven distinct camera places.
  for (int a = 0; a < 6; ++a)
    for (int b = a + 1; b < 6; ++b) {
      // Two places count as equal only when all three coordinates match, so cameras may share a
      // height or a side.
      const ShipPlace &p = s.CameraPlace[a], &q = s.CameraPlace[b];
      EXPECT_FALSE(p.down == q.down && p.right == q.right && p.forward == q.forward) << a << " " << b;
    }
  // The navigator's panel: the point one unit left of its mount, seen from its camera at a
  // field of view of 55 on a 16:9 view, lies on the screen and below its centre.
  const ShipPlace &camera = s.CameraPlace[1], &mount = s.HudPlace[1];
  const double ahead = mount.forward - camera.forward, below = mount.down - camera.down;
  // Half of 55 degrees is 27.5, so at distance 1 the view reaches about 0.521 up or down and 0.925
  // to either side.
  const double halfHeight = std::tan(27.5 * std::numbers::pi / 180), halfWidth = halfHeight * 16 / 9;
  // Fatal, because the lines below divide by this distance and a mount behind the camera could not
  // be seen at all.
  ASSERT_GT(ahead, 0);
  EXPECT_LT((1 + mount.right - camera.right) / ahead / halfWidth, 1) << "inside the left edge";
  // Dividing by the distance and then by the half height puts the screen's centre at 0 and its
  // bottom edge at 1. A mount 0.5 below and 2 ahead would give about 0.48.
  EXPECT_GT(below / ahead / halfHeight, 0) << "below the centre";
  EXPECT_LT(below / ahead / halfHeight, 1) << "above the bottom";
  EXPECT_STREQ(EngineSoundPath, "User\\Spaceships\\Scout\\Sounds\\engine.wav");
  EXPECT_EQ(EngineSoundOn, 1);
  EXPECT_EQ(s.ShipAnimationOn, 1);
  EXPECT_GE(s.ShipAnimationSeconds, 1);
  // Every path the ship names lies in its own folder.
  for (const char* named : {s.ShipObjectPath, s.LimbTexturePaths[1], s.ExhaustRampPath, s.IntakeRampPath,
                            static_cast<const char*>(EngineSoundPath)})
    EXPECT_EQ(std::string(named).rfind("User\\Spaceships\\Scout\\", 0), 0u) << named;
  // Its engine sound is there and loads as sound 32.
  LoadShipEngineSound();
  EXPECT_EQ(eng::SoundExists(32), 1);
}

TEST_F(BuiltShipTest, TheShippedOptionsAreWhatTheWriterWritesOfTheStartValues) {
  ORVEX_SKIP_UNLESS(have_, "the media build has not written the ship");
  // The text is kept before WriteSpaceshipConfig runs, so that the later comparison has the
  // shipped file and not the rewritten one.
  const std::string shipped = dir_.Read("User/Spaceships/Spaceship_config.txt");
  ReadSpaceshipConfig("User\\Spaceships\\Spaceship_config.txt");
  // The writer works from these globals, so the values just read decide what the rewritten file
  // holds.
  EXPECT_EQ(ShipLightCount, 2);
  EXPECT_EQ(AsteroidCount, 50);
  EXPECT_EQ(InitialAsteroidCount, 1);
  EXPECT_EQ(FragmentCount, 200);
  WriteSpaceshipConfig();
  // The whole text is compared, so a change in the order, spacing or comments that the writer puts
  // out needs a newly built file too.
  EXPECT_EQ(dir_.Read("User/Spaceships/Spaceship_config.txt"), shipped);
  ReadJoystickConfig("User\\Spaceships\\Joystick_config.txt");
  EXPECT_EQ(SpaceshipOptions.useJoystick, 0);
  EXPECT_EQ(JoystickForceFeedback, 0);
  EXPECT_EQ(JoystickDeadZone, 20);
}

TEST(ShipOptionsMenuTest, TheStartUpTicksTheOptionsOfTheFileOnTheGreyedMenu) {
  plat::Init({plat::Renderer::Null, 1024, 768, 32});
  eng::SetSyncRate(0);
  CreateEngineRegisters();
  CreateKeyListener();
  InitKeyPoller();
  testing_support::TempWorkdir dir;
  testing_support::WriteConfigFolder(dir);
  std::string options = testing_support::InstalledShipOptions();
  // Replaces just the leading 0 with 1, leaving the tab and the comment. If a key is not in the
  // installed text, find returns npos and replace throws, so a renamed option fails the test
  // instead of passing unnoticed.
  for (const char* key : {"0\t//FAVOUR_ROLL_CONTROL", "0\t//INVERT_Y_AXIS", "0\t//EASY_GYROSCOPIC_THRUSTERS"})
    options.replace(options.find(key), 1, "1");
  dir.Write("User/Spaceships/Spaceship_config.txt", options);
  // The settings are applied while StartupPhase is 1, as at program start, and it is back at 0
  // before the menu ticks are brought up to date.
  StartupPhase = 1;
  ApplySettings();
  StartupPhase = 0;
  SyncMenuChecks();
  auto checked = [](unsigned id) { return win::MenuItemChecked(MainMenu, id); };
  auto greyed = [](unsigned id) { return win::MenuItemGrayed(MainMenu, id); };
  EXPECT_TRUE(checked(40225)) << "Favour Roll Control";
  EXPECT_TRUE(checked(40226)) << "Invert Y Axis";
  // Of the three entries 40228 to 40230 just the first is ticked.
  EXPECT_TRUE(checked(40228)) << "Arcade";
  EXPECT_FALSE(checked(40229));
  EXPECT_FALSE(checked(40230));
  EXPECT_FALSE(checked(40232)) << "Fuel Consumption";
  // Ticks and greying are separate states: the entries show their option even while they cannot be
  // chosen.
  for (unsigned id : {40225u, 40226u, 40228u, 40229u, 40230u, 40232u}) EXPECT_TRUE(greyed(id)) << id;
  // This test has no fixture, so it shuts the platform down itself.
  plat::Shutdown();
}

}  // namespace

TEST_F(BuiltShipTest, TheScientificOfficerSeesBothItsVectorsPastEveryPartOfTheScout) {
  ORVEX_SKIP_UNLESS(have_, "the media build has not written the ship");
  ReadSpaceshipDefinition();
  const ShipPlace &camera = SpaceshipDefinition.CameraPlace[2], &mount = SpaceshipDefinition.HudPlace[2];
  // Fatal, because each path below starts at the camera, and step 0 would fail for all three
  // vectors.
  ASSERT_FALSE(InsideScout(camera)) << "the seat's camera is outside the hull";
  // The nearest vector stands off the mount by its down distance (either way), the Earth vector
  // on the ship's axis at the mount's distance ahead.
  const ShipPlace vectors[] = {{mount.down, mount.right, mount.forward},
                               {-mount.down, mount.right, mount.forward},
                               {0, 0, mount.forward}};
  for (const ShipPlace& v : vectors)
    for (int k = 0; k <= 40; ++k) {
      // Goes from 0 at the camera to 1 at the vector in 41 points, both ends included, so the
      // vector's own place must be clear of the hull too.
      const float t = float(k) / 40;
      // Each coordinate is interpolated alone: from down 1 to down 3, step 10 has t 0.25 and lies
      // at 1.5.
      const ShipPlace p{camera.down + (v.down - camera.down) * t, camera.right + (v.right - camera.right) * t,
                        camera.forward + (v.forward - camera.forward) * t};
      EXPECT_FALSE(InsideScout(p)) << "on the way to the vector at " << v.down << " " << v.right << ", step " << k;
    }
}
