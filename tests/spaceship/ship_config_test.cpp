// The spaceship options and the joystick choices: read by line with their limits, written
// whole as 24 lines, and a write that fails keeps the old file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "core/services/ship_option_lines.h"
#include "core/services/state.h"
#include "platform/engine/engine.h"
#include "spaceship/spaceship.h"
#include "spaceship/state.h"
#include "ship_fixture.h"
#include "support/temp_workdir.h"
#include "support/unprivileged.h"

namespace {

using namespace ship_fixture;

constexpr const char* kConfig = "User\\Spaceships\\Spaceship_config.txt";
constexpr const char* kJoystick = "User\\Spaceships\\Joystick_config.txt";

class ShipConfigTest : public ::testing::Test {
 protected:
  void SetUp() override { plat::Init({plat::Renderer::Null}); }
  void TearDown() override { plat::Shutdown(); }
  void WriteConfig(const std::map<int, std::string>& lines, int count = 24, const std::string& end = "\r\n") const {
    dir_.Write("User/Spaceships/Spaceship_config.txt", Join(FileOf(count, lines, "0\t//x"), end));
  }
  testing_support::TempWorkdir dir_;
};

TEST_F(ShipConfigTest, CountsAreHeldToTheirLimits) {
  struct Case {
    std::map<int, std::string> lines;
    int32_t lights, asteroids, initial, fragments;
  };
  const Case cases[] = {
      {{{19, "80\t//ASTEROIDS_GAME_ASTEROID_MAX_AMOUNT (MAX. 100)"}, {20, "1"}}, 1, 50, 1, 200},
      {{{19, "0"}, {20, "1"}}, 1, 1, 1, 4},
      {{{19, "7"}, {20, "3"}}, 1, 7, 3, 28},
      {{{19, "20"}, {20, "60"}}, 1, 20, 20, 80},
      {{{19, "20"}, {20, "0"}}, 1, 20, 1, 80},
      {{{16, "0"}, {19, "50"}, {20, "1"}}, 1, 50, 1, 200},
      {{{16, "12"}, {19, "50"}, {20, "1"}}, 8, 50, 1, 200},
      {{{16, "5\t//ADVANCED_LIGHTING_NUMBER_OF_LIGHTS (1-8)"}, {19, "50"}, {20, "1"}}, 5, 50, 1, 200},
  };
  for (const char* end : {"\r\n", "\n"})
    for (const Case& c : cases) {
      SCOPED_TRACE(c.lines.at(19) + (end[0] == '\r' ? " CR LF" : " LF"));
      ResetSpaceshipState();
      WriteConfig(c.lines, 24, end);
      ReadSpaceshipConfig(kConfig);
      EXPECT_EQ(ShipLightCount, c.lights);
      EXPECT_EQ(AsteroidCount, c.asteroids);
      EXPECT_EQ(InitialAsteroidCount, c.initial);
      EXPECT_EQ(FragmentCount, c.fragments);
    }
}

TEST_F(ShipConfigTest, AShortFileChangesOnlyItsLines) {
  SpaceshipOptions.showCollisionReport = 1;  // line 22
  ShipHeatHaze = 1;                          // line 14
  AsteroidCount = 30;
  InitialAsteroidCount = 30;
  WriteConfig({{3, "1"}, {4, "5"}, {8, "-1"}, {10, "1\t//CRASHING"}}, 10);
  ReadSpaceshipConfig(kConfig);
  EXPECT_EQ(SpaceshipOptions.favourRollControl, 1);
  EXPECT_EQ(SpaceshipOptions.invertYAxis, 1);
  EXPECT_EQ(SpaceshipOptions.fuelConsume, 0);
  EXPECT_EQ(SpaceshipOptions.crashing, 1);
  EXPECT_EQ(SpaceshipOptions.normalTimeWhenMoving, 0);
  EXPECT_EQ(SpaceshipOptions.showCollisionReport, 1);
  EXPECT_EQ(ShipHeatHaze, 1);
  EXPECT_EQ(AsteroidCount, 30);
  EXPECT_EQ(InitialAsteroidCount, 30);
  EXPECT_EQ(ShipLightCount, 2);
}

TEST_F(ShipConfigTest, AMissingFileKeepsTheOptionsAndIsReportedOnce) {
  SpaceshipOptions.gravity = 1;
  ReadSpaceshipConfig(kConfig);
  ReadSpaceshipConfig(kConfig);
  EXPECT_EQ(SpaceshipOptions.gravity, 1);
  std::string log = dir_.Read("bootlog.txt");
  size_t at = log.find("Spaceship_config.txt cannot be read (missing)");
  ASSERT_NE(at, std::string::npos) << log;
  EXPECT_EQ(log.find("Spaceship_config.txt", at + 1), std::string::npos);
}

// The 24 lines as the writer writes them, each value from the given line's text.
std::string WrittenFile(const std::map<int, std::string>& values) {
  std::string file;
  for (int n = 1; n <= kShipOptionLineCount; ++n) {
    auto v = values.find(n);
    file += (v != values.end() ? v->second : std::to_string(ShipOptionLines[n - 1].startValue)) + "\t//" +
            ShipOptionLines[n - 1].key + "\r\n";
  }
  return file;
}

TEST_F(ShipConfigTest, TheWriterWritesAll24LinesAndAToggleChangesOnlyItsLine) {
  dir_.Write("User/Spaceships/Spaceship_config.txt", "");
  SpaceshipOptions.invertYAxis = 1;
  SpaceshipOptions.easyGyroscopic = 7;  // any non-zero switch is written 1
  ShipHeatHaze = 1;
  SpaceshipOptions.showHudFromOutside = 1;
  SpaceshipOptions.cameraFreeFlyby = 1;
  ShipLightCount = 6;
  AsteroidCount = 12;
  InitialAsteroidCount = 3;
  FragmentCount = 48;
  WriteSpaceshipConfig();
  const std::string written = dir_.Read("User/Spaceships/Spaceship_config.txt");
  EXPECT_EQ(written, WrittenFile({{4, "1"}, {5, "1"}, {14, "1"}, {16, "6"}, {17, "1"}, {19, "12"}, {20, "3"}, {24, "1"}}));
  EXPECT_NE(written.find("1\t//SHOW_HUD_FROM OUTSIDE\r\n"), std::string::npos);
  EXPECT_NE(written.find("3\t//ASTEROIDS_GAME_ASTEROID_INITIAL_AMOUNT (MAX. ASTEROIDS_GAME_ASTEROID_MAX_AMOUNT)\r\n"),
            std::string::npos);

  // Fuel Consumption switched: line 8 alone differs.
  SpaceshipOptions.fuelConsume = 1;
  WriteSpaceshipConfig();
  const std::string toggled = dir_.Read("User/Spaceships/Spaceship_config.txt");
  EXPECT_EQ(toggled, WrittenFile({{4, "1"}, {5, "1"}, {8, "1"}, {14, "1"}, {16, "6"}, {17, "1"}, {19, "12"}, {20, "3"}, {24, "1"}}));
  ASSERT_EQ(toggled.size(), written.size());
  std::vector<std::string> before = {}, after = {};
  for (auto [text, lines] : {std::pair{&written, &before}, std::pair{&toggled, &after}})
    for (size_t start = 0, end; (end = text->find("\r\n", start)) != std::string::npos; start = end + 2)
      lines->push_back(text->substr(start, end - start));
  ASSERT_EQ(before.size(), 24u);
  for (size_t i = 0; i < 24; ++i) EXPECT_EQ(before[i] == after[i], i != 7) << "line " << i + 1;
  EXPECT_EQ(after[7], "1\t//FUEL_CONSUME");

  // What was written reads back.
  ResetSpaceshipState();
  ReadSpaceshipConfig(kConfig);
  EXPECT_EQ(SpaceshipOptions.fuelConsume, 1);
  EXPECT_EQ(SpaceshipOptions.easyGyroscopic, 1);
  EXPECT_EQ(ShipLightCount, 6);
  EXPECT_EQ(InitialAsteroidCount, 3);
  EXPECT_EQ(FragmentCount, 48);
}

TEST_F(ShipConfigTest, AWriteIntoAReadOnlyFolderKeepsTheOldFileAndTheOptions) {
  WriteConfig({{8, "0\t//FUEL_CONSUME"}});
  const std::string before = dir_.Read("User/Spaceships/Spaceship_config.txt");
  testing_support::RunUnprivileged(dir_.path(), [&] {
    ASSERT_EQ(std::system(("chmod 555 '" + dir_.path() + "/User/Spaceships'").c_str()), 0);
    SpaceshipOptions.fuelConsume = 1;
    WriteSpaceshipConfig();
    std::system(("chmod 755 '" + dir_.path() + "/User/Spaceships'").c_str());
    EXPECT_EQ(SpaceshipOptions.fuelConsume, 1);
    EXPECT_EQ(dir_.Read("User/Spaceships/Spaceship_config.txt"), before);
    EXPECT_FALSE(dir_.Exists("User/Spaceships/Spaceship_config.txt.tmp"));
    EXPECT_NE(dir_.Read("bootlog.txt").find("Cannot write User\\Spaceships\\Spaceship_config.txt"), std::string::npos);
  });
}

TEST_F(ShipConfigTest, JoystickChoicesByLineAndAMenuChoiceIsForgottenAtTheNextRead) {
  struct Case {
    const char* file;
    uint8_t use, feedback;
    int32_t deadZone;
  };
  const Case cases[] = {
      {"1\t//USE_JOYSTICK\r\n1\r\n-5\r\n", 1, 1, 0},
      {"0\n3\n20\n", 0, 1, 20},
      {"2\r\n0\r\n0\r\n", 1, 0, 0},
      {"1\r\n0\r\n1\r\n", 1, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    dir_.Write("User/Spaceships/Joystick_config.txt", c.file);
    ReadJoystickConfig(kJoystick);
    EXPECT_EQ(SpaceshipOptions.useJoystick, c.use);
    EXPECT_EQ(JoystickForceFeedback, c.feedback);
    EXPECT_EQ(JoystickDeadZone, c.deadZone);
  }
  // Switched on in the menu during a flight, off again from the file at the next start.
  SpaceshipOptions.useJoystick = 0;
  dir_.Write("User/Spaceships/Joystick_config.txt", "0\r\n0\r\n20\r\n");
  SpaceshipOptions.useJoystick = 1;
  ReadJoystickConfig(kJoystick);
  EXPECT_EQ(SpaceshipOptions.useJoystick, 0);
  // A file of one line leaves the other two.
  dir_.Write("User/Spaceships/Joystick_config.txt", "1");
  ReadJoystickConfig(kJoystick);
  EXPECT_EQ(SpaceshipOptions.useJoystick, 1);
  EXPECT_EQ(JoystickDeadZone, 20);
}

}  // namespace
