// The ship's head-up display: its fade, the velocity and target cones, the panel of the seat,
// the diamonds over the target, the nearest object, the Earth and the asteroids, the health
// bars and the game's report, the instruments of other seats hidden, the automatic pilot's
// sign outside and the ship's data label.
//
// Contents
//   Helpers shared with the panels
//   DrawShipHud
//   LayoutShipHud, CycleMenuBar
//   DrawShipDataLabel
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "catalogue/state.h"
#include "core/services/scene_formulas.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "flight/flight.h"
#include "flight/hud.h"
#include "flight/state.h"
#include "navigation/state.h"
#include "overlay/overlay.h"
#include "overlay/state.h"
#include "planets/state.h"
#include "platform/engine/effects.h"
#include "platform/engine/frame.h"
#include "platform/engine/objects.h"
#include "platform/engine/sprites.h"
#include "platform/engine/vecmat.h"
#include "spaceship/spaceship.h"
#include "spaceship/state.h"
#include "stars/state.h"

namespace {

// At 0.05 a call the display needs eight calls from 0 to its full 0.4. While it is shown, the
// engine and fuel bars run 0.2 behind the other effects and so end at 0.2.
constexpr float kFadeStep = 0.05f, kFadeFull = 0.4f, kBarsBehind = 0.2f;
constexpr int kMessageHull = 171, kMessageScore = 172, kMessageName = 10, kMessageLength = 184,
              kMessageObserving = 15, kMessageSpeed = 145;
constexpr int kHudFont = 12, kLabelFont = 1;
constexpr int kAsteroidKind = 20, kFragmentKind = 21;
constexpr int64_t kReportMs = 7500;

// The ship's reference point plus the drift that AdvanceShipDisplayOffset builds up, so that the
// cones and the label follow the ship where it is drawn. With no velocity the drift is reset to
// nothing and the two points agree.
Vector3d DrawnShipPoint() {
  return {ShipPosition.x + ShipFreeViewOffset.x, ShipPosition.y + ShipFreeViewOffset.y,
          ShipPosition.z + ShipFreeViewOffset.z};
}

// A view number outside the table counts as the pilot's seat, 0, which keeps the index into
// HudPlace within bounds.
int View() { return ShipCameraView >= 0 && ShipCameraView < kShipCameraPlaces ? ShipCameraView : 0; }
const char* Message(int n) { return n >= 0 && n < kMessageCount ? MessageTexts[n] : ""; }

void SetFade(int effect, float value) { eng::SetEffectConstantFloat(HudEffectNumber(effect), "fade", value); }

void SetColour(int effect, float c) {
  // Vector 23 is scratch space, refilled here just before each use, so nothing should rely on it
  // between calls.
  eng::SetVector4(23, c, c, c, 0);
  eng::SetEffectConstantVector(HudEffectNumber(effect), "colour", 23);
}

// The instruments are made hidden and left out of the scene: shown means both.
void Reveal(int member) {
  const int o = HudObjectNumber(member);
  eng::ShowObject(o);
  eng::IncludeObject(o);
}
void Conceal(int member) { eng::HideObject(HudObjectNumber(member)); }

// Step 1: the fade moves by 0.05 a call towards 0.4 or 0, held within those.
void StepFade() {
  const int all[] = {kVelocityEffect, kTargetEffect, kYawEffect,  kPitchEffect,
                     kRollEffect,     kEngineEffect, kFuelEffect, kGravityEffect};
  if (!ShipHudShown) {
    if (GaugeFade > 0) {
      // From 0.4 the first call of a fade-out gives 0.35, and the eighth lands on 0 through the
      // snap below.
      GaugeFade = GaugeFade - kFadeStep;
      // Float steps from 0.4 leave crumbs either side of 0.
      if (GaugeFade < kFadeStep / 100) GaugeFade = 0;
      for (int e : all) SetFade(e, GaugeFade);
    } else {
      GaugeFade = 0;
      for (int e : all) SetFade(e, 0);
      // These two are hidden on the first call that finds the fade already at 0, not on the one
      // that brings it there, so the display fades out before they go.
      Conceal(kNearestVector);
      Conceal(kEarthVector);
    }
    return;
  }
  if (GaugeFade < kFadeFull) {
    // The lower bound of 0 lifts a negative fade before the step, and the snap below makes the
    // value exactly 0.4, since a sum left just under it would take one step more and overshoot.
    GaugeFade = std::max(0.0f, GaugeFade) + kFadeStep;
    if (GaugeFade > kFadeFull - kFadeStep / 100) GaugeFade = kFadeFull;
  } else {
    GaugeFade = kFadeFull;
    // The two vectors come up once the fade is complete, and just for view 2. HideOtherInstruments
    // runs later in the same DrawShipHud call and has the last word on them.
    if (View() == 2) {
      Reveal(kNearestVector);
      Reveal(kEarthVector);
    }
  }
  for (int e : {kVelocityEffect, kTargetEffect, kYawEffect, kPitchEffect, kRollEffect, kGravityEffect})
    SetFade(e, GaugeFade);
  // The difference is below 0 early in the fade-in: at 0.05 it is -0.15, at 0.2 it reaches 0 and
  // at 0.4 it is 0.2. The bars therefore come up after the rest.
  SetFade(kEngineEffect, GaugeFade - kBarsBehind);
  SetFade(kFuelEffect, GaugeFade - kBarsBehind);
}

// Step 3: the cone at the view's HUD anchor, turned as the ship.
void PlaceAtAnchor(int member) {
  const int o = HudObjectNumber(member);
  const Vector3d p = DrawnShipPoint();
  const ShipPlace& m = SpaceshipDefinition.HudPlace[View()];
  eng::PositionObject(o, float(p.x), float(p.y), float(p.z));
  // The ship's orientation is taken on before the three moves, because the down, right and forward
  // offsets of the place are meant along the ship's axes and not the scene's.
  eng::SetObjectToObjectOrientation(o, ShipObject);
  eng::MoveObjectDown(o, m.down);
  eng::MoveObjectRight(o, m.right);
  eng::MoveObject(o, m.forward);
}

// Step 6: pointed along the direction, as long as the value (full from 1000), coloured.
void PointCone(int member, int effect, const Vector3d& direction, double value, float lookup, float colour) {
  const int o = HudObjectNumber(member);
  // The cone aims from where it stands, so PlaceAtAnchor must have run for it first. The direction
  // is added to that position to make a point to look at, and its length has no effect on the
  // cone's.
  const float x = eng::ObjectPositionX(o), y = eng::ObjectPositionY(o), z = eng::ObjectPositionZ(o);
  eng::PointObject(o, x + float(direction.x), y + float(direction.y), z + float(direction.z));
  // Seen from outside the cones are arrows of the ship's own length, not of 100 units.
  const float k = View() > 2 && ShipSize > 0 ? ShipSize / 100 : 1;
  const float t = 30 * HudConeScale[0] * k, s = HudConeScale[1] * k;
  // Both branches meet at 1000. With s at 0.01 a value of 500 gives 0.5 and 1000 or more gives 1.
  // With s at ShipSize / 100 the full length is the ship's own size.
  const float length = value < 1000 ? float(value * s * 10 / 100) : 100 * s;
  // The cone's axis is folded into its pivot, so its length is the z scale here.
  eng::ScaleObject(o, t, t, std::isfinite(length) ? length : 0);
  eng::SetEffectConstantFloat(HudEffectNumber(effect), "look_up_coordinate", std::isfinite(lookup) ? lookup : 0);
  SetColour(effect, colour);
}

void DrawCones() {
  // ShipSpeed is in kilometres a second, so this cone is full from 1000 km/s. It is drawn at a
  // quarter of the brightness unless the alignment is above 0.
  PointCone(kVelocityCone, kVelocityEffect, ShipVelocity, ShipSpeed, float(ShipSpeed / 1000000),
            ShipMotionAlignment > 0 ? 1.0f : 0.25f);
  const ShipTargetRecord& t = ShipTarget;
  // Dividing by SceneScale turns scene units into astronomical units for the colour lookup, while
  // the cone's length uses the scene distance itself. A scale of 0 gives a lookup of 0 instead of
  // a division by it.
  PointCone(kTargetCone, kTargetEffect, {t.x, t.y, t.z}, t.originDistance,
            SceneScale != 0 ? float(t.originDistance / SceneScale) : 0, t.onScreen > 0 ? 1.0f : 0.25f);
}

// ---- Step 7: the markers ----

void Marker(float viewDot, float x, float y, const PaletteColour& colour, const PaletteColour& centre) {
  if (!HudPointOnScreen(viewDot, x, y)) return;
  // The comparison is exact: a point half a pixel off the centre keeps its usual colour.
  const bool atCentre = x == float(ViewCentreX) && y == float(ViewCentreY);
  const PaletteColour& c = atCentre ? centre : colour;
  DrawHudDiamond(int(x), int(y), c.r, c.g, c.b);
}

void HealthBar(float x, float y, float health, float full) {
  // The bar starts 20 pixels left of the point, level with the diamond's lower tip, and is 40
  // pixels long at full health, the diamond's width. A fragment with 10 of its 25 left gets 16
  // pixels.
  DrawLine2D(255, int(x) - 20, int(y) + 20, int(x) - 20 + int(health * 40 / full), int(y) + 20, 255, 0, 0);
}

// The frame clock is read as degrees and the sign dropped, so the brightness pulses once every 180
// ms: 0 ms gives 0, 30 ms gives 127 and 90 ms gives 255.
int Flash() { return int(std::fabs(std::sin(double(FrameTime) * std::numbers::pi / 180)) * 255); }

void GameMarkers() {
  const int flash = Flash();
  // The count is held to the planned number of asteroids, so that the loop cannot run past it
  // whatever the counter says.
  const int asteroids = std::clamp(int(AsteroidCount), 0, int(PlanAsteroids));
  for (int i = 0; i < asteroids; ++i) {
    const AsteroidRecord& a = AsteroidTable[i];
    if (a.broken || !HudPointOnScreen(a.viewDot, a.screenX, a.screenY)) continue;
    DrawHudDiamond(int(a.screenX), int(a.screenY), 255, 0, 0);
    // A near asteroid gets a second diamond over the steady red one, in a red that pulses.
    if (a.near) DrawHudDiamond(int(a.screenX), int(a.screenY), flash, 0, 0);
    // DestroyTarget is a row number whose table depends on DestroyTargetKind, so both must match:
    // row 3 may be an asteroid, a fragment, a planet or a moon.
    if (DestroyTarget == i && DestroyTargetKind == kAsteroidKind && LaserHitFound && a.health >= 0)
      HealthBar(a.screenX, a.screenY, a.health, 100);
  }
  // There is room for four fragments to each planned asteroid.
  const int fragments = std::clamp(int(FragmentCount), 0, 4 * int(PlanAsteroids));
  for (int j = 0; j < fragments; ++j) {
    const FragmentRecord& f = FragmentTable[j];
    // The parent's range is tested before it is used as an index. A fragment is marked only once
    // its parent has split.
    if (f.broken || f.parent < 0 || f.parent >= int(PlanAsteroids) || !AsteroidTable[f.parent].split) continue;
    if (!HudPointOnScreen(f.viewDot, f.screenX, f.screenY)) continue;
    DrawHudDiamond(int(f.screenX), int(f.screenY), 255, 0, 0);
    if (f.near) DrawHudDiamond(int(f.screenX), int(f.screenY), flash, 0, 0);
    if (DestroyTarget == j && DestroyTargetKind == kFragmentKind && LaserHitFound && f.health >= 0)
      HealthBar(f.screenX, f.screenY, f.health, 25);
  }
  if (!SpaceshipOptions.showAsteroidsReport) return;
  BeginTextSprite();
  // HullShown is the hull value last settled. A loss of more than 0.1 below it opens the message,
  // which stays until 7.5 seconds after the last hit; then HullShown catches up and closes it
  // until the next loss.
  if (HullShown - HullIntegrity > 0.1f) {
    if (FrameTime - LastShipHitTime < kReportMs) {
      std::string text = Message(kMessageHull);
      text.append(FormatLocaleNumber(0, HullIntegrity)).append("%");
      SetTextColour(flash, 0, 0, 255);
      DrawScreenText(text.c_str(), ViewCentreX, kHudFont, ViewCentreY / 10 + 4 * HudLineHeight, 1);
    } else {
      HullShown = HullIntegrity;
    }
  }
  // The score stays up for 7.5 seconds after the last laser hit, three lines above the hull
  // message, so both can show together.
  if (FrameTime - LaserHitTime < kReportMs) {
    std::string text = Message(kMessageScore);
    text.append(FormatLocaleNumber(0, AsteroidScore));
    SetTextColour(255, 0, 0, 255);
    DrawScreenText(text.c_str(), ViewCentreX, kHudFont, ViewCentreY / 10 + HudLineHeight, 1);
  }
  EndTextSprite();
}

// The health bar of the planet or moon the lasers last hit.
void BodyHealthBar() {
  const int i = DestroyTarget;
  // The row is checked against the table of its own kind before any column is read. A negative
  // integrity draws no bar.
  if (DestroyTargetKind == kTargetPlanet && i >= 0 && i < kPlanetRows) {
    const float x = float(PlanetScreenX[i]), y = float(PlanetScreenY[i]);
    if (HudPointOnScreen(PlanetFacing[i], x, y) && PlanetIntegrity[size_t(i)] >= 0) HealthBar(x, y, PlanetIntegrity[size_t(i)], 100);
  } else if (DestroyTargetKind == kTargetMoon && i >= 0 && i < kMoonRows) {
    const float x = float(MoonScreenX[i]), y = float(MoonScreenY[i]);
    if (HudPointOnScreen(MoonFacing[i], x, y) && MoonIntegrity[size_t(i)] >= 0) HealthBar(x, y, MoonIntegrity[size_t(i)], 100);
  }
}

void DrawMarkers() {
  // With the display carried outside, the diamonds are left out in views from 3 up, but the bar of
  // a hit planet or moon is still drawn.
  if (!(SpaceshipOptions.showHudFromOutside && View() >= 3)) {
    const ShipTargetRecord& t = ShipTarget;
    Marker(t.onScreen, t.screenX, t.screenY, DataTextColour, HighlightColour);
    Marker(NearestObjectOnScreen, NearestObjectScreenX, NearestObjectScreenY, {128, 128, 128}, {255, 255, 255});
    // In system 0 the blue diamond marks the Earth's row; anywhere else star row 0 takes its
    // place.
    if (EnteredSystemStar == 0)
      Marker(PlanetFacing[kEarthRow], float(PlanetScreenX[kEarthRow]), float(PlanetScreenY[kEarthRow]), {0, 0, 255},
             {128, 128, 255});
    else
      Marker(StarOnScreen[0], StarScreenX[0], StarScreenY[0], {0, 0, 255}, {128, 128, 255});
    if (AsteroidsGameActive) GameMarkers();
  }
  BodyHealthBar();
}

// Step 8: the cockpit instruments belong to the pilot's seat alone.
void HideOtherInstruments() {
  const int view = View();
  if (view != 0) {
    // The loop relies on the members from kYawRing to kGravityCone being numbered in one run: a
    // member added between them is hidden here too.
    for (int m = kYawRing; m <= kGravityCone; ++m) Conceal(m);
    eng::HideSprite(HudPanelSprite);
  }
  // View 2 keeps both vectors that StepFade revealed. View 1 gives up just the Earth's when no
  // system is entered, and every other case loses both.
  if (view == 2) return;
  if (view == 1 && EnteredSystemStar < 0) {
    Conceal(kEarthVector);
    return;
  }
  Conceal(kNearestVector);
  Conceal(kEarthVector);
}

void DrawSeatPanel() {
  const int view = View();
  if (view > 2) return;
  if (HudPanelRefresh) {
    // The request is cleared as it is served, so one request cycles the menu bar once.
    HudPanelRefresh = 0;
    CycleMenuBar();
  }
  if (view == 0) DrawShipFlightPanel();
  if (view == 1) DrawNavDisplayPanel();
  if (view == 2) DrawShipTargetPanel();
}

// Step 10: the scientific officer's seat on a small screen may hide both cones.
void SmallScreenCones() {
  // On wider screens, or without a gauge inset, the cones are left as they are. Otherwise this
  // runs on each call, so leaving view 2 brings them back.
  if (!(CockpitGaugeInset > 0 && ViewWidth < 1280)) return;
  if (SmallScreenConesHidden && View() == 2) {
    Conceal(kVelocityCone);
    Conceal(kTargetCone);
  } else {
    Reveal(kVelocityCone);
    Reveal(kTargetCone);
  }
}

// Step 11: the automatic pilot's "A" in the outside views, and the gauges beside a large ship.
void OutsideViews() {
  const int view = View();
  if (ShipHudShown && view > 2 && AutopilotOn) {
    const int L = HudLineHeight, top = ViewHeight - 120;
    SetTextColour(DataTextColour.r, DataTextColour.g, DataTextColour.b, 255);
    BeginTextSprite();
    DrawScreenText("A", ViewCentreX, kHudFont, top + L / 4, 1);
    EndTextSprite();
    // The box is two text lines wide and two high around the letter: with L at 16 it runs from top
    // - 4 to top + 28.
    DrawHudPanelBox(ViewCentreX - L, top - L / 4, ViewCentreX + L, int(top + 1.75 * L));
  }
  if (SpaceshipOptions.showHudFromOutside && view > 2 && ShipApparentSize > 100) PlaceCockpitGauges();
}

}  // namespace

