// The commands that drive the simulation clock: back to the computer's date, the normal
// speed, faster and slower in whole steps or tenths, freezing, and a date entered in
// clockset.bin; and the arrows that show the tenths of the speed.
//
// Contents
//   Messages and the clock
//   Current date, Stop Engines, normal speed
//   Faster and slower
//   Freeze Time
//   Enter Date
//   The speed's texts
//   BuildTimeSpeedArrows
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "catalogue/catalogue.h"
#include "catalogue/state.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "navigation/key_commands.h"
#include "navigation/navigation.h"
#include "navigation/settings_switches.h"
#include "navigation/state.h"
#include "navigation/time_commands.h"
#include "platform/engine/engine.h"
#include "spaceship/spaceship.h"
#include "spaceship/state.h"

namespace {

constexpr int kMessageTimeSpeedNormal = 44;  // "Time Speed: Normal"
constexpr int kMessageTimeSpeed = 45;        // "Time Speed: "
constexpr int kMessageCurrentDate = 46;      // "CURRENT DATE / NORMAL TIME SPEED"
constexpr int kMessageNormalTimeSpeed = 47;  // "NORMAL TIME SPEED"
constexpr int kMessageNormal = 121;          // "Normal"
constexpr int kMessageTimeFreezed = 138;     // "Time freezed"
constexpr int kTimeMessageKind = 4;

constexpr int kRequestNormalSpeed = 40039;
constexpr int kRequestFaster = 40140, kRequestFasterLarge = 40141;
constexpr int kRequestSlower = 40142, kRequestSlowerLarge = 40143;
constexpr int kItemFreezeTime = 40193;
constexpr int kVkMultiply = 0x6A, kVkAdd = 0x6B, kVkSubtract = 0x6D, kVkOemPlus = 0xBB, kVkOemMinus = 0xBD;
constexpr int64_t kStepSpacingMs = 500;

// ---- Messages and the clock ----

void PostTimeMessage(const char* text) {
  if (!SystemMessagesOff) PostNoticeMessage(text, kTimeMessageKind, NoticeLineY);
}

void NormalRate() {
  TimeMode = 11;
  TimeSpeed = 0;
  TimeSpeedArrows[0] = 0;
}

void Unfreeze() {
  if (!ClockPaused) return;
  ClockPaused = 0;
  CheckMenuMark(kItemFreezeTime, false);
}

// The universal time, its hours and the day number from the clock as it stands.
void BringDayNumberUpToDate() {
  ComputeUniversalTime();
  UniversalHours = UniversalTime.hour + SimCalendar.minute / 60 + SimCalendar.second / 3600;
  PreviousDayNumber = DayNumber;
  DayNumber = ComputeDayNumber(int(UniversalTime.year), int(UniversalTime.month));
}

}  // namespace

// ---- Current date, Stop Engines, normal speed ----

bool InSpaceship() { return SpaceshipModeActive != 0; }

void CurrentDateNormalSpeed(bool) {
  PostTimeMessage(MessageTexts[kMessageCurrentDate]);
  // Mode 0 with speed 0: the clock follows the computer's clock.
  TimeMode = 0;
  LastTimeModeShown = 0;
  TimeSpeed = 0;
  TimeSpeedArrows[0] = 0;
  Unfreeze();
  DateJustSet = 1;
}

void StopEngines(bool) { ShipThrust = 0; }

void NormalSpeedStep(bool) {
  bool byKey = TypedOneOf("*") || KeyHeld(kVkMultiply) || (KeyHeld(kVkOemPlus) && eng::ShiftKey());
  if (!byKey && !TakeRequest(kRequestNormalSpeed)) return;
  CommandRequest(kRequestNormalSpeed) = 0;
  PostTimeMessage(MessageTexts[kMessageNormalTimeSpeed]);
  NormalRate();
  LastTimeModeShown = 11;
  if (byKey) PlayConfirmationSound();
  if (ClockPaused) {
    Unfreeze();
    ClockReference = FrameTime;
  }
  AdvanceAtNewRate();
}

void AdvanceAtNewRate() {
  AdvanceSimClock();
  BringDayNumberUpToDate();
  if (SpaceshipModeActive) {
    uint8_t frameStep = ShipFrameStep;
    ShipFrameStep = 0;
    UpdateSpaceship();
    ShipFrameStep = frameStep;
  }
}

void ClockToNormalRate() {
  NormalRate();
  AdvanceAtNewRate();
}

