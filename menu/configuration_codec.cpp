// The configuration pages' table of records: which option or slider value each record's text
// stands for, and the four characters each control stores.
#include <cmath>
#include <string>

#include "menu/configuration.h"

namespace {

// Each row holds the form, the frame, the record's number, the options with their tokens, and the
// option the page's design lights. Option names repeat across the two forms (Option9 is on both),
// so a name identifies a group only together with its form. Tokens are compared whole, so the
// padding in "S   " counts. The last group alone is numeric, and there the order of its two
// options matters.
const std::vector<OptionGroup> kGroups = {
    // Page 1. Texture and object quality are shown only; they keep what they show.
    {"Form3", "Frame3", 2, {{"Option10", "hitx"}, {"Option9", "lotx"}, {"Option27", "metx"}}, "Option27"},
    {"Form3", "Frame4", 3, {{"Option6", "hiob"}, {"Option7", "loob"}, {"Option29", "exob"}, {"Option28", "meob"}}, "Option29"},
    {"Form3", "Frame9", 7, {{"Option18", "asde"}, {"Option19", "asac"}}, "Option18"},
    {"Form3", "Frame8", 11, {{"Option16", "muof"}, {"Option17", "muon"}}, "Option17"},
    {"Form3", "Frame5", 17, {{"Option8", "neof"}, {"Option11", "neon"}}, "Option11"},
    {"Form3", "Frame6", 18, {{"Option12", "clof"}, {"Option13", "clon"}}, "Option12"},
    {"Form3", "Frame7", 19, {{"Option14", "gaof"}, {"Option15", "gaon"}}, "Option15"},
    {"Form3", "Frame10", 20, {{"Option21", "gfof"}, {"Option20", "gfon"}}, "Option20"},
    // Page 2. The shadows are shown only.
    {"Form3b", "Frame6", 4, {{"Option9", "sode"}, {"Option10", "sohw"}}, "Option9"},
    {"Form3b", "Frame5", 5, {{"Option7", "brtx"}, {"Option8", "artx"}}, "Option8"},
    {"Form3b", "Frame10", 6, {{"Option21", "ashd"}, {"Option20", "assf"}, {"Option22", "asnn"}}, "Option21"},
    {"Form3b", "Frame3", 8, {{"Option3", "lede"}, {"Option4", "leac"}}, "Option4"},
    {"Form3b", "Frame11", 14, {{"Option23", "0   "}, {"Option24", "1   "}}, "Option23", true},
    {"Form3b", "Frame12", 15, {{"Option26", "S   "}, {"Option25", "N   "}}, "Option26"},
    {"Form3b", "Frame13", 24, {{"Option31", "efof"}, {"Option30", "efon"}, {"Option11", "efme"}}, "Option30"},
    {"Form3b", "Frame4", 25, {{"Option6", "psof"}, {"Option5", "pson"}}, "Option5"},
    {"Form3b", "Frame1", 26, {{"Option2", "nlof"}, {"Option1", "nlon"}}, "Option1"},
};

// Top to bottom, left column first; the desktop's size last.
const std::vector<ResolutionChoice> kResolutions = {
    {"Option5", "1600x1200 (4:3)", "1600", "   3"},   {"Option4", "1280x1024 (5:4)", "1280", "   4"},
    {"Option3", "1024x768 (4:3)", "1024", "   3"},    {"Option1", "800x600 (4:3)", "800 ", "   3"},
    {"Option2", "640x480 (4:3)", "640 ", "   3"},     {"Option22", "1680x1050 (16:10)", "1600", "  10"},
    {"Option23", "1280x800 (16:10)", "1280", "  10"}, {"Option24", "1600x900 (16:9)", "1600", "   9"},
    {"Option25", "1280x720 (16:9)", "1280", "   9"},  {kDesktopResolution, "Use Desktop resolution", "XXXX", "   X"},
};

// The numbers after the slider's name are its record, then its lowest and highest value. Both
// conversions below compute from the highest value, so changing it changes what records already
// written mean.
const std::vector<SliderRecord> kSliders = {
    {"Form3", "Slider3", 22, 1, 10, 1, SliderCoding::Step},
    {"Form3", "Slider4", 23, 1, 20, 1, SliderCoding::Step},
    {"Form3b", "Slider1", 9, 0, 50, 0, SliderCoding::Plain},
    {"Form3b", "Slider2", 10, 15, 140, 60, SliderCoding::FrameRate},
};

// Only these widths name their mode alone; 1280 and 1600 need the aspect.
bool WidthAlone(std::string_view width) { return width == "640 " || width == "800 " || width == "1024" || width == "XXXX"; }

}  // namespace

