// Contents
//   Windows and the shared GL context
//   Fonts of a window
//   Window state, pointer
//   Events
//   Painting and screenshots
//   Message boxes
#include "platform/forms/host.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <epoxy/gl.h>
#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "platform/engine/error.h"
#include "platform/engine/timing.h"
#include "platform/forms/calls.h"
#include "platform/forms/compose.h"
#include "platform/forms/input.h"
#include "platform/forms/layout.h"
#include "platform/forms/numbers.h"
#include "platform/forms/painter.h"
#include "platform/forms/program.h"
#include "platform/forms/winapi.h"
#include "platform/forms/x11_desktop.h"
#include "platform/os/loaded_libraries.h"
#include "platform/os/text1252.h"

// Last: Xlib's macros (None, Above, KeyPress, ...) would clash with names above.
#include <X11/Xlib.h>

namespace forms::host {

namespace {

// ---- Windows and the shared GL context ----

struct FontKey {
  std::string file;
  int pixels;
  bool operator<(const FontKey& o) const { return std::tie(file, pixels) < std::tie(o.file, o.pixels); }
};

struct WindowRecord {
  SDL_Window* window = nullptr;
  ImGuiContext* imgui = nullptr;
  std::map<FontKey, ImFont*> fonts;
  bool fontsBuilt = false;
  int64_t lastPaint = 0;
  bool shown = false;
  // What lay behind the window when it was shown (no compositor blends it there): painted
  // over the form at the form's opacity.
  GLuint backdrop = 0;
};

bool g_running = false;
bool g_compositor = false;  // the window system blends translucent windows itself
// The screen as it was before this program showed its first window: what its translucent
// windows stand over. The program that started this one waits meanwhile and does not
// redraw, and a picture taken later would hold this program's own windows, or what they
// left behind on windows that have not redrawn since.
struct ScreenBehind {
  bool taken = false;
  int w = 0, h = 0;
  std::vector<uint8_t> rgba;
};
ScreenBehind g_behind;
std::string g_driver;
SDL_Window* g_contextWindow = nullptr;  // hidden: owns the GL context before any form has a window
SDL_GLContext g_gl = nullptr;
std::map<Form*, WindowRecord> g_windows;
constexpr int64_t kRepaintMs = 33;
// Forms whose windows lost the keyboard in this pump.
std::vector<Form*> g_focusLeft;
// Raises the program made itself, per form, and when the last was: the focus the window system
// reports for them comes later and would otherwise undo a raise of another form made since.
struct RaiseEcho {
  int pending = 0;
  int64_t at = 0;
};
std::map<const Form*, RaiseEcho> g_raiseEchoes;
constexpr int64_t kRaiseEchoMs = 500;

int Pixels(float twips) { return int(RoundHalfEven(twips / 15.0f)); }

Form* FormOfWindow(Uint32 id) {
  for (auto& [form, record] : g_windows)
    if (record.window && SDL_GetWindowID(record.window) == id) return form;
  return nullptr;
}

// Windows-1252 letters and the punctuation that 1252 adds above 0x7F.
const ImWchar* GlyphRanges() {
  static const ImWchar ranges[] = {0x0020, 0x00FF, 0x0152, 0x0153, 0x0160, 0x0161, 0x0178, 0x0178, 0x017D, 0x017E,
                                   0x0192, 0x0192, 0x02C6, 0x02C6, 0x02DC, 0x02DC, 0x2013, 0x2026, 0x2030, 0x203A,
                                   0x20AC, 0x20AC, 0x2122, 0x2122, 0};
  return ranges;
}

// ---- Fonts of a window ----

FontKey KeyOf(const Font& font) { return {painter::FontFile(font), int(std::lround(layout::FontPixels(font)))}; }

// Bakes every font the forms drawn in this window use; ImGui cannot add sizes mid-frame.
void EnsureFonts(WindowRecord& record, const std::vector<Form*>& forms) {
  std::vector<FontKey> wanted;
  for (Form* f : forms)
    for (const Font& font : painter::FontsOf(*f)) {
      FontKey key = KeyOf(font);
      if (!key.file.empty() && key.pixels > 0 && !record.fonts.count(key)) wanted.push_back(key);
    }
  if (wanted.empty() && record.fontsBuilt) return;
  record.fontsBuilt = true;
  ImGuiIO& io = ImGui::GetIO();
  std::vector<FontKey> all;
  for (auto& [key, font] : record.fonts) all.push_back(key);
  all.insert(all.end(), wanted.begin(), wanted.end());
  std::sort(all.begin(), all.end());
  all.erase(std::unique(all.begin(), all.end(), [](auto& a, auto& b) { return !(a < b) && !(b < a); }), all.end());
  io.Fonts->Clear();
  record.fonts.clear();
  io.Fonts->AddFontDefault();
  for (const FontKey& key : all) {
    ImFontConfig config;
    config.OversampleH = 2;
    if (ImFont* font = io.Fonts->AddFontFromFileTTF(key.file.c_str(), float(key.pixels), &config, GlyphRanges()))
      record.fonts[key] = font;
  }
  io.Fonts->Build();
  ImGui_ImplOpenGL3_DestroyFontsTexture();
  ImGui_ImplOpenGL3_CreateFontsTexture();
}

ImFont* FontFor(WindowRecord& record, const Font& font) {
  auto it = record.fonts.find(KeyOf(font));
  return it == record.fonts.end() ? nullptr : it->second;
}

// With the painter's own fonts, so a click finds the character it is drawn over; a font no
// window has baked yet is estimated.
float MeasureText(const Font& font, std::string_view cp1252) {
  FontKey key = KeyOf(font);
  for (auto& [form, record] : g_windows)
    if (auto it = record.fonts.find(key); it != record.fonts.end()) {
      std::string utf8 = plat::ToUtf8(cp1252);
      return it->second->CalcTextSizeA(layout::FontPixels(font), 1e6f, 0, utf8.c_str()).x;
    }
  return layout::EstimatedTextPixels(font, cp1252);
}

void MakeCurrent(WindowRecord& record) {
  SDL_GL_MakeCurrent(record.window, g_gl);
  ImGui::SetCurrentContext(record.imgui);
}

WindowRecord* RecordOf(Form& form) {
  auto it = g_windows.find(&form);
  return it == g_windows.end() ? nullptr : &it->second;
}

// SDL's own connection to the X server, null on other drivers.
Display* XDisplay() {
  if (g_driver != "x11" || !g_contextWindow) return nullptr;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(g_contextWindow, &info) || info.subsystem != SDL_SYSWM_X11) return nullptr;
  return info.info.x11.display;
}

// ---- Translucency without a compositor ----

bool Translucent(const Form& form) { return form.window.layered && (form.window.layeredFlags & 2) && form.window.alpha < 255; }

void DropBackdrop(WindowRecord& record) {
  if (!record.backdrop) return;
  MakeCurrent(record);
  glDeleteTextures(1, &record.backdrop);
  record.backdrop = 0;
}

// The part of the screen behind the window, as it was before the program's first window
// showed (taken then).
void TakeBackdrop(Form& form, WindowRecord& record) {
  DropBackdrop(record);
  if (g_compositor) return;
  Display* display = XDisplay();
  if (!g_behind.taken && display) {
    g_behind.taken = true;
    g_behind.w = DisplayWidth(display, DefaultScreen(display));
    g_behind.h = DisplayHeight(display, DefaultScreen(display));
    if (!x11::CapturePixels(display, {0, 0, g_behind.w, g_behind.h}, g_behind.rgba)) g_behind.rgba.clear();
  }
  if (!Translucent(form) || g_behind.rgba.empty()) return;
  int x = 0, y = 0, w = 0, h = 0;
  SDL_GetWindowPosition(record.window, &x, &y);
  SDL_GetWindowSize(record.window, &w, &h);
  std::vector<uint8_t> pixels(size_t(w) * size_t(h) * 4, 0);
  for (int row = 0; row < h; ++row)
    for (int column = 0; column < w; ++column) {
      int sx = x + column, sy = y + row;
      uint8_t* out = &pixels[(size_t(row) * size_t(w) + size_t(column)) * 4];
      out[3] = 255;
      if (sx < 0 || sy < 0 || sx >= g_behind.w || sy >= g_behind.h) continue;
      std::copy_n(&g_behind.rgba[(size_t(sy) * size_t(g_behind.w) + size_t(sx)) * 4], 3, out);
    }
  MakeCurrent(record);
  glGenTextures(1, &record.backdrop);
  glBindTexture(GL_TEXTURE_2D, record.backdrop);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
}

// ---- Events ----

int ShiftState() {
  SDL_Keymod m = SDL_GetModState();
  return ((m & KMOD_SHIFT) ? 1 : 0) | ((m & KMOD_CTRL) ? 2 : 0) | ((m & KMOD_ALT) ? 4 : 0);
}

int ButtonOf(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 1;
    case SDL_BUTTON_RIGHT: return 2;
    case SDL_BUTTON_MIDDLE: return 4;
    default: return 0;
  }
}

