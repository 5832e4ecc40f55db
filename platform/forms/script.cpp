#include "platform/forms/script.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/engine/timing.h"
#include "platform/forms/calls.h"
#include "platform/forms/compose.h"
#include "platform/forms/host.h"
#include "platform/forms/input.h"
#include "platform/forms/numbers.h"
#include "platform/forms/program.h"
#include "platform/forms/winapi.h"
#include "platform/forms/state_reset.h"
#include "platform/os/text1252.h"
#include "platform/os/state_snapshot.h"

namespace forms::script {

namespace {

std::vector<std::string> g_steps;
size_t g_next = 0;
bool g_active = false;
int64_t g_resumeAt = 0;
int64_t g_doneAt = 0;
const plat::StateSnapshot kFirstValues(g_steps, g_next, g_active, g_resumeAt, g_doneAt);
constexpr int64_t kGraceMs = 10000;

struct Point {
  Form* form = nullptr;
  float x = 0, y = 0;  // twips in the form
};

// "Command2", "Picture1(3)", "Form1.Command2", or a form's name (its background).
Point Resolve(const std::string& target, const std::vector<std::string>& args, size_t first) {
  Point p;
  std::string formName, control = target;
  if (size_t dot = target.find('.'); dot != std::string::npos) {
    formName = target.substr(0, dot);
    control = target.substr(dot + 1);
  }
  Form* form = nullptr;
  if (!formName.empty()) {
    form = &GetForm(formName);
  } else {
    for (auto& f : AllForms())
      if (f->Name() == control && f->Loaded()) form = f.get();
    if (form) control.clear();
    if (!form) form = ActiveForm();
  }
  if (!form) Raise(424, "Script: no form for " + target);
  p.form = form;
  bool offset = args.size() >= first + 2;
  float ox = offset ? float(std::atof(args[first].c_str()) * 15) : 0;
  float oy = offset ? float(std::atof(args[first + 1].c_str()) * 15) : 0;
  if (control.empty()) {
    p.x = offset ? ox : 15;
    p.y = offset ? oy : 15;
    return p;
  }
  int index = -1;
  if (size_t paren = control.find('('); paren != std::string::npos) {
    index = std::atoi(control.c_str() + paren + 1);
    control = control.substr(0, paren);
  }
  Control* c = form->Find(control, index);
  if (!c) Raise(424, "Script: no control " + target);
  p.x = AbsoluteLeft(*c) + (offset ? ox : c->width / 2);
  p.y = AbsoluteTop(*c) + (offset ? oy : c->height / 2);
  return p;
}

// Puts the screen pointer there too, so the program's own pointer reads agree; the window
// system's events up to the warp are handled first, so none of them undoes the step.
void PlacePointer(const Point& p) {
  int sx = int(RoundHalfEven(p.form->left / 15)) + int(p.x / 15);
  int sy = int(RoundHalfEven(p.form->top / 15)) + int(p.y / 15);
  test::SetCursor(sx, sy);
  host::WarpPointer(sx, sy);
  host::SettleEvents();
}

int KeyCode(const std::string& name) {
  static const std::pair<const char*, int> names[] = {
      {"Tab", vk::kTab},   {"Return", vk::kReturn}, {"Space", vk::kSpace}, {"Escape", vk::kEscape},
      {"Left", vk::kLeft}, {"Right", vk::kRight},   {"Up", vk::kUp},       {"Down", vk::kDown},
      {"Home", vk::kHome}, {"End", vk::kEnd},       {"Back", vk::kBack},   {"Delete", vk::kDelete},
      {"PageUp", vk::kPrior}, {"PageDown", vk::kNext}};
  for (auto& [n, code] : names)
    if (name == n) return code;
  if (name.size() == 1) return std::toupper(static_cast<unsigned char>(name[0]));
  return 0;
}

void Pointer(const std::string& verb, const Point& p) {
  PlacePointer(p);
  PointerTarget t = RoutePointer(*p.form, p.x, p.y);
  if (verb == "move") PointerMove(*t.form, t.x, t.y, 0, 0);
  if (verb == "down" || verb == "click" || verb == "dblclick") PointerDown(*t.form, t.x, t.y, 1, 0);
  if (verb == "up" || verb == "click" || verb == "dblclick") PointerUp(*t.form, t.x, t.y, 1, 0);
  if (verb == "dblclick") {
    PointerDown(*t.form, t.x, t.y, 1, 0);
    PointerUp(*t.form, t.x, t.y, 1, 0);
  }
}

void Execute(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  if (words.empty()) return;
  const std::string& verb = words[0];
  RecordCall("Script " + plat::FromUtf8(line));
  if (verb == "wait") {
    g_resumeAt = eng::TimerMs() + (words.size() > 1 ? std::atoll(words[1].c_str()) : 0);
  } else if (verb == "move" || verb == "down" || verb == "up" || verb == "click" || verb == "dblclick") {
    if (words.size() < 2) return;
    Pointer(verb, Resolve(words[1], words, 2));
  } else if (verb == "key") {
    Form* f = ActiveForm();
    std::string name = words.size() > 1 ? words[1] : "";
    int shift = 0;
    if (name.rfind("Shift+", 0) == 0) {
      shift = 1;
      name.erase(0, 6);
    }
    int code = KeyCode(name);
    if (f && code) {
      KeyDown(*f, code, shift);
      if (f->Loaded()) KeyUp(*f, code, shift);
    }
  } else if (verb == "type") {
    std::string text = line.substr(line.find("type") + 5);
    if (Form* f = ActiveForm()) TypeText(*f, plat::FromUtf8(text));
  } else if (verb == "pointer") {
    if (words.size() >= 3) {
      int x = std::atoi(words[1].c_str()), y = std::atoi(words[2].c_str());
      test::SetCursor(x, y);
      host::WarpPointer(x, y);
      host::SettleEvents();
    }
  } else if (verb == "close") {
    // As the window system asks it: the named form, or the active one.
    Form* f = words.size() > 1 ? &GetForm(words[1]) : ActiveForm();
    if (f) CloseRequested(*f);
  } else if (verb == "screenshot") {
    if (words.size() >= 2 && ActiveForm()) host::Screenshot(*ActiveForm(), words[1]);
  } else {
    RecordCall("Script: unknown step " + verb);
  }
}

}  // namespace

bool Start() {
  const char* path = std::getenv("ORVEX_FORMS_SCRIPT");
  if (!path || !*path) return false;
  std::ifstream in(path);
  if (!in) {
    RecordCall(std::string("Script: cannot read ") + path);
    return false;
  }
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    size_t hash = line.find('#');
    if (hash != std::string::npos) line.erase(hash);
    if (line.find_first_not_of(" \t") != std::string::npos) g_steps.push_back(line);
  }
  g_active = true;
  return true;
}

bool Active() { return g_active; }

void Step() {
  if (!g_active || !ActiveForm()) return;
  int64_t now = eng::TimerMs();
  if (now < g_resumeAt) return;
  if (g_next < g_steps.size()) {
    Execute(g_steps[g_next++]);
    if (g_next == g_steps.size()) g_doneAt = eng::TimerMs();
    return;
  }
  if (g_doneAt == 0) g_doneAt = now;
  if (now - g_doneAt > kGraceMs) {
    RecordCall("Script done, the program did not end");
    End(3);
  }
}

}  // namespace forms::script

namespace forms {
void ResetScript() { script::kFirstValues.Restore(); }
}  // namespace forms
