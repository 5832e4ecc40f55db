/*
 * Turns raw pointer, key and text input into the events and value changes of forms and their
 * controls. A press fixes its target in g_press, and moves and the release go to that target until
 * the button comes up; other moves are hit-tested afresh and feed the tool tip's rest state.
 * Clicks leave a record in g_lastClick so that the next press can tell whether it is a double one.
 * Focus changes from the mouse, Tab and SetFocus all pass through MoveFocus, whose Validate step
 * may refuse them. Handlers can unload the form or shift the focus, so the state is checked again
 * after events.
 */
#include "platform/forms/input.h"

#include <algorithm>

#include "platform/engine/timing.h"
#include "platform/forms/layout.h"
#include "platform/forms/program.h"
#include "platform/forms/state_reset.h"
#include "platform/os/state_snapshot.h"

namespace {

using forms::Control;
using forms::ControlKind;
using forms::EventKind;
using forms::Form;

// The press in progress: the control that took the button (the form when null) keeps the
// pointer's events until the button is released.
struct Press {
  Form* form = nullptr;
  Control* target = nullptr;
  int button = 0;
  bool swallowed = false;  // a cancelled validation swallows the click that caused it
  bool doubled = false;
  bool selecting = false;  // the press put a text box's caret: moving drags its selection
};
Press g_press;

struct LastClick {
  Form* form = nullptr;
  Control* target = nullptr;
  int64_t time = 0;
  bool valid = false;
};
LastClick g_lastClick;

// Where the pointer rests for a tool tip.
struct Rest {
  Form* form = nullptr;
  Control* control = nullptr;  // the control taking the pointer's events; null for the form
  int64_t since = 0;           // when the pointer came to rest there
  float x = 0, y = 0;          // twips in the form
  bool shown = false;
  bool dismissed = false;      // a press or a key hid the tip until the pointer leaves the control
};
Rest g_rest;
// Names all three pieces of pointer state that ResetPointerInput puts back; a new static of this
// kind must be added here to be reset with them.
const plat::StateSnapshot kFirstValues(g_press, g_lastClick, g_rest);

void PointerRests(Form& form, Control* target, float x, float y) {
  // A change of control or form starts a new rest and clears dismissed, so a tip hidden by a press
  // can come back only after the pointer has been elsewhere.
  if (g_rest.form != &form || g_rest.control != target) {
    g_rest = Rest{&form, target, eng::TimerMs(), x, y, false, false};
  } else if (!g_rest.shown && (x != g_rest.x || y != g_rest.y)) {
    // Movement inside the control restarts the delay until the tip is out; after that the place is
    // frozen and the tip does not follow the pointer.
    g_rest.since = eng::TimerMs();
    g_rest.x = x;
    g_rest.y = y;
  }
}

// Whether the control still stands in a shown form of the program.
bool StillShown(const Form* form, const Control* control) {
  // The pointers passed in may be stale, so they are only compared with the live forms and
  // controls, never followed.
  for (const auto& f : forms::AllForms()) {
    if (f.get() != form) continue;
    if (!f->Loaded() || !f->Visible()) return false;
    for (const auto& c : f->Controls())
      if (c.get() == control) return c->EffectivelyVisible();
  }
  return false;
}

bool TakesInput(const Control& c) {
  return c.Kind() != ControlKind::Timer && c.Kind() != ControlKind::Line && c.Kind() != ControlKind::RichTextBox;
}

bool Contains(const Control& c, float x, float y) {
  float l = forms::AbsoluteLeft(c), t = forms::AbsoluteTop(c);
  // Half-open edges: a control at 100 with width 50 takes 100 up to but not including 150, so of
  // two touching controls just one is hit.
  return x >= l && x < l + c.width && y >= t && y < t + c.height;
}

// Walks the children from last to first, so the later of two overlapping controls wins. Frames and
// picture boxes are searched inside first and stand for themselves when no child is hit. A child
// outside its container's rectangle is not reached, as the container must contain the point too.
// Coordinates stay relative to the form at every depth.
Control* HitIn(Form& form, const Control* container, float x, float y) {
  std::vector<Control*> children = form.Children(container);
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    Control* c = *it;
    if (!c->Visible() || !TakesInput(*c) || !Contains(*c, x, y)) continue;
    if (c->Kind() == ControlKind::Frame || c->Kind() == ControlKind::PictureBox) {
      if (Control* inner = HitIn(form, c, x, y)) return inner;
    }
    return c;
  }
  return nullptr;
}

