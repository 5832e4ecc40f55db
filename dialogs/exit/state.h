// exit.bin's own state.
#pragma once
#include <string>

// "1" Spanish, "0" English, set by Load from record 14; empty (read as 0, English) until
// Load sets it.
inline std::string LanguageFlag;