// ---- Faster and slower ----

namespace {

void AnnounceTimeSpeed() {
  char text[256];
  ComposeTimeSpeedMessage(text, sizeof text);
  PostTimeMessage(text);
}

void WholeStep(bool faster) {
  TimeMode += faster ? 1 : -1;
  TimeSpeedArrows[0] = 0;
  TimeSpeed = TimeMode == 11 ? 0 : TimeMode;
  // The ship's clock does not run backwards.
  if (!faster && SpaceshipModeActive && (TimeMode == 10 || TimeMode < 0)) NormalRate();
}

void TenthStep(bool faster) {
  TimeSpeed += faster ? 0.2 : -0.2;
  if (SpaceshipModeActive && TimeSpeed < 0) TimeSpeed = 0;
  // Cut to tenths towards zero in single precision, where 0.2 + 0.2 + 0.2 is 6 tenths.
  float tenths = float(TimeSpeed * 10);
  TimeSpeed = double(tenths >= 0 ? std::floor(tenths) : std::ceil(tenths)) / 10;
  if (faster && TimeSpeed > 10.8) TimeSpeed = 10.8;
  if (!faster && TimeSpeed < -10.8) TimeSpeed = -10.8;
  BuildTimeSpeedArrows();
  if (!(TimeMode == 11 && std::fabs(TimeSpeed) < 1)) TimeMode = int32_t(std::trunc(TimeSpeed));
}

void Normalise(bool faster, bool whole, int32_t modeBefore) {
  if (TimeMode == 0 && std::fabs(TimeSpeed) < 0.1) {
    NormalRate();
    return;
  }
  if (faster) {
    if (whole && modeBefore == 10) {
      TimeMode = 10;
      TimeSpeed = 10;
    } else if (TimeMode == 12) {
      TimeMode = 1;
      TimeSpeed = 1;
    } else if (TimeMode > 10 && TimeMode != 11) {
      TimeMode = 10;
      TimeSpeed = 10;
    }
  } else if (TimeMode == 10 && TimeSpeed == 10 && LastTimeModeShown == 11) {
    TimeMode = -1;
    TimeSpeed = -1;
  } else if (TimeMode < -10 && std::fabs(TimeSpeed - TimeMode) < 0.1) {
    TimeMode = -10;
    TimeSpeed = -10;
  }
}

// A step at most every 500 ms of FrameTime; until then the request stays set. The Large items
// set their qualifier beside the request and always take a whole step, as the slow-speed key
// does with the keys and the plain items.
void TimeSpeedStep(bool faster) {
  const int request = faster ? kRequestFaster : kRequestSlower;
  const int large = faster ? kRequestFasterLarge : kRequestSlowerLarge;
  bool byKey = faster ? TypedOneOf("+") || KeyHeld(kVkAdd) || (KeyHeld(kVkOemPlus) && !eng::ShiftKey())
                      : TypedOneOf("-") || KeyHeld(kVkSubtract) || KeyHeld(kVkOemMinus);
  if (!byKey && !CommandRequest(request)) return;
  TypedKey[0] = 0;  // not taken again by the other commands of this frame
  if (FrameTime - InputDebounceTime <= kStepSpacingMs) return;
  bool whole = SlowModifierHeld || CommandRequest(large);
  int32_t modeBefore = TimeMode;
  CommandRequest(large) = 0;
  if (whole)
    WholeStep(faster);
  else
    TenthStep(faster);
  InputDebounceTime = FrameTime;
  if (byKey) PlayConfirmationSound();
  CommandRequest(request) = 0;
  Normalise(faster, whole, modeBefore);
  AnnounceTimeSpeed();
  Unfreeze();
}

}  // namespace

void FasterStep(bool) { TimeSpeedStep(true); }
void SlowerStep(bool) { TimeSpeedStep(false); }

// ---- Freeze Time ----

void FreezeTime(bool) {
  if (ClockPaused) {
    Unfreeze();
    LastTimeModeShown = 0;
    // The next command pass resets the speed as Normal Speed does.
    CommandRequest(kRequestNormalSpeed) = 1;
    ClockReference = FrameTime;
    return;
  }
  ClockPaused = 1;
  CheckMenuMark(kItemFreezeTime, true);
  PostTimeMessage(MessageTexts[kMessageTimeFreezed]);
  NormalRate();
  LastTimeModeShown = 11;
}

// ---- Enter Date ----

