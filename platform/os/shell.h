// Opening an address or a file with the desktop's opener, as the Win32 shell's "open" verb.
#pragma once
#include <string>
#include <vector>

namespace win {

// What the user is told in a message box when the target cannot be shown: the file is
// missing, xdg-open cannot be started, or it ends with a failure (any status but 0). An
// empty text tells nothing. Windows-1252.
struct OpenFailureBox {
  std::string title, text;
};

// Starts xdg-open with the target as its one argument (no shell, nothing of the target is
// ever interpreted as a command or an option) and does not wait. A target that is not an
// http:// or https:// address is a file: it is made absolute and must exist. Windows-1252
// text goes out as UTF-8. The opener is reaped by a later event pump, which shows the
// failure box when it failed. False when nothing was started. The test hook
// plat::hooks::shellOpen receives the argument instead (false counts as not started); in
// test mode without a hook the argument is recorded and nothing is started.
bool ShellOpen(const std::string& target, const OpenFailureBox& failure = {});
// Reaps the openers that have ended (called by the event pump).
void ReapOpenedPrograms();

}  // namespace win

namespace plat::test {
// The arguments ShellOpen recorded in test mode, in order.
const std::vector<std::string>& ShellOpens();
}  // namespace plat::test
