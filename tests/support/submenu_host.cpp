// A test program (not shipped) that hosts the catalogue submenu between a stand-in main
// menu and stand-in selectors, so the round can be run and driven as a person would.
#include "platform/forms/program.h"
#include "support/menu_stand_ins.h"

int main() {
  forms::SetProgramTitle("Main");
  testing_support::DefineSubmenuRound();
  return forms::Run("Form1");
}