namespace {

void SetRecord(int record, double value) {
  std::snprintf(DateFileRecords[record], 5, "%s", eng::IntToString(int(value)).c_str());
}

// Until the button is up and the pointer and wheel are still; a quit ends the wait.
void WaitUntilInputStill() {
  while (eng::Running() && eng::MouseClick() != 0) {
  }
  while (eng::Running() && eng::MouseMoveX() != 0) {
  }
  while (eng::Running() && eng::MouseMoveY() != 0) {
  }
  while (eng::Running() && eng::MouseMoveZ() != 0) {
  }
}

}  // namespace

void EnterDate(bool byKey) {
  // The date and hour as the readout shows them, the minute and second of the clock.
  ComputeDstDisplayTime();
  SetRecord(1, DstDisplayTime.year);
  SetRecord(2, DstDisplayTime.month);
  SetRecord(3, DstDisplayTime.day);
  SetRecord(4, DstDisplayTime.hour);
  SetRecord(5, SimCalendar.minute);
  SetRecord(6, SimCalendar.second);
  const bool offered = WriteDateFile("config\\fecha.sol");
  eng::PositionMouse(eng::ScreenWidth() / 2, eng::ScreenHeight() / 2);
  RunDateDialog();

  // A file the simulator could not write is no answer of the dialog's, which cannot write it
  // either: an older one left there is not taken, and the date offered stays.
  if (offered) ReadDateFile("config\\fecha.sol");
  SimCalendar.year = std::atoi(DateFileRecords[1]);
  SimCalendar.month = std::atoi(DateFileRecords[2]);
  SimCalendar.day = std::atoi(DateFileRecords[3]);
  SimCalendar.hour = std::atoi(DateFileRecords[4]);
  SimCalendar.minute = std::atoi(DateFileRecords[5]);
  SimCalendar.second = std::atoi(DateFileRecords[6]);
  AdjustEnteredTimeForDst();

  NormalRate();
  LastTimeModeShown = 11;
  WaitUntilInputStill();
  if (!byKey) FastSyncNext = 1;
  if (ClockPaused) {
    ClockReference = FrameTime;
    BringDayNumberUpToDate();
  }
  DateJustSet = 1;
}

// ---- The speed's texts ----

void ComposeTimeSpeedValue(char* text, size_t size) {
  // A tenths digit of 0 or 1 reads as the whole step.
  const double tenth = double(0.1f);
  if (TimeMode != 11 && TimeMode != 0) {
    if (std::fabs(TimeSpeed - TimeMode) < tenth)
      std::snprintf(text, size, "%d", int(TimeMode));
    else
      std::snprintf(text, size, "%s%d", TimeSpeedArrows, int(TimeMode));
  } else if (std::fabs(TimeSpeed) < tenth) {
    std::snprintf(text, size, "%s", MessageTexts[kMessageNormal]);
  } else {
    std::snprintf(text, size, "%s%s", TimeSpeedArrows, MessageTexts[kMessageNormal]);
  }
}

void ComposeTimeSpeedMessage(char* text, size_t size) {
  LastTimeModeShown = TimeMode == 11 ? 11 : 0;
  if (TimeMode == 11 && std::fabs(TimeSpeed) < double(0.1f)) {
    std::snprintf(text, size, "%s", MessageTexts[kMessageTimeSpeedNormal]);
    return;
  }
  char value[160];
  // Mode 0 within a tenth of 0 is announced as the number, where the readout says Normal.
  if (TimeMode == 0 && std::fabs(TimeSpeed) < double(0.1f))
    std::snprintf(value, sizeof value, "0");
  else
    ComposeTimeSpeedValue(value, sizeof value);
  std::snprintf(text, size, "%s%s", MessageTexts[kMessageTimeSpeed], value);
}

// ---- BuildTimeSpeedArrows ----

void BuildTimeSpeedArrows() {
  float single = float(TimeSpeed);
  double whole = single >= 0 ? std::floor(single) : std::ceil(single);
  double t = std::fabs(TimeSpeed - whole) * 10;
  int arrows = t < 0.1 ? 0 : t - 2 < 0.1 ? 1 : t - 4 < 0.1 ? 2 : t - 6 < 0.1 ? 3 : 4;  // a tenths digit of 9: four
  char arrow = TimeSpeed >= 0 ? '>' : '<';
  for (int i = 0; i < arrows; ++i) TimeSpeedArrows[i] = arrow;
  TimeSpeedArrows[arrows] = 0;
}
