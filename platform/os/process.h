// Starting the family's programs. A program is started by an absolute path built from this
// program's own folder and its fixed name: no shell, no PATH search, no arguments.
#pragma once
#include <string>

namespace win {

// Starts the program and waits for it. While it runs the caller neither renders nor runs the
// window procedure; the window system is pumped and input dropped. Afterwards the input
// accumulators are cleared and this program's window is raised and given the focus. Returns
// the exit code, or -1 when the program could not be started (a name that is not a bare file
// name, an unknown program folder, a missing or non-executable file).
int RunProgramWait(const std::string& programName);
// Starts the program without waiting; false when it could not be started.
bool RunProgram(const std::string& programName);
// The absolute path a program name is started from; empty when the folder is unknown.
std::string ProgramPath(const std::string& programName);
// What clears the input accumulators once a waited-for program has ended: the engine sets it
// when it starts. Without it only the window system is pumped.
void SetInputFlush(void (*flush)());

}  // namespace win
