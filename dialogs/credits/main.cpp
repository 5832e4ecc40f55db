// credits.bin: started by the simulator's Help > Credits command, which waits for it.
#include "dialogs/credits/credits.h"
#include "platform/forms/program.h"

int main() {
  DefineCreditsForms();
  return forms::Run("Form4");
}
