// The nebula, star-cluster and galaxy selector programs: one deep-sky selector page of the
// menu program on its own over the running simulator, started by its own Load and ended by
// its accept and cancel through the leave sequence.
#pragma once

// Defines the page (Form30, Form40 or Form50) as the program's start form, with its holders.
void DefineDeepSkySelectorProgram(const char* program, const char* startForm);
