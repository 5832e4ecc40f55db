// The on-screen buttons: the move pad, the distance pad, next and previous object, and the
// target and camera buttons. They only set the menu's requests or the camera choice; the
// command handler and the camera act on them.
//
// Contents
//   Layout
//   Pictures and sprites
//   Clicks, tips and showing
//   The move pad
//   The distance pad
//   Next and previous object
//   Target and camera buttons
//   Fading in
#include <cmath>

#include "core/services/resource_plan.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "navigation/state.h"
#include "overlay/gui_layout.h"
#include "overlay/overlay.h"
#include "overlay/state.h"
#include "platform/engine/display.h"
#include "platform/engine/engine.h"
#include "platform/engine/files.h"
#include "spaceship/state.h"

// ---- Layout ----

namespace {

// Halves in floating point, cut towards zero.
int Cut(double v) { return int(std::trunc(v)); }

GuiButtonPlace Corner(int x, int y) { return {x, y, x, y, 0}; }
GuiButtonPlace Turned(double cx, double cy, int cellLeft, int cellTop, float turn) {
  return {Cut(cx), Cut(cy), cellLeft, cellTop, turn};
}

}  // namespace

GuiLayout ComputeGuiLayout(int w, int h, int s) {
  GuiLayout l{};
  l.size = s;
  const double sd = s;
  l.moveArrows[kArrowRight] = Corner(w - s, h - 2 * s);
  l.moveArrows[kArrowLeft] = Turned(w - 2.5 * sd, h - 1.5 * sd, w - 3 * s, h - 2 * s, 180);
  l.moveArrows[kArrowUp] = Turned(w - 1.5 * sd, h - 2.5 * sd, w - 2 * s, h - 3 * s, 270);
  l.moveArrows[kArrowDown] = Turned(w - 1.5 * sd, h - 0.5 * sd, w - 2 * s, h - s, 90);
  l.moveCentre = Corner(w - 2 * s, h - 2 * s);
  const int x = w + Cut(4.25 * sd - w);
  l.distanceX = x;
  l.distanceArrows[kArrowRight] = Corner(x - 2 * s, h - 2 * s);
  l.distanceArrows[kArrowLeft] = Turned(x - 3.5 * sd, h - 1.5 * sd, x - 4 * s, h - 2 * s, 180);
  l.distanceArrows[kArrowUp] = Turned(x - 2.5 * sd, h - 2.5 * sd, x - 3 * s, h - 3 * s, 270);
  l.distanceArrows[kArrowDown] = Turned(x - 2.5 * sd, h - 0.5 * sd, x - 3 * s, h - s, 90);
  l.distanceCentre = Corner(x - 3 * s, h - 2 * s);
  l.next = Corner(w - w / 4, h - s);
  l.previous = Corner(w - w / 4 - s, h - s);
  l.target = Corner(w - (3 * w) / 4, h - s - 8);
  l.camera = Corner(w - (3 * w) / 4 - s, h - s - 8);
  return l;
}

GuiLayout CurrentGuiLayout() { return ComputeGuiLayout(ViewWidth, ViewHeight, GuiButtonSize); }

bool PointerOver(const GuiButtonPlace& p, int s, int x, int y) {
  return p.cellLeft < x && x < p.cellLeft + s && p.cellTop < y && y < p.cellTop + s;
}

// ---- Pictures and sprites ----

