// Form10, the star selector's first page: spectral type, variability and number of planets,
// or one star chosen by name; the next page, accept and cancel.
#include "menu/menu.h"
#include "menu/page_design.h"
#include "menu/state.h"
#include "selectors/check_groups.h"
#include "selectors/page_parts.h"
#include "selectors/selectors.h"
#include "selectors/star_selector.h"

namespace {

using forms::Event;
using forms::EventKind;

constexpr const char* kFolder = "Form10";

const std::vector<CheckGroup> kGroups = {{{0, 1, 2, 3, 4, 5, 6, 7}, 8},
                                         {{9, 10, 11, 12, 13, 14}, 15},
                                         {{29, 30, 31, 32, 33, 34}, 35}};

forms::Form& Form10() { return forms::GetForm("Form10"); }
forms::CommandButton& Button(const char* name) { return Form10().Get<forms::CommandButton>(name); }
const forms::Picture& Face(int spanish, int english) {
  return Form10().Get<forms::PictureBox>("Picture1", SpanishLanguage() ? spanish : english).GetPicture();
}

// ---- Design ----

void DesignForm10(forms::Form& f) {
  DesignPage(f, 12000, 9000, SelectorPageCaption());
  auto& panel = AddSelectorPanel(f, kFolder);
  panel.DesignVisible(false);  // shown by Activate

  auto& name = AddPageFrame(f, "Frame3", 840, 810, 6360, 1300, "Nombre", &panel);
  AddListPane(f, name, "Combo1", "Command5", "Command6");
  AddAllBox(f, name, 40, 5145, 225, "TODAS").height = 1000;
  auto& search = AddPageFrame(f, "Frame4", 7635, 810, 3165, 1300, "Buscar nombre", &panel);
  AddSearchPane(f, search, "Text1", "Command3");

  auto& type = AddPageFrame(f, "Frame2", 840, 2248, 9960, 1700, "Tipo", &panel);
  const char* types[] = {"O", "B", "A", "F", "G", "K", "M", "Otras"};
  for (int i = 0; i < 8; ++i) AddMemberBox(f, type, i, 250 + 1050 * float(i), types[i]);
  AddAllBox(f, type, 8, 8800, 600, "TODAS");
  // Left to right 29, 30, 34, 32, 33, 31; Load moves the last, long label clear of its neighbour.
  auto& variable = AddPageFrame(f, "Frame5", 840, 4086, 9960, 1700, "Tipo variable", &panel);
  const std::pair<int, const char*> kinds[] = {{29, "No variable"}, {30, "Pulsante"}, {34, "Catacl\xEDsmica"},
                                               {32, "Rotatoria"},   {33, "Eruptiva"}, {31, "Binaria eclipsante"}};
  for (int slot = 0; slot < 6; ++slot) AddMemberBox(f, variable, kinds[slot].first, 250 + 1420 * float(slot), kinds[slot].second);
  AddAllBox(f, variable, 35, 8800, 600, "TODAS");
  auto& planets = AddPageFrame(f, "Frame6", 840, 5925, 8520, 1700, "N\xFAmero de planetas", &panel);
  const char* counts[] = {"0", "Protoplaneta", "1", "2", "3", "+3"};
  for (int i = 0; i < 6; ++i) AddMemberBox(f, planets, 9 + i, 200 + 1180 * float(i), counts[i]);
  AddAllBox(f, planets, 15, 7400, 600, "TODAS");
  AddPictureButton(f, "Command1", 9690, 6515, 1110, 1110, &panel);


  AddPictureButton(f, "Command4", 3285, 8085, 2325, 615);
  AddPictureButton(f, "Command2", 6390, 8085, 2325, 615);
  for (int i = 0; i <= 7; ++i) AddStorePicture(f, kFolder, i);
  for (int i : {20, 21}) AddStorePicture(f, kFolder, i);
  f.Add<forms::Timer>("Timer2").interval = 1;
}

// ---- Handlers ----

void SetCaptions(forms::Form& f, bool spanish) {
  SetCaption(f, "Frame3", -1, spanish, "Name", "Nombre");
  SetCaption(f, "Frame4", -1, spanish, "Search name", "Buscar nombre");
  SetCaption(f, "Frame2", -1, spanish, "Type", "Tipo");
  SetCaption(f, "Frame5", -1, spanish, "Variable type", "Tipo variable");
  SetCaption(f, "Frame6", -1, spanish, "Number of planets", "N\xFAmero de planetas");
  for (int all : {40, 8, 35, 15}) SetCaption(f, "Check1", all, spanish, "ALL", "TODAS");
  const struct {
    int index;
    const char *english, *spanish;
  } labels[] = {{7, "Other", "Otras"},           {10, "Protoplanet", "Protoplaneta"},
                {29, "Not variable", "No variable"}, {30, "Pulse", "Pulsante"},
                {31, "Eclipsing binary", "Binaria eclipsante"}, {32, "Rotatory", "Rotatoria"},
                {33, "Eruptive", "Eruptiva"},    {34, "Cataclysmic", "Catacl\xEDsmica"}};
  for (const auto& l : labels) SetCaption(f, "Label1", l.index, spanish, l.english, l.spanish);
}

void Check1_Click(Event& e) {
  if (e.index == 40)
    ApplyPaneAllRule(kStarNames);
  else
    ApplyCheckGroupRules(*e.form, kGroups, e.index);
}

void Command1_Click(Event&) {
  PlayClickSound();
  OpenDeeperPage(Form10(), "Timer2", forms::GetForm("Form11"));
}

// The faces of Command2 (accept) and Command4 (cancel) by language; Command1 has one pair.
void AcceptFace(bool lit) { SetButtonPicture(Button("Command2"), lit ? Face(1, 7) : Face(0, 6)); }
void CancelFace(bool lit) { SetButtonPicture(Button("Command4"), lit ? Face(2, 5) : Face(3, 4)); }
void NextFace(bool lit) { SetButtonPicture(Button("Command1"), Face(lit ? 21 : 20, lit ? 21 : 20)); }

}  // namespace

