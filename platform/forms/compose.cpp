/*
 * Works out what a form looks like at a point by replaying its drawing order without drawing
 * anything. The form's fill and picture come first, then each visible control that covers the
 * point replaces the colour found so far. Pointer routing builds on that answer: where a
 * colour-keyed form shows its key colour, the point is turned into screen twips and offered to the
 * forms stacked below.
 */
#include "platform/forms/compose.h"

#include <algorithm>

#include "platform/forms/input.h"
#include "platform/forms/program.h"

namespace forms {

namespace {

// Adds a container before its children, so children paint over it. Only frames and picture boxes
// are searched for nested controls.
void Walk(Form& form, const Control* container, std::vector<Control*>& out) {
  for (Control* c : form.Children(container)) {
    out.push_back(c);
    if (c->Kind() == ControlKind::Frame || c->Kind() == ControlKind::PictureBox) Walk(form, c, out);
  }
}

// A topmost form outranks any other whatever their zOrder. Two forms equal in both are not above
// each other, which keeps this a valid ordering for std::sort.
bool Above(const Form& a, const Form& b) {
  if (a.window.topMost != b.window.topMost) return a.window.topMost;
  return a.window.zOrder > b.window.zOrder;
}

}  // namespace

std::vector<Control*> PaintOrder(Form& form) {
  std::vector<Control*> order;
  if (form.Loaded()) Walk(form, nullptr, order);
  return order;
}

const PictureData* ShownPicture(const Control& control, int& dx, int& dy) {
  const PictureData* p = nullptr;
  bool centred = false;
  switch (control.Kind()) {
    case ControlKind::PictureBox:
      p = static_cast<const PictureBox&>(control).GetPicture().get();
      break;
    case ControlKind::Image:
      p = static_cast<const Image&>(control).picture.get();
      break;
    case ControlKind::CommandButton: {
      auto& b = static_cast<const CommandButton&>(control);
      if (!b.graphical) break;
      const Picture* shown = &b.GetPicture();
      if (!b.EffectivelyEnabled() && b.disabledPicture) shown = &b.disabledPicture;
      else if (b.pressed && b.downPicture) shown = &b.downPicture;
      p = shown->get();
      centred = true;
      break;
    }
    case ControlKind::CheckBox: {
      auto& c = static_cast<const CheckBox&>(control);
      if (c.graphical) p = (c.Value() == 1 && c.downPicture ? c.downPicture : c.picture).get();
      centred = true;
      break;
    }
    case ControlKind::OptionButton: {
      auto& o = static_cast<const OptionButton&>(control);
      if (o.graphical) p = (o.Value() && o.downPicture ? o.downPicture : o.picture).get();
      centred = true;
      break;
    }
    default:
      break;
  }
  // A picture without width counts as none, so callers fall back to the control's plain fill.
  if (p && p->width == 0) p = nullptr;
  dx = dy = 0;
  if (p && centred) {
    // At 15 twips a pixel, a button 600 twips wide is 40 pixels; a 24-pixel picture then starts at
    // 8. A picture larger than the control gets a negative offset.
    dx = (int(control.width / 15) - p->width) / 2;
    dy = (int(control.height / 15) - p->height) / 2;
  }
  return p;
}

uint32_t PaintedColourAt(Form& form, float x, float y) {
  uint32_t colour = form.backColor;
  if (form.picture && form.picture->width > 0) {
    int px = int(x / 15), py = int(y / 15);
    if (px < form.picture->width && py < form.picture->height) colour = form.picture->ColourAt(px, py);
  }
  // No early exit: the last control covering the point is the one on top, so its colour must win.
  for (Control* c : PaintOrder(form)) {
    if (!c->EffectivelyVisible() || c->Kind() == ControlKind::Timer || c->Kind() == ControlKind::Line) continue;
    float l = AbsoluteLeft(*c), t = AbsoluteTop(*c);
    if (x < l || y < t || x >= l + c->width || y >= t + c->height) continue;
    // A control is drawn only inside its containers.
    bool inside = true;
    for (Control* p = c->Container(); p; p = p->Container()) {
      float pl = AbsoluteLeft(*p), pt = AbsoluteTop(*p);
      if (x < pl || y < pt || x >= pl + p->width || y >= pt + p->height) inside = false;
    }
    if (!inside) continue;
    if (c->Kind() == ControlKind::Label && static_cast<Label*>(c)->transparentBack) continue;
    colour = c->backColor;
    int dx = 0, dy = 0;
    if (const PictureData* p = ShownPicture(*c, dx, dy)) {
      // Outside the picture's own pixels the control's backColor, set just above, stands.
      int px = int((x - l) / 15) - dx, py = int((y - t) / 15) - dy;
      if (px >= 0 && py >= 0 && px < p->width && py < p->height) colour = p->ColourAt(px, py);
    }
  }
  return colour;
}

bool KeyTransparentAt(Form& form, float x, float y) {
  if (!form.window.layered || !(form.window.layeredFlags & 1)) return false;
  return PaintedColourAt(form, x, y) == form.window.colourKey;
}

std::vector<Form*> FormsBehind(Form& form) {
  std::vector<Form*> behind;
  for (auto& f : AllForms())
    if (f.get() != &form && f->Loaded() && f->Visible() && Above(form, *f)) behind.push_back(f.get());
  std::sort(behind.begin(), behind.end(), [](Form* a, Form* b) { return Above(*b, *a); });
  return behind;
}

PointerTarget RoutePointer(Form& form, float x, float y) {
  if (!KeyTransparentAt(form, x, y)) return {&form, x, y};
  float sx = form.left + x, sy = form.top + y;  // screen twips
  std::vector<Form*> behind = FormsBehind(form);
  // The list runs from lowest to highest, so walking it backwards finds the uppermost form under
  // the point.
  for (auto it = behind.rbegin(); it != behind.rend(); ++it) {
    Form* f = *it;
    // With this form at left 3000 and x 150, the screen place is 3150; a form at left 2700 gets
    // 450.
    float fx = sx - f->left, fy = sy - f->top;
    if (fx >= 0 && fy >= 0 && fx < f->width && fy < f->height) return {f, fx, fy};
  }
  return {&form, x, y};
}

}  // namespace forms
