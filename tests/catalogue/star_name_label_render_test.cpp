// The close star's name label drawn offscreen: one line below the star, the centre-of-mass
// line inside its system, hidden by a deep dim.
#include <gtest/gtest.h>

#include <cstdio>

#include "catalogue/catalogue.h"
#include "catalogue/state.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "navigation/state.h"
#include "planets/state.h"
#include "platform/engine/engine.h"
#include "stars/state.h"
#include "support/render_frame.h"

using testing_support::Frame;
using testing_support::RenderFrame;


namespace {

class StarNameLabelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(testing_support::OpenRenderWindow(320, 160));
    Direct3DDevice = eng::GetDirect3DDevice();
    CreateScreenFont(1, 10, 1);
    LabelLineHeight = 14;
    // The label is drawn for the star under the shared cursor, at ProjectedX and ProjectedY, so
    // all three are set here instead of by a projection.
    ItemCursor = 7;
    std::snprintf(StarCatalog.name[7], sizeof StarCatalog.name[7], "%s", "Sirius");
    std::snprintf(MessageTexts[103], sizeof MessageTexts[103], "%s", "(System center of mass)");
    ProjectedX = 160;
    ProjectedY = 40;
    LabelAlpha = 254;
    PanelDim = 0;
  }
  void TearDown() override { plat::Shutdown(); }
  // Rows of ink: the first and the last.
  static bool InkRows(int& top, int& bottom) {
    // Returns false when the frame holds no ink; the rows are meaningful only after true, so
    // callers check the result first. The columns are not needed.
    Frame f = RenderFrame([] { DrawStarNameLabel(); });
    int l, r;
    return f.Ink(l, top, r, bottom);
  }
};

}  // namespace

// With the star at y = 40 and lines of 14, the name starts at 54 or lower and ends above 70. Ink
// at 70 or below means the second line, which needs stellar bodies, a scale above 4 and the
// entered system to be this star's.
TEST_F(StarNameLabelTest, NameOneLineBelowTheStarAndTheCentreOfMassLineInsideItsSystem) {
  int top, bottom;
  ASSERT_TRUE(InkRows(top, bottom));
  EXPECT_GE(top, ProjectedY + LabelLineHeight);
  EXPECT_LT(bottom, ProjectedY + 2 * LabelLineHeight + 2);
  HasStellarBodies[7] = 1;
  SceneScale = 5;
  EnteredSystemStar = 7;
  ASSERT_TRUE(InkRows(top, bottom));
  EXPECT_GE(bottom, ProjectedY + 2 * LabelLineHeight + 2);
  SceneScale = 4;  // not above 4: the name alone
  ASSERT_TRUE(InkRows(top, bottom));
  EXPECT_LT(bottom, ProjectedY + 2 * LabelLineHeight + 2);
}

TEST_F(StarNameLabelTest, DimDeeperThanTheFadeHidesTheLabel) {
  // 10 - 50 is -40, which cut to a byte would be 216.
  LabelAlpha = 10;
  PanelDim = 50;
  int top, bottom;
  EXPECT_FALSE(InkRows(top, bottom)) << "a negative alpha must not wrap to an opaque label";
}