int HeldButtons(Uint32 state) {
  return ((state & SDL_BUTTON_LMASK) ? 1 : 0) | ((state & SDL_BUTTON_RMASK) ? 2 : 0) |
         ((state & SDL_BUTTON_MMASK) ? 4 : 0);
}

// SDL key to the virtual-key code the handlers are given.
int VirtualKey(SDL_Keycode k) {
  if (k >= SDLK_a && k <= SDLK_z) return int('A' + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return int('0' + (k - SDLK_0));
  if (k >= SDLK_F1 && k <= SDLK_F12) return 112 + int(k - SDLK_F1);
  if (k >= SDLK_KP_1 && k <= SDLK_KP_9) return 97 + int(k - SDLK_KP_1);
  switch (k) {
    case SDLK_KP_0: return 96;
    case SDLK_BACKSPACE: return vk::kBack;
    case SDLK_TAB: return vk::kTab;
    case SDLK_RETURN: case SDLK_KP_ENTER: return vk::kReturn;
    case SDLK_LSHIFT: case SDLK_RSHIFT: return vk::kShift;
    case SDLK_LCTRL: case SDLK_RCTRL: return vk::kControl;
    case SDLK_LALT: case SDLK_RALT: return vk::kMenu;
    case SDLK_ESCAPE: return vk::kEscape;
    case SDLK_SPACE: return vk::kSpace;
    case SDLK_PAGEUP: return vk::kPrior;
    case SDLK_PAGEDOWN: return vk::kNext;
    case SDLK_END: return vk::kEnd;
    case SDLK_HOME: return vk::kHome;
    case SDLK_LEFT: return vk::kLeft;
    case SDLK_UP: return vk::kUp;
    case SDLK_RIGHT: return vk::kRight;
    case SDLK_DOWN: return vk::kDown;
    case SDLK_DELETE: return vk::kDelete;
    case SDLK_PERIOD: case SDLK_KP_PERIOD: return 190;
    case SDLK_COMMA: return 188;
    case SDLK_MINUS: case SDLK_KP_MINUS: return 189;
    default: return 0;
  }
}

enum class PointerKind { Move, Down, Up };

void Deliver(Form& form, int xPixels, int yPixels, PointerKind kind, int button) {
  PointerTarget t = RoutePointer(form, float(xPixels * 15), float(yPixels * 15));
  int shift = ShiftState();
  Guarded([&] {
    switch (kind) {
      case PointerKind::Move: PointerMove(*t.form, t.x, t.y, button, shift); break;
      case PointerKind::Down: PointerDown(*t.form, t.x, t.y, button, shift); break;
      case PointerKind::Up: PointerUp(*t.form, t.x, t.y, button, shift); break;
    }
  });
}

// A press in a window that does not have the keyboard gives it the keyboard, as a desktop
// does: without a window manager (or after another program took the focus) the keys would
// otherwise still go to the window that had them.
void TakeKeyboardOnPress(Uint32 windowId) {
  SDL_Window* window = SDL_GetWindowFromID(windowId);
  if (window && SDL_GetKeyboardFocus() != window) SDL_SetWindowInputFocus(window);
}

Form* KeyForm(Uint32 windowId) {
  if (Form* f = ActiveForm()) return f;
  return FormOfWindow(windowId);
}

bool Handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_MOUSEMOTION:
      if (Form* f = FormOfWindow(e.motion.windowID)) Deliver(*f, e.motion.x, e.motion.y, PointerKind::Move, HeldButtons(e.motion.state));
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.type == SDL_MOUSEBUTTONDOWN) TakeKeyboardOnPress(e.button.windowID);
      if (Form* f = FormOfWindow(e.button.windowID))
        Deliver(*f, e.button.x, e.button.y, e.type == SDL_MOUSEBUTTONDOWN ? PointerKind::Down : PointerKind::Up,
                ButtonOf(e.button.button));
      return true;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (Form* f = KeyForm(e.key.windowID)) {
        int code = VirtualKey(e.key.keysym.sym);
        if (code)
          Guarded([&] {
            if (e.type == SDL_KEYDOWN)
              KeyDown(*f, code, ShiftState());
            else
              KeyUp(*f, code, ShiftState());
          });
      }
      return true;
    case SDL_TEXTINPUT:
      if (Form* f = KeyForm(e.text.windowID)) {
        std::string text = plat::FromUtf8(e.text.text);
        Guarded([&] { TypeText(*f, text); });
      }
      return true;
    case SDL_WINDOWEVENT:
      if (Form* f = FormOfWindow(e.window.windowID)) {
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED) {
          if (WindowRecord* r = RecordOf(*f)) r->lastPaint = 0;
        } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED && f->Visible()) {
          RaiseEcho& echo = g_raiseEchoes[f];
          bool ownRaise = echo.pending > 0 && eng::TimerMs() - echo.at <= kRaiseEchoMs;
          echo.pending = ownRaise ? echo.pending - 1 : 0;
          if (!ownRaise) Guarded([&] { ActivateForm(*f); });
        } else if (e.window.event == SDL_WINDOWEVENT_LEAVE) {
          PointerLeft(*f);
        } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
          g_focusLeft.push_back(f);
        } else if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
          Guarded([&] { CloseRequested(*f); });
        }
      }
      return false;
    case SDL_QUIT:
      RecordCall("Quit requested by the system");
      End(0);
    default:
      return false;
  }
}

