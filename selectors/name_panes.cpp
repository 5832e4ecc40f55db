// The eight list panes, their holders and the ALL rule they share.
#include "menu/page_design.h"
#include "selectors/selectors.h"

namespace {

const NameListPaneInfo kPanes[kPaneCount] = {
    {"Form10", "Combo1", "Form12", 60, 11, 547980, 1320, 1, "Command5", "Command6", 40, 40, kStars, "Text1",
     "Command3", "dat00700.orv", "config\\selec_a.sol", "config\\selec_star_name.sol",
     {"Frame2", "Frame5", "Frame6"}, true},
    {"Form11", "Combo1", "Form13", 20, 11, 1760, 440, 1, "Command5", "Command4", 40, 90, kStars, "Text1",
     "Command3", "dat12934.orv", "config\\selec_b.sol", "config\\selec_constel.sol", {}, false},
    {"Form30", "Combo1", "Form31", 40, 11, 1240, 880, 1, "Command5", "Command6", 40, 40, kNebulae, "Text1",
     "Command1", "dat12935.orv", "config\\selec_c.sol", "config\\selec_nebula_name.sol",
     {"Frame2", "Frame5", "Frame6", "Frame11", "Frame12"}, true},
    {"Form30", "Combo2", "Form32", 20, 11, 320, 440, 2, "Command7", "Command8", 90, 90, kNebulae, "Text2",
     "Command2", "dat12936.orv", "config\\selec_d.sol", "config\\selec_constel_nebula.sol", {}, false},
    {"Form40", "Combo1", "Form41", 40, 11, 8040, 880, 1, "Command5", "Command6", 40, 40, kClusters, "Text1",
     "Command1", "dat12937.orv", "config\\selec_e.sol", "config\\selec_cluster_name.sol",
     {"Frame2", "Frame5", "Frame6", "Frame7", "Frame11", "Frame12"}, true},
    {"Form40", "Combo2", "Form42", 20, 11, 900, 440, 1, "Command7", "Command8", 90, 90, kClusters, "Text2",
     "Command2", "dat12938.orv", "config\\selec_f.sol", "config\\selec_constel_cluster.sol", {}, false},
    {"Form50", "Combo1", "Form51", 50, 6, 300, 0, 0, "Command5", "Command6", 40, 40, kGalaxies, "Text1",
     "Command1", "dat12939.orv", "config\\selec_g.sol", "config\\selec_galaxia_name.sol",
     {"Frame2", "Frame5", "Frame6", "Frame11", "Frame12"}, true},
    {"Form50", "Combo2", "Form52", 20, 6, 120, 0, 0, "Command7", "Command8", 90, 90, kGalaxies, "Text2",
     "Command2", "dat12940.orv", "config\\selec_h.sol", "config\\selec_constel_galaxia.sol", {}, false},
};

forms::Form& PaneForm(NamePane pane) { return forms::GetForm(kPanes[pane].form); }

}  // namespace

const NameListPaneInfo& PaneInfo(NamePane pane) { return kPanes[pane]; }

void DefineNameListHolders() {
  for (const NameListPaneInfo& p : kPanes)
    // Every page family of a program defines them; the first does.
    if (!forms::FindForm(p.holder))
      forms::DefineForm(p.holder, [](forms::Form& f) {
        f.Add<forms::RichTextBox>("RichTextBox1");
        f.Add<forms::RichTextBox>("RichTextBox2");
      });
}

forms::RichTextBox& ListText(NamePane pane) {
  return forms::GetForm(kPanes[pane].holder).Get<forms::RichTextBox>("RichTextBox1");
}

forms::RichTextBox& RestText(NamePane pane) {
  return forms::GetForm(kPanes[pane].holder).Get<forms::RichTextBox>("RichTextBox2");
}

forms::ComboBox& ListBox(NamePane pane) { return PaneForm(pane).Get<forms::ComboBox>(kPanes[pane].listBox, 0); }

forms::CheckBox& PaneBox(NamePane pane, int index) { return PaneForm(pane).Get<forms::CheckBox>("Check1", index); }

bool ReadsAsNumber(const std::string& text, int number) {
  return forms::IsNumericBlank(text) && forms::Val(text) == number;
}

void SetPickFramesEnabled(NamePane pane, bool enabled) {
  for (const char* frame : kPanes[pane].pickFrames)
    if (frame) PaneForm(pane).Get<forms::Frame>(frame).SetEnabled(enabled);
}

void MarkPaneChoice(NamePane pane) {
  ChoiceMade[pane] = -1;
  forms::CheckBox& all = PaneBox(pane, kPanes[pane].allBox);
  all.SetValue(0);
  all.foreColor = kGrey;
}

void ApplyPaneAllRule(NamePane pane) {
  const NameListPaneInfo& p = kPanes[pane];
  forms::CheckBox& all = PaneBox(pane, p.allBox);
  if (ChoiceMade[pane] == -1 && all.Value() == 1) {
    // The chosen record is dropped; the window keeps its records.
    forms::ComboBox& box = ListBox(pane);
    if (box.ListCount() > 0) box.SetListIndex(0);
    box.text.clear();
    PaneForm(pane).Get<forms::TextBox>(p.searchBox).SetText("");
    SetPickFramesEnabled(pane, true);
    all.foreColor = kLightBlue;
    ChoiceMade[pane] = 0;
  } else if (ChoiceMade[pane] == 0) {
    all.foreColor = kLightBlue;
    all.SetValue(1);
  }
}