// Buttons and check boxes have no double click: a quick second press is a second Click.
bool HasDoubleClick(const Control* c) {
  return !c || (c->Kind() != ControlKind::CommandButton && c->Kind() != ControlKind::CheckBox);
}

// Events carry coordinates relative to their target: x 500 on a control whose absolute left is 300
// arrives as 200. With no target the form gets them unchanged.
void RaiseMouse(Form& form, Control* target, EventKind kind, int button, int shift, float x, float y) {
  forms::Event e;
  e.button = button;
  e.shift = shift;
  e.x = target ? x - forms::AbsoluteLeft(*target) : x;
  e.y = target ? y - forms::AbsoluteTop(*target) : y;
  if (target)
    target->RaiseEvent(kind, e);
  else
    form.RaiseEvent(kind, nullptr, e);
}

// The click's own action: a check box toggles, an option is selected, the rest raise Click.
void ClickAction(Form& form, Control* target, float y) {
  if (!target) {
    form.RaiseEvent(EventKind::Click);
    return;
  }
  switch (target->Kind()) {
    case ControlKind::CheckBox: {
      auto* box = static_cast<forms::CheckBox*>(target);
      // Any value other than 1 becomes 1, so a third state leads to checked, not unchecked.
      box->SetValue(box->Value() == 1 ? 0 : 1);
      break;
    }
    case ControlKind::OptionButton:
      static_cast<forms::OptionButton*>(target)->SetValue(true);
      break;
    case ControlKind::ComboBox: {
      auto* combo = static_cast<forms::ComboBox*>(target);
      int row = forms::layout::ComboRowAt(*combo, y - forms::AbsoluteTop(*combo));
      if (row >= 0) combo->SetListIndex(row);
      break;
    }
    case ControlKind::Slider:
      // The press and the drag have already set the slider's value, so the release adds nothing.
      break;
    default:
      target->RaiseEvent(EventKind::Click);
  }
}

Control* NextInTabOrder(Form& form, Control* from, bool backwards) {
  std::vector<Control*> order;
  for (auto& c : form.Controls())
    if (c->tabStop && c->CanFocus()) order.push_back(c.get());
  if (order.empty()) return nullptr;
  // The stable sort keeps controls with equal tabIndex in the form's own order.
  std::stable_sort(order.begin(), order.end(), [](Control* a, Control* b) { return a->tabIndex < b->tabIndex; });
  auto it = std::find(order.begin(), order.end(), from);
  // With no active control, or one that is not a tab stop, Tab starts at the first stop and
  // Shift+Tab at the last.
  if (it == order.end()) return backwards ? order.back() : order.front();
  size_t i = size_t(it - order.begin());
  size_t n = order.size();
  // Adding n before subtracting keeps the unsigned index from wrapping below zero: with 3 stops,
  // going back from 0 gives (0 + 3 - 1) % 3 = 2.
  return order[backwards ? (i + n - 1) % n : (i + 1) % n];
}

}  // namespace

