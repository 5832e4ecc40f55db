// Internal: the display state shared by the window, frame and input code.
#pragma once
#include <string>

namespace plat::display {

struct State {
  int width = 640, height = 480, depth = 32;  // back buffer
  bool windowed = true;
  int topInset = 0;  // window pixels above the back buffer (menu bar)
  std::string title;
};

State& Get();
void Reset(int width, int height, int depth);

}  // namespace plat::display
