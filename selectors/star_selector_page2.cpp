// Form11, the star selector's second page: one constellation or all, and six groups (size,
// distance, alpha, variable period and factor, multiplicity), kept in SelectionFlags until
// the first page's accept writes them.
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

constexpr const char* kFolder = "Form11";

const std::vector<CheckGroup> kGroups = {{{15, 16, 17}, 18}, {{19, 20, 21}, 22}, {{53, 54}, 55},
                                         {{60, 61, 62}, 63}, {{70, 71, 72}, 73}, {{80, 81, 82}, 83}};

// The boxes this page keeps in the star SelectionFlags, with their slots: size and distance
// one slot above their own index, the constellation ALL box in slot 90.
struct Slot {
  int box, slot;
};
const std::vector<Slot>& Slots() {
  static const std::vector<Slot> slots = [] {
    std::vector<Slot> s;
    for (int b = 15; b <= 22; ++b) s.push_back({b, b + 1});
    for (int b : {53, 54, 55, 60, 61, 62, 63, 70, 71, 72, 73, 80, 81, 82, 83}) s.push_back({b, b});
    s.push_back({40, 90});
    return s;
  }();
  return slots;
}

// The criteria frames the first page's choices can disable.
const char* const kCriteriaFrames[] = {"Frame2", "Frame4", "Frame5", "Frame6", "Frame7", "Frame8", "Frame9", "Frame10"};

forms::Form& Form11() { return forms::GetForm("Form11"); }
forms::CommandButton& Button(const char* name) { return Form11().Get<forms::CommandButton>(name); }
forms::CheckBox& Box(int index) { return Form11().Get<forms::CheckBox>("Check1", index); }
const forms::Picture& Face(int spanish, int english) {
  return Form11().Get<forms::PictureBox>("Picture1", SpanishLanguage() ? spanish : english).GetPicture();
}

// ---- Design ----

// A group frame with three (or two) members and its ALL box at the right; the members' places
// leave room for the longest labels ("Binaria cercana").
void AddGroup(forms::Form& f, forms::Control& panel, const char* frame, float left, float top, const char* caption,
              const CheckGroup& g, const std::vector<const char*>& labels) {
  auto& fr = AddPageFrame(f, frame, left, top, 4710, 1700, caption, &panel);
  const float places[] = {150, 1350, 2650};
  for (size_t i = 0; i < g.members.size(); ++i) AddMemberBox(f, fr, g.members[i], places[i], labels[i]);
  AddAllBox(f, fr, g.all, 3650, 600, "TODAS").width = 950;  // clear of the frame's right edge
}

void DesignForm11(forms::Form& f) {
  DesignPage(f, 12000, 9000, SelectorPageCaption());
  auto& panel = AddSelectorPanel(f, kFolder);

  auto& constellation = AddPageFrame(f, "Frame2", 840, 810, 6360, 1300, "Constelaci\xF3n", &panel);
  AddListPane(f, constellation, "Combo1", "Command5", "Command4");
  AddAllBox(f, constellation, 40, 5145, 225, "TODAS").height = 1000;
  auto& search = AddPageFrame(f, "Frame3", 7635, 810, 3165, 1300, "Buscar constelaci\xF3n", &panel);
  AddSearchPane(f, search, "Text1", "Command3");

  AddGroup(f, panel, "Frame8", 840, 2193, "Alfa constelaci\xF3n", kGroups[2], {"No alfa", "Alfa"});
  AddGroup(f, panel, "Frame7", 6090, 2193, "Tipo m\xFAltiple", kGroups[5], {"Simple", "Binaria", "Binaria cercana"});
  AddGroup(f, panel, "Frame9", 840, 3976, "Distancia al Sol", kGroups[1], {"Peq", "Med", "Grande"});
  AddGroup(f, panel, "Frame10", 6075, 3976, "Tama\xF1o", kGroups[0], {"Peq", "Med", "Grande"});
  AddGroup(f, panel, "Frame6", 840, 5760, "Per\xEDodo variable", kGroups[3], {"Peq", "Med", "Grande"});
  AddGroup(f, panel, "Frame4", 6090, 5760, "Factor variable", kGroups[4], {"Peq", "Med", "Grande"});

  // Never shown, read or stored; Activate disables it with the others.
  auto& famous = AddPageFrame(f, "Frame5", 7260, 8055, 4275, 1755, "Famosa", &panel);
  famous.DesignVisible(false);
  for (int b : {50, 51}) Place(f.Add<forms::CheckBox>("Check1", b, &famous), 300 + 1200 * float(b - 50), 300, 1000, 400);
  AddAllBox(f, famous, 52, 2700, 300, "TODAS");

  AddPictureButton(f, "Command6", -15, 7545, 1110, 1110, &panel);
  AddPictureButton(f, "Command2", 4650, 7830, 2325, 615);
  for (int i : {0, 1, 6, 7, 20, 21}) AddStorePicture(f, kFolder, i);
  f.Add<forms::Timer>("Timer2").interval = 1;
}

