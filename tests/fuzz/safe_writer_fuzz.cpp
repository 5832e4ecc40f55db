// The safe writer: a random name under a run folder, a kind planted at it and at its second
// name (the temporary, or the name a file is kept aside as): nothing, a plain file, a link to
// a file or a folder outside the run folder, a dangling link, a named pipe, a folder; then one
// way of writing. Nothing outside the run folder changes; a link, pipe or folder at a name is
// never written through and stays; a write that succeeds leaves a plain file of the bytes; one
// that fails leaves an old plain file whole.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "platform/os/files.h"
#include "platform/os/safe_writer.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

namespace fs = std::filesystem;

enum Way { kReplace, kReplaceText, kScratch, kStream, kTextStream, kAppend, kNewFile, kFreshFolder, kKeepAside, kWays };
enum Kind { kNothing, kPlain, kLinkToFile, kLinkToFolder, kDangling, kPipe, kFolder, kKinds };

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Everything under a folder, links and pipes by kind (never followed or opened), files with
// their bytes and permissions.
std::map<std::string, std::string> Snapshot(const std::string& folder) {
  std::map<std::string, std::string> found;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    struct stat st {};
    ::lstat(it->path().c_str(), &st);
    std::string what = std::to_string(st.st_mode);
    if (S_ISREG(st.st_mode)) what += ":" + Read(it->path().string());
    if (S_ISLNK(st.st_mode)) what += ":" + fs::read_symlink(it->path(), ec).string();
    found[it->path().lexically_relative(folder).string()] = what;
  }
  return found;
}

mode_t KindAt(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 ? st.st_mode & S_IFMT : 0;
}

void Plant(Kind kind, const std::string& path, const std::string& outside) {
  switch (kind) {
    case kPlain: std::ofstream(path, std::ios::binary) << "old bytes"; break;
    case kLinkToFile: ::symlink((outside + "/precious.txt").c_str(), path.c_str()); break;
    case kLinkToFolder: ::symlink((outside + "/folder").c_str(), path.c_str()); break;
    case kDangling: ::symlink((outside + "/not-yet").c_str(), path.c_str()); break;
    case kPipe: ::mkfifo(path.c_str(), 0644); break;
    case kFolder:
      fs::create_directory(path);
      // What a fresh folder must lose without touching what it leads to.
      ::symlink((outside + "/precious.txt").c_str(), (path + "/entry").c_str());
      ::mkfifo((path + "/pipe").c_str(), 0644);
      break;
    default: break;
  }
}

// The name: letters, digits and a few signs in up to three components below the run folder;
// "." and ".." components are dropped, so the name never leaves it.
std::string NameOf(const std::string& raw) {
  static const char kChars[] = "abcXYZ019._- ";
  std::string name, part;
  auto flush = [&] {
    if (!part.empty() && part != "." && part != ".." && std::count(name.begin(), name.end(), '/') < 2)
      name += (name.empty() ? "" : "/") + part;
    part.clear();
  };
  for (unsigned char c : raw) {
    if (c == '/' || c == '\\')
      flush();
    else
      part += kChars[c % (sizeof kChars - 1)];
  }
  flush();
  return name.empty() ? "x" : name;
}

std::string g_outside;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::StartFuzzTarget("safe_writer", {{},
                                           {{"settings_link", std::string("\0\2\0config/config.sol\0bytes", 26)},
                                            {"temporary_pipe", std::string("\3\1\5config/fecha.sol\0" "0\n2024\n", 26)},
                                            {"lists_folder", std::string("\7\6\0dat0001/lists\0", 17)},
                                            {"kept_aside", std::string("\x08\1\2config/config.sol\0", 21)}}});
  g_outside = fs::absolute("outside").string();
  fs::create_directories(g_outside + "/folder");
  std::ofstream(g_outside + "/precious.txt", std::ios::binary) << "the user's own file";
  std::ofstream(g_outside + "/folder/inside.txt", std::ios::binary) << "inside";
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  const Way way = Way(data[0] % kWays);
  const Kind atName = Kind(data[1] % kKinds), atSecond = Kind(data[2] % kKinds);
  const std::string rest(reinterpret_cast<const char*>(data) + 3, size - 3);
  const size_t end = rest.find('\0');
  const std::string name = "run/" + NameOf(rest.substr(0, end));
  const std::string bytes = end == std::string::npos ? "" : rest.substr(end + 1);
  const std::string second = name + (way == kKeepAside ? ".damaged" : ".tmp");

  std::error_code ec;
  fs::remove_all("run", ec);
  fs::create_directories(fs::path(name).parent_path());
  Plant(atName, name, g_outside);
  Plant(atSecond, second, g_outside);
  const auto outsideBefore = Snapshot(g_outside);
  const mode_t nameKind = KindAt(name), secondKind = KindAt(second);
  const std::string oldBytes = nameKind == S_IFREG ? Read(name) : "";

  bool written = false;
  switch (way) {
    case kReplace: written = plat::ReplaceFile(name, bytes); break;
    case kReplaceText: written = plat::ReplaceTextFile(name, bytes); break;
    case kScratch: written = plat::ReplaceScratchFile(name, bytes); break;
    case kNewFile: written = plat::CreateNewFile(name, bytes); break;
    case kFreshFolder: written = plat::MakeFreshFolder(name); break;
    case kKeepAside: written = plat::KeepAside(name, second); break;
    case kStream:
    case kTextStream:
    case kAppend: {
      FILE* f = way == kTextStream ? plat::fopen_text(name, "w") : plat::fopen_bin(name, way == kAppend ? "ab" : "wb");
      if (f) {
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        written = std::fclose(f) == 0;
      }
      break;
    }
    default: break;
  }

  FUZZ_CHECK(Snapshot(g_outside) == outsideBefore, "nothing outside the run folder changes");
  const bool plainOrNothing = nameKind == 0 || nameKind == S_IFREG;
  if (way == kFreshFolder) {
    FUZZ_CHECK(written == (nameKind == 0 || nameKind == S_IFDIR), "a fresh folder where nothing or a folder stood");
    if (written) FUZZ_CHECK(KindAt(name) == S_IFDIR, "a folder stands there");
  } else if (way == kKeepAside) {
    if (written) FUZZ_CHECK(KindAt(second) == S_IFREG && Read(second) == oldBytes && KindAt(name) == 0, "kept aside whole");
    if (nameKind != S_IFREG) FUZZ_CHECK(!written, "only a plain file is kept aside");
  } else {
    if (!plainOrNothing) FUZZ_CHECK(!written, "nothing is written through a link, a pipe or a folder");
    if (written) FUZZ_CHECK(KindAt(name) == S_IFREG, "a written name is a plain file");
    if (written && (way == kReplace || way == kScratch || way == kStream || way == kNewFile))
      FUZZ_CHECK(Read(name) == bytes, "the file holds the bytes");
    if (written && way == kAppend) FUZZ_CHECK(Read(name) == oldBytes + bytes, "the bytes are added");
    if (!written && nameKind == S_IFREG) FUZZ_CHECK(Read(name) == oldBytes, "a failed write leaves the old file whole");
  }
  // What was planted that is not a plain file stays as it was (a fresh folder loses only its
  // entries; a link at a kept-aside name is refused, not replaced).
  if (nameKind != 0 && nameKind != S_IFREG) FUZZ_CHECK(KindAt(name) == nameKind, "what stood at the name stays");
  if (secondKind != 0 && secondKind != S_IFREG) FUZZ_CHECK(KindAt(second) == secondKind, "what stood at the second name stays");
  return 0;
}
