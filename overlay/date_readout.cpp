// The date and time readout: a framed table at the top left of the view with the computer's
// clock, the simulated local and universal times and dates and the time speed, each section
// on its own switch; and the rectangle the input poll turns a click on it into Show Time/Date.
#include <cmath>
#include <cstdio>
#include <string>

#include "catalogue/catalogue.h"
#include "catalogue/state.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "navigation/navigation.h"
#include "navigation/state.h"
#include "overlay/overlay.h"
#include "platform/engine/engine.h"

namespace {

constexpr int kFontSlot = 4;
// Each time label's entry is followed by its date label's.
constexpr int kMessageCurrentTime = 38, kMessageCurrentDate = 39, kMessageSimulationTime = 40,
              kMessageUniversalTime = 42, kMessageTimeSpeed = 45, kMessageTimeFreezed = 138;

// Every field floored: a speed with tenths leaves fractions in the clock's fields, and a
// minute of 59.6 must read 59, not 60.
void ClockText(char (&text)[64], double hour, double minute, double second) {
  std::snprintf(text, sizeof text, "%02.0f:%02.0f:%02.0f", std::floor(hour), std::floor(minute), std::floor(second));
}

void DateText(char (&text)[64], double day, double month, double year) {
  const bool spanish = LanguageFlag != 0;
  std::snprintf(text, sizeof text, "%02.0f/%02.0f/%02.0f", std::floor(spanish ? day : month),
                std::floor(spanish ? month : day), std::floor(year));
}

// The computer's date, day first in Spanish: "mm/dd/yy" becomes "dd/mm/yy".
std::string ComputerDate() {
  std::string date = eng::DateString();
  if (LanguageFlag != 0 && date.size() >= 5) date = date.substr(3, 2) + "/" + date.substr(0, 2) + date.substr(5);
  return date;
}

void Add(DateReadoutLines& out, int row, const char* label, const char* value) {
  DateReadoutLine& line = out.lines[out.count++];
  line.row = row;
  line.label = label;
  std::snprintf(line.value, sizeof line.value, "%s", value);
}

// A simulated clock's two rows: the time label's entry, then the date's right after it; the
// minute and second are the simulated calendar's in both.
void AddClockSection(DateReadoutLines& out, int row, int timeEntry, double hour, double day, double month,
                     double year) {
  char text[64];
  ClockText(text, hour, SimCalendar.minute, SimCalendar.second);
  Add(out, row, MessageTexts[timeEntry], text);
  DateText(text, day, month, year);
  Add(out, row + 1, MessageTexts[timeEntry + 1], text);
}

}  // namespace

void ComposeDateReadout(DateReadoutLines& out) {
  out.count = 0;
  int r = 0;
  char text[64];
  if (CurrentDateShown == 1) {
    Add(out, 0, MessageTexts[kMessageCurrentTime], eng::TimeString().c_str());
    Add(out, 1, MessageTexts[kMessageCurrentDate], ComputerDate().c_str());
    r = 3;
  }
  ComputeDstDisplayTime();
  if (SimulationDateShown == 1) {
    AddClockSection(out, r, kMessageSimulationTime, DstDisplayTime.hour, DstDisplayTime.day, DstDisplayTime.month,
                    DstDisplayTime.year);
    r += 3;
  }
  if (UniversalDateShown == 1) {
    AddClockSection(out, r, kMessageUniversalTime, UniversalTime.hour, UniversalTime.day, UniversalTime.month,
                    UniversalTime.year);
    r += 3;
  }
  if (TimeSpeedShown == 1) {
    if (ClockPaused) {
      Add(out, r, MessageTexts[kMessageTimeFreezed], "");
    } else {
      ComposeTimeSpeedValue(text, sizeof text);
      Add(out, r, MessageTexts[kMessageTimeSpeed], text);
    }
    r += 1;
  } else {
    // The empty row after the last date section is not framed.
    r -= 1;
  }
  out.rows = r;
}

void DrawDateTime() {
  const int m = ViewWidth * 30 / 1680, g = ViewWidth * 10 / 1680, lineHeight = LabelLineHeight;
  const int valueRight = m + DateReadoutWidth * lineHeight;
  DateReadoutLines readout;
  ComposeDateReadout(readout);

  int alpha = OverlayAlpha - PanelDim;
  if (alpha < 1) alpha = 0;
  SetTextColour(DataTextColour.r, DataTextColour.g, DataTextColour.b, alpha);
  BeginTextSprite();
  for (int i = 0; i < readout.count; ++i) {
    const DateReadoutLine& line = readout.lines[i];
    const int y = m + line.row * lineHeight;
    DrawScreenText(line.label, m, kFontSlot, y, 0);
    if (line.value[0]) DrawScreenText(line.value, valueRight, kFontSlot, y, 2);
  }
  EndTextSprite();

  const ScreenRect frame{m - g, m - g, valueRight + g, m + readout.rows * lineHeight + g};
  if (CurrentDateShown == 1 || SimulationDateShown == 1 || UniversalDateShown == 1 || TimeSpeedShown == 1)
    DrawShadowRect(frame.left, frame.top, frame.right, frame.bottom);
  DateReadoutRect = frame;
}
