// The credits as they paint themselves on the offscreen driver: the roll's lettering inside its
// box, the backdrop showing through every black pixel, and nothing of the roll while it goes
// back to its start.
#include <gtest/gtest.h>
#include <stb_image.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "menu/pages.h"
#include "menu/state.h"
#include "platform/forms/calls.h"
#include "platform/forms/forms.h"
#include "platform/forms/host.h"
#include "platform/forms/testing.h"
#include "platform/os/hooks.h"
#include "support/dialog_program.h"
#include "support/required.h"
#include "support/temp_workdir.h"

namespace {

struct Shot {
  int w = 0, h = 0;
  std::vector<uint8_t> rgba;
  const uint8_t* At(int x, int y) const { return &rgba[(size_t(y) * size_t(w) + size_t(x)) * 4]; }
  // Pixels of the roll's colour (128, 128, 255), blended over the backdrop's green or not,
  // inside the control's box.
  int Lettering(const forms::Control& c) const {
    int found = 0;
    int x0 = int(forms::AbsoluteLeft(c) / 15), y0 = int(forms::AbsoluteTop(c) / 15);
    for (int y = y0; y < y0 + int(c.height / 15) && y < h; ++y)
      for (int x = x0; x < x0 + int(c.width / 15) && x < w; ++x) {
        const uint8_t* p = At(x, y);
        found += p[2] > 120 && std::abs(int(p[0]) - int(p[2]) / 2) < 24;
      }
    return found;
  }
};

Shot Take(forms::Form& form, const std::string& path) {
  Shot s;
  if (!forms::host::Screenshot(form, path)) return s;
  int n = 0;
  stbi_uc* pixels = stbi_load(path.c_str(), &s.w, &s.h, &n, 4);
  if (!pixels) return s;
  s.rgba.assign(pixels, pixels + size_t(s.w) * size_t(s.h) * 4);
  stbi_image_free(pixels);
  return s;
}

TEST(CreditsRenderTest, TheRollShowsOverTheBackdropAndNotWhileItReturns) {
  ORVEX_SKIP_UNLESS(forms::host::Start(), "no video driver");
  testing_support::TempWorkdir dir;
  int64_t now = 1000;
  plat::hooks::clock = [&now] { return now; };
  for (auto& record : ConfigLines) record = "    ";
  ConfigLines[14] = "0   ";
  DefineCredits();
  forms::test::Start("Form4");
  now += 1;
  forms::test::Tick();
  forms::Form& credits = forms::GetForm("Form4");
  forms::Form& backdrop = forms::GetForm("Form4b");
  ASSERT_TRUE(backdrop.Visible());
  // A plain green backdrop, so that what shows through is known.
  std::vector<uint8_t> green(size_t(778) * 577 * 4);
  for (size_t i = 0; i < green.size(); i += 4) green[i] = 30, green[i + 1] = 150, green[i + 2] = 30, green[i + 3] = 255;
  backdrop.Get<forms::PictureBox>("Picture14").SetPicture(forms::PictureFromPixels(778, 577, green));

  auto& roll = credits.Get<forms::TextBox>("Text1");
  for (int i = 0; i < 12; ++i) {  // the roll's first heading and names in the box
    now += 750;
    forms::test::Tick();
  }
  Shot shot = Take(credits, dir.path() + "/credits.png");
  ASSERT_EQ(shot.w, 800);
  EXPECT_GT(shot.Lettering(roll), 200);
  // Black of the frame, the picture and the boxes alike lets the backdrop through.
  for (auto [x, y] : {std::pair{100, 560}, {700, 100}, {400, 300}}) {
    const uint8_t* p = shot.At(x, y);
    EXPECT_EQ(std::vector<int>({p[0], p[1], p[2]}), std::vector<int>({30, 150, 30})) << x << "," << y;
  }

  // A read-back between the page-ups of the return finds none of the roll's lettering.
  int lettering = -1;
  forms::ObserveCalls([&](const std::string& call) {
    if (lettering < 0 && call == "SendMessageA Text1 0x00B5 2")
      lettering = Take(credits, dir.path() + "/returning.png").Lettering(roll);
  });
  CreditsScrollCount = 68;
  now += 750;
  forms::test::Tick();
  forms::ObserveCalls({});
  EXPECT_EQ(lettering, 0);
  EXPECT_EQ(CreditsScrollCount, 0);
  plat::hooks::clock = nullptr;
  forms::host::Stop();
}

}  // namespace
