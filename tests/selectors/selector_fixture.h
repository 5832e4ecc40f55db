// Selector tests' fixtures: the nine name lists at their real widths and counts in a
// temporary working folder, and stand-in selector pages holding each pane's controls (list
// box, ALL box with its rule, search box and button, paging buttons, pick frames).
#pragma once
#include <cstdio>
#include <string>
#include <vector>

#include "menu/state.h"
#include "platform/forms/forms.h"
#include "platform/forms/testing.h"
#include "selectors/selectors.h"
#include "support/dialog_program.h"
#include "support/temp_workdir.h"

namespace testing_support {

inline std::string Pad(const std::string& text, size_t width) { return text + std::string(width - text.size(), ' '); }

// Record k of a generated list.
inline std::string StarRecord(int k) {
  std::string name = k == 0 ? "Sol" : "Star " + std::to_string(k) + " (HD" + std::to_string(100000 + k) + ")";
  return Pad(name + std::string(1, '\0'), 60);  // the landed member: name, NUL, blanks
}
inline std::string NebulaRecord(int k) {
  if (k == 25) return Pad("Witch Head Nebula (NGC1909)", 40);
  return Pad("Nebula " + std::to_string(k) + " (NGC" + std::to_string(1000 + k) + ")", 40);
}
inline std::string ClusterRecord(int k) { return Pad("Cluster " + std::to_string(k), 40); }
inline std::string GalaxyRecord(int k, bool spanish) {
  return Pad((spanish ? "Galaxia " : "Galaxy ") + std::to_string(k), 50);
}
inline std::string ConstellationRecord(const std::string& list, int k) { return Pad(list + " " + std::to_string(k), 20); }

template <class Make>
std::string List(int count, Make make) {
  std::string text;
  for (int k = 0; k < count; ++k) text += make(k);
  return text;
}

// Writes all nine lists under dat0001\lists\ of the working folder.
inline void WriteNameLists(const TempWorkdir& dir) {
  dir.Write("dat0001/lists/dat00700.orv", List(9132, StarRecord));
  dir.Write("dat0001/lists/dat12934.orv", List(88, [](int k) { return ConstellationRecord("Star sky", k); }));
  dir.Write("dat0001/lists/dat12935.orv", List(30, NebulaRecord));
  dir.Write("dat0001/lists/dat12936.orv", List(16, [](int k) { return ConstellationRecord("Neb sky", k); }));
  dir.Write("dat0001/lists/dat12937.orv", List(201, ClusterRecord));
  dir.Write("dat0001/lists/dat12938.orv", List(45, [](int k) { return ConstellationRecord("Clu sky", k); }));
  dir.Write("dat0001/lists/dat12939.orv", List(6, [](int k) { return GalaxyRecord(k, false); }));
  dir.Write("dat0001/lists/dat12942.orv", List(6, [](int k) { return GalaxyRecord(k, true); }));
  dir.Write("dat0001/lists/dat12940.orv", List(6, [](int k) { return ConstellationRecord("Gal sky", k); }));
}

// The page of a pane's form with every control the pane uses; its Check1 Click runs the ALL
// rule of the pane whose box it is.
inline void DefineStandInSelectorPages() {
  DefineNameListHolders();
  for (const char* name : {"Form10", "Form11", "Form30", "Form40", "Form50"}) {
    std::string form = name;
    forms::Form& f = forms::DefineForm(form, [form](forms::Form& page) {
      page.width = 12000;
      page.height = 9000;
      for (int p = 0; p < kPaneCount; ++p) {
        const NameListPaneInfo& info = PaneInfo(NamePane(p));
        if (form != info.form) continue;
        for (const char* frame : info.pickFrames)
          if (frame && !page.Find(frame)) page.Add<forms::Frame>(frame);
        page.Add<forms::ComboBox>(info.listBox, 0);
        auto& all = page.Add<forms::CheckBox>("Check1", info.allBox);
        all.DesignValue(1);
        auto& search = page.Add<forms::TextBox>(info.searchBox);
        search.left = 300 + 2000 * p;
        search.width = 1500;
        search.height = 400;
        page.Add<forms::CommandButton>(info.searchButton);
        page.Add<forms::CommandButton>(info.previous);
        page.Add<forms::CommandButton>(info.next);
      }
    });
    f.On("Check1", forms::EventKind::Click, [form](forms::Event& e) {
      for (int p = 0; p < kPaneCount; ++p)
        if (form == PaneInfo(NamePane(p)).form && e.index == PaneInfo(NamePane(p)).allBox) ApplyPaneAllRule(NamePane(p));
    });
  }
}

// Runs program code as the loop does.
inline void Do(const std::function<void()>& body) { forms::test::Run(body); }

// The text of the list box's entries.
inline std::vector<std::string> Entries(NamePane pane) {
  std::vector<std::string> entries;
  forms::ComboBox& box = ListBox(pane);
  for (int i = 0; i < box.ListCount(); ++i) entries.push_back(box.List(i));
  return entries;
}

}  // namespace testing_support
