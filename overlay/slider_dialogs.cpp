// The in-scene slider dialogs: one translucent panel with a 200-pixel track over the moving
// scene, one loop for all eight settings, each setting a row of the table below (its title,
// start, value from the track position, live step, readout and end steps).
//
// Contents
//   The dialog's run state and its table rows
//   Drawing: frame, track, knob, texts
//   SliderPanel, RunSliderDialog (the loop) and the eight entry points
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "core/services/resource_plan.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "effects/effects.h"
#include "effects/state.h"
#include "navigation/state.h"
#include "overlay/overlay.h"
#include "overlay/slider_dialogs.h"
#include "overlay/state.h"
#include "planets/state.h"
#include "platform/engine/engine.h"
#include "spaceship/state.h"
#include "stars/stars.h"
#include "stars/state.h"

// ---- The dialog's run state and its table rows ----

struct SliderRun {
  float kx = 0;      // knob x; the integer dialogs only ever give it whole values
  double value = 0;  // the dialog's value: half, step, fov, volume, layers or a count
  int sx0 = 0;
};

struct SliderRow {
  const char* title[2];  // English, Spanish
  void (*start)(SliderRun&);
  void (*drag)(SliderRun&, int p);  // the value from p and its live step
  void (*readout)(const SliderRun&, char* out, size_t size);  // null: none
  void (*end)(SliderRun&);
};

