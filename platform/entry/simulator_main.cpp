// Main.exe: the engine opens its 640 x 480 x 32 window with the OpenGL context, calls the
// simulator's main routine once and tears everything down when it returns.
#include "core/core.h"
#include "platform/engine/engine.h"

int main() {
  plat::EnableLogFile("plat.log");
  plat::InitOptions options;
  options.renderer = plat::Renderer::GL;
  options.width = 640;
  options.height = 480;
  options.depth = 32;
  plat::Init(options);
  RunSimulation();
  plat::Shutdown();
  return 0;
}