// Whether one of the forms' windows has the keyboard: under X as the server tells it now
// (SDL may report a window's focus some time after the server moved it).
bool OwnWindowHasKeyboard() {
  if (Display* display = XDisplay()) {
    ::Window focus = 0;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    for (auto& [form, record] : g_windows) {
      SDL_SysWMinfo info;
      SDL_VERSION(&info.version);
      if (SDL_GetWindowWMInfo(record.window, &info) && info.subsystem == SDL_SYSWM_X11 && info.info.x11.window == focus)
        return true;
    }
    return false;
  }
  SDL_Window* focused = SDL_GetKeyboardFocus();
  return focused && FormOfWindow(SDL_GetWindowID(focused));
}

void RaiseLostFocus() {
  if (g_focusLeft.empty()) return;
  std::vector<Form*> left;
  left.swap(g_focusLeft);
  if (OwnWindowHasKeyboard()) return;
  for (Form* f : left) {
    bool defined = std::any_of(AllForms().begin(), AllForms().end(), [f](const auto& d) { return d.get() == f; });
    if (defined && f->Loaded() && f->Visible()) {
      RecordCall("LostFocus " + f->Name() + " to another program");
      Guarded([f] { f->RaiseEvent(EventKind::LostFocus); });
    }
  }
}

// A capture reads the form as it paints itself, without the backdrop, and is not presented.
void PaintWindow(Form& form, WindowRecord& record, std::vector<uint8_t>* capture = nullptr, int* cw = nullptr,
                 int* ch = nullptr) {
  MakeCurrent(record);
  painter::DeleteRetiredTextures();
  bool keyed = form.window.layered && (form.window.layeredFlags & 1);
  std::vector<Form*> drawn;
  if (keyed) drawn = FormsBehind(form);
  drawn.push_back(&form);
  EnsureFonts(record, drawn);
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(record.window, &w, &h);
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = ImVec2(float(w), float(h));
  io.DeltaTime = 1.0f / 30.0f;
  ImGui_ImplOpenGL3_NewFrame();
  ImGui::NewFrame();
  ImDrawList* list = ImGui::GetBackgroundDrawList();
  painter::FontLookup fonts = [&record](const Font& font) { return FontFor(record, font); };
  for (Form* f : drawn) {
    bool self = f == &form;
    float ox = self ? 0 : float(Pixels(f->left) - Pixels(form.left));
    float oy = self ? 0 : float(Pixels(f->top) - Pixels(form.top));
    painter::PaintForm(list, *f, ox, oy, self && keyed, form.window.colourKey, fonts);
  }
  // Blending what lay behind over the form at 1 - opacity gives the form at its opacity.
  if (record.backdrop && !capture && Translucent(form))
    list->AddImage(reinterpret_cast<ImTextureID>(intptr_t(record.backdrop)), ImVec2(0, 0), ImVec2(float(w), float(h)),
                   ImVec2(0, 0), ImVec2(1, 1), IM_COL32(255, 255, 255, 255 - form.window.alpha));
  ImGui::Render();
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, w, h);
  glDisable(GL_SCISSOR_TEST);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
  if (capture) {
    std::vector<uint8_t> rows(size_t(w) * h * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    capture->resize(rows.size());
    for (int y = 0; y < h; ++y)
      std::copy_n(rows.begin() + ptrdiff_t(size_t(h - 1 - y) * w * 4), size_t(w) * 4,
                  capture->begin() + ptrdiff_t(size_t(y) * w * 4));
    *cw = w;
    *ch = h;
    return;
  }
  SDL_GL_SwapWindow(record.window);
  record.lastPaint = eng::TimerMs();
}

