// The local selector: the bodies of the entered system as small lit spheres with their names
// over the moving scene; the body under the pointer shows its panel, a press makes it the
// target (the ship's in spaceship mode), Cancel closes the list, D switches the scientific
// data of the panels.
//
// Contents
//   Layout, panel and items
//   Icons and images
//   LocalSelector: start, pass, click, end
//   DrawLocalItemPanel, RunLocalSelectorDialog
#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <string>

#include "catalogue/state.h"
#include "core/services/resource_plan.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "flight/flight.h"
#include "flight/state.h"
#include "navigation/navigation.h"
#include "navigation/state.h"
#include "overlay/local_selector.h"
#include "overlay/overlay.h"
#include "overlay/state.h"
#include "planets/state.h"
#include "platform/engine/engine.h"
#include "platform/os/log.h"
#include "spaceship/state.h"
#include "stars/stars.h"
#include "stars/state.h"

namespace {

// Indices into MessageTexts. ToggleScientificData shows one of these two texts and
// NoticeShowsScientificData compares the notice with the same two, so both must go on using this
// pair.
constexpr int kMessageScientificOn = 108, kMessageScientificOff = 109;
// The same number is the menu item that SwitchMarks ticks from ScientificDataShown.
constexpr int kRequestScientificData = 40022;
constexpr const char* kGreyPack = "dat0001\\dat13047.orv";
constexpr const char* kSunMapPack = "dat0001\\dat002.orv";
// The order counts: LoadIconImages puts picture i into image slot 1 + i, and ClassImage uses a
// colour class directly as the slot. Class 3 therefore shows the third name of this list.
constexpr const char* kSunMaps[7] = {"dat0001\\sunmap_Amarillo.jpg",       "dat0001\\sunmap_AZUL.jpg",
                                     "dat0001\\sunmap_bw.jpg",             "dat0001\\sunmap_BlancoAmarillo.jpg",
                                     "dat0001\\sunmap_BLANCOAZUL.jpg",     "dat0001\\sunmap_NARANJA.jpg",
                                     "dat0001\\sunmap_ROJO.jpg"};

// Item k of the list owns object number k of LocalSelectorObjects. Pass turns a picked object back
// into an item by subtracting Icon(0), which holds only while these numbers are consecutive.
int Icon(int item) { return LocalSelectorObjects.Number(item); }

// The pick log (ORVEX_PICK_LOG) also tells where the list's spheres stand and what it chose.
bool PickLogOn() {
  const char* v = std::getenv("ORVEX_PICK_LOG");
  // Unset, empty or beginning with 0 counts as off: "0" and "01" keep the log quiet, "1" or "yes"
  // turn it on.
  return v && *v && *v != '0';
}
int GreyImage() { return LocalSelectorIconImages.Number(0); }

}  // namespace

// ---- Layout, panel and items ----

LocalLayout LocalLayoutOf(int widthClass, int language) {
  const bool english = language == 0;
  struct Row {
    int widthClass;
    LocalLayout layout;
    // A language other than 0 replaces just the button width and the underline length; every other
    // value of the row is shared. Width class 1280 gives an underline of 44 in English and 55
    // otherwise, with a button of 84 in both.
    int spanishButton, spanishUnderline, heightUnit;
  };
  static const Row kRows[] = {
      {640, {80, 15, 15, 6, 200, 32, 2, 24, 0}, 80, 30, 10},
      {800, {80, 20, 20, 6, 280, 32, 4, 28, 5}, 80, 36, 11},
      {1024, {80, 30, 25, 6, 400, 32, 12, 32, 15}, 80, 38, 14},
      {1280, {84, 35, 30, 8, 540, 36, 14, 44, 20}, 84, 55, 20},
      {1600, {88, 45, 35, 10, 710, 36, 18, 52, 25}, 96, 64, 24},
      {1680, {88, 45, 35, 10, 710, 36, 18, 52, 25}, 96, 64, 24},
  };
  for (const Row& r : kRows) {
    if (r.widthClass != widthClass) continue;
    LocalLayout l = r.layout;
    if (!english) {
      l.buttonWidth = r.spanishButton;
      l.underlineLength = r.spanishUnderline;
    }
    // A side effect besides the returned layout: LocalPanelOf multiplies this unit by
    // heightFactor, so the layout has to be fetched before the panel is worked out.
    LocalSelectorHeightUnit = r.heightUnit;
    return l;
  }
  // An unlisted width class gets these values in either language, and LocalSelectorHeightUnit
  // keeps whatever an earlier call left in it.
  return {80, 25, 30, 5, 200, 32, 0, 10, 25};
}

