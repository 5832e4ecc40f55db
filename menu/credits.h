// The credits' texts and the roll's rhythm, in Windows-1252.
#pragma once
#include <array>
#include <string>

// The two-column block: six names (each followed by two blanks) and their roles (each preceded
// by two), the names the same in both languages.
inline constexpr int kCreditsRows = 6;
const std::array<const char*, kCreditsRows>& CreditsNames();
const std::array<const char*, kCreditsRows>& CreditsRoles(bool spanish);
// The roll, line by line: line 1 empty, blank lines one blank.
inline constexpr int kRollLines = 86;
const std::array<const char*, kRollLines>& CreditsRoll(bool spanish);

// Lines the roll moves before it goes back to its start: it returns once the count passes this.
inline constexpr int kRollReturnAfter = 68;
// Pages up that bring the roll back to its first line, and the roll's step, ms.
inline constexpr int kRollPagesUp = 11;
inline constexpr int kRollIntervalMs = 750;
