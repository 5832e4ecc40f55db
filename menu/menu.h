// The shared form services of the small programs (menu program, dialog programs,
// launcher): window set-up, the cursor trap, picture buttons, the click sound, the task bar,
// the settings records, the moves between pages and the leave sequence.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/forms/forms.h"
#include "platform/os/time_zone.h"

// Leaves BasePath empty (the Program Files path it once built is not used).
void ComputeBasePath();
// Adds WS_EX_LAYERED to the window and sets its colour key, alpha and flags (1 colour key,
// 2 alpha). Any error, an alpha outside 0 ... 255 included, is shown in a message box
// ("<description> Source : <source>") and the caller goes on.
void MakeWindowLayered(int32_t hWnd, uint32_t colourKey, int16_t alpha, uint8_t flags);
// SetWindowPos(HWND_TOPMOST) at the form's own place and size converted to pixels, halves to
// even, with SWP_SHOWWINDOW: the form shows above the simulator inside its own Load.
void PlaceTopMost(forms::Form& form);
// MakeWindowLayered (black key, alpha 200, alpha only) then PlaceTopMost.
void ShowLayeredTopMost(forms::Form& form);
// The 1 ms trap timer's tick: keeps the pointer at least 200 twips inside the form.
void CursorTrap(forms::Form& form);
// Gives the button the picture only when it shows another one (compared by handle).
void SetButtonPicture(forms::CommandButton& button, const forms::Picture& picture);
// media\sound.wav, played to its end, when record 41 is exactly "CSOA".
void PlayClickSound();
// The task bar, hidden and shown again around a full-screen simulator.
void HideTaskBar();
void ShowTaskBar();
// Reads exactly 56 lines of config\config.sol into ConfigLines; writes all 56 back.
void ReadConfigLines();
void WriteConfigLines();
// Record 14 converted as a strict number is not 0 (error 13 when it is no number).
bool SpanishLanguage();

// A picture button of a form and its pictures in the form's store Picture1(i). A text
// button hovered gives every other button its normal picture; another kind (an arrow) only
// lights itself.
struct HoverButton {
  const char* button;
  int englishNormal, englishHover, spanishNormal, spanishHover;
  bool textKind;
};
// The mouse-move rule: `hovered` is the button under the pointer, null for the background.
// The faces are those of the language record 14 gives (SpanishLanguage), or of `spanish`.
void SwapHoverPictures(forms::Form& form, const std::vector<HoverButton>& buttons, const char* hovered);
void SwapHoverPictures(forms::Form& form, const std::vector<HoverButton>& buttons, const char* hovered, bool spanish);

// The moves between pages; the caller plays the click first. Deeper: this page is hidden with
// its trap timer off (it keeps its state) and the other shown. Back: this page is unloaded,
// the trap timer of the page it returns to switched on and that page shown. The launcher's
// pages have no trap timer: they pass null.
void OpenDeeperPage(forms::Form& page, const char* trapTimer, forms::Form& deeper);
void ReturnToPage(forms::Form& page, forms::Form& back, const char* backTrapTimer);

// Where a leave control enters the leave sequence: with the click, or after a click it
// played itself.
enum class LeaveStep { ClickSound = 1, TaskBar = 2 };
// The click sound, the task bar back when full screen, the simulator's window activated
// (error 5 when there is none), and the program's end.
[[noreturn]] void DialogLeaveSequence(LeaveStep from = LeaveStep::ClickSound);

// ---- The time-zone records and the daylight-saving table ----
// TimeZoneRecord and TimeZoneResult from the platform's time-zone call.
void ReadTimeZone();
// Records 12 (the bias in force: daylight bias added while daylight time is) and 13 (the
// standard bias) of ConfigLines from TimeZoneRecord and TimeZoneResult.
void RefreshTimeZoneRecords();
// Minutes as a record: the decimal text, padded with blanks to 4 characters.
std::string BiasRecord(int32_t minutes);
// A transition rule's date in the year as " MM dd" (30 December 1899 for a rule that is none),
// and its time as "hh:mm".
std::string DstTransitionDate(const win::SYSTEMTIME& rule, int32_t year);
std::string DstTransitionTime(const win::SYSTEMTIME& rule);
// The lines of config\fecDST.sol: "0" alone for a zone without changes; else "1", the years
// 1966 ... 2066, daylight time in force, the order flag and the daylight bias in hours.
std::vector<std::string> DstTableLines(const win::TIME_ZONE_INFORMATION& rules, uint32_t result, int32_t daylightBias);
// Writes config\fecDST.sol whole: the rules read afresh, in force and bias from TimeZoneResult
// and TimeZoneRecord. A file error raises the runtime's error; the old file stays whole.
void WriteDstTable();
// The start's protected steps: the 56 records read, records 12 and 13 refreshed, the records
// written back and the table written, in that order; the first error stops them and is raised.
void RefreshTimeZoneFiles();

// ---- Pages ----
// Opens the page `deeper` as OpenDeeperPage does when the program has it; a page not built yet
// leaves this one as it is (logged). True when the page was opened.
bool OpenPageIfBuilt(forms::Form& page, const char* trapTimer, const char* deeper);
// A button that opens a page, and the Click handlers of such buttons: the click sound, then
// OpenPageIfBuilt (`trapTimer` null for a page without a cursor trap).
struct PageButton {
  const char* button;
  const char* page;
};
void DefinePageButtons(forms::Form& form, const std::vector<PageButton>& pages, const char* trapTimer);
// The MouseMove handlers of the hover rule: over each of the buttons, and over the form's
// background and the other controls named that cover it. `spanish` chooses the faces' language
// at each move (SpanishLanguage when null).
void DefineHoverRule(forms::Form& form, const std::vector<HoverButton>& buttons,
                     const std::vector<const char*>& backgrounds, bool (*spanish)() = nullptr);

// Every global of menu/state.h back to its first value (tests call it between cases).
void ResetMenuState();
