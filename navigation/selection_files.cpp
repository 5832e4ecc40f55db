// The selectors' files as the imports read them, the list-position files they write and the
// report of each import.
//
// Contents
//   Reading the choices
//   Texts compared
//   List-position files
//   The report
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "catalogue/state.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "navigation/navigation.h"
#include "navigation/selection_import.h"
#include "platform/os/files.h"
#include "platform/os/log.h"

namespace {

// ---- Reading the choices ----

// One line into `line` (at most size - 1 characters kept, the rest of a longer line dropped),
// without its line end. False at the end of the file.
bool ReadBoundedLine(FILE* f, char* line, size_t size) {
  size_t kept = 0;
  int c = std::fgetc(f);
  if (c == EOF) return false;
  while (c != EOF && c != '\n') {
    if (kept + 1 < size) line[kept++] = char(c);
    c = std::fgetc(f);
  }
  line[kept] = 0;
  return true;
}

// The first `width` characters of the file, cut at the first NUL, CR or LF and stripped of
// trailing blanks; false when the file cannot be read.
bool ReadChosenText(const char* path, int width, char* text) {
  text[0] = 0;
  FILE* f = plat::fopen_text(DataPath(path), "r");
  if (!f) return false;
  size_t got = std::fread(text, 1, size_t(width), f);
  std::fclose(f);
  text[got] = 0;
  text[std::strcspn(text, "\r\n")] = 0;
  for (size_t n = std::strlen(text); n > 0 && text[n - 1] == ' '; --n) text[n - 1] = 0;
  return true;
}

}  // namespace

bool ReadSelectionChoice(const SelectionFiles& files, const char* criteriaPath, SelectionChoice& choice) {
  FILE* f = plat::fopen_text(DataPath(criteriaPath), "r");
  if (!f) {
    plat::Log(std::string("selection: ") + criteriaPath + " cannot be read; the selection stays as it was");
    return false;
  }
  int read = 0;
  char line[64];
  for (int i = 0; i < files.lines; ++i) {
    choice.codes[i] = '1';
    if (read == i && ReadBoundedLine(f, line, sizeof line)) {
      ++read;
      if (line[0] != 0) choice.codes[i] = line[0];
    }
  }
  std::fclose(f);
  if (read < files.lines)
    plat::Log(std::string("selection: ") + criteriaPath + " has " + std::to_string(read) + " of " +
              std::to_string(files.lines) + " lines; the others read as 1");

  choice.name[0] = choice.constellation[0] = 0;
  choice.nameRead = choice.constellationRead = 0;
  if (LineCleared(choice, files.nameLine)) {
    choice.nameRead = ReadChosenText(files.nameFile, files.nameWidth, choice.name) ? 1 : 0;
    if (!choice.nameRead) plat::Log(std::string("selection: ") + files.nameFile + " cannot be read; nothing matches");
  }
  if (LineCleared(choice, files.constellationLine)) {
    choice.constellationRead =
        ReadChosenText(files.constellationFile, files.constellationWidth, choice.constellation) ? 1 : 0;
    if (!choice.constellationRead)
      plat::Log(std::string("selection: ") + files.constellationFile + " cannot be read; nothing matches");
    char* c = choice.constellation;
    for (size_t k = 0; c[k] != 0; ++k)
      c[k] = char(k == 0 ? std::toupper(static_cast<unsigned char>(c[k])) : std::tolower(static_cast<unsigned char>(c[k])));
  }
  return true;
}

// ---- Texts compared ----

bool SameText(const char* field, size_t width, const char* chosen) {
  size_t chosenLength = std::strlen(chosen);
  while (chosenLength > 0 && chosen[chosenLength - 1] == ' ') --chosenLength;
  if (chosenLength == 0) return false;
  size_t length = 0;
  while (length < width && field[length] != 0) ++length;
  while (length > 0 && field[length - 1] == ' ') --length;
  return length == chosenLength && std::memcmp(field, chosen, length) == 0;
}

// ---- List-position files ----

void WriteListPosition(const char* path, int position) {
  SaveDataFile(path, std::to_string(position));
}

void WriteConstellationPosition(const char* path, const char (*list)[20], int entries, const char* chosen) {
  for (int c = 0; c < entries; ++c)
    if (SameText(list[c], 20, chosen)) WriteListPosition(path, 20 * c + 1);
}

// ---- The report ----

const char* ReportSelection(int count, int noSlot, int singularSlot, int pluralSlot, bool starForm) {
  static char text[512];
  constexpr int kMatches = 83, kMatch = 84, kMore = 85;
  auto number = [&](int n) { return starForm ? std::string(FormatLocaleNumber(0, n)) : std::to_string(n); };
  if (count <= 0)
    std::snprintf(text, sizeof text, "%s%s%s\n", MessageTexts[noSlot], MessageTexts[singularSlot], MessageTexts[kMatches]);
  else if (count == 1)
    std::snprintf(text, sizeof text, "%s%s%s\n", number(1).c_str(), MessageTexts[singularSlot], MessageTexts[kMatches]);
  else if (starForm && count > 5000)
    std::snprintf(text, sizeof text, "%s%s%s%s\n", MessageTexts[kMore], number(5000).c_str(), MessageTexts[pluralSlot],
                  MessageTexts[kMatch]);
  else
    std::snprintf(text, sizeof text, "%s%s%s\n", number(count).c_str(), MessageTexts[pluralSlot], MessageTexts[kMatch]);
  if (!SystemMessagesOff) {
    PostStatusMessage(text, 1, 3);
    // Held at full strength longer than an ordinary post before it fades.
    StatusMessage.alpha = 500;
  }
  return text;
}
