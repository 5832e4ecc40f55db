// The controls help's page pictures: one keyboard with the simulator's keys coloured by group and
// the page's own group labelled, each label joined to its keys by a leader line, and two mice
// for the orbital and the free camera. Drawn with the dialogs' rasteriser and Liberation Sans
// Bold, so every build gives the same bytes.
#pragma once
#include <string>
#include <vector>

#include "media/lib/raster.h"

namespace media {

inline constexpr int kHelpPageWidth = 800, kHelpPageHeight = 600;

enum class HelpTopic { Mouse, Camera, Data, Time, Special };
enum class KeyGroup { None, Camera, Data, Time, Special };

// The groups' colours; Escape stands out of the special keys in red.
inline constexpr Lettering kOtherKey{110, 110, 110};
inline constexpr Lettering kCameraKey{60, 190, 80};
inline constexpr Lettering kDataKey{70, 130, 235};
inline constexpr Lettering kTimeKey{235, 210, 40};
inline constexpr Lettering kSpecialKey{240, 140, 30};
inline constexpr Lettering kEscapeKey{220, 40, 40};
// The labels' lettering and their leader lines.
inline constexpr Lettering kLabelLettering{235, 235, 235};
inline constexpr Lettering kLeaderLine{190, 190, 190};

// A key of the drawing: its name, its box on the page in pixels and its group.
struct KeyPlace {
  std::string key;
  float left, top, width, height;
  KeyGroup group;
};
// Every key of the keyboard drawing: function row, main block, navigation block, arrows and
// numeric pad.
const std::vector<KeyPlace>& KeyboardPlaces();
// The colour a key is drawn in.
Lettering KeyColour(const KeyPlace& key);

// A label as the page places it: its lines, its box in pixels and the keys it points to.
struct PlacedLabel {
  std::vector<std::string> lines;  // Windows-1252
  float left, top, width, height;
  std::vector<std::string> keys;
};
// The labels of a keyboard page (none for the mouse page) in the language.
std::vector<PlacedLabel> HelpPageLabels(HelpTopic topic, bool spanish);
// The page picture, 800 x 600, its top left for the page's title. MediaError when the font
// cannot be read.
WordPicture HelpPagePicture(HelpTopic topic, bool spanish);

}  // namespace media