// Xlib's own handler ends the program on any error. A window of this program or of the
// simulator can be gone by the time a request about it reaches the server (a wake-up or an
// activation sent to a window just destroyed): that is reported and the program goes on.
int ReportXError(Display* display, XErrorEvent* e) {
  char text[160] = "";
  XGetErrorText(display, e->error_code, text, sizeof text);
  plat::Log("forms: X error ignored: " + std::string(text) + " (request " + std::to_string(e->request_code) +
            ", resource " + std::to_string(e->resourceid) + ")");
  return 0;
}

}  // namespace

bool Start() {
  if (g_running) return true;
  // The press that gives a window the keyboard is a click as well, as Windows' forms take it:
  // SDL's X11 back end otherwise drops a press it handles within 10 ms of the window's focus,
  // which a busy program handles in the same pass.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  // Set before SDL opens its displays: SDL puts back the handler it found when it closes them,
  // and errors still queued then are handled by that one.
  XSetErrorHandler(ReportXError);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    plat::Log(std::string("forms: no video: ") + SDL_GetError());
    return false;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  g_contextWindow = SDL_CreateWindow("", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS);
  if (g_contextWindow) g_gl = SDL_GL_CreateContext(g_contextWindow);
  if (!g_gl) {
    plat::Log(std::string("forms: no OpenGL 3.3 context: ") + SDL_GetError());
    if (g_contextWindow) SDL_DestroyWindow(g_contextWindow);
    g_contextWindow = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  SDL_GL_SetSwapInterval(0);
  plat::KeepLoadedLibrariesMapped();
  g_driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if (g_driver == "x11") XSetErrorHandler(ReportXError);  // over the one SDL set, which ends too
  SDL_DisplayMode mode;
  if (SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.w > 0 && mode.h > 0) SetScreenSize(mode.w, mode.h);
  SDL_StartTextInput();
  layout::SetTextMeasure(MeasureText);
  g_compositor = x11::CompositorRunning(XDisplay());
  g_running = true;
  RecordCall("Host " + g_driver + " " + std::to_string(ScreenWidthPixels()) + "x" + std::to_string(ScreenHeightPixels()));
  return true;
}

bool Running() { return g_running; }
bool Offscreen() { return g_driver == "offscreen" || g_driver == "dummy"; }
const std::string& VideoDriver() { return g_driver; }

void Stop() {
  if (!g_running) return;
  g_focusLeft.clear();
  g_raiseEchoes.clear();
  while (!g_windows.empty()) DestroyWindow(*g_windows.begin()->first);
  // The pictures' textures die with the context; ids retired later would name another one's.
  SDL_GL_MakeCurrent(g_contextWindow, g_gl);
  painter::DeleteRetiredTextures();
  SDL_GL_DeleteContext(g_gl);
  g_gl = nullptr;
  SDL_DestroyWindow(g_contextWindow);
  g_contextWindow = nullptr;
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  layout::SetTextMeasure(nullptr);
  g_behind = ScreenBehind{};
  g_running = false;
}

namespace {
// The icon's pixels go to the window system (on X11 the window's _NET_WM_ICON).
void SetWindowIcon(const Form& form, SDL_Window* window) {
  const PictureData& icon = *form.icon;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(icon.rgba.data()), icon.width,
                                                            icon.height, 32, icon.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    plat::Log(std::string("forms: icon for ") + form.Name() + ": " + SDL_GetError());
    return;
  }
  SDL_SetWindowIcon(window, surface);
  SDL_FreeSurface(surface);
  RecordCall("WindowIcon " + form.Name() + " " + std::to_string(icon.width) + "x" + std::to_string(icon.height) +
             " title \"" + form.caption + "\"");
}
}  // namespace

