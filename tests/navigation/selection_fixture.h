// The selection imports' fixture: the selectors' files in a temporary working folder, written
// with CR LF or LF line ends, and the English or Spanish message table.
#pragma once
#include <locale.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue/state.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "navigation/navigation.h"
#include "navigation/state.h"
#include "support/temp_workdir.h"

namespace testing_support {

// Criteria lines, "1" each but the 1-based lines given, each followed by the line end.
inline std::string CriteriaLines(int count, const std::vector<std::pair<int, char>>& set, const std::string& eol) {
  std::string codes(size_t(count), '1');
  for (auto& [line, code] : set) codes[size_t(line - 1)] = code;
  std::string text;
  for (char code : codes) text += std::string(1, code) + eol;
  return text;
}

// A chosen record as the selectors write it: the text, a NUL, blanks to the width, the line end.
inline std::string ChosenRecord(const std::string& text, size_t width, const std::string& eol) {
  std::string record = text + '\0';
  if (record.size() < width) record.resize(width, ' ');
  return record + eol;
}

// The messages of the language; numbers grouped as the locale does (false when it is not
// installed).
inline bool UseLanguage(int language, const char* locale) {
  locale_t probe = newlocale(LC_ALL_MASK, locale, locale_t(0));
  if (!probe) return false;
  freelocale(probe);
  setenv("LC_ALL", locale, 1);
  ReadLocaleFormat();
  LanguageFlag = language;
  BuildMessageTexts();
  return true;
}

inline std::vector<int> MarkedOf(const uint8_t* mask, int count) {
  std::vector<int> marked;
  for (int i = 0; i < count; ++i)
    if (mask[i]) marked.push_back(i);
  return marked;
}

}  // namespace testing_support
