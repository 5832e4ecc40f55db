// The window of records a list box shows: filled from a list text with wrap-around, paged by
// the two small buttons, reopened at the position the simulator saved.
#include "menu/page_design.h"
#include "menu/state.h"
#include "selectors/selectors.h"

namespace {

// W characters of the source from the 1-based position, fewer at its end, none past it.
std::string Record(const std::string& source, double position, int width) {
  size_t at = size_t(position) - 1;
  return at < source.size() ? source.substr(at, size_t(width)) : std::string();
}

// The first line of a file; false when it cannot be read (missing, a folder, empty).
bool ReadLine(const std::string& path, std::string& line) {
  try {
    line = forms::ReadFirstLine(path);
    return true;
  } catch (const forms::FormError&) {
    return false;
  }
}

// The character offset the simulator saved (k x W + 1 for record k): only a whole text that
// is a number and not negative counts.
bool ReadListPosition(const std::string& path, int& offset) {
  std::string line;
  if (!ReadLine(path, line) || !forms::IsNumericBlank(line)) return false;
  double value = forms::RoundHalfEven(forms::Val(line));
  if (value < 0 || value > 2e9) return false;
  offset = int(value);
  return true;
}

}  // namespace

void FillNameListWindow(NamePane pane, const std::string& source, double p) {
  const NameListPaneInfo& info = PaneInfo(pane);
  forms::ComboBox& box = ListBox(pane);
  NameListPosition[pane] = p;
  for (int i = 0; i < info.rows; ++i) {
    box.SetList(i, Record(source, NameListPosition[pane], info.width));
    NameListPosition[pane] += info.width;
    if (NameListPosition[pane] > info.wrapLimit) NameListPosition[pane] = 1;
  }
}

void SelectWindowEntry(forms::ComboBox& box, int i) {
  box.SetListIndex(i);
  box.text = box.List(i);
}

void StepNameListWindow(NamePane pane, Paging direction) {
  const NameListPaneInfo& info = PaneInfo(pane);
  MarkPaneChoice(pane);
  SetPickFramesEnabled(pane, false);
  forms::ComboBox& box = ListBox(pane);
  int selected = box.ListIndex();
  if (info.pageBack == 0) {
    // The window is the whole list: it only turns round.
    if (direction == Paging::Next)
      SelectWindowEntry(box, selected + 1 > info.rows - 1 ? 0 : selected + 1);
    else
      SelectWindowEntry(box, selected - 1 < 0 ? box.ListCount() - 1 : selected - 1);
  } else if (direction == Paging::Next) {
    if (selected + 1 > info.rows - 1) {
      FillNameListWindow(pane, ListText(pane).Text(), NameListPosition[pane]);
      SelectWindowEntry(box, 0);
    } else {
      SelectWindowEntry(box, selected + 1);
    }
  } else {
    if (selected - 1 < 0) {
      NameListPosition[pane] -= info.pageBack;
      for (int wraps = 0; wraps < info.pageBackWraps && NameListPosition[pane] < 0; ++wraps)
        NameListPosition[pane] += info.wrapLimit;
      FillNameListWindow(pane, ListText(pane).Text(), NameListPosition[pane]);
      SelectWindowEntry(box, box.ListCount() - 1);
    } else {
      SelectWindowEntry(box, selected - 1);
    }
  }
  ListText(pane).SetSelStart(0);
}

void RestoreNameListWindow(NamePane pane) {
  const NameListPaneInfo& info = PaneInfo(pane);
  if (!ReadsAsNumber(SelectionFlags[info.catalogue][size_t(info.criterion)], 0)) return;
  forms::RichTextBox& list = ListText(pane);
  std::string chosen;
  int offset = 0;
  // A first choice reopened in the run that accepted it has no position file yet.
  if (ReadLine(BasePath + info.chosenFile, chosen) && ReadListPosition(BasePath + info.positionFile, offset)) {
    list.SetSelStart(offset);
    list.SetSelLength(int(chosen.size()));
  }
  if (list.SelLength() > 0) {
    int start = list.SelStart();
    FillNameListWindow(pane, list.Text(), start - start % info.width + 1);
    // Only a record placed is a choice: a failed restore leaves the ALL box as it was.
    MarkPaneChoice(pane);
    SelectWindowEntry(ListBox(pane), 0);
    forms::GetForm(info.form).Get<forms::TextBox>(info.searchBox).SetText("");
    SetPickFramesEnabled(pane, false);
  }
  list.SetSelStart(0);
}
