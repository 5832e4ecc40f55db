// The controls of a form. Design properties are plain fields; the properties whose change
// the programs rely on (visibility, value, text, list index, picture) go through setters,
// which raise their events at once, nested, before they return, and raise nothing when the
// value does not change.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/forms/picture.h"

namespace forms {

// A new window handle, unique among the program's forms and controls.
int32_t NewWindowHandle();

class Form;
class Control;

enum class EventKind {
  Load, Activate, Unload, Click, DblClick, MouseDown, MouseUp, MouseMove,
  GotFocus, LostFocus, Validate, Change, KeyUp, Timer,
  QueryUnload,  // the window system asks to close the form (its close box, a key of the desktop)
  SelChange     // the user picked another day in a month calendar
};
enum class ControlKind {
  Label, Frame, PictureBox, Image, CommandButton, CheckBox, OptionButton, Slider, TextBox,
  ComboBox, Timer, Line, RichTextBox, MonthView
};

// What a handler is told. Mouse places are twips inside the control (or the form);
// `button` is the pressed button for MouseDown/Up and the held buttons for MouseMove
// (1 left, 2 right, 4 middle); `shift` 1 Shift, 2 Ctrl, 4 Alt; keyCode a virtual-key code.
struct Event {
  Form* form = nullptr;
  Control* control = nullptr;  // null for form events
  int index = -1;              // the element of a control array, -1 otherwise
  EventKind kind = EventKind::Click;
  int button = 0, shift = 0;
  float x = 0, y = 0;
  int keyCode = 0;
  bool cancel = false;  // Validate: true keeps the focus where it is
};
using Handler = std::function<void(Event&)>;

// Colours are COLORREF values, 0x00BBGGRR.
constexpr uint32_t Rgb(int r, int g, int b) { return uint32_t(r) | uint32_t(g) << 8 | uint32_t(b) << 16; }
inline constexpr uint32_t kBlack = 0x000000, kWhite = 0xFFFFFF, kButtonFace = 0xC0C0C0;

struct Font {
  std::string name = "MS Sans Serif";
  float size = 8.25f;  // points
  bool bold = false;
};

enum class Align { Left = 0, Right = 1, Centre = 2 };

class Control {
 public:
  Control(Form& form, ControlKind kind, std::string name, int index, Control* container);
  virtual ~Control() = default;
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  Form& Owner() const { return *form_; }
  ControlKind Kind() const { return kind_; }
  const std::string& Name() const { return name_; }
  int Index() const { return index_; }
  Control* Container() const { return container_; }  // null: the form itself

  // Place and size in twips, relative to the container.
  float left = 0, top = 0, width = 0, height = 0;
  uint32_t foreColor = kBlack;
  uint32_t backColor = kButtonFace;
  std::string caption;  // Windows-1252
  std::string toolTipText;
  Font font;
  int tabIndex = 0;
  bool tabStop = true;
  bool causesValidation = true;

  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  bool Enabled() const { return enabled_; }
  virtual void SetEnabled(bool enabled);
  // Shown only when it and every container are visible; enabled likewise.
  bool EffectivelyVisible() const;
  bool EffectivelyEnabled() const;
  bool CanFocus() const;
  // Raises one of this control's events; false when the program has no handler for it.
  bool RaiseEvent(EventKind kind, Event& event);
  bool RaiseEvent(EventKind kind);

  // Design-time flags (no events).
  void DesignVisible(bool visible) { visible_ = visible; }
  void DesignEnabled(bool enabled) { enabled_ = enabled; }

 protected:
  Form* form_;
  ControlKind kind_;
  std::string name_;
  int index_;
  Control* container_;
  bool visible_ = true;
  bool enabled_ = true;
};

class Label : public Control {
 public:
  Label(Form& f, std::string n, int i, Control* c) : Control(f, ControlKind::Label, std::move(n), i, c) {}
  Align alignment = Align::Left;
  bool transparentBack = false;
};

class Frame : public Control {
 public:
  Frame(Form& f, std::string n, int i, Control* c) : Control(f, ControlKind::Frame, std::move(n), i, c) {}
  bool bordered = true;  // the etched edge
};

class PictureBox : public Control {
 public:
  PictureBox(Form& f, std::string n, int i, Control* c) : Control(f, ControlKind::PictureBox, std::move(n), i, c) {}
  bool bordered = true;
  bool autoSize = false;  // the box takes the size of its picture
  const Picture& GetPicture() const { return picture_; }
  void SetPicture(Picture picture);
  // The print position, twips inside the box: the next Print puts its text's top left there
  // and moves it to the start of the line below.
  float currentX = 0, currentY = 0;
  struct Printed {
    std::string text;  // Windows-1252
    float x, y;        // twips inside the box
    Font font;
    uint32_t colour;
  };
  // Prints a line in the box's font and colour as they are now; it stays until Cls.
  void Print(std::string text);
  // Clears what was printed and puts the print position back at the top left.
  void Cls();
  const std::vector<Printed>& PrintedTexts() const { return printed_; }

