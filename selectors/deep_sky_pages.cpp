// The deep-sky selector pages from one table: the frames, member boxes, labels and ALL boxes
// of each catalogue's groups, the captions of both languages, and the handlers they share.
#include <string>
#include <vector>

#include "menu/menu.h"
#include "menu/page_design.h"
#include "menu/state.h"
#include "selectors/check_groups.h"
#include "selectors/deep_sky_selectors.h"
#include "selectors/page_parts.h"
#include "selectors/selectors.h"

namespace {

using forms::Event;
using forms::EventKind;

struct Caption {
  const char* english;
  const char* spanish;
};

struct Member {
  int index;
  float left;
  Caption label;
};

// A criteria group: its frame in the panel, its members in one row and the ALL box at the end.
struct Group {
  const char* frame;
  float left, top, width;
  Caption caption;
  float rowTop;
  std::vector<Member> members;
  int all;
  float allLeft, allWidth;
};

struct DeepSkyPage {
  const char* form;
  Catalogue catalogue;
  NamePane names, constellations;
  Caption all;  // every ALL box's caption
  std::vector<Group> groups;
};

constexpr Caption kSmall{"Small", "Peq"}, kMedium{"Medium", "Med"}, kLarge{"Large", "Grande"};

std::vector<Member> Classes(float a, float b, float c, int first) {
  return {{first, a, kSmall}, {first + 1, b, kMedium}, {first + 2, c, kLarge}};
}

const std::vector<DeepSkyPage>& Pages() {
  static const std::vector<DeepSkyPage> pages = {
      {"Form30",
       kNebulae,
       kNebulaNames,
       kNebulaConstellations,
       {"ALL", "TODAS"},
       {{"Frame2", 840, 3840, 9960, {"Type", "Tipo"}, 300,
         {{1, 195, {"Emissive", "Emisiva"}},
          {2, 1917, {"Reflective", "Reflectiva"}},
          {3, 3639, {"Reflective-emissive", "Reflecto-emisiva"}},
          {4, 5361, {"Planetary", "Planetaria"}},
          {5, 7083, {"Supernova remnant", "Restos de Supernova"}}},
         6, 8820, 1050},
        {"Frame6", 840, 5760, 4710, {"Distance to Sun", "Distancia al Sol"}, 315, Classes(135, 1260, 2385, 20), 23,
         3510, 1095},
        {"Frame11", 6075, 5760, 4725, {"Size", "Tama\xF1o"}, 315, Classes(165, 1275, 2385, 30), 33, 3495, 1125}}},
      {"Form40",
       kClusters,
       kClusterNames,
       kClusterConstellations,
       {"ALL", "TODOS"},
       {{"Frame2", 840, 3840, 4710, {"Type", "Tipo"}, 300,
         {{1, 195, {"Open", "Abierto"}}, {2, 1807, {"Globular", "Globular"}}}, 3, 3420, 1050},
        {"Frame7", 6075, 3840, 4710, {"Number of stars", "N\xFAmero de estrellas"}, 300, Classes(150, 1245, 2340, 70),
         73, 3465, 1050},
        {"Frame6", 840, 5760, 4710, {"Distance to Sun", "Distancia al Sol"}, 315, Classes(135, 1260, 2385, 20), 23,
         3510, 1095},
        {"Frame11", 6075, 5760, 4710, {"Size", "Tama\xF1o"}, 315, Classes(165, 1275, 2385, 30), 33, 3495, 1125}}},
      {"Form50",
       kGalaxies,
       kGalaxyNames,
       kGalaxyConstellations,
       {"ALL", "TODAS"},
       {{"Frame2", 840, 3840, 4710, {"Type", "Tipo"}, 300,
         {{1, 195, {"Irregular", "Irregular"}}, {2, 1807, {"Spiral", "Espiral"}}}, 3, 3420, 1050},
        {"Frame6", 840, 5760, 4710, {"Distance to Sun", "Distancia al Sol"}, 315, Classes(135, 1260, 2385, 20), 23,
         3510, 1095},
        {"Frame11", 6075, 5760, 4710, {"Size", "Tama\xF1o"}, 315, Classes(165, 1275, 2385, 30), 33, 3495, 1125}}},
  };
  return pages;
}

// The panes' frames and their captions, the same on every page.
struct PaneFrame {
  const char* frame;
  float top;
  Caption caption;
};
constexpr PaneFrame kNamePane{"Frame3", 810, {"Name", "Nombre"}};
constexpr PaneFrame kNameSearch{"Frame4", 810, {"Search name", "Buscar nombre"}};
constexpr PaneFrame kConstellationPane{"Frame12", 2280, {"Constellation", "Constelaci\xF3n"}};
constexpr PaneFrame kConstellationSearch{"Frame5", 2280, {"Search constellation", "Buscar constelaci\xF3n"}};

const DeepSkyPage& PageOf(const forms::Form& form) {
  for (const DeepSkyPage& p : Pages())
    if (form.Name() == p.form) return p;
  return Pages().front();
}

std::vector<CheckGroup> GroupsOf(const DeepSkyPage& page) {
  std::vector<CheckGroup> groups;
  for (const Group& g : page.groups) {
    CheckGroup c{{}, g.all};
    for (const Member& m : g.members) c.members.push_back(m.index);
    groups.push_back(c);
  }
  return groups;
}

forms::CommandButton& Button(forms::Form& f, const char* name) { return f.Get<forms::CommandButton>(name); }
const forms::Picture& Face(forms::Form& f, int spanish, int english) {
  return f.Get<forms::PictureBox>("Picture1", SpanishLanguage() ? spanish : english).GetPicture();
}
// Command4 accepts, Command3 cancels; the accept's face is set first.
void SetFaces(forms::Form& f, bool acceptLit, bool cancelLit) {
  SetButtonPicture(Button(f, "Command4"), acceptLit ? Face(f, 1, 7) : Face(f, 0, 6));
  SetButtonPicture(Button(f, "Command3"), cancelLit ? Face(f, 2, 5) : Face(f, 3, 4));
}

// ---- Design ----

void Design(forms::Form& f, const DeepSkyPage& page) {
  const char* folder = page.form;
  DesignPage(f, 12000, 9000, SelectorPageCaption());
  // A selector program's window, untitled, is known by the system's icon.
  if (SelectorRunsIn == SelectorHost::SelectorProgram) f.icon = forms::ResourcePicture("", "icon.png");
  auto& panel = AddSelectorPanel(f, folder);
  panel.DesignVisible(false);  // shown by Activate

  auto& name = AddPageFrame(f, kNamePane.frame, 840, kNamePane.top, 6360, 1300, kNamePane.caption.spanish, &panel);
  AddListPane(f, name, "Combo1", "Command5", "Command6");
  AddAllBox(f, name, 40, 5145, 225, page.all.spanish).height = 1000;
  // The search frames bear their short design title until Load.
  AddSearchPane(f, AddPageFrame(f, kNameSearch.frame, 7635, kNameSearch.top, 3165, 1300, "Buscar", &panel), "Text1",
                "Command1");
  auto& sky = AddPageFrame(f, kConstellationPane.frame, 840, kConstellationPane.top, 6360, 1300,
                           kConstellationPane.caption.spanish, &panel);
  AddListPane(f, sky, "Combo2", "Command7", "Command8");
  AddAllBox(f, sky, 90, 5145, 225, page.all.spanish).height = 1000;
  AddSearchPane(f, AddPageFrame(f, kConstellationSearch.frame, 7635, kConstellationSearch.top, 3165, 1300, "Buscar", &panel),
                "Text2", "Command2");

  for (const Group& g : page.groups) {
    auto& frame = AddPageFrame(f, g.frame, g.left, g.top, g.width, 1700, g.caption.spanish, &panel);
    for (const Member& m : g.members) {
      AddMemberBox(f, frame, m.index, m.left, m.label.spanish);
      f.Find("Check1", m.index)->top = g.rowTop;
      f.Find("Label1", m.index)->top = g.rowTop + 1050;
    }
    auto& all = AddAllBox(f, frame, g.all, g.allLeft, g.rowTop, page.all.spanish);
    all.width = g.allWidth;
    all.height = 1000;
    // Never shown or changed; the type group's is Label1(6) on every page.
    auto& dash = f.Add<forms::Label>("Label1", std::string(g.frame) == "Frame2" ? 6 : g.all, &frame);
    dash.caption = "-";
    dash.DesignVisible(false);
  }

  AddPictureButton(f, "Command3", 3285, 8085, 2325, 615);
  AddPictureButton(f, "Command4", 6390, 8085, 2325, 615);
  for (int i = 0; i <= 7; ++i) AddStorePicture(f, folder, i);
  for (int i : {20, 21}) AddEmptyStorePicture(f, i);
  for (int i : {0, 1}) {
    auto& empty = f.Add<forms::PictureBox>("Picture2", i, &panel);
    empty.backColor = forms::kBlack;
    empty.DesignVisible(false);
  }
  f.Add<forms::Timer>("Timer2").interval = 1;
}

// ---- Handlers ----

void SetCaptions(forms::Form& f, const DeepSkyPage& page, bool spanish) {
  auto set = [&](const char* control, int index, const Caption& c) {
    SetCaption(f, control, index, spanish, c.english, c.spanish);
  };
  for (const PaneFrame* p : {&kNamePane, &kNameSearch, &kConstellationPane, &kConstellationSearch})
    set(p->frame, -1, p->caption);
  for (const Group& g : page.groups) set(g.frame, -1, g.caption);
  set("Check1", 40, page.all);
  set("Check1", 90, page.all);
  for (const Group& g : page.groups) set("Check1", g.all, page.all);
  for (const Group& g : page.groups)
    for (const Member& m : g.members) set("Label1", m.index, m.label);
}

void Check1_Click(Event& e) {
  const DeepSkyPage& page = PageOf(*e.form);
  if (e.index == 40)
    ApplyPaneAllRule(page.names);
  else if (e.index == 90)
    ApplyPaneAllRule(page.constellations);
  else
    ApplyCheckGroupRules(*e.form, GroupsOf(page), e.index);
}

}  // namespace

