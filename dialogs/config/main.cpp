// config.bin: started by the simulator's Configuration Menu command, which waits for it and
// then applies the settings records that changed.
#include "dialogs/config/config.h"
#include "platform/forms/program.h"

int main() {
  DefineConfigForms();
  return forms::Run("Form3");
}
