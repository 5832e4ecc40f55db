// Zone files (TZif): the whole file checked before anything of it is taken, so that counts
// claiming more than the file holds or indices past their tables give no zone rather than a
// huge allocation or a read out of bounds.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/os/time_zone.h"

namespace {

constexpr size_t kHeaderSize = 44;
// The offsets a zone file may hold: from just over 25 hours west to just under 26 east.
constexpr int64_t kLowestOffset = -89999, kHighestOffset = 93599;

uint64_t BigEndian(std::string_view bytes, uint64_t at, uint64_t size) {
  uint64_t value = 0;
  for (uint64_t i = 0; i < size; ++i) value = value << 8 | uint8_t(bytes[size_t(at + i)]);
  return value;
}

int64_t Signed(uint64_t value, uint64_t size) {
  return size == 8 ? int64_t(value) : int64_t(int32_t(uint32_t(value)));
}

struct Counts {
  uint64_t isUt = 0, isStd = 0, leaps = 0, times = 0, types = 0, chars = 0;
};

// The counts of the header at `at` and the length of it with its data block, whose times are
// `timeSize` bytes; false when the header is not there or the block runs past the file.
bool Block(std::string_view bytes, uint64_t at, uint64_t timeSize, Counts& c, uint64_t& length) {
  if (at > bytes.size() || bytes.size() - at < kHeaderSize || bytes.substr(size_t(at), 4) != "TZif") return false;
  c = {BigEndian(bytes, at + 20, 4), BigEndian(bytes, at + 24, 4), BigEndian(bytes, at + 28, 4),
       BigEndian(bytes, at + 32, 4), BigEndian(bytes, at + 36, 4), BigEndian(bytes, at + 40, 4)};
  // Each count is below 2^32, so no sum overflows 64 bits.
  length = kHeaderSize + c.times * (timeSize + 1) + c.types * 6 + c.chars + c.leaps * (timeSize + 4) + c.isStd + c.isUt;
  return length <= bytes.size() - at;
}

// The types and changes of the data block after the header at `at`; false when they are not
// consistent.
bool ReadBlock(std::string_view bytes, uint64_t at, uint64_t timeSize, const Counts& c, plat::ZoneFile& zone) {
  if (c.types == 0 || c.chars == 0) return false;
  uint64_t times = at + kHeaderSize, indices = times + c.times * timeSize, types = indices + c.times;
  uint64_t names = types + c.types * 6;
  std::string_view chars = bytes.substr(size_t(names), size_t(c.chars));
  zone.types.resize(size_t(c.types));
  for (uint64_t i = 0; i < c.types; ++i) {
    plat::ZoneFile::LocalTimeType& type = zone.types[size_t(i)];
    int64_t offset = Signed(BigEndian(bytes, types + i * 6, 4), 4);
    size_t name = uint8_t(bytes[size_t(types + i * 6 + 5)]);
    if (offset < kLowestOffset || offset > kHighestOffset || name >= chars.size()) return false;
    size_t end = chars.find('\0', name);
    if (end == std::string_view::npos) return false;
    type.utcOffset = int32_t(offset);
    type.daylight = bytes[size_t(types + i * 6 + 4)] != 0;
    type.name = std::string(chars.substr(name, end - name));
  }
  zone.changes.resize(size_t(c.times));
  zone.typeAfter.resize(size_t(c.times));
  for (uint64_t i = 0; i < c.times; ++i) {
    zone.changes[size_t(i)] = Signed(BigEndian(bytes, times + i * timeSize, timeSize), timeSize);
    zone.typeAfter[size_t(i)] = uint8_t(bytes[size_t(indices + i)]);
    if (zone.typeAfter[size_t(i)] >= c.types || (i > 0 && zone.changes[size_t(i)] <= zone.changes[size_t(i - 1)]))
      return false;
  }
  return true;
}

}  // namespace

namespace plat {

bool ReadZoneFile(std::string_view bytes, ZoneFile& zone) {
  zone = ZoneFile{};
  Counts first, second;
  uint64_t firstLength = 0, secondLength = 0;
  if (!Block(bytes, 0, 4, first, firstLength)) return false;
  bool ok = false;
  if (bytes[4] == '\0') {
    ok = ReadBlock(bytes, 0, 4, first, zone);
  } else if (Block(bytes, firstLength, 8, second, secondLength) && ReadBlock(bytes, firstLength, 8, second, zone)) {
    // The footer: the rule between two line ends, right after the 64-bit block.
    uint64_t footer = firstLength + secondLength;
    size_t end = footer < bytes.size() && bytes[size_t(footer)] == '\n' ? bytes.find('\n', size_t(footer) + 1)
                                                                         : std::string_view::npos;
    if (end != std::string_view::npos) {
      zone.rule = std::string(bytes.substr(size_t(footer) + 1, end - size_t(footer) - 1));
      ok = true;
    }
  }
  if (!ok) zone = ZoneFile{};
  return ok;
}

bool ZoneFileRule(std::string_view bytes, std::string& rule) {
  ZoneFile zone;
  bool read = ReadZoneFile(bytes, zone);
  rule = zone.rule;
  // An empty footer: the file's changes follow no rule the footer could say.
  return read && !rule.empty();
}

const ZoneFile::LocalTimeType& ZoneFileTypeAt(const ZoneFile& file, int64_t t) {
  auto after = std::upper_bound(file.changes.begin(), file.changes.end(), t);
  if (after == file.changes.begin()) return file.types.front();
  return file.types[file.typeAfter[size_t(after - file.changes.begin() - 1)]];
}

}  // namespace plat