// ---- Helpers shared with the panels ----

bool HudPointOnScreen(float viewDot, float x, float y) {
  // The product must be above 0 and the edges are excluded, so a point at x = 0 or x = ViewWidth
  // does not count. A coordinate that is no number fails the comparisons and is dropped as well.
  return viewDot > 0 && x > 0 && x < float(ViewWidth) && y > 0 && y < float(ViewHeight);
}

bool HudViewStraight(int view) {
  // The range is tested here because the view number comes from the caller and indexes both angle
  // tables below.
  if (view < 0 || view >= kShipCameraPlaces) return false;
  return ShipViewYaw[view] == 0 && ShipViewPitch[view] == 0 && CameraFov == 55 && !ShipFreeView;
}

void DrawHudPanelBox(int left, int top, int right, int bottom) {
  // One sprite serves every box. Its size and alpha are set before the paste, and the frame is
  // drawn last so that it lies over the fill.
  eng::PlaceSprite(HudPanelSprite, left, top, BluePointImage);
  eng::SetSpriteOptions(HudPanelSprite, 0, 1);
  // Drawn by the paste alone: shown, the sprite would lay the last box a second time.
  eng::SetSpritePasteOnly(HudPanelSprite, 1);
  eng::SizeSprite(HudPanelSprite, right - left, bottom - top);
  eng::SetSpriteAlpha(HudPanelSprite, 25);
  eng::PasteSprite(HudPanelSprite, left, top);
  DrawFrameRect(left, top, right, bottom, DataTextColour.r, DataTextColour.g, DataTextColour.b);
}

