// The configuration pages as they paint themselves on the offscreen driver: in every group the
// chosen option's caption in the chosen colour and the others' in the pages' light blue (both
// dimmed in the groups that are shown only).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "dialogs/config/config.h"
#include "menu/configuration.h"
#include "menu/page_design.h"
#include "platform/forms/forms.h"
#include "platform/forms/host.h"
#include "platform/forms/testing.h"
#include "support/dialog_program.h"
#include "support/form_shot.h"
#include "support/required.h"
#include "support/settings_fixture.h"
#include "support/temp_workdir.h"

namespace {

struct Shot : testing_support::FormShot {
  // Pixels of the colour's lettering inside the control's box. The captions' small letters
  // never cover a whole pixel, so a pixel counts when it is the colour blended over black: its
  // red and green to its blue as the colour's are.
  int Count(const forms::Control& c, uint32_t colour) const {
    double r = colour & 0xFF, g = (colour >> 8) & 0xFF, b = (colour >> 16) & 0xFF;
    int found = 0;
    int x0 = int(forms::AbsoluteLeft(c) / 15), y0 = int(forms::AbsoluteTop(c) / 15);
    for (int y = y0; y < y0 + int(c.height / 15) && y < h; ++y)
      for (int x = x0; x < x0 + int(c.width / 15) && x < w; ++x) {
        const uint8_t* p = &rgba[(size_t(y) * size_t(w) + size_t(x)) * 4];
        if (p[2] < 100) continue;
        found += std::abs(p[0] / double(p[2]) - r / b) < 0.04 && std::abs(p[1] / double(p[2]) - g / b) < 0.04;
      }
    return found;
  }
};

Shot Take(forms::Form& form, const std::string& path) {
  Shot s;
  static_cast<testing_support::FormShot&>(s) = testing_support::TakeFormShot(form, path);
  return s;
}

// A disabled caption as the toolkit paints it.
uint32_t Dimmed(uint32_t c) {
  auto mix = [](uint32_t v) { return (v + 128) / 2; };
  return mix(c & 0xFF) | mix((c >> 8) & 0xFF) << 8 | mix((c >> 16) & 0xFF) << 16;
}

// Every option of the form's groups: the chosen one's caption shows in the chosen colour and
// none of the light blue, the others the reverse.
void ExpectChosenColours(forms::Form& form, const Shot& shot) {
  std::vector<const char*> frames;
  for (const OptionGroup& g : ConfigurationGroups())
    if (form.Name() == g.form) frames.push_back(g.frame);
  if (form.Name() == "Form3") frames.push_back("Frame1");
  for (const char* frame : frames)
    for (forms::Control* c : form.Children(form.Find(frame))) {
      if (c->Kind() != forms::ControlKind::OptionButton) continue;
      bool chosen = static_cast<forms::OptionButton*>(c)->Value();
      bool shownOnly = !c->EffectivelyEnabled();
      uint32_t want = chosen ? kChosenOption : kLightBlue, other = chosen ? kLightBlue : kChosenOption;
      if (shownOnly) want = Dimmed(want), other = Dimmed(other);
      EXPECT_GT(shot.Count(*c, want), 5) << form.Name() << " " << c->Name();
      EXPECT_EQ(shot.Count(*c, other), 0) << form.Name() << " " << c->Name();
    }
}

TEST(ConfigurationRenderTest, EachGroupsChosenOptionIsPaintedInTheChosenColour) {
  ORVEX_SKIP_UNLESS(forms::host::Start(), "no video driver");
  testing_support::TempWorkdir dir;
  setenv("ORVEX_SIMULATOR_PID", std::to_string(getppid()).c_str(), 1);
  // Options chosen in the middle and at the end of their groups.
  dir.Write("config/config.sol",
            testing_support::InstalledSettings({{1, "1600"}, {2, "hitx"}, {3, "loob"}, {7, "asde"}, {11, "muof"},
                                                {17, "neof"}, {4, "sohw"}, {6, "asnn"}, {24, "efof"}, {14, "0   "}}));
  dir.Write("config/dspmod.sol", "wind\r\n");
  dir.Write("config/dspasp.sol", "  10\r\n");
  DefineConfigForms();
  forms::test::Start("Form3");
  forms::Form& page1 = forms::GetForm("Form3");
  ASSERT_TRUE(page1.Visible());
  ASSERT_EQ(page1.Get<forms::OptionButton>("Option22").Value(), true);
  Shot first = Take(page1, dir.path() + "/page1.png");
  ASSERT_EQ(first.w, 800);
  ExpectChosenColours(page1, first);

  forms::test::Click(page1, "Command6");
  forms::Form& page2 = forms::GetForm("Form3b");
  ASSERT_TRUE(page2.Visible());
  Shot second = Take(page2, dir.path() + "/page2.png");
  ASSERT_EQ(second.w, 800);
  ExpectChosenColours(page2, second);
  forms::host::Stop();
}

}  // namespace
