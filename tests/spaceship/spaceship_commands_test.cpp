// The Spaceship Mode menu's requests: the mode started and stopped only where it makes sense,
// each switch stored at once on its own line, the lighting acting on a change only, the
// control speed, and the mouse-camera key of spaceship mode (null renderer).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "flight/state.h"
#include "navigation/key_commands.h"
#include "navigation/spaceship_commands.h"
#include "navigation/state.h"
#include "overlay/overlay.h"
#include "overlay/state.h"
#include "platform/engine/effects.h"
#include "platform/engine/objects.h"
#include "platform/os/menu.h"
#include "ship_load_fixture.h"
#include "spaceship/spaceship.h"
#include "spaceship/state.h"
#include "stars/state.h"
#include "support/settings_fixture.h"
#include "support/virtual_joystick.h"

namespace {

using namespace ship_load_fixture;

constexpr const char* kOptions = "User/Spaceships/Spaceship_config.txt";

// Binary mode keeps the \r at the end of each line, which the expected strings include. A missing
// file gives an empty list.
std::vector<std::string> OptionLines() {
  std::ifstream in(kOptions, std::ios::binary);
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

// The lights the ship's first material has constants for.
int Lights() {
  const plat::EffectState* effect = plat::Effect(63000);
  if (!effect) return 0;
  // Counting starts at one without looking for lightDir_1 and stops at the first gap: with
  // lightDir_2 and lightDir_3 present the result is 3.
  int n = 1;
  while (effect->values.count("lightDir_" + std::to_string(n + 1))) ++n;
  return n;
}

class SpaceshipCommandsTest : public ShipLoad {
 protected:
  void SetUp() override {
    // Runs first because the configuration below is written into dir_, which comes from the base
    // fixture.
    ShipLoad::SetUp();
    StartupPhase = 0;
    // The files must be written before the two reads that follow. The options file read there is
    // the one the tests read back through kOptions.
    testing_support::WriteConfigFolder(dir_);
    ReadSettingsFile(kSettingsPath);
    ReadSpaceshipConfig("User\\Spaceships\\Spaceship_config.txt");
    BuildMessageTexts();
    LoadMainMenu();
    WritePackedModel(1, BoxModel(2));
    Basic(2, 1);
    ViewHeight = 720;
  }
  static void Request(int id) {
    // Posts the request and runs the handler once. The flag must be cleared even when the request
    // has no effect, as for Stop outside the mode, or it would still be pending at the next run.
    CommandRequest(id) = 1;
    RunSpaceshipRequests();
    EXPECT_EQ(CommandRequest(id), 0) << "the request is cleared";
  }
};

TEST_F(SpaceshipCommandsTest, StartAndStopActOnlyWhereTheyMakeSense) {
  Request(40220);  // Stop outside
  EXPECT_EQ(SpaceshipModeActive, 0);
  EXPECT_EQ(NoticeMessage.text[0], 0);
  Request(40219);
  EXPECT_EQ(SpaceshipModeActive, 1);
  EXPECT_TRUE(eng::ObjectExists(ShipObject));
  // Deleted on purpose: a second load would bring the object back, so its absence shows that Start
  // did nothing.
  eng::DeleteObject(ShipObject);
  Request(40219);  // Start inside: no second load
  EXPECT_FALSE(eng::ObjectExists(ShipObject));
  Request(40220);
  EXPECT_EQ(SpaceshipModeActive, 0);
  EXPECT_STREQ(NoticeMessage.text, "Spaceship mode finished.");
  // Start Asteroids Game outside enters the mode first.
  Request(40253);
  EXPECT_EQ(SpaceshipModeActive, 1);
  EXPECT_TRUE(eng::ObjectExists(ShipObject));
}

TEST_F(SpaceshipCommandsTest, ASwitchRewritesOnlyItsLineAndMouseCombatModeIsNotStored) {
  const std::vector<std::string> before = OptionLines();
  ASSERT_GE(before.size(), 24u);
  struct Case {
    int request;
    int line;  // 1-based
    const char* after;
  };
  const Case cases[] = {
      {40232, 8, "1\t//FUEL_CONSUME\r"},
      {40223, 1, nullptr},
      {40238, 14, nullptr},
      {40250, 17, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.request);
    // Read again for each case, so that changes made by earlier cases do not count as differences.
    const std::vector<std::string> old = OptionLines();
    Request(c.request);
    const std::vector<std::string> now = OptionLines();
    ASSERT_EQ(now.size(), old.size());
    for (size_t i = 0; i < now.size(); ++i) {
      if (int(i) + 1 == c.line) {
        EXPECT_NE(now[i], old[i]);
        // Compares from the tab on, so only the value before it may change. A line without a tab
        // would make substr throw.
        EXPECT_EQ(now[i].substr(now[i].find('\t')), old[i].substr(old[i].find('\t'))) << "the key stays";
        if (c.after) {
          EXPECT_EQ(now[i], c.after);
        }
      } else {
        EXPECT_EQ(now[i], old[i]) << "line " << i + 1;
      }
    }
    // The check mark must agree with the stored digit, whichever way the switch went.
    EXPECT_TRUE(win::MenuItemChecked(MainMenu, unsigned(c.request)) == (now[size_t(c.line - 1)][0] == '1'));
  }
  // With the file gone, a write would create it again, so its absence after the request shows that
  // nothing was stored.
  std::filesystem::remove(kOptions);
  Request(40291);
  EXPECT_EQ(MouseCombatMode, 1);
  EXPECT_FALSE(std::filesystem::exists(kOptions));
  EXPECT_TRUE(win::MenuItemChecked(MainMenu, 40291));
  // The gyroscopic thrusters are one choice of three.
  Request(40229);
  EXPECT_EQ(SpaceshipOptions.easyGyroscopic, 0);
  EXPECT_EQ(SpaceshipOptions.realisticGyroscopic, 1);
  Request(40230);
  EXPECT_EQ(SpaceshipOptions.realisticGyroscopic, 0);
  EXPECT_TRUE(win::MenuItemChecked(MainMenu, 40230));
  EXPECT_EQ(OptionLines()[5], "0\t//REALISTIC_GYROSCOPIC_THRUSTERS\r");
}

TEST_F(SpaceshipCommandsTest, AdvancedLightingChosenTwiceActsOnceAndReloadsTheMaterialsInFlight) {
  Request(40219);
  ASSERT_EQ(SpaceshipOptions.advancedLighting, 0) << "as installed";
  // Changing the count alone leaves the loaded materials with one light. The switch to advanced
  // lighting is what reloads them for three.
  ShipLightCount = 3;
  ASSERT_TRUE(eng::EffectExists(63000));
  EXPECT_EQ(Lights(), 1);
  Request(40243);
  EXPECT_EQ(SpaceshipOptions.advancedLighting, 1);
  EXPECT_EQ(Lights(), 3) << "the materials of three lights";
  std::filesystem::remove(kOptions);
  Request(40243);
  EXPECT_FALSE(std::filesystem::exists(kOptions)) << "nothing written the second time";
  // Switching off reloads for one light although ShipLightCount is still 3, and the write brings
  // the removed file back.
  Request(40242);
  EXPECT_EQ(SpaceshipOptions.advancedLighting, 0);
  EXPECT_EQ(Lights(), 1);
  EXPECT_TRUE(std::filesystem::exists(kOptions));
}

TEST_F(SpaceshipCommandsTest, TheControlSpeedIsOneOfThree) {
  struct Case {
    int request;
    uint8_t fast, normal, slow;
  };
  // Nothing is reset between the requests, so each must also clear the flag set by the one before.
  for (const Case& c : {Case{40271, 1, 0, 0}, Case{40273, 0, 0, 1}, Case{40272, 0, 1, 0}}) {
    Request(c.request);
    EXPECT_EQ(ControlSpeedFast, c.fast);
    EXPECT_EQ(ControlSpeedNormal, c.normal);
    EXPECT_EQ(ControlSpeedSlow, c.slow);
    EXPECT_TRUE(win::MenuItemChecked(MainMenu, unsigned(c.request)));
  }
}

TEST_F(SpaceshipCommandsTest, TheMouseCameraKeyHandsTheMouseBetweenShipAndCamera) {
  struct Case {
    const char* label;
    uint8_t freeView;
    int view;
    uint8_t tracks;      // ShipFreeViewMouse after
    uint8_t targetOn;    // CameraTargetActive after
  };
  // In free view the key clears ShipFreeViewMouse and leaves the camera target alone. Outside it
  // that flag stays, and the target is dropped, with its index back to 0, in view 3 but not in the
  // orbital view 6.
  const Case cases[] = {
      {"free view: it stops following the ship", 1, 6, 0, 1},
      {"a ship view with a camera target: the target goes", 0, 3, 1, 0},
      {"the orbital view keeps its target", 0, 6, 1, 1},
  };
  SpaceshipModeActive = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ShipMouseCamera = 1;
    ShipFreeView = c.freeView;
    ShipCameraView = c.view;
    ShipFreeViewMouse = 1;
    CameraTargetActive = 1;
    CameraTargetIndex = 2;
    CommandRequest(kRequestMouseCamera) = 1;
    // Called with false, the function acts on the pending request. The call with true further down
    // acts with none pending, since this one has cleared it.
    ShipMouseCameraKey(false);
    EXPECT_EQ(CommandRequest(kRequestMouseCamera), 0);
    EXPECT_EQ(ShipMouseCamera, 0);
    EXPECT_EQ(ShipFreeViewMouse, c.tracks);
    EXPECT_EQ(CameraTargetActive, c.targetOn);
    EXPECT_EQ(CameraTargetIndex, c.targetOn ? 2 : 0);
    EXPECT_TRUE(win::MenuItemChecked(MainMenu, 40287)) << "Mouse Controls Camera";
  }
  // The way back: the mouse returns to the ship, so the camera's control must go off along with
  // its check mark.
  CameraMouseControl = 1;
  ShipMouseCameraKey(true);
  EXPECT_EQ(ShipMouseCamera, 1);
  EXPECT_EQ(CameraMouseControl, 0);
  EXPECT_FALSE(win::MenuItemChecked(MainMenu, 40287));
  // The key map's row takes the menu's request in spaceship mode only.
  CommandRequest(kRequestMouseCamera) = 1;
  // The row is found by its request, so the test does not depend on its key or its place in the
  // map.
  for (int i = 0; i < KeyMapRows; ++i)
    if (KeyMap[i].request == kRequestMouseCamera) RunKeyCommand(KeyMap[i]);
  EXPECT_EQ(ShipMouseCamera, 0);
}

TEST_F(SpaceshipCommandsTest, TheJoystickItemStaysOffWithoutAControllerAndOnWithOne) {
  Request(40235);
  EXPECT_EQ(SpaceshipOptions.useJoystick, 0) << "none attached";
  EXPECT_FALSE(win::MenuItemChecked(MainMenu, 40235));
  // Attached only after the first request has failed, so the second shows that the controller is
  // looked for when the request runs. It must stay in scope until the checks are done.
  testing_support::VirtualJoystick stick(3, 1);
  ASSERT_TRUE(stick.Attached());
  Request(40235);
  EXPECT_EQ(SpaceshipOptions.useJoystick, 1);
  EXPECT_EQ(JoystickPresent, 1);
  EXPECT_TRUE(win::MenuItemChecked(MainMenu, 40235));
}

}  // namespace
