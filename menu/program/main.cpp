// Main.bin, the menu program: started by the simulator's Classic Menu command, which waits
// for it. The main menu, the catalogue submenu, the star, nebula and star-cluster selectors, the controls help,
// the two configuration pages and the credits; the pages not built yet leave their buttons with the click alone.
#include "menu/configuration.h"
#include "menu/pages.h"
#include "platform/forms/program.h"
#include "selectors/deep_sky_selectors.h"
#include "selectors/star_selector.h"

int main() {
  forms::SetProgramTitle("Main");
  DefineMainMenu();
  DefineCatalogueSubmenu();
  DefineStarSelectorPages();
  DefineDeepSkySelectorPages();
  DefineControlsHelp();
  DefineConfigurationPages();
  DefineCredits();
  return forms::Run("Form1");
}