// ---- Handlers ----

void SetCaptions(forms::Form& f, bool spanish) {
  SetCaption(f, "Frame2", -1, spanish, "Constellation", "Constelaci\xF3n");
  SetCaption(f, "Frame3", -1, spanish, "Search constellation", "Buscar constelaci\xF3n");
  SetCaption(f, "Frame10", -1, spanish, "Size", "Tama\xF1o");
  SetCaption(f, "Frame9", -1, spanish, "Distance to Sun", "Distancia al Sol");
  SetCaption(f, "Frame8", -1, spanish, "Constellation alpha", "Alfa constelaci\xF3n");
  SetCaption(f, "Frame6", -1, spanish, "Variable period", "Per\xEDodo variable");
  SetCaption(f, "Frame4", -1, spanish, "Variable factor", "Factor variable");
  SetCaption(f, "Frame7", -1, spanish, "Multiple type", "Tipo m\xFAltiple");
  for (int all : {18, 22, 40, 55, 63, 73, 83}) SetCaption(f, "Check1", all, spanish, "ALL", "TODAS");
  for (int first : {15, 19, 60, 70}) {
    SetCaption(f, "Label1", first, spanish, "Small", "Peq");
    SetCaption(f, "Label1", first + 1, spanish, "Medium", "Med");
    SetCaption(f, "Label1", first + 2, spanish, "Large", "Grande");
  }
  SetCaption(f, "Label1", 53, spanish, "Not alpha", "No alfa");
  SetCaption(f, "Label1", 54, spanish, "Alpha", "Alfa");
  SetCaption(f, "Label1", 80, spanish, "Single", "Simple");
  SetCaption(f, "Label1", 81, spanish, "Binary", "Binaria");
  SetCaption(f, "Label1", 82, spanish, "Close binary", "Binaria cercana");
}

void Form11_Load(Event& e) {
  forms::Form& f = *e.form;
  bool spanish = SpanishLanguage();
  f.Get<forms::PictureBox>("Picture2", 2).SetVisible(!spanish);
  f.Get<forms::PictureBox>("Picture2", 3).SetVisible(spanish);
  Button("Command2").SetPicture(Face(0, 6));
  SetCaptions(f, spanish);
  MakeWindowLayered(f.hWnd(), forms::kBlack, 200, uint8_t(win::LWA_ALPHA));
  PlaceTopMost(f);
  // The slots hold what the first page read or what this page stored while it stayed open.
  SelectorLoadSequence(f, kStars, [] {
    for (const Slot& s : Slots())
      Box(s.box).SetValue(ReadsAsNumber(SelectionFlags[kStars][size_t(s.slot)], 0) ? 0 : 1);
  });
}

