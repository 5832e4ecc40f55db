#include "platform/os/log.h"

#include <cstdio>
#include <cstdlib>

#include "platform/os/safe_writer.h"
#include "platform/os/state_reset.h"

namespace {
FILE* g_logFile = nullptr;
}  // namespace

namespace plat {

void Log(const std::string& line) {
  std::fprintf(stderr, "[orvex] %s\n", line.c_str());
  if (g_logFile) {
    std::fprintf(g_logFile, "%s\n", line.c_str());
    std::fflush(g_logFile);
  }
}

void EnableLogFile(const std::string& path) {
  if (g_logFile) std::fclose(g_logFile);
  g_logFile = nullptr;
  // Begun afresh as a plain file of its own, then written line by line while the program runs.
  if (ReplaceScratchFile(path, "")) g_logFile = OpenWriteStream(path, "ab");
}

bool TestMode() {
  const char* v = std::getenv("ORVEX_TEST_MODE");
  return v && *v && *v != '0';
}

void ResetLogState() {
  if (g_logFile) std::fclose(g_logFile);
  g_logFile = nullptr;
}

}  // namespace plat