namespace {

constexpr int kMovePlain = 11, kMoveLit = 15, kMoveCentre = 47;
constexpr int kDistancePlain = 21, kDistanceLit = 25, kDistanceCentre = 48;
constexpr int kNext = 31, kPrevious = 32, kNextPressed = 33, kPreviousPressed = 34, kNextOff = 45, kPreviousOff = 46;
constexpr int kTarget = 41, kCamera = 42, kTargetRed = 43, kCameraFree = 44;

constexpr int kMoveOn = GuiButtonImages.Number(0), kMoveLitImage = GuiButtonImages.Number(1);
constexpr int kDistanceOn = GuiButtonImages.Number(2), kDistanceLitImage = GuiButtonImages.Number(3);
constexpr int kDistanceGrey = GuiButtonImages.Number(4);
constexpr int kNextImage = GuiButtonMoreImages.Number(0), kNextPressedImage = GuiButtonMoreImages.Number(1);
constexpr int kPreviousImage = GuiButtonMoreImages.Number(2), kPreviousPressedImage = GuiButtonMoreImages.Number(3);
constexpr int kTargetImage = GuiButtonMoreImages.Number(4), kTargetRedImage = GuiButtonMoreImages.Number(5);
constexpr int kCameraImage = GuiButtonMoreImages.Number(6), kCameraFreeImage = GuiButtonMoreImages.Number(7);
constexpr int kNextOffImage = GuiButtonMoreImages.Number(8), kPreviousOffImage = GuiButtonMoreImages.Number(9);
constexpr int kMoveGrey = GuiButtonMoreImages.Number(10);
constexpr int kCentreOff = GuiButtonMoreImages.Number(11), kCentreOn = GuiButtonMoreImages.Number(12);

constexpr const char* kPack = "dat0001\\dat13044.orv";
struct PackPicture {
  int image;
  const char* name;
};
// The pack's members after the first, in order.
constexpr PackPicture kPictures[] = {
    {kMoveOn, "dat0001\\flecha_off-derecha2.bmp"},       {kMoveLitImage, "dat0001\\flecha_on-derecha2.bmp"},
    {kMoveGrey, "dat0001\\flecha_off-derecha-bw2.bmp"},  {kCentreOff, "dat0001\\button1blue.bmp"},
    {kCentreOn, "dat0001\\button1blue-br.bmp"},          {kDistanceOn, "dat0001\\flechamov-derecha3-off.bmp"},
    {kDistanceLitImage, "dat0001\\flechamov-derecha3-on.bmp"}, {kDistanceGrey, "dat0001\\flechamov-derecha3-bw.bmp"},
    {kNextImage, "dat0001\\nextoblue.bmp"},              {kNextPressedImage, "dat0001\\nextoblue-br.bmp"},
    {kPreviousImage, "dat0001\\prevoblue.bmp"},          {kPreviousPressedImage, "dat0001\\prevoblue-br.bmp"},
    {kNextOffImage, "dat0001\\nexto-bw.bmp"},            {kPreviousOffImage, "dat0001\\prevo-bw.bmp"},
    {kTargetImage, "dat0001\\bluetarget.bmp"},           {kTargetRedImage, "dat0001\\redtarget.bmp"},
    {kCameraImage, "dat0001\\orbitcam.bmp"},             {kCameraFreeImage, "dat0001\\orbitcam-off.bmp"},
};

bool EveryPictureLoaded() {
  for (const PackPicture& p : kPictures)
    if (!eng::ImageExists(p.image)) return false;
  return true;
}

// Made hidden at the buttons' alpha: the draws show them, the fades take them down. Each is
// drawn where it is pasted, once a frame over the scene; the camera's sprite step leaves it
// out, so the backdrop is still kept between frames.
void MakeSprite(int sprite, const GuiButtonPlace& at, int image, int s) {
  eng::PlaceSprite(sprite, at.x, at.y, image);
  eng::SetSpriteOptions(sprite, 1, 1);
  eng::SizeSprite(sprite, s, s);
  if (at.turn != 0) {
    eng::OffsetSprite(sprite, s / 2, s / 2);
    eng::RotateSprite(sprite, at.turn);
  }
  eng::SetSpriteAlpha(sprite, GuiSpriteAlpha);
  eng::HideSprite(sprite);
  eng::SetSpritePasteOnly(sprite, 1);
}

void SetImage(int sprite, int image) {
  if (eng::SpriteImage(sprite) != image) eng::PlaceSprite(sprite, eng::SpriteX(sprite), eng::SpriteY(sprite), image);
}

void SetImages(int first, int count, int image) {
  for (int i = 0; i < count; ++i) SetImage(first + i, image);
}

void SetAlpha(int first, int last) {
  for (int n = first; n <= last; ++n) eng::SetSpriteAlpha(n, GuiSpriteAlpha);
}

void Hide(int first, int last) {
  for (int n = first; n <= last; ++n) eng::HideSprite(n);
}

}  // namespace