namespace {

int IntValue(const SliderRun& run) { return int(run.value); }

void NumberReadout(const SliderRun& run, char* out, size_t size) {
  std::snprintf(out, size, "%s", FormatDataNumber(0, run.value));
}

void SwitchAutoFovOff() {
  if (AutoFovOn) AutoFovOn = 0;  // record 46 is not written
}

// The asteroid knobs start where a grab gives the stored value back: p x 49 / 200 + 1 = v.
float AsteroidKnob(int sx0, int v) { return float(sx0 + (std::max(v - 1, 0) * 200 + 48) / 49); }

int AsteroidFromP(int p) { return std::clamp(p * 49 / 200 + 1, 1, 50); }

// Ambient light.
void AmbientStart(SliderRun& r) {
  r.value = 2 * AmbientLight;
  r.kx = float(r.sx0 + 4 * AmbientLight);
}
void AmbientDrag(SliderRun& r, int p) {
  r.value = p / 2;
  ApplyAmbientLevel(IntValue(r) / 2);
}
void AmbientEnd(SliderRun& r) {
  AmbientLight = std::clamp(IntValue(r) / 2, 0, 50);
  ApplyAmbientLevel(AmbientLight);
  SetNumberRecord(9, AmbientLight);
  WriteSettingsFile(kSettingsPath);
  // Already applied: ApplySettings must not apply it again.
  std::memcpy(PreviousSettingsRecords[9], SettingsRecords[9], sizeof(SettingsRecord));
}

// Particle amount.
void ParticleStart(SliderRun& r) {
  r.value = ParticleAmount[0] - 50;
  r.kx = float(r.sx0 + 2 * IntValue(r));
}
void ParticleDrag(SliderRun& r, int p) { r.value = p / 2; }
void ParticleEnd(SliderRun& r) {
  DeleteAllStellarWind();  // the pools are sized by the amounts: empty them first
  for (int32_t& amount : ParticleAmount) amount = IntValue(r) + 50;
  MarkRecordChanged(30);
  ApplySettings();
}

// Camera field of view.
float ClampFov(double fov) { return float(std::clamp(fov, 5.0, 64.5)); }
void ApplyFov(float fov) {
  eng::SetCameraFovCur(fov);
  eng::GetProjectionMatrix(3);
}
void FovStart(SliderRun& r) {
  SwitchAutoFovOff();
  r.value = CameraFov;
  r.kx = float(r.sx0 + CameraFov * 200 / 64.5);
}
void FovDrag(SliderRun& r, int p) {
  r.value = ClampFov(p * 64.5 / 200);
  ApplyFov(float(r.value));
}
void FovReadout(const SliderRun& r, char* out, size_t size) {
  std::snprintf(out, size, "%s\xBA", FormatDataNumber(1, r.value));
}
void FovEnd(SliderRun& r) {
  CameraFov = ClampFov(r.value);
  ApplyFov(CameraFov);
  MarkRecordChanged(45);
  ApplySettings();
}

// Master volume.
void VolumeStart(SliderRun& r) {
  SwitchAutoFovOff();
  r.value = MasterVolume;
  r.kx = float(r.sx0 + MasterVolume * 200);
}
void VolumeDrag(SliderRun& r, int p) {
  r.value = p / 200.0;
  MasterVolume = float(r.value);
  ApplyMasterVolume();
}
void VolumeEnd(SliderRun& r) {
  MasterVolume = float(r.value);
  ApplyMasterVolume();
  MarkRecordChanged(44);
  ApplySettings();
}

// Soft-shadow layers.
void ShadowStart(SliderRun& r) {
  SwitchAutoFovOff();
  ShadowRebuild = 1;
  r.value = SoftShadowLayers;
  r.kx = float(r.sx0 + 20 * SoftShadowLayers);
}
void ShadowDrag(SliderRun& r, int p) { r.value = p / 20; }
void ShadowEnd(SliderRun& r) {
  PreviousSoftShadowLayers = SoftShadowLayers;
  SoftShadowLayers = IntValue(r);
  SetNumberRecord(53, SoftShadowLayers);  // "3   " ... "10  "
  WriteSettingsFile(kSettingsPath);
  // The previous copy stays, so the next settings pass takes the record as changed.
}

// Ship lights.
void LightsStart(SliderRun& r) {
  r.value = ShipLightCount;
  r.kx = float(r.sx0 + ShipLightCount * 200.0 / 8);
}
void LightsDrag(SliderRun& r, int p) {
  r.value = std::clamp(p * 7 / 200 + 1, 1, 8);
  ShipLightCount = IntValue(r);
}
void NoEnd(SliderRun&) {}

// Asteroids of the game.
void MaxAsteroidsStart(SliderRun& r) {
  r.value = AsteroidCount;
  r.kx = AsteroidKnob(r.sx0, AsteroidCount);
}
void MaxAsteroidsDrag(SliderRun& r, int p) {
  r.value = AsteroidFromP(p);
  AsteroidCount = IntValue(r);
  FragmentCount = 4 * AsteroidCount;
}
void MaxAsteroidsEnd(SliderRun&) {
  if (AsteroidCount < InitialAsteroidCount) InitialAsteroidCount = AsteroidCount;
}
void InitialAsteroidsStart(SliderRun& r) {
  r.value = InitialAsteroidCount;
  r.kx = AsteroidKnob(r.sx0, InitialAsteroidCount);
}
void InitialAsteroidsDrag(SliderRun& r, int p) {
  r.value = AsteroidFromP(p);
  InitialAsteroidCount = IntValue(r);
}
void InitialAsteroidsEnd(SliderRun&) {
  if (InitialAsteroidCount > AsteroidCount) {
    AsteroidCount = InitialAsteroidCount;
    FragmentCount = 4 * AsteroidCount;  // the new asteroids need their fragment rows
  }
}

const SliderRow kAmbientRow{{"Set ambient light", "Fijar luz ambiental"}, AmbientStart, AmbientDrag, nullptr, AmbientEnd};
const SliderRow kParticleRow{{"Set Particle Amount", "Cantidad de Part\xED" "culas"}, ParticleStart, ParticleDrag, nullptr,
                             ParticleEnd};
const SliderRow kFovRow{{"Set Camera FOV", "Fijar CDV C\xE1mara"}, FovStart, FovDrag, FovReadout, FovEnd};
const SliderRow kVolumeRow{{"Set Volume", "Fijar Volumen"}, VolumeStart, VolumeDrag, nullptr, VolumeEnd};
const SliderRow kShadowRow{{"Set Shadows", "Fijar Sombras"}, ShadowStart, ShadowDrag, NumberReadout, ShadowEnd};
const SliderRow kLightsRow{{"Amount of Lights", "N\xFAmero de Luces"}, LightsStart, LightsDrag, NumberReadout, NoEnd};
const SliderRow kMaxAsteroidsRow{{"Maximum Asteroids", "Asteroides M\xE1ximos"}, MaxAsteroidsStart, MaxAsteroidsDrag,
                                 NumberReadout, MaxAsteroidsEnd};
const SliderRow kInitialAsteroidsRow{{"Initial Asteroids", "Asteroides Iniciales"}, InitialAsteroidsStart,
                                     InitialAsteroidsDrag, NumberReadout, InitialAsteroidsEnd};

// ---- Drawing ----

void TrackLine(int x1, int y1, int x2, int y2, const PaletteColour& c) {
  DrawLine2D(std::clamp(OverlayAlpha, 0, 255), x1, y1, x2, y2, c.r, c.g, c.b);
}

void DrawTrack(int sx0, int sx1, int ty) {
  TrackLine(sx0, ty, sx1, ty, DataTextColour);
  TrackLine(sx0, ty + 1, sx1, ty + 1, FrameColour);
  TrackLine(sx0, ty + 2, sx1, ty + 2, DarkColour);
  for (int i = 0; i <= 10; ++i) {
    int x = sx0 + 20 * i;
    if (i % 5 == 0)
      TrackLine(x, ty - 10, x, ty + 10, DataTextColour);
    else
      TrackLine(x, ty - 5, x, ty + 5, FrameColour);
  }
}

void DrawKnob(float kx, int ty, bool lit) {
  int x = int(kx);
  const PaletteColour& middle = lit ? DataTextColour : FrameColour;
  for (int dx = -1; dx <= 1; ++dx) TrackLine(x + dx, ty - 10, x + dx, ty + 10, middle);
  TrackLine(x - 2, ty - 10, x - 2, ty + 10, lit ? LightColour : DataTextColour);
  TrackLine(x + 2, ty - 10, x + 2, ty + 10, lit ? FrameColour : DarkColour);
}

void Text(const char* text, int x, int y) { DrawScreenText(text, x, 9, y, 1); }

}  // namespace

