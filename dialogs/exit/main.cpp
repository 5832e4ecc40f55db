// exit.bin: started by the simulator, which waits for it and then reads config\salir.sol.
#include "dialogs/exit/exit.h"
#include "platform/forms/program.h"

int main() {
  DefineExitForms();
  return forms::Run("Form1");
}
