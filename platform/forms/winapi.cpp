/*
 * Carries out a small set of Win32 calls on the program's own forms. Handles are resolved by
 * searching the loaded forms; results are kept in the form's window fields and passed to the host
 * where the screen is concerned. Layered attributes need the extended style set first through
 * SetWindowLongA. The cursor, the task bar flag and the pointer confinements are shared state:
 * RestoreWindowSystem undoes the last two when a program ends, and ResetWindowCalls puts back the
 * first values.
 */
#include "platform/forms/winapi.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <map>

#include "platform/forms/calls.h"
#include "platform/forms/errors.h"
#include "platform/forms/form.h"
#include "platform/forms/host.h"
#include "platform/forms/layout.h"
#include "platform/forms/numbers.h"
#include "platform/forms/program.h"
#include "platform/forms/state_reset.h"
#include "platform/os/state_snapshot.h"
#include "platform/os/text1252.h"

namespace {

// Stands in for the screen pointer whenever the host cannot report a real one.
win::POINT g_cursor{512, 384};
bool g_failLayered = false;
bool g_taskBarHidden = false;
// TrapPointer compares these with memcmp, so the struct must stay free of padding and of members
// that hold pointers to their content.
struct Confinement {
  int32_t hwnd;
  int x, y, w, h;
};
// Keyed by plain form pointers that RestoreWindowSystem dereferences, so it has to run while the
// forms still exist. ResetFormsState therefore calls it before ResetProgram.
std::map<forms::Form*, Confinement> g_confined;
// Stands below the variables it names because objects in one file are constructed in order, and
// the map must exist first.
const plat::StateSnapshot kFirstValues(g_cursor, g_failLayered, g_taskBarHidden, g_confined);

// Gives null for handle 0, for an unknown handle and for a form that is not loaded; the callers
// treat all three as no window.
forms::Form* FormOf(int32_t hWnd) {
  if (hWnd == 0) return nullptr;
  for (auto& f : forms::AllForms())
    if (f->Loaded() && f->window.hwnd == hWnd) return f.get();
  return nullptr;
}

std::string NameOf(int32_t hWnd) {
  if (hWnd == win::kTaskBarWindow) return "Shell_traywnd";
  if (forms::Form* f = FormOf(hWnd)) return f->Name();
  return std::to_string(hWnd);
}

std::string Hex(uint32_t v, int digits) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "0x%0*X", digits, v);
  return buf;
}

bool SameName(const char* a, const char* b) {
  return a && b && strcasecmp(a, b) == 0;
}

