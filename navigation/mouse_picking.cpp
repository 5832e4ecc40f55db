// Mouse picking: the modal loop in which the scene keeps moving, every pickable object gets a
// box, the object under the pointer shows its panel, and a left click on it makes it the
// target and starts the travel.
//
// Contents
//   Buttons, waits and panels
//   Hover pass (HoverPickableObjects)
//   Selection pass and selecting an object
//   Start and end of the loop
//   SelectObjectWithMouse, SmoothCameraFov, ShowTargetMarker
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/services/scene_formulas.h"
#include "core/services/services.h"
#include "deepsky/state.h"
#include "navigation/arrival_rules.h"
#include "navigation/navigation.h"
#include "navigation/pick_screen.h"
#include "navigation/state.h"
#include "overlay/overlay.h"
#include "overlay/state.h"
#include "planets/planets.h"
#include "platform/engine/engine.h"
#include "platform/os/log.h"
#include "spaceship/spaceship.h"
#include "spaceship/state.h"
#include "stars/stars.h"

namespace {

// ---- Buttons, waits and panels ----

constexpr int kVkLButton = 0x01, kVkRButton = 0x02;
constexpr int kPickingTip = 12;
constexpr int kMarkerAlpha = 95;

bool Down(int vk) { return (Key.KeyStates[vk] & 0x80) != 0; }
bool EitherButtonDown() { return Down(kVkLButton) || Down(kVkRButton); }

int RedTargetSprite() { return TargetButtonSprites.Number(2); }

// Strictly inside the red target button, while it is there to be clicked.
bool OverTargetButton(int x, int y) {
  if (!eng::SpriteExists(RedTargetSprite())) return false;
  const int s = GuiButtonSize, x0 = TargetButtonLeft(), y0 = TargetButtonTop(s);
  return x0 < x && x < x0 + s && y0 < y && y < y0 + s;
}

// Every wait of the loop also ends when the program is asked to quit: nobody is left to let
// the button go.
void WaitWhileButtonsDown() {
  do PollKeys();
  while (eng::Running() && EitherButtonDown());
}

void ReplaceSprites(const ResourceRange& range, int count, int image) {
  for (int i = 0; i < count; ++i) {
    int n = range.Number(i);
    if (eng::SpriteExists(n)) eng::PlaceSprite(n, eng::SpriteX(n), eng::SpriteY(n), image);
  }
}

enum class PanelKind { kStar, kPlanet, kMoon, kNebula, kCluster, kGalaxy };

// The panel of the object at (ProjectedX, ProjectedY), with ItemCursor set for the call.
void DrawPanel(PanelKind kind, int index) {
  const int keep = ItemCursor;
  ItemCursor = index;
  const int h = LabelLineHeight;
  switch (kind) {
    case PanelKind::kStar: DrawStarInfoPanel(255, 0, 0, 1, h); break;
    case PanelKind::kPlanet: DrawPlanetInfoPanel(255, 0, 0, 1, h); break;
    case PanelKind::kMoon: DrawMoonInfoPanel(255, 0, 0, 1, h); break;
    case PanelKind::kNebula: DrawNebulaInfoPanel(255, 0, 0, 1, h); break;
    case PanelKind::kCluster: DrawClusterInfoPanel(255, 0, 0, 1, h); break;
    case PanelKind::kGalaxy: DrawGalaxyInfoPanel(255, 0, 0, 1, h); break;
  }
  ItemCursor = keep;
}

// ---- Hover pass ----

struct HoverPass {
  const StarProjectionFrame& frame;
  int px, py;
  bool starLatch = false;
  bool hovered = false;

  void Panel(PanelKind kind, int index, int code) {
    HoveredObjectNumber = code;
    DrawPanel(kind, index);
    hovered = true;
  }

