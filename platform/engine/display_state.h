// Internal: the display state shared by the window, frame and input code.
#pragma once
#include <array>
#include <string>
#include <vector>

namespace plat::display {

struct State {
  int width = 640, height = 480, depth = 32;  // back buffer
  bool windowed = true;
  std::string title;
  // The window as the program last arranged it (kept for tests with every renderer).
  int layoutStyle = 1, layoutCaption = 1, layoutIcon = 1;
  bool maximised = false;
  int windowX = 0, windowY = 0;
  int windowWidth = 0, windowHeight = 0;  // 0 = as the display mode made it
  std::vector<std::array<int, 3>> modesSet;  // every SetDisplayMode that took effect
};

State& Get();
void Reset(int width, int height, int depth);

}  // namespace plat::display
