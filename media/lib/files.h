// Files the builder writes: always whole, through a temporary file renamed over the target,
// so an interrupted build never leaves half a pack for the programs to read.
#pragma once
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace media {

// Creates the parent folders, writes "<path>.tmp" and renames it over the path.
void WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);

// Text with '\n' line ends turned into the CR LF that the programs' text-mode readers expect.
std::string WithCrLf(std::string_view text);

// The whole file; throws MediaError when it cannot be read.
std::string ReadWholeFile(const std::filesystem::path& path);

// The gzip stream unpacked; throws MediaError, naming `name`, when it is damaged or unpacks
// to more than `maxBytes`.
std::string Gunzipped(const std::string& packed, const std::string& name, std::size_t maxBytes = std::size_t(1) << 30);

}  // namespace media