void DrawHudDiamond(int x, int y, int r, int g, int b) {
  DrawLine2D(255, x - 20, y, x, y - 20, r, g, b);
  DrawLine2D(255, x, y - 20, x + 20, y, r, g, b);
  DrawLine2D(255, x + 20, y, x, y + 20, r, g, b);
  DrawLine2D(255, x, y + 20, x - 20, y, r, g, b);
}

// ---- DrawShipHud ----

void DrawShipHud() {
  // The fade comes first because it decides whether the rest is drawn at all, and what it reveals
  // is corrected further down by HideOtherInstruments.
  StepFade();
  if (GaugeFade > 0) {
    PlaceAtAnchor(kVelocityCone);
    PlaceAtAnchor(kTargetCone);
    const bool big = View() > 2 && !SpaceshipOptions.showHudFromOutside;
    // Seen from outside without the outside display, the cones are arrows up to the ship's size;
    // otherwise they are a hundredth as long. For a ship of size 50 that is 50 against 0.5. The
    // scales must be set before DrawCones reads them.
    HudConeScale[0] = big ? 1.0f : 0.03f;
    HudConeScale[1] = big ? 1.0f : 0.01f;
    // The target record is brought up to date before the cones and markers, which read it in this
    // same call.
    UpdateShipTargetData();
    DrawSeatPanel();
    DrawCones();
    DrawMarkers();
    HideOtherInstruments();
  } else {
    // The automatic pilot steers by the target's place also while the display is off.
    UpdateShipTargetData();
  }
  SmallScreenCones();
  OutsideViews();
  if (SpaceshipOptions.showShipData && DataLabelMode > 0 && (View() == 6 || ShipFreeView)) DrawShipDataLabel();
}

