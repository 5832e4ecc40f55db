#include "platform/engine/render.h"

#include <epoxy/gl.h>

#include "platform/engine/gl_context.h"
#include "platform/engine/camera.h"
#include "platform/engine/render2d.h"

namespace plat::render {

bool RenderCameras(uint32_t syncMask) {
  bool screen = (syncMask & 1u) != 0;
  if (!gl::Available()) return screen;
  if (screen) {
    gl::BindBackBuffer();
    // Camera 0's backdrop is off: the star background sprite is drawn over black. Depth is
    // cleared to 0, the far end of the reversed depth range.
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClearDepth(0.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    int w = 0, h = 0;
    gl::BackBufferSize(w, h);
    const CameraState& camera = *Camera(0);
    render2d::BackgroundStep(camera, w, h);
    render2d::ParticleStep(0, camera, w, h);
    // Lines, points, texts and pasted sprites over camera 0's picture, in call order.
    render2d::OverlayStep(camera, w, h);
  }
  return screen;
}

}  // namespace plat::render
