// The display set-up of start-up: the window and the engine's display state, the screen
// fonts by width class, the marker overlay the star field plots into, the key listener and
// the maker's product page.
//
// Contents
//   Display files
//   Fonts and text layout
//   SetupDisplay
#include <cstdio>
#include <cstring>

#include "catalogue/catalogue.h"
#include "core/core.h"
#include "core/services/state.h"
#include "core/state.h"
#include "effects/state.h"
#include "navigation/state.h"
#include "overlay/overlay.h"
#include "platform/engine/engine.h"
#include "platform/os/files.h"
#include "platform/os/window.h"
#include "spaceship/state.h"

namespace {

constexpr const char* kSimulatorTitle = "Orvex Solar System";
constexpr float kStartFieldOfView = 55;

// ---- Display files ----

// Both files are read as their first five characters in text mode, line end included; a
// missing file holds nothing that matches.
bool FileBeginsWith(const char* path, const char* five) {
  FILE* f = plat::fopen_text(DataPath(path), "r");
  if (!f) return false;
  char text[6] = {};
  size_t got = std::fread(text, 1, 5, f);
  std::fclose(f);
  return got == 5 && std::memcmp(text, five, 5) == 0;
}

}  // namespace

void ReadDisplayFiles() {
  WindowedMode = FileBeginsWith("config\\dspmod.sol", "wind\n") ? 1 : 0;
  DeleteDataFile("config\\temp.sol");
}

void ReadDisplayAspect() {
  const char* path = "config\\dspasp.sol";
  float aspect = 4.0f / 3.0f;
  if (FileBeginsWith(path, "   4\n")) {
    aspect = 5.0f / 4.0f;
  } else if (FileBeginsWith(path, "   9\n")) {
    aspect = 16.0f / 9.0f;
    DisplayAspect16x9 = 1;
  } else if (FileBeginsWith(path, "  10\n")) {
    aspect = 16.0f / 10.0f;
    DisplayAspect16x10 = 1;
  } else if (FileBeginsWith(path, "   X\n")) {
    int w = win::GetSystemMetrics(win::SM_CXSCREEN), h = win::GetSystemMetrics(win::SM_CYSCREEN);
    if (w > 0 && h > 0) aspect = float(w) / float(h);
  }
  DisplayAspect = aspect;
}

// ---- Fonts and text layout ----

namespace {

// Point sizes and line-height rules of one width class.
struct WidthClassFonts {
  int widthClass;
  int boostTen;       // what a boost of 10 becomes (-1: halved, 0: unchanged)
  int engineText;     // engine text size before the boost
  int mainSlots;      // slots 1 to 8, before the boost
  int boldSlots;      // slots 9 to 11, bold
  int slotTwelve;     // bold
  int labelExtra;     // added to -h1 when the boost is 0
  int hudExtra, hudTightExtra;  // added to -h12
  int panelExtra;               // added to -h9
};

constexpr WidthClassFonts kWidthClasses[] = {
    {640, -1, 14, 8, 8, 8, 2, 2, 1, 2},
    {800, 6, 16, 9, 9, 8, 0, 2, 1, 0},
    {1024, 8, 18, 10, 10, 8, 0, 2, 1, 0},
    {1280, 8, 20, 12, 12, 9, 1, 0, 0, 1},
    {1600, 0, 30, 14, 14, 10, 1, 0, 0, 1},
};

// Line spacings are kept even: an odd positive height rises by one.
int Even(int height) { return height > 0 && height % 2 == 1 ? height + 1 : height; }

}  // namespace

void BuildScreenFonts(int widthClass, bool tightHud) {
  const WidthClassFonts* c = nullptr;
  for (const WidthClassFonts& k : kWidthClasses)
    if (k.widthClass == widthClass) c = &k;
  if (!c) return;  // any other width: no fonts, the line heights as they were
  int boost = TextSizeBoost;
  if (c->boostTen < 0)
    boost /= 2;
  else if (c->boostTen > 0 && boost == 10)
    boost = c->boostTen;
  TextSizeBoost = boost;
  int bold = boost == 0 ? 1 : 0;

  eng::SetTextSize(c->engineText + boost);
  for (int slot = 1; slot <= 8; ++slot) CreateScreenFont(slot, c->mainSlots + boost, bold);
  for (int slot = 9; slot <= 11; ++slot) CreateScreenFont(slot, c->boldSlots, 1);
  CreateScreenFont(12, c->slotTwelve, 1);

  int h1 = ScreenFonts[1].height, h9 = ScreenFonts[9].height, h12 = ScreenFonts[12].height;
  LabelLineHeight = Even(-h1 + (boost == 0 ? c->labelExtra : 0));
  HudLineHeight = Even(c->hudExtra - h12);
  if (tightHud) HudLineHeightTight = c->hudTightExtra - h12;
  PanelLineHeight = Even(c->panelExtra - h9);
}

void PlaceStatusLines() {
  double h = eng::ScreenHeight();
  double line = SpaceshipModeActive ? 0.15 : 0.85, notice = SpaceshipModeActive ? 0.25 : 0.75;
  StatusLineY = int(h * line + LabelLineHeight);
  NoticeLineY = int(h * notice);
}

