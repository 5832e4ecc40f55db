/*
 * Holds the behaviour behind the controls' properties: visibility and enabling through containers,
 * values, text editing, lists and timers. Setters store the new state before they notify the form
 * or raise an event, because handlers run nested inside the setter and may read the control or
 * change it again. Events go through Control::RaiseEvent, which stamps the control's identity on
 * them and hands them to the owning form. In a text box, typing and deleting all end in
 * SetSelText, which replaces the selection.
 */
#include "platform/forms/controls.h"

#include <algorithm>
#include <cstdlib>

#include "platform/engine/timing.h"
#include "platform/forms/form.h"
#include "platform/forms/layout.h"

namespace forms {

// ---- Control ----

Control::Control(Form& form, ControlKind kind, std::string name, int index, Control* container)
    : form_(&form), kind_(kind), name_(std::move(name)), index_(index), container_(container) {}

void Control::SetVisible(bool visible) {
  if (visible_ == visible) return;
  visible_ = visible;
  // Told only on hiding, and after the flag has changed, so the form already sees the control as
  // unusable.
  if (!visible) form_->ControlLostUse(*this);
}

void Control::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (!enabled) form_->ControlLostUse(*this);
}

bool Control::EffectivelyVisible() const {
  for (const Control* c = this; c; c = c->container_)
    if (!c->visible_) return false;
  return true;
}

bool Control::EffectivelyEnabled() const {
  for (const Control* c = this; c; c = c->container_)
    if (!c->enabled_) return false;
  return true;
}

bool Control::CanFocus() const {
  switch (kind_) {
    case ControlKind::CommandButton:
    case ControlKind::CheckBox:
    case ControlKind::OptionButton:
    case ControlKind::Slider:
    case ControlKind::TextBox:
    case ControlKind::ComboBox:
    case ControlKind::MonthView:
      return EffectivelyVisible() && EffectivelyEnabled() && form_->Loaded();
    default:
      return false;
  }
}

// Overwrites the identity fields of the event; mouse, key and cancel fields stay as the caller set
// them, and a handler's changes come back through the reference.
bool Control::RaiseEvent(EventKind kind, Event& event) {
  event.form = form_;
  event.control = this;
  event.index = index_;
  event.kind = kind;
  return form_->RaiseEvent(kind, this, event);
}

bool Control::RaiseEvent(EventKind kind) {
  Event event;
  return RaiseEvent(kind, event);
}

// ---- Pictures ----

void PictureBox::SetPicture(Picture picture) {
  picture_ = std::move(picture);
  // Pixels become twips at 15 each, so a picture 100 pixels wide makes the box 1500. An empty
  // picture leaves the size alone.
  if (autoSize && picture_) {
    width = float(picture_->width * 15);
    height = float(picture_->height * 15);
  }
}

void PictureBox::Print(std::string text) {
  printed_.push_back({std::move(text), currentX, currentY, font, foreColor});
  currentX = 0;
  currentY += layout::RowTwips(font);
}

void PictureBox::Cls() {
  printed_.clear();
  currentX = currentY = 0;
}

void CommandButton::SetPicture(Picture picture) {
  picture_ = std::move(picture);
  ++assignments_;
}

// ---- Values ----

void CheckBox::SetValue(int value) {
  if (value == value_) return;
  value_ = value;
  RaiseEvent(EventKind::Click);
}

void OptionButton::SetValue(bool value) {
  if (value == value_) return;
  value_ = value;
  if (!value) return;
  for (Control* sibling : form_->Children(container_)) {
    if (sibling == this || sibling->Kind() != ControlKind::OptionButton) continue;
    // Written directly instead of through SetValue, and before Click, so the handler finds the
    // other options already cleared.
    static_cast<OptionButton*>(sibling)->value_ = false;
  }
  RaiseEvent(EventKind::Click);
}

void Slider::SetValue(int value) {
  // The limits may be given in either order: min 10 and max 0 still accept 0 to 10.
  if (value < std::min(min, max) || value > std::max(min, max)) forms::Raise(err::kInvalidProperty);
  value_ = value;
}

// ---- TextBox ----

void TextBox::SetText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  selStart_ = std::min(selStart_, int(text_.size()));
  selLength_ = 0;
  caretAtStart_ = false;
  Control::RaiseEvent(EventKind::Change);
}

void TextBox::SetSelStart(int start) {
  selStart_ = std::clamp(start, 0, int(text_.size()));
  selLength_ = 0;
  caretAtStart_ = false;
  if (multiLine) {
    int caretLine = 0;
    for (int i = 0; i < selStart_; ++i)
      if (text_[size_t(i)] == '\n' || (text_[size_t(i)] == '\r' && (size_t(i) + 1 >= text_.size() || text_[size_t(i) + 1] != '\n')))
        ++caretLine;
    firstLine_ = std::min(firstLine_, caretLine);
  }
}

int TextBox::LineCount() const {
  int lines = 1;
  for (size_t i = 0; i < text_.size(); ++i)
    if (text_[i] == '\n' || (text_[i] == '\r' && (i + 1 >= text_.size() || text_[i + 1] != '\n'))) ++lines;
  return lines;
}

