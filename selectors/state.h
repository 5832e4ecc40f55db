// The selectors' state that outlives their forms, for the whole run of the program.
#pragma once
#include <array>
#include <cstdint>
#include <set>
#include <string>

// The four catalogues a selector narrows, and their SelectionFlags arrays.
enum Catalogue : int { kStars = 0, kNebulae = 1, kClusters = 2, kGalaxies = 3, kCatalogueCount = 4 };

// The eight list panes of the selectors (NameListPane), names pane of each catalogue first.
enum NamePane : int {
  kStarNames, kStarConstellations, kNebulaNames, kNebulaConstellations,
  kClusterNames, kClusterConstellations, kGalaxyNames, kGalaxyConstellations, kPaneCount
};

// Per catalogue, entry k is "0" or "1" for check box k of its selector: as the last Load read
// it or the last accept (or the second star page's save) left it; unused entries stay empty.
// Entry 40 is the name ALL box and 90 the constellation ALL box in every catalogue.
inline std::array<std::array<std::string, 100>, kCatalogueCount> SelectionFlags;

// Per pane, -1 while a record of the pane's list is the current choice (its ALL box off).
inline std::array<int16_t, kPaneCount> ChoiceMade{};
// Per pane, the line last written to its chosen file in this run, its NUL included.
inline std::array<std::string, kPaneCount> AcceptedChoice;
// Whether AcceptedChoice was written in this run is AcceptedChoiceSet, which the main menu
// owns (menu/state.h).

// Per pane, the 1-based character position in the list text of the record that follows the
// window of records in the list box; always k x width + 1 (whole numbers in a double).
inline std::array<double, kPaneCount> NameListPosition{};

// Per pane, where its next search looks: 0 the whole list from its start, -1 first the rest
// text behind the last hit. One state a pane (the menu program's NameFindNextState and
// ConstellationFindNextState, which the star pages and the name and constellation panes
// shared).
inline std::array<int16_t, kPaneCount> FindNextState{};

// Where the selector pages run: the menu program returns from them to the catalogue submenu,
// a selector program ends with them.
enum class SelectorHost { MenuProgram, SelectorProgram };
inline SelectorHost SelectorRunsIn = SelectorHost::MenuProgram;

// Name lists reported missing in this run: each is told once.
inline std::set<std::string> NameListsReported;
