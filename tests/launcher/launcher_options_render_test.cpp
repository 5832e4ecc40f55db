// The launcher's options pages as they paint themselves on the offscreen driver: page 2, whose
// background box holds no picture of its own, shows whatever page 1's sky shows, pixel for pixel
// wherever neither page covers it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "launcher/launcher.h"
#include "menu/configuration.h"
#include "platform/forms/forms.h"
#include "platform/forms/host.h"
#include "platform/forms/testing.h"
#include "support/form_shot.h"
#include "support/required.h"
#include "support/settings_fixture.h"
#include "support/temp_workdir.h"

namespace {

using testing_support::FormShot;
using testing_support::TakeFormShot;

// The pixels of an 800 x 600 page that its controls cover (all but its body and its sky), with
// a margin of two pixels round each for their edges.
std::vector<bool> Covered(forms::Form& page) {
  std::vector<bool> covered(800 * 600, false);
  auto mark = [&](float left, float top, float right, float bottom) {
    for (int y = std::max(0, int(top / 15) - 2); y < std::min(600, int(bottom / 15) + 3); ++y)
      for (int x = std::max(0, int(left / 15) - 2); x < std::min(800, int(right / 15) + 3); ++x)
        covered[size_t(y) * 800 + size_t(x)] = true;
  };
  for (const auto& c : page.Controls()) {
    if (c->Name() == "Frame2" || c->Name() == "Picture14" || !c->EffectivelyVisible()) continue;
    if (c->Kind() == forms::ControlKind::Line) {
      auto& l = static_cast<forms::Line&>(*c);
      mark(std::min(l.x1, l.x2), std::min(l.y1, l.y2), std::max(l.x1, l.x2), std::max(l.y1, l.y2));
      continue;
    }
    float left = forms::AbsoluteLeft(*c), top = forms::AbsoluteTop(*c);
    mark(left, top, left + c->width, top + c->height);
  }
  return covered;
}

TEST(LauncherOptionsRenderTest, PageTwoShowsPageOnesSkyPixelForPixel) {
  ORVEX_SKIP_UNLESS(forms::host::Start(), "no video driver");
  testing_support::TempWorkdir dir;
  setenv("TZ", "UTC0", 1);
  dir.Write("config/config.sol", testing_support::InstalledSettings({{14, "0   "}, {41, "CSOD"}}));
  dir.Write("config/dspmod.sol", "wind\r\n");
  dir.Write("config/dspasp.sol", "   3\r\n");
  DefineLauncherMainWindow();
  DefineLauncherConfigurationPages();
  forms::test::Run(LauncherMain);
  forms::test::Click(forms::GetForm("Form1"), "Command3");
  forms::Form& page1 = forms::GetForm("Form3");
  ASSERT_TRUE(page1.Visible());
  // A sky of noise, so that any shift or scaling of it shows.
  std::vector<uint8_t> noise(size_t(778) * 577 * 4, 255);
  uint32_t seed = 12345;
  for (size_t i = 0; i < noise.size(); ++i)
    if (i % 4 != 3) noise[i] = uint8_t((seed = seed * 1664525u + 1013904223u) >> 24);
  page1.Get<forms::PictureBox>("Picture14").SetPicture(forms::PictureFromPixels(778, 577, noise));
  FormShot first = TakeFormShot(page1, dir.path() + "/page1.png");
  ASSERT_EQ(first.w, 800);
  std::vector<bool> coveredOn1 = Covered(page1);

  forms::test::Click(page1, "Command6");
  forms::Form& page2 = forms::GetForm("Form3b");
  ASSERT_TRUE(page2.Visible());
  FormShot second = TakeFormShot(page2, dir.path() + "/page2.png");
  ASSERT_EQ(second.w, 800);
  std::vector<bool> coveredOn2 = Covered(page2);

  // The skies' corners: page 1's box at (165, 180) twips, page 2's at (180, 195).
  const forms::Control& sky1 = *page1.Find("Picture14");
  const forms::Control& sky2 = *page2.Find("Picture14");
  int x1 = int(forms::AbsoluteLeft(sky1) / 15), y1 = int(forms::AbsoluteTop(sky1) / 15);
  int x2 = int(forms::AbsoluteLeft(sky2) / 15), y2 = int(forms::AbsoluteTop(sky2) / 15);
  ASSERT_EQ(x2 - x1, 1);
  ASSERT_EQ(y2 - y1, 1);
  int compared = 0, differing = 0, lit = 0;
  for (int v = 0; v < 577; ++v)
    for (int u = 0; u < 778; ++u) {
      int ax = x1 + u, ay = y1 + v, bx = x2 + u, by = y2 + v;
      if (bx >= 800 || by >= 600) continue;
      if (coveredOn1[size_t(ay) * 800 + size_t(ax)] || coveredOn2[size_t(by) * 800 + size_t(bx)]) continue;
      const uint8_t* a = first.At(ax, ay);
      const uint8_t* b = second.At(bx, by);
      ++compared;
      differing += a[0] != b[0] || a[1] != b[1] || a[2] != b[2];
      lit += b[0] + b[1] + b[2] > 120;
    }
  EXPECT_GT(compared, 50000);
  EXPECT_EQ(differing, 0);
  EXPECT_GT(lit, compared / 2);  // the noise, not a black box
  forms::host::Stop();
}

}  // namespace
