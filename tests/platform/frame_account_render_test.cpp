// The per-pass account of a frame: which passes drew and how many pixels each touched.
#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/engine/frame_account.h"
#include "support/render_frame.h"

namespace {

using plat::account::Pass;
using testing_support::ScreenVertex;

class FrameAccountTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(testing_support::OpenRenderWindow(64, 48)); }
  void TearDown() override { plat::Shutdown(); }
  // Two triangles covering the pixels x0 ... x1 - 1, y0 ... y1 - 1.
  static void FillRect(float x0, float y0, float x1, float y1, uint32_t colour) {
    ScreenVertex v[6] = {{x0 - 0.5f, y0 - 0.5f, 0, 1, colour}, {x1 - 0.5f, y0 - 0.5f, 0, 1, colour},
                         {x1 - 0.5f, y1 - 0.5f, 0, 1, colour}, {x0 - 0.5f, y0 - 0.5f, 0, 1, colour},
                         {x1 - 0.5f, y1 - 0.5f, 0, 1, colour}, {x0 - 0.5f, y1 - 0.5f, 0, 1, colour}};
    d3d::Device* d = eng::GetDirect3DDevice();
    d->SetRenderState(d3d::D3DRS_ZENABLE, 0);
    d->SetFVF(d3d::D3DFVF_XYZRHW | d3d::D3DFVF_DIFFUSE);
    d->DrawPrimitiveUP(d3d::D3DPT_TRIANGLELIST, 2, v, sizeof(ScreenVertex));
  }
};

}  // namespace

TEST_F(FrameAccountTest, AccountsTheNextFrameOnlyWithThePixelsEachPassTouched) {
  eng::Sync();
  EXPECT_EQ(plat::debug::LastFrameAccount().frame, -1);  // nothing asked for yet

  plat::debug::AccountNextFrame();
  FillRect(10, 5, 30, 15, 0xFFFF0000);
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
  FillRect(0, 0, 64, 48, 0xFF00FF00);
  eng::Sync();
  EXPECT_EQ(plat::debug::LastFrameAccount().frame, accounted);  // one frame per request
}
