// The cursor trap: the 1 ms timer of a dialog form keeps the pointer on the form.
#include "menu/menu.h"
#include "menu/state.h"

namespace {
constexpr double kInsetTwips = 200;
}

void CursorTrap(forms::Form& form) {
  // The window system's own confinement as well: it is lifted if the program dies.
  forms::TrapPointer(form, float(kInsetTwips));
  win::POINT& p = TrapPoint[form.Name()];
  // Each edge reads the pointer afresh and reads the form's place and size again.
  win::GetCursorPos(&p);
  double limit = (form.left + form.ScaleWidth() - kInsetTwips) / forms::TwipsPerPixelX();
  if (p.x > limit) {
    p.x = int32_t(forms::RoundHalfEven(limit));
    win::SetCursorPos(p.x, p.y);
  }
  win::GetCursorPos(&p);
  limit = (form.top + form.ScaleHeight() - kInsetTwips) / forms::TwipsPerPixelY();
  if (p.y > limit) {
    p.y = int32_t(forms::RoundHalfEven(limit));
    win::SetCursorPos(p.x, p.y);
  }
  win::GetCursorPos(&p);
  limit = (form.left + kInsetTwips) / forms::TwipsPerPixelX();
  if (p.x < limit) {
    p.x = int32_t(forms::RoundHalfEven(limit));
    win::SetCursorPos(p.x, p.y);
  }
  win::GetCursorPos(&p);
  limit = (form.top + kInsetTwips) / forms::TwipsPerPixelY();
  if (p.y < limit) {
    p.y = int32_t(forms::RoundHalfEven(limit));
    win::SetCursorPos(p.x, p.y);
  }
}
