/*
 * Supplies an additive full-view colour pass and the small opaque black JPEG that goes with it.
 */
#include "media/lib/screen_effects.h"

#include "media/lib/body_maps.h"
#include "media/lib/pictures.h"

namespace media {

std::string ScreenColourEffectText() {
  // With blend one,one the shader's alpha of 0 leaves the target's alpha unchanged, and the
  // default black adds nothing.
  return R"(//@effect
//@param vec4 BackgroundColor 0 0 0 0
//@param vec4 InvViewSize 0 0 0 0
//@stage 0 clamp linear
//@technique quad
//@pass blend=one,one depthwrite=0 depthtest=0 cull=none
//@vertex
void main() {
  // The 2 x 2 quad's corners are the view's corners.
  gl_Position = vec4(fx_Position.xy, 0.0, 1.0);
}
//@fragment
uniform vec4 BackgroundColor;
void main() {
  fx_FragColour = vec4(BackgroundColor.rgb, 0.0);
}
)";
}

std::string BlackDotPicture() {
  Picture p = BlankPicture(8, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) PutPixel(p, x, y, 0, 0, 0, 255);
  return JpegBytes(p, 90);
}

}  // namespace media
