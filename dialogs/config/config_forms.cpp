// The configuration program: the menu program's two configuration pages, started by the first,
// ended by its Accept (which writes the settings) and its Back (which writes nothing).
#include "dialogs/config/config.h"

#include "dialogs/frame/frame.h"
#include "menu/configuration.h"
#include "menu/state.h"

void DefineConfigForms() {
  forms::SetProgramTitle("config");
  ConfigPagesRunIn = ConfigurationHost::ConfigProgram;
  DefineConfigurationPages();
  forms::GetForm("Form3").On("Form3", forms::EventKind::Load, [](forms::Event& e) {
    DialogStartPrologue(*e.form);
    ReadConfigLines();
    Form3_Load(e);
  });
}
