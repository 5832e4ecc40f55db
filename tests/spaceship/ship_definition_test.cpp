// The ship definition read from a ship folder: counts and their caps, the physical values and
// the faults they mend, long and short lines and files, and what a second ship keeps.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "core/services/state.h"
#include "platform/engine/engine.h"
#include "spaceship/spaceship.h"
#include "spaceship/state.h"
#include "ship_fixture.h"
#include "support/temp_workdir.h"

namespace {

using namespace ship_fixture;

const SpaceshipDefinitionRecord& Def() { return SpaceshipDefinition; }

class ShipDefinitionTest : public ::testing::Test {
 protected:
  void SetUp() override { plat::Init({plat::Renderer::Null}); }
  void TearDown() override { plat::Shutdown(); }
  testing_support::TempWorkdir dir_;
};

struct FileCase {
  std::map<int, std::string> lines;
  std::function<void()> before;  // values the read should keep
  std::function<double()> field;
  double expected;
};

// Each case with CR LF and with LF line ends, from a fresh state.
void RunCases(const testing_support::TempWorkdir& dir, const char* file, int lineCount, const std::vector<FileCase>& cases) {
  for (const char* end : {"\r\n", "\n"}) {
    for (size_t i = 0; i < cases.size(); ++i) {
      SCOPED_TRACE(std::string(file) + " case " + std::to_string(i) + (end[0] == '\r' ? " CR LF" : " LF"));
      ResetSpaceshipState();
      NameShip(dir, "Test", end);
      WriteShipFile(dir, "Test", file, FileOf(lineCount, cases[i].lines, "1\t//filler"), end);
      if (cases[i].before) cases[i].before();
      ReadSpaceshipDefinition();
      EXPECT_EQ(cases[i].field(), cases[i].expected);
    }
  }
}

TEST_F(ShipDefinitionTest, CountsAreCappedFromAboveOnly) {
  RunCases(dir_, "spaceship_basic_info.txt", 16,
           {{{{1, "4\t//x"}}, nullptr, [] { return Def().MainEngineCount; }, 4},
            {{{1, "9"}}, nullptr, [] { return Def().MainEngineCount; }, 6},
            {{{1, "-2"}}, nullptr, [] { return Def().MainEngineCount; }, -2},
            {{{9, "7\t//LD"}}, nullptr, [] { return Def().AuxEngineCount[kThrustersLD]; }, 6},
            {{{12, "10"}}, nullptr, [] { return Def().LaserCount; }, 6},
            {{{13, "80"}}, nullptr, [] { return Def().LimbCount; }, 64},
            {{{13, "-1"}}, nullptr, [] { return Def().LimbCount; }, -1},
            {{{14, "12"}}, nullptr, [] { return Def().PackedModelNumber; }, 12},
            // Lines 15 and 16 are read and ignored; the file's rest is not read.
            {{{15, "3"}, {16, "3"}}, nullptr, [] { return Def().PositionLightCount; }, 1}});
}

TEST_F(ShipDefinitionTest, PhysicalValuesKeepWhatWouldDivideByNothing) {
  auto mass = [] { return double(Def().ShipMass); };
  auto setMass = [] { SpaceshipDefinition.ShipMass = 77; };
  auto power = [] { return double(Def().MaxEnginePower); };
  auto setPower = [] { SpaceshipDefinition.MaxEnginePower = 3; };
  auto retro = [] { return double(Def().MaxReversePower); };
  RunCases(dir_, "spaceship_physical_info.txt", 16,
           {{{{1, "64488.26812\t//MAX_ENGINE_POWER"}}, nullptr, power, 1.0},
            {{{1, "0"}}, setPower, power, 3},
            {{{1, "-64488"}}, setPower, power, 3},
            {{{1, "1e-50"}}, setPower, power, 3},
            // No retro engines: 0 stays, a negative keeps the value.
            {{{2, "0"}}, nullptr, retro, 0},
            {{{2, "-1"}}, nullptr, retro, double(0.85f)},
            {{{2, "128976.53624"}}, nullptr, retro, 2.0},
            {{{11, "0"}}, setMass, mass, 77},
            {{{11, "-3"}}, setMass, mass, 77},
            {{{11, "inf"}}, setMass, mass, 77},
            {{{11, "1e999"}}, setMass, mass, 77},
            {{{11, "250.5"}}, setMass, mass, 250.5},
            // A line holding 12 after one holding 345.5.
            {{{10, "345.5"}, {11, "12"}}, setMass, mass, 12},
            {{{10, "345.5"}, {11, "12"}}, nullptr, [] { return Def().FuelCapacity; }, 345.5},
            {{{9, "0"}}, nullptr, [] { return Def().SpeedGaugeMax; }, 1000000},
            {{{10, "-1"}}, nullptr, [] { return Def().FuelCapacity; }, 10},
            // Thruster weights: 0 stays, a negative reads 0.
            {{{3, "0"}}, nullptr, [] { return double(Def().AuxThrustPercent[kThrustersRU]); }, 0},
            {{{8, "-1"}}, nullptr, [] { return double(Def().AuxThrustPercent[kThrustersLD]); }, 0},
            {{{5, "2.5"}}, nullptr, [] { return double(Def().AuxThrustPercent[kThrustersRD]); }, 2.5},
            // The length in metres: 0 or less, or no number, is 100.
            {{{12, "0"}}, nullptr, [] { return double(ShipViewSpan); }, 100},
            {{{12, "-5"}}, nullptr, [] { return double(ShipViewSpan); }, 100},
            {{{12, "x"}}, nullptr, [] { return double(ShipViewSpan); }, 100},
            {{{12, "42.5\t//m"}}, nullptr, [] { return double(ShipViewSpan); }, 42.5}});
}

TEST_F(ShipDefinitionTest, LayoutsFillTheirFieldsByLine) {
  NameShip(dir_, "Test");
  WriteShipFile(dir_, "Test", "spaceship_engine_info.txt", FileOf(41, {{2, "6"}, {9, "1.5"}, {19, "0.25"}, {37, "-7"}, {38, "99"}}));
  WriteShipFile(dir_, "Test", "spaceship_retro_engine_info.txt", FileOf(41, {{1, "3"}, {15, "2"}}));
  WriteShipFile(dir_, "Test", "spaceship_engine_intake_info.txt", FileOf(11, {{6, "8"}, {7, "9"}}));
  WriteShipFile(dir_, "Test", "spaceship_cockpit_info.txt",
                FileOf(61, {{1, "10"}, {3, "-0.5"}, {29, "4"}, {31, "1.25"}, {57, "-3"}, {58, "5"}}));
  WriteShipFile(dir_, "Test", "spaceship_position_lights_info.txt", FileOf(57, {{1, "0.25"}, {8, "0.3"}, {10, "1"}, {56, "200"}}));
  WriteShipFile(dir_, "Test", "spaceship_lasers_info.txt", FileOf(57, {{1, "10"}, {3, "0.5"}, {32, "2.5"}, {34, "255"}}));
  WriteShipFile(dir_, "Test", "spaceship_limb_normalmap_specmed_info.txt", {"3\t//Wing", "9"});
  WriteShipFile(dir_, "Test", "spaceship_limb_normalmap_ghosted_info.txt", {"0.25\t//GHOST_ALPHA", "2\t//Canopy", "7"});
  WriteShipFile(dir_, "Test", "spaceship_engine_exhaust_color_ramp_path.txt", {std::string(70, 'r')});
  WriteShipFile(dir_, "Test", "spaceship_animation_config.txt", {"1", "0", "1", "0"});
  ReadSpaceshipDefinition();
  EXPECT_EQ(Def().MainEngineLimbs[1], 6);
  EXPECT_EQ(Def().MainFlameSize[1], 1.5f);
  EXPECT_EQ(Def().MainFlamePosition[1].down, 0.25f);
  EXPECT_EQ(Def().MainFlamePosition[5].forward, -7.0f);
  EXPECT_EQ(Def().RetroEngineLimbs[0], 3);
  EXPECT_EQ(Def().RetroFlamePosition[0].down, 2.0f);
  EXPECT_EQ(Def().IntakeLimbs[5], 8);
  EXPECT_EQ(ShipViewLimb, 10);
  EXPECT_EQ(Def().CameraPlace[0].down, -0.5f);
  EXPECT_EQ(Def().CameraPlace[6].forward, 4.0f);
  EXPECT_EQ(Def().HudPlace[0].down, 1.25f);
  EXPECT_EQ(Def().HudPlace[6].forward, -3.0f);
  EXPECT_EQ(Def().LightPhaseStep, 0.25f);
  EXPECT_EQ(Def().LightSize[5], 0.3f);
  EXPECT_EQ(Def().LightPosition[0].down, 1.0f);
  EXPECT_EQ(Def().LightColour[5].blue, 200.0f);
  EXPECT_EQ(Def().LaserPower, 10.0f);
  EXPECT_EQ(Def().LaserSize[0], 0.5f);
  EXPECT_EQ(Def().LaserPosition[5].forward, 2.5f);
  EXPECT_EQ(Def().LaserColour[0].red, 255.0f);
  EXPECT_EQ(Def().SpecularMediumLimbs[0], 3);
  EXPECT_EQ(Def().SpecularMediumLimbs[1], 9);
  EXPECT_EQ(Def().SpecularMediumLimbs[2], 0);
  EXPECT_EQ(Def().GhostAlpha, 0.25f);
  EXPECT_EQ(Def().GhostedLimbs[0], 2);
  EXPECT_EQ(Def().GhostedLimbs[1], 7);
  EXPECT_EQ(std::string(Def().ExhaustRampPath), std::string(64, 'r'));
  EXPECT_EQ(Def().ShipAnimationOn, 1);
  EXPECT_EQ(Def().ShipAnimationOutAndBack, 1);
  EXPECT_EQ(Def().ShipAnimationSeconds, 5) << "below 1 becomes 5";
}

TEST_F(ShipDefinitionTest, ANameWithoutLineEndAndLinesLongerThanTheirLimit) {
  // A 300-character name: its first 64 characters name the folder.
  std::string name(64, 'S');
  dir_.Write("User/Spaceships/Current_Spaceship.txt", name + std::string(236, 'x'));
  // A 300-character first line: 256 characters are line 1, the other 44 line 2.
  std::string first = "3" + std::string(255, ' ') + "5" + std::string(43, 'x');
  WriteShipFile(dir_, name, "spaceship_basic_info.txt", {first, "4", "2"});
  ReadSpaceshipDefinition();
  EXPECT_STREQ(Def().CurrentSpaceshipName, name.c_str());
  EXPECT_EQ(Def().MainEngineCount, 3);
  EXPECT_EQ(Def().RetroEngineCount, 5);
  EXPECT_EQ(Def().BasicLine3, 4);
  EXPECT_EQ(Def().AuxEngineCount[kThrustersRU], 2);

  // No line end after the name.
  dir_.Write("User/Spaceships/Current_Spaceship.txt", "Test");
  WriteShipFile(dir_, "Test", "spaceship_basic_info.txt", {"1"});
  ReadSpaceshipDefinition();
  EXPECT_STREQ(Def().CurrentSpaceshipName, "Test");
  EXPECT_EQ(Def().MainEngineCount, 1);
}

// Limb files of 64 lines, each limb's name, maps and smoothing, for the first ship.
void WriteFullLimbFiles(const testing_support::TempWorkdir& dir, const std::string& ship) {
  Lines names, paths, smoothing;
  for (int k = 1; k <= 64; ++k) {
    names.push_back("limb " + std::to_string(k));
    paths.push_back("User\\Spaceships\\" + ship + "\\t" + std::to_string(k) + ".png");
    smoothing.push_back("10");
  }
  WriteShipFile(dir, ship, "spaceship_limb_names.txt", names);
  WriteShipFile(dir, ship, "spaceship_limb_texture_path.txt", paths);
  WriteShipFile(dir, ship, "spaceship_limb_normalmap_texture_path.txt", paths);
  WriteShipFile(dir, ship, "spaceship_limb_lightmap_texture_path.txt", paths);
  WriteShipFile(dir, ship, "spaceship_limb_smoothing_angle.txt", smoothing);
  WriteShipFile(dir, ship, "spaceship_limb_normalmap_spechig_info.txt", FileOf(64, {}, "5"));
  WriteShipFile(dir, ship, "spaceship_limb_normalmap_ghosted_info.txt", FileOf(64, {}, "6"));
}

TEST_F(ShipDefinitionTest, ASecondShipStartsItsLimbsAfreshAndKeepsWhatItsFilesDoNotReach) {
  NameShip(dir_, "First");
  WriteShipFile(dir_, "First", "spaceship_basic_info.txt", FileOf(16, {{13, "64"}}, "1"));
  WriteFullLimbFiles(dir_, "First");
  WriteShipFile(dir_, "First", "spaceship_sound_config.txt", {"User\\Spaceships\\First\\a.wav", "1", "1", "1", "1"});
  ReadSpaceshipDefinition();
  ASSERT_STREQ(Def().LimbNames[64], "limb 64");
  ASSERT_EQ(Def().LimbSmoothing[64], 10.0f);
  ASSERT_EQ(Def().EngineSoundLoop, 1);
  for (int k = 1; k <= 64; ++k) ShipLimbTextureImage[k] = ShipLimbNormalImage[k] = ShipLimbLightImage[k] = 550000 - k;

  // The second ship's limb files stop after limb 3 though it has 10 limbs.
  NameShip(dir_, "Second");
  WriteShipFile(dir_, "Second", "spaceship_basic_info.txt", FileOf(16, {{13, "10"}}, "1"));
  WriteShipFile(dir_, "Second", "spaceship_limb_names.txt", {"a", "b", "c"});
  WriteShipFile(dir_, "Second", "spaceship_limb_texture_path.txt", {"x.png", "", "z.png"});
  WriteShipFile(dir_, "Second", "spaceship_limb_smoothing_angle.txt", {"20", "30"});
  // No line 3: the loop switch stays the first ship's.
  WriteShipFile(dir_, "Second", "spaceship_sound_config.txt", {"User\\Spaceships\\Second\\b.ogg", "0"});
  ReadSpaceshipDefinition();
  EXPECT_EQ(Def().LimbCount, 10);
  EXPECT_STREQ(Def().LimbNames[3], "c");
  EXPECT_STREQ(Def().LimbTexturePaths[1], "x.png");
  EXPECT_STREQ(Def().LimbTexturePaths[2], "");
  EXPECT_EQ(Def().LimbSmoothing[2], 30.0f);
  for (int k = 4; k <= 64; ++k) {
    SCOPED_TRACE("limb " + std::to_string(k));
    EXPECT_STREQ(Def().LimbNames[k], "");
    EXPECT_STREQ(Def().LimbTexturePaths[k], "");
    EXPECT_STREQ(Def().LimbNormalMapPaths[k], "");
    EXPECT_STREQ(Def().LimbLightMapPaths[k], "");
  }
  for (int k = 1; k <= 64; ++k) {
    SCOPED_TRACE("limb " + std::to_string(k));
    EXPECT_EQ(ShipLimbTextureImage[k] + ShipLimbNormalImage[k] + ShipLimbLightImage[k], 0);
    if (k >= 3) {
      EXPECT_EQ(Def().LimbSmoothing[k], 55.0f);
    }
  }
  for (int i = 0; i < 64; ++i) EXPECT_EQ(Def().SpecularHighLimbs[i] + Def().GhostedLimbs[i], 0) << i;
  EXPECT_STREQ(EngineSoundPath, "User\\Spaceships\\Second\\b.ogg");
  EXPECT_EQ(EngineSoundOn, 0);
  EXPECT_EQ(Def().EngineSoundLoop, 1);
}

TEST_F(ShipDefinitionTest, ThrusterFilesAreTheGroupsInOrderFromRU) {
  NameShip(dir_, "Test");
  const char* groups[] = {"RU", "RR", "RD", "LU", "LL", "LD"};
  for (int g = 0; g < 6; ++g) {
    std::string v = std::to_string(g + 1);
    WriteShipFile(dir_, "Test", std::string("spaceship_aux_engine_info_") + groups[g] + ".txt",
                  FileOf(41, {{1, v}, {8, v + ".5"}, {9, "-" + v}, {10, v}, {28, v + "0"}, {30, "-" + v + "0"}, {31, "99"}}));
  }
  ReadSpaceshipDefinition();
  for (int g = 0; g < 6; ++g) {
    SCOPED_TRACE(groups[g]);
    EXPECT_EQ(Def().AuxKept[g][0], float(g + 1));
    EXPECT_EQ(Def().AuxValueA[g][0], float(g + 1.5));
    EXPECT_EQ(Def().AuxValueB[g][0], float(-(g + 1)));
    EXPECT_EQ(Def().AuxValueC[g][0], float(g + 1));
    EXPECT_EQ(Def().AuxValueA[g][5], float(10 * (g + 1)));
    EXPECT_EQ(Def().AuxValueC[g][5], float(-10 * (g + 1)));
    EXPECT_EQ(Def().AuxValueB[g][5], 0.0f) << "line 29 is the sixth B";
  }
}

TEST_F(ShipDefinitionTest, AMissingFileKeepsItsFieldsAndIsLoggedOnceARun) {
  NameShip(dir_, "Test");
  WriteShipFile(dir_, "Test", "spaceship_basic_info.txt", FileOf(16, {{1, "3"}}, "1"));
  ReadSpaceshipDefinition();
  std::filesystem::remove(dir_.path() + "/User/Spaceships/Test/Data/spaceship_basic_info.txt");
  dir_.Write("User/Spaceships/Test/Data/spaceship_basic_info.txt/inside", "");  // a folder in its place
  ReadSpaceshipDefinition();
  ReadSpaceshipDefinition();
  EXPECT_EQ(Def().MainEngineCount, 3);
  std::string log = dir_.Read("bootlog.txt");
  const std::string line = "User\\Spaceships\\Test\\Data\\spaceship_basic_info.txt cannot be read (not a regular file)";
  size_t at = log.find(line);
  ASSERT_NE(at, std::string::npos) << log;
  EXPECT_EQ(log.find(line, at + 1), std::string::npos) << "logged once";
  EXPECT_NE(log.find("spaceship_physical_info.txt cannot be read (missing)"), std::string::npos);
}

}  // namespace
