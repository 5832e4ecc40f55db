/*
 * Builds the body and controls the configuration pages share, adapts them to the hosting program,
 * and carries settings between the controls and ConfigLines. The codec's tables name a form, a
 * record and a frame or slider for each setting, so one set of routines serves each page by
 * matching the form's name. The design helpers must run first, because the later steps find
 * controls by the names given there. SelectFromRecords then brings records into the controls, and
 * StoreRecords takes them back into ConfigLines, in memory only.
 */
#include "menu/configuration_parts.h"

#include "menu/menu.h"
#include "menu/page_design.h"
#include "menu/state.h"

// ---- Design ----

forms::Frame& AddConfigurationBody(forms::Form& form, const char* folder, float skyLeft, float skyTop, bool skyPicture,
                                   float arrowLeft, TitlePlaces titles) {
  auto& body = form.Add<forms::Frame>("Frame2");
  Place(body, 0, 0, 12000, 9000);
  body.bordered = false;
  body.backColor = forms::kBlack;
  // Both pages show page 1's sky.
  forms::PictureBox* sky = nullptr;
  if (skyPicture) {
    sky = &AddPicture(form, "Form3", "Picture14", -1, false, &body);
  } else {
    sky = &form.Add<forms::PictureBox>("Picture14", -1, &body);
    sky->bordered = false;
    sky->backColor = forms::kBlack;
  }
  Place(*sky, skyLeft, skyTop, 11670, 8655);
  // The timer sits inside the sky box, so the box must exist first.
  if (PagesOverSimulator()) form.Add<forms::Timer>("Timer1", -1, sky).interval = 1;
  AddPictureButton(form, "Command6", arrowLeft, 7425, 1215, 1215, sky).DesignVisible(true);
  AddFrameLine(form, "Line1", 105, 113, 11880, 113, &body);
  AddFrameLine(form, "Line2", 105, 8873, 11880, 8873, &body);
  AddFrameLine(form, "Line3", 105, 113, 105, 8873, &body);
  AddFrameLine(form, "Line4", 11880, 113, 11880, 8865, &body);
  // Only the places of the titles are set here; their size stays as AddPicture leaves it.
  auto& english = AddPicture(form, folder, "Picture2", 0, true, &body);
  english.left = titles.englishLeft;
  english.top = titles.englishTop;
  auto& spanish = AddPicture(form, folder, "Picture2", 1, true, &body);
  spanish.left = titles.spanishLeft;
  spanish.top = titles.spanishTop;
  for (int i : {20, 21}) AddStorePicture(form, folder, i);
  return body;
}

// The frame passed as parent makes the group: ShowSelectedOption and SelectedOption both look for
// options by their container.
forms::OptionButton& AddOption(forms::Form& form, forms::Control& frame, const char* name, float left, float top,
                               float width, const char* caption) {
  auto& o = form.Add<forms::OptionButton>(name, -1, &frame);
  Place(o, left, top, width, 375);
  o.backColor = forms::kBlack;
  o.foreColor = kLightBlue;
  o.font = PageFont(9.75f);
  o.caption = caption;
  return o;
}

forms::Label& AddPageLabel(forms::Form& form, forms::Control& frame, const char* name, float left, float top,
                           float width, const char* caption, forms::Align align) {
  auto& l = form.Add<forms::Label>(name, -1, &frame);
  Place(l, left, top, width, 300);
  l.backColor = forms::kBlack;
  l.foreColor = kLightBlue;
  l.font = PageFont(9.75f);
  l.caption = caption;
  l.alignment = align;
  return l;
}

forms::Slider& AddSettingsSlider(forms::Form& form, forms::Control& frame, const char* name, float left, float top,
                                 float width, int tickFrequency, SliderLabels labels) {
  // Looked up by form and slider name together, so a new slider needs its entry in the codec
  // before it can be designed.
  const SliderRecord& codec = SliderOf(form.Name(), name);
  auto& s = form.Add<forms::Slider>(name, -1, &frame);
  Place(s, left, top, width, 495);
  s.backColor = forms::kBlack;
  s.foreColor = kLightBlue;
  s.min = codec.min;
  s.max = codec.max;
  s.tickFrequency = tickFrequency;
  s.SetValue(codec.design);
  // A negative place means "not given". A slider at top 1000 then has its labels at 1495, just
  // under its height of 495.
  float labelTop = labels.top < 0 ? top + 495 : labels.top;
  AddPageLabel(form, frame, labels.minName, labels.minLeft < 0 ? left : labels.minLeft, labelTop, 600, "Min");
  // Right-aligned to end with the slider: at left 300 and width 3000 the label starts at 2700 and
  // ends at 3300.
  if (labels.maxLeft < 0)
    AddPageLabel(form, frame, labels.maxName, left + width - 600, labelTop, 600, "Max", forms::Align::Right);
  else
    AddPageLabel(form, frame, labels.maxName, labels.maxLeft, labelTop, 450, "Max");
  return s;
}