// The height grows with the planet count, not with the moons. On a 1280 x 1024 view a star other
// than 0 with 3 planets gets (3 + 9) * 40 = 480, plus 20 * 20 = 400 from width class 1280, so 880
// in all. A star outside the catalogue counts as having no planets.
LocalPanel LocalPanelOf(int star, const LocalLayout& layout) {
  LocalPanel p{};
  p.cx = ViewWidth / 2;
  p.cy = ViewHeight / 2;
  const int planets = star >= 0 && star < kStarCount ? StarCatalog.planetCount[star] : 0;
  p.h = (planets + 9) * 40;
  if (star != 0) p.h += LocalSelectorHeightUnit * layout.heightFactor;
  // Star 0 takes no height unit, and on wide views this replaces the first sum: with 8 planets, 17
  // * 40 = 680 becomes 16 * 45 = 720.
  if (star == 0 && ViewWidth >= 1600) p.h = (planets + 8) * 45;
  // The cap comes before top and bottom are derived, so a long system still leaves the frame and
  // its Cancel box within the view.
  p.h = std::min(p.h, ViewHeight - 2);
  const int w = (ViewWidth - 100) / 2;
  p.left = p.cx - w;
  p.right = p.cx + w;
  p.top = p.cy - p.h / 2;
  p.bottom = p.cy + p.h / 2;
  p.cancelLeft = p.cx - layout.buttonWidth / 2;
  p.cancelRight = p.cx + layout.buttonWidth / 2;
  return p;
}

// The order built here is relied on elsewhere: item 0 is the star, and a moon comes after its own
// planet, which is how PlanetItemBefore finds the planet. The index is also the icon's number, so
// the list must not be rebuilt between MakeIcons and Finish. A star out of range leaves the list
// empty.
void BuildLocalSelectorItems(int star) {
  LocalSelectorItemCount = 0;
  if (star < 0 || star >= kStarCount) return;
  int left = 0;
  // A full table drops the body but counts it, so the log line at the end can tell how many are
  // absent.
  auto add = [&left](const LocalSelectorItem& item) {
    if (LocalSelectorItemCount < kLocalSelectorItemsMax)
      LocalSelectorItems[LocalSelectorItemCount++] = item;
    else
      ++left;
  };
  add({kLocalItemStar, star, 0, 0, star, 0, 0});
  const int first = StarCatalog.firstPlanet[star], count = StarCatalog.planetCount[star];
  for (int ordinal = 1; ordinal <= count; ++ordinal) {
    // Ordinals start at 1 and catalogue rows at 0: with firstPlanet 20, ordinal 3 is row 22. Moon
    // numbers below follow the same rule.
    const int row = first + ordinal - 1;
    if (row < 0 || row >= kPlanetRows) break;
    // A planet's target number is built from both star and row, and MakeIcons rebuilds the same
    // sum to find its limb texture. Change the two together; the moons' 250000 + row is paired in
    // the same way.
    add({kLocalItemPlanet, 100000 + star + row, ordinal, 0, row, 0, 0});
    for (int m = 1; m <= PlanetCatalog.moonCount[row]; ++m) {
      const int moon = PlanetCatalog.firstMoon[row] + m - 1;
      if (moon < 0 || moon >= kMoonRows) break;
      add({kLocalItemMoon, 250000 + moon, ordinal, m, moon, 0, 0});
    }
  }
  if (left > 0)
    plat::Log("local selector: " + std::to_string(left) + " bodies of star " + std::to_string(star) +
              " left out of the list (at most " + std::to_string(kLocalSelectorItemsMax) + " items)");
}

