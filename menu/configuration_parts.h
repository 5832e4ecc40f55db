// What the two configuration pages share: their body and controls as designed, the language
// and caption of the program hosting them, and the codec's rules applied to a page's controls.
#pragma once
#include "menu/configuration.h"

// Each page with its design and handlers.
void DefineConfigurationPage1();
void DefineConfigurationPage2();

// ---- Design ----

// The page's body: the borderless Frame2 over the whole form, in it the background Picture14
// at that place holding the arrow Command6 at that left (and Timer1, 1 ms, over the simulator),
// the light-blue border lines, and the English and Spanish titles Picture2(0) and (1) at their
// places. The background shows Form3's star field, or nothing until a Load gives it one.
// Returns Frame2, which the settings frames go into.
struct TitlePlaces {
  float englishLeft, englishTop, spanishLeft, spanishTop;
};
forms::Frame& AddConfigurationBody(forms::Form& form, const char* folder, float skyLeft, float skyTop, bool skyPicture,
                                   float arrowLeft, TitlePlaces titles);
// An option of a frame's group (375 twips high), light blue in MS Sans Serif 9.75.
forms::OptionButton& AddOption(forms::Form& form, forms::Control& frame, const char* name, float left, float top,
                               float width, const char* caption);
// A light-blue label in MS Sans Serif 9.75.
forms::Label& AddPageLabel(forms::Form& form, forms::Control& frame, const char* name, float left, float top,
                           float width, const char* caption, forms::Align align = forms::Align::Left);
// A horizontal slider with its range and design value from the codec, and "Min" and "Max" under
// its ends, or at the labels' own places when given.
struct SliderLabels {
  const char* minName;
  const char* maxName;
  float minLeft = -1, maxLeft = -1, top = -1;
};
forms::Slider& AddSettingsSlider(forms::Form& form, forms::Control& frame, const char* name, float left, float top,
                                 float width, int tickFrequency, SliderLabels labels);
// A drawing of the page's own folder that the page never changes: the picture file of that name,
// or of `file` when the control bears another name.
void AddFrameDrawing(forms::Form& form, forms::Control& frame, const char* folder, const char* name, float left,
                     float top, const char* file = nullptr);

// ---- The host ----

// Record 14 as the pages read it: a number other than 0 is Spanish. The configuration program
// took it as a number at its start; in the menu program a record that is no number (settings
// that could not be read again) gives English, as the main menu does.
bool PagesInSpanish();
// The simulator's title in the menu program and the launcher; no title in the configuration
// program, whose windows must leave it to the simulator's window.
std::string PagesCaption();
// Translucent, top-most and holding the pointer over the running simulator; ordinary windows in
// the launcher, before it starts.
bool PagesOverSimulator();
// The trap timer of the Form1 the pages return to; none in the launcher.
const char* ReturnTrapTimer();
// The language's texts: a caption, or a frame's tool tip.
void SetText(forms::Form& form, const char* control, bool spanish, const char* english, const char* spanishText);
// Shows the language's title picture and hides the other.
void ShowTitle(forms::Form& form, bool spanish);

// ---- The codec on a page's controls ----

// Every option's Click: the option in the chosen colour, the rest of its group light blue.
void ShowSelectedOption(forms::OptionButton& option);
// Selects the option (its Click runs when it was not selected yet) and gives it the chosen colour.
void SelectOption(forms::Form& form, const char* option);
// Activate: each group of the form from its record (a record of none of its tokens leaves the
// group as it is), each slider from its record (one that gives no value inside the slider leaves
// it as it stands).
void SelectFromRecords(forms::Form& form);
// The records of the form's groups from their selected options (a group with none selected
// keeps its record) and of its sliders.
void StoreRecords(forms::Form& form);
// The selected option of a frame's group; null when none is.
forms::OptionButton* SelectedOption(forms::Form& form, const char* frame);
