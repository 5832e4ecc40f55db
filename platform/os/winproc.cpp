#include "platform/os/winproc.h"

#include <atomic>
#include <vector>

#include "platform/os/state_reset.h"
#include "platform/os/state_snapshot.h"

namespace {
win::WindowProc g_proc = &win::DefaultWindowProc;
std::vector<int> g_posted;
uint32_t g_extraInfo = 0;
std::atomic<bool> g_quitPosted{false};
const plat::StateSnapshot kFirstValues(g_proc, g_posted, g_extraInfo);
}  // namespace

namespace win {

WindowProc SetWindowProc(WindowProc proc) {
  WindowProc previous = g_proc;
  g_proc = proc ? proc : &DefaultWindowProc;
  return previous;
}

WindowProc CurrentWindowProc() { return g_proc; }

intptr_t DefaultWindowProc(uint32_t message, uintptr_t, intptr_t) {
  if (message == WM_CLOSE) PostQuitMessage(0);
  return 0;
}

void PostQuitMessage(int) { g_quitPosted = true; }
bool QuitMessagePosted() { return g_quitPosted; }
void ClearQuitMessage() { g_quitPosted = false; }

intptr_t CallWindowProc(WindowProc proc, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  return proc ? proc(message, wParam, lParam) : 0;
}

intptr_t SendToWindowProc(uint32_t message, uintptr_t wParam, intptr_t lParam) {
  return g_proc(message, wParam, lParam);
}

void PostCommand(int id) { g_posted.push_back(id); }

void DeliverPostedCommands() {
  std::vector<int> commands;
  commands.swap(g_posted);
  for (int id : commands) SendToWindowProc(WM_COMMAND, uintptr_t(id & 0xFFFF), 0);
}

uint32_t GetMessageExtraInfo() { return g_extraInfo; }
void SetMessageExtraInfo(uint32_t info) { g_extraInfo = info; }

}  // namespace win

namespace plat {
void ResetWindowProcState() {
  kFirstValues.Restore();
  g_quitPosted = false;
}
}  // namespace plat
