// The search of a pane's list by name: the next record holding the typed text, behind the
// last hit first, then from the top of the list in the same press.
#include "selectors/selectors.h"

namespace {

forms::TextBox& SearchBox(NamePane pane) {
  return forms::GetForm(PaneInfo(pane).form).Get<forms::TextBox>(PaneInfo(pane).searchBox);
}

// Nothing changes but the box's colour, its focus and where the next search looks.
void MissSteps(NamePane pane) {
  forms::TextBox& box = SearchBox(pane);
  box.backColor = kSearchRed;
  if (box.CanFocus()) forms::SetFocus(box);
  ListText(pane).SetSelStart(0);
  FindNextState[pane] = 0;
}

// The record holding the hit (0-based position p of the whole list) becomes the choice.
void ShowHit(NamePane pane, int p) {
  int width = PaneInfo(pane).width;
  FillNameListWindow(pane, ListText(pane).Text(), p - p % width + 1);
  MarkPaneChoice(pane);
  SelectWindowEntry(ListBox(pane), 0);
  SetPickFramesEnabled(pane, false);
}

}  // namespace

void SearchTextChanged(NamePane pane) { SearchBox(pane).backColor = kSearchBlue; }

void FindInNameList(NamePane pane) {
  const NameListPaneInfo& info = PaneInfo(pane);
  std::string text = SearchBox(pane).Text();
  if (text.empty()) return;
  forms::RichTextBox& whole = ListText(pane);
  forms::RichTextBox& rest = RestText(pane);
  int w = info.width, limit = info.wrapLimit;
  if (FindNextState[pane] == -1) {
    rest.SetSelStart(0);
    int p = rest.Find(text);
    if (p >= 0 && rest.SelLength() > 0) {
      SearchBox(pane).backColor = kSearchBlue;
      // The rest text is the end of the whole list: the hit's place in the list, so the
      // window and the paging go on from there.
      ShowHit(pane, p + (limit - int(rest.Text().size())));
      rest.SetSelStart(p - p % w + w);
      rest.SetSelLength(limit - rest.SelStart());
      rest.SetText(rest.SelText());
      return;
    }
    MissSteps(pane);
  }
  // A selection left by an earlier hit would narrow the find.
  whole.SetSelStart(0);
  int p = whole.Find(text);
  if (p < 0 || whole.SelLength() == 0) {
    MissSteps(pane);
    return;
  }
  FindNextState[pane] = -1;
  SearchBox(pane).backColor = kSearchBlue;
  ShowHit(pane, p);
  whole.SetSelStart(p - p % w + w);
  whole.SetSelLength(limit - whole.SelStart());
  rest.SetText(whole.SelText());
}