void EnsureWindow(Form& form) {
  if (!g_running || g_windows.count(&form)) return;
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN;
  if (!form.bordered) flags |= SDL_WINDOW_BORDERLESS;
  if (!form.showInTaskbar) flags |= SDL_WINDOW_SKIP_TASKBAR;
  SDL_Window* window = SDL_CreateWindow(plat::ToUtf8(form.caption).c_str(), Pixels(form.left), Pixels(form.top),
                                        std::max(1, Pixels(form.width)), std::max(1, Pixels(form.height)), flags);
  if (!window) {
    plat::Log(std::string("forms: window for ") + form.Name() + ": " + SDL_GetError());
    return;
  }
  if (form.icon && form.icon->width > 0) SetWindowIcon(form, window);
  WindowRecord& record = g_windows[&form];
  record.window = window;
  ImGuiContext* previous = ImGui::GetCurrentContext();
  record.imgui = ImGui::CreateContext();
  ImGui::SetCurrentContext(record.imgui);
  ImGui::GetIO().IniFilename = nullptr;
  ImGui::GetIO().LogFilename = nullptr;
  SDL_GL_MakeCurrent(window, g_gl);
  ImGui_ImplOpenGL3_Init("#version 330");
  if (previous) ImGui::SetCurrentContext(previous);
}

