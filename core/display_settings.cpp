// Settings that shape the screen and its texts: record 1 (screen mode, at start-up only),
// record 14 (language) and record 15 (larger texts).
//
// Contents
//   Screen mode
//   Language
//   Fonts and text layout
//   Language switch of the text tables
#include <cstdio>
#include <cstring>
#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue/state.h"
#include "core/core.h"
#include "deepsky/deepsky.h"
#include "flight/flight.h"
#include "core/settings_steps.h"
#include "core/services/state.h"
#include "core/state.h"
#include "overlay/overlay.h"
#include "overlay/state.h"
#include "platform/engine/engine.h"
#include "platform/os/messagebox.h"
#include "planets/planets.h"
#include "platform/os/window.h"

namespace {

// ---- Screen mode ----

struct Mode {
  int width, height, depth;
};

enum class Aspect { Any, Wide9, Wide10, Neither };

struct ModeRow {
  const char* token;
  Aspect aspect;
  Mode first;
  const char* tag;
  std::vector<Mode> fallbacks;
  bool badTagWhenNoneWorks;
};

const std::vector<ModeRow>& ModeRows() {
  static const std::vector<ModeRow> rows = {
      {"640 ", Aspect::Any, {640, 480, 32}, "640d", {{640, 480, 16}, {800, 600, 32}, {800, 600, 16}}, false},
      {"800 ", Aspect::Any, {800, 600, 32}, "800d", {{800, 600, 16}, {640, 480, 32}, {640, 480, 16}}, false},
      {"1024", Aspect::Any, {1024, 768, 32}, "1024",
       {{1024, 768, 16}, {800, 600, 32}, {800, 600, 16}, {640, 480, 32}, {640, 480, 16}}, false},
      {"1280", Aspect::Wide9, {1280, 720, 32}, "12w9", {}, false},
      {"1280", Aspect::Wide10, {1280, 800, 32}, "12w0", {}, false},
      {"1280", Aspect::Neither, {1280, 1024, 32}, "1280",
       {{1280, 1024, 16}, {1024, 768, 32}, {1024, 768, 16}, {800, 600, 32}, {800, 600, 16}, {640, 480, 32},
        {640, 480, 16}},
       false},
      {"1600", Aspect::Wide9, {1600, 900, 32}, "16w9", {}, false},
      {"1600", Aspect::Wide10, {1680, 1050, 32}, "16w0", {}, false},
      {"1600", Aspect::Neither, {1600, 1200, 32}, "1600",
       {{1600, 1200, 16}, {1280, 1024, 32}, {1280, 1024, 16}, {1024, 768, 32}, {1024, 768, 16}, {800, 600, 32},
        {800, 600, 16}, {640, 480, 32}, {640, 480, 16}},
       true},
  };
  return rows;
}

bool AspectMatches(Aspect a) {
  switch (a) {
    case Aspect::Any: return true;
    case Aspect::Wide9: return DisplayAspect16x9 != 0;
    case Aspect::Wide10: return DisplayAspect16x10 != 0;
    case Aspect::Neither: return !DisplayAspect16x9 && !DisplayAspect16x10;
  }
  return false;
}

// The box is shown while the warning boxes are on; the layer log always has the line.
void ResolutionWarning() {
  plat::Log("Cannot set screen resolution.");
  if (WarningMessagesOn) win::MessageBoxA(nullptr, "Cannot set screen resolution.", "WARNING:", 0);
}

bool TrySetMode(const Mode& m) {
  if (eng::CheckDisplayMode(m.width, m.height, m.depth) != 1) return false;
  eng::SetDisplayMode(m.width, m.height, m.depth);
  return true;
}

void SetModeOfRow(const ModeRow& row) {
  if (TrySetMode(row.first)) {
    LogStartupTag(row.tag);
    return;
  }
  ResolutionWarning();
  if (row.fallbacks.empty()) return;
  for (const Mode& m : row.fallbacks)
    if (TrySetMode(m)) return;
  if (row.badTagWhenNoneWorks) LogStartupTag("Badr");
  ResolutionWarning();
}

void SetDesktopMode() {
  Mode desktop{win::GetSystemMetrics(win::SM_CXSCREEN), win::GetSystemMetrics(win::SM_CYSCREEN), 32};
  if (eng::CheckDisplayMode(desktop.width, desktop.height, desktop.depth) == 1) {
    eng::SetWindowPosition(0, 0);
    eng::SetDisplayMode(desktop.width, desktop.height, desktop.depth);
    eng::SetWindowLayout(0, 0, 0);
  } else {
    ResolutionWarning();
  }
  LogStartupTag("Dskr");
}

void SetLoadingMessage(const char* english, const char* spanish) {
  std::snprintf(LoadingMessage, sizeof LoadingMessage, "%s", LanguageFlag == 0 ? english : spanish);
}

}  // namespace

void ApplyScreenMode() {
  ReadDisplayAspect();
  LogStartupTag("Dspc");
  for (const ModeRow& row : ModeRows())
    if (RecordIs(1, row.token) && AspectMatches(row.aspect)) SetModeOfRow(row);
  if (RecordIs(1, "XXXX")) SetDesktopMode();

  eng::SetCameraAspectCur(DisplayAspect);
  LanguageFlag = RecordIs(14, "0   ") ? 0 : 1;
  SetLoadingMessage("Initializing...", "Inicializando...");
  LogStartupTag("Inib");
  if (RecordIs(15, "S   ")) TextSizeBoost = 10;
  SetupDisplay();
}

// ---- Language ----

void ApplyLanguage() {
  LanguageFlag = RecordIs(14, "0   ") ? 0 : 1;
  if (MenuMissing) return;  // reported when the menu was loaded
  LogStartupTag("Meni");
  ApplyMenuLanguage();
  LogStartupTag("Meni");
  if (MenuBarShown) {
    // Detaching and attaching the bar again redraws it in the new language.
    LogStartupTag("SMen");
    win::SetMenu(nullptr, nullptr);
    win::SetMenu(nullptr, MainMenu);
    LogStartupTag("SMen");
  }
}

// ---- Fonts and text layout ----

void RebuildScreenFonts() {
  TextSizeBoost = RecordIs(15, "S   ") ? 10 : 0;
  int w = eng::ScreenWidth();
  int widthClass = w == 1680 ? 1600 : w;
  if (RecordIs(1, "XXXX")) {
    int desktop = win::GetSystemMetrics(win::SM_CXSCREEN);
    widthClass = desktop <= 848 ? 640 : desktop <= 1024 ? 800 : desktop <= 1600 ? 1024 : 1280;
  }
  BuildScreenFonts(widthClass, false);
  PlaceStatusLines();
  LogStartupTag("Ifon");
  if (LabelsBuilt) BuildObjectLabels();
  LogStartupTag("Itxt");
}

// ---- Language switch of the text tables ----

void SwitchLanguageTexts() {
  // The message and hint tables (slot 170 reads "Control mode: " after a switch), the
  // catalogue's own words, and the widths the readouts take from them.
  BuildLanguageTexts();
  FillSolarBodyNames();
  FillGalaxyNames();
  LabelTextMaxLength = LanguageFlag == 0 ? 15 : 18;
  if (LabelsBuilt) BuildObjectLabels();
  SplitStarNames();
  SplitGalaxyNames();
  SplitBodyNames();
  // The rebuild gave the arrow panels the camera's tips: the ship's come back while it steers.
  SetControlHelpTexts();
}