// Columns are told apart by indentation: the star at 40 from the panel's left edge, planets at 90,
// moons at 140. The shifts go back to the caller because the data block of Pass continues in the
// column where the list ended.
LocalShifts PlaceLocalItems(const LocalPanel& panel, const LocalLayout& layout) {
  LocalShifts shifts;
  bool wrapped = false;
  if (LocalSelectorItemCount > 0) {
    LocalSelectorItems[0].x = panel.left + 40;
    LocalSelectorItems[0].y = panel.top + 80;
  }
  for (int k = 1; k < LocalSelectorItemCount; ++k) {
    LocalSelectorItem& item = LocalSelectorItems[k];
    int y = panel.top + 80 + layout.pitch * k + shifts.y;
    // Only a planet may open the second column, so a moon stays under its planet even when its own
    // row lies lower than the limit.
    if (item.kind == kLocalItemPlanet && !wrapped && y > panel.bottom - 90) {
      wrapped = true;
      shifts.column = layout.columnShift;
      // Cancelling pitch * k puts the wrapped planet on the first row, and later items count on
      // from there. With pitch 35 and a wrap at k = 12 the shift is -420, so item 13 lands at top
      // + 80 + 455 - 420 = top + 115.
      shifts.y = -layout.pitch * k;
      y = panel.top + 80;
    }
    item.x = panel.left + shifts.column + (item.kind == kLocalItemPlanet ? 90 : 140);
    item.y = y;
  }
  return shifts;
}

// ---- Icons and images ----

int LocalIconImage(int image) {
  // Image numbers of 0 or less go straight to the grey picture, so callers may pass a texture
  // number that was never assigned.
  if (image > 0 && eng::ImageExists(image)) return image;
  return eng::ImageExists(GreyImage()) ? GreyImage() : 0;
}

