// The local selector's layout and its one dialog between the start and end steps, for the
// loop that runs it, its tests and its benchmark.
#pragma once

// The layout values of a width class; the height unit is kept apart (LocalSelectorHeightUnit).
struct LocalLayout {
  int buttonWidth, pitch, nameGap, nameLift, columnShift, textLift, underlineLift, underlineLength, heightFactor;
};
// The values of the class in the language (0 English); a listed class sets the kept height
// unit, any other leaves it as it is.
LocalLayout LocalLayoutOf(int widthClass, int language);

struct LocalPanel {
  int cx, cy, h, left, right, top, bottom;
  int cancelLeft, cancelRight;
  bool InCancel(int x, int y) const { return x >= cancelLeft && x <= cancelRight && y >= bottom - 40 && y <= bottom - 20; }
};
// The panel of that star's system on the current view.
LocalPanel LocalPanelOf(int star, const LocalLayout& layout);

// The items of the star's system: the star, then each of its rows followed by the row's moons,
// at most the table's size (the rest left out and logged).
void BuildLocalSelectorItems(int star);
// The icon points of items 1 ... the last: one wrap into a second column, before a planet
// whose row would fall below bottom - 90. Fills x and y of each item and gives the shifts the
// last item's column had.
struct LocalShifts {
  int column = 0, y = 0;
};
LocalShifts PlaceLocalItems(const LocalPanel& panel, const LocalLayout& layout);

// The image an icon of a body takes: its own when it exists, else the grey map when that
// exists, else none (0: the icon stays plain).
int LocalIconImage(int image);

// One run of the dialog. The constructor runs the start steps (spheres, images, backdrop,
// panel sprite, dimming); Pass is one pass's drawing, picking and D key at the polled pointer,
// without the poll and the present; TakeClick the pass's click after the present; Finish the
// end steps.
class LocalSelector {
 public:
  LocalSelector();
  void Pass();
  // True when the dialog ends with this pass.
  bool TakeClick();
  void Finish();
  int Hovered() const { return hovered_; }  // the item under the pointer, -1 none
  const LocalPanel& Panel() const { return panel_; }
  const LocalLayout& Layout() const { return layout_; }

 private:
  void Choose(int item);
  LocalLayout layout_{};
  LocalPanel panel_{};
  int star_ = 0;
  int hovered_ = -1;
  int clickX_ = 0, clickY_ = 0;
  bool overlayAlphaKept_ = false, statisticsHidden_ = false, hudWasShown_ = false;
  int keptOverlayAlpha_ = 0;
};
