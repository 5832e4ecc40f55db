// Internal: the renderer's entry points, called by Sync and FastSync.
#pragma once
#include <cstdint>

namespace plat::render {

// Renders the cameras of the mask into their targets; the screen camera (0) into the back
// buffer. Returns true when a screen camera was in the mask (the frame is to be presented).
bool RenderCameras(uint32_t syncMask);

}  // namespace plat::render