void Form10_Load(Event& e) {
  forms::Form& f = *e.form;
  bool spanish = SpanishLanguage();
  f.Get<forms::PictureBox>("Picture2", 2).SetVisible(!spanish);
  f.Get<forms::PictureBox>("Picture2", 3).SetVisible(spanish);
  Button("Command2").SetPicture(Face(0, 6));
  Button("Command4").SetPicture(Face(3, 4));
  SetCaptions(f, spanish);
  f.Get<forms::Label>("Label1", 31).left = 7050;
  MakeWindowLayered(f.hWnd(), forms::kBlack, 200, uint8_t(win::LWA_ALPHA));
  PlaceTopMost(f);
  SelectorLoadSequence(f, kStars);
}

void Form10_Activate(Event& e) {
  forms::Form& f = *e.form;
  f.Get<forms::PictureBox>("Picture14").SetVisible(true);
  Button("Command1").SetPicture(Face(20, 20));
  for (const char* b : {"Command1", "Command2", "Command4", "Command5", "Command6"}) Button(b).SetVisible(true);
  SelectorActivateRule(f);
  // The star selector program's start form is shown before the focus goes in.
  f.SetVisible(true);
  forms::TextBox& search = f.Get<forms::TextBox>("Text1");
  if (search.CanFocus()) forms::SetFocus(search);
}

void DefineStarSelectorPage1() {
  forms::Form& f = forms::DefineForm("Form10", DesignForm10);
  f.On("Form10", EventKind::Load, Form10_Load);
  f.On("Form10", EventKind::Activate, Form10_Activate);
  f.On("Check1", EventKind::Click, Check1_Click);
  f.On("Command1", EventKind::Click, Command1_Click);
  f.On("Command2", EventKind::Click, [](Event& e) { SelectorAcceptSequence(*e.form, kStars); });
  f.On("Command4", EventKind::Click, [](Event& e) { SelectorCancel(*e.form); });
  f.On("Command3", EventKind::Click, [](Event&) { FindInNameList(kStarNames); });
  f.On("Text1", EventKind::Change, [](Event&) { SearchTextChanged(kStarNames); });
  f.On("Command5", EventKind::Click, [](Event&) { StepNameListWindow(kStarNames, Paging::Previous); });
  f.On("Command6", EventKind::Click, [](Event&) { StepNameListWindow(kStarNames, Paging::Next); });
  f.On("Command2", EventKind::MouseMove, [](Event&) {
    AcceptFace(true);
    CancelFace(false);
  });
  f.On("Command4", EventKind::MouseMove, [](Event&) {
    AcceptFace(false);
    CancelFace(true);
  });
  f.On("Command1", EventKind::MouseMove, [](Event&) { NextFace(true); });
  for (const char* background : {"Form10", "Frame1", "Picture14"})
    f.On(background, EventKind::MouseMove, [](Event&) {
      AcceptFace(false);
      CancelFace(false);
      NextFace(false);
    });
  f.On("Frame3", EventKind::MouseMove, [](Event& e) {
    forms::CheckBox& all = e.form->Get<forms::CheckBox>("Check1", 40);
    if (all.CanFocus()) forms::SetFocus(all);
  });
  f.On("Timer2", EventKind::Timer, [](Event& e) { CursorTrap(*e.form); });
}