void LoadGuiSprites() {
  GuiButtonSize = eng::ScreenWidth() <= 1024 ? 32 : 48;
  const int s = GuiButtonSize;
  if (!eng::ImageExists(kMoveOn)) {
    OpenPack(kPack, 1);
    PackSkip("dat0001\\guibuttons.txt");
    for (const PackPicture& p : kPictures) PackLoadImage(p.name, p.image, TextureFlag);
    eng::CloseFile(1);
  }
  // Without every picture no button is made: clicks there stay ordinary clicks. A pack that
  // cannot be opened is reported by the pack reader.
  if (!EveryPictureLoaded()) {
    if (eng::FileExist(DataPath(kPack).c_str()))
      LogDataFault("The on-screen buttons are not shown: the pictures of dat0001\\dat13044.orv are missing or damaged.");
    return;
  }
  const GuiLayout l = CurrentGuiLayout();
  if (!eng::SpriteExists(kMovePlain)) {
    for (int i = 0; i < 4; ++i) {
      MakeSprite(kMovePlain + i, l.moveArrows[i], kMoveGrey, s);
      MakeSprite(kMoveLit + i, l.moveArrows[i], kMoveLitImage, s);
    }
    MakeSprite(kMoveCentre, l.moveCentre, kCentreOff, s);
    MoveArrowsActive = 0;
  }
  if (!eng::SpriteExists(kDistancePlain)) {
    for (int i = 0; i < 4; ++i) {
      MakeSprite(kDistancePlain + i, l.distanceArrows[i], kDistanceGrey, s);
      MakeSprite(kDistanceLit + i, l.distanceArrows[i], kDistanceLitImage, s);
    }
    MakeSprite(kDistanceCentre, l.distanceCentre, kCentreOff, s);
    DistanceArrowsActive = 0;
  }
  if (!eng::SpriteExists(kNext)) {
    MakeSprite(kNext, l.next, kNextImage, s);
    MakeSprite(kPrevious, l.previous, kPreviousImage, s);
    MakeSprite(kNextPressed, l.next, kNextPressedImage, s);
    MakeSprite(kPreviousPressed, l.previous, kPreviousPressedImage, s);
    MakeSprite(kNextOff, l.next, kNextOffImage, s);
    MakeSprite(kPreviousOff, l.previous, kPreviousOffImage, s);
  }
  if (!eng::SpriteExists(kTarget)) {
    MakeSprite(kTarget, l.target, kTargetImage, s);
    MakeSprite(kCamera, l.camera, kCameraImage, s);
    MakeSprite(kTargetRed, l.target, kTargetRedImage, s);
    MakeSprite(kCameraFree, l.camera, kCameraFreeImage, s);
  }
}

// ---- Clicks, tips and showing ----

namespace {

constexpr int64_t kSwitchSpacingMs = 500;

bool Ready(int sprite) { return eng::SpriteExists(sprite) != 0; }

bool Clicking() { return ClickMode == 1 || LeftButtonReleased; }

// A click more than 500 ms after the last switch; it takes the click.
bool SwitchClick() {
  if (!Clicking()) return false;
  MoveInterval = FrameTime - LastMoveTime;
  if (MoveInterval <= kSwitchSpacingMs) return false;
  LastMoveTime = FrameTime;
  ClickMode = 0;
  return true;
}

void StartTip(int tip) {
  if (!UserTipsOn || VisibleTipIndex <= 3) return;
  for (int i = 0; i < 13; ++i) TipVisible[i] = 0;
  TipVisible[tip] = 1;
  TipShowing = 0;
}

// Shown at this frame's place: kept there and pasted over the scene.
void ShowAt(int sprite, const GuiButtonPlace& at) {
  if (eng::SpriteX(sprite) != at.x || eng::SpriteY(sprite) != at.y)
    eng::PlaceSprite(sprite, at.x, at.y, eng::SpriteImage(sprite));
  eng::ShowSprite(sprite);
  eng::PasteSprite(sprite, at.x, at.y);
}

bool Over(const GuiButtonPlace& at, const GuiLayout& l) {
  return PointerOver(at, l.size, MousePosition.x, MousePosition.y);
}

void Request(int id) { CommandRequest(id) = 1; }

bool Orbital() { return CameraMode == 2; }
bool FavourRoll() { return SpaceshipOptions.favourRollControl != 0; }

// Right and left of the move pad: move about the target or turn; the ship turns with Favour
// Roll Control.
int SideRequest(bool right) {
  const int move = right ? 40130 : 40131, turn = right ? 40135 : 40136;
  if (SpaceshipModeActive) return FavourRoll() ? turn : move;
  return Orbital() ? move : turn;
}

}  // namespace

// ---- The move pad ----

