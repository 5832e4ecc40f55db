// Start and end of the engine layer, and the run flag of the frame loop.
#pragma once
#include "platform/os/log.h"

namespace plat {

enum class Renderer {
  Null,  // scene model, input, files, sound state and timing without any GL context
  GL,    // an SDL window with an OpenGL 3.3 core context
};

struct InitOptions {
  Renderer renderer = Renderer::GL;
  int width = 640;
  int height = 480;
  int depth = 32;
  bool hiddenWindow = false;  // tests render without showing a window
};

bool Init(const InitOptions& options);
void Shutdown();
bool Initialised();
Renderer CurrentRenderer();

}  // namespace plat

namespace eng {

// The frame loop runs while this is true: until the window is closed, SIGTERM arrives or
// the program asks to quit.
bool Running();
void RequestQuit();

}  // namespace eng

namespace plat::test {
// Clears a quit request so a test can run further passes.
void ResetRunning();
}  // namespace plat::test