// ---- SliderPanel, RunSliderDialog and the entry points ----

const char* ShadowHintText(int layers, int language) {
  static const char* const kHints[3][2] = {
      {"Short generation time.", "Tiempo de generaci\xF3n corto."},
      {"Medium generation time.", "Tiempo de generaci\xF3n medio."},
      {"Long generation time.", "Tiempo de generaci\xF3n largo."}};
  int band = layers <= 3 ? 0 : layers <= 7 ? 1 : 2;
  return kHints[band][language == 0 ? 0 : 1];
}

PaletteColour ShadowHintColour(int layers) {
  double f = 1 + layers / 5.0;
  return {255, int(HighlightColour.g / f), int(HighlightColour.b / f)};
}

void ApplyAmbientLevel(int level) {
  int star = EnteredSystemStar;
  if (star >= 0 && star < kStarCount) {
    if (OrdinaryBodyCount[star] <= 0) return;  // a star without planets gets nothing
    eng::SetAmbientLight(level);
    if (ShadowsOn) eng::SetShadowColor(0, 0, 0, 250 / (4 * level + 1));
    SetPlanetAmbient(level);
  } else if (star < 0 && SpaceshipModeActive) {
    SetShipAmbient(level, level, level);
  }
}

namespace {

const SliderRow& RowOf(SliderDialog dialog) {
  static const SliderRow* const kRows[] = {&kAmbientRow, &kParticleRow, &kFovRow, &kVolumeRow,
                                           &kShadowRow, &kLightsRow, &kMaxAsteroidsRow, &kInitialAsteroidsRow};
  return *kRows[int(dialog)];
}

}  // namespace

SliderPanel::SliderPanel(SliderDialog dialog) : row_(&RowOf(dialog)), shadow_(dialog == SliderDialog::kShadows) {
  cx_ = ViewWidth / 2;
  ty_ = ViewHeight / 3;
  sx0_ = cx_ - 100;
  SliderRun run;
  run.sx0 = sx0_;
  row_->start(run);
  kx_ = run.kx;
  value_ = run.value;
  AcceptButtonSize(bw_, tl_);
  LabelDimming = 150;
  PanelDim = 150;
  eng::PlaceSprite(DialogPanelSprite, cx_ - 125, ty_ - 80, BluePointImage);
  eng::SetSpriteOptions(DialogPanelSprite, 0, 1);
  eng::SizeSprite(DialogPanelSprite, 260, 170);
  eng::SetSpriteAlpha(DialogPanelSprite, 25);
  SetTextColour(FrameColour.r, FrameColour.g, FrameColour.b, 255);
}

bool SliderPanel::InAccept(int x, int y) const {
  return x >= cx_ - bw_ / 2 && x <= cx_ + bw_ / 2 && y >= ty_ + 40 && y <= ty_ + 60;
}