void DeepSkyPage_Load(Event& e) {
  forms::Form& f = *e.form;
  const DeepSkyPage& page = PageOf(f);
  bool spanish = SpanishLanguage();
  f.Get<forms::PictureBox>("Picture2", 2).SetVisible(!spanish);
  f.Get<forms::PictureBox>("Picture2", 3).SetVisible(spanish);
  Button(f, "Command4").SetPicture(Face(f, 0, 6));
  Button(f, "Command3").SetPicture(Face(f, 3, 4));
  SetCaptions(f, page, spanish);
  MakeWindowLayered(f.hWnd(), forms::kBlack, 200, uint8_t(win::LWA_ALPHA));
  PlaceTopMost(f);
  SelectorLoadSequence(f, page.catalogue);
}

void DeepSkyPage_Activate(Event& e) {
  forms::Form& f = *e.form;
  f.Get<forms::PictureBox>("Picture14").SetVisible(true);
  for (const char* b : {"Command3", "Command4", "Command5", "Command6", "Command7", "Command8"})
    Button(f, b).SetVisible(true);
  SelectorActivateRule(f);
  // A selector program's start form is shown before the focus goes in.
  f.SetVisible(true);
  forms::TextBox& search = f.Get<forms::TextBox>("Text1");
  if (search.CanFocus()) forms::SetFocus(search);
}

