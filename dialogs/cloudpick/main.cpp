// cloudpick.bin: the nebula selector, started by the simulator, which waits for it and imports the
// nebula selection when config\nsel.tmp exists.
#include "dialogs/frame/selector_program.h"
#include "platform/forms/program.h"

int main() {
  DefineDeepSkySelectorProgram("cloudpick", "Form30");
  return forms::Run("Form30");
}
