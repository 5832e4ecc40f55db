// A private X server for tests that drive windows as a person would: Xvfb on a display of its
// own (so parallel tests and the user's desktop are not touched), xdotool for the pointer and
// keys, and the screen read back as it is shown.
#pragma once
#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct _XDisplay;

namespace testing_support {

struct ScreenPicture {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;  // rows top-down
  // Pixels of this colour, each channel within `tolerance`, inside the rectangle (x, y,
  // width, height).
  int Count(int x, int y, int w, int h, uint8_t r, uint8_t g, uint8_t b, int tolerance = 0) const;
  // The same for a rectangle given in twips of the captured window (15 to the pixel).
  int CountTwips(float left, float top, float width, float height, uint8_t r, uint8_t g, uint8_t b,
                 int tolerance = 0) const {
    return Count(int(left / 15), int(top / 15), int(width / 15), int(height / 15), r, g, b, tolerance);
  }
  bool SavePng(const std::string& path) const;
};

// A channel of a translucent window (opacity alpha/255) as the screen shows it over black.
inline uint8_t OverBlack(uint8_t channel, int alpha) { return uint8_t((channel * alpha + 127) / 255); }

class XSession {
 public:
  // Starts Xvfb with a 1280 x 1024 screen; Ready() is false when it or xdotool is missing.
  XSession();
  ~XSession();
  XSession(const XSession&) = delete;
  XSession& operator=(const XSession&) = delete;

  bool Ready() const { return display_ != nullptr; }
  // "DISPLAY=:n", for the programs the test starts.
  std::string DisplaySetting() const { return "DISPLAY=" + name_; }

  // Runs xdotool with the arguments and returns what it printed.
  std::string Xdotool(const std::vector<std::string>& arguments) const;
  void MovePointer(int x, int y) const;
  void Click(int x, int y) const;
  void Type(const std::string& text) const;
  void Key(const std::string& key) const;
  // The pointer on the screen.
  void Pointer(int& x, int& y) const;
  // Waits until the pointer is at (x, y); false after the time limit.
  bool PointerReaches(int x, int y, int limitMs = 2000) const;
  // Waits for a shown window whose whole title is `title` (and of that size, when `wantW` is
  // given); its geometry in screen pixels. The window gets the keyboard focus.
  bool WaitForWindow(const std::string& title, int& x, int& y, int& w, int& h, int limitMs = 10000, int wantW = 0,
                     int wantH = 0) const;
  // The id of a shown window of that whole title and size; 0 when there is none.
  unsigned long ShownWindow(const std::string& title, int wantW, int wantH) const;
  // The size of the icon the window gave the window system (_NET_WM_ICON); false without one.
  bool IconSize(unsigned long window, int& w, int& h) const;
  // Waits until no shown window has that title.
  bool WaitForNoWindow(const std::string& title, int limitMs = 10000) const;
  ScreenPicture Capture(int x, int y, int w, int h) const;
  // A plain window standing in for another program's: one colour, its title and the process
  // id a window manager reads, shown at (x, y) below the windows shown later. Its id.
  unsigned long ShowPlainWindow(const std::string& title, int x, int y, int w, int h, uint32_t rgb, pid_t pid) const;
  // Gives a window the keys, as a person who clicked into another program would.
  void Focus(unsigned long window) const;
  // Waits until another window than this one has the keys; false after the time limit.
  bool WaitForFocusOff(unsigned long window, int limitMs = 5000) const;
  // After a repaint or two, the rectangle as shown, also written as a PNG beside the build's
  // run folder for a person to look at.
  ScreenPicture Screenshot(int x, int y, int w, int h, const std::string& file) const;
  // The same, taken as soon as `shows` holds of it: a loaded machine may paint what a move or
  // click changed well after a repaint or two. The last picture after limitMs.
  ScreenPicture Screenshot(int x, int y, int w, int h, const std::string& file,
                           const std::function<bool(const ScreenPicture&)>& shows, int limitMs = 20000) const;

 private:
  std::string name_;
  pid_t server_ = -1;
  _XDisplay* display_ = nullptr;
};

}  // namespace testing_support
