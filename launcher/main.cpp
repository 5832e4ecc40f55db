// Orvex Solar System: the launcher, started by the user in the run folder.
#include "launcher/launcher.h"
#include "menu/configuration.h"
#include "platform/forms/program.h"

int main() {
  forms::SetProgramTitle("Orvex Solar System (Glide) v1.5");
  DefineLauncherMainWindow();
  DefineLauncherControlsHelp();
  DefineLauncherConfigurationPages();
  DefineLauncherCredits();
  return forms::Run(LauncherMain);
}
