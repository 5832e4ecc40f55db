// The launcher's credits as they paint themselves on the offscreen driver: the roll's lettering
// in the text window, and the picture window's sky through every black pixel of it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "launcher/launcher.h"
#include "menu/configuration.h"
#include "menu/state.h"
#include "platform/forms/forms.h"
#include "platform/forms/host.h"
#include "platform/forms/testing.h"
#include "platform/os/hooks.h"
#include "support/form_shot.h"
#include "support/required.h"
#include "support/temp_workdir.h"

namespace {

TEST(LauncherCreditsRenderTest, TheRollsLetteringFloatsOverThePictureWindowsSky) {
  ORVEX_SKIP_UNLESS(forms::host::Start(), "no video driver");
  testing_support::TempWorkdir dir;
  int64_t now = 1000;
  plat::hooks::clock = [&now] { return now; };
  for (auto& record : ConfigLines) record = "    ";
  ConfigLines[14] = "0   ";
  DefineLauncherConfigurationPages();
  DefineLauncherCredits();
  forms::test::Start("Form4");
  forms::Form& credits = forms::GetForm("Form4");
  // A plain green sky, so that what shows through is known.
  std::vector<uint8_t> green(size_t(778) * 577 * 4);
  for (size_t i = 0; i < green.size(); i += 4) green[i] = 30, green[i + 1] = 150, green[i + 2] = 30, green[i + 3] = 255;
  credits.Get<forms::PictureBox>("Picture14").SetPicture(forms::PictureFromPixels(778, 577, green));
  for (int i = 0; i < 13; ++i) {  // the text up, then the roll's first heading and names in its box
    now += i == 0 ? 1 : 750;
    forms::test::Tick();
  }
  forms::Form& text = forms::GetForm("Form4b");
  ASSERT_TRUE(text.Visible());
  testing_support::FormShot shot = testing_support::TakeFormShot(text, dir.path() + "/text.png");
  ASSERT_EQ(shot.w, 667);
  const forms::Control& roll = text.Get<forms::TextBox>("Text1");
  int lettering = 0, sky = 0;
  for (int y = int(roll.top / 15); y < int((roll.top + roll.height) / 15) && y < shot.h; ++y)
    for (int x = 0; x < shot.w; ++x) {
      const uint8_t* p = shot.At(x, y);
      lettering += p[2] > 120 && std::abs(int(p[0]) - int(p[2]) / 2) < 24;
      sky += p[0] == 30 && p[1] == 150 && p[2] == 30;
    }
  EXPECT_GT(lettering, 200);
  EXPECT_GT(sky, 50000);
  // Between the columns and the roll, and at the window's corners: the sky.
  for (auto [x, y] : {std::pair{5, 5}, {660, 460}, {330, 138}}) {
    const uint8_t* p = shot.At(x, y);
    EXPECT_EQ(std::vector<int>({p[0], p[1], p[2]}), std::vector<int>({30, 150, 30})) << x << "," << y;
  }
  plat::hooks::clock = nullptr;
  forms::host::Stop();
}

}  // namespace