namespace {

// A missing pack is told once a run: the icons go on grey or plain.
bool PackThere(const char* pack) {
  if (DataFileExists(pack)) return true;
  // One flag serves both packs: after the first report, the absence of the other one goes untold.
  if (!LocalSelectorPackReported) {
    LocalSelectorPackReported = 1;
    ReportDataFault(std::string("Media pack ") + pack + " is missing: the local selector's spheres are shown grey.",
                    std::string("Falta el paquete de datos ") + pack + ": las esferas del selector local se ven grises.");
  }
  return false;
}

// Runs before the icons are made, since LocalIconImage picks the grey picture or none by what
// exists at that moment. Both packs are opened under file number 1, so the first is closed before
// the second is opened.
void LoadIconImages() {
  if (!eng::ImageExists(GreyImage()) && PackThere(kGreyPack)) {
    OpenPack(kGreyPack, 1);
    PackLoadImage("dat0001\\gris.jpg", GreyImage(), TextureFlag);
    eng::CloseFile(1);
  }
  if (PackThere(kSunMapPack)) {
    OpenPack(kSunMapPack, 1);
    PackSkip("dat0001\\skip.tmp");
    for (int i = 0; i < 7; ++i) PackLoadImage(kSunMaps[i], LocalSelectorIconImages.Number(1 + i), TextureFlag);
    eng::CloseFile(1);
  }
}

// A colour class outside the eight pictures takes the grey one.
int ClassImage(int colourClass) {
  // Class 0 is grey as well, because slot 0 is GreyImage(); classes 1 to 7 are the sun maps.
  return LocalSelectorIconImages.Number(colourClass >= 0 && colourClass <= 7 ? colourClass : 0);
}

void Sphere(int object, float size, bool coarse, int image, bool wireframe) {
  if (coarse)
    eng::MakeObjectSphere(object, size, 2, 4);
  else
    eng::MakeObjectSphereDefault(object, size);
  // A wireframe sphere takes its image number as given, without the grey fallback. For the others
  // a result of 0 means no texture call at all.
  const int shown = wireframe ? image : LocalIconImage(image);
  if (shown > 0) eng::TextureObject(object, shown);
  if (wireframe) eng::SetObjectWireframe(object, 1);
  eng::SetObjectLateRenderOn(object);
  eng::SetObjectAmbient(object, 0);
  eng::SetObjectLight(object, 0);
}

// Creates one object per item under Icon(k), each sized as a fraction of s. The picture follows
// the catalogue kind: kinds above 49 use a sun map by colour class, like stars, while ordinary
// planets and moons use their limb texture. Finish deletes the same range of objects.
void MakeIcons(int star, float s) {
  // The galactic centre has no colour class of a picture: its icon is grey.
  if (HasStellarBodies[star])
    Sphere(Icon(0), 0.7f * s, true, BluePointImage, true);
  else
    Sphere(Icon(0), 0.8f * s, false, star == kGalacticCentre ? GreyImage() : ClassImage(StarCatalog.colourClass[star]), false);
  for (int k = 1; k < LocalSelectorItemCount; ++k) {
    const LocalSelectorItem& item = LocalSelectorItems[k];
    const int row = item.row;
    if (item.kind == kLocalItemMoon) {
      const bool stellar = MoonCatalog.kind[row] > 49;
      Sphere(Icon(k), 0.3f * s, false, stellar ? ClassImage(MoonCatalog.colourClass[row]) : eng::LimbTextureImage(250000 + row, 0),
             false);
      continue;
    }
    const int kind = PlanetCatalog.kind[row];
    // Must equal the target number that BuildLocalSelectorItems gave this planet.
    const int body = 100000 + star + row;
    if (kind == 0)
      Sphere(Icon(k), 0.4f * s, true, BluePointImage, true);
    else if (kind == 9)
      Sphere(Icon(k), 0.3f * s, false, star == 0 ? AsteroidBeltImages.Number(1) : RingImages.Number(PlanetCatalog.ringType[row]),
             false);
    else if (kind == 20)
      Sphere(Icon(k), 0.3f * s, false, eng::LimbTextureImage(body, 0), false);
    else if (kind > 49)
      Sphere(Icon(k), 0.5f * s, false, ClassImage(PlanetCatalog.colourClass[row]), false);
    else
      Sphere(Icon(k), 0.5f * s, false, eng::LimbTextureImage(body, 0), false);
  }
}

// The matrices in slots 3 and 4 are fetched again after the change, so they do not keep the old
// field of view. CameraFov is left untouched, which lets Finish restore the view from it.
void SetFov(float fov) {
  eng::SetCameraFovCur(fov);
  eng::GetProjectionMatrix(3);
  eng::GetViewMatrix(4);
}

// Keeps one press from counting twice: at the start the press that opened the dialog, at the end
// the one that closed it. Without the Running() test a quit with the button held could hang here.
void WaitForButtonsUp() {
  while (eng::Running() && eng::MouseClick() != 0) {
  }
}

// Sets only colour and text, so the caller has to have a text sprite open, as Pass does around its
// loop over the items.
void Name(const char* text, int x, int y, bool lit) {
  const PaletteColour& c = lit ? HighlightColour : FrameColour;
  SetTextColour(c.r, c.g, c.b, 255);
  DrawScreenText(text, x, 9, y, 0);
}

const char* ItemName(const LocalSelectorItem& item) {
  switch (item.kind) {
    case kLocalItemStar: return StarCatalog.name[item.row];
    case kLocalItemPlanet: return PlanetCatalog.name[item.row];
    default: return MoonCatalog.name[item.row];
  }
}

// The planet item a moon item follows.
const LocalSelectorItem* PlanetItemBefore(int item) {
  // Stops short of item 0, the star. The result is null when no planet precedes the item, and
  // Choose then falls back on the moon's own ordinal.
  for (int k = item - 1; k > 0; --k)
    if (LocalSelectorItems[k].kind == kLocalItemPlanet) return &LocalSelectorItems[k];
  return nullptr;
}

// While either text is still on screen Pass ignores the D key, so a key held down does not flip
// the switch on each pass.
bool NoticeShowsScientificData() {
  return NoticeMessage.shown && (std::strcmp(NoticeMessage.text, MessageTexts[kMessageScientificOn]) == 0 ||
                                 std::strcmp(NoticeMessage.text, MessageTexts[kMessageScientificOff]) == 0);
}

void RedText(const char* text, int alpha, int y) {
  SetTextColour(255, 0, 0, alpha);
  BeginTextSprite();
  DrawScreenText(text, ViewCentreX, 7, y, 1);
  EndTextSprite();
}

void ToggleScientificData() {
  // The click is heard only with music active, no click already sounding, no request pending and
  // the option on.
  if (MusicActive == 1 && !eng::SoundPlaying(ClickSound) && !CommandRequest(kRequestScientificData) && ClickSoundOn)
    eng::PlaySound(ClickSound);
  CommandRequest(kRequestScientificData) = 0;
  ScientificDataShown = ScientificDataShown ? 0 : 1;
  const char* text = MessageTexts[ScientificDataShown ? kMessageScientificOn : kMessageScientificOff];
  std::snprintf(NoticeMessage.text, sizeof NoticeMessage.text, "%s", text);
  // FadeNotice passes over a notice of kind 0, so a nonzero kind is what lets this text fade out
  // and the D key work again.
  NoticeMessage.kind = 7;
  NoticeMessage.alpha = 255;
  NoticeMessage.shown = 1;
  RedText(NoticeMessage.text, 255, int(ViewHeight * 0.85 + LocalSelectorHeightUnit));
}

// Called once per pass, it takes 5 off the alpha: from 255 the text reaches 0 after 51 calls, and
// the next call clears it. Emptying the notice there is what ends NoticeShowsScientificData.
void FadeNotice() {
  if (!NoticeMessage.shown || NoticeMessage.kind == 0) return;
  if (NoticeMessage.alpha <= 0) {
    NoticeMessage.kind = 0;
    NoticeMessage.shown = 0;
    NoticeMessage.text[0] = 0;
    return;
  }
  NoticeMessage.alpha = std::max(NoticeMessage.alpha - 5, 0);
  RedText(NoticeMessage.text, NoticeMessage.alpha, NoticeLineY);
}

}  // namespace

