// The two configuration pages, Form3 and Form3b, in every program that hosts them, and the one
// table that turns their controls into settings records and back.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/forms/forms.h"

// ---- The codec: records and controls, both ways ----

// An option and the record it stands for, four characters.
struct OptionToken {
  const char* option;
  const char* token;
};
// An option group of a page: its frame, its record, its options and the one the form selects
// at design. A numeric group reads its record as a number (0 its first option, any other
// number its second), as the language is read everywhere.
struct OptionGroup {
  const char* form;
  const char* frame;
  int record;
  std::vector<OptionToken> options;
  const char* designOption;
  bool numeric = false;
};
// Every option group of both pages, page 1's first; the resolutions have their own table.
const std::vector<OptionGroup>& ConfigurationGroups();
// The group of a form's option, null when it is in none.
const OptionGroup* GroupOfOption(std::string_view form, std::string_view option);
// The option a record selects: its token compared whole, case and blanks included; null when
// the record holds none of them.
const char* OptionOfRecord(const OptionGroup& group, std::string_view record);
// The record an option of the group stores; null for an option of another group.
const char* TokenOfOption(const OptionGroup& group, std::string_view option);

// The resolutions of page 1: the option, its caption, record 1 and config\dspasp.sol's line.
struct ResolutionChoice {
  const char* option;
  const char* caption;  // English; the desktop's has its Spanish caption too
  const char* width;
  const char* aspect;
};
inline constexpr const char* kDesktopResolution = "Option26";
const std::vector<ResolutionChoice>& ResolutionChoices();
// The option that record 1 and the aspect token select: "640 ", "800 ", "1024" and "XXXX" by
// themselves, "1280" and "1600" with their aspect; null for any other pair.
const char* ResolutionOption(std::string_view width, std::string_view aspect);
const ResolutionChoice* ResolutionOfOption(std::string_view option);

// The sliders of both pages and their records. A step slider stores the step of its amount
// (its maximum stores 1: every object), the frame speed stores its maximum as "0   " (no
// limit), the ambient light its value.
enum class SliderCoding { Step, Plain, FrameRate };
struct SliderRecord {
  const char* form;
  const char* slider;
  int record;
  int min, max, design;
  SliderCoding coding;
};
const std::vector<SliderRecord>& ConfigurationSliders();
const SliderRecord& SliderOf(std::string_view form, std::string_view slider);
// The value a record puts the slider at; none for an empty record, one that is no whole
// number, or a value outside the slider (the slider then stays as it stands).
std::optional<int> SliderValueOfRecord(const SliderRecord& slider, std::string_view record);
// The record of a slider value, four characters.
std::string RecordOfSliderValue(const SliderRecord& slider, int value);
// The text padded with blanks to four characters.
std::string FourCharacters(std::string text);

// ---- The pages ----

// The colour of a group's chosen option (the others keep the pages' light blue).
inline constexpr uint32_t kChosenOption = forms::Rgb(192, 192, 255);

// Defines Form3 and Form3b with every handler, for the program ConfigPagesRunIn names.
void DefineConfigurationPages();
// The launcher's pages: ordinary windows that also change the resolution, the window, the low
// and medium qualities, and config\dspmod.sol with Accept; they return to the launcher's Form1.
void DefineLauncherConfigurationPages();
// Page 1's Load and Activate, which the configuration program runs after its own first steps.
void Form3_Load(forms::Event& e);
void Form3_Activate(forms::Event& e);
// Accept's files, in this order: config\dspasp.sol for the resolution shown, page 1's records
// (with the launcher's level-of-detail rule) and all 56 records to config\config.sol, then in
// the launcher config\dspmod.sol. A file that cannot be written is named in the runtime's box
// and false returned; the files written before it are then as they were.
bool WriteConfigurationFiles();
