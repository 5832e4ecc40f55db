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

// A frame of two options, the first above the second, and its drawing at the right.
void DesignPairFrame(forms::Form& f, forms::Control& body, const char* frame, float left, float top,
                     const char* caption, const char* first, const char* second, const char* drawing) {
  auto& box = AddPageFrame(f, frame, left, top, 2085, 1635, caption, &body);
  AddOption(f, box, first, 300, 450, 900, "On");
  AddOption(f, box, second, 300, 960, 900, "Off");
  AddFrameDrawing(f, box, kFolder, drawing, 1290, 560);
}

void DesignSliderFrame(forms::Form& f, forms::Control& body, const char* frame, float top, const char* caption,
                       const char* slider, const char* minLabel, const char* maxLabel) {
  auto& box = AddPageFrame(f, frame, 1669, top, 2800, 1635, caption, &body);
  AddSettingsSlider(f, box, slider, 300, 480, 2200, 5, minLabel, maxLabel);
}

void DesignForm3b(forms::Form& f) {
  DesignPage(f, 12000, 9000, PagesCaption());
  forms::Frame& body = AddConfigurationBody(f, kFolder, 173, 0, {4170, 158, 4170, 158});
  DesignSliderFrame(f, body, "Frame14", 1080, "Luz ambiental", "Slider1", "Label14", "Label15");
  DesignPairFrame(f, body, "Frame3", 5315, 1080, "Destello de lente", "Option4", "Option3", "Picture3");
  DesignPairFrame(f, body, "Frame1", 8247, 1080, "Luces nocturnas", "Option1", "Option2", "Picture4");
  DesignSliderFrame(f, body, "Frame15", 3000, "Velocidad fotogramas", "Slider2", "Label17", "Label16");
  DesignPairFrame(f, body, "Frame4", 5315, 3000, "Part\xED" "culas solares", "Option5", "Option6", "Picture5");
  DesignPairFrame(f, body, "Frame6", 8247, 3000, "Sombras", "Option10", "Option9", "Picture6");
  // Shown only: the frame and its options are disabled.
  f.Get<forms::Frame>("Frame6").DesignEnabled(false);
  for (const char* o : {"Option10", "Option9"}) f.Get<forms::OptionButton>(o).DesignEnabled(false);

  auto& atmosphere = AddPageFrame(f, "Frame10", 1669, 4920, 2800, 1635, "Atm\xF3sfera solar", &body);
  AddOption(f, atmosphere, "Option22", 300, 960, 750, "Min");
  AddOption(f, atmosphere, "Option20", 1100, 960, 750, "Med");
  AddOption(f, atmosphere, "Option21", 1900, 960, 750, "Max");
  AddFrameDrawing(f, atmosphere, kFolder, "Picture7", 1160, 360);
  DesignPairFrame(f, body, "Frame5", 5315, 4920, "Filtro solar", "Option8", "Option7", "Picture8");
  auto& effects = AddPageFrame(f, "Frame13", 8247, 4920, 2085, 1635, "Efectos DX", &body);
  AddOption(f, effects, "Option30", 300, 380, 900, "Max");
  AddOption(f, effects, "Option11", 300, 780, 900, "Med");
  AddOption(f, effects, "Option31", 300, 1180, 900, "Min");
  AddFrameDrawing(f, effects, kFolder, "Picture9", 1290, 560);
  DesignPairFrame(f, body, "Frame12", 5315, 6840, "Letras TV", "Option26", "Option25", "Picture10");
  auto& language = AddPageFrame(f, "Frame11", 8247, 6840, 2085, 1635, "Idioma", &body);
  AddOption(f, language, "Option23", 300, 450, 1200, "Ingl\xE9s");
  AddOption(f, language, "Option24", 300, 960, 1200, "Espa\xF1ol");
  // Each language's flag beside it.
  AddFrameDrawing(f, language, kFolder, "Picture12", 1530, 487);
  AddFrameDrawing(f, language, kFolder, "Picture11", 1530, 997);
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
  SetLanguageTexts(f, PagesInSpanish());
  ShowLayeredTopMost(f);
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
  f.On("Timer1", EventKind::Timer, [](Event& ev) { CursorTrap(*ev.form); });
}

void DefineConfigurationPages() {
  DefineConfigurationPage1();
  DefineConfigurationPage2();
}