// ---- LocalSelector ----

LocalSelector::LocalSelector() : star_(EnteredSystemStar) {
  // An invalid entered star falls back to star 0, so the catalogue lookups that follow stay in
  // range.
  if (star_ < 0 || star_ >= kStarCount) star_ = 0;
  // Once a pen or touch has been seen the spheres are made a fifth larger: a planet of 0.5 becomes
  // 0.6.
  const float s = PenTouchSeen ? 1.2f : 1.0f;
  PanelShiftRight = 1;
  if (SpaceshipModeActive) {
    // The HUD flag is remembered before it is cleared, so that Finish brings back a HUD that was
    // shown and leaves a hidden one hidden.
    hudWasShown_ = ShipHudShown != 0;
    ShipHudShown = 0;
    DrawShipHud();
    HideShip();
  }
  // The icons stand at fixed depth, so a fixed field of view keeps their size on screen the same
  // whatever the user's zoom.
  if (CameraFov != 55) SetFov(55);
  GuiSpriteAlpha = 15;
  layout_ = LocalLayoutOf(DialogWidthClass(), LanguageFlag == 0 ? 0 : 1);
  LabelDimming = 240;
  PanelDim = 240;
  if (DateReadoutShown == 1) {
    // The flag records that the value was replaced; Finish writes OverlayAlpha back only in that
    // case.
    overlayAlphaKept_ = true;
    keptOverlayAlpha_ = OverlayAlpha;
    OverlayAlpha = 5;
  }
  if (StatsPanelShown) {
    statisticsHidden_ = true;
    StatsPanelShown = 0;
  }
  // Items, panel and images come in this order for what follows: the layout has already set the
  // height unit the panel needs, and MakeIcons walks the finished item list.
  BuildLocalSelectorItems(star_);
  panel_ = LocalPanelOf(star_, layout_);
  eng::PlaceSprite(DialogPanelSprite, panel_.left, panel_.top, BluePointImage);
  eng::SetSpriteOptions(DialogPanelSprite, 0, 1);
  // The sprite is 10 larger than the frame both ways, and Pass pastes it 5 up and left, which
  // leaves a border of 5 on each side.
  eng::SizeSprite(DialogPanelSprite, ViewWidth - 90, panel_.h + 10);
  eng::SetSpriteAlpha(DialogPanelSprite, 25);
  LoadIconImages();
  const int backdrop = LocalSelectorBackdropObject;
  eng::MakeObjectPlain2(backdrop, float(2 * ViewWidth), float(2 * ViewHeight));
  if (eng::ImageExists(GreyImage())) eng::TextureObject(backdrop, GreyImage());
  eng::SetObjectAlphaInt(backdrop, 75);
  eng::SetObjectLateRenderOn(backdrop);
  eng::SetObjectAmbient(backdrop, 0);
  eng::SetObjectLight(backdrop, 0);
  SetTextColour(FrameColour.r, FrameColour.g, FrameColour.b, 255);
  MakeIcons(star_, s);
  if (PickLogOn()) {
    // Positions are otherwise first filled in by Pass, so without this call the log would show
    // each item at 0, 0.
    PlaceLocalItems(panel_, layout_);
    for (int k = 0; k < LocalSelectorItemCount; ++k) {
      const LocalSelectorItem& item = LocalSelectorItems[k];
      plat::Log("local selector item " + std::to_string(k) + " " + ItemName(item) + " at " + std::to_string(item.x) +
                " " + std::to_string(item.y));
    }
  }
}

