// Media packs: members one after another, each a 4-byte little-endian length and then its
// bytes, with no header, no names and no count. The reader of a pack knows its member order,
// so the writer keeps the order exactly as the members are added.
#pragma once
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace media {

class PackWriter {
 public:
  // Appends one member; throws MediaError when it does not fit a 32-bit length.
  void Add(std::string_view member);
  std::size_t MemberCount() const { return sizes_.size(); }
  const std::vector<std::size_t>& MemberSizes() const { return sizes_; }
  const std::string& Bytes() const { return bytes_; }

 private:
  std::string bytes_;
  std::vector<std::size_t> sizes_;
};

// The members of a pack in order; throws MediaError when a length runs past the end.
std::vector<std::string> SplitPack(std::string_view pack);

// Writes the pack atomically after reading its own bytes back: the member count and every
// member size must come out as they went in.
void WritePack(const std::filesystem::path& path, const PackWriter& pack);

}  // namespace media
