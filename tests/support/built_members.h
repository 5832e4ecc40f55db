// Reading the members of the built run folder's packs in tests: the run folder, a column
// member as its elements, a text member as its fields up to their first zero byte.
#pragma once
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

inline std::filesystem::path RunFolder() {
  const char* run = std::getenv("ORVEX_RUN_DIR");
  return run ? run : "";
}

template <class T>
std::vector<T> Column(const std::string& member) {
  std::vector<T> v(member.size() / sizeof(T));
  std::memcpy(v.data(), member.data(), v.size() * sizeof(T));
  return v;
}

inline std::vector<std::string> Texts(const std::string& member, std::size_t width) {
  std::vector<std::string> out;
  for (std::size_t at = 0; at + width <= member.size(); at += width) {
    std::string field = member.substr(at, width);
    out.push_back(field.substr(0, field.find('\0')));
  }
  return out;
}

}  // namespace testing_support
