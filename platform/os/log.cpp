#include "platform/os/log.h"

#include <cstdio>
#include <cstdlib>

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
  g_logFile = std::fopen(path.c_str(), "w");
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
