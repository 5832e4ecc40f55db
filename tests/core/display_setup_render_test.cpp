// The marker overlay as the display set-up leaves it: a pixel written into MarkerSurface
// appears at exactly that pixel of the next frame, over an otherwise black screen.
#include <gtest/gtest.h>

#include <cstring>

#include "core/core.h"
#include "core/services/state.h"
#include "platform/engine/engine.h"
#include "support/render_frame.h"
#include "support/settings_fixture.h"
#include "support/temp_workdir.h"

TEST(DisplaySetupRenderTest, PixelsPlottedIntoTheMarkerSurfaceReachTheScreen) {
  testing_support::TempWorkdir dir;
  testing_support::WriteConfigFolder(dir);
  ASSERT_TRUE(testing_support::OpenRenderWindow(160, 120));
  CreateEngineRegisters();
  SetupDisplay();
  ASSERT_NE(MarkerSurface.pixels, nullptr);
  ASSERT_EQ(MarkerSurface.bytesPerPixel, 4);
  struct Plot {
    int x, y;
    uint32_t colour;
  } plots[] = {{37, 21, eng::Rgb(255, 200, 100)}, {0, 0, eng::Rgb(10, 20, 30)}, {159, 119, eng::Rgb(0, 0, 255)}};
  for (const Plot& p : plots)
    std::memcpy(MarkerSurface.pixels + MarkerSurface.pitch * p.y + MarkerSurface.bytesPerPixel * p.x, &p.colour, 4);
  testing_support::Frame f = testing_support::RenderFrame([] {});
  for (const Plot& p : plots) EXPECT_EQ(f.At(p.x, p.y), p.colour & 0xFFFFFF) << p.x << ", " << p.y;
  int lit = 0;
  for (uint32_t px : f.pixels) lit += (px & 0xFFFFFF) != 0;
  EXPECT_EQ(lit, 3) << "the loading box of the set-up is gone and the overlay is black";
  plat::Shutdown();
}
