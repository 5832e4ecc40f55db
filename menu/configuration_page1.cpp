// Form3, the first configuration page: the display settings (shown as they stand over the
// running simulator, changed in the launcher before it starts), the catalogues, their amounts,
// the asteroids and the music; the arrow to the second page, Accept, which writes the settings,
// and Cancel.
#include <string>
#include <vector>

#include "menu/configuration_parts.h"
#include "menu/menu.h"
#include "menu/page_design.h"
#include "menu/state.h"
#include "platform/os/log.h"

namespace {

using forms::Event;
using forms::EventKind;

constexpr const char* kFolder = "Form3";
constexpr const char* kAspectFile = "config\\dspasp.sol";
constexpr const char* kDisplayModeFile = "config\\dspmod.sol";

forms::Form& Form3() { return forms::GetForm("Form3"); }

// Faces in the store Picture1(i): Cancel and Accept light alone, the arrow lights itself.
const std::vector<HoverButton> kButtons = {{"Command1", 4, 5, 0, 1, true},
                                           {"Command2", 6, 7, 2, 3, true},
                                           {"Command6", 20, 21, 20, 21, false}};

// ---- Design ----

void DesignResolutionFrame(forms::Form& f, forms::Control& body) {
  auto& frame = AddPageFrame(f, "Frame1", 4000, 885, 4000, 2925, "Resoluci\xF3n", &body);
  const struct {
    const char* option;
    float left, top;
  } places[] = {{kDesktopResolution, 150, 360}, {"Option5", 150, 756},   {"Option4", 150, 1152},
                {"Option3", 150, 1548},         {"Option1", 150, 1944},  {"Option2", 150, 2340},
                {"Option22", 2100, 756},        {"Option23", 2100, 1152}, {"Option24", 2100, 1548},
                {"Option25", 2100, 1944}};
  // Changed only before the simulator starts.
  bool changeable = !PagesOverSimulator();
  for (const auto& p : places) {
    const ResolutionChoice& r = *ResolutionOfOption(p.option);
    float width = p.left > 1000 ? 1850 : p.option == std::string(kDesktopResolution) ? 3750 : 1900;
    AddOption(f, frame, p.option, p.left, p.top, width, r.caption).DesignEnabled(changeable);
  }
  f.Get<forms::OptionButton>("Option2").DesignValue(true);
  f.Get<forms::OptionButton>("Option2").foreColor = kChosenOption;
  auto& windowed = f.Add<forms::CheckBox>("Check1", -1, &frame);
  Place(windowed, 2100, 2350, 1850, 375);
  windowed.backColor = forms::kBlack;
  windowed.foreColor = kLightBlue;
  windowed.font.size = 9.75f;
  windowed.caption = "Modo ventana";
  windowed.DesignEnabled(changeable);
}

// An on/off frame: On above Off, and its drawing at the right.
void DesignSwitchFrame(forms::Form& f, forms::Control& body, const char* frame, float left, float top,
                       const char* caption, const char* on, const char* off, float optionLeft, float onTop,
                       float offTop, const char* drawing) {
  auto& box = AddPageFrame(f, frame, left, top, 2000, 1635, caption, &body);
  AddOption(f, box, on, optionLeft, onTop, 900, "On");
  AddOption(f, box, off, optionLeft, offTop, 900, "Off");
  AddFrameDrawing(f, box, kFolder, drawing, 1290, 560);
}

// A catalogue with its amount: On above Off, the amount's caption and slider.
void DesignAmountFrame(forms::Form& f, forms::Control& body, const char* frame, float top, const char* caption,
                       const char* on, const char* off, float optionLeft, float onTop, float offTop,
                       const char* label, float labelLeft, const char* slider, float sliderLeft, float sliderTop,
                       const char* minLabel, const char* maxLabel, const char* drawing) {
  auto& box = AddPageFrame(f, frame, 4000, top, 4000, 1635, caption, &body);
  AddOption(f, box, on, optionLeft, onTop, 720, "On");
  AddOption(f, box, off, optionLeft, offTop, 720, "Off");
  AddPageLabel(f, box, label, labelLeft, 360, 1700, "Cantidad");
  AddSettingsSlider(f, box, slider, sliderLeft, sliderTop, 1965, 1, {minLabel, maxLabel});
  AddFrameDrawing(f, box, kFolder, drawing, 1260, 600);
}

void DesignForm3(forms::Form& f) {
  DesignPage(f, 12000, 9000, PagesCaption());
  forms::Frame& body = AddConfigurationBody(f, kFolder, 165, 180, true, 10440, {4170, 158, 4200, 180});

  auto& objects = AddPageFrame(f, "Frame4", 1405, 885, 2000, 2925, "Calidad objetos", &body);
  AddOption(f, objects, "Option29", 450, 630, 1000, "Extra");
  AddOption(f, objects, "Option6", 450, 1125, 1000, "Alta");
  AddOption(f, objects, "Option28", 450, 1620, 1000, "Media");
  AddOption(f, objects, "Option7", 450, 2115, 1000, "Baja");
  AddFrameDrawing(f, objects, kFolder, "Picture3", 1380, 2250);
  DesignResolutionFrame(f, body);
  auto& textures = AddPageFrame(f, "Frame3", 8595, 885, 2000, 2925, "Calidad texturas", &body);
  AddOption(f, textures, "Option10", 450, 810, 1000, "Alta");
  AddOption(f, textures, "Option27", 450, 1215, 1000, "Media");
  AddOption(f, textures, "Option9", 450, 1620, 1000, "Baja");
  AddFrameDrawing(f, textures, kFolder, "Picture4", 1380, 2250);
  // The high qualities are never chosen here; the low and medium ones only before the start.
  for (const char* o : {"Option29", "Option6", "Option10"}) f.Get<forms::OptionButton>(o).DesignEnabled(false);
  for (const char* o : {"Option28", "Option7", "Option27", "Option9"})
    f.Get<forms::OptionButton>(o).DesignEnabled(!PagesOverSimulator());
  f.Get<forms::OptionButton>("Option29").DesignValue(true);
  f.Get<forms::OptionButton>("Option27").DesignValue(true);

  DesignSwitchFrame(f, body, "Frame9", 1405, 4125, "Asteroides", "Option19", "Option18", 195, 420, 930, "Picture5");
  DesignAmountFrame(f, body, "Frame5", 4125, "N\xE9" "bulas", "Option11", "Option8", 525, 405, 960, "Label9", 2025,
                    "Slider3", 1770, 690, "Label10", "Label11", "Picture6");
  DesignSwitchFrame(f, body, "Frame10", 8595, 4125, "Galaxias fondo", "Option20", "Option21", 315, 390, 885,
                    "Picture7");
  DesignSwitchFrame(f, body, "Frame7", 1405, 5850, "Galaxias", "Option15", "Option14", 195, 390, 885, "Picture8");
  DesignAmountFrame(f, body, "Frame6", 5850, "C\xFAmulos", "Option13", "Option12", 510, 480, 975, "Label12", 2055,
                    "Slider4", 1800, 720, "Label13", "Label14", "Picture9");
  DesignSwitchFrame(f, body, "Frame8", 8595, 5850, "M\xFAsica", "Option17", "Option16", 315, 435, 930, "Picture10");
  for (const char* o : {"Option11", "Option12", "Option15", "Option18", "Option17", "Option20"})
    f.Get<forms::OptionButton>(o).DesignValue(true);
  // Its group is off as designed.
  f.Get<forms::Slider>("Slider4").DesignEnabled(false);

  AddPictureButton(f, "Command1", 3480, 7980, 2325, 750, &body).DesignVisible(true);
  AddPictureButton(f, "Command2", 6195, 7980, 2325, 750, &body).DesignVisible(true);
  for (int i = 0; i <= 7; ++i) AddStorePicture(f, kFolder, i);
}

// ---- Handlers ----

const forms::Picture& Store(int index) { return Form3().Get<forms::PictureBox>("Picture1", index).GetPicture(); }

// The texts, title and tool tips of the language.
void SetLanguageTexts(forms::Form& f, bool spanish) {
  ShowTitle(f, spanish);
  const struct {
    const char* control;
    const char *english, *spanish;
  } texts[] = {{"Frame1", "Resolution", "Resoluci\xF3n"},
               {"Frame4", "Object quality", "Calidad objetos"},
               {"Frame3", "Texture quality", "Calidad texturas"},
               {"Frame5", "Nebulae", "N\xE9" "bulas"},
               {"Frame6", "Clusters", "C\xFAmulos"},
               {"Frame7", "Galaxies", "Galaxias"},
               {"Frame8", "Music", "M\xFAsica"},
               {"Frame9", "Asteroids", "Asteroides"},
               {"Frame10", "Far galaxies", "Galaxias fondo"},
               {"Option6", "Hi", "Alta"},
               {"Option10", "Hi", "Alta"},
               {"Option28", "Medium", "Media"},
               {"Option27", "Medium", "Media"},
               {"Option7", "Low", "Baja"},
               {"Option9", "Low", "Baja"},
               {"Label9", "Amount", "Cantidad"},
               {"Label12", "Amount", "Cantidad"},
               {"Check1", "Windowed mode", "Modo ventana"},
               {kDesktopResolution, "Use Desktop resolution", "Usar resoluci\xF3n de Escritorio"}};
  for (const auto& t : texts) SetText(f, t.control, spanish, t.english, t.spanish);
  // Over the simulator they tell why the display settings are locked.
  if (!PagesOverSimulator()) return;
  for (const char* frame : {"Frame1", "Frame3", "Frame4"})
    f.Find(frame)->toolTipText = spanish ? "Por favor cambie estas opciones antes de iniciar el programa."
                                         : "Please change these options before starting the program.";
}

void Option_Click(Event& e) {
  auto& option = static_cast<forms::OptionButton&>(*e.control);
  ShowSelectedOption(option);
  const std::string& name = option.Name();
  if (name == "Option11" || name == "Option8") e.form->Get<forms::Slider>("Slider3").SetEnabled(name == "Option11");
  if (name == "Option13" || name == "Option12") e.form->Get<forms::Slider>("Slider4").SetEnabled(name == "Option13");
}

// Record 1 and the aspect select the resolution shown. A pair that names none of the page's
// modes lights none of them, so that Accept keeps the mode these pages cannot change.
void SelectResolution(forms::Form& f) {
  if (const char* option = ResolutionOption(ConfigLines[1], AspectToken)) {
    SelectOption(f, option);
    return;
  }
  for (const ResolutionChoice& r : ResolutionChoices()) {
    auto& o = f.Get<forms::OptionButton>(r.option);
    o.SetValue(false);
    o.foreColor = kLightBlue;
  }
}

// The resolution lit, or null.
const ResolutionChoice* ShownResolution(forms::Form& f) {
  forms::OptionButton* selected = SelectedOption(f, "Frame1");
  return selected ? ResolutionOfOption(selected->Name()) : nullptr;
}

// The page arrow: the page's choices into the records; a fixed resolution also into record 1
// and, for the modes of two aspects, into AspectToken. The launcher, where the desktop's size
// can be chosen, hands that on as well. No file is written.
void Command6_Click(Event&) {
  PlayClickSound();
  forms::Form& f = Form3();
  const ResolutionChoice* shown = ShownResolution(f);
  bool desktop = shown && shown->option == std::string(kDesktopResolution);
  if (shown && (!desktop || !PagesOverSimulator())) {
    ConfigLines[1] = shown->width;
    if (desktop || ConfigLines[1] == "1280" || ConfigLines[1] == "1600") AspectToken = shown->aspect;
  }
  StoreRecords(f);
  // The page stays loaded (with its trap on over the simulator): page 2 covers the same
  // rectangle.
  f.Hide();
  forms::GetForm("Form3b").Show();
}

void Command2_Click(Event&) {
  PlayClickSound();
  if (!WriteConfigurationFiles()) return;  // the page stays open
  if (ConfigPagesRunIn == ConfigurationHost::ConfigProgram) DialogLeaveSequence(LeaveStep::TaskBar);
  ReturnToPage(Form3(), forms::GetForm("Form1"), ReturnTrapTimer());
}

void Command1_Click(Event&) {
  if (ConfigPagesRunIn == ConfigurationHost::ConfigProgram) DialogLeaveSequence();
  PlayClickSound();
  ReturnToPage(Form3(), forms::GetForm("Form1"), ReturnTrapTimer());
}

// The first line of the file, or `otherwise` when it cannot be read (logged): each file is read
// on its own, so a missing one takes nothing else with it.
std::string FirstLineOr(const char* file, std::string otherwise) {
  try {
    return forms::ReadFirstLine(BasePath + file);
  } catch (const forms::FormError& error) {
    plat::Log(std::string("configuration: ") + file + " not read (" + error.description + ")");
    return otherwise;
  }
}

}  // namespace