// ---- LayoutShipHud, CycleMenuBar ----

void LayoutShipHud() {
  const int view = View();
  // The panels are laid out just for a seat looking straight ahead at 55 degrees; in any other
  // state the previous layout stays.
  if (!HudViewStraight(view)) return;
  if (view == 0) LayoutFlightPanel();
  if (view == 1) LayoutNavDisplayPanel();
  if (view == 2) LayoutTargetPanel();
}

void CycleMenuBar() {
  // The bar ends in the state it began in, with one Sync spent in the opposite state.
  if (MenuBarShown) {
    HideMenuBar();
    eng::Sync();
    ShowMenuBar();
  } else {
    ShowMenuBar();
    eng::Sync();
    HideMenuBar();
  }
}

// ---- DrawShipDataLabel ----

void DrawShipDataLabel() {
  StartPanel(DataTextColour.r, DataTextColour.g, DataTextColour.b, 255);
  // View 6 puts the label at the middle of the screen without projecting anything; the free view
  // must find the drawn ship first.
  if (View() == 6 && !ShipFreeView) {
    ProjectedX = ViewCentreX;
    ProjectedY = ViewCentreY;
  } else {
    const Vector3d p = DrawnShipPoint();
    ProjectBodyToScreen(p.x, p.y, p.z, ProjectedX, ProjectedY);
    // Vector 9 runs from the ship to the camera, which stays at the origin. Vector 8 has to be set
    // before this call: a negative product of the two ends the call before any text is drawn.
    eng::SetVector3(9, float(-p.x), float(-p.y), float(-p.z));
    if (eng::DotProductVector3(9, 8) < 0) return;
  }
  // Held within 0 ... 255: a dialog's dimming can take it below 0.
  const int alpha = std::clamp(LabelAlpha - LabelDimming, 0, 255);
  SetTextColour(DataTextColour.r, DataTextColour.g, DataTextColour.b, alpha);
  const char* name = SpaceshipDefinition.CurrentSpaceshipName;
  // Mode 1 writes the name alone, one line below the point; any other mode above 0 goes on to the
  // full panel.
  if (DataLabelMode == 1) {
    BeginTextSprite();
    DrawScreenText(name, ProjectedX, kLabelFont, ProjectedY + LabelLineHeight, 1);
    EndTextSprite();
    return;
  }
  const int h = LabelLineHeight;
  // A span that is no finite number leaves the value blank but keeps its line.
  const std::string length = std::isfinite(ShipViewSpan) ? std::string(FormatLocaleNumber(0, ShipViewSpan)) + " m" : "";
  AddPanelLine(Message(kMessageName), name, h);
  AddPanelLine(Message(kMessageLength), length.c_str(), h);
  AddPanelLine(Message(kMessageObserving), ObservingDistanceText(ShipViewDistance).c_str(), h);
  AddPanelLine(Message(kMessageSpeed), ShipLabelSpeedText(ShipSpeed).c_str(), h);
  DrawInfoPanelText(kLabelFont, h);
}
