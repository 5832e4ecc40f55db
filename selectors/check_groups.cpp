#include "selectors/check_groups.h"

#include <algorithm>

#include "menu/page_design.h"

namespace {

forms::CheckBox& Box(forms::Form& form, int index) { return form.Get<forms::CheckBox>("Check1", index); }
forms::Label& LabelOf(forms::Form& form, int index) { return form.Get<forms::Label>("Label1", index); }

bool AllTicked(forms::Form& form, const CheckGroup& g) {
  return std::all_of(g.members.begin(), g.members.end(), [&](int m) { return Box(form, m).Value() == 1; });
}

bool AnyTicked(forms::Form& form, const CheckGroup& g) {
  return std::any_of(g.members.begin(), g.members.end(), [&](int m) { return Box(form, m).Value() == 1; });
}

}  // namespace

bool ApplyCheckGroupRules(forms::Form& form, const std::vector<CheckGroup>& groups, int index) {
  for (const CheckGroup& g : groups) {
    forms::CheckBox& all = Box(form, g.all);
    if (index == g.all) {
      if (all.Value() == 1) {
        // Each member that changes runs its own rule first.
        for (int m : g.members) Box(form, m).SetValue(1);
        all.foreColor = kLightBlue;
      } else {
        all.foreColor = kGrey;
        if (AllTicked(form, g)) {
          all.foreColor = kLightBlue;
          all.SetValue(1);
        }
      }
      return true;
    }
    if (std::find(g.members.begin(), g.members.end(), index) == g.members.end()) continue;
    forms::CheckBox& member = Box(form, index);
    if (member.Value() == 1) {
      if (AllTicked(form, g)) {
        all.foreColor = kLightBlue;
        all.SetValue(1);
      }
      LabelOf(form, index).foreColor = kLightBlue;
    } else if (AnyTicked(form, g)) {
      all.foreColor = kGrey;
      all.SetValue(0);
      LabelOf(form, index).foreColor = kGrey;
    } else {
      // A group never has all its members off.
      member.SetValue(1);
      LabelOf(form, index).foreColor = kLightBlue;
    }
    return true;
  }
  return false;
}
