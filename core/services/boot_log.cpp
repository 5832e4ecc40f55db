// The boot log: one line per start-up step in bootlog.txt, so that a start-up that stops
// part-way leaves the last step reached on disk.
#include <cstdio>
#include <cstring>

#include "core/services/services.h"
#include "core/services/state.h"
#include "platform/os/files.h"

namespace {
// Characters of one line that reach the file, the line feed included.
constexpr size_t kBootLogLineLimit = 24;
}  // namespace

void LogBootStep() {
  ++BootLogLineCount;
  size_t used = std::strlen(BootLogTag);
  std::snprintf(BootLogTag + used, sizeof BootLogTag - used, "%d...Ok\n", BootLogLineCount);

  AppendBootLog(BootLogTag, strnlen(BootLogTag, kBootLogLineLimit));
}

void AppendBootLog(const char* bytes, size_t count) {
  if (BootLogRefused) return;
  // Text mode stores the line feed as CR LF.
  FILE* f = plat::fopen_text("bootlog.txt", BootLogOpened ? "a" : "w");
  if (!f) {
    BootLogRefused = 1;
    return;
  }
  std::fwrite(bytes, 1, count, f);
  if (std::fclose(f) == 0)
    BootLogOpened = 1;
  else
    BootLogRefused = 1;
}

void LogBootTag(const char* tag) {
  std::snprintf(BootLogTag, sizeof BootLogTag, "%s", tag);
  LogBootStep();
}

void LogStartupTag(const char* tag) {
  if (StartupPhase == 1) LogBootTag(tag);
}
