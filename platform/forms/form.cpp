#include "platform/forms/form.h"

#include <algorithm>
#include <string>

#include "platform/forms/calls.h"
#include "platform/forms/host.h"
#include "platform/forms/program.h"
#include "platform/forms/state_reset.h"

namespace {
std::vector<std::unique_ptr<forms::Control>> g_retired;
constexpr int32_t kFirstWindow = 0x10010;
int32_t g_nextWindow = kFirstWindow;
}  // namespace

namespace forms {

Form::Form(std::string name, std::function<void(Form&)> design)
    : name_(std::move(name)), design_(std::move(design)) {}

Form::~Form() = default;

Control* Form::Find(std::string_view name, int index) {
  EnsureLoaded();
  for (auto& c : controls_)
    if (c->Index() == index && c->Name() == name) return c.get();
  return nullptr;
}

std::vector<Control*> Form::Children(const Control* container) const {
  std::vector<Control*> list;
  for (auto& c : controls_)
    if (c->Container() == container) list.push_back(c.get());
  return list;
}

void Form::On(std::string_view control, EventKind kind, Handler handler) {
  handlers_[{std::string(control), kind}] = std::move(handler);
}

bool Form::HasHandler(std::string_view control, EventKind kind) const {
  return handlers_.count({std::string(control), kind}) != 0;
}

bool Form::RaiseEvent(EventKind kind, Control* control, Event& event) {
  auto it = handlers_.find({control ? control->Name() : name_, kind});
  if (it == handlers_.end()) return false;
  event.form = this;
  event.control = control;
  event.index = control ? control->Index() : -1;
  event.kind = kind;
  Handler handler = it->second;  // the handler may replace itself
  handler(event);
  return true;
}

bool Form::RaiseEvent(EventKind kind) {
  Event event;
  return RaiseEvent(kind, nullptr, event);
}

void Form::EnsureLoaded() {
  if (loaded_ || loading_) return;
  loading_ = true;
  static_cast<FormProperties&>(*this) = FormProperties{};
  window = WindowState{};
  focus_ = nullptr;
  visible_ = false;
  if (design_) design_(*this);
  if (centred) Centre();
  loaded_ = true;
  loading_ = false;
  RecordCall("Load " + name_);
  RaiseEvent(EventKind::Load);
}

// Over the simulator's window when the simulator started this program (it may lie anywhere
// on a larger screen), else over the screen; kept on the screen either way.
void Form::Centre() {
  float tx = float(TwipsPerPixelX()), ty = float(TwipsPerPixelY());
  float screenW = float(ScreenWidthPixels()) * tx, screenH = float(ScreenHeightPixels()) * ty;
  int x = 0, y = 0, w = 0, h = 0;
  if (host::SimulatorWindow(x, y, w, h)) {
    RecordCall("Centred " + name_ + " over the simulator's window " + std::to_string(x) + " " + std::to_string(y) + " " +
               std::to_string(w) + " " + std::to_string(h));
    left = float(x) * tx + (float(w) * tx - width) / 2;
    top = float(y) * ty + (float(h) * ty - height) / 2;
    left = std::max(0.0f, std::min(left, screenW - width));
    top = std::max(0.0f, std::min(top, screenH - height));
    return;
  }
  left = (screenW - width) / 2;
  top = (screenH - height) / 2;
}

void Form::Show() {
  EnsureLoaded();
  if (!loaded_) return;
  if (!visible_) {
    visible_ = true;
    RecordCall("Show " + name_);
    host::Update(*this);
  }
  ActivateForm(*this);
}

void Form::Hide() {
  if (!visible_) return;
  visible_ = false;
  RecordCall("Hide " + name_);
  host::Update(*this);
  FormWentAway(*this);
}

void Form::SetVisible(bool visible) {
  if (visible)
    Show();
  else
    Hide();
}

void Form::ShownByWindowCall(bool visible) {
  if (visible_ == visible) return;
  visible_ = visible;
  host::Update(*this);
  if (!visible) FormWentAway(*this);
}

void Form::Unload() {
  if (!loaded_) return;
  RaiseEvent(EventKind::Unload);
  if (!loaded_) return;  // the handler unloaded it already
  RecordCall("Unload " + name_);
  host::DestroyWindow(*this);
  loaded_ = false;
  visible_ = false;
  focus_ = nullptr;
  for (auto& c : controls_) g_retired.push_back(std::move(c));
  controls_.clear();
  window = WindowState{};
  FormWentAway(*this);
}

int32_t Form::hWnd() {
  EnsureLoaded();
  if (window.hwnd == 0) {
    window.hwnd = NewWindowHandle();
    host::EnsureWindow(*this);
  }
  return window.hwnd;
}

void Form::ControlLostUse(Control& control) {
  for (Control* c = focus_; c; c = c->Container()) {
    if (c != &control) continue;
    Control* lost = focus_;
    focus_ = nullptr;
    lost->RaiseEvent(EventKind::LostFocus);
    return;
  }
}

void Form::FreeRetiredControls() { g_retired.clear(); }

}  // namespace forms

namespace forms {
int32_t NewWindowHandle() { return g_nextWindow++; }
void ResetFormWindows() {
  g_retired.clear();
  g_nextWindow = kFirstWindow;
}
}  // namespace forms
