#include "platform/os/process.h"

#include <SDL2/SDL.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "platform/engine/error.h"
#include "platform/engine/gl_context.h"
#include "platform/engine/hooks.h"
#include "platform/engine/input.h"
#include "platform/engine/timing.h"
#include "platform/os/files.h"

extern char** environ;

namespace {

bool ValidName(const std::string& name) {
  return !name.empty() && name.find('/') == std::string::npos && name != "." && name != "..";
}

bool Spawn(const std::string& path, pid_t& pid) {
  char* argv[] = {const_cast<char*>(path.c_str()), nullptr};
  int rc = posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv, environ);
  if (rc != 0) {
    plat::Log("cannot start " + path + ": " + std::to_string(rc));
    return false;
  }
  return true;
}

}  // namespace

namespace win {

std::string ProgramPath(const std::string& programName) {
  return plat::ProgramFolder() + "/" + programName;
}

int RunProgramWait(const std::string& programName) {
  if (!ValidName(programName)) return -1;
  std::string path = ProgramPath(programName);
  int code = -1;
  if (plat::hooks::runProgramWait) {
    code = plat::hooks::runProgramWait(path);
  } else {
    pid_t pid = 0;
    if (!Spawn(path, pid)) return -1;
    int status = 0;
    for (;;) {
      pid_t r = waitpid(pid, &status, WNOHANG);
      if (r == pid) break;
      if (r < 0 && errno != EINTR) {
        status = -1;
        break;
      }
      plat::PumpDiscardingInput();
      eng::Sleep(10);
    }
    if (status == -1)
      code = -1;
    else if (WIFEXITED(status))
      code = WEXITSTATUS(status);
    else
      code = 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    // A program that could not be executed after the fork exits with 127.
    if (WIFEXITED(status) && WEXITSTATUS(status) == 127 && access(path.c_str(), X_OK) != 0) code = -1;
  }
  plat::FlushInput();
  if (plat::gl::Available()) SDL_RaiseWindow(plat::gl::Window());
  return code;
}

bool RunProgram(const std::string& programName) {
  if (!ValidName(programName)) return false;
  std::string path = ProgramPath(programName);
  if (plat::hooks::runProgram) return plat::hooks::runProgram(path);
  pid_t pid = 0;
  return Spawn(path, pid);
}

}  // namespace win
