// Starting the dialog programs from the simulator.
#include <string>

#include "core/core.h"
#include "core/state.h"
#include "platform/os/files.h"
#include "platform/os/messagebox.h"
#include "platform/os/process.h"

namespace {

// A program that cannot be started must not pass for the user's answer: its answer file is
// removed first, and a failed start is reported and treated as a cancel.
bool StartDialog(const char* program) {
  if (win::RunProgramWait(program) >= 0) return true;
  std::string text = LanguageFlag == 0 ? std::string("Cannot start ") + program + "."
                                       : std::string("No se puede iniciar ") + program + ".";
  win::MessageBox("Error:", text);
  return false;
}

}  // namespace

void RunExitDialog() {
  plat::DeleteFile("config\\salir.sol");
  StartDialog("exit.bin");
}
