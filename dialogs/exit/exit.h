// exit.bin: asks whether the simulator is to quit and answers in config\salir.sol.
#pragma once

// Defines Form1 with its design and handlers.
void DefineExitForms();

// Every global of dialogs/exit/state.h back to its first value (tests call it between cases).
void ResetExitState();
