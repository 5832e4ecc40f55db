// The checks of the six date and time fields: at full width while a field changes, after
// every key release for a text that is no number, and when the focus is about to leave it.
// A field that fails gets its start value back, keeps the focus and is selected whole. OK
// checks every field again against the bounds the simulator reads, and names the first that
// fails in a message.
#include <optional>
#include <string>
#include <string_view>

#include "dialogs/clockset/clockset.h"
#include "dialogs/clockset/state.h"
#include "platform/forms/forms.h"

namespace {

using forms::Event;
using forms::EventKind;

forms::TextBox& Text1(int index) { return forms::GetForm("Form1").Get<forms::TextBox>("Text1", index); }

// Full width of Text1(1 ... 6), and the valid values.
constexpr int kFullWidth[7] = {0, 4, 2, 2, 2, 2, 2};
constexpr int kLowest[7] = {0, 1800, 1, 1, 0, 0, 0};
constexpr int kHighest[7] = {0, 2200, 12, 31, 23, 59, 59};

// A field's number: decimal digits alone, blanks around allowed. Signs, points, exponents and
// "&H" are no number here, so no text can pass as a value it does not show. Long runs of
// digits saturate, out of every range.
std::optional<int> FieldNumber(std::string_view text) { return DateFieldNumber(text); }

}  // namespace

std::optional<int> DateFieldNumber(std::string_view text) {
  auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  if (text.empty()) return std::nullopt;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value > 99999 ? value : value * 10 + (c - '0');
  }
  return value;
}

namespace {

bool LeapYear(int y) { return y % 400 == 0 || (y % 4 == 0 && y % 100 != 0); }

// Days of the month the month and year fields hold now; 0 when the month field holds no month.
int MonthLength() {
  std::optional<int> m = FieldNumber(Text1(2).Text());
  if (!m || *m < 1 || *m > 12) return 0;
  static const int kDays[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  int year = FieldNumber(Text1(1).Text()).value_or(0);
  return *m == 2 && LeapYear(year) ? 29 : kDays[*m];
}

bool FieldPasses(int index) {
  std::optional<int> v = FieldNumber(Text1(index).Text());
  if (!v) return false;
  if (index == 3) {
    int days = MonthLength();
    return days == 0 || (*v >= 1 && *v <= days);
  }
  return *v >= kLowest[index] && *v <= kHighest[index];
}

// The field's start value, set without the check that change would start.
void RestoreField(int index) {
  FieldBeingRestored = int16_t(index);
  Text1(index).SetText(DateFileLines[size_t(index)]);
  FieldBeingRestored = 0;
}

void SelectWhole(forms::TextBox& t) {
  t.SetSelStart(0);
  t.SetSelLength(int(t.Text().size()));
}

void Text1_Change(Event& e) {
  if (FormLoading || e.index < 1 || e.index > 6 || FieldBeingRestored == e.index) return;
  if (int(Text1(e.index).Text().size()) != kFullWidth[e.index]) return;
  bool cancel = false;
  ValidateDateField(int16_t(e.index), cancel);
}

// Any key: a text that is no number, an empty one included, goes back to its start value.
void Text1_KeyUp(Event& e) {
  if (e.index < 1 || e.index > 6 || FieldNumber(Text1(e.index).Text())) return;
  RestoreField(e.index);
  forms::SetFocus(Text1(e.index));
}

void Text1_Validate(Event& e) {
  if (e.index < 1 || e.index > 6) return;
  e.cancel = ValidateDateField(int16_t(e.index), e.cancel);
  SetCalendarButtonLook();
}

// ---- The field's message ----

struct FieldName {
  const char* english;
  const char* spanish;
};
constexpr FieldName kFieldNames[7] = {
    {"", ""}, {"The year", "El a\xF1o"}, {"The month", "El mes"}, {"The day", "El d\xED" "a"},
    {"The hour", "La hora"}, {"The minute", "El minuto"}, {"The second", "El segundo"},
};

std::string FieldMessage(int index, int highest, bool spanish) {
  const std::string low = std::to_string(kLowest[index]), high = std::to_string(highest);
  return spanish ? std::string(kFieldNames[index].spanish) + " debe ser un n\xFAmero de " + low + " a " + high + "."
                 : std::string(kFieldNames[index].english) + " must be a number from " + low + " to " + high + ".";
}

// Within the bounds the simulator takes back: a day up to 31 whatever the month, which the
// clock carries into the next one.
bool FieldInBounds(int index) {
  std::optional<int> v = FieldNumber(Text1(index).Text());
  return v && *v >= kLowest[index] && *v <= kHighest[index];
}

void ShowFieldMessage(int index, int highest, bool spanish) {
  forms::MsgBox(FieldMessage(index, highest, spanish));
  forms::SetFocus(Text1(index));
  SelectWhole(Text1(index));
}

}  // namespace

bool FieldsPassForOk(bool spanish) {
  // The field just left is checked as leaving it checks: its start value back when it fails.
  if (int index = FieldLeft; index >= 1 && index <= 6 && !FieldPasses(index)) {
    int days = index == 3 ? MonthLength() : 0;
    bool cancel = false;
    ValidateDateField(int16_t(index), cancel);
    ShowFieldMessage(index, days ? days : kHighest[index], spanish);
    return false;
  }
  for (int index = 1; index <= 6; ++index) {
    if (FieldInBounds(index)) continue;
    ShowFieldMessage(index, kHighest[index], spanish);
    return false;
  }
  return true;
}

bool ValidateDateField(int16_t index, bool& cancel) {
  if (index < 1 || index > 6) return cancel;
  forms::TextBox& field = Text1(index);
  if (!FieldPasses(index)) {
    RestoreField(index);
    cancel = true;
    forms::SetFocus(field);
  }
  if (cancel) SelectWhole(field);
  return cancel;
}

void DefineDateFieldChecks() {
  forms::Form& f = forms::GetForm("Form1");
  f.On("Text1", EventKind::GotFocus, [](Event& e) { SelectWhole(Text1(e.index)); });
  f.On("Text1", EventKind::Change, Text1_Change);
  f.On("Text1", EventKind::KeyUp, Text1_KeyUp);
  f.On("Text1", EventKind::Validate, Text1_Validate);
  f.On("Text1", EventKind::LostFocus, [](Event& e) { FieldLeft = int16_t(e.index); });
}
