// The screen-colour quad's effect and picture: a colour added over the whole view.
#pragma once
#include <string>

namespace media {

// "Quad_color.fx": the quad's corners are the view's, "BackgroundColor" is added to every
// pixel (0, its default, adds nothing); "InvViewSize" is declared for the callers.
std::string ScreenColourEffectText();

// "blackdot.jpg": the quad's texture, a small black picture.
std::string BlackDotPicture();

}  // namespace media