void LocalSelector::Pass() {
  const LocalPanel& p = panel_;
  const LocalLayout& l = layout_;
  const int n = LocalSelectorItemCount - 1;
  const int language = LanguageFlag == 0 ? 0 : 1;
  eng::PasteSprite(DialogPanelSprite, p.left - 5, p.top - 5);
  DrawFrameRect(p.left, p.top, p.right, p.bottom, DataTextColour.r, DataTextColour.g, DataTextColour.b);
  PanelDim = 150;

  const int before = hovered_;
  // The sphere enlarged at the end of the last pass goes back to normal size before picking.
  // Otherwise its doubled outline would hold on to the pointer after it had left the real icon.
  if (before >= 0) eng::ScaleObject(Icon(before), 100, 100, 100);
  PlaceAtScreenPoint(LocalSelectorBackdropObject, ViewWidth / 2, ViewHeight / 2, 21);
  const LocalShifts shifts = PlaceLocalItems(p, l);
  BeginTextSprite();
  for (int k = 0; k <= n; ++k) {
    const LocalSelectorItem& item = LocalSelectorItems[k];
    PlaceAtScreenPoint(Icon(k), item.x, item.y, 20);
    // Names are drawn before this pass picks, so the highlight follows the previous pass's result
    // and trails the pointer by one pass.
    Name(ItemName(item), item.x + l.nameGap, item.y - l.nameLift, k == before);
  }
  EndTextSprite();

  // The icons are placed at 20, inside this temporary range; the scene's own range is put back
  // right after the pick.
  eng::SetCameraRangeCur(10, 100);
  const int picked = eng::PickObject(MousePosition.x, MousePosition.y, Icon(0), Icon(n + 1));
  eng::SetCameraRangeCur(CameraNearRange, CameraFarRange);
  hovered_ = picked > 0 ? picked - Icon(0) : -1;
  // DrawLocalItemPanel reads the hovered item from this global, so it has to be set before the
  // call below.
  LocalSelectorHoveredItem = hovered_;
  if (picked > 0) {
    const int x = p.left + shifts.column + 90;
    // The data block hangs below the last item: caption two rows down, panel three. With pitch 35,
    // last index 5 and no wrap, they stand at top + 325 and top + 360.
    const int y2 = p.top + 80 + l.pitch * (n + 3) + shifts.y;
    SetTextColour(FrameColour.r, FrameColour.g, FrameColour.b, 255);
    BeginTextSprite();
    DrawScreenText(language == 0 ? "Data:" : "Datos:", x, 9, p.top + 80 + l.pitch * (n + 2) + shifts.y, 0);
    EndTextSprite();
    DrawLine2D(255, x, y2 - l.underlineLift, x + l.underlineLength, y2 - l.underlineLift, FrameColour.r, FrameColour.g,
               FrameColour.b);
    DrawLocalItemPanel(x, y2);
    // Enlarging comes last, after the pick, so it shows in the coming frame without affecting this
    // pass's choice.
    eng::ScaleObject(picked, 200, 200, 200);
  }

  SetTextColour(FrameColour.r, FrameColour.g, FrameColour.b, 255);
  BeginTextSprite();
  DrawScreenText(language == 0 ? "Local selector" : "Selector local", p.cx, 9, p.top + 20, 1);
  EndTextSprite();
  const PaletteColour& button = p.InCancel(MousePosition.x, MousePosition.y) ? HighlightColour : FrameColour;
  DrawFrameRect(p.cancelLeft, p.bottom - 40, p.cancelRight, p.bottom - 10, button.r, button.g, button.b);
  SetTextColour(button.r, button.g, button.b, 255);
  BeginTextSprite();
  DrawScreenText(language == 0 ? "Cancel" : "Cancelar", p.cx, 9, p.bottom - l.textLift, 1);
  EndTextSprite();

  const std::string typed = eng::InkeyString();
  if ((typed == "D" || typed == "d") && !NoticeShowsScientificData()) ToggleScientificData();
  FadeNotice();
}

