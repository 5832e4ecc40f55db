/*
 * Keeps a single error number for the whole process; every SetError overwrites it, and it stays
 * until ClearErrorNumber or another error.
 */
#include "platform/engine/error.h"

#include <string>

namespace {
int g_error = 0;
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

}  // namespace plat
