// Main, the launcher's start: the common controls and the shell library, which the form
// toolkit needs neither of, then the main window.
#include "launcher/launcher.h"
#include "menu/pages.h"
#include "menu/state.h"
#include "platform/forms/forms.h"

void LauncherMain() {
  win::INITCOMMONCONTROLSEX controls;
  controls.dwSize = 8;
  controls.dwICC = win::ICC_STANDARD_CLASSES;
  intptr_t shell = win::LoadLibraryA("shell32.dll");
  if (!win::InitCommonControlsEx(&controls)) win::InitCommonControls();
  forms::GetForm("Form1").Show();
  if (shell != 0) win::FreeLibrary(shell);
}

void DefineLauncherControlsHelp() {
  ControlsHelpRunsIn = ControlsHelpHost::Launcher;
  DefineControlsHelp();
}

void DefineLauncherCredits() {
  CreditsRunIn = CreditsHost::Launcher;
  DefineCredits();
}
