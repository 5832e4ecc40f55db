#include "spaceship/ship_lines.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>

#include "core/services/services.h"
#include "platform/os/files.h"
#include "spaceship/state.h"

namespace ship_files {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

const char* FaultText(plat::ReadFault fault) {
  switch (fault) {
    case plat::ReadFault::kMissing: return "missing";
    case plat::ReadFault::kNotRegular: return "not a regular file";
    case plat::ReadFault::kTooLarge: return "larger than 1 MB";
    default: return "unreadable";
  }
}

// Where the number at the start of the line begins and ends: [begin, end) holds an optional
// minus sign and the digits (with a point and an exponent when `real`); begin == end when the
// line holds none.
struct NumberSpan {
  size_t begin = 0, end = 0;
};

NumberSpan ScanNumber(std::string_view line, bool real) {
  size_t i = 0;
  while (i < line.size() && IsBlank(line[i])) ++i;
  NumberSpan span;
  size_t sign = i;
  if (i < line.size() && (line[i] == '+' || line[i] == '-')) ++i;
  // from_chars takes a minus but no plus: the span starts after a plus.
  span.begin = sign < line.size() && line[sign] == '+' ? sign + 1 : sign;
  size_t digits = 0;
  for (; i < line.size() && IsDigit(line[i]); ++i) ++digits;
  if (real && i < line.size() && line[i] == '.')
    for (++i; i < line.size() && IsDigit(line[i]); ++i) ++digits;
  if (digits == 0) return {};
  if (real && i < line.size() && (line[i] == 'e' || line[i] == 'E')) {
    size_t e = i + 1;
    if (e < line.size() && (line[e] == '+' || line[e] == '-')) ++e;
    if (e < line.size() && IsDigit(line[e])) {
      for (i = e; i < line.size() && IsDigit(line[i]);) ++i;
    }
  }
  span.end = i;
  return span;
}

}  // namespace

bool OpenShipFile(const std::string& path, ShipTextFile& file, std::string* why) {
  std::string raw;
  plat::ReadFault fault = plat::ReadFault::kNone;
  file = {};
  if (!plat::ReadWholeFile(DataPath(path.c_str()), raw, plat::kTextFileLimit, &fault)) {
    if (why) *why = FaultText(fault);
    return false;
  }
  file.text = plat::TextModeBytes(raw);
  return true;
}

bool NextLine(ShipTextFile& file, size_t limit, std::string& line) {
  line.clear();
  if (file.at >= file.text.size()) return false;
  size_t end = file.text.find('\n', file.at);
  if (end == std::string::npos) end = file.text.size();
  size_t take = std::min(end - file.at, limit);
  line.assign(file.text, file.at, take);
  file.at += take;
  // The line feed ends this line only when the whole line was taken; the rest of a longer
  // line is the next one.
  if (file.at == end && end < file.text.size()) ++file.at;
  return true;
}

int32_t LineInteger(std::string_view line) {
  NumberSpan span = ScanNumber(line, false);
  int64_t value = 0;
  auto [end, error] = std::from_chars(line.data() + span.begin, line.data() + span.end, value);
  (void)end;
  if (span.begin == span.end || error != std::errc() || value > INT32_MAX || value < INT32_MIN) return 0;
  return int32_t(value);
}

double LineReal(std::string_view line) {
  NumberSpan span = ScanNumber(line, true);
  double value = 0;
  auto [end, error] = std::from_chars(line.data() + span.begin, line.data() + span.end, value);
  (void)end;
  // Too large or too small for a double reports a range error: either way no usable value.
  if (span.begin == span.end || error != std::errc() || !(std::abs(value) <= double(FLT_MAX))) return 0;
  return value;
}

uint8_t LineFlag(std::string_view line) { return LineInteger(line) > 0 ? 1 : 0; }

void CopyLineText(std::string_view line, char* field, size_t size) {
  if (size == 0) return;
  size_t n = std::min(line.size(), size - 1);
  const void* nul = std::memchr(line.data(), '\0', n);
  if (nul) n = size_t(static_cast<const char*>(nul) - line.data());
  std::memcpy(field, line.data(), n);
  field[n] = '\0';
}

void LogShipFault(const std::string& path, const std::string& reason) {
  std::string key = path + '\0' + reason;
  if (std::find(ShipFaultsReported.begin(), ShipFaultsReported.end(), key) != ShipFaultsReported.end()) return;
  ShipFaultsReported.push_back(key);
  LogDataFault(path + " " + reason);
}

}  // namespace ship_files
