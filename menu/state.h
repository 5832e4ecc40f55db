// Program-wide state of the small form programs (each program carries its own copy).
#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <string>

#include "platform/forms/winapi.h"
#include "platform/os/time_zone.h"

// Prefix of every file name the program opens; empty, so every file is relative to the
// working folder.
inline std::string BasePath;
// The 56 records of config\config.sol, index = record = line number - 1, without line ends.
inline std::array<std::string, 56> ConfigLines;
// The first line of config\dspmod.sol as read at start: "fscr" full screen, "wind" windowed.
inline std::string DisplayModeToken;
// The first line of config\dspasp.sol as the first configuration page's Load read it (empty
// until then), or the aspect the page arrow handed to the second page: with record 1 it names
// the screen mode ("1600" with "  10" is 1680 x 1050).
inline std::string AspectToken;

// Where the configuration pages run: the menu program returns from them to its main menu, the
// configuration program ends with them, and the launcher, where they are ordinary windows, also
// sets the display settings with them before the simulator starts.
enum class ConfigurationHost { MenuProgram, ConfigProgram, Launcher };
inline ConfigurationHost ConfigPagesRunIn = ConfigurationHost::MenuProgram;

// Where the controls help runs: translucent and top-most over the simulator in the menu program
// and the controls program (which ends with the submenu's Back), ordinary windows in the
// launcher.
enum class ControlsHelpHost { MenuProgram, ControlsProgram, Launcher };
inline ControlsHelpHost ControlsHelpRunsIn = ControlsHelpHost::MenuProgram;

// Where the credits run: keyed and top-most over their backdrop in the menu program and the
// credits program (which ends with Accept), and in the launcher as an ordinary picture window
// under a keyed text window.
enum class CreditsHost { MenuProgram, CreditsProgram, Launcher };
inline CreditsHost CreditsRunIn = CreditsHost::MenuProgram;

// Per form with a cursor trap: the pointer as the trap last read or set it, screen pixels.
inline std::map<std::string, win::POINT> TrapPoint;

// The platform's time-zone record as the start of the program read it, and the result of that
// call (2 while daylight time is in force): records 12 and 13 and the daylight-saving table are
// written from them.
inline win::TIME_ZONE_INFORMATION TimeZoneRecord;
inline uint32_t TimeZoneResult = 0;

// Per name-list pane of the selectors (their NamePane order), -1 once the pane's chosen line
// was written in this run, so the selector shows it again when activated; the main menu's Load
// clears all eight (the menu program's SelectionRestoreFlags).
inline std::array<int16_t, 8> AcceptedChoiceSet{};

// The credits: lines the roll has moved since it last went back to its start (the backdrop's
// clicks add to it too), whether Accept has been pressed, and whether the backdrop has been
// brought up since the last click on the credits.
inline int16_t CreditsScrollCount = 0;
inline bool LeavingCredits = false;
inline bool BackdropShown = false;
