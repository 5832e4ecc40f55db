// Column members: raw little-endian arrays of one element type, no header, no separators,
// read by the programs with one block read of a known element count.
#pragma once
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include "media/lib/media_error.h"

namespace media {

template <class T>
void AppendLittleEndian(std::string& out, T value) {
  static_assert(std::is_arithmetic_v<T>);
  unsigned char raw[sizeof(T)];
  std::memcpy(raw, &value, sizeof(T));
  if constexpr (std::endian::native == std::endian::big) {
    for (std::size_t i = 0; i < sizeof(T) / 2; ++i) std::swap(raw[i], raw[sizeof(T) - 1 - i]);
  }
  out.append(reinterpret_cast<const char*>(raw), sizeof(T));
}

// The column as a member; throws MediaError unless it holds exactly `count` elements.
template <class T>
std::string ColumnBytes(const std::vector<T>& values, std::size_t count, const char* what) {
  Check(values.size() == count, std::string(what) + ": " + std::to_string(values.size()) +
                                    " elements where " + std::to_string(count) + " are read");
  std::string out;
  out.reserve(values.size() * sizeof(T));
  for (T v : values) AppendLittleEndian(out, v);
  return out;
}

}  // namespace media
