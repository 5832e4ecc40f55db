// The reset of the whole platform layer, for tests that run many cases in one process.
#pragma once

namespace plat {

// Shuts the layer down when it runs, then empties every registry (objects, meshes, images,
// sprites, sounds and music, cameras and lights as at start, effects, camera effects,
// particles, memblocks, files, vectors and matrices) and puts the display, input, frame,
// text, random sequence, error number, Direct3D device and the OS layer (hooks, recorded
// message boxes, menu, window procedure, key table) back to how the program started.
void ResetPlatformState();

}  // namespace plat
