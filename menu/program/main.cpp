// Main.bin, the menu program: started by the simulator's Classic Menu command, which waits
// for it. The main menu, the catalogue submenu and the star selector's pages; the pages not
// built yet leave their buttons with the click alone.
#include "menu/pages.h"
#include "platform/forms/program.h"
#include "selectors/star_selector.h"

int main() {
  forms::SetProgramTitle("Main");
  DefineMainMenu();
  DefineCatalogueSubmenu();
  DefineStarSelectorPages();
  return forms::Run("Form1");
}