void TextBox::ScrollTo(int line) { firstLine_ = std::clamp(line, 0, LineCount() - 1); }

int32_t TextBox::hWnd() {
  if (hwnd_ == 0) hwnd_ = NewWindowHandle();
  return hwnd_;
}

void TextBox::SetSelLength(int length) {
  selLength_ = std::clamp(length, 0, int(text_.size()) - selStart_);
  caretAtStart_ = false;
}

void TextBox::MoveCaret(int at, bool extend) {
  at = std::clamp(at, 0, int(text_.size()));
  // The anchor is the end opposite the caret. With 2 to 5 selected and the caret at 5, extending
  // to 0 selects 0 to 2; extending then to 4 turns about the same anchor and selects 2 to 4.
  int anchor = caretAtStart_ ? selStart_ + selLength_ : selStart_;
  if (!extend) anchor = at;
  selStart_ = std::min(anchor, at);
  selLength_ = std::abs(at - anchor);
  caretAtStart_ = at < anchor;
}

void TextBox::SelectWordAt(int at) {
  auto blank = [](char c) { return c == ' ' || c == '\t'; };
  int start = std::clamp(at, 0, int(text_.size())), end = start;
  while (start > 0 && !blank(text_[size_t(start - 1)])) --start;
  while (end < int(text_.size()) && !blank(text_[size_t(end)])) ++end;
  selStart_ = start;
  selLength_ = end - start;
  caretAtStart_ = false;
}

std::string TextBox::SelText() const { return text_.substr(size_t(selStart_), size_t(selLength_)); }

// The caret is in place before Change is raised, so a handler that selects the text keeps
// its selection.
void TextBox::SetSelText(std::string_view text) {
  std::string next = text_;
  next.replace(size_t(selStart_), size_t(selLength_), text);
  int caret = selStart_ + int(text.size());
  // Replacing a selection with identical text still moves the caret but raises no Change.
  bool changed = next != text_;
  text_ = std::move(next);
  selStart_ = std::min(caret, int(text_.size()));
  selLength_ = 0;
  caretAtStart_ = false;
  if (changed) Control::RaiseEvent(EventKind::Change);
}

void TextBox::Type(std::string_view cp1252) {
  if (locked || cp1252.empty()) return;
  std::string_view add = cp1252;
  if (maxLength > 0) {
    // The selected bytes are about to go, so they count as free: with maxLength 5 and 5 bytes of
    // which 2 are selected, 2 more fit. Longer input is cut to the room left.
    int room = maxLength - (int(text_.size()) - selLength_);
    if (room <= 0) return;
    if (int(add.size()) > room) add = add.substr(0, size_t(room));
  }
  SetSelText(add);
}

void TextBox::Backspace() {
  if (locked) return;
  if (selLength_ == 0) {
    if (selStart_ == 0) return;
    // Without a selection, the byte before the caret is selected first, so SetSelText can remove
    // it like any other.
    --selStart_;
    selLength_ = 1;
  }
  SetSelText("");
}

void TextBox::DeleteForward() {
  if (locked) return;
  if (selLength_ == 0) {
    if (selStart_ >= int(text_.size())) return;
    selLength_ = 1;
  }
  SetSelText("");
}

// ---- ComboBox ----

const std::string& ComboBox::List(int i) const {
  if (i < 0 || i >= int(list_.size())) forms::Raise(381, "Invalid property array index");
  return list_[size_t(i)];
}

void ComboBox::SetList(int i, std::string item) {
  if (i == int(list_.size())) {
    list_.push_back(std::move(item));
    return;
  }
  if (i < 0 || i > int(list_.size())) forms::Raise(381, "Invalid property array index");
  list_[size_t(i)] = std::move(item);
}

void ComboBox::AddItem(std::string item) { list_.push_back(std::move(item)); }

void ComboBox::RemoveItem(int i) {
  if (i < 0 || i >= int(list_.size())) forms::Raise(381, "Invalid property array index");
  list_.erase(list_.begin() + i);
  // Removing row 1 while row 3 is selected leaves index 2, the same entry. The index is changed
  // directly, so no Click is raised.
  if (listIndex_ == i) listIndex_ = -1;
  else if (listIndex_ > i) --listIndex_;
}

void ComboBox::Clear() {
  list_.clear();
  listIndex_ = -1;
}

void ComboBox::SetListIndex(int index) {
  if (index < -1 || index >= int(list_.size())) forms::Raise(err::kInvalidProperty);
  if (index == listIndex_) return;
  listIndex_ = index;
  // The text is updated before Click so the handler can read it; choosing -1 leaves the old text
  // standing.
  if (index >= 0) text = list_[size_t(index)];
  RaiseEvent(EventKind::Click);
}

// ---- Timer ----

Timer::Timer(Form& f, std::string n, int i, Control* c) : Control(f, ControlKind::Timer, std::move(n), i, c) {
  lastTick = eng::TimerMs();
}

void Timer::SetEnabled(bool enabled) {
  // Enabling a timer that already runs does not restart its interval.
  if (enabled && !enabled_) lastTick = eng::TimerMs();
  enabled_ = enabled;
}

}  // namespace forms
