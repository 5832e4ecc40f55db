// Opening an address or a file with the desktop's opener, as the Win32 shell's "open" verb.
#pragma once
#include <string>
#include <vector>

namespace win {

// Starts xdg-open with the target as its one argument (no shell, nothing of the target is
// ever interpreted as a command or an option) and does not wait. A target that is not an
// http:// or https:// address is a file: it is made absolute and must exist. Windows-1252
// text goes out as UTF-8. The opener is reaped by a later event pump. False when nothing
// was started. The test hook plat::hooks::shellOpen receives the argument instead; in test
// mode without a hook the argument is recorded and nothing is started.
bool ShellOpen(const std::string& target);
// Reaps the openers that have ended (called by the event pump).
void ReapOpenedPrograms();

}  // namespace win

namespace plat::test {
// The arguments ShellOpen recorded in test mode, in order.
const std::vector<std::string>& ShellOpens();
}  // namespace plat::test