void Form11_Activate(Event& e) {
  forms::Form& f = *e.form;
  forms::Form& first = forms::GetForm("Form10");
  if (first.Get<forms::CheckBox>("Check1", 40).Value() == 0)
    for (const char* frame : kCriteriaFrames) f.Get<forms::Frame>(frame).SetEnabled(false);
  bool anyKind = false;
  for (int k = 30; k <= 34; ++k) anyKind |= first.Get<forms::CheckBox>("Check1", k).Value() == 1;
  if (!anyKind)
    for (const char* frame : {"Frame6", "Frame4"}) f.Get<forms::Frame>(frame).SetEnabled(false);
  Button("Command6").SetPicture(Face(20, 20));
  for (const char* b : {"Command4", "Command5", "Command6"}) Button(b).SetVisible(true);
  SelectorActivateRule(f);
  forms::TextBox& search = f.Get<forms::TextBox>("Text1");
  if (search.CanFocus()) forms::SetFocus(search);
}

void Check1_Click(Event& e) {
  if (e.index == 40)
    ApplyPaneAllRule(kStarConstellations);
  else
    ApplyCheckGroupRules(*e.form, kGroups, e.index);  // the hidden boxes 50 to 52 belong to none
}

void Command6_Click(Event& e) {
  PlayClickSound();
  std::string line = ConstellationLine(ListBox(kStarConstellations).text);
  // A constellation is stored only while the list box shows one.
  bool chosen = Box(40).Value() == 0 && ShowsRecord(line);
  for (const Slot& s : Slots()) SelectionFlags[kStars][size_t(s.slot)] = Box(s.box).Value() == 0 ? "0" : "1";
  if (!chosen) SelectionFlags[kStars][90] = "1";
  if (chosen) {
    try {
      forms::WriteLines(BasePath + PaneInfo(kStarConstellations).chosenFile, {line});
    } catch (const forms::FormError& error) {
      forms::ReportRuntimeError(error.number, error.description);
      return;
    }
    AcceptedChoice[kStarConstellations] = line;
    AcceptedChoiceSet[kStarConstellations] = -1;
  }
  ReturnToPage(*e.form, forms::GetForm("Form10"), "Timer2");
}

void Command2_Click(Event& e) {
  PlayClickSound();
  ReturnToPage(*e.form, forms::GetForm("Form10"), "Timer2");
}

}  // namespace

void DefineStarSelectorPage2() {
  forms::Form& f = forms::DefineForm("Form11", DesignForm11);
  f.On("Form11", EventKind::Load, Form11_Load);
  f.On("Form11", EventKind::Activate, Form11_Activate);
  f.On("Check1", EventKind::Click, Check1_Click);
  f.On("Command6", EventKind::Click, Command6_Click);
  f.On("Command2", EventKind::Click, Command2_Click);
  f.On("Command3", EventKind::Click, [](Event&) { FindInNameList(kStarConstellations); });
  f.On("Text1", EventKind::Change, [](Event&) { SearchTextChanged(kStarConstellations); });
  f.On("Command5", EventKind::Click, [](Event&) { StepNameListWindow(kStarConstellations, Paging::Previous); });
  f.On("Command4", EventKind::Click, [](Event&) { StepNameListWindow(kStarConstellations, Paging::Next); });
  f.On("Command2", EventKind::MouseMove, [](Event&) {
    SetButtonPicture(Button("Command2"), Face(1, 7));
    SetButtonPicture(Button("Command6"), Face(20, 20));
  });
  f.On("Command6", EventKind::MouseMove, [](Event&) { SetButtonPicture(Button("Command6"), Face(21, 21)); });
  for (const char* background : {"Form11", "Frame1", "Picture14"})
    f.On(background, EventKind::MouseMove, [](Event&) {
      SetButtonPicture(Button("Command2"), Face(0, 6));
      SetButtonPicture(Button("Command6"), Face(20, 20));
    });
  f.On("Frame2", EventKind::MouseMove, [](Event& e) {
    forms::CheckBox& all = e.form->Get<forms::CheckBox>("Check1", 40);
    if (all.CanFocus()) forms::SetFocus(all);
  });
  f.On("Timer2", EventKind::Timer, [](Event& e) { CursorTrap(*e.form); });
}

void DefineStarSelectorPages() {
  DefineNameListHolders();
  DefineStarSelectorPage1();
  DefineStarSelectorPage2();
}
