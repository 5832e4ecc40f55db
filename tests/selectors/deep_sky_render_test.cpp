// The deep-sky selectors as they paint themselves on the offscreen driver: an unticked member's
// label and its group's ALL caption grey, the ticked ones light blue.
#include <gtest/gtest.h>
#include <stb_image.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "menu/page_design.h"
#include "menu/pages.h"
#include "platform/forms/forms.h"
#include "platform/forms/host.h"
#include "platform/forms/testing.h"
#include "selectors/deep_sky_selectors.h"
#include "selectors/selector_fixture.h"
#include "support/required.h"

namespace {

struct Shot {
  int w = 0, h = 0;
  std::vector<uint8_t> rgba;
  // Pixels of the colour's lettering in a column of the control's box (pixels from its left),
  // clear of its frame's edge lines: small letters never cover a whole pixel, so a pixel
  // counts when it is the colour blended over black.
  int Count(const forms::Control& c, uint32_t colour, int from, int to) const {
    double r = colour & 0xFF, g = (colour >> 8) & 0xFF, b = (colour >> 16) & 0xFF;
    int found = 0;
    int x0 = int(forms::AbsoluteLeft(c) / 15), y0 = int(forms::AbsoluteTop(c) / 15);
    for (int y = y0 + 2; y < y0 + int(c.height / 15) - 4 && y < h; ++y)
      for (int x = x0 + from; x < x0 + to && x < w; ++x) {
        const uint8_t* p = &rgba[(size_t(y) * size_t(w) + size_t(x)) * 4];
        if (p[2] < 90) continue;
        found += std::abs(p[0] / double(p[2]) - r / b) < 0.04 && std::abs(p[1] / double(p[2]) - g / b) < 0.04;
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

TEST(DeepSkyRenderTest, UntickedMembersAndTheirAllCaptionsAreGreyTheTickedLightBlue) {
  ORVEX_SKIP_UNLESS(forms::host::Start(), "no video driver");
  testing_support::TempWorkdir dir;
  testing_support::WriteNameLists(dir);
  ConfigLines[14] = "0   ";
  ConfigLines[41] = "CSOD";
  DefineDeepSkySelectorPages();
  DefineCatalogueSubmenu();
  forms::DefineForm("Form1", [](forms::Form& f) { f.Add<forms::Timer>("Timer1"); });
  struct Case {
    const char* form;
    const char* criteria;  // one character a line
    int offMember, onMember, offAll, onAll;
  } cases[] = {
      // Reflective off: the type ALL grey; the distance group whole.
      {"Form30", "1011101111111111", 2, 4, 6, 23},
      // Globular off; the number-of-stars group whole.
      {"Form40", "10011111111111111", 2, 71, 3, 73},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.form);
    std::string text;
    for (const char* p = c.criteria; *p; ++p) text += std::string(1, *p) + "\r\n";
    dir.Write(c.form == std::string("Form30") ? "config/nebula_selec.sol" : "config/cluster_selec.sol", text);
    forms::Form& f = forms::GetForm(c.form);
    testing_support::Do([&] { f.Show(); });
    ASSERT_EQ(f.Get<forms::CheckBox>("Check1", c.offMember).Value(), 0);
    Shot shot = Take(f, dir.path() + "/" + c.form + ".png");
    ASSERT_EQ(shot.w, 800);
    for (auto [control, index, on] : {std::tuple{"Label1", c.offMember, false}, {"Label1", c.onMember, true},
                                      {"Check1", c.offAll, false}, {"Check1", c.onAll, true}}) {
      const forms::Control& box = *f.Find(control, index);
      // An ALL caption right of its square; a label's middle, clear of its neighbours' words.
      bool all = control == std::string("Check1");
      int mid = int(box.width / 30), from = all ? 18 : mid - 25, to = all ? int(box.width / 15) - 2 : mid + 25;
      EXPECT_GT(shot.Count(box, on ? kLightBlue : kGrey, from, to), 5) << control << index;
      EXPECT_EQ(shot.Count(box, on ? kGrey : kLightBlue, from, to), 0) << control << index;
    }
    forms::test::Click(f, "Command3");
  }
  forms::host::Stop();
}

// The galaxy page in both languages: the Spanish title picture painted where Picture2(3)
// lies, and "Espiral" under the Spiral box lettered wider than "Spiral".
TEST(DeepSkyRenderTest, GalaxyPageShowsTheSpanishTitleAndEspiralUnderTheSpiralBox) {
  const std::string title = std::string(std::getenv("ORVEX_RUN_DIR")) + "/forms/res/Form50/Picture2_3.png";
  ORVEX_SKIP_UNLESS(std::ifstream(title).good(), "the build wrote no selector pictures");
  ORVEX_SKIP_UNLESS(forms::host::Start(), "no video driver");
  testing_support::TempWorkdir dir;
  testing_support::WriteNameLists(dir);
  ConfigLines[41] = "CSOD";
  DefineDeepSkySelectorPages();
  DefineCatalogueSubmenu();
  forms::DefineForm("Form1", [](forms::Form& f) { f.Add<forms::Timer>("Timer1"); });
  int lettering[2] = {0, 0};
  for (int spanish : {0, 1}) {
    SCOPED_TRACE(spanish);
    ConfigLines[14] = spanish ? "1   " : "0   ";
    forms::Form& f = forms::GetForm("Form50");
    testing_support::Do([&] { f.Show(); });
    // The test program's folder holds no pictures: the built one is given to the box.
    forms::PictureBox& heading = f.Get<forms::PictureBox>("Picture2", 3);
    EXPECT_EQ(heading.Visible(), spanish == 1);
    EXPECT_EQ(f.Get<forms::PictureBox>("Picture2", 2).Visible(), spanish == 0);
    testing_support::Do([&] { heading.SetPicture(forms::LoadPicture(title)); });
    Shot shot = Take(f, dir.path() + "/galaxies" + std::to_string(spanish) + ".png");
    ASSERT_EQ(shot.w, 800);
    int titlePixels = shot.Count(heading, kLightBlue, 0, int(heading.width / 15));
    if (spanish)
      EXPECT_GT(titlePixels, 40);
    else
      EXPECT_EQ(titlePixels, 0);
    const forms::Control& label = *f.Find("Label1", 2);
    lettering[spanish] = shot.Count(label, kLightBlue, 0, int(label.width / 15));
    EXPECT_GT(lettering[spanish], 5);
    forms::test::Click(f, "Command3");
  }
  EXPECT_GT(lettering[1], lettering[0]);
  forms::host::Stop();
}

}  // namespace