void DrawMoveArrows() {
  if (!Ready(kMovePlain)) return;
  if (GuiSpriteAlpha <= 94) FadeInMoveArrows();
  const GuiLayout l = CurrentGuiLayout();
  if (!MoveArrowsActive) {
    SetImage(kMoveCentre, kCentreOff);
    ShowAt(kMoveCentre, l.moveCentre);
    if (Over(l.moveCentre, l)) {
      if (SwitchClick()) {
        MoveArrowsActive = 1;
        SetImages(kMovePlain, 4, kMoveOn);
      } else if (!Clicking()) {
        StartTip(4);
      }
    }
    Hide(kMoveLit, kMoveLit + 3);
    for (int i = 0; i < 4; ++i) ShowAt(kMovePlain + i, l.moveArrows[i]);
    return;
  }
  const int requests[4] = {SideRequest(true), SideRequest(false), Orbital() ? 40128 : 40133, Orbital() ? 40129 : 40134};
  for (int i = 0; i < 4; ++i) {
    if (Over(l.moveArrows[i], l)) {
      eng::HideSprite(kMovePlain + i);
      ShowAt(kMoveLit + i, l.moveArrows[i]);
      Request(requests[i]);
    } else {
      eng::HideSprite(kMoveLit + i);
      ShowAt(kMovePlain + i, l.moveArrows[i]);
    }
  }
  SetImage(kMoveCentre, kCentreOn);
  ShowAt(kMoveCentre, l.moveCentre);
  if (Over(l.moveCentre, l) && SwitchClick()) {
    MoveArrowsActive = 0;
    SetImages(kMovePlain, 4, kMoveGrey);
  }
}

// ---- The distance pad ----

namespace {

// The up (closer) or down (further) arrow: a click with the orbital camera takes the step of
// the third of the cell the pointer is in; otherwise the camera glides while it is over it.
void DistanceStep(const GuiButtonPlace& at, int s, bool closer) {
  if (Clicking()) {
    CommandPending = 1;
    if (Orbital()) {
      const int y = MousePosition.y, top = at.cellTop;
      if (y <= top + s / 3)
        Request(closer ? 40121 : 40124);
      else if (y > top + (2 * s) / 3)
        Request(closer ? 40123 : 40126);
      else
        Request(closer ? 40122 : 40125);
    } else {
      Request(closer ? 40137 : 40138);
    }
    return;
  }
  if (!(closer ? DistanceShortcutCloser : DistanceShortcutFurther)) Request(closer ? 40137 : 40138);
  if (TipShowCounts[11] < 500) {
    ++TipShowCounts[11];
    StartTip(11);
  }
}

}  // namespace

void DrawDistanceArrows() {
  if (!Ready(kDistancePlain)) return;
  if (GuiSpriteAlpha <= 94) FadeInDistanceArrows();
  const GuiLayout l = CurrentGuiLayout();
  const int s = l.size;
  if (!DistanceArrowsActive) {
    SetImage(kDistanceCentre, kCentreOff);
    ShowAt(kDistanceCentre, l.distanceCentre);
    if (Over(l.distanceCentre, l)) {
      if (SwitchClick()) {
        DistanceArrowsActive = 1;
        SetImages(kDistancePlain, 4, kDistanceOn);
      } else if (!Clicking()) {
        StartTip(5);
      }
    }
    Hide(kDistanceLit, kDistanceLit + 3);
    for (int i = 0; i < 4; ++i) ShowAt(kDistancePlain + i, l.distanceArrows[i]);
    return;
  }
  for (int i = 0; i < 4; ++i) {
    const GuiButtonPlace& at = l.distanceArrows[i];
    const bool side = i == kArrowRight || i == kArrowLeft;
    // The side arrows mean nothing to the orbital camera.
    if (side && Orbital()) {
      eng::HideSprite(kDistanceLit + i);
      SetImage(kDistancePlain + i, kDistanceGrey);
      ShowAt(kDistancePlain + i, at);
      continue;
    }
    if (!Over(at, l)) {
      eng::HideSprite(kDistanceLit + i);
      SetImage(kDistancePlain + i, kDistanceOn);
      ShowAt(kDistancePlain + i, at);
      continue;
    }
    eng::HideSprite(kDistancePlain + i);
    ShowAt(kDistanceLit + i, at);
    if (side) {
      const bool right = i == kArrowRight;
      const bool turn = SpaceshipModeActive && !FavourRoll();
      Request(turn ? (right ? 40135 : 40136) : (right ? 40130 : 40131));
    } else {
      DistanceStep(at, s, i == kArrowUp);
    }
  }
  SetImage(kDistanceCentre, kCentreOn);
  ShowAt(kDistanceCentre, l.distanceCentre);
  if (Over(l.distanceCentre, l) && SwitchClick()) {
    DistanceArrowsActive = 0;
    SetImages(kDistancePlain, 4, kDistanceGrey);
  }
}