 private:
  Picture picture_;
  std::vector<Printed> printed_;
};

class Image : public Control {
 public:
  Image(Form& f, std::string n, int i, Control* c) : Control(f, ControlKind::Image, std::move(n), i, c) {}
  bool stretch = false;
  Picture picture;
};

class CommandButton : public Control {
 public:
  CommandButton(Form& f, std::string n, int i, Control* c) : Control(f, ControlKind::CommandButton, std::move(n), i, c) {}
  bool graphical = false;
  uint32_t maskColor = kButtonFace;
  Picture downPicture;      // shown while pressed
  Picture disabledPicture;  // shown while disabled
  const Picture& GetPicture() const { return picture_; }
  // Every assignment repaints the button, even of the picture it shows: callers compare
  // handles first (counted for tests).
  void SetPicture(Picture picture);
  int PictureAssignments() const { return assignments_; }
  bool pressed = false;  // held down under the pointer

 private:
  Picture picture_;
  int assignments_ = 0;
};

class CheckBox : public Control {
 public:
  CheckBox(Form& f, std::string n, int i, Control* c) : Control(f, ControlKind::CheckBox, std::move(n), i, c) {}
  bool graphical = false;
  Picture picture;      // graphical: unticked
  Picture downPicture;  // graphical: ticked
  int Value() const { return value_; }  // 0, 1, or 2 (greyed)
  void SetValue(int value);
  // Design-time value: no events.
  void DesignValue(int value) { value_ = value; }

 private:
  int value_ = 0;
};

class OptionButton : public Control {
 public:
  OptionButton(Form& f, std::string n, int i, Control* c) : Control(f, ControlKind::OptionButton, std::move(n), i, c) {}
  bool graphical = false;
  Picture picture;      // graphical: not selected
  Picture downPicture;  // graphical: selected
  bool Value() const { return value_; }
  // Selecting clears the other options of the same container and raises Click on this one.
  void SetValue(bool value);
  // Design-time selection: no events.
  void DesignValue(bool value) { value_ = value; }

 private:
  bool value_ = false;
};

class Slider : public Control {
 public:
  Slider(Form& f, std::string n, int i, Control* c) : Control(f, ControlKind::Slider, std::move(n), i, c) {}
  int min = 0, max = 10, tickFrequency = 1;
  int Value() const { return value_; }
  // Error 380 outside min ... max.
  void SetValue(int value);

 private:
  int value_ = 0;
};

class TextBox : public Control {
 public:
  TextBox(Form& f, std::string n, int i, Control* c) : Control(f, ControlKind::TextBox, std::move(n), i, c) {
    backColor = kWhite;
  }
  int maxLength = 0;  // bytes the user may type; 0 = no limit
  Align alignment = Align::Left;
  bool locked = false;  // the user cannot change the text
  bool multiLine = false;
  bool bordered = true;
  const std::string& Text() const { return text_; }
  // Raises Change when the text differs; the caret goes to the end of the new text's start.
  void SetText(std::string text);
  int SelStart() const { return selStart_; }
  int SelLength() const { return selLength_; }
  void SetSelStart(int start);   // clamped to the text, empties the selection
  void SetSelLength(int length); // clamped to the text after the start
  std::string SelText() const;
  void SetSelText(std::string_view text);  // replaces the selection, caret after it
  // The end of the selection the caret stands at: where it is drawn and where Shift with an
  // arrow or a click moves the selection's free end from.
  int Caret() const { return caretAtStart_ ? selStart_ : selStart_ + selLength_; }
  // The user's caret, clamped to the text: alone, or with `extend` selecting from the other
  // end of the selection (its anchor) to there.
  void MoveCaret(int at, bool extend);
  // The run of characters between blanks at the position, selected (a double click).
  void SelectWordAt(int at);
  // The user's editing: limited by maxLength, refused while locked.
  void Type(std::string_view cp1252);
  void Backspace();
  void DeleteForward();
  // A multi-line box shows its text from its first shown line on (0 = line 1), its lines split
  // at line breaks; it stays where it was scrolled until the caret is put above it.
  int LineCount() const;
  int FirstLine() const { return firstLine_; }
  // Clamped to the first and the last line.
  void ScrollTo(int line);
  // The window handle the edit-control messages are sent to, made on first use.
  int32_t hWnd();

