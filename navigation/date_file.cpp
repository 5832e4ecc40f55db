// config\fecha.sol, the date and time the simulator offers the date dialog and reads back:
// seven lines (language, year, month, day, hour, minute, second), each ended by CR LF.
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "core/services/services.h"
#include "core/services/state.h"
#include "navigation/navigation.h"
#include "navigation/state.h"
#include "platform/os/files.h"
#include "platform/os/log.h"

namespace {

constexpr int kRecordCount = 7;
constexpr size_t kLineLimit = 4;  // characters a record holds before its line feed

// The values a line may hold, by record; the language line is only bounded.
struct FieldRange {
  const char* name;
  int lowest, highest;
};
constexpr FieldRange kRanges[kRecordCount] = {
    {"language", 0, 0},  {"year", 1800, 2200}, {"month", 1, 12},  {"day", 1, 31},
    {"hour", 0, 23},     {"minute", 0, 59},    {"second", 0, 59},
};

// Digits alone, within the record's range. A day past its month's end passes: the clock's
// carry takes it into the next month.
bool LineHolds(int record, std::string_view line) {
  if (record == 0) return true;
  if (line.empty()) return false;
  int value = 0;
  for (char c : line) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  return value >= kRanges[record].lowest && value <= kRanges[record].highest;
}

void KeepOffered(const std::string& why) {
  plat::Log("config\\fecha.sol: " + why + "; the date offered is kept");
}

}  // namespace

bool WriteDateFile(const char* path) {
  std::snprintf(DateFileRecords[0], sizeof DateFileRecords[0], "%s\n", LanguageFlag == 0 ? "0" : "1");
  std::string text = DateFileRecords[0];
  for (int r = 1; r < kRecordCount; ++r) {
    char* record = DateFileRecords[r];
    size_t length = strnlen(record, kLineLimit);  // a longer number loses its end, not the record's bound
    record[length] = '\n';
    record[length + 1] = 0;
    text += record;
  }
  return SaveTextDataFile(path, text);
}

// Each line is read up to its line feed (CR LF or LF), at most four characters; the records
// change only when all seven lines are sound, so a missing, short or damaged file leaves the
// date that was written.
void ReadDateFile(const char* path) {
  std::string raw;
  if (!plat::ReadWholeFile(DataPath(path), raw, plat::kTextFileLimit)) {
    KeepOffered("cannot be read");
    return;
  }
  std::string text = plat::TextModeBytes(raw);
  char read[kRecordCount][6] = {};
  size_t at = 0;
  for (int r = 0; r < kRecordCount; ++r) {
    if (at >= text.size()) {
      KeepOffered("ends before its " + std::string(kRanges[r].name) + " line");
      return;
    }
    size_t end = text.find('\n', at);
    std::string_view line = std::string_view(text).substr(at, end == std::string::npos ? std::string::npos : end - at);
    at = end == std::string::npos ? text.size() : end + 1;
    if (line.size() > kLineLimit) {
      KeepOffered("the " + std::string(kRanges[r].name) + " line is longer than four characters");
      return;
    }
    if (!LineHolds(r, line)) {
      KeepOffered("the " + std::string(kRanges[r].name) + " line holds no valid value");
      return;
    }
    std::memcpy(read[r], line.data(), line.size());
    read[r][line.size()] = '\n';
  }
  std::memcpy(DateFileRecords, read, sizeof read);
}