void DestroyWindow(Form& form) {
  WindowRecord* record = RecordOf(form);
  if (!record) return;
  DropBackdrop(*record);
  MakeCurrent(*record);
  ImGui_ImplOpenGL3_Shutdown();
  ImGui::DestroyContext(record->imgui);
  SDL_GL_MakeCurrent(g_contextWindow, g_gl);
  SDL_DestroyWindow(record->window);
  g_windows.erase(&form);
}

// ---- Window state, pointer ----

namespace {
// Without a window manager the window shown or raised last lies on top, whatever its band: the
// program's top-most windows are restacked above an ordinary one. Only restacked, not activated,
// so the keyboard stays where it was given.
void KeepTopMostAbove(const Form& form) {
  if (form.window.topMost || Offscreen()) return;
  Display* display = XDisplay();
  if (!display) return;
  for (auto& [other, record] : g_windows) {
    if (other == &form || !other->window.topMost || !record.shown) continue;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(record.window, &info) && info.subsystem == SDL_SYSWM_X11)
      XRaiseWindow(display, info.info.x11.window);
  }
  XFlush(display);
}
}  // namespace

void Update(Form& form) {
  if (!g_running) return;
  if (!RecordOf(form) && form.Visible()) form.hWnd();
  WindowRecord* record = RecordOf(form);
  if (!record) return;
  SDL_Window* w = record->window;
  int x = Pixels(form.left), y = Pixels(form.top), cx = std::max(1, Pixels(form.width)), cy = std::max(1, Pixels(form.height));
  int ox = 0, oy = 0, ow = 0, oh = 0;
  SDL_GetWindowPosition(w, &ox, &oy);
  SDL_GetWindowSize(w, &ow, &oh);
  if (ow != cx || oh != cy) SDL_SetWindowSize(w, cx, cy);
  if (ox != x || oy != y) SDL_SetWindowPosition(w, x, y);
  SDL_SetWindowAlwaysOnTop(w, form.window.topMost ? SDL_TRUE : SDL_FALSE);
  std::string title = plat::ToUtf8(form.caption);
  if (title != SDL_GetWindowTitle(w)) SDL_SetWindowTitle(w, title.c_str());
  if (form.Visible() != record->shown) {
    record->shown = form.Visible();
    if (record->shown) {
      TakeBackdrop(form, *record);
      SDL_ShowWindow(w);
      KeepTopMostAbove(form);
      record->lastPaint = 0;
    } else {
      SDL_HideWindow(w);
      DropBackdrop(*record);
    }
  }
}

bool ApplyOpacity(Form& form) {
  if (!g_running) return false;
  form.hWnd();
  WindowRecord* record = RecordOf(form);
  if (!record) return false;
  // The colour key is composed by the painter; only the alpha needs the window system.
  float opacity = (form.window.layeredFlags & 2) ? float(form.window.alpha) / 255.0f : 1.0f;
  return SDL_SetWindowOpacity(record->window, opacity) == 0;
}

void ConfinePointer(Form& form, int x, int y, int w, int h) {
  WindowRecord* record = RecordOf(form);
  if (!record || Offscreen()) return;
  SDL_Rect rect{x, y, w, h};
  SDL_SetWindowMouseRect(record->window, &rect);
}

