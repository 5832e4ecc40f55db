#include "platform/engine/error.h"

#include <cstdio>

namespace {
int g_error = 0;
FILE* g_logFile = nullptr;
}  // namespace

namespace eng {
int ErrorNumber() { return g_error; }
void ClearErrorNumber() { g_error = 0; }
}  // namespace eng

namespace plat {

void SetError(int code) { g_error = code; }

void SetError(int code, const std::string& message) {
  g_error = code;
  Log("error " + std::to_string(code) + ": " + message);
}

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

}  // namespace plat
