// The layer's log and its test mode, below both the engine and the OS layer.
#pragma once
#include <string>

namespace plat {

// The layer's log: stderr, and plat.log in the working folder when the program asked for it.
void Log(const std::string& line);
void EnableLogFile(const std::string& path);

// True when the layer runs under the test harness (ORVEX_TEST_MODE set): message boxes and
// other blocking calls are recorded instead of shown.
bool TestMode();

}  // namespace plat
