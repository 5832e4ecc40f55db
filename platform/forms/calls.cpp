/*
 * Keeps the recorded window calls in one process-wide list, passes each to an optional observer,
 * and appends newly kept lines to the log as UTF-8.
 */
#include "platform/forms/calls.h"

#include <cstdio>
#include <cstdlib>

#include "platform/os/safe_writer.h"
#include "platform/os/text1252.h"

namespace {
std::vector<std::string> g_calls;
}

namespace forms {

namespace {
std::function<void(const std::string&)> g_observer;
}  // namespace

void ObserveCalls(std::function<void(const std::string&)> observer) { g_observer = std::move(observer); }

void RecordCall(const std::string& line) {
  if (g_observer) g_observer(line);
  // Only the last line is compared, so A, A, B, A is kept as A, B, A.
  if (!g_calls.empty() && g_calls.back() == line) return;
  g_calls.push_back(line);
  if (const char* path = std::getenv("ORVEX_FORMS_LOG"); path && *path) {
    if (FILE* f = plat::OpenWriteStream(path, "ab")) {
      std::fprintf(f, "%s\n", plat::ToUtf8(line).c_str());
      std::fclose(f);
    }
  }
}

const std::vector<std::string>& RecordedCalls() { return g_calls; }
void ClearRecordedCalls() { g_calls.clear(); }

}  // namespace forms
