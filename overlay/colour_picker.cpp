// The data-colour picker: a picture of hues and shades over the running scene; a press on it
// (and every pass while the button is held) takes the colour under the pointer for the data
// texts and the whole palette at once; Accept keeps it in config\color.sol.
#include <algorithm>
#include <string>

#include "core/services/resource_plan.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "navigation/state.h"
#include "overlay/overlay.h"
#include "overlay/state.h"
#include "platform/engine/engine.h"

namespace {

constexpr int kPictureHalf = 128;  // the picture is 256 x 256, drawn 1:1

struct Box {
  int left, top, right, bottom;
  bool Holds(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

void DrawCentredText(const char* text, int x, int y, const PaletteColour& c) {
  SetTextColour(c.r, c.g, c.b, 255);
  BeginTextSprite();
  DrawScreenText(text, x, 9, y, 1);
  EndTextSprite();
}

}  // namespace

void RunDataColorDialog() {
  // The date readout shows the colour too: shown for the dialog (alpha 255 after the dim of
  // 75 gives 180), or brightened when it is on (330 - 75 = 255).
  int keptAlpha = OverlayAlpha;
  bool readoutShownHere = DateReadoutShown < 1;
  if (readoutShownHere) {
    DateReadoutShown = 1;
    OverlayAlpha = 255;
  } else {
    OverlayAlpha = 330;
  }
  bool statisticsWereShown = StatsPanelShown != 0;
  if (statisticsWereShown) StatsPanelShown = 0;
  int bw, tl;
  AcceptButtonSize(bw, tl);
  LabelDimming = 100;
  PanelDim = 75;
  int cx = ViewWidth / 2;
  int ty = RecordIs(1, "640 ") ? ViewHeight / 2 : ViewHeight / 3;

  eng::PlaceSprite(DialogPanelSprite, cx - 160, ty - 180, BluePointImage);
  eng::SetSpriteOptions(DialogPanelSprite, 0, 1);
  eng::SizeSprite(DialogPanelSprite, 330, 370);
  eng::SetSpriteAlpha(DialogPanelSprite, 25);
  if (!eng::ImageExists(ColourPickerImage)) {
    OpenPack("dat0001\\dat13045.orv", 1);
    PackLoadImage("dat0001\\colorpick6.bmp", ColourPickerImage, TextureFlag);
    eng::CloseFile(1);
  }
  int pictureLeft = cx - kPictureHalf, pictureTop = ty - kPictureHalf;
  eng::PlaceSprite(ColourPickerSprite, pictureLeft, pictureTop, ColourPickerImage);
  eng::SetSpriteOptions(ColourPickerSprite, 0, 0);  // opaque
  eng::SizeSprite(ColourPickerSprite, 2 * kPictureHalf, 2 * kPictureHalf);
  SetTextColour(FrameColour.r, FrameColour.g, FrameColour.b, 255);
  const Box accept{cx - bw / 2, ty + 140, cx + bw / 2, ty + 160};

  PointerState click{0, 0};
  // A quit (window closed, SIGTERM) ends the dialog as Accept does.
  while (!accept.Holds(click.x, click.y) && eng::Running()) {
    PollDialogInput();
    eng::PasteSprite(DialogPanelSprite, cx - 165, ty - 185);
    eng::PasteSprite(ColourPickerSprite, pictureLeft, pictureTop);
    DrawFrameRect(cx - 160, ty - 180, cx + 160, ty + 180, DataTextColour.r, DataTextColour.g, DataTextColour.b);

    const PaletteColour& button = accept.Holds(MousePosition.x, MousePosition.y) ? HighlightColour : FrameColour;
    DrawFrameRect(cx - bw / 2, ty + 140, cx + bw / 2, ty + 170, button.r, button.g, button.b);
    DrawCentredText(LanguageFlag == 0 ? "Accept" : "Aceptar", cx, ty - tl + 180, button);

    int x = MousePosition.x, y = MousePosition.y;
    bool pressing = ClickMode == 1 || ClickTransition == 2 || LeftButtonReleased;
    if (pressing && x > pictureLeft && x < cx + kPictureHalf && y > pictureTop && y < ty + kPictureHalf) {
      // The picture is pasted opaque, stretched over 256 x 256 (it is 256 x 256 but for an
      // image loaded at half size): its own pixel is the one under the pointer.
      int ix = (x - pictureLeft) * eng::ImageWidth(ColourPickerImage) / (2 * kPictureHalf);
      int iy = (y - pictureTop) * eng::ImageHeight(ColourPickerImage) / (2 * kPictureHalf);
      uint32_t c = eng::ImagePixel(ColourPickerImage, ix, iy);
      DataTextColour = {eng::RgbRed(c), eng::RgbGreen(c), eng::RgbBlue(c)};
      LoadDataColor();
    }
    DrawCentredText(LanguageFlag == 0 ? "Set data color" : "Elegir color de datos", cx, ty - 160, FrameColour);

    PresentDialogPass();
    if (ClickMode == 1 || LeftButtonReleased) click = MousePosition;
  }

  eng::DeleteSprite(DialogPanelSprite);
  eng::DeleteSprite(ColourPickerSprite);
  eng::DeleteImage(ColourPickerImage);
  const int components[3] = {DataTextColour.r, DataTextColour.g, DataTextColour.b};
  for (int i = 0; i < 3; ++i) {
    // The text and its zero byte; the buffer's older bytes stay behind a short number.
    std::string text = eng::IntToString(components[i]);
    text.resize(std::min<size_t>(text.size(), sizeof DataColourTexts[i] - 1));
    std::copy(text.begin(), text.end(), DataColourTexts[i]);
    DataColourTexts[i][text.size()] = 0;
  }
  WriteDataColorFile("config\\color.sol");
  LabelDimming = 75;
  PanelDim = 0;
  OverlayAlpha = keptAlpha;
  if (readoutShownHere) DateDisplayFadingOut = 1;
  if (statisticsWereShown) StatsPanelShown = 1;
  WaitForInputRelease();
}
