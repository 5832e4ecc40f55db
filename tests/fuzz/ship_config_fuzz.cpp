// User\Spaceships\Spaceship_config.txt and Joystick_config.txt: whatever a file holds, every
// option takes a value it can hold (switches 0 or 1, 1 to 8 lights, 1 to 50 asteroids, a
// starting amount at most the maximum, four fragments an asteroid, a dead zone of 0 or more),
// the readers leave the files as they were, and what the writer writes reads back the same.
#include <cstring>
#include <string>

#include "spaceship/spaceship.h"
#include "spaceship/state.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

constexpr const char* kOptions = "User/Spaceships/Spaceship_config.txt";
constexpr const char* kJoystick = "User/Spaceships/Joystick_config.txt";

struct Values {
  SpaceshipOptionSwitches switches;
  uint8_t haze;
  int32_t lights, asteroids, initial, fragments;
  bool operator==(const Values& o) const {
    return std::memcmp(&switches, &o.switches, sizeof switches) == 0 && haze == o.haze && lights == o.lights &&
           asteroids == o.asteroids && initial == o.initial && fragments == o.fragments;
  }
};

// The options of Spaceship_config.txt: the joystick switch is Joystick_config.txt's.
Values Current() {
  SpaceshipOptionSwitches switches = SpaceshipOptions;
  switches.useJoystick = 0;
  return {switches, ShipHeatHaze, ShipLightCount, AsteroidCount, InitialAsteroidCount, FragmentCount};
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::StartFuzzTarget("ship_config", {{kOptions, kJoystick}, {}});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  ResetSpaceshipState();
  fuzzing::ClearReports();
  fuzzing::WriteFile(kOptions, input);
  fuzzing::WriteFile(kJoystick, input);
  ReadSpaceshipConfig("User\\Spaceships\\Spaceship_config.txt");
  ReadJoystickConfig("User\\Spaceships\\Joystick_config.txt");
  const Values read = Current();
  const uint8_t* flag = reinterpret_cast<const uint8_t*>(&read.switches);
  for (size_t i = 0; i < sizeof read.switches; ++i) FUZZ_CHECK(flag[i] <= 1, "switches on or off");
  FUZZ_CHECK(read.haze <= 1 && SpaceshipOptions.useJoystick <= 1 && JoystickForceFeedback <= 1, "switches on or off");
  FUZZ_CHECK(read.lights >= 1 && read.lights <= 8, "1 to 8 lights");
  FUZZ_CHECK(read.asteroids >= 1 && read.asteroids <= 50, "1 to 50 asteroids");
  FUZZ_CHECK(read.initial >= 1 && read.initial <= read.asteroids, "a starting amount up to the maximum");
  FUZZ_CHECK(read.fragments == 4 * read.asteroids, "four fragments an asteroid");
  FUZZ_CHECK(JoystickDeadZone >= 0, "a dead zone of 0 or more");
  FUZZ_CHECK(fuzzing::ReadFile(kOptions) == input && fuzzing::ReadFile(kJoystick) == input,
             "the readers leave the files as they were");

  WriteSpaceshipConfig();
  ResetSpaceshipState();
  ReadSpaceshipConfig("User\\Spaceships\\Spaceship_config.txt");
  FUZZ_CHECK(Current() == read, "the written file reads back the same");
  return 0;
}