  void Bodies(int s) {
    const int R = ObjectPickRadius;
    bool planetLatch = false;
    PickRows rows = BodyRowsOf(s);
    for (int p = rows.first; p < rows.end; ++p) {
      PickPixel at = TruncatedPickPoint(frame, PlanetPosX[p], PlanetPosY[p], PlanetPosZ[p]);
      if (at.onScreen && !planetLatch && PointerDistance(px, py, at.x, at.y) < 2 * R) {
        if (!starLatch) {
          ProjectedX = at.x, ProjectedY = at.y;
          Panel(PanelKind::kPlanet, p, kPlanetPickBase + s + p);
        }
        planetLatch = true;
      }
      bool moonLatch = false;
      PickRows moons = MoonRowsOfBody(p);
      for (int m = moons.first; m < moons.end; ++m) {
        PickPixel mat = TruncatedPickPoint(frame, MoonPosX[m], MoonPosY[m], MoonPosZ[m]);
        if (!mat.onScreen || moonLatch || PointerDistance(px, py, mat.x, mat.y) >= 2 * R) continue;
        if (!planetLatch && !starLatch) {
          ProjectedX = mat.x, ProjectedY = mat.y;
          Panel(PanelKind::kMoon, m, kMoonPickBase + m);
        }
        moonLatch = true;
      }
    }
  }

  void Stars() {
    const int R = ObjectPickRadius, r = PointPickRadius;
    for (int s = 0; s < kStarCount; s += PickStep(0)) {
      const bool on = StarOnScreenNow(s), object = StarHasObject(s);
      if (on && object) {
        if (PointerDistance(px, py, StarScreenX[s], StarScreenY[s]) < 2 * R) {
          const int shown = HasStellarBodies[s] ? StarBodyMarkerObjects.Number(s) : StarObjects.Number(s);
          if (eng::ObjectExists(shown))
            ProjectedX = eng::ObjectScreenX(shown), ProjectedY = eng::ObjectScreenY(shown);
          else
            ProjectedX = int(StarScreenX[s]), ProjectedY = int(StarScreenY[s]);
          Panel(PanelKind::kStar, s, s);
        }
        Bodies(s);
      } else if (on) {
        ProjectedX = int(StarScreenX[s]), ProjectedY = int(StarScreenY[s]);
        if (PointerDistance(px, py, ProjectedX, ProjectedY) < 2 * r) {
          if (!starLatch) {
            Panel(PanelKind::kStar, s, s);
            starLatch = true;
          }
        } else if (HoveredObjectNumber == s) {
          HoveredObjectNumber = -1;
        }
      } else if (object && StarHasBodies(s)) {
        Bodies(s);
      }
    }
  }

  template <typename Catalog>
  void DeepSky(const Catalog& catalog, int count, int step, PanelKind kind, int base, bool skipCentreGalaxy) {
    starLatch = false;
    for (int i = 0; i < count && !starLatch; i += step) {
      if (skipCentreGalaxy && i == kGalacticCentreGalaxy) continue;
      PickPixel at = TruncatedPickPoint(frame, catalog.x[i], catalog.y[i], catalog.z[i]);
      if (!at.onScreen || PointerDistance(px, py, at.x, at.y) >= 2 * ObjectPickRadius) continue;
      ProjectedX = at.x, ProjectedY = at.y;
      Panel(kind, i, base + i);
      starLatch = true;
    }
  }
};

}  // namespace

bool HoverPickableObjects(int px, int py) {
  const StarProjectionFrame frame = BeginStarProjection();
  HoverPass pass{frame, px, py};
  pass.Stars();
  if (ShowNebulae == 1) pass.DeepSky(NebulaCatalog, kNebulaCount, PickStep(2), PanelKind::kNebula, kNebulaPickBase, false);
  if (ShowClusters == 1)
    pass.DeepSky(ClusterCatalog, kClusterCount, PickStep(1), PanelKind::kCluster, kClusterPickBase, false);
  if (ShowGalaxies == 1) {
    const bool centre = EnteredSystemStar == kGalacticCentre || HoveredObjectNumber == kGalacticCentre;
    pass.DeepSky(GalaxyCatalog, kGalaxyCount, 1, PanelKind::kGalaxy, kGalaxyPickBase, centre);
  }
  return pass.hovered;
}