// Uses the item hovered in the Pass just drawn, so it must follow that call. The click point is a
// member and persists: a release or a press moves it, and the dialog ends once it lies in the
// Cancel box.
bool LocalSelector::TakeClick() {
  if (LeftButtonReleased) {
    clickX_ = MousePosition.x;
    clickY_ = MousePosition.y;
  }
  if (ClickMode == 1) {
    if (hovered_ >= 0) {
      Choose(hovered_);
      // Inside the Cancel box: the dialog ends at the top of the next pass.
      clickX_ = panel_.cx + layout_.buttonWidth / 2 - 1;
      // Choosing an item ends the dialog by faking a click on Cancel. With cx 640 and a button of
      // 84 the point is x = 681, within 598 to 682, and bottom - 21 lies between bottom - 40 and
      // bottom - 20.
      clickY_ = panel_.bottom - 21;
    } else {
      clickX_ = MousePosition.x;
      clickY_ = MousePosition.y;
    }
  }
  return panel_.InCancel(clickX_, clickY_);
}

void LocalSelector::Choose(int i) {
  const LocalSelectorItem& item = LocalSelectorItems[i];
  // The old kind and camera mode are saved before the switch overwrites the selection.
  PreviousSelectedObject.kind = SelectedObject.kind;
  SavedCameraMode = CameraMode;
  switch (item.kind) {
    case kLocalItemStar:
      SelectedObject.index = star_;
      SelectedObject.kind = kTargetStar;
      SelectedObject.planetOrdinal = 0;
      break;
    case kLocalItemPlanet:
      // A belt has no body of its own to aim at here, so the helper cone object stands in as the
      // target.
      SelectedObject.index = PlanetCatalog.kind[item.row] == kBeltKind ? HelperConeObject : item.target;
      SelectedObject.kind = kTargetPlanet;
      SelectedObject.planetOrdinal = item.planetOrdinal;
      break;
    default: {
      const LocalSelectorItem* planet = PlanetItemBefore(i);
      SelectedObject.index = item.target;
      SelectedObject.kind = kTargetMoon;
      SelectedObject.planetOrdinal = planet ? planet->planetOrdinal : item.planetOrdinal;
      SelectedObject.moonOrdinal = item.moonOrdinal;
      break;
    }
  }
  CameraMode = 2;
  OrbitalCameraSelected = 1;
  // The third value is still the earlier previous index. PreviousSelectedObject.index is set to
  // this star only further down, and moving that line up would lose the old one.
  SavedSelectedObject = {SelectedObject.index, SelectedObject.kind, PreviousSelectedObject.index};
  if (CameraMoved == 1) RestoreSavedTarget();
  SelectedObject.hostStar = star_;
  PreviousSelectedObject.index = star_;
  TravelActive = 1;
  if (PickLogOn()) plat::Log("local selector chose " + std::to_string(SelectedObject.index));
}