void DefineDeepSkySelectorPages(const char* only) {
  DefineNameListHolders();
  for (const DeepSkyPage& page : Pages()) {
    if (only && std::string(only) != page.form) continue;
    const DeepSkyPage* p = &page;
    forms::Form& f = forms::DefineForm(page.form, [p](forms::Form& form) { Design(form, *p); });
    NamePane names = page.names, constellations = page.constellations;
    f.On(page.form, EventKind::Load, DeepSkyPage_Load);
    f.On(page.form, EventKind::Activate, DeepSkyPage_Activate);
    f.On("Check1", EventKind::Click, Check1_Click);
    f.On("Command4", EventKind::Click, [p](Event& e) { SelectorAcceptSequence(*e.form, p->catalogue); });
    f.On("Command3", EventKind::Click, [](Event& e) { SelectorCancel(*e.form); });
    f.On("Command1", EventKind::Click, [names](Event&) { FindInNameList(names); });
    f.On("Text1", EventKind::Change, [names](Event&) { SearchTextChanged(names); });
    f.On("Command2", EventKind::Click, [constellations](Event&) { FindInNameList(constellations); });
    f.On("Text2", EventKind::Change, [constellations](Event&) { SearchTextChanged(constellations); });
    f.On("Command5", EventKind::Click, [names](Event&) { StepNameListWindow(names, Paging::Previous); });
    f.On("Command6", EventKind::Click, [names](Event&) { StepNameListWindow(names, Paging::Next); });
    f.On("Command7", EventKind::Click,
         [constellations](Event&) { StepNameListWindow(constellations, Paging::Previous); });
    f.On("Command8", EventKind::Click, [constellations](Event&) { StepNameListWindow(constellations, Paging::Next); });
    f.On("Command4", EventKind::MouseMove, [](Event& e) { SetFaces(*e.form, true, false); });
    f.On("Command3", EventKind::MouseMove, [](Event& e) { SetFaces(*e.form, false, true); });
    for (const char* background : {page.form, "Frame1", "Picture14"})
      f.On(background, EventKind::MouseMove, [](Event& e) { SetFaces(*e.form, false, false); });
    f.On("Frame3", EventKind::MouseMove, [](Event& e) {
      forms::CheckBox& all = e.form->Get<forms::CheckBox>("Check1", 40);
      if (all.CanFocus()) forms::SetFocus(all);
    });
    f.On("Timer2", EventKind::Timer, [](Event& e) { CursorTrap(*e.form); });
  }
}
