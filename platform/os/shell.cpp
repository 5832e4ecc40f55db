#include "platform/os/shell.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <vector>

#include "platform/os/hooks.h"
#include "platform/os/log.h"
#include "platform/os/messagebox.h"
#include "platform/os/state_reset.h"
#include "platform/os/files.h"
#include "platform/os/text1252.h"

extern char** environ;

namespace {

struct Opener {
  pid_t pid;
  win::OpenFailureBox failure;
};
std::vector<Opener> g_openers;
std::vector<std::string> g_recorded;

bool IsWebAddress(const std::string& t) { return t.rfind("https://", 0) == 0 || t.rfind("http://", 0) == 0; }

bool Failed(const win::OpenFailureBox& failure) {
  if (!failure.text.empty()) win::MessageBox(failure.title, failure.text);
  return false;
}

}  // namespace

namespace win {

bool ShellOpen(const std::string& target, const OpenFailureBox& failure) {
  if (target.empty()) return false;
  std::string argument;
  if (IsWebAddress(target)) {
    argument = plat::ToUtf8(target);
  } else {
    char* absolute = realpath(plat::MapPath(target).c_str(), nullptr);
    if (!absolute) {
      plat::Log("cannot open " + plat::ToUtf8(target) + ": no such file");
      return Failed(failure);
    }
    argument = absolute;
    std::free(absolute);
  }
  if (plat::hooks::shellOpen) return plat::hooks::shellOpen(argument) || Failed(failure);
  if (plat::TestMode()) {
    g_recorded.push_back(argument);
    return true;
  }
  ReapOpenedPrograms();
  char program[] = "xdg-open";
  char* argv[] = {program, argument.data(), nullptr};
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, program, nullptr, nullptr, argv, environ);
  if (rc != 0) {
    plat::Log("cannot start xdg-open: " + std::to_string(rc));
    return Failed(failure);
  }
  g_openers.push_back({pid, failure});
  return true;
}

void ReapOpenedPrograms() {
  for (size_t i = 0; i < g_openers.size();) {
    int status = 0;
    pid_t r = waitpid(g_openers[i].pid, &status, WNOHANG);
    if (r == 0) {
      ++i;
      continue;
    }
    // Ended, or no longer ours to wait for; the box comes after the list is put right, so
    // a pump inside it finds nothing half done.
    OpenFailureBox failure = g_openers[i].failure;
    bool failed = r == g_openers[i].pid && !(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    g_openers.erase(g_openers.begin() + long(i));
    if (failed) {
      plat::Log("xdg-open could not open its target: status " + std::to_string(status));
      Failed(failure);
    }
  }
}

}  // namespace win

namespace plat::test {
const std::vector<std::string>& ShellOpens() { return g_recorded; }
}  // namespace plat::test

namespace plat {
// The openers still running are left to end by themselves.
void ResetShellState() { g_recorded.clear(); }
}  // namespace plat