std::string ExeName(pid_t pid) {
  char link[64], buf[4096];
  std::snprintf(link, sizeof link, "/proc/%d/exe", int(pid));
  // readlink writes no terminating zero, so one byte is kept free for the line that adds it.
  ssize_t n = ::readlink(link, buf, sizeof buf - 1);
  if (n <= 0) return {};
  buf[n] = 0;
  std::string path(buf);
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

namespace win {

int32_t GetWindowLongA(int32_t hWnd, int index) {
  forms::RecordCall("GetWindowLongA " + NameOf(hWnd) + " " + std::to_string(index));
  forms::Form* f = FormOf(hWnd);
  if (!f || index != GWL_EXSTYLE) return 0;
  return f->window.exStyle;
}

// Returns the previous style, as Win32 does. A 0 can therefore mean an unknown window, an index
// other than GWL_EXSTYLE, or a style that really was 0.
int32_t SetWindowLongA(int32_t hWnd, int index, int32_t value) {
  forms::RecordCall("SetWindowLongA " + NameOf(hWnd) + " " + std::to_string(index) + " " + Hex(uint32_t(value), 8));
  forms::Form* f = FormOf(hWnd);
  if (!f || index != GWL_EXSTYLE) return 0;
  int32_t previous = f->window.exStyle;
  f->window.exStyle = value;
  return previous;
}

bool SetLayeredWindowAttributes(int32_t hWnd, uint32_t colourKey, uint8_t alpha, uint32_t flags) {
  std::string call = "SetLayeredWindowAttributes " + NameOf(hWnd) + " " + Hex(colourKey, 6) + " " +
                     std::to_string(alpha) + " " + std::to_string(flags);
  forms::Form* f = FormOf(hWnd);
  if (!f || !(f->window.exStyle & WS_EX_LAYERED)) {
    forms::RecordCall(call + " failed");
    return false;
  }
  if (g_failLayered) {
    forms::RecordCall(call + " refused");
    forms::Raise(forms::err::kNoLayeredWindows, "The window system offers no translucent windows");
  }
  f->window.layered = true;
  f->window.colourKey = colourKey & 0xFFFFFF;
  f->window.alpha = alpha;
  f->window.layeredFlags = uint8_t(flags & 3);
  bool applied = forms::host::ApplyOpacity(*f);
  // Not being applied counts as a refusal only when the host runs on a real window system. Without
  // a host, or offscreen, the attributes are just recorded and the call succeeds.
  if (!applied && forms::host::Running() && !forms::host::Offscreen()) {
    forms::RecordCall(call + " refused");
    forms::Raise(forms::err::kNoLayeredWindows, "The window system offers no translucent windows");
  }
  f->window.opacityApplied = applied;
  forms::RecordCall(call + (applied ? " applied" : " recorded"));
  return true;
}

bool SetWindowPos(int32_t hWnd, int32_t insertAfter, int x, int y, int cx, int cy, uint32_t flags) {
  forms::RecordCall("SetWindowPos " + NameOf(hWnd) + " " + std::to_string(insertAfter) + " " + std::to_string(x) +
                    " " + std::to_string(y) + " " + std::to_string(cx) + " " + std::to_string(cy) + " " +
                    Hex(flags, 2));
  // The task bar has no form behind it, so it must be handled before the lookup, which would
  // return false. Only the flag changes; if both show and hide are given, show wins because it is
  // tested last.
  if (hWnd == kTaskBarWindow) {
    if (flags & SWP_HIDEWINDOW) g_taskBarHidden = true;
    if (flags & SWP_SHOWWINDOW) g_taskBarHidden = false;
    return true;
  }
  forms::Form* f = FormOf(hWnd);
  if (!f) return false;
  if (!(flags & SWP_NOMOVE)) {
    f->window.x = x;
    f->window.y = y;
    // The form keeps its place in twips as well as pixels, and both must agree: at 15 twips a
    // pixel, x = 100 gives left = 1500.
    f->left = float(x * forms::TwipsPerPixelX());
    f->top = float(y * forms::TwipsPerPixelY());
  }
  if (!(flags & SWP_NOSIZE)) {
    f->window.cx = cx;
    f->window.cy = cy;
    f->width = float(cx * forms::TwipsPerPixelX());
    f->height = float(cy * forms::TwipsPerPixelY());
  }
  f->window.placed = true;
  if (!(flags & SWP_NOZORDER)) {
    if (insertAfter == HWND_TOPMOST) f->window.topMost = true;
    if (insertAfter == HWND_NOTOPMOST) f->window.topMost = false;
  }
  // Place, size and stacking are stored before this call, and the form is shown or hidden only
  // after it, so it appears with its new geometry.
  forms::host::Update(*f);
  if (flags & SWP_SHOWWINDOW) f->ShownByWindowCall(true);
  if (flags & SWP_HIDEWINDOW) f->ShownByWindowCall(false);
  return true;
}

int32_t FindWindowA(const char* className, const char* windowName) {
  forms::RecordCall(std::string("FindWindowA ") + (className ? className : "(null)") + " \"" +
                    (windowName ? windowName : "(null)") + "\"");
  // The class name is compared regardless of case, while a caption below must match exactly.
  if (SameName(className, "Shell_traywnd")) return kTaskBarWindow;
  if (!windowName) return 0;
  for (auto& f : forms::AllForms())
    if (f->Loaded() && f->caption == windowName) return f->hWnd();
  return 0;
}

bool GetCursorPos(POINT* point) {
  if (!point) return false;
  int x = 0, y = 0;
  if (forms::host::GlobalPointer(x, y)) {
    point->x = x;
    point->y = y;
  } else {
    *point = g_cursor;
  }
  return true;
}

bool SetCursorPos(int x, int y) {
  forms::RecordCall("SetCursorPos " + std::to_string(x) + " " + std::to_string(y));
  // Kept even when a real pointer exists, so GetCursorPos has the last set place to fall back on.
  g_cursor = {x, y};
  // The trap sets a pointer on its rounded limit there again at every tick; warping it where
  // it is would only race the user's next move and undo it.
  int nowX = 0, nowY = 0;
  if (forms::host::GlobalPointer(nowX, nowY) && nowX == x && nowY == y) return true;
  forms::host::WarpPointer(x, y);
  return true;
}

bool InitCommonControlsEx(const INITCOMMONCONTROLSEX* controls) {
  forms::RecordCall("InitCommonControlsEx " + std::to_string(controls ? controls->dwSize : 0) + " " +
                    std::to_string(controls ? controls->dwICC : 0));
  return controls != nullptr;
}

void InitCommonControls() { forms::RecordCall("InitCommonControls"); }

intptr_t LoadLibraryA(const char* name) {
  forms::RecordCall(std::string("LoadLibraryA ") + (name ? name : ""));
  // The 1 is a mere token for success, not a library handle; FreeLibrary accepts any value but 0.
  return name && *name ? 1 : 0;
}

bool FreeLibrary(intptr_t library) {
  forms::RecordCall("FreeLibrary " + std::to_string(library));
  return library != 0;
}

bool ActivateWindowByTitle(const std::string& title, bool ignoreCase) {
  auto same = [&](const std::string& caption) {
    if (!ignoreCase) return caption == title;
    // The sizes are compared first because std::equal takes only the start of the title and would
    // read past its end for a longer caption.
    return caption.size() == title.size() &&
           std::equal(caption.begin(), caption.end(), title.begin(), [](char a, char b) {
             return plat::ToLower1252(static_cast<unsigned char>(a)) == plat::ToLower1252(static_cast<unsigned char>(b));
           });
  };
  bool found = false;
  // This title is compared exactly, even with ignoreCase. The running simulator alone decides the
  // result; whether its window took the focus does not matter.
  if (title == kSimulatorTitle && forms::SimulatorProcess() != 0) {
    found = true;
    // Its window gets the keys back: without a window manager nothing else hands them.
    forms::host::FocusSimulatorWindow();
  }
  if (!found) {
    for (auto& f : forms::AllForms()) {
      if (f->Loaded() && same(f->caption)) {
        forms::host::TakeFocus(*f);
        found = true;
        break;
      }
    }
  }
  forms::RecordCall("AppActivate " + title + (found ? " found" : " not found"));
  return found;
}

}  // namespace win

namespace forms {

pid_t SimulatorProcess() {
  pid_t parent = ::getppid();
  const char* standIn = std::getenv("ORVEX_SIMULATOR_PID");
  // The variable counts only when it names the actual parent process; the id of any other process
  // has no effect.
  bool simulator = ExeName(parent) == "Main.exe" || (standIn && std::atoi(standIn) == int(parent));
  return simulator ? parent : 0;
}

void TrapPointer(Form& form, float insetTwips) {
  // The rectangle the trap itself holds the pointer in: its limits rounded as the trap rounds
  // them, both ends included, in the window's pixels. SDL's X11 barriers stand on the left edge
  // of the rectangle's last column and row, so the rectangle reaches one pixel further: the
  // trap's own limit stays reachable, and a pointer the trap put there is not shut out.
  auto pixels = [](double twips, int perPixel) { return int(RoundHalfEven(twips / perPixel)); };
  int px = TwipsPerPixelX(), py = TwipsPerPixelY();
  int wx = pixels(form.left, px), wy = pixels(form.top, py);
  // Each limit is rounded in screen pixels and only then made relative to the window, since
  // rounding the difference could be a pixel off. At 15 twips a pixel, left 1500, width 3000 and
  // inset 150 give wx = 100, x0 = 110 - 100 = 10, x1 = 290 - 100 = 190 and w = 182.
  int x0 = pixels(form.left + insetTwips, px) - wx, x1 = pixels(form.left + form.width - insetTwips, px) - wx;
  int y0 = pixels(form.top + insetTwips, py) - wy, y1 = pixels(form.top + form.height - insetTwips, py) - wy;
  int w = x1 - x0 + 2, h = y1 - y0 + 2;
  // When the inset leaves no room, x1 falls below x0 and w is at most 1; a single allowed column
  // gives 2 and passes. An earlier confinement then stays as it is.
  if (w <= 1 || h <= 1) return;
  Confinement want{form.hWnd(), x0, y0, w, h};
  auto it = g_confined.find(&form);
  // An unchanged rectangle is neither recorded nor set again, so this can be called repeatedly at
  // no cost to the host.
  if (it != g_confined.end() && std::memcmp(&it->second, &want, sizeof want) == 0) return;
  g_confined[&form] = want;
  RecordCall("ConfinePointer " + form.Name() + " " + std::to_string(x0) + " " + std::to_string(y0) + " " +
             std::to_string(w) + " " + std::to_string(h));
  host::ConfinePointer(form, x0, y0, w, h);
}

bool TaskBarHidden() { return g_taskBarHidden; }

// Clears what it has undone, so a second call does nothing and records nothing.
void RestoreWindowSystem() {
  if (!g_confined.empty()) {
    for (auto& [form, rect] : g_confined) host::ReleasePointer(*form);
    g_confined.clear();
    RecordCall("ReleasePointer");
  }
  if (g_taskBarHidden) {
    g_taskBarHidden = false;
    RecordCall("RestoreTaskBar");
  }
}

}  // namespace forms

namespace forms::test {
void SetCursor(int x, int y) { g_cursor = {x, y}; }
// Goes through GetCursorPos, so a pointer reported by the host takes precedence over the one given
// to SetCursor.
win::POINT Cursor() {
  win::POINT p;
  win::GetCursorPos(&p);
  return p;
}
void FailLayeredWindows(bool fail) { g_failLayered = fail; }
}  // namespace forms::test

namespace forms {
void ResetWindowCalls() { kFirstValues.Restore(); }
}  // namespace forms

namespace win {

namespace {
forms::TextBox* TextBoxOf(int32_t hWnd) {
  for (auto& f : forms::AllForms()) {
    if (!f->Loaded()) continue;
    for (auto& c : f->Controls())
      if (c->Kind() == forms::ControlKind::TextBox) {
        auto* t = static_cast<forms::TextBox*>(c.get());
        if (t->hWnd() == hWnd) return t;
      }
  }
  return nullptr;
}
}  // namespace

// Scrolls a multi-line text box and reports the lines really moved, measured from FirstLine before
// and after because ScrollTo may stop short at either end. The low word is a signed 16-bit count:
// two lines up give -2 and a result of 0x1FFFE, while a box already at its end gives 0x10000.
// Plain 0 means the message was not handled.
intptr_t SendMessageA(int32_t hWnd, uint32_t message, uintptr_t wParam, intptr_t) {
  forms::TextBox* box = TextBoxOf(hWnd);
  forms::RecordCall("SendMessageA " + (box ? box->Name() : std::to_string(hWnd)) + " " + Hex(message, 4) + " " +
                    std::to_string(wParam));
  if (!box || message != EM_SCROLL || !box->multiLine) return 0;
  int page = forms::layout::EditShownLines(*box);
  int step = wParam == SB_LINEUP ? -1 : wParam == SB_LINEDOWN ? 1 : wParam == SB_PAGEUP ? -page : wParam == SB_PAGEDOWN ? page : 0;
  if (step == 0) return 0;
  int before = box->FirstLine();
  box->ScrollTo(before + step);
  int moved = box->FirstLine() - before;
  return intptr_t((1 << 16) | (uint16_t(int16_t(moved))));
}

}  // namespace win
