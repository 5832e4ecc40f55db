// The per-pass account of a frame: which passes drew and how many pixels each touched.
#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/engine/frame_account.h"
#include "support/render_frame.h"

namespace {

using plat::account::Pass;
using testing_support::FillScreenRect;

class FrameAccountTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(testing_support::OpenRenderWindow(64, 48)); }
  void TearDown() override { plat::Shutdown(); }
};

}  // namespace

TEST_F(FrameAccountTest, AccountsTheNextFrameOnlyWithThePixelsEachPassTouched) {
  eng::Sync();
  EXPECT_EQ(plat::debug::LastFrameAccount().frame, -1);  // nothing asked for yet

  plat::debug::AccountNextFrame();
  FillScreenRect(10, 5, 30, 15, 0xFFFF0000);
  testing_support::Frame f = testing_support::RenderFrame([] {});
  const plat::account::FrameAccount& a = plat::debug::LastFrameAccount();
  EXPECT_EQ(a.frame, plat::PresentedFrames());
  EXPECT_EQ(a.width, 64);
  EXPECT_EQ(a.height, 48);
  EXPECT_EQ(a[Pass::Overlay].pixels, 20 * 10);
  EXPECT_EQ(a[Pass::Overlay].draws, 1);
  EXPECT_EQ(a[Pass::Objects].pixels, 0);
  EXPECT_GT(a[Pass::Present].draws, 0);
  EXPECT_EQ(f.At(10, 5), 0xFF0000u);  // the account changes nothing in the picture
  EXPECT_EQ(f.At(30, 5), 0u);

  int64_t accounted = a.frame;
  FillScreenRect(0, 0, 64, 48, 0xFF00FF00);
  eng::Sync();
  EXPECT_EQ(plat::debug::LastFrameAccount().frame, accounted);  // one frame per request
}

// The object pass is split by object: each drawn object's vertices and pixels, none for a
// hidden one; the objects' pixels are the pass's.
TEST_F(FrameAccountTest, SplitsTheObjectPassByObject) {
  eng::MakeObjectPlain(5, 2, 2);  // two triangles, six vertices
  eng::SetObjectLight(5, 0);
  eng::PositionObject(5, -1.2f, 0, 3);  // left of the far one, which it must not hide
  eng::MakeObjectPlain(6, 2, 2);
  eng::SetObjectLight(6, 0);
  eng::PositionObject(6, 4, 0, 30);
  eng::ColorObject(6, eng::Rgb(0, 255, 0));
  eng::MakeObjectPlain(7, 2, 2);
  eng::PositionObject(7, 0, 0, 4);
  eng::HideObject(7);
  plat::debug::AccountNextFrame();
  eng::Sync();
  const plat::account::FrameAccount& a = plat::debug::LastFrameAccount();
  const plat::account::ObjectAccount* near = a.Object(5);
  const plat::account::ObjectAccount* far = a.Object(6);
  ASSERT_NE(near, nullptr);
  ASSERT_NE(far, nullptr);
  EXPECT_EQ(a.Object(7), nullptr) << "hidden";
  EXPECT_EQ(near->vertices, 6);
  EXPECT_EQ(near->draws, 1);
  EXPECT_GT(near->pixels, far->pixels) << "the near square covers more of the view";
  EXPECT_GT(far->pixels, 0);
  EXPECT_EQ(near->pixels + far->pixels, a[Pass::Objects].pixels);
  EXPECT_NE(plat::account::Describe(a).find("object        5"), std::string::npos);
}

// Draws in a row with one state go to the GL as one draw, each fragment still counted and
// drawn in the order given; a change of state between them starts another.
TEST_F(FrameAccountTest, DrawsOfOneStateInARowAreOneGlDraw) {
  struct {
    const char* name;
    bool blendBetween;
    int draws;
  } cases[] = {{"one state", false, 1}, {"blending switched on for the middle one", true, 3}};
  for (const auto& c : cases) {
    plat::debug::AccountNextFrame();
    testing_support::Frame f = testing_support::RenderFrame([&] {
      FillScreenRect(0, 0, 20, 10, 0xFFFF0000);
      if (c.blendBetween) eng::GetDirect3DDevice()->SetRenderState(d3d::D3DRS_ALPHABLENDENABLE, 1);
      FillScreenRect(10, 0, 30, 10, 0xFF00FF00);  // over the right half of the first
      eng::GetDirect3DDevice()->SetRenderState(d3d::D3DRS_ALPHABLENDENABLE, 0);
      FillScreenRect(40, 20, 50, 30, 0xFF0000FF);
    });
    const plat::account::FrameAccount& a = plat::debug::LastFrameAccount();
    EXPECT_EQ(a[Pass::Overlay].draws, c.draws) << c.name;
    EXPECT_EQ(a[Pass::Overlay].pixels, 200 + 200 + 100) << c.name;
    EXPECT_EQ(f.At(5, 5), 0xFF0000u) << c.name;
    EXPECT_EQ(f.At(15, 5), 0x00FF00u) << c.name << ": the later draw on top";
    EXPECT_EQ(f.At(45, 25), 0x0000FFu) << c.name;
  }
}
