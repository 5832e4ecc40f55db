// How shown forms lie over each other: the order controls are drawn in, the colour a form
// shows at a point, and the colour-keyed forms, whose key colour lets the forms behind them
// show through and lets the pointer through to them. Pure model: no window needed.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/forms/form.h"

namespace forms {

// Every control in drawing order: the form's children in creation order, each followed by
// its own children.
std::vector<Control*> PaintOrder(Form& form);
// The picture a picture-showing control shows now (null when none); `dx`, `dy` is where
// its top left sits inside the control, pixels.
const PictureData* ShownPicture(const Control& control, int& dx, int& dy);
// The colour (COLORREF) the form shows at a point, twips inside the form; text is not
// counted, only fills and pictures.
uint32_t PaintedColourAt(Form& form, float x, float y);
// A colour-keyed form (flag 1) shows its key colour there.
bool KeyTransparentAt(Form& form, float x, float y);
// The shown forms below this one (lower in the stacking), lowest first.
std::vector<Form*> FormsBehind(Form& form);
// Where a pointer event at a point of the form goes: through a key-coloured pixel to the
// form behind, else to the form itself. Places in twips of the form found.
struct PointerTarget {
  Form* form = nullptr;
  float x = 0, y = 0;
};
PointerTarget RoutePointer(Form& form, float x, float y);

}  // namespace forms