void Form3_Load(Event& e) {
  forms::Form& f = *e.form;
  bool spanish = PagesInSpanish();
  SetLanguageTexts(f, spanish);
  // The other hosts read the display mode at their start; the launcher reads it for this box.
  std::string displayMode = DisplayModeToken;
  if (PagesOverSimulator())
    ShowLayeredTopMost(f);
  else
    displayMode = FirstLineOr(kDisplayModeFile, "");
  // A missing or empty file keeps the aspect an earlier load read.
  AspectToken = FirstLineOr(kAspectFile, AspectToken);
  f.Get<forms::CommandButton>("Command1").SetPicture(Store(spanish ? 0 : 4));
  f.Get<forms::CommandButton>("Command2").SetPicture(Store(spanish ? 2 : 6));
  f.Get<forms::CommandButton>("Command6").SetPicture(Store(20));
  f.Get<forms::CheckBox>("Check1").SetValue(displayMode == "fscr" ? 0 : 1);
}

void Form3_Activate(Event& e) {
  forms::Form& f = *e.form;
  SelectResolution(f);
  SelectFromRecords(f);
  f.Get<forms::Slider>("Slider3").SetEnabled(f.Get<forms::OptionButton>("Option11").Value());
  f.Get<forms::Slider>("Slider4").SetEnabled(f.Get<forms::OptionButton>("Option13").Value());
  SetLanguageTexts(f, PagesInSpanish());
  // The configuration program's start form shows itself once it is set.
  f.SetVisible(true);
}

void DefineConfigurationPage1() {
  forms::Form& f = forms::DefineForm("Form3", DesignForm3);
  f.On("Form3", EventKind::Load, Form3_Load);
  f.On("Form3", EventKind::Activate, Form3_Activate);
  for (const OptionGroup& g : ConfigurationGroups())
    if (g.form == std::string("Form3"))
      for (const OptionToken& t : g.options) f.On(t.option, EventKind::Click, Option_Click);
  for (const ResolutionChoice& r : ResolutionChoices()) f.On(r.option, EventKind::Click, Option_Click);
  f.On("Command6", EventKind::Click, Command6_Click);
  f.On("Command2", EventKind::Click, Command2_Click);
  f.On("Command1", EventKind::Click, Command1_Click);
  DefineHoverRule(f, kButtons, {"Form3", "Frame2", "Picture14"}, PagesInSpanish);
  if (PagesOverSimulator()) f.On("Timer1", EventKind::Timer, [](Event& ev) { CursorTrap(*ev.form); });
}
