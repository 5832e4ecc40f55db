// The window procedure: SDL events become the window messages the program's procedure
// expects. Everything runs on the program's one thread, inside the event pump.
#pragma once
#include <cstdint>

namespace win {

inline constexpr uint32_t WM_SETFOCUS = 0x0007;
inline constexpr uint32_t WM_KILLFOCUS = 0x0008;
inline constexpr uint32_t WM_PAINT = 0x000F;
inline constexpr uint32_t WM_CLOSE = 0x0010;
inline constexpr uint32_t WM_COMMAND = 0x0111;
inline constexpr uint32_t WM_LBUTTONDOWN = 0x0201;
inline constexpr uint32_t WM_LBUTTONUP = 0x0202;
inline constexpr uint32_t WM_RBUTTONDOWN = 0x0204;
inline constexpr uint32_t WM_RBUTTONUP = 0x0205;

// The extra-info signature of a button message that came from a pen or touch.
inline constexpr uint32_t kPenSignature = 0xFF515700;

using WindowProc = intptr_t (*)(uint32_t message, uintptr_t wParam, intptr_t lParam);

// Installs the program's procedure; returns the previous one (the default at first).
WindowProc SetWindowProc(WindowProc proc);
WindowProc CurrentWindowProc();
// Handles WM_CLOSE (posts the quit message) and ignores the rest.
intptr_t DefaultWindowProc(uint32_t message, uintptr_t wParam, intptr_t lParam);
// The program is to end; the engine's frame loop stops at the next test of Running. Safe in
// a signal handler.
void PostQuitMessage(int exitCode);
bool QuitMessagePosted();
// Takes the quit request back (a new run of the engine, or a test's further passes).
void ClearQuitMessage();
intptr_t CallWindowProc(WindowProc proc, uint32_t message, uintptr_t wParam, intptr_t lParam);
// Delivers a message to the current procedure now.
intptr_t SendToWindowProc(uint32_t message, uintptr_t wParam = 0, intptr_t lParam = 0);
// Queues WM_COMMAND(id); delivered by the next event pump (menu clicks are collected while
// the menu bar is drawn and delivered after present).
void PostCommand(int id);
// The extra info of the message being delivered (pen signature or 0).
uint32_t GetMessageExtraInfo();
void SetMessageExtraInfo(uint32_t info);
// Delivers the queued commands; called by the pump.
void DeliverPostedCommands();

}  // namespace win
