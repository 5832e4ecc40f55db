// Program-wide state of the small form programs (each program carries its own copy).
#pragma once
#include <array>
#include <map>
#include <string>

#include "platform/forms/winapi.h"

// Prefix of every file name the program opens; empty, so every file is relative to the
// working folder.
inline std::string BasePath;
// The 56 records of config\config.sol, index = record = line number - 1, without line ends.
inline std::array<std::string, 56> ConfigLines;
// The first line of config\dspmod.sol as read at start: "fscr" full screen, "wind" windowed.
inline std::string DisplayModeToken;
// Per form with a cursor trap: the pointer as the trap last read or set it, screen pixels.
inline std::map<std::string, win::POINT> TrapPoint;