void SliderPanel::DrawPass() {
  const int cx = cx_, ty = ty_, sx0 = sx0_, sx1 = cx_ + 100;
  const int language = LanguageFlag == 0 ? 0 : 1;
  SliderRun run{kx_, value_, sx0_};
  eng::PasteSprite(DialogPanelSprite, cx - 130, ty - 85);
  DrawFrameRect(cx - 125, ty - 80, cx + 125, ty + 80, DataTextColour.r, DataTextColour.g, DataTextColour.b);

  const PaletteColour& button = InAccept(MousePosition.x, MousePosition.y) ? HighlightColour : FrameColour;
  DrawFrameRect(cx - bw_ / 2, ty + 40, cx + bw_ / 2, ty + 70, button.r, button.g, button.b);
  SetTextColour(button.r, button.g, button.b, 255);
  BeginTextSprite();
  Text(language == 0 ? "Accept" : "Aceptar", cx, ty - tl_ + 80);
  EndTextSprite();

  DrawTrack(sx0, sx1, ty);
  const int px = MousePosition.x, py = MousePosition.y;
  const bool overTrack = px > sx0 && px < sx1 && py > ty - 10 && py < ty + 10;
  if (!dragging_) {
    if (overTrack && ClickTransition == 2) {
      run.kx = float(px);
      DrawKnob(run.kx, ty, true);
      row_->drag(run, px - sx0);
      dragging_ = true;
    } else {
      DrawKnob(run.kx, ty, overTrack);
    }
  } else if (ClickTransition == 2) {
    MousePosition.x = std::clamp(px, sx0, sx1);
    run.kx = float(MousePosition.x);
    DrawKnob(run.kx, ty, true);
    row_->drag(run, MousePosition.x - sx0);
  } else {
    dragging_ = false;  // no knob in this pass
  }
  kx_ = run.kx;
  value_ = run.value;

  SetTextColour(FrameColour.r, FrameColour.g, FrameColour.b, 255);
  BeginTextSprite();
  Text(row_->title[language], cx, ty - 60);
  Text("Min", sx0, ty + 15);
  Text("Max", sx1, ty + 15);
  if (row_->readout) {
    char readout[64];
    row_->readout(run, readout, sizeof readout);
    Text(readout, cx, ty + 15);
  }
  EndTextSprite();
  if (shadow_) {
    PaletteColour hint = ShadowHintColour(int(value_));
    SetTextColour(hint.r, hint.g, hint.b, 255);
    BeginTextSprite();
    Text(ShadowHintText(int(value_), language), cx, ty + 90);
    EndTextSprite();
  }
}

void SliderPanel::Finish() {
  eng::DeleteSprite(DialogPanelSprite);
  SliderRun run{kx_, value_, sx0_};
  row_->end(run);
  LabelDimming = 75;
  PanelDim = 0;
}

void RunSliderDialog(SliderDialog dialog) {
  SliderPanel panel(dialog);
  PointerState click{0, 0};
  // A quit (window closed, SIGTERM) ends the dialog as Accept does.
  while (!panel.InAccept(click.x, click.y) && eng::Running()) {
    PollDialogInput();
    panel.DrawPass();
    PresentDialogPass();
    if (ClickMode == 1 || LeftButtonReleased) click = MousePosition;
  }
  panel.Finish();
  WaitForInputRelease();
}

void RunAmbientLightDialog() { RunSliderDialog(SliderDialog::kAmbientLight); }
void RunParticleAmountDialog() { RunSliderDialog(SliderDialog::kParticles); }
void RunCameraFovDialog() { RunSliderDialog(SliderDialog::kCameraFov); }
void RunVolumeDialog() { RunSliderDialog(SliderDialog::kVolume); }
void RunShadowDetailDialog() { RunSliderDialog(SliderDialog::kShadows); }
void RunLightCountDialog() { RunSliderDialog(SliderDialog::kLights); }
void RunMaxAsteroidsDialog() { RunSliderDialog(SliderDialog::kMaxAsteroids); }
void RunInitialAsteroidsDialog() { RunSliderDialog(SliderDialog::kInitialAsteroids); }

void DrawFrameRect(int left, int top, int right, int bottom, int r, int g, int b) {
  DrawLine2D(255, left, top, right, top, r, g, b);
  DrawLine2D(255, left, bottom, right, bottom, r, g, b);
  DrawLine2D(255, left, top, left, bottom, r, g, b);
  DrawLine2D(255, right, top, right, bottom + 1, r, g, b);  // one longer: the corner pixel
}
