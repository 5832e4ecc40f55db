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

// The catalogue of a stand-in page, and the criteria boxes it carries (Check1 index), with
// no group rules: the pages' own rules come with each page.
inline Catalogue CatalogueOfPage(const std::string& form) {
  if (form == "Form30") return kNebulae;
  if (form == "Form40") return kClusters;
  if (form == "Form50") return kGalaxies;
  return kStars;
}
inline std::vector<int> CriteriaBoxesOfPage(const std::string& form) {
  std::vector<int> boxes;
  if (form == "Form11") return boxes;
  const CatalogueFiles& files = FilesOf(CatalogueOfPage(form));
  for (int i = 0; i < files.lines; ++i) {
    int k = files.order[i];
    // The first star page holds lines 1 to 24 only; the ALL boxes come with the panes.
    if (k == 40 || k == 90 || (form == "Form10" && i >= 24)) continue;
    boxes.push_back(k);
  }
  return boxes;
}

// The page of a pane's form with every control the pane uses; its Check1 Click runs the ALL
// rule of the pane whose box it is. With `sequences` the page's Load, Activate, paging and
// search run the selectors' shared sequences.
inline void DefineStandInSelectorPages(bool sequences = false) {
  DefineNameListHolders();
  for (const char* name : {"Form10", "Form11", "Form30", "Form40", "Form50"}) {
    std::string form = name;
    forms::Form& f = forms::DefineForm(form, [form](forms::Form& page) {
      page.width = 12000;
      page.height = 9000;
      auto place = [](forms::Control& c, float left, float top, float width, float height) {
        c.left = left, c.top = top, c.width = width, c.height = height;
      };
      int j = 0;
      for (int k : CriteriaBoxesOfPage(form)) {
        auto& box = page.Add<forms::CheckBox>("Check1", k);
        box.DesignValue(1);
        place(box, 300 + 230 * float(j++), 8000, 200, 200);
      }
      int frames = 0;
      for (int p = 0; p < kPaneCount; ++p) {
        const NameListPaneInfo& info = PaneInfo(NamePane(p));
        if (form != info.form) continue;
        for (const char* frame : info.pickFrames)
          if (frame && !page.Find(frame)) place(page.Add<forms::Frame>(frame), 300 + 1100 * float(frames++), 6000, 1000, 500);
        float x = 300 + 5500 * float(info.namesPane ? 0 : 1);
        place(page.Add<forms::ComboBox>(info.listBox, 0), x, 300, 4000, 420);
        auto& all = page.Add<forms::CheckBox>("Check1", info.allBox);
        all.DesignValue(1);
        place(all, x + 4200, 300, 1000, 400);
        auto& search = page.Add<forms::TextBox>(info.searchBox);
        place(search, x, 1200, 1500, 400);
        search.backColor = kSearchBlue;
        place(page.Add<forms::CommandButton>(info.searchButton), x + 1600, 1200, 400, 400);
        place(page.Add<forms::CommandButton>(info.previous), x + 2200, 1200, 435, 210);
        place(page.Add<forms::CommandButton>(info.next), x + 2200, 1410, 435, 210);
      }
      page.Add<forms::Timer>("Timer2");
    });
    f.On("Check1", forms::EventKind::Click, [form](forms::Event& e) {
      for (int p = 0; p < kPaneCount; ++p)
        if (form == PaneInfo(NamePane(p)).form && e.index == PaneInfo(NamePane(p)).allBox) ApplyPaneAllRule(NamePane(p));
    });
    if (!sequences) continue;
    f.On(form, forms::EventKind::Load, [form](forms::Event& e) {
      if (form == "Form11")
        SelectorLoadSequence(*e.form, kStars, [] {});
      else
        SelectorLoadSequence(*e.form, CatalogueOfPage(form));
    });
    f.On(form, forms::EventKind::Activate, [](forms::Event& e) { SelectorActivateRule(*e.form); });
    for (int p = 0; p < kPaneCount; ++p) {
      const NameListPaneInfo& info = PaneInfo(NamePane(p));
      if (form != info.form) continue;
      NamePane pane = NamePane(p);
      f.On(info.searchButton, forms::EventKind::Click, [pane](forms::Event&) { FindInNameList(pane); });
      f.On(info.searchBox, forms::EventKind::Change, [pane](forms::Event&) { SearchTextChanged(pane); });
      f.On(info.previous, forms::EventKind::Click, [pane](forms::Event&) { StepNameListWindow(pane, Paging::Previous); });
      f.On(info.next, forms::EventKind::Click, [pane](forms::Event&) { StepNameListWindow(pane, Paging::Next); });
    }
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
