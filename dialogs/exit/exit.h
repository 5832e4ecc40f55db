// exit.bin: asks whether the simulator is to quit and answers in config\salir.sol.
#pragma once

// Defines Form1 with its design and handlers.
void DefineExitForms();
