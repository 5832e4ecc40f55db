// The menu program's own pages. Each Define... registers its form with its design and
// handlers; the forms it opens are looked up by name, so the program hosting it defines them.
#pragma once

namespace forms {
class Form;
}

// Form1, the main menu and the program's start form: the time-zone records and the
// daylight-saving table refreshed, then Form20, Form2, Form3 and Form4 (the pages the program
// has) and the way out.
void DefineMainMenu();
// Form20, the catalogue submenu: opens Form10, Form30, Form40 and Form50 and returns to Form1.
void DefineCatalogueSubmenu();
// Form2, the controls-help submenu, and its five pages Form5 ... Form9, for the program
// ControlsHelpRunsIn names: Form2 returns to Form1 (the controls program ends instead).
void DefineControlsHelp();
// Form4, the credits, over its translucent backdrop Form4b: the team and an endless roll of
// contributors; Accept returns to Form1.
// CreditsRunIn names the host: the credits program ends with Accept, the launcher's credits keep
// their text in Form4b in front of Form4's picture and return to its Form1.
void DefineCredits();
// Form4's Load from the language choice on, but for its Show: the title and Accept faces, the
// text, and the keyed, top-most window.
void LoadKeyedCredits(forms::Form& credits);