// Undoes the constructor's steps. The class has no destructor that does it, so whoever runs the
// dialog must call this once, on Cancel, choice and quit alike.
void LocalSelector::Finish() {
  for (int k = 0; k < LocalSelectorItemCount; ++k)
    if (eng::ObjectExists(Icon(k))) eng::DeleteObject(Icon(k));
  eng::DeleteSprite(DialogPanelSprite);
  if (eng::ObjectExists(LocalSelectorBackdropObject)) eng::DeleteObject(LocalSelectorBackdropObject);
  LabelDimming = 75;
  PanelDim = 0;
  if (overlayAlphaKept_) OverlayAlpha = keptOverlayAlpha_;
  if (statisticsHidden_) StatsPanelShown = 1;
  // The grey picture goes too, which is why LoadIconImages loads it afresh on the next run.
  for (int i = 0; i < LocalSelectorIconImages.Count(); ++i)
    if (eng::ImageExists(LocalSelectorIconImages.Number(i))) eng::DeleteImage(LocalSelectorIconImages.Number(i));
  if (CameraFov != 55) SetFov(CameraFov);
  WaitForButtonsUp();
  // Runs after Cancel as well, passing on whatever SelectedObject then holds, and before the ship
  // is shown again.
  if (SpaceshipModeActive) HandSelectionToShip();
  PanelShiftRight = 0;
  if (SpaceshipModeActive) {
    ShipHudShown = hudWasShown_ ? 1 : 0;
    ShowShip();
  }
}

// ---- DrawLocalItemPanel, RunLocalSelectorDialog ----

void DrawLocalItemPanel(int x, int y) {
  const int item = LocalSelectorHoveredItem;
  if (item < 0 || item >= LocalSelectorItemCount) return;
  const LocalSelectorItem& it = LocalSelectorItems[item];
  // The info panels take their input from globals, so these are lent to the hovered body for one
  // call. Label mode, target and cursor are put back afterwards; otherwise merely pointing at a
  // body would select it.
  const int32_t keptLevel = DataLabelMode, keptCursor = ItemCursor;
  const TargetState keptTarget = SelectedObject;
  DataLabelMode = 2;
  SelectedObject.index = it.kind == kLocalItemStar ? it.row : it.target;
  ItemCursor = it.row;
  ProjectedX = x;
  ProjectedY = y;
  PanelDim = 0;
  const PaletteColour& c = DataTextColour;
  switch (it.kind) {
    case kLocalItemStar: DrawStarInfoPanel(c.r, c.g, c.b, 9, PanelLineHeight); break;
    case kLocalItemPlanet: DrawPlanetInfoPanel(c.r, c.g, c.b, 9, PanelLineHeight); break;
    default: DrawMoonInfoPanel(c.r, c.g, c.b, 9, PanelLineHeight); break;
  }
  // Back to the value Pass set at its start, for the drawing that remains in that pass.
  PanelDim = 150;
  DataLabelMode = keptLevel;
  SelectedObject = keptTarget;
  ItemCursor = keptCursor;
}

void RunLocalSelectorDialog() {
  LocalSelector selector;
  WaitForButtonsUp();
  // A quit (window closed, SIGTERM) ends the list as Cancel does.
  bool ends = false;
  while (!ends && eng::Running()) {
    // Each round polls, draws, presents and only then takes the click, so the press is judged
    // against the list the user has just seen.
    PollDialogInput();
    selector.Pass();
    FastSyncNext = 0;
    eng::Sync();
    // Plotted pixels are erased after the present, so they last for one frame.
    ClearPlottedPixels();
    ends = selector.TakeClick();
  }
  selector.Finish();
}
