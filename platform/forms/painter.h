// The painter: draws a form's model into a Dear ImGui draw list, in pixels. Pictures become
// GL textures on first use (the host's GL context must be current).
#pragma once
#include <functional>
#include <vector>

#include "platform/forms/form.h"

struct ImDrawList;
struct ImFont;

namespace forms::painter {

// The window's baked font nearest to a logical font (null: ImGui's default).
using FontLookup = std::function<ImFont*(const Font&)>;

// Draws the form with its top left at (ox, oy) pixels. When `keyed`, fills, pictures and
// text in the key colour are left out, so what was drawn before shows through.
void PaintForm(ImDrawList* list, Form& form, float ox, float oy, bool keyed, uint32_t key, const FontLookup& fonts);
// Every logical font the form's controls use.
std::vector<Font> FontsOf(Form& form);
// The font file standing in for a logical face ("MS Sans Serif" DejaVu Sans, "Arial"
// Liberation Sans); empty when none is installed.
std::string FontFile(const Font& font);
// Deletes the textures of pictures that are gone.
void DeleteRetiredTextures();

}  // namespace forms::painter
