// Translucency and the top-most placement of a form's window.
#include "menu/menu.h"
#include "menu/state.h"

// Every file stays relative to the working folder, which the program inherits.
void ComputeBasePath() { BasePath.clear(); }

void MakeWindowLayered(int32_t hWnd, uint32_t colourKey, int16_t alpha, uint8_t flags) {
  try {
    // Checked before the cast to a byte, which would turn 256 into 0, a fully transparent window.
    if (alpha < 0 || alpha > 255) forms::Raise(forms::err::kOverflow);
    int32_t style = win::GetWindowLongA(hWnd, win::GWL_EXSTYLE);
    // Set first, since SetLayeredWindowAttributes fails on a window without this bit; the or keeps
    // the other styles.
    win::SetWindowLongA(hWnd, win::GWL_EXSTYLE, style | win::WS_EX_LAYERED);
    win::SetLayeredWindowAttributes(hWnd, colourKey, uint8_t(alpha), flags);
  } catch (const forms::FormError& e) {
    forms::MsgBox(e.description + " Source : " + e.source, forms::vbOKOnly);
  }
}

void PlaceTopMost(forms::Form& form) {
  int32_t window = form.hWnd();
  // With 15 twips per pixel, 1000 twips are 66.67 and give 67 pixels.
  auto pixels = [](double twips, int perPixel) { return int(forms::RoundHalfEven(twips / perPixel)); };
  int x = pixels(form.left, forms::TwipsPerPixelX());
  int y = pixels(form.top, forms::TwipsPerPixelY());
  int cx = pixels(forms::RoundHalfEven(form.width), forms::TwipsPerPixelX());
  int cy = pixels(forms::RoundHalfEven(form.height), forms::TwipsPerPixelY());
  win::SetWindowPos(window, win::HWND_TOPMOST, x, y, cx, cy, win::SWP_SHOWWINDOW);
}

void ShowLayeredTopMost(forms::Form& form) {
  // With the alpha flag alone the colour key has no effect; 200 of 255 leaves the window about 78
  // percent opaque.
  MakeWindowLayered(form.hWnd(), forms::kBlack, 200, uint8_t(win::LWA_ALPHA));
  PlaceTopMost(form);
}
