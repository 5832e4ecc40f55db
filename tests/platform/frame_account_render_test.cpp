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