// ---- SetupDisplay ----

namespace {

// The width class of the display set-up: the screen width, 1680 counting as 1600; in
// desktop mode the classes of the desktop sizes.
int SetupWidthClass() {
  int w = eng::ScreenWidth();
  if (RecordIs(1, "XXXX")) return w <= 848 ? 640 : w <= 1024 ? 800 : w <= 1600 ? 1024 : 1280;
  return w == 1680 ? 1600 : w;
}

void WaitForStillMouse() {
  while (eng::MouseClick() == 1) {
  }
  while (eng::MouseMoveX() > 0) {
  }
  while (eng::MouseMoveY() > 0) {
  }
  while (eng::MouseMoveZ() > 0) {
  }
}

}  // namespace

void SetupDisplay() {
  LogStartupTag("Seta");
  ReadDisplayFiles();
  int w = eng::ScreenWidth(), h = eng::ScreenHeight();
  if (WindowedMode) {
    eng::SetWindowLayout(1, 1, 1);
    eng::SetWindowSize(w, h);
    eng::SetWindowPosition(0, 0);
  } else {
    // Full screen is a borderless window over the whole desktop.
    eng::SetWindowLayout(0, 0, 1);
    eng::MaximiseWindow();
  }

  eng::SetWindowTitle(kSimulatorTitle);
  LoadMainMenu();
  LogStartupTag("Setb");

  CameraFov = kStartFieldOfView;
  eng::SetCameraFovCur(CameraFov);
  DefaultCameraFov = CameraFov;
  LogStartupTag("Setc");

  eng::ClearRenderFlag();
  LogStartupTag("Setd");
  eng::Cls();
  LogStartupTag("Sete");
  eng::ResetSyncFlags();
  eng::SetSyncRate(0);
  eng::HideMouse();
  eng::AutoCamOff();
  LogStartupTag("Setf");
  eng::ColorBackdropCam(0, eng::Rgb(0, 0, 0));
  eng::SetNormalizationOn();
  LogStartupTag("Setg");
  eng::SetTextStyleNormal();
  eng::SetTextFont("Arial", 1);
  eng::SetPointLight(0, 0, 0, 0);
  eng::HideLight(0);
  LogStartupTag("Seth");
  eng::SetAmbientLight(0);
  eng::SetCameraRangeCur(NormalNearRange, CameraFarRange);
  LogStartupTag("Seti");

  eng::LockBackBuffer();
  eng::UnlockBackBuffer();
  LogStartupTag("Setj");
  Direct3DDevice = eng::GetDirect3DDevice();
  MainCameraRecord = plat::Camera(0);
  d3d::D3DVIEWPORT9 viewport;
  Direct3DDevice->GetViewport(&viewport);
  LogStartupTag("Setk");
  Direct3DDevice = eng::GetDirect3DDevice();  // the fonts' device
  LogStartupTag("Setl");

  BuildScreenFonts(SetupWidthClass(), true);
  PlaceStatusLines();

  eng::Cls();
  eng::Sync();
  eng::GetImage(1, 0, 0, w, h, 1);
  LogStartupTag("Setm");

  ViewHeight = h;
  ViewWidth = w;
  ShowLoadingProgress(0);
  eng::SetCameraView(plat::CurrentCameraNumber(), 0, 0, w, h);
  SetDrawViewport(h, w, 0);
  LogStartupTag("Setn");

  if (TryMakeImageMemblock(1, 1)) MemblockInUse[1] = 1;
  LogStartupTag("Seto");

  eng::SetSpriteDrawOrderFlag();
  eng::BackdropOff(plat::CurrentCameraNumber());
  eng::Sprite(1, 0, 0, 1);
  eng::SetSpriteOptions(1, 0, 0);
  LogStartupTag("Setp");

  // The overlay's pixels stay open for plotting for the whole run.
  LockMarkerSurface();
  LogStartupTag("Setq");
  LogStartupTag("Setr");

  ShowLoadingProgress(25);
  eng::ClearChecklistFlag();
  LogStartupTag("Sets");
  EngineStatistic = eng::StatisticValue(eng::kStatisticPixelShaderVersion);
  LogStartupTag("Sett");
  eng::InitCameraEffects();
  LogStartupTag("Setu");
  LogStartupTag("Setv");
  eng::ClearRenderFlag();
  LogStartupTag("Setw");

  for (int i = 0; i < 3; ++i) eng::Randomize(uint64_t(eng::TimerMs() / 13));

  WaitForStillMouse();
  LogStartupTag("Setx");
  // The astronomy runs in double precision on SSE2: no floating-point mode to set.
  LogStartupTag("Sety");
  LoadExplorationStats();
  LogStartupTag("Setz");

  UserTipsOn = DataFileExists("config\\usrtip.sol") ? 0 : 1;
  if (KeyListener) Key.listeners.push_back(KeyListener);
  LightScatteringAvailable = 0;
  OpenProductPage();
}
