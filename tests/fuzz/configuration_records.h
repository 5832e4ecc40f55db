// What the configuration pages store in a record, for the fuzz targets of the programs that
// host them.
#pragma once
#include <string>

#include "menu/configuration.h"

namespace fuzzing {

// Whether the record holds a value the pages store: one of its group's tokens, or four
// characters that a slider's value gives.
inline bool StoredByThePages(int record, const std::string& value) {
  for (const OptionGroup& g : ConfigurationGroups())
    if (g.record == record) {
      for (const OptionToken& t : g.options)
        if (value == t.token) return true;
      return false;
    }
  for (const SliderRecord& s : ConfigurationSliders())
    if (s.record == record) {
      auto v = SliderValueOfRecord(s, value);
      return value.size() == 4 && v && RecordOfSliderValue(s, *v) == value;
    }
  return false;
}

}  // namespace fuzzing
