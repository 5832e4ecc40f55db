// Where the on-screen buttons stand: one layout for drawing and for the pointer's hit tests,
// worked out from the view's size each frame.
#pragma once

struct GuiButtonPlace {
  int x, y;             // the sprite's position: its top-left corner, or its centre when turned
  int cellLeft, cellTop;  // the s x s cell the pointer must be strictly inside
  float turn;           // degrees; a turned sprite pivots about its centre (offset s/2, s/2)
};

// Arrows in the order right, left, up, down.
enum GuiArrow { kArrowRight, kArrowLeft, kArrowUp, kArrowDown };

struct GuiLayout {
  int size;            // s
  int distanceX;       // X of the distance pad
  GuiButtonPlace moveArrows[4], moveCentre;
  GuiButtonPlace distanceArrows[4], distanceCentre;
  GuiButtonPlace next, previous, target, camera;
};

GuiLayout ComputeGuiLayout(int viewWidth, int viewHeight, int size);
// At ViewWidth x ViewHeight with GuiButtonSize.
GuiLayout CurrentGuiLayout();
// The pointer strictly inside the place's cell.
bool PointerOver(const GuiButtonPlace& place, int size, int x, int y);