// ---- Next and previous object ----

namespace {

void StepButton(const GuiButtonPlace& at, const GuiLayout& l, int plain, int pressed, int request, int tip) {
  const bool over = Over(at, l);
  if (over && Clicking()) {
    eng::HideSprite(plain);
    ShowAt(pressed, at);
    Request(request);
    CommandPending = 1;
    PanelClickTime = FrameTime;
    return;
  }
  eng::HideSprite(pressed);
  ShowAt(plain, at);
  if (over) StartTip(tip);
}

}  // namespace

void DrawObjectStepButtons() {
  if (!Ready(kNext)) return;
  if (GuiSpriteAlpha < 95) FadeInObjectStepButtons();
  const GuiLayout l = CurrentGuiLayout();
  if (CameraMode <= 1 && !SpaceshipModeActive) {
    ShowAt(kNextOff, l.next);
    ShowAt(kPreviousOff, l.previous);
    Hide(kNext, kPreviousPressed);
    return;
  }
  Hide(kNextOff, kPreviousOff);
  StepButton(l.next, l, kNext, kNextPressed, 40114, 9);
  StepButton(l.previous, l, kPrevious, kPreviousPressed, 40115, 10);
}

// ---- Target and camera buttons ----

namespace {

bool FreeCameraInUse() { return SpaceshipModeActive ? ShipFreeView == 1 : CameraMode <= 1; }

void ChooseCamera(bool orbital) {
  CommandRequest(40037) = orbital ? 1 : 0;
  CommandRequest(40036) = orbital ? 0 : 1;
  OrbitalCameraSelected = orbital ? 1 : 0;
  CommandPending = 1;
}

}  // namespace

void DrawTargetCameraButtons() {
  if (!Ready(kTarget)) return;
  if (GuiSpriteAlpha <= 94) FadeInTargetCameraButtons();
  const GuiLayout l = CurrentGuiLayout();
  const bool overTarget = Over(l.target, l);
  if (PickingActive) {
    eng::HideSprite(kTarget);
    ShowAt(kTargetRed, l.target);
  } else if (overTarget && Clicking()) {
    eng::HideSprite(kTarget);
    ShowAt(kTargetRed, l.target);
    Request(40033);
  } else {
    eng::HideSprite(kTargetRed);
    ShowAt(kTarget, l.target);
    if (overTarget) StartTip(6);
  }
  if (Over(l.camera, l)) {
    if (SwitchClick()) {
      ChooseCamera(SpaceshipModeActive ? ShipFreeView == 1 : CameraMode != 2);
    } else if (!Clicking()) {
      StartTip(FreeCameraInUse() ? 8 : 7);
    }
  }
  const bool free = FreeCameraInUse();
  eng::HideSprite(free ? kCamera : kCameraFree);
  ShowAt(free ? kCameraFree : kCamera, l.camera);
}

// ---- Fading in ----

void FadeInMoveArrows() {
  if (GuiSpriteAlpha >= 95) return;
  SetAlpha(kMovePlain, kMoveLit + 3);
  eng::SetSpriteAlpha(kMoveCentre, GuiSpriteAlpha);
  eng::ShowSprite(kMoveCentre);
}

void FadeInDistanceArrows() {
  if (GuiSpriteAlpha >= 95) return;
  SetAlpha(kDistancePlain, kDistanceLit + 3);
  eng::SetSpriteAlpha(kDistanceCentre, GuiSpriteAlpha);
  eng::ShowSprite(kDistanceCentre);
}

void FadeInObjectStepButtons() {
  if (GuiSpriteAlpha >= 95) return;
  SetAlpha(kNext, kPreviousPressed);
  SetAlpha(kNextOff, kPreviousOff);
}

void FadeInTargetCameraButtons() {
  if (GuiSpriteAlpha > 94) return;
  GuiSpriteAlpha += 2;
  SetAlpha(kTarget, kCameraFree);
}

void FadeObjectStepButtons() {
  if (!Ready(kNext)) return;
  if (GuiSpriteAlpha <= 0) {
    Hide(kNext, kPreviousPressed);
    Hide(kNextOff, kPreviousOff);
    return;
  }
  SetAlpha(kNext, kPreviousPressed);
  SetAlpha(kNextOff, kPreviousOff);
  PasteShownButtons(kNext, kPreviousPressed);
  PasteShownButtons(kNextOff, kPreviousOff);
}
