// The simulator's window procedure: menu commands set their requests or are carried out at
// once, repaints redraw the frame with its overlays, and button messages tell pen and touch
// input from the mouse.
//
// Contents
//   Waiting for released input
//   Direct commands
//   Dispatch of a menu command
//   MainWindowProc
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "core/services/menu_resource.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "navigation/state.h"
#include "overlay/overlay.h"
#include "overlay/state.h"
#include "planets/state.h"
#include "platform/engine/engine.h"
#include "platform/os/files.h"
#include "platform/os/shell.h"
#include "platform/os/text1252.h"
#include "platform/os/window.h"
#include "platform/os/winproc.h"
#include "spaceship/state.h"

// ---- Waiting for released input ----

void WaitForInputRelease() {
  // A quit (window closed, SIGTERM) ends every wait: nobody is left to let the button go.
  auto going = [] { return eng::Running(); };
  while (going() && eng::MouseClick() == 1) {
  }
  while (going() && eng::MouseClick() == 2) {
  }
  while (going() && eng::MouseMoveX() > 0) {
  }
  while (going() && eng::MouseMoveY() > 0) {
  }
  while (going() && eng::MouseMoveZ() > 0) {
  }
}

namespace {

// ---- Direct commands ----

void SetRecord(int record, const char* token) {
  std::memcpy(SettingsRecords[record], token, 4);
  SettingsRecords[record][4] = '\n';
  SettingsRecords[record][5] = 0;
}

void CheckItem(int id, bool checked) {
  win::CheckMenuItem(MainMenu, unsigned(id), win::MF_BYCOMMAND | (checked ? win::MF_CHECKED : win::MF_UNCHECKED));
}

struct SettingsSwitch {
  int id;
  uint8_t* state;
  int record;
  const char* checkedToken;
  const char* uncheckedToken;
};

const SettingsSwitch* FindSettingsSwitch(int id) {
  static const SettingsSwitch switches[] = {
      {40169, &AutoTravelToMarked, 27, "ATSA", "ATSD"},
      {40175, &NebulaFogOn, 38, "NFOA", "NFOD"},
      {40176, &SystemMessagesOff, 40, "SYMD", "SYMA"},
      {40182, &StarSurfaceOscillationOn, 39, "ASEA", "ASED"},
      {40200, &AutoApproachOn, 55, "ACPA", "ACPD"},
  };
  for (const SettingsSwitch& s : switches)
    if (s.id == id) return &s;
  return nullptr;
}

// The new value works through the state byte at once; the file keeps it for the next start.
void FlipSettingsSwitch(int id) {
  const SettingsSwitch* s = FindSettingsSwitch(id);
  if (!s) return;
  bool on = *s->state != 1;
  *s->state = on ? 1 : 0;
  CheckItem(id, on);
  SetRecord(s->record, on ? s->checkedToken : s->uncheckedToken);
  WriteSettingsFile(kSettingsPath);
}

void FlipRaDec() {
  RaDecShown = RaDecShown == 1 ? 0 : 1;
  CheckItem(40154, RaDecShown == 1);
}

constexpr const char* kUserTipsMarker = "config\\usrtip.sol";

void FlipUserTips() {
  if (UserTipsOn == 1) {
    UserTipsOn = 0;
    if (!DataFileExists(kUserTipsMarker)) SaveDataFile(kUserTipsMarker, "");
  } else {
    for (int i = 0; i < 13; ++i) TipShowCounts[i] = 0;
    for (int i = 0; i < 13; ++i) TipVisible[i] = 0;
    UserTipsOn = 1;
    if (DataFileExists(kUserTipsMarker)) DeleteDataFile(kUserTipsMarker);
  }
}

// Where no browser shows the manual (it is missing, or xdg-open is missing or fails), the
// user is told where the file is, to open it by hand.
void OpenUserManual() {
  std::string file = DataPath(LanguageFlag == 0 ? "User manual.html" : "Manual de Usuario.html");
  std::error_code error;
  std::string where = plat::FromUtf8(std::filesystem::absolute(plat::MapPath(file), error).lexically_normal().string());
  win::OpenFailureBox failure;
  failure.title = LanguageFlag == 0 ? "User Manual" : "Manual de Usuario";
  failure.text = LanguageFlag == 0 ? "The user manual could not be opened in a web browser. It is the file\n" + where
                                   : "No se ha podido abrir el manual de usuario en un navegador. Es el archivo\n" + where;
  win::ShellOpen(file, failure);
}

void SetCameraSpeed(int choice) {
  static const float factors[3] = {0.1f, 0.01f, 0.001f};
  CameraSpeedFactor = factors[choice];
  for (int i = 0; i < 3; ++i) CameraSpeedChoice[i] = i == choice ? 1 : 0;
}

// ---- Dispatch of a menu command ----

void SetRequestBytes(const MenuCommandRow& row) {
  if (row.request) CommandRequest(row.request) = 1;
  if (row.alsoSets) CommandRequest(row.alsoSets) = 1;
  if (row.clears) CommandRequest(row.clears) = 0;
}

void RunMenuCommand(const MenuCommandRow& row) {
  if (row.waitBefore) WaitForInputRelease();
  switch (row.action) {
    case MenuAction::kRequest: SetRequestBytes(row); break;
    case MenuAction::kHideMenuBar: HideMenuBar(); break;
    case MenuAction::kSettingsSwitch: FlipSettingsSwitch(row.id); break;
    case MenuAction::kRaDecSwitch: FlipRaDec(); break;
    case MenuAction::kUserTips: FlipUserTips(); break;
    case MenuAction::kUserManual: OpenUserManual(); break;
    case MenuAction::kWebPage: OpenProductPage(); break;
    case MenuAction::kTimeSpeedStep: SetTimeSpeedStep(float(row.value)); break;
    case MenuAction::kCameraMouse:
      if (SpaceshipModeActive) {
        CommandRequest(40287) = 1;
      } else {
        CameraMouseControl = CameraMouseControl ? 0 : 1;
        WaitForInputRelease();
      }
      break;
    case MenuAction::kFreeCamera:
      SetRequestBytes(row);
      OrbitalCameraSelected = 0;
      break;
    case MenuAction::kOrbitalCamera:
      SetRequestBytes(row);
      OrbitalCameraSelected = 1;
      break;
    case MenuAction::kOrbitSize:
      OrbitSizeMode = row.value;
      SetRequestBytes(row);
      break;
    case MenuAction::kCameraSpeed:
      SetCameraSpeed(row.value);
      SetRequestBytes(row);
      break;
    case MenuAction::kShadows:
      ShadowRebuild = 1;
      ShadowBuildPending = 0;  // the shadows of the shown system are not active any more
      SetRequestBytes(row);
      break;
    case MenuAction::kParticleAmount:
      if (RecordIs(25, "psof")) {
        SetRecord(25, "pson");
        CheckItem(40164, false);
      }
      SetRequestBytes(row);
      break;
    case MenuAction::kCameraFov:
      SetRequestBytes(row);
      CheckItem(40038, false);
      if (AutoFovOn == 1) CommandRequest(40038) = 1;
      break;
    case MenuAction::kVolume:
      SetRequestBytes(row);
      // The next settings pass sees the volume record as changed and applies it again.
      MarkRecordChanged(44);
      break;
  }
  if (row.waitAfter) WaitForInputRelease();
}

// WM_PAINT while the frame loop runs: one frame without pumping, then the overlays again.
void Repaint() {
  bool steering = CameraMouseControl != 0;
  if (steering) {
    CameraMouseControl = 0;
    WaitForInputRelease();
  }
  eng::FastSync();
  FastSyncNext = 1;
  DrawFrameOverlays();
  if (steering) {
    CameraMouseControl = 1;
    WaitForInputRelease();
  }
}

}  // namespace

// ---- MainWindowProc ----

intptr_t MainWindowProc(uint32_t message, uintptr_t wParam, intptr_t lParam) {
  LeftDoubleClicked = 0;
  switch (message) {
    case win::WM_COMMAND: {
      CommandPending = 1;
      int id = int(wParam & 0xFFFF);
      if (id >= kFirstCommandId && id <= kLastCommandId)
        if (const MenuCommandRow* row = FindMenuCommand(id)) RunMenuCommand(*row);
      return 0;
    }
    case win::WM_PAINT:
      if (FrameLoopRunning) Repaint();
      break;
    case win::WM_LBUTTONDOWN:
    case win::WM_LBUTTONUP:
    case win::WM_RBUTTONDOWN:
    case win::WM_RBUTTONUP:
      PenTouchInput = (win::GetMessageExtraInfo() & 0xFFFFFF00u) == win::kPenSignature ? 1 : 0;
      break;
    default:
      break;
  }
  return win::CallWindowProc(EngineWindowProc, message, wParam, lParam);
}
