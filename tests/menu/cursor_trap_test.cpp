// The cursor trap keeps the pointer 200 twips inside the form, edge by edge.
#include <gtest/gtest.h>

#include <string>

#include "menu/menu.h"
#include "menu/state.h"
#include "platform/forms/testing.h"

namespace {

struct TrapCase {
  const char* name;
  int x, y;        // pointer before the tick, pixels
  int toX, toY;    // after it
  int moves;       // SetCursorPos calls
};

void PrintTo(const TrapCase& c, std::ostream* os) { *os << c.name; }

class CursorTrapTest : public ::testing::TestWithParam<TrapCase> {};

// A form at the screen's top left whose right and bottom limits are (9205 - 200) / 15 =
// 600 1/3 pixels; the left and top limits are 200 / 15 = 13 1/3.
TEST_P(CursorTrapTest, PointerIsPutOnTheRoundedLimit) {
  const TrapCase& c = GetParam();
  forms::Form& f = forms::DefineForm("Form1", [](forms::Form& form) {
    form.centred = false;
    form.width = 9205;
    form.height = 9205;
  });
  f.EnsureLoaded();
  forms::test::SetCursor(c.x, c.y);
  forms::ClearRecordedCalls();
  CursorTrap(f);
  win::POINT p = forms::test::Cursor();
  EXPECT_EQ(p.x, c.toX);
  EXPECT_EQ(p.y, c.toY);
  int moves = 0;
  for (auto& call : forms::RecordedCalls()) moves += call.rfind("SetCursorPos", 0) == 0;
  EXPECT_EQ(moves, c.moves);
  EXPECT_EQ(TrapPoint["Form1"].x, c.toX);
}

INSTANTIATE_TEST_SUITE_P(Edges, CursorTrapTest,
                         ::testing::Values(TrapCase{"Inside", 300, 300, 300, 300, 0},
                                           TrapCase{"RightLimitKept", 600, 300, 600, 300, 0},
                                           TrapCase{"PastRight", 601, 300, 600, 300, 1},
                                           TrapCase{"PastBottom", 300, 900, 300, 600, 1},
                                           TrapCase{"LeftOfTheThirdKept", 14, 300, 14, 300, 0},
                                           TrapCase{"OnTheRoundedLeftLimit", 13, 300, 13, 300, 1},
                                           TrapCase{"PastLeft", -50, 300, 13, 300, 1},
                                           TrapCase{"PastRightAndBottom", 700, 700, 600, 600, 2},
                                           TrapCase{"PastTopLeftCorner", 0, 0, 13, 13, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CursorTrapConfinementTest, WindowSystemConfinementIsSetOnceForTheSameRectangle) {
  forms::Form& f = forms::DefineForm("Form1", [](forms::Form& form) {
    form.width = 4680;
    form.height = 2145;
  });
  f.EnsureLoaded();
  forms::test::SetCursor(500, 380);
  CursorTrap(f);
  CursorTrap(f);
  // The trap's own limits rounded, both included: x 369 ... 655 and y 326 ... 442 on the screen,
  // for the window at 356, 312; the rectangle reaches one pixel further right and down.
  int confinements = 0;
  for (auto& call : forms::RecordedCalls()) confinements += call == "ConfinePointer Form1 13 14 288 118";
  EXPECT_EQ(confinements, 1);
}

}  // namespace
