// A form: its design properties, its controls (creation order is the drawing order, the
// last on top), its handlers and its life: Load on the first Show or the first reference
// to a control, Unload back to the design state.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/forms/controls.h"
#include "platform/forms/errors.h"

namespace forms {

// The properties a form's design sets; every load starts from these defaults.
struct FormProperties {
  float left = 0, top = 0;           // twips on the screen
  float width = 4800, height = 3600; // twips; borderless forms: inner size = outer size
  std::string caption;               // the window title (Windows-1252)
  uint32_t backColor = kButtonFace;
  bool centred = true;               // placed at the centre of the screen (or the simulator's window) when loaded
  bool bordered = false;             // a caption bar and a close box
  bool showInTaskbar = true;
  Picture picture;                   // background, drawn at the top left
  Picture icon;                      // the window's icon, given to the window system
  Font font;
};

// What the window calls have asked of the form's window; the host follows it.
struct WindowState {
  int32_t hwnd = 0;
  int32_t exStyle = 0;        // GWL_EXSTYLE as written
  bool layered = false;
  uint32_t colourKey = 0;     // COLORREF
  uint8_t alpha = 255;
  uint8_t layeredFlags = 0;   // 1 colour key, 2 alpha
  bool opacityApplied = false;  // the window system honoured the alpha
  bool topMost = false;
  int64_t zOrder = 0;         // higher is nearer the viewer within its band
  bool placed = false;        // SetWindowPos gave a pixel rectangle
  int x = 0, y = 0, cx = 0, cy = 0;
};

class Form : public FormProperties {
 public:
  Form(std::string name, std::function<void(Form&)> design);
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;
  ~Form();

  const std::string& Name() const { return name_; }

  // ---- Design: called from the design function ----
  template <class T>
  T& Add(std::string name, int index = -1, Control* container = nullptr) {
    auto control = std::make_unique<T>(*this, std::move(name), index, container);
    T& ref = *control;
    ref.tabIndex = int(controls_.size());
    controls_.push_back(std::move(control));
    return ref;
  }

  // ---- Controls; a reference loads the form (hidden) when it is not loaded ----
  Control* Find(std::string_view name, int index = -1);
  // Error 340 when there is no such control of that kind.
  template <class T>
  T& Get(std::string_view name, int index = -1) {
    T* c = dynamic_cast<T*>(Find(name, index));
    if (!c) Raise(340, "Control array element '" + std::string(name) + "' doesn't exist");
    return *c;
  }
  const std::vector<std::unique_ptr<Control>>& Controls() const { return controls_; }
  std::vector<Control*> Children(const Control* container) const;

  // ---- Handlers, kept across loads; form events use the form's own name ----
  void On(std::string_view control, EventKind kind, Handler handler);
  bool HasHandler(std::string_view control, EventKind kind) const;
  bool RaiseEvent(EventKind kind, Control* control, Event& event);
  bool RaiseEvent(EventKind kind);

  // ---- Life ----
  bool Loaded() const { return loaded_; }
  void EnsureLoaded();
  // Loads when needed, makes the form visible and activates it.
  void Show();
  void Hide();
  // Raises Unload, closes the window and returns the form to its design state.
  void Unload();
  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  // SetWindowPos showing or hiding the window: the form's visibility follows without an
  // activation.
  void ShownByWindowCall(bool visible);
  // The window handle, made on first use (a window is created when a host runs).
  int32_t hWnd();
  WindowState window;

  // ---- Focus ----
  Control* ActiveControl() const { return focus_; }
  void SetActiveControl(Control* control) { focus_ = control; }

  // ---- Geometry in twips ----
  float ScaleWidth() const { return width; }
  float ScaleHeight() const { return height; }

  // The centred place of a load, twips.
  void Centre();
  // Called by controls when they are hidden or disabled.
  void ControlLostUse(Control& control);
  // Controls of unloaded forms are kept until no handler can still be using them.
  static void FreeRetiredControls();

 private:
  std::string name_;
  std::function<void(Form&)> design_;
  std::vector<std::unique_ptr<Control>> controls_;
  std::map<std::pair<std::string, EventKind>, Handler> handlers_;
  bool loaded_ = false;
  bool loading_ = false;
  bool visible_ = false;
  Control* focus_ = nullptr;
};

}  // namespace forms
