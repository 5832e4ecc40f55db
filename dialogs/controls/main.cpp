// controls.bin: started by the simulator's Help > Controls command, which waits for it.
#include "dialogs/controls/controls.h"
#include "platform/forms/program.h"

int main() {
  DefineControlsForms();
  return forms::Run("Form2");
}
