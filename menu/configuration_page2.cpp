// Form3b, the second configuration page: light, frame speed, lens flare, night lights, solar
// particles, shadows (shown only), solar atmosphere and filter, effects, TV fonts and language.
// It keeps its choices in the records only: they reach the file with page 1's Accept.
#include <string>
#include <vector>

#include "menu/configuration_parts.h"
#include "menu/menu.h"
#include "menu/page_design.h"
#include "menu/state.h"

namespace {

using forms::Event;
using forms::EventKind;

constexpr const char* kFolder = "Form3b";

const std::vector<HoverButton> kButtons = {{"Command6", 20, 21, 20, 21, false}};

// ---- Design ----

// A frame of two options, the first above the second, and its drawing at the right (the
// picture file `file` when the control bears another name); on the form when `container` is null.
void DesignPairFrame(forms::Form& f, forms::Control* container, const char* frame, float left, float top,
                     const char* caption, const char* first, const char* second, float optionLeft,
                     const char* drawing, const char* file = nullptr) {
  auto& box = AddPageFrame(f, frame, left, top, 2085, 1635, caption, container);
  AddOption(f, box, first, optionLeft, 465, 800, "On");
  AddOption(f, box, second, optionLeft, 960, 800, "Off");
  AddFrameDrawing(f, box, kFolder, drawing, 1320, 560, file);
}

void DesignSliderFrame(forms::Form& f, forms::Control& body, const char* frame, float top, const char* caption,
                       const char* slider, float left, float sliderTop, SliderLabels labels) {
  auto& box = AddPageFrame(f, frame, 1669, top, 2800, 1635, caption, &body);
  AddSettingsSlider(f, box, slider, left, sliderTop, 2415, 5, labels);
}

void DesignForm3b(forms::Form& f) {
  DesignPage(f, 12000, 9000, PagesCaption());
  // The launcher's page takes page 1's sky when it loads; over the simulator it has its own copy.
  bool ownSky = PagesOverSimulator();
  forms::Frame& body = AddConfigurationBody(f, kFolder, 180, 195, ownSky, 0, {4170, 158, 4200, 180});
  DesignSliderFrame(f, body, "Frame14", 1080, "Luz ambiental", "Slider1", 210, 660, {"Label14", "Label15", 210, 2250, 1200});
  // In the launcher the flags are Picture3 and Picture4, so the drawings of these two frames
  // take other names.
  DesignPairFrame(f, &body, "Frame3", 5315, 1080, "Destello de lente", "Option4", "Option3", 450,
                  ownSky ? "Picture3" : "Picture15", "Picture3");
  DesignPairFrame(f, &body, "Frame1", 8247, 1080, "Luces nocturnas", "Option1", "Option2", 450,
                  ownSky ? "Picture4" : "Picture16", "Picture4");
  DesignSliderFrame(f, body, "Frame15", 3000, "Velocidad fotogramas", "Slider2", 240, 645,
                    {"Label17", "Label16", 240, 2280, 1200});
  DesignPairFrame(f, &body, "Frame4", 5315, 3000, "Part\xED" "culas solares", "Option5", "Option6", 450, "Picture5");

  auto& atmosphere = AddPageFrame(f, "Frame10", 1669, 4920, 2800, 1635, "Atm\xF3sfera solar", &body);
  AddOption(f, atmosphere, "Option22", 240, 960, 750, "Min");
  AddOption(f, atmosphere, "Option20", 1110, 960, 750, "Med");
  AddOption(f, atmosphere, "Option21", 2040, 960, 700, "Max");
  AddFrameDrawing(f, atmosphere, kFolder, "Picture7", 1160, 360);
  auto& effects = AddPageFrame(f, "Frame13", 8247, 4920, 2085, 1635, "Efectos DX", &body);
  AddOption(f, effects, "Option30", 450, 300, 800, "Max");
  AddOption(f, effects, "Option11", 450, 640, 800, "Med");
  AddOption(f, effects, "Option31", 450, 990, 800, "Min");
  AddFrameDrawing(f, effects, kFolder, "Picture9", 1320, 560);
  DesignPairFrame(f, &body, "Frame12", 5315, 6840, "Letras TV", "Option26", "Option25", 450, "Picture10");
  auto& language = AddPageFrame(f, "Frame11", 8247, 6840, 2085, 1635, "Idioma", &body);
  AddOption(f, language, "Option23", 240, 480, 1100, "Ingl\xE9s");
  AddOption(f, language, "Option24", 240, 975, 1100, "Espa\xF1ol");
  // Each language's flag beside it; the launcher names them Picture3 and Picture4.
  AddFrameDrawing(f, language, kFolder, ownSky ? "Picture12" : "Picture3", 1380, 570, "Picture12");
  AddFrameDrawing(f, language, kFolder, ownSky ? "Picture11" : "Picture4", 1380, 1080, "Picture11");

  // The solar filter and the shadows lie on the form itself, over the body.
  DesignPairFrame(f, nullptr, "Frame5", 5315, 4920, "Filtro solar", "Option8", "Option7", 450,
                  "Picture8");
  DesignPairFrame(f, nullptr, "Frame6", 8247, 3000, "Sombras", "Option10", "Option9", 400,
                  "Picture6");
  // Shown only: the frame and its options are disabled.
  f.Get<forms::Frame>("Frame6").DesignEnabled(false);
  for (const char* o : {"Option10", "Option9"}) f.Get<forms::OptionButton>(o).DesignEnabled(false);
  for (const char* o : {"Option21", "Option4", "Option5", "Option8", "Option26", "Option1", "Option9", "Option30",
                        "Option23"})
    f.Get<forms::OptionButton>(o).DesignValue(true);

  // Never shown or enabled: page 2 is left only by its arrow.
  for (auto [name, left] : {std::pair{"Command1", 6705.0f}, {"Command2", 9420.0f}})
    AddPictureButton(f, name, left, 7980, 2325, 750, &body).DesignEnabled(false);
}

// ---- Handlers ----

void SetLanguageTexts(forms::Form& f, bool spanish) {
  ShowTitle(f, spanish);
  const struct {
    const char* control;
    const char *english, *spanish;
  } texts[] = {{"Frame6", "Shadows", "Sombras"},
               {"Frame11", "Language", "Idioma"},
               {"Frame12", "TV fonts", "Letras TV"},
               {"Frame13", "DX Effects", "Efectos DX"},
               {"Option23", "English", "Ingl\xE9s"},
               {"Option24", "Spanish", "Espa\xF1ol"},
               {"Frame14", "Ambiental light", "Luz ambiental"},
               {"Frame15", "Frame speed", "Velocidad fotogramas"},
               {"Frame3", "Lensflare", "Destello de lente"},
               {"Frame1", "Night lights", "Luces nocturnas"},
               {"Frame4", "Solar particles", "Part\xED" "culas solares"},
               {"Frame10", "Solar atmosphere", "Atm\xF3sfera solar"},
               {"Frame5", "Solar filter", "Filtro solar"}};
  for (const auto& t : texts) SetText(f, t.control, spanish, t.english, t.spanish);
}

void Option_Click(Event& e) {
  auto& option = static_cast<forms::OptionButton&>(*e.control);
  ShowSelectedOption(option);
  // The language shows at once; the record changes only when the page is left.
  if (option.Name() == "Option23" || option.Name() == "Option24") SetLanguageTexts(*e.form, option.Name() == "Option24");
}

void Form3b_Load(Event& e) {
  forms::Form& f = *e.form;
  // The launcher's page holds no sky of its own: it shows the one of page 1, loaded behind it.
  if (!PagesOverSimulator())
    f.Get<forms::PictureBox>("Picture14").SetPicture(
        forms::GetForm("Form3").Get<forms::PictureBox>("Picture14").GetPicture());
  SetLanguageTexts(f, PagesInSpanish());
  if (PagesOverSimulator()) ShowLayeredTopMost(f);
  f.Get<forms::CommandButton>("Command6").SetPicture(f.Get<forms::PictureBox>("Picture1", 20).GetPicture());
}

// Back to page 1, whose Activate shows the records as this page left them.
void Command6_Click(Event& e) {
  PlayClickSound();
  StoreRecords(*e.form);
  e.form->Unload();
  forms::GetForm("Form3").Show();
}

}  // namespace

void DefineConfigurationPage2() {
  forms::Form& f = forms::DefineForm("Form3b", DesignForm3b);
  f.On("Form3b", EventKind::Load, Form3b_Load);
  f.On("Form3b", EventKind::Activate, [](Event& e) { SelectFromRecords(*e.form); });
  for (const OptionGroup& g : ConfigurationGroups())
    if (g.form == std::string("Form3b"))
      for (const OptionToken& t : g.options) f.On(t.option, EventKind::Click, Option_Click);
  f.On("Command6", EventKind::Click, Command6_Click);
  DefineHoverRule(f, kButtons, {"Form3b", "Frame2", "Picture14"}, PagesInSpanish);
  if (PagesOverSimulator()) f.On("Timer1", EventKind::Timer, [](Event& ev) { CursorTrap(*ev.form); });
}

void DefineConfigurationPages() {
  DefineConfigurationPage1();
  DefineConfigurationPage2();
}

void DefineLauncherConfigurationPages() {
  ConfigPagesRunIn = ConfigurationHost::Launcher;
  DefineConfigurationPages();
}
