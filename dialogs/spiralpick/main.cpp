// spiralpick.bin: the galaxy selector, started by the simulator, which waits for it and imports the
// galaxy selection when config\gsel.tmp exists.
#include "dialogs/frame/selector_program.h"
#include "platform/forms/program.h"

int main() {
  DefineDeepSkySelectorProgram("spiralpick", "Form50");
  return forms::Run("Form50");
}