namespace forms {

// Adds up the offsets of the control and its containers: left 100 in a frame at 300 gives 400.
float AbsoluteLeft(const Control& control) {
  float x = 0;
  for (const Control* c = &control; c; c = c->Container()) x += c->left;
  return x;
}

float AbsoluteTop(const Control& control) {
  float y = 0;
  for (const Control* c = &control; c; c = c->Container()) y += c->top;
  return y;
}

Control* HitTest(Form& form, float x, float y) {
  if (!form.Loaded()) return nullptr;
  return HitIn(form, nullptr, x, y);
}

// A disabled control passes its events to the nearest enabled container; null means that the form
// itself takes them.
Control* EventTarget(Control* hit) {
  while (hit && !hit->EffectivelyEnabled()) hit = hit->Container();
  return hit;
}

void PointerMove(Form& form, float x, float y, int buttons, int shift) {
  if (!form.Loaded()) return;
  Control* target;
  if (g_press.form == &form) {
    if (g_press.swallowed) return;
    target = g_press.target;
    // The pressed flag drops while the pointer is dragged off the button and returns when it comes
    // back.
    if (target && target->Kind() == ControlKind::CommandButton)
      static_cast<CommandButton*>(target)->pressed = EventTarget(HitTest(form, x, y)) == target;
    if (target && target->Kind() == ControlKind::Slider) {
      auto* slider = static_cast<Slider*>(target);
      slider->SetValue(layout::SliderValueAt(*slider, x - AbsoluteLeft(*slider)));
    }
    // selecting is set only when the target is a TextBox, which the cast relies on.
    if (g_press.selecting && (buttons & 1)) {
      auto* box = static_cast<TextBox*>(target);
      box->MoveCaret(layout::TextBoxCaretAt(*box, x - AbsoluteLeft(*box)), true);
    }
  } else {
    target = EventTarget(HitTest(form, x, y));
    PointerRests(form, target, x, y);
  }
  RaiseMouse(form, target, EventKind::MouseMove, buttons, shift, x, y);
}

void PointerDown(Form& form, float x, float y, int button, int shift) {
  if (!form.Loaded()) return;
  if (ActiveForm() != &form && form.Visible()) ActivateForm(form);
  Control* target = EventTarget(HitTest(form, x, y));
  // Recorded before the focus moves and MouseDown is raised, so that code run by those handlers
  // already finds the press in place.
  g_press = Press{&form, target, button, false, false};
  g_rest.dismissed = true;
  int64_t now = eng::TimerMs();
  // The time runs from the release of the previous click to this press, and both must fall on the
  // same target.
  g_press.doubled = g_lastClick.valid && g_lastClick.form == &form && g_lastClick.target == target &&
                    now - g_lastClick.time <= kDoubleClickMs && HasDoubleClick(target);
  // MoveFocus fails only when Validate is cancelled. The press then raises no MouseDown, and its
  // moves and release are dropped as well.
  if (target && target->CanFocus() && form.ActiveControl() != target && !MoveFocus(form, target)) {
    g_press.swallowed = true;
    return;
  }
  // The focus handlers may have unloaded the form.
  if (!form.Loaded()) return;
  RaiseMouse(form, target, EventKind::MouseDown, button, shift, x, y);
  if (target && target->Kind() == ControlKind::CommandButton) static_cast<CommandButton*>(target)->pressed = true;
  if (target && target->Kind() == ControlKind::Slider) {
    auto* slider = static_cast<Slider*>(target);
    slider->SetValue(layout::SliderValueAt(*slider, x - AbsoluteLeft(*slider)));
  }
  // A calendar picks the day under the press, a neighbouring month's too.
  if (target && target->Kind() == ControlKind::MonthView && button == 1) {
    auto* calendar = static_cast<MonthView*>(target);
    if (auto day = layout::MonthViewDateAt(*calendar, x - AbsoluteLeft(*calendar), y - AbsoluteTop(*calendar)))
      calendar->Pick(*day);
  }
  // The press puts the caret where it falls, as an edit control does after its focus
  // handler ran: the selection GotFocus made gives way to it. A double press selects the
  // word there; Shift extends the selection.
  if (target && target->Kind() == ControlKind::TextBox && button == 1 && form.Loaded() &&
      form.ActiveControl() == target && g_press.target == target) {
    auto* box = static_cast<TextBox*>(target);
    int at = layout::TextBoxCaretAt(*box, x - AbsoluteLeft(*box));
    // A double press leaves selecting off, so a small move before the release does not disturb the
    // selected word.
    if (g_press.doubled) {
      box->SelectWordAt(at);
    } else {
      box->MoveCaret(at, (shift & 1) != 0);
      g_press.selecting = true;
    }
  }
}

void PointerUp(Form& form, float x, float y, int button, int shift) {
  if (g_press.form != &form) return;
  Press press = g_press;
  // Cleared before any event is raised, so a handler that starts new input does not meet the old
  // press.
  g_press = Press{};
  if (press.swallowed || !form.Loaded()) return;
  Control* target = press.target;
  if (target && target->Kind() == ControlKind::CommandButton) static_cast<CommandButton*>(target)->pressed = false;
  RaiseMouse(form, target, EventKind::MouseUp, button, shift, x, y);
  if (!form.Loaded() || button != 1) return;
  // MouseUp goes to the pressed control wherever the button is released, but a click needs the
  // release over that same target.
  if (EventTarget(HitTest(form, x, y)) != target) return;
  if (press.doubled) {
    // Forgetting the click makes the next press a first one: four quick presses give Click,
    // DblClick, Click, DblClick.
    g_lastClick.valid = false;
    if (target)
      target->RaiseEvent(EventKind::DblClick);
    else
      form.RaiseEvent(EventKind::DblClick);
    return;
  }
  g_lastClick = LastClick{&form, target, eng::TimerMs(), true};
  if (target && !target->EffectivelyEnabled()) return;
  ClickAction(form, target, y);
}

void KeyDown(Form& form, int keyCode, int shift) {
  if (!form.Loaded()) return;
  g_rest.dismissed = true;
  Control* c = form.ActiveControl();
  // Tab comes before the test for an active control, so it can also give a form its first focus.
  if (keyCode == vk::kTab) {
    if (Control* next = NextInTabOrder(form, c, (shift & 1) != 0)) MoveFocus(form, next);
    return;
  }
  if (!c) return;
  switch (c->Kind()) {
    case ControlKind::CommandButton:
      if (keyCode == vk::kSpace || keyCode == vk::kReturn) c->RaiseEvent(EventKind::Click);
      break;
    case ControlKind::CheckBox:
      if (keyCode == vk::kSpace) {
        auto* box = static_cast<CheckBox*>(c);
        box->SetValue(box->Value() == 1 ? 0 : 1);
      }
      break;
    case ControlKind::OptionButton:
      if (keyCode == vk::kSpace) static_cast<OptionButton*>(c)->SetValue(true);
      break;
    case ControlKind::TextBox: {
      auto* box = static_cast<TextBox*>(c);
      int end = int(box->Text().size());
      if (keyCode == vk::kBack) box->Backspace();
      if (keyCode == vk::kDelete) box->DeleteForward();
      if (shift & 1) {
        // Shift moves the caret's end of the selection; the other end stays.
        if (keyCode == vk::kLeft) box->MoveCaret(box->Caret() - 1, true);
        if (keyCode == vk::kRight) box->MoveCaret(box->Caret() + 1, true);
        if (keyCode == vk::kHome) box->MoveCaret(0, true);
        if (keyCode == vk::kEnd) box->MoveCaret(end, true);
        break;
      }
      // Plain arrows count from the selection's ends: with SelStart 4 and SelLength 3, Left asks
      // for 3 and Right for 8.
      if (keyCode == vk::kLeft) box->SetSelStart(box->SelStart() - 1);
      if (keyCode == vk::kRight) box->SetSelStart(box->SelStart() + box->SelLength() + 1);
      if (keyCode == vk::kHome) box->SetSelStart(0);
      if (keyCode == vk::kEnd) box->SetSelStart(end);
      break;
    }
    case ControlKind::ComboBox: {
      auto* combo = static_cast<ComboBox*>(c);
      // The arrows stop at the ends of the list: with 3 rows, Down on index 2 does nothing.
      if (keyCode == vk::kDown && combo->ListIndex() + 1 < combo->ListCount()) combo->SetListIndex(combo->ListIndex() + 1);
      if (keyCode == vk::kUp && combo->ListIndex() > 0) combo->SetListIndex(combo->ListIndex() - 1);
      break;
    }
    case ControlKind::MonthView:
      static_cast<MonthView*>(c)->PickByKey(keyCode);
      break;
    case ControlKind::Slider: {
      auto* slider = static_cast<Slider*>(c);
      if (keyCode == vk::kLeft && slider->Value() > slider->min) slider->SetValue(slider->Value() - 1);
      if (keyCode == vk::kRight && slider->Value() < slider->max) slider->SetValue(slider->Value() + 1);
      break;
    }
    default:
      break;
  }
}

void KeyUp(Form& form, int keyCode, int shift) {
  if (!form.Loaded()) return;
  Control* c = form.ActiveControl();
  if (!c) return;
  Event e;
  e.keyCode = keyCode;
  e.shift = shift;
  c->RaiseEvent(EventKind::KeyUp, e);
}

void TypeText(Form& form, std::string_view cp1252) {
  if (!form.Loaded()) return;
  Control* c = form.ActiveControl();
  if (c && c->Kind() == ControlKind::TextBox) static_cast<TextBox*>(c)->Type(cp1252);
}

// The order is Validate, the switch, LostFocus, GotFocus. Validate runs on the control being left,
// but it is the new target's causesValidation that decides whether it runs. False means that the
// focus stayed where it was.
bool MoveFocus(Form& form, Control* target) {
  Control* old = form.ActiveControl();
  if (old == target) return true;
  if (old && target && target->causesValidation) {
    Event e;
    old->RaiseEvent(EventKind::Validate, e);
    if (e.cancel) return false;
  }
  form.SetActiveControl(target);
  if (old) old->RaiseEvent(EventKind::LostFocus);
  // A LostFocus handler may have sent the focus elsewhere; the target then gets no GotFocus.
  if (target && form.ActiveControl() == target) target->RaiseEvent(EventKind::GotFocus);
  return true;
}

void SetFocus(Control& control) {
  // A control that cannot take the focus is an error, while a cancelled Validate just leaves the
  // focus in place.
  if (!control.CanFocus()) Raise(err::kInvalidCall);
  MoveFocus(control.Owner(), &control);
}

void PointerLeft(Form& form) {
  // A leave from one form must not wipe a rest already begun on another.
  if (g_rest.form == &form) g_rest = Rest{};
}

std::optional<ToolTipView> ShownToolTip() {
  // StillShown has to pass before the control is read below, since it may be gone by now.
  if (!g_rest.control || g_rest.dismissed || !StillShown(g_rest.form, g_rest.control)) return std::nullopt;
  if (g_rest.control->toolTipText.empty()) return std::nullopt;
  if (!g_rest.shown && eng::TimerMs() - g_rest.since < kToolTipDelayMs) return std::nullopt;
  // Once set, the delay is not tested again and PointerRests keeps the tip's place.
  g_rest.shown = true;
  return ToolTipView{g_rest.form, g_rest.control->toolTipText, g_rest.x, g_rest.y};
}

void CloseRequested(Form& form) {
  if (!form.Loaded()) return;
  // A true result from QueryUnload keeps the form open. The event is raised for a form without a
  // border too, though only a bordered one is unloaded here.
  if (form.RaiseEvent(EventKind::QueryUnload)) return;
  if (form.bordered) form.Unload();
}

}  // namespace forms

namespace forms {
void ResetPointerInput() { kFirstValues.Restore(); }
}  // namespace forms