namespace {

// ---- Selection pass and selecting an object ----

void TakeOrbitalCamera() {
  SavedCameraMode = CameraMode;
  CameraMode = 2;
  OrbitalCameraSelected = 1;
  if (CameraMoved == 1) RestoreSavedTarget();
}

void SetTarget(int index, int kind) {
  PreviousSelectedObject.kind = SelectedObject.kind;
  SelectedObject.index = index;
  SelectedObject.kind = kind;
  TravelActive = 1;
  // The travel starts at the camera: positions are camera-relative.
  OrbitCentre = {};
  HoveredObjectNumber = 1;
}

// A star or a deep-sky object: a body target hands its star over as the place arrived at.
void SelectFree(int index, int kind) {
  TakeOrbitalCamera();
  if (SelectedObject.kind == kTargetPlanet || SelectedObject.kind == kTargetMoon)
    PreviousSelectedObject.index = ArrivedTarget = SelectedObject.hostStar;
  else
    ArrivedTarget = -1;
  SetTarget(index, kind);
  double arrival = 0;
  if (kind == kTargetStar && StarArrivalDistance(index, arrival)) ArrivalDistance = arrival * 100000000;
}

void SelectPlanet(int s, int p) {
  TakeOrbitalCamera();
  PreviousSelectedObject.index = ArrivedTarget = SelectedObject.hostStar = PlanetHostStar[p];
  SelectedObject.planetOrdinal = p - StarCatalog.firstPlanet[s] + 1;
  SetTarget(kPlanetPickBase + s + p, kTargetPlanet);
}

void SelectMoon(int s, int p, int m) {
  TakeOrbitalCamera();
  PreviousSelectedObject.index = ArrivedTarget = PlanetHostStar[p];
  SelectedObject.hostStar = s;
  SelectedObject.planetOrdinal = p - StarCatalog.firstPlanet[s] + 1;
  SelectedObject.moonOrdinal = m - PlanetCatalog.firstMoon[p] + 1;
  SetTarget(kMoonPickBase + m, kTargetMoon);
}

// The first planet or moon of the star within reach of the pointer, by unrounded points.
bool SelectBodyOf(const StarProjectionFrame& frame, int s, int px, int py) {
  const int R = ObjectPickRadius;
  PickRows rows = BodyRowsOf(s);
  for (int p = rows.first; p < rows.end; ++p) {
    PickPoint at = ProjectPickPoint(frame, PlanetPosX[p], PlanetPosY[p], PlanetPosZ[p]);
    if (at.onScreen && PointerDistance(px, py, at.x, at.y) < 2 * R) {
      SelectPlanet(s, p);
      return true;
    }
    PickRows moons = MoonRowsOfBody(p);
    for (int m = moons.first; m < moons.end; ++m) {
      PickPoint mat = ProjectPickPoint(frame, MoonPosX[m], MoonPosY[m], MoonPosZ[m]);
      if (mat.onScreen && PointerDistance(px, py, mat.x, mat.y) < 2 * R) {
        SelectMoon(s, p, m);
        return true;
      }
    }
  }
  return false;
}

template <typename Catalog>
bool SelectDeepSky(const StarProjectionFrame& frame, const Catalog& catalog, int count, int step, int kind, int px,
                   int py, bool skipCentreGalaxy) {
  for (int i = 0; i < count; i += step) {
    if (skipCentreGalaxy && i == kGalacticCentreGalaxy) continue;
    PickPoint at = ProjectPickPoint(frame, catalog.x[i], catalog.y[i], catalog.z[i]);
    if (at.onScreen && PointerDistance(px, py, at.x, at.y) < 2 * ObjectPickRadius) {
      SelectFree(i, kind);
      return true;
    }
  }
  return false;
}

bool RunSelectionPass(int px, int py) {
  const StarProjectionFrame frame = BeginStarProjection();
  for (int s = 0; s < kStarCount; s += PickStep(0)) {
    const bool on = StarOnScreenNow(s), object = StarHasObject(s);
    const double d = on ? PointerDistance(px, py, StarScreenX[s], StarScreenY[s]) : 0;
    if (on && object && d < 2 * ObjectPickRadius) {
      SelectFree(s, kTargetStar);
      return true;
    }
    if (object && (on || StarHasBodies(s)) && SelectBodyOf(frame, s, px, py)) return true;
    if (on && !object && d < 2 * PointPickRadius) {
      SelectFree(s, kTargetStar);
      return true;
    }
  }
  if (ShowNebulae == 1 &&
      SelectDeepSky(frame, NebulaCatalog, kNebulaCount, PickStep(2), kTargetNebula, px, py, false))
    return true;
  if (ShowClusters == 1 &&
      SelectDeepSky(frame, ClusterCatalog, kClusterCount, PickStep(1), kTargetCluster, px, py, false))
    return true;
  return ShowGalaxies == 1 && SelectDeepSky(frame, GalaxyCatalog, kGalaxyCount, 1, kTargetGalaxy, px, py,
                                            EnteredSystemStar == kGalacticCentre);
}

// With ORVEX_PICK_LOG set the loop writes to the log, in window pixels, where the entered
// system's bodies and the point stars are on its first pass, and what a click picked: a
// test that drives a real pointer learns there where to click.
bool PickLogOn() {
  const char* v = std::getenv("ORVEX_PICK_LOG");
  return v && *v && *v != '0';
}

void LogPickable(int code, int bx, int by) {
  int ww = 0, wh = 0;
  plat::WindowSize(ww, wh);
  const int inset = plat::TopInset(), bw = eng::ScreenWidth(), bh = eng::ScreenHeight();
  const int wx = bw > 0 ? int(int64_t(bx) * ww / bw) : bx;
  const int wy = bh > 0 ? int(int64_t(by) * (wh - inset) / bh) + inset : by;
  plat::Log("pickable " + std::to_string(code) + " at " + std::to_string(wx) + " " + std::to_string(wy));
}

void LogPickableObjects() {
  if (!PickLogOn()) return;
  const StarProjectionFrame frame = BeginStarProjection();
  const int s = EnteredSystemStar;
  if (s >= 0 && s < kStarCount) {
    PickRows rows = BodyRowsOf(s);
    for (int p = rows.first; p < rows.end; ++p) {
      PickPixel at = TruncatedPickPoint(frame, PlanetPosX[p], PlanetPosY[p], PlanetPosZ[p]);
      if (at.onScreen) LogPickable(kPlanetPickBase + s + p, at.x, at.y);
    }
  }
  for (int i = 0; i < kStarCount; i += PickStep(0))
    if (StarOnScreenNow(i) && !StarHasObject(i)) LogPickable(i, int(StarScreenX[i]), int(StarScreenY[i]));
}

// ---- Start and end of the loop ----

struct RememberedPanels {
  bool moveArrows = false, distanceArrows = false;
  bool ownMarker = false;  // the loop made the red target button for itself
};

RememberedPanels StartPicking() {
  RememberedPanels kept;
  PointPickRadius = PenTouchSeen ? 10 : 2;
  ObjectPickRadius = PenTouchSeen ? 50 : 10;
  PickingActive = 1;
  if (!MenuBarShown) {
    eng::PositionMouse(ViewCentreX, ViewCentreY);
  } else {
    if (MoveArrowsActive) {
      MoveArrowsActive = 0;
      kept.moveArrows = true;
      ReplaceSprites(MovePadSprites, 4, kInactiveMoveArrowsImage);
    }
    if (DistanceArrowsActive) {
      DistanceArrowsActive = 0;
      kept.distanceArrows = true;
      ReplaceSprites(DistancePadSprites, 4, GuiButtonImages.Number(4));
    }
  }
  eng::ShowMouse();
  ProjectStars();
  if (!eng::SpriteExists(RedTargetSprite())) {
    ShowTargetMarker();
    kept.ownMarker = eng::SpriteExists(RedTargetSprite()) != 0;
  }
  if (UserTipsOn && PickingTipCount < 4) {
    ++PickingTipCount;
    for (int i = 0; i < kPickingTip; ++i) TipVisible[i] = 0;
    TipVisible[kPickingTip] = 1;
    TipShowing = 0;
  }
  WaitWhileButtonsDown();
  return kept;
}

}  // namespace

