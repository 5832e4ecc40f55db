/*
 * Looks at and acts on the X11 desktop beyond the program's own windows: finds another process's
 * window by process id and title, gives it the focus, detects a compositor and copies screen
 * pixels. Both window functions share Search, which walks the root's children and one level below
 * them. They expect the caller's open display and return false when it is null. Window ids are not
 * kept between calls, since another process may close its window at any time.
 */
#include "platform/forms/x11_desktop.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>

namespace forms::x11 {

namespace {

// The process id a window's client gave it, 0 when none.
long WindowPid(Display* d, ::Window w, Atom pidAtom) {
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  long pid = 0;
  if (XGetWindowProperty(d, w, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after, &data) == Success &&
      data && type == XA_CARDINAL && format == 32 && count == 1)
    pid = *reinterpret_cast<long*>(data);
  if (data) XFree(data);
  return pid;
}

bool TitleBegins(Display* d, ::Window w, const std::string& title) {
  char* name = nullptr;
  // Only the beginning has to match, so a window whose title continues after the given text is
  // found too.
  bool match = XFetchName(d, w, &name) && name && std::string(name).rfind(title, 0) == 0;
  if (name) XFree(name);
  return match;
}

// Top-level windows are the root's children, or one level further down inside a window
// manager's frames.
bool Search(Display* d, ::Window parent, int depth, pid_t pid, const std::string& title, Atom pidAtom, ScreenRect& rect,
            ::Window* window = nullptr) {
  ::Window root = 0, up = 0, *children = nullptr;
  unsigned int count = 0;
  if (!XQueryTree(d, parent, &root, &up, &children, &count)) return false;
  bool found = false;
  // XQueryTree lists children from bottom to top, hence the count downwards.
  for (unsigned int i = count; i-- > 0 && !found;) {  // topmost first
    XWindowAttributes a;
    // A window that is not viewable is skipped together with everything inside it.
    if (!XGetWindowAttributes(d, children[i], &a) || a.map_state != IsViewable) continue;
    if (WindowPid(d, children[i], pidAtom) == long(pid) && TitleBegins(d, children[i], title)) {
      ::Window child = 0;
      int x = 0, y = 0;
      // The window's own x and y are relative to its parent, which may be a frame, so its origin
      // is translated to root coordinates.
      XTranslateCoordinates(d, children[i], root, 0, 0, &x, &y, &child);
      rect = {x, y, a.width, a.height};
      if (window) *window = children[i];
      found = true;
    } else if (depth < 1) {
      found = Search(d, children[i], depth + 1, pid, title, pidAtom, rect, window);
    }
  }
  if (children) XFree(children);
  return found;
}

}  // namespace

bool FindProcessWindow(Display* display, pid_t pid, const std::string& title, ScreenRect& rect) {
  if (!display || pid <= 0) return false;
  // With True the atom is looked up but not created; None means no client has ever used the
  // property, so there is nothing to find.
  Atom pidAtom = XInternAtom(display, "_NET_WM_PID", True);
  if (pidAtom == None) return false;
  return Search(display, DefaultRootWindow(display), 0, pid, title, pidAtom, rect) && rect.w > 0 && rect.h > 0;
}

bool FocusProcessWindow(Display* display, pid_t pid, const std::string& title) {
  if (!display || pid <= 0) return false;
  Atom pidAtom = XInternAtom(display, "_NET_WM_PID", True);
  ScreenRect rect;
  ::Window window = 0;
  if (pidAtom == None || !Search(display, DefaultRootWindow(display), 0, pid, title, pidAtom, rect, &window)) return false;
  ::Window root = DefaultRootWindow(display);
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = window;
  e.xclient.message_type = XInternAtom(display, "_NET_ACTIVE_WINDOW", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = 1;  // asked by an application
  e.xclient.data.l[1] = CurrentTime;
  // The request goes to the root window with the substructure masks because that is where a window
  // manager listens for it. The direct raise and focus below also serve a desktop without one.
  XSendEvent(display, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
  XRaiseWindow(display, window);
  // The window may go between the search and the call: its error is no failure of ours.
  XSync(display, False);
  // X errors arrive asynchronously, so the silent handler has to stay until the second XSync has
  // brought back any error from XSetInputFocus. It applies to the whole process and is therefore
  // put back at once.
  auto previous = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
  XSetInputFocus(display, window, RevertToPointerRoot, CurrentTime);
  XSync(display, False);
  XSetErrorHandler(previous);
  return true;
}

bool CompositorRunning(Display* display) {
  if (!display) return false;
  // A compositing manager owns one selection per screen, such as _NET_WM_CM_S0 for screen 0.
  std::string name = "_NET_WM_CM_S" + std::to_string(DefaultScreen(display));
  Atom selection = XInternAtom(display, name.c_str(), False);
  return XGetSelectionOwner(display, selection) != None;
}

bool CapturePixels(Display* display, const ScreenRect& rect, std::vector<uint8_t>& rgba) {
  if (!display || rect.w <= 0 || rect.h <= 0) return false;
  // The buffer always has the full requested size and starts as opaque black, which is what
  // remains for parts off the screen. A rectangle wholly outside still succeeds.
  rgba.assign(size_t(rect.w) * size_t(rect.h) * 4, 0);
  for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
  // Only the part on the screen can be read; asking for more is an X error.
  int screenW = DisplayWidth(display, DefaultScreen(display)), screenH = DisplayHeight(display, DefaultScreen(display));
  int x0 = std::max(rect.x, 0), y0 = std::max(rect.y, 0);
  int x1 = std::min(rect.x + rect.w, screenW), y1 = std::min(rect.y + rect.h, screenH);
  if (x1 <= x0 || y1 <= y0) return true;
  XImage* image = XGetImage(display, DefaultRootWindow(display), x0, y0, unsigned(x1 - x0), unsigned(y1 - y0),
                            AllPlanes, ZPixmap);
  if (!image) return false;
  auto channel = [](unsigned long pixel, unsigned long mask) {
    // A zero mask would keep the loop below from ever ending.
    if (!mask) return uint8_t(0);
    int shift = 0;
    while (!((mask >> shift) & 1)) ++shift;
    unsigned long top = mask >> shift;
    // Scales the channel to 0 to 255 by its own maximum: mask 0xF800 gives shift 11 and top 31, so
    // 31 becomes 255 and 16 becomes 131.
    return uint8_t(((pixel & mask) >> shift) * 255 / top);
  };
  // The usual 24-bit screen is read straight from its rows; any other goes pixel by pixel.
  bool direct = image->bits_per_pixel == 32 && image->byte_order == LSBFirst && image->red_mask == 0xFF0000 &&
                image->green_mask == 0xFF00 && image->blue_mask == 0xFF;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      // The output is indexed from the requested rectangle, the image from its clipped corner.
      // With rect.x = -10, screen column 0 lands in output column 10.
      uint8_t* out = &rgba[(size_t(y - rect.y) * size_t(rect.w) + size_t(x - rect.x)) * 4];
      if (direct) {
        const unsigned char* p = reinterpret_cast<const unsigned char*>(image->data) +
                                 size_t(y - y0) * size_t(image->bytes_per_line) + size_t(x - x0) * 4;
        // With the least significant byte first, a pixel lies in memory as blue, green, red, so
        // the order is turned round. Alpha keeps the 255 set earlier.
        out[0] = p[2], out[1] = p[1], out[2] = p[0];
        continue;
      }
      unsigned long pixel = XGetPixel(image, x - x0, y - y0);
      out[0] = channel(pixel, image->red_mask);
      out[1] = channel(pixel, image->green_mask);
      out[2] = channel(pixel, image->blue_mask);
    }
  XDestroyImage(image);
  return true;
}

}  // namespace forms::x11
