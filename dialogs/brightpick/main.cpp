// brightpick.bin: started by the simulator, which waits for it and imports the star
// selection when config\ssel.tmp exists.
#include "dialogs/brightpick/brightpick.h"
#include "platform/forms/program.h"

int main() {
  DefineBrightpickForms();
  return forms::Run("Form10");
}