void AddFrameDrawing(forms::Form& form, forms::Control& frame, const char* folder, const char* name, float left,
                     float top, const char* file) {
  auto& p = form.Add<forms::PictureBox>(name, -1, &frame);
  p.bordered = false;
  p.backColor = forms::kBlack;
  // The picture gives the box its size, which is why only left and top are set below.
  p.autoSize = true;
  p.SetPicture(forms::ResourcePicture(folder, std::string(file ? file : name) + ".png"));
  p.left = left;
  p.top = top;
}

// ---- The host ----

bool PagesInSpanish() {
  // Here a FormError from the record passes on to the caller; in the other hosts it is caught and
  // read as English.
  if (ConfigPagesRunIn == ConfigurationHost::ConfigProgram) return SpanishLanguage();
  try {
    return SpanishLanguage();
  } catch (const forms::FormError&) {
    return false;
  }
}

std::string PagesCaption() { return ConfigPagesRunIn == ConfigurationHost::ConfigProgram ? "" : "Orvex Solar System"; }

bool PagesOverSimulator() { return ConfigPagesRunIn != ConfigurationHost::Launcher; }

const char* ReturnTrapTimer() { return PagesOverSimulator() ? "Timer1" : nullptr; }

void SetText(forms::Form& form, const char* control, bool spanish, const char* english, const char* spanishText) {
  form.Find(control)->caption = spanish ? spanishText : english;
}

void ShowTitle(forms::Form& form, bool spanish) {
  form.Get<forms::PictureBox>("Picture2", 0).SetVisible(!spanish);
  form.Get<forms::PictureBox>("Picture2", 1).SetVisible(spanish);
}

// ---- The codec on a page's controls ----

void ShowSelectedOption(forms::OptionButton& option) {
  // Only siblings in the same container are recoloured, and the kind test spares labels and
  // sliders that share the frame.
  for (forms::Control* c : option.Owner().Children(option.Container()))
    if (c->Kind() == forms::ControlKind::OptionButton) c->foreColor = c == &option ? kChosenOption : kLightBlue;
}

void SelectOption(forms::Form& form, const char* option) {
  auto& o = form.Get<forms::OptionButton>(option);
  o.SetValue(true);
  // An option that was already selected gets no Click, so its colour is set here as well.
  o.foreColor = kChosenOption;
}

void SelectFromRecords(forms::Form& form) {
  for (const OptionGroup& g : ConfigurationGroups()) {
    if (form.Name() != g.form) continue;
    if (const char* option = OptionOfRecord(g, ConfigLines[size_t(g.record)])) SelectOption(form, option);
  }
  for (const SliderRecord& s : ConfigurationSliders()) {
    if (form.Name() != s.form) continue;
    // Tests whether there is a value, not what it is, so 0 is still set.
    if (auto value = SliderValueOfRecord(s, ConfigLines[size_t(s.record)]))
      form.Get<forms::Slider>(s.slider).SetValue(*value);
  }
}

void StoreRecords(forms::Form& form) {
  for (const OptionGroup& g : ConfigurationGroups()) {
    if (form.Name() != g.form) continue;
    // The option's name leads back to its token, the reverse of OptionOfRecord.
    if (forms::OptionButton* selected = SelectedOption(form, g.frame))
      ConfigLines[size_t(g.record)] = TokenOfOption(g, selected->Name());
  }
  // Unlike a group, a slider always writes its record: one that SelectFromRecords could not use is
  // replaced by the slider's present position.
  for (const SliderRecord& s : ConfigurationSliders())
    if (form.Name() == s.form)
      ConfigLines[size_t(s.record)] = RecordOfSliderValue(s, form.Get<forms::Slider>(s.slider).Value());
}

forms::OptionButton* SelectedOption(forms::Form& form, const char* frame) {
  forms::Control* container = form.Find(frame);
  // The kind is tested before the cast, since the frame may hold other controls too.
  for (forms::Control* c : form.Children(container))
    if (c->Kind() == forms::ControlKind::OptionButton && static_cast<forms::OptionButton*>(c)->Value())
      return static_cast<forms::OptionButton*>(c);
  return nullptr;
}
