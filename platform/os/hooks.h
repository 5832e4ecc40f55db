// Replaceable hooks for everything that reaches outside the process or depends on the
// machine: tests install their own so they never block, never touch the network and can
// pin the clock, the memory reading and the random seed.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace plat::hooks {

// Milliseconds since the process started (monotonic). Empty = the real clock.
inline std::function<int64_t()> clock;
// Wall-clock seconds since the Unix epoch (the computer's date and time). Empty = time().
inline std::function<int64_t()> wallClock;
// The user's double-click time setting in ms, range-checked by GetDoubleClickTime. Empty =
// ORVEX_DOUBLE_CLICK_MS, else 500.
inline std::function<int64_t()> doubleClickTime;
// Available physical memory in MiB. Empty = /proc/meminfo.
inline std::function<int()> memoryMb;
// A message box was asked for; returns the button pressed (IDOK = 1). Empty = the default
// behaviour (a modal SDL box, or a recorded line in test mode).
inline std::function<int(const std::string& title, const std::string& text)> messageBox;
// The folder the family's programs are started from. Empty = this program's own folder.
inline std::function<std::string()> programFolder;
// Start a program by absolute path and wait; returns the exit code or -1. Empty = posix_spawn.
inline std::function<int(const std::string& path)> runProgramWait;
// Start a program by absolute path without waiting. Empty = posix_spawn.
inline std::function<bool(const std::string& path)> runProgram;
// Open a URL or file with the desktop's opener. Empty = xdg-open through posix_spawnp.
inline std::function<bool(const std::string& target)> shellOpen;
// While it returns true, menu resources fail to load (LoadMenuA gives no menu).
inline std::function<bool()> menuLoadFails;
// Whether a sound device may be opened (false stands for a machine without audio). Empty =
// open OpenAL's default device.
inline std::function<bool()> soundDeviceAvailable;
// Download a URL into a file; returns 0 on success. Empty = libcurl.
inline std::function<int(const std::string& url, const std::string& file)> download;

// The user's decimal and thousands separators (Windows-1252), pinned by tests. Empty = the
// C library's locale of the environment (LC_ALL, LC_NUMERIC, LANG).
struct NumberSeparators {
  std::string decimal, thousands;
};
inline std::function<NumberSeparators()> numberSeparators;

// Whether the display can take a mode (width, height, depth, windowed). Empty = ask SDL.
// SetDisplayMode refuses a mode the hook refuses, so a test can stand for any display.
inline std::function<bool(int, int, int, bool)> displayModeAvailable;
// The desktop's size in pixels (GetSystemMetrics 0 and 1). Empty = ask SDL.
struct DesktopSize {
  int width, height;
};
inline std::function<DesktopSize()> desktopSize;

// The refresh rate of the display in Hz (0 = unknown). Empty = ask SDL.
inline std::function<int()> refreshRate;

}  // namespace plat::hooks
