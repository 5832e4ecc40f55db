// What the four selection imports share: the selectors' files and their widths, the texts
// compared, the list-position files and the report of how many objects match.
#pragma once
#include <cstddef>

#include "navigation/state.h"

// A family's criteria file, its chosen-name and chosen-constellation files with the characters
// read of each, and the 1-based criteria lines whose "0" says that a name or a constellation
// was chosen.
struct SelectionFiles {
  const char* criteria;
  int lines;
  const char* nameFile;
  int nameWidth;
  int nameLine;
  const char* constellationFile;
  int constellationWidth;
  int constellationLine;
};
inline constexpr SelectionFiles kStarSelectionFiles = {"config\\star_selec.sol", 48, "config\\selec_star_name.sol",
                                                       60, 24, "config\\selec_constel.sol", 20, 48};
inline constexpr SelectionFiles kNebulaSelectionFiles = {"config\\nebula_selec.sol", 16,
                                                         "config\\selec_nebula_name.sol", 40, 15,
                                                         "config\\selec_constel_nebula.sol", 12, 16};
inline constexpr SelectionFiles kClusterSelectionFiles = {"config\\cluster_selec.sol", 17,
                                                          "config\\selec_cluster_name.sol", 40, 16,
                                                          "config\\selec_constel_cluster.sol", 20, 17};
inline constexpr SelectionFiles kGalaxySelectionFiles = {"config\\galaxia_selec.sol", 13,
                                                         "config\\selec_galaxia_name.sol", 50, 12,
                                                         "config\\selec_constel_galaxia.sol", 12, 13};

// Reads the criteria file at `criteriaPath` line by line (a line the file lacks reads "1") and,
// as its lines ask, the chosen name and the chosen constellation (capitalised). False, logged,
// when the criteria file cannot be read: the caller then keeps the family's selection.
bool ReadSelectionChoice(const SelectionFiles& files, const char* criteriaPath, SelectionChoice& choice);

// The criteria line (1-based) holds "0".
inline bool LineCleared(const SelectionChoice& choice, int line) { return choice.codes[line - 1] == '0'; }
// The group whose "all" line is cleared drops the objects of a cleared category line.
inline bool GroupExcludes(const SelectionChoice& choice, int allLine, int categoryLine, bool inCategory) {
  return inCategory && LineCleared(choice, allLine) && LineCleared(choice, categoryLine);
}

// The field (at most `width` characters, cut at its first NUL) equals the chosen text, trailing
// blanks removed from both. An empty choice matches nothing.
bool SameText(const char* field, size_t width, const char* chosen);

// Replaces the list-position file with the digits of the position, nothing else.
void WriteListPosition(const char* path, int position);
// Writes 20 x c + 1 for each constellation-list entry c that is the chosen constellation.
void WriteConstellationPosition(const char* path, const char (*list)[20], int entries, const char* chosen);

// The report of a family's import in the current language: "No" (noSlot), the singular and
// " matches selection" for no match; the number, the singular and " matches selection" for
// one; the number, the plural and " match selection" for more. The star import groups the
// number as the user's locale does and caps it at "+" 5000. Unless system messages are off it
// is drawn at once and posted with its alpha at 500. The text stays valid until the next
// report.
const char* ReportSelection(int count, int noSlot, int singularSlot, int pluralSlot, bool starForm);