void HandSelectionToShip() {
  CameraMoved = 0;
  if (CameraMode == 2 || CameraMode == 3) {
    OrbitDistanceGoal = OrbitDistance;
    SavedSelectedObject = {SelectedObject.index, SelectedObject.kind, PreviousSelectedObject.index};
    ArrivedTarget = -1;
    DistanceShortcutCloser = DistanceShortcutFurther = 0;
    PreviousSelectedObject.kind = SelectedObject.kind;
  }
  OrbitCentre = {};
  SavedCameraMode = CameraMode;
  CameraMode = 0;
  const ShipTargetChoice target = ShipTargetOfSelection();
  ShipTargetKind = target.kind;
  ShipTargetIndex = target.index;
  UpdateShipTargetData();
}

namespace {

void HandOverToShip() {
  HandSelectionToShip();
  ArrivalDistance = eng::ObjectSizeX(ShipObject, 1) / 2;
}

void EndPicking(const RememberedPanels& kept) {
  if (!MenuBarShown) {
    eng::HideMouse();
    eng::HideSprite(RedTargetSprite());
  }
  if (kept.moveArrows) {
    MoveArrowsActive = 1;
    ReplaceSprites(MovePadSprites, 4, GuiButtonImages.Number(0));
  }
  if (kept.distanceArrows) {
    DistanceArrowsActive = 1;
    ReplaceSprites(DistancePadSprites, 4, GuiButtonImages.Number(2));
  }
  if (CameraMouseControl) eng::HideSprite(RedTargetSprite());
  // Made for the loop alone, it goes with it: no button row is there to keep it.
  if (kept.ownMarker && eng::SpriteExists(RedTargetSprite())) eng::DeleteSprite(RedTargetSprite());
  MoveDirection = 1;
  PickingActive = 0;
  if (SpaceshipModeActive) HandOverToShip();
  WaitWhileButtonsDown();
}

// How a pass ends the loop: not at all, with a pick of the hovered object, or without a change.
enum class PassEnd { kGoOn, kPick, kCancel };

// The buttons and Escape as the pass saw them: at its own poll and at the scene update's poll
// after it. A press and release that fell between two polls reads as down at the next one
// only, so each is kept for the whole pass.
struct PassInput {
  bool left = false, right = false, escape = false;
  void Take() {
    left = left || Down(kVkLButton) || LeftButtonReleased;
    right = right || Down(kVkRButton) || RightButtonReleased;
  }
};

// One pass of the loop.
PassEnd PickingPass() {
  SmoothCameraFov();
  LeftButtonReleased = 0;
  RightButtonReleased = 0;
  PollKeys();
  PassInput input;
  input.Take();
  input.escape = eng::EscapeKey() != 0;
  UpdateSceneFrame();
  input.Take();
  MousePosition = {eng::MouseX(), eng::MouseY()};
  UpdateClickState(Down(kVkLButton), Down(kVkRButton));
  DrawPickBoxes(MousePosition.x, MousePosition.y);
  const bool hovered = HoverPickableObjects(MousePosition.x, MousePosition.y);
  const int marker = RedTargetSprite();
  if ((!MenuBarShown || CameraMouseControl) && eng::SpriteExists(marker)) {
    eng::SetSpriteAlpha(marker, kMarkerAlpha);
    eng::ShowSprite(marker);
    eng::PasteSprite(marker, TargetButtonLeft(), TargetButtonTop(GuiButtonSize));
  }
  if (FastSyncNext) {
    eng::FastSync();
    FastSyncNext = 0;
  } else {
    eng::Sync();
  }
  ClearPlottedPixels();
  if (GuiSpriteAlpha < kMarkerAlpha) {
    GuiSpriteAlpha += 2;
    for (int i = TargetButtonSprites.first; i <= TargetButtonSprites.last; ++i)
      eng::SetSpriteAlpha(TargetButtonSprites.Number(i), GuiSpriteAlpha);
  }
  if (OverTargetButton(MousePosition.x, MousePosition.y)) {
    PollKeys();
    input.Take();
    if (input.left || input.right || ClickMode == 1 || ClickMode == 11 || ClickTransition == 1 ||
        ClickTransition == 2 || LeftButtonHeld || RightButtonHeld)
      return PassEnd::kCancel;
  }
  // A left click picks what shows its name; on empty sky it leaves, as do the right button
  // and Escape.
  if (input.left) return hovered ? PassEnd::kPick : PassEnd::kCancel;
  if (input.right || input.escape) return PassEnd::kCancel;
  return PassEnd::kGoOn;
}

// After the loop: the buttons let go, the mouse still and no key held.
void WaitForQuietInput() {
  while (eng::Running() && eng::MouseClick() != 0) {
  }
  while (eng::Running() && eng::MouseMoveX() != 0) {
  }
  while (eng::Running() && eng::MouseMoveY() != 0) {
  }
  while (eng::Running() && eng::MouseMoveZ() != 0) {
  }
  ClearPlottedPixels();
  PollKeys();
  while (eng::Running() && eng::ScanCode() != 0) {
  }
  HoveredObjectNumber = 0;
}

}  // namespace