void ReleasePointer(Form& form) {
  if (WindowRecord* record = RecordOf(form)) SDL_SetWindowMouseRect(record->window, nullptr);
}

bool GlobalPointer(int& x, int& y) {
  if (!g_running || Offscreen()) return false;
  // SDL's X11 back end keeps the last position its own events gave: a pointer moved by
  // another client (warped, or by the XTest extension) outside the windows is not seen.
  if (Display* display = XDisplay()) {
    ::Window root = 0, child = 0;
    int rootX = 0, rootY = 0, windowX = 0, windowY = 0;
    unsigned int buttons = 0;
    if (XQueryPointer(display, DefaultRootWindow(display), &root, &child, &rootX, &rootY, &windowX, &windowY,
                      &buttons)) {
      x = rootX;
      y = rootY;
      return true;
    }
  }
  SDL_GetGlobalMouseState(&x, &y);
  return true;
}

bool WarpPointer(int x, int y) {
  if (!g_running || Offscreen()) return false;
  return SDL_WarpMouseGlobal(x, y) == 0;
}

void SettleEvents() {
  if (!g_running) return;
  if (Display* display = XDisplay()) XSync(display, False);
  SDL_PumpEvents();
  SDL_Event e;
  while (SDL_PollEvent(&e)) Handle(e);
}

bool SimulatorWindow(int& x, int& y, int& w, int& h) {
  x11::ScreenRect r;
  if (!g_running || !x11::FindProcessWindow(XDisplay(), SimulatorProcess(), win::kSimulatorTitle, r)) return false;
  x = r.x, y = r.y, w = r.w, h = r.h;
  return true;
}

bool FocusSimulatorWindow() {
  return g_running && x11::FocusProcessWindow(XDisplay(), SimulatorProcess(), win::kSimulatorTitle);
}

void Raise(Form& form) {
  WindowRecord* record = RecordOf(form);
  if (record && record->shown && !Offscreen()) {
    RaiseEcho& echo = g_raiseEchoes[&form];
    ++echo.pending;
    echo.at = eng::TimerMs();
    SDL_RaiseWindow(record->window);
    // SDL's raise may leave an already mapped ordinary window under another one when no
    // window manager restacks it: restack it here as well.
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (Display* display = XDisplay();
        display && SDL_GetWindowWMInfo(record->window, &info) && info.subsystem == SDL_SYSWM_X11) {
      XRaiseWindow(display, info.info.x11.window);
      XFlush(display);
    }
    KeepTopMostAbove(form);
  }
}

void TakeFocus(Form& form) {
  WindowRecord* record = RecordOf(form);
  if (!record || !record->shown || Offscreen()) return;
  SDL_RaiseWindow(record->window);
  KeepTopMostAbove(form);
  // Without a window manager raising a window does not move the keyboard.
  SDL_SetWindowInputFocus(record->window);
}

bool PumpEvents(int timeoutMs) {
  if (!g_running) return false;
  bool input = false;
  SDL_Event e;
  if (!SDL_WaitEventTimeout(&e, timeoutMs)) return false;
  do {
    input |= Handle(e);
  } while (SDL_PollEvent(&e));
  RaiseLostFocus();
  return input;
}

// ---- Painting and screenshots ----

void Paint(bool force) {
  if (!g_running) return;
  int64_t now = eng::TimerMs();
  std::vector<Form*> due;
  for (auto& [form, record] : g_windows)
    if (record.shown && (force || now - record.lastPaint >= kRepaintMs)) due.push_back(form);
  for (Form* f : due)
    if (WindowRecord* r = RecordOf(*f)) PaintWindow(*f, *r);
}

bool Screenshot(Form& form, const std::string& path) {
  WindowRecord* record = RecordOf(form);
  if (!record) {
    RecordCall("Screenshot " + form.Name() + " failed: no window");
    return false;
  }
  std::vector<uint8_t> pixels;
  int w = 0, h = 0;
  PaintWindow(form, *record, &pixels, &w, &h);
  PaintWindow(form, *record);
  bool ok = SavePng(path, w, h, pixels);
  RecordCall("Screenshot " + form.Name() + " " + std::to_string(w) + "x" + std::to_string(h) + (ok ? " " : " failed ") + path);
  return ok;
}

// ---- Message boxes ----

