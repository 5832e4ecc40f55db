// swarmpick.bin: the star-cluster selector, started by the simulator, which waits for it and imports the
// star-cluster selection when config\csel.tmp exists.
#include "dialogs/frame/selector_program.h"
#include "platform/forms/program.h"

int main() {
  DefineDeepSkySelectorProgram("swarmpick", "Form40");
  return forms::Run("Form40");
}