// ---- SelectObjectWithMouse, SmoothCameraFov, ShowTargetMarker ----

void SelectObjectWithMouse() {
  const RememberedPanels kept = StartPicking();
  PassEnd end = PassEnd::kGoOn;
  bool first = true;
  while (eng::Running() && end == PassEnd::kGoOn) {
    end = PickingPass();
    if (first) LogPickableObjects();
    first = false;
  }
  const PointerState last = MousePosition;
  WaitForQuietInput();
  if (eng::Running() && end == PassEnd::kPick && RunSelectionPass(last.x, last.y) && PickLogOn())
    plat::Log("picked " + std::to_string(SelectedObject.index) + " at " + std::to_string(last.x) + " " +
              std::to_string(last.y));
  EndPicking(kept);
}

void SmoothCameraFov() {
  if (WheelPosition == WheelGoal) return;
  InputDebounceTime = FrameTime;
  const float step = SlowModifierHeld ? 0.5f : 2.0f;
  if (WheelGoal > WheelPosition) {
    if (CameraFov > 5) {
      CameraFov = CameraFov - step < 5 ? 5 : CameraFov - step;
      eng::SetCameraFovCur(CameraFov);
    }
  } else if (CameraFov < 64.5f) {
    CameraFov = CameraFov + step > 64.5f ? 64.5f : CameraFov + step;
    eng::SetCameraFovCur(CameraFov);
  }
  WheelPosition = ApproachValue(WheelGoal, WheelPosition, 3);
  const float gap = WheelGoal - WheelPosition;
  if (gap < 1000 && gap > -1000) WheelPosition = WheelGoal;
  eng::GetProjectionMatrix(3);
}

void ShowTargetMarker() {
  if (ViewWidth < 1024) GuiButtonSize = 32;
  if (!eng::ImageExists(kRedTargetImage)) {
    OpenPack("dat0001\\dat13046.orv", 1);
    PackLoadImage("dat0001\\redtarget.bmp", kRedTargetImage, TextureFlag);
    eng::CloseFile(1);
  }
  const int marker = RedTargetSprite();
  // Without its picture there is no button: picking goes on without it.
  if (eng::SpriteExists(marker) || !eng::ImageExists(kRedTargetImage)) return;
  const int s = GuiButtonSize;
  eng::PlaceSprite(marker, TargetButtonLeft(), TargetButtonTop(s), kRedTargetImage);
  eng::SetSpriteOptions(marker, 1, 1);
  eng::SizeSprite(marker, s, s);
  eng::SetSpriteAlpha(marker, kMarkerAlpha);
}
