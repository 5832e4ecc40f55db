// clockset.bin: started by the simulator, which writes config\fecha.sol, waits for the
// program and reads the file back.
#include "dialogs/clockset/clockset.h"
#include "platform/forms/program.h"

int main() {
  DefineClocksetForms();
  return forms::Run("Form1");
}
