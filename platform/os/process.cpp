#include "platform/os/process.h"

#include <SDL2/SDL.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <chrono>
#include <thread>

#include "platform/os/files.h"
#include "platform/os/hooks.h"
#include "platform/os/log.h"
#include "platform/os/window.h"

extern char** environ;

namespace {

void (*g_inputFlush)() = nullptr;

// Input meant for the other program is dropped; window and quit events stay queued for the
// window procedure once the program has ended.
void PumpDiscardingInput() {
  if (!win::MainWindow()) return;
  SDL_PumpEvents();
  SDL_FlushEvents(SDL_KEYDOWN, SDL_CLIPBOARDUPDATE - 1);
}

// A bare file name: anything that could name another folder (either slash, "." or "..")
// or be cut short by a zero byte is refused, so no caller can reach outside the program folder.
bool ValidName(const std::string& name) {
  return !name.empty() && name.find_first_of(std::string("/\\\0", 3)) == std::string::npos && name != "." &&
         name != "..";
}

bool Spawn(const std::string& path, pid_t& pid) {
  char* argv[] = {const_cast<char*>(path.c_str()), nullptr};
  // posix_spawn, not posix_spawnp: no PATH search and no shell fallback for a file that is
  // not a program; glibc reports a failed exec here.
  int rc = posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv, environ);
  if (rc != 0) {
    plat::Log("cannot start " + path + ": " + std::strerror(rc));
    return false;
  }
  return true;
}

// Waits for the child, pumping the window system every 10 ms meanwhile. The exit code, or
// 0 when the status was lost (the program did run).
int WaitForChild(pid_t pid, const std::string& path) {
  for (;;) {
    int status = 0;
    pid_t r = waitpid(pid, &status, WNOHANG);
    if (r == pid) {
      if (WIFEXITED(status)) return WEXITSTATUS(status);
      return 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    }
    if (r < 0 && errno != EINTR) {
      plat::Log("lost the status of " + path + ": " + std::strerror(errno));
      return 0;
    }
    PumpDiscardingInput();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

}  // namespace

namespace win {

void SetInputFlush(void (*flush)()) { g_inputFlush = flush; }

std::string ProgramPath(const std::string& programName) {
  std::string folder = plat::hooks::programFolder ? plat::hooks::programFolder() : plat::ProgramFolder();
  // Only an absolute folder: a relative one would start whatever lies in the working folder.
  if (folder.empty() || folder[0] != '/') return "";
  return folder + "/" + programName;
}

int RunProgramWait(const std::string& programName) {
  if (!ValidName(programName)) {
    plat::Log("refused to start \"" + programName + "\": not a bare program name");
    return -1;
  }
  std::string path = ProgramPath(programName);
  if (path.empty()) {
    plat::Log("cannot start " + programName + ": the program folder is unknown");
    return -1;
  }
  int code = -1;
  if (plat::hooks::runProgramWait) {
    code = plat::hooks::runProgramWait(path);
  } else {
    pid_t pid = 0;
    if (!Spawn(path, pid)) return -1;
    code = WaitForChild(pid, path);
  }
  if (g_inputFlush) g_inputFlush();
  if (SDL_Window* window = win::MainWindow()) SDL_RaiseWindow(window);
  return code;
}

bool RunProgram(const std::string& programName) {
  if (!ValidName(programName)) return false;
  std::string path = ProgramPath(programName);
  if (path.empty()) return false;
  if (plat::hooks::runProgram) return plat::hooks::runProgram(path);
  pid_t pid = 0;
  return Spawn(path, pid);
}

}  // namespace win
