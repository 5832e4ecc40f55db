// The groups of criteria check boxes on the selector pages: members with their labels and an
// ALL box, kept in step by the box rules whenever a value changes (clicked or set).
#pragma once
#include <vector>

#include "platform/forms/forms.h"

struct CheckGroup {
  std::vector<int> members;  // Check1 indices, in index order
  int all;                   // the ALL box's index
};

// The rules for the box whose value just changed: an ALL box ticked ticks every member; an
// ALL box unticked while every member is ticked is ticked again; a member ticked when the
// rest are ticks the ALL box; a member unticked unticks the ALL box, and is ticked again when
// it was the last one ticked. ALL captions and member labels (Label1(m)) are light blue while
// ticked, grey while not. False when the box belongs to none of the groups.
bool ApplyCheckGroupRules(forms::Form& form, const std::vector<CheckGroup>& groups, int index);
