/*
 * Reads, writes and unpacks whole files held in memory, and turns failures into errors through
 * Check. Writing goes through a temporary file beside the target, so a failed write leaves the old
 * file in place.
 */
#include "media/lib/files.h"

#include <zlib.h>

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
  // The stream is closed by the end of its block before this, so the complete file takes the
  // target's name in one step.
  std::filesystem::rename(temporary, path, ec);
  Check(!ec, "cannot rename " + temporary.string() + ": " + ec.message());
}

std::string WithCrLf(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 4);
  for (char c : text) {
    // A text that has "\r\n" already would get a second "\r".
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

std::string Gunzipped(const std::string& packed, const std::string& name, std::size_t maxBytes) {
  z_stream z{};
  // Adding 16 to the window bits makes zlib expect a gzip header.
  Check(inflateInit2(&z, 16 + MAX_WBITS) == Z_OK, "cannot start to unpack " + name);
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
  z.avail_in = uInt(packed.size());
  std::string out;
  char buffer[1 << 16];
  int status;
  do {
    z.next_out = reinterpret_cast<Bytef*>(buffer);
    z.avail_out = sizeof buffer;
    status = inflate(&z, Z_NO_FLUSH);
    // The size is tested before appending, so out can pass the limit by one buffer at most; the
    // check after the loop catches the last one.
    const bool sound = (status == Z_OK || status == Z_STREAM_END) && out.size() <= maxBytes;
    // Check throws, so zlib's state has to be released first.
    if (!sound) inflateEnd(&z);
    Check(sound, "cannot unpack " + name);
    out.append(buffer, sizeof buffer - z.avail_out);
  } while (status != Z_STREAM_END);
  inflateEnd(&z);
  Check(out.size() <= maxBytes, name + " unpacks to more than its limit");
  return out;
}

}  // namespace media
