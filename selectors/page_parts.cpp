#include "selectors/page_parts.h"

#include <tuple>

#include "menu/page_design.h"
#include "selectors/selectors.h"

namespace {

constexpr uint32_t kListBlue = forms::Rgb(0, 0, 64);

}  // namespace

std::string SelectorPageCaption() {
  return SelectorRunsIn == SelectorHost::MenuProgram ? "Orvex Solar System" : "";
}

forms::PictureBox& AddSelectorPanel(forms::Form& form, const char* folder) {
  auto& frame1 = form.Add<forms::Frame>("Frame1");
  Place(frame1, 0, 0, 12000, 9000);
  frame1.bordered = false;
  frame1.backColor = forms::kBlack;
  auto& panel = AddPicture(form, folder, "Picture14", -1, false, &frame1);
  Place(panel, 105, 120, 11670, 8655);
  Place(AddPicture(form, folder, "Picture2", 2, true, &panel), 4605, 15, 2460, 690);
  Place(AddPicture(form, folder, "Picture2", 3, true, &panel), 4230, 15, 3210, 690);
  AddFrameLine(form, "Line4", 45, 60, 11820, 60, &frame1);
  AddFrameLine(form, "Line3", 45, 8820, 11820, 8820, &frame1);
  AddFrameLine(form, "Line2", 45, 60, 45, 8820, &frame1);
  AddFrameLine(form, "Line1", 11820, 60, 11820, 8820, &frame1);
  return panel;
}

void AddMemberBox(forms::Form& form, forms::Control& frame, int index, float left, const char* label) {
  auto& box = form.Add<forms::CheckBox>("Check1", index, &frame);
  Place(box, left, 250, 1000, 1000);
  box.graphical = true;
  box.backColor = forms::kBlack;
  box.picture = forms::ResourcePicture("selectors", "CheckOff.png");
  box.downPicture = forms::ResourcePicture("selectors", "CheckOn.png");
  box.DesignValue(1);
  // Wider than the box, over the black: a long label reaches into its neighbours' gaps.
  auto& l = form.Add<forms::Label>("Label1", index, &frame);
  Place(l, left + 500 - 1200, 1280, 2400, 330);
  l.caption = label;
  l.alignment = forms::Align::Centre;
  l.transparentBack = true;
  l.backColor = forms::kBlack;
  l.foreColor = kLightBlue;
  l.font = PageFont(12);
}

forms::CheckBox& AddAllBox(forms::Form& form, forms::Control& frame, int index, float left, float top,
                           const char* caption) {
  auto& box = form.Add<forms::CheckBox>("Check1", index, &frame);
  Place(box, left, top, 1050, 400);
  box.caption = caption;
  box.backColor = forms::kBlack;
  box.foreColor = kLightBlue;
  box.font = PageFont(9.75f);
  box.DesignValue(1);
  return box;
}

void AddListPane(forms::Form& form, forms::Control& frame, const char* listBox, const char* previous,
                 const char* next) {
  auto& list = form.Add<forms::ComboBox>(listBox, 0, &frame);
  Place(list, 225, 525, 4080, 420);
  list.locked = true;
  list.backColor = kListBlue;
  list.foreColor = kLightBlue;
  list.font = PageFont(12);
  for (auto [name, top, face] : {std::tuple{previous, 525.0f, "Previous.png"}, std::tuple{next, 735.0f, "Next.png"}}) {
    auto& b = AddPictureButton(form, name, 4470, top, 435, 210, &frame);
    b.SetPicture(forms::ResourcePicture("selectors", face));
  }
}

void AddSearchPane(forms::Form& form, forms::Control& frame, const char* textBox, const char* button) {
  auto& text = form.Add<forms::TextBox>(textBox, -1, &frame);
  Place(text, 300, 525, 1905, 420);
  text.backColor = kSearchBlue;
  text.foreColor = forms::kWhite;
  text.font = PageFont(12);
  auto& b = AddPictureButton(form, button, 2400, 480, 420, 420, &frame);
  b.SetPicture(forms::ResourcePicture("selectors", "Search.png"));
  b.DesignVisible(true);
}

void SetCaption(forms::Form& form, const char* control, int index, bool spanish, const char* english,
                const char* spanishText) {
  form.Find(control, index)->caption = spanish ? spanishText : english;
}
