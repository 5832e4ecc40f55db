#include "media/lib/pack_writer.h"

#include <cstdint>
#include <limits>

#include "media/lib/files.h"
#include "media/lib/media_error.h"

namespace media {

void PackWriter::Add(std::string_view member) {
  Check(member.size() <= std::numeric_limits<uint32_t>::max(), "pack member larger than 4 GiB");
  uint32_t n = static_cast<uint32_t>(member.size());
  for (int i = 0; i < 4; ++i) bytes_ += static_cast<char>((n >> (8 * i)) & 0xFF);
  bytes_.append(member.data(), member.size());
  sizes_.push_back(member.size());
}

std::vector<std::string> SplitPack(std::string_view pack) {
  std::vector<std::string> members;
  std::size_t at = 0;
  while (at < pack.size()) {
    Check(pack.size() - at >= 4, "pack ends inside a member length");
    uint32_t n = 0;
    for (int i = 0; i < 4; ++i) n |= static_cast<uint32_t>(static_cast<unsigned char>(pack[at + i])) << (8 * i);
    at += 4;
    Check(pack.size() - at >= n, "pack member runs past the end of the pack");
    members.emplace_back(pack.substr(at, n));
    at += n;
  }
  return members;
}

void WritePack(const std::filesystem::path& path, const PackWriter& pack) {
  std::vector<std::string> back = SplitPack(pack.Bytes());
  Check(back.size() == pack.MemberCount(), path.string() + ": member count does not read back");
  for (std::size_t i = 0; i < back.size(); ++i)
    Check(back[i].size() == pack.MemberSizes()[i], path.string() + ": member size does not read back");
  WriteFileAtomically(path, pack.Bytes());
}

}  // namespace media
