// Stand-ins for the pages around the catalogue submenu until the menu program has them: a
// main menu whose one button opens Form20 as the main menu's first button does, and
// selectors whose one button returns to Form20 as a selector's cancel does (the star and
// galaxy selectors; the nebula and cluster selectors are the real pages).
#pragma once

namespace testing_support {

// Form1: Load reads config\config.sol and makes the page layered and top-most; Activate reads
// the settings again; Command1 opens Form20; Timer1 is its cursor trap.
void DefineStandInMainMenu();
// A selector page of that name (Form10, Form30, ...): Command1 returns to Form20; Timer2 is
// its cursor trap.
void DefineStandInSelector(const char* name);
// Form1, Form20, the three deep-sky selectors and the star selector's stand-in.
void DefineSubmenuRound();

}  // namespace testing_support
