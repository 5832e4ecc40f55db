// RunShipCrash: the ship flown into a body or hit by an asteroid with crashing on. The hull
// bursts into its triangles inside a flame shell that grows and fades while the universe runs
// on and the crash report shows; then spaceship mode ends, or the asteroids game's hull is 0.
//
// Contents
//   Report texts
//   Shell and shatter
//   The sequence's frames
//   RunShipCrash
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "catalogue/state.h"
#include "core/services/resource_plan.h"
#include "core/services/scene_formulas.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "flight/flight.h"
#include "flight/state.h"
#include "navigation/state.h"
#include "overlay/overlay.h"
#include "overlay/state.h"
#include "planets/planets.h"
#include "planets/state.h"
#include "platform/engine/effects.h"
#include "platform/engine/images.h"
#include "platform/engine/input.h"
#include "platform/engine/objects.h"
#include "platform/engine/runtime.h"
#include "platform/engine/vecmat.h"
#include "platform/engine/frame.h"
#include "platform/os/log.h"
#include "spaceship/crash.h"
#include "spaceship/lighting.h"
#include "spaceship/ship_model.h"
#include "spaceship/spaceship.h"
#include "spaceship/state.h"
#include "stars/state.h"

namespace {

constexpr int kStaging = 23;
constexpr double kFullShell = 500;

// ---- Report texts ----

std::string Printed(const char* format, long long value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// The crash time in the report's date order and format.
std::string DateLine(bool spanish) {
  const DisplayTime& d = DstDisplayTime;
  const CalendarTime& c = SimCalendar;
  char text[120];
  const double second = std::trunc(c.second);
  if (spanish)
    std::snprintf(text, sizeof text, "en fecha %02.0f/%02.0f/%02.0f a las %02.0f:%02.0f:%02.0f", d.day, d.month, d.year,
                  d.hour, c.minute, second);
  else
    std::snprintf(text, sizeof text, "on date %02.0f/%02.0f/%02.0f at %02.0f:%02.0f:%02.0f", d.month, d.day, d.year,
                  d.hour, c.minute, second);
  return text;
}

bool Growing() { return ShipIntact != 0; }

}  // namespace

std::string CrashFlightTimeText(double days, bool spanish) {
  if (!std::isfinite(days) || days < 0) days = 0;
  days = std::min(days, 1e9);
  const long long whole = (long long)std::trunc(days);
  const long long Y = whole / 365;
  const long long D = (long long)std::trunc(days - 365.0 * double(Y));
  // The rest of the day in whole seconds, so 2 h 5 s is not read as 2 h 4.999 s.
  const long long rest = (long long)std::floor((days - 365.0 * double(Y) - double(D)) * 86400 + 1e-6);
  const long long H = rest / 3600, M = rest % 3600 / 60, S = rest % 60;
  if (Y == 0 && D == 0 && H == 0 && M == 0 && S == 0) return "";
  std::string text;
  if (Y >= 2)
    text = Printed(spanish ? "después de %lld años " : "after %lld years ", Y);
  else if (Y == 1)
    text = Printed(spanish ? "después de %lld año " : "after %lld year ", Y);
  else
    text = spanish ? "después de " : "after ";
  const long long parts[] = {D, H, M, S};
  const char* english[] = {"%lld days ", "%lld hours ", "%lld minutes ", "%lld seconds "};
  const char* castilian[] = {"%lld días ", "%lld horas ", "%lld minutos ", "%lld segundos "};
  int last = -1;
  for (int k = 0; k < 4; ++k)
    if (parts[k] > 0) last = k;
  bool earlier = Y > 0;
  for (int k = 0; k < 4; ++k) {
    if (parts[k] <= 0) continue;
    if (k == last && earlier) text += spanish ? "y " : "and ";
    text += Printed(spanish ? castilian[k] : english[k], parts[k]);
    earlier = true;
  }
  return text + (spanish ? "de vuelo." : "of flight.");
}

std::string CrashSpeedText(double v, bool spanish) {
  if (!std::isfinite(v)) v = 0;
  std::string text = spanish ? "a una velocidad de " : "at a speed of ";
  text += FormatLocaleNumber(2, v);
  text += " km/s ";
  if (v < 1) {
    text += "( ";
    text += FormatLocaleNumber(2, v * 3600);
    text += " km/h )";
  }
  return text;
}

std::vector<std::string> CrashReportLines(bool spanish) {
  const bool asteroid = ShipHitByAsteroid != 0;
  const std::string name = SpaceshipDefinition.CurrentSpaceshipName;
  std::vector<std::string> lines;
  lines.push_back(spanish ? "- NAVE ESPACIAL ESTRELLADA -" : "- SPACESHIP CRASHED -");
  lines.push_back((spanish ? "La nave espacial " : "Spaceship ") + name);
  if (asteroid)
    lines.push_back(spanish ? " chocó contra un asteroide" : " crashed against an asteroid");
  else
    lines.push_back((spanish ? " chocó contra " : " crashed against ") + std::string(NearestObjectName));
  lines.push_back(CrashSpeedText(std::fabs(asteroid ? ShipSpeed : ShipClosingSpeed), spanish));
  lines.push_back(DateLine(spanish));
  lines.push_back(CrashFlightTimeText(DayNumber - ShipMissionStartDay, spanish));
  lines.push_back(spanish ? "- Pulse Escape para continuar -" : "- Press Escape to continue -");
  return lines;
}

namespace {

void DrawReport() {
  const std::vector<std::string> lines = CrashReportLines(LanguageFlag != 0);
  const int h = std::max(std::abs(ScreenFonts[8].height), 1), y0 = ViewCentreY;
  const int rows[] = {-2, 1, 2, 3, 4, 5, 7};
  BeginTextSprite();
  SetTextColour(255, 0, 0, 255);
  for (size_t k = 0; k < lines.size(); ++k)
    if (!lines[k].empty()) DrawScreenText(lines[k].c_str(), ViewCentreX, 8, y0 + rows[k] * h, 1);
  EndTextSprite();
}

// ---- Shell and shatter ----

// The shell's model, effect and pictures, each loaded only while missing; a missing one is
// logged once a run and leaves the crash without its shell.
bool LoadShell() {
  if (!eng::ObjectExists(ShipCrashShellObject)) {
    OpenPack("dat0001\\dat00694.orv", 1);
    PackSkip("dat0001\\media15.png");
    PackSkip("dat0001\\GALAXY-mw5-LOW.dbo");
    PackLoadObject("dat0001\\contorno GALAXY-mw2-LOW.dbo", ShipCrashShellObject);
    eng::CloseFile(1);
    if (eng::ObjectExists(ShipCrashShellObject)) {
      eng::SetObjectCull(ShipCrashShellObject, 0);
      eng::SetObjectLight(ShipCrashShellObject, 0);
      eng::SetObjectAmbient(ShipCrashShellObject, 0);
      eng::GhostObjectOn(ShipCrashShellObject);
      eng::SetObjectLateRenderOn(ShipCrashShellObject);
    }
  }
  LoadShipPackEffect(60069, "dat0001\\bitmap14.bmp", kCrashShellEffect);
  if (!eng::ImageExists(kCrashHaloImage)) {
    OpenPack("dat0001\\dat009.orv", 1);
    for (int k = 0; k < 25; ++k) PackSkip("dat0001\\bitmap17.bmp");
    PackLoadImage("dat0001\\halo_white_dwarf1.jpg", kCrashHaloImage, TextureFlag);
    eng::CloseFile(1);
  }
  if (!eng::ImageExists(kCrashRampImage)) {
    OpenPack("dat0001\\dat60066.orv", 1);
    PackSkip("dat0001\\bitmap13.bmp");
    PackLoadImage("dat0001\\color_ramp1024x1_1a.jpg", kCrashRampImage, 0);
    eng::CloseFile(1);
  }
  const bool whole = eng::ObjectExists(ShipCrashShellObject) && eng::EffectExists(kCrashShellEffect) &&
                     eng::ImageExists(kCrashHaloImage) && eng::ImageExists(kCrashRampImage);
  if (!whole) {
    if (!CrashShellFaultLogged) plat::Log("The crash's flame shell is not shown: its model, effect or picture is missing.");
    CrashShellFaultLogged = 1;
    return false;
  }
  eng::SetVector4(kStaging, 1, 1, 1, 0);
  eng::SetEffectConstantVector(kCrashShellEffect, "colour", kStaging);
  eng::SetEffectConstantFloat(kCrashShellEffect, "fade", 1);
  eng::SetEffectConstantFloat(kCrashShellEffect, "look_up_coordinate", 0);
  eng::SetEffectConstantFloat(kCrashShellEffect, "offset_UV", 0);
  eng::TextureObjectStage(ShipCrashShellObject, 0, kCrashHaloImage);
  eng::TextureObjectStage(ShipCrashShellObject, 1, kCrashRampImage);
  eng::SetObjectEffect(ShipCrashShellObject, kCrashShellEffect);
  return true;
}

bool ShipExploding() {
  for (int k = 0; k < ExplosionSlotsUsed && k < kExplosionSlots; ++k)
    if (ExplosionSlots[k].object == ShipObject && ExplosionSlots[k].startTime > 0) return true;
  return false;
}

void Shatter() {
  if (ShipExploding() || !eng::ObjectExists(ShipObject)) return;
  // The rebuilt mesh keeps the model's own turn, not the ship's heading.
  const float ax = eng::ObjectAngleX(ShipObject), ay = eng::ObjectAngleY(ShipObject), az = eng::ObjectAngleZ(ShipObject);
  if (PrepareMeshExplosion(ShipObject, float(SceneScale * -100000)) < 0) return;
  eng::RotateObject(ShipObject, ax, ay, az);
  // The rebuilt mesh has lost its maps and materials.
  LoadShipLimbTextures();
  LoadShipLimbNormalMaps();
  LoadShipLimbLightMaps();
  LoadShipMaterials();
  DressShatteredShip();
  const Vector3d& f = ShipForward;
  const Vector3d& v = ShipVelocity;
  if (StartMeshExplosion(ShipObject, 350, float(f.x * v.x), float(f.y * v.y), float(f.z * v.z)))
    MeshExplosionsPending = 1;
}

// ---- The sequence's frames ----

bool NearestPlace(double& x, double& y, double& z) {
  const int k = NearestObject.kind, i = NearestObject.index;
  if (k == kTargetStar && i >= 0 && i < kStarCount) {
    x = StarCatalog.x[i], y = StarCatalog.y[i], z = StarCatalog.z[i];
    return true;
  }
  if (k == kTargetPlanet && i >= 0 && i < kPlanetRows) {
    x = PlanetPosX[i], y = PlanetPosY[i], z = PlanetPosZ[i];
    return true;
  }
  if (k == kTargetMoon && i >= 0 && i < kMoonRows) {
    x = MoonPosX[i], y = MoonPosY[i], z = MoonPosZ[i];
    return true;
  }
  return false;
}

void PlaceShell() {
  const int shell = ShipCrashShellObject;
  if (!eng::ObjectExists(shell)) return;
  if (ShipCameraView < 3) {
    const double r = CameraNearRange;
    const Vector3d& d = ShipViewDirection;
    eng::PositionObject(shell, float(-d.x * r), float(-d.y * r), float(-d.z * r));
    eng::PointObject(shell, 0, 0, 0);
    return;
  }
  eng::PositionObject(shell, eng::ObjectPositionX(ShipObject), eng::ObjectPositionY(ShipObject),
                      eng::ObjectPositionZ(ShipObject));
  double x = 0, y = 0, z = 0;
  if (NearestPlace(x, y, z)) eng::PointObject(shell, float(x), float(y), float(z));
}

void ShowPhase(double t, double q) {
  const float c = float(t / kFullShell);
  eng::SetVector4(kStaging, c, c, c, 0);
  eng::SetEffectConstantVector(kCrashShellEffect, "colour", kStaging);
  eng::SetEffectConstantFloat(kCrashShellEffect, "fade", float((t + 500) / 1000));
  eng::SetEffectConstantFloat(kCrashShellEffect, "look_up_coordinate", float(t / 1000));
  if (eng::ObjectExists(ShipCrashShellObject))
    eng::ScaleObject(ShipCrashShellObject, float(t * q), float(t * q), float(std::min(t, 50.0) * q));
}

void Present() {
  if (FastSyncNext) {
    eng::FastSync();
    FastSyncNext = 0;
  } else {
    eng::Sync();
  }
}

// The waits after the loop pump the window's messages, and a quit ends them.
void WaitForInputsUp() {
  while (eng::Running() && eng::EscapeKey()) PumpMessages();
  while (eng::Running() && eng::MouseClick()) PumpMessages();
  while (eng::Running() && (eng::MouseMoveX() != 0 || eng::MouseMoveY() != 0 || eng::MouseMoveZ() != 0))
    PumpMessages();
}

void CleanUp() {
  WaitForInputsUp();
  ClearPlottedPixels();
  ClockPaused = 0;
  LabelDimming = 75;
  if (eng::ObjectExists(ShipCrashShellObject)) eng::DeleteObject(ShipCrashShellObject);
  if (eng::ImageExists(kCrashHaloImage)) eng::DeleteImage(kCrashHaloImage);
  if (eng::ObjectExists(ShipObject)) eng::SetObjectLateRenderOn(ShipObject);
  CancelMeshExplosion(ShipObject);
}

}  // namespace

// ---- RunShipCrash ----

void RunShipCrash() {
  LabelDimming = 240;
  ShipWrecked = 0;
  ShipIntact = 1;
  ClockPaused = 1;
  LoadShell();
  if (eng::ObjectExists(ShipObject)) eng::SetObjectLateRenderOff(ShipObject);
  Shatter();
  ShipThrust = 0;
  AnimateEngineFlames();
  if (eng::ObjectExists(ShipObject))
    eng::PositionObject(ShipObject, float(ShipFreeViewOffset.x + ShipPosition.x),
                        float(ShipFreeViewOffset.y + ShipPosition.y), float(ShipFreeViewOffset.z + ShipPosition.z));
  UpdateShipLighting();
  for (int n = ShipObject + 1; n <= ShipObject + 499; ++n)
    if (n != ShipCrashShellObject && eng::ObjectExists(n)) eng::HideObject(n);
  // A shell of no size stays at scale 0.
  const float size = eng::ObjectExists(ShipCrashShellObject) ? eng::ObjectSize(ShipCrashShellObject) : 0;
  const double q = size > 0 ? ShipSize * 10.0 / size : 0;
  double t = 0;
  bool running = true;
  while (running && eng::Running()) {
    if (eng::EscapeKey()) break;
    UpdateSceneFrame();
    if (MeshExplosionsPending) UpdateMeshExplosions();
    PlaceShell();
    // A step factor not above 0 (no ship step has run) counts as one step, so the shell
    // always grows and fades.
    const double step = ShipStepFactor > 0 && std::isfinite(ShipStepFactor) ? ShipStepFactor : 1;
    if (ShipIntact) t += 10 * step;
    if (ShipWrecked) t -= 10 * step;
    ShowPhase(t, q);
    if (t > kFullShell) {
      ShipIntact = 0;
      ShipWrecked = 1;
      if (eng::ObjectExists(ShipObject)) eng::HideObject(ShipObject);
    }
    if (t < 1 && ShipWrecked) running = false;
    if (t < 50 && Growing()) {
      ShipShaking = 1;
      ShipShakeAmplitudesSet = 0;
      LastShipHitTime = FrameTime;
      ShakeShip(eng::ObjectExists(ShipObject) ? eng::ObjectSizeActual(ShipObject, 1) / 100 : 0);
    }
    if (SpaceshipOptions.showCollisionReport) DrawReport();
    Present();
  }
  CleanUp();
  if (!AsteroidsGameActive) {
    StopSpaceshipMode();
    return;
  }
  HullIntegrity = 0;
  const int rocks = std::clamp(int(AsteroidCount), 0, int(PlanAsteroids));
  for (int i = 0; i < rocks; ++i) AsteroidDamage[i] = 0;
  for (int j = 0; j < 4 * rocks; ++j) FragmentDamage[j] = 0;
}
