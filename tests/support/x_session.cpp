#include "support/x_session.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stb_image_write.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <sstream>
#include <thread>

extern char** environ;

namespace testing_support {

namespace {

bool OnPath(const char* program) {
  std::string path = std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin";
  std::stringstream folders(path);
  for (std::string folder; std::getline(folders, folder, ':');)
    if (::access((folder + "/" + program).c_str(), X_OK) == 0) return true;
  return false;
}

// Runs a program found on PATH with DISPLAY set, returning its standard output.
std::string OutputOf(const std::string& display, const std::vector<std::string>& command) {
  int out[2];
  if (::pipe(out) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e)
    if (std::string(*e).rfind("DISPLAY=", 0) != 0) env.emplace_back(*e);
  env.push_back("DISPLAY=" + display);
  std::vector<char*> envp, argv;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::vector<std::string> args = command;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  int spawned = posix_spawnp(&pid, args[0].c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  std::string text;
  if (spawned == 0) {
    char buf[512];
    ssize_t n;
    while ((n = ::read(out[0], buf, sizeof buf)) > 0) text.append(buf, size_t(n));
    int status = 0;
    waitpid(pid, &status, 0);
  }
  ::close(out[0]);
  return text;
}

}  // namespace

int ScreenPicture::Count(int x, int y, int w, int h, uint8_t r, uint8_t g, uint8_t b, int tolerance) const {
  auto near = [tolerance](uint8_t value, uint8_t want) { return std::abs(int(value) - int(want)) <= tolerance; };
  int found = 0;
  for (int yy = std::max(0, y); yy < std::min(height, y + h); ++yy)
    for (int xx = std::max(0, x); xx < std::min(width, x + w); ++xx) {
      const uint8_t* p = &rgba[(size_t(yy) * size_t(width) + size_t(xx)) * 4];
      found += near(p[0], r) && near(p[1], g) && near(p[2], b);
    }
  return found;
}

bool ScreenPicture::SavePng(const std::string& path) const {
  return stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4) != 0;
}

XSession::XSession() {
  if (!OnPath("Xvfb") || !OnPath("xdotool")) return;
  int fds[2];
  if (::pipe(fds) != 0) return;
  // Xvfb picks a free display and writes its number to the descriptor.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  std::string fd = std::to_string(fds[1]);
  std::vector<std::string> args = {"Xvfb", "-displayfd", fd, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  int spawned = posix_spawnp(&server_, "Xvfb", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(fds[1]);
  if (spawned != 0) {
    server_ = -1;
    ::close(fds[0]);
    return;
  }
  std::string number;
  char c;
  while (::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
  ::close(fds[0]);
  if (number.empty()) return;
  name_ = ":" + number;
  // The test's own connection also keeps the server from resetting (and centring the pointer)
  // whenever the last program leaves.
  display_ = XOpenDisplay(name_.c_str());
}

XSession::~XSession() {
  if (display_) XCloseDisplay(display_);
  if (server_ > 0) {
    ::kill(server_, SIGTERM);
    int status = 0;
    waitpid(server_, &status, 0);
  }
}

std::string XSession::Xdotool(const std::vector<std::string>& arguments) const {
  std::vector<std::string> command{"xdotool"};
  command.insert(command.end(), arguments.begin(), arguments.end());
  return OutputOf(name_, command);
}

void XSession::MovePointer(int x, int y) const { Xdotool({"mousemove", std::to_string(x), std::to_string(y)}); }

void XSession::Click(int x, int y) const {
  Xdotool({"mousemove", std::to_string(x), std::to_string(y), "sleep", "0.1", "click", "1"});
}

void XSession::Type(const std::string& text) const { Xdotool({"type", "--delay", "30", text}); }

void XSession::Key(const std::string& key) const { Xdotool({"key", key}); }

void XSession::Pointer(int& x, int& y) const {
  ::Window root = 0, child = 0;
  int wx = 0, wy = 0;
  unsigned int mask = 0;
  x = y = -1;
  XQueryPointer(display_, DefaultRootWindow(display_), &root, &child, &x, &y, &wx, &wy, &mask);
}

bool XSession::PointerReaches(int x, int y, int limitMs) const {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
  int px = 0, py = 0;
  do {
    Pointer(px, py);
    if (px == x && py == y) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  } while (std::chrono::steady_clock::now() < deadline);
  return false;
}

namespace {
// xdotool takes the name as a regular expression: the whole title, its signs taken as they are.
std::string WholeTitle(const std::string& title) {
  std::string pattern = "^";
  for (char c : title) {
    if (std::string("\\^$.|?*+()[]{}").find(c) != std::string::npos) pattern += '\\';
    pattern += c;
  }
  return pattern + "$";
}
}  // namespace

bool XSession::WaitForWindow(const std::string& title, int& x, int& y, int& w, int& h, int limitMs, int wantW,
                             int wantH) const {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
  do {
    std::string ids = Xdotool({"search", "--onlyvisible", "--name", WholeTitle(title)});
    std::stringstream list(ids);
    for (std::string id; list >> id;) {
      std::string shape = Xdotool({"getwindowgeometry", "--shell", id});
      std::stringstream lines(shape);
      x = y = w = h = -1;
      for (std::string line; std::getline(lines, line);) {
        auto value = [&](const char* key) { return std::atoi(line.c_str() + std::string(key).size()); };
        if (line.rfind("X=", 0) == 0) x = value("X=");
        if (line.rfind("Y=", 0) == 0) y = value("Y=");
        if (line.rfind("WIDTH=", 0) == 0) w = value("WIDTH=");
        if (line.rfind("HEIGHT=", 0) == 0) h = value("HEIGHT=");
      }
      if (w > 0 && h > 0 && (wantW == 0 || (w == wantW && h == wantH))) {
        Xdotool({"windowfocus", id});
        return true;
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  } while (std::chrono::steady_clock::now() < deadline);
  return false;
}

unsigned long XSession::ShownWindow(const std::string& title, int wantW, int wantH) const {
  std::stringstream list(Xdotool({"search", "--onlyvisible", "--name", WholeTitle(title)}));
  for (std::string id; list >> id;) {
    std::stringstream lines(Xdotool({"getwindowgeometry", "--shell", id}));
    int w = -1, h = -1;
    for (std::string line; std::getline(lines, line);) {
      if (line.rfind("WIDTH=", 0) == 0) w = std::atoi(line.c_str() + 6);
      if (line.rfind("HEIGHT=", 0) == 0) h = std::atoi(line.c_str() + 7);
    }
    if (w == wantW && h == wantH) return std::strtoul(id.c_str(), nullptr, 10);
  }
  return 0;
}

bool XSession::IconSize(unsigned long window, int& w, int& h) const {
  if (!display_ || window == 0) return false;
  Atom icon = XInternAtom(display_, "_NET_WM_ICON", False);
  Atom type = 0;
  int format = 0;
  unsigned long items = 0, after = 0;
  unsigned char* data = nullptr;
  bool found = XGetWindowProperty(display_, Window(window), icon, 0, 2, False, XA_CARDINAL, &type, &format, &items,
                                  &after, &data) == Success &&
               type == XA_CARDINAL && format == 32 && items == 2;
  if (found) {
    // 32-bit items come as longs.
    const unsigned long* values = reinterpret_cast<const unsigned long*>(data);
    w = int(values[0]);
    h = int(values[1]);
  }
  if (data) XFree(data);
  return found;
}

bool XSession::WaitForNoWindow(const std::string& title, int limitMs) const {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
  do {
    std::string ids = Xdotool({"search", "--onlyvisible", "--name", WholeTitle(title)});
    if (ids.find_first_not_of(" \n") == std::string::npos) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  } while (std::chrono::steady_clock::now() < deadline);
  return false;
}

ScreenPicture XSession::Screenshot(int x, int y, int w, int h, const std::string& file) const {
  std::this_thread::sleep_for(std::chrono::milliseconds(400));
  return Screenshot(x, y, w, h, file, [](const ScreenPicture&) { return true; }, 0);
}

ScreenPicture XSession::Screenshot(int x, int y, int w, int h, const std::string& file,
                                   const std::function<bool(const ScreenPicture&)>& shows, int limitMs) const {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
  ScreenPicture shot = Capture(x, y, w, h);
  while (!shows(shot) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    shot = Capture(x, y, w, h);
  }
  const char* run = std::getenv("ORVEX_RUN_DIR");
  shot.SavePng(std::string(run ? run : ".") + "/../" + file);
  return shot;
}

unsigned long XSession::ShowPlainWindow(const std::string& title, int x, int y, int w, int h, uint32_t rgb,
                                        pid_t pid) const {
  ::Window window = XCreateSimpleWindow(display_, DefaultRootWindow(display_), x, y, unsigned(w), unsigned(h), 0, 0, rgb);
  XStoreName(display_, window, title.c_str());
  long id = pid;
  XChangeProperty(display_, window, XInternAtom(display_, "_NET_WM_PID", False), XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(&id), 1);
  XMapWindow(display_, window);
  XSync(display_, False);
  for (int tries = 0; tries < 100; ++tries) {
    XWindowAttributes a;
    if (XGetWindowAttributes(display_, window, &a) && a.map_state == IsViewable) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return window;
}

void XSession::Focus(unsigned long window) const {
  XSetInputFocus(display_, window, RevertToParent, CurrentTime);
  XSync(display_, False);
}

bool XSession::WaitForFocusOff(unsigned long window, int limitMs) const {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
  do {
    ::Window focused = 0;
    int revert = 0;
    XGetInputFocus(display_, &focused, &revert);
    if (focused != window) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  } while (std::chrono::steady_clock::now() < deadline);
  return false;
}

ScreenPicture XSession::Capture(int x, int y, int w, int h) const {
  ScreenPicture picture;
  XImage* image = XGetImage(display_, DefaultRootWindow(display_), x, y, unsigned(w), unsigned(h), AllPlanes, ZPixmap);
  if (!image) return picture;
  picture.width = w;
  picture.height = h;
  picture.rgba.resize(size_t(w) * size_t(h) * 4);
  for (int yy = 0; yy < h; ++yy)
    for (int xx = 0; xx < w; ++xx) {
      unsigned long pixel = XGetPixel(image, xx, yy);
      uint8_t* out = &picture.rgba[(size_t(yy) * size_t(w) + size_t(xx)) * 4];
      out[0] = uint8_t((pixel & image->red_mask) >> 16);
      out[1] = uint8_t((pixel & image->green_mask) >> 8);
      out[2] = uint8_t(pixel & image->blue_mask);
      out[3] = 255;
    }
  XDestroyImage(image);
  return picture;
}

}  // namespace testing_support