int RunMessageBox(const std::string& title, const std::string& text) {
  std::string utf8 = plat::ToUtf8(text);
  int lines = 1, longest = 0, run = 0;
  for (char c : text) {
    if (c == '\n') {
      ++lines;
      run = 0;
    } else {
      longest = std::max(longest, ++run);
    }
  }
  int w = std::clamp(longest * 8 + 48, 240, 720), h = lines * 18 + 80;
  SDL_Window* window = SDL_CreateWindow(plat::ToUtf8(title).c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                        SDL_WINDOW_OPENGL | SDL_WINDOW_ALWAYS_ON_TOP);
  if (!window) return 1;
  ImGuiContext* previous = ImGui::GetCurrentContext();
  ImGuiContext* context = ImGui::CreateContext();
  ImGui::SetCurrentContext(context);
  ImGui::GetIO().IniFilename = nullptr;
  SDL_GL_MakeCurrent(window, g_gl);
  ImGui_ImplOpenGL3_Init("#version 330");
  std::string file = painter::FontFile(Font{});
  ImGui::GetIO().Fonts->AddFontDefault();
  ImFont* font = file.empty() ? nullptr : ImGui::GetIO().Fonts->AddFontFromFileTTF(file.c_str(), 14.0f, nullptr, GlyphRanges());
  Uint32 id = SDL_GetWindowID(window);
  bool done = false;
  struct Cleanup {
    SDL_Window* window;
    ImGuiContext* context;
    ImGuiContext* previous;
    ~Cleanup() {
      ImGui::SetCurrentContext(context);
      SDL_GL_MakeCurrent(window, g_gl);
      ImGui_ImplOpenGL3_Shutdown();
      ImGui::DestroyContext(context);
      SDL_GL_MakeCurrent(g_contextWindow, g_gl);
      SDL_DestroyWindow(window);
      if (previous) ImGui::SetCurrentContext(previous);
    }
  } cleanup{window, context, previous};
  while (!done) {
    SDL_Event e;
    ImGuiIO& io = ImGui::GetIO();
    bool click = false;
    while (SDL_WaitEventTimeout(&e, 1)) {
      if (e.type == SDL_WINDOWEVENT && e.window.windowID == id && e.window.event == SDL_WINDOWEVENT_CLOSE) done = true;
      // The box is modal: Return, Escape or Space close it whichever window had the keyboard.
      if (e.type == SDL_KEYDOWN &&
          (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_SPACE))
        done = true;
      if (e.type == SDL_MOUSEMOTION && e.motion.windowID == id) io.MousePos = ImVec2(float(e.motion.x), float(e.motion.y));
      if ((e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP) && e.button.windowID == id &&
          e.button.button == SDL_BUTTON_LEFT) {
        io.MousePos = ImVec2(float(e.button.x), float(e.button.y));
        io.MouseDown[0] = e.type == SDL_MOUSEBUTTONDOWN;
        click = true;
      }
      if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_EXPOSED)
        if (Form* f = FormOfWindow(e.window.windowID))
          if (WindowRecord* r = RecordOf(*f)) r->lastPaint = 0;
      if (click) break;  // one button edge a frame, so ImGui sees press and release apart
    }
    // Timers go on ticking while the box is open; other input waits.
    Guarded([] { RunDueTimers(); });
    Paint(false);
    ImGui::SetCurrentContext(context);
    SDL_GL_MakeCurrent(window, g_gl);
    int dw = 0, dh = 0;
    SDL_GL_GetDrawableSize(window, &dw, &dh);
    io.DisplaySize = ImVec2(float(dw), float(dh));
    io.DeltaTime = 1.0f / 60.0f;
    ImGui_ImplOpenGL3_NewFrame();
    ImGui::NewFrame();
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(io.DisplaySize);
    ImGui::Begin("##box", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove);
    if (font) ImGui::PushFont(font);
    ImGui::TextUnformatted(utf8.c_str());
    ImGui::SetCursorPos(ImVec2((io.DisplaySize.x - 80) / 2, io.DisplaySize.y - 40));
    if (ImGui::Button("OK", ImVec2(80, 26))) done = true;
    if (font) ImGui::PopFont();
    ImGui::End();
    ImGui::Render();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, dw, dh);
    glClearColor(0.2f, 0.2f, 0.2f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    SDL_GL_SwapWindow(window);
  }
  return 1;
}

}  // namespace forms::host
