#include "media/lib/files.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "media/lib/media_error.h"

namespace media {

void WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
  std::error_code ec;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  Check(!ec, "cannot create the folder of " + path.string() + ": " + ec.message());
  std::filesystem::path temporary = path;
  temporary += ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    Check(out.good(), "cannot write " + temporary.string());
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    Check(out.good(), "writing " + temporary.string() + " failed");
  }
  std::filesystem::rename(temporary, path, ec);
  Check(!ec, "cannot rename " + temporary.string() + ": " + ec.message());
}

std::string WithCrLf(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 4);
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

std::string ReadWholeFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  Check(in.good(), "cannot read " + path.string());
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace media