 private:
  std::string text_;
  int selStart_ = 0, selLength_ = 0;
  int firstLine_ = 0;
  int32_t hwnd_ = 0;
  bool caretAtStart_ = false;
};

class ComboBox : public Control {
 public:
  ComboBox(Form& f, std::string n, int i, Control* c) : Control(f, ControlKind::ComboBox, std::move(n), i, c) {
    backColor = kWhite;
  }
  bool locked = false;
  std::string text;  // independent of the list; shown up to its first NUL
  int topIndex = 0;  // first row shown
  int ListCount() const { return int(list_.size()); }
  const std::string& List(int i) const;  // error 381 out of range
  // Replaces row i, or appends when i is ListCount().
  void SetList(int i, std::string item);
  void AddItem(std::string item);
  // Error 381 out of range; the selection follows its entry (none when it was that one).
  void RemoveItem(int i);
  void Clear();
  int ListIndex() const { return listIndex_; }
  // -1 = none; raises Click when the index changes.
  void SetListIndex(int index);

 private:
  std::vector<std::string> list_;
  int listIndex_ = -1;
};

// The rich-text box used as a hidden text store: never shown, no input. It holds one plain
// text (Windows-1252 bytes, NULs kept) and a selection counted from 0.
class RichTextBox : public Control {
 public:
  RichTextBox(Form& f, std::string n, int i, Control* c) : Control(f, ControlKind::RichTextBox, std::move(n), i, c) {
    visible_ = false;
  }
  // The whole file replaces the text, byte for byte; nothing is selected after it. Error 53
  // when the file is missing, 75 when it cannot be read.
  void LoadFile(std::string_view path);
  const std::string& Text() const { return text_; }
  // Replaces the text; nothing is selected after it.
  void SetText(std::string text);
  int SelStart() const { return selStart_; }
  int SelLength() const { return selLength_; }
  // Clamped to 0 ... the text's length; the selection becomes empty.
  void SetSelStart(int start);
  // Clamped so that the selection ends inside the text.
  void SetSelLength(int length);
  std::string SelText() const;
  // Replaces the selected characters; the selection is empty after them.
  void SetSelText(std::string_view text);
  // Finds the text, given alone: literally (no pattern), letters matching regardless of case
  // (the accented ones of Windows-1252 too), not limited to words; in the selection when
  // there is one, else in the whole text. A hit becomes the selection and its start is
  // returned; after a miss nothing is selected and -1 is returned.
  int Find(std::string_view what);

 private:
  std::string text_;
  int selStart_ = 0, selLength_ = 0;
};

// A month calendar: one chosen date, kept within 1 January 1900 and 31 December 2100, and
// the month around it in six weeks. The program's setters raise nothing; the user's picks
// (a click on a day, the keys) raise SelChange when the date changes.
struct CalendarDate {
  int year = 2000, month = 1, day = 1;
  bool operator==(const CalendarDate&) const = default;
};
class MonthView : public Control {
 public:
  MonthView(Form& f, std::string n, int i, Control* c);
  static constexpr CalendarDate kFirst{1900, 1, 1}, kLast{2100, 12, 31};
  // The weekday row's column 0: 0 Sunday, 1 Monday.
  int firstDayOfWeek = 0;
  // The weekday row's names from Sunday on, and the word of the today line.
  std::vector<std::string> dayNames{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  std::string todayWord = "Today";

  int Day() const { return date_.day; }
  int Month() const { return date_.month; }
  int Year() const { return date_.year; }
  const CalendarDate& Value() const { return date_; }
  // Each keeps the other two parts; a day the month lacks shows as its last day, and a date
  // past either end of the range as that end. No error, no event.
  void SetDay(int day);
  void SetMonth(int month);
  void SetYear(int year);
  void SetDate(CalendarDate date);
  // The user's pick: SelChange when the date changes.
  void Pick(CalendarDate date);
  // Arrows one day or one week, Page Up and Down one month; false for any other key.
  bool PickByKey(int keyCode);
  // The program asks for a repaint (counted for tests; every frame paints anyway).
  void Refresh() { ++refreshes_; }
  int Refreshes() const { return refreshes_; }

  // The first day of the six weeks shown.
  CalendarDate FirstShown() const;
  // The date `days` after another (negative: before), not kept in the range.
  static CalendarDate AddDays(CalendarDate date, int days);
  static int MonthLength(int year, int month);

 private:
  // The parts as the program set them (a day the month lacks kept, so that setting the day
  // before the month loses nothing) and the date shown.
  CalendarDate asked_, date_;
  int refreshes_ = 0;
  void Settle();
};

class Timer : public Control {
 public:
  Timer(Form& f, std::string n, int i, Control* c);
  int interval = 0;  // ms; 0 never ticks
  int64_t lastTick = 0;
  // Enabling starts a fresh interval.
  void SetEnabled(bool enabled) override;
};

class Line : public Control {
 public:
  Line(Form& f, std::string n, int i, Control* c) : Control(f, ControlKind::Line, std::move(n), i, c) {}
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // twips in the container
  int borderWidth = 1;                     // pixels
  uint32_t borderColor = kBlack;
};

}  // namespace forms