const std::vector<OptionGroup>& ConfigurationGroups() { return kGroups; }

// Null for an option outside the groups, such as the resolution options: Option5 has no group on
// Form3 but belongs to Frame4 on Form3b.
const OptionGroup* GroupOfOption(std::string_view form, std::string_view option) {
  for (const OptionGroup& g : kGroups)
    if (form == g.form && TokenOfOption(g, option)) return &g;
  return nullptr;
}

const char* OptionOfRecord(const OptionGroup& group, std::string_view record) {
  if (group.numeric) {
    if (!forms::IsNumericBlank(record)) return nullptr;
    try {
      // Zero takes the first option and any other number the second, so a record of 2 still lights
      // Option24.
      return group.options[forms::CIntStrict(record) == 0 ? 0 : 1].option;
    } catch (const forms::FormError&) {
      return nullptr;  // beyond 16 bits: no number the pages know
    }
  }
  for (const OptionToken& t : group.options)
    if (record == t.token) return t.option;
  return nullptr;
}

// The token comes back with its padding, ready to store. Null means the option is not in the
// group, which GroupOfOption uses as its membership test.
const char* TokenOfOption(const OptionGroup& group, std::string_view option) {
  for (const OptionToken& t : group.options)
    if (option == t.option) return t.token;
  return nullptr;
}

const std::vector<ResolutionChoice>& ResolutionChoices() { return kResolutions; }

// Width "1600" gives Option5 with aspect "   3", Option22 with "  10" and Option24 with "   9";
// "1280" with "   3" matches nothing and gives null. For "1024" the aspect is ignored. Both texts
// must carry their padding.
const char* ResolutionOption(std::string_view width, std::string_view aspect) {
  for (const ResolutionChoice& r : kResolutions)
    if (width == r.width && (WidthAlone(width) || aspect == r.aspect)) return r.option;
  return nullptr;
}

// Page 1's design dereferences the result directly, so each option it places in the resolution
// frame needs a row in kResolutions.
const ResolutionChoice* ResolutionOfOption(std::string_view option) {
  for (const ResolutionChoice& r : kResolutions)
    if (option == r.option) return &r;
  return nullptr;
}

const std::vector<SliderRecord>& ConfigurationSliders() { return kSliders; }

const SliderRecord& SliderOf(std::string_view form, std::string_view slider) {
  for (const SliderRecord& s : kSliders)
    if (form == s.form && slider == s.slider) return s;
  forms::Raise(forms::err::kInvalidCall, "No slider " + std::string(slider) + " on " + std::string(form));
}

// Empty when the record is not a whole number or falls outside the slider's range, so the caller
// must handle having no value.
std::optional<int> SliderValueOfRecord(const SliderRecord& slider, std::string_view record) {
  if (!forms::IsNumericBlank(record)) return std::nullopt;
  double n = forms::Val(record);
  // The size limit comes before the cast because converting a double that an int cannot hold is
  // undefined.
  if (n != std::floor(n) || std::fabs(n) > 1e6) return std::nullopt;
  int value = int(n);
  switch (slider.coding) {
    // The scale is mirrored: on Slider3, with highest value 10, record 3 shows as 10 + 1 - 3 = 8.
    case SliderCoding::Step: value = slider.max + 1 - value; break;
    // No limit, however the record spells its 0.
    case SliderCoding::FrameRate: value = value == 0 ? slider.max : value; break;
    case SliderCoding::Plain: break;
  }
  // The range is tested after decoding: a frame rate record of 0 has already become 140 and
  // passes, while a Slider3 record of 0 has become 11 and is refused.
  if (value < slider.min || value > slider.max) return std::nullopt;
  return value;
}

// The inverse of SliderValueOfRecord, without a range check. Slider3 at 8 gives "3   "; Slider2 at
// 140 gives "0   ", so a record of 140 is stored back as 0.
std::string RecordOfSliderValue(const SliderRecord& slider, int value) {
  switch (slider.coding) {
    case SliderCoding::Step: return FourCharacters(std::to_string(slider.max + 1 - value));
    case SliderCoding::FrameRate: return FourCharacters(std::to_string(value == slider.max ? 0 : value));
    case SliderCoding::Plain: break;
  }
  return FourCharacters(std::to_string(value));
}

// Pads on the right and never cuts: "60" becomes "60  ", and longer text passes unchanged. The
// size test also keeps the unsigned subtraction from wrapping.
std::string FourCharacters(std::string text) {
  if (text.size() < 4) text.append(4 - text.size(), ' ');
  return text;
}
