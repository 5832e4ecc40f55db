#include "platform/os/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>

#include "platform/os/log.h"

namespace {

bool LstatExists(const std::string& p, struct stat* st = nullptr) {
  struct stat local {};
  return ::lstat(p.c_str(), st ? st : &local) == 0;
}

// Finds the entry of folder dir whose name equals name ignoring case.
bool FindIgnoringCase(const std::string& dir, const std::string& name, std::string& found) {
  DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return false;
  bool ok = false;
  while (dirent* e = ::readdir(d)) {
    if (::strcasecmp(e->d_name, name.c_str()) == 0) {
      found = e->d_name;
      ok = true;
      break;
    }
  }
  ::closedir(d);
  return ok;
}

// Opens the mapped path for reading when it is a regular file: the open does not wait (a
// named pipe would block it until a writer came) and the kind is checked on what was opened,
// so a link counts only when it leads to a regular file. -1 otherwise, with the reason
// (empty when there is no such file).
int OpenRegularFile(const std::string& path, size_t limit, off_t& size, std::string& reason, plat::ReadFault& fault) {
  reason.clear();
  fault = plat::ReadFault::kNone;
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    if (errno != ENOENT && errno != ENOTDIR) {
      reason = std::strerror(errno);
      fault = plat::ReadFault::kUnreadable;
    } else {
      fault = plat::ReadFault::kMissing;
    }
    return -1;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    reason = "not a regular file";
    fault = plat::ReadFault::kNotRegular;
    return -1;
  }
  if (uint64_t(st.st_size) > limit) {
    ::close(fd);
    reason = "larger than " + std::to_string(limit) + " bytes";
    fault = plat::ReadFault::kTooLarge;
    return -1;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  size = st.st_size;
  return fd;
}

void LogRefusal(std::string_view path, const std::string& reason) {
  if (!reason.empty()) plat::Log("file " + std::string(path) + " not read: " + reason);
}

// Text-mode streams over a plain FILE.
struct TextReader {
  std::string data;
  size_t pos = 0;
};

ssize_t ReadText(void* cookie, char* buf, size_t size) {
  auto* r = static_cast<TextReader*>(cookie);
  size_t n = std::min(size, r->data.size() - r->pos);
  std::memcpy(buf, r->data.data() + r->pos, n);
  r->pos += n;
  return ssize_t(n);
}

int CloseReader(void* cookie) {
  delete static_cast<TextReader*>(cookie);
  return 0;
}

ssize_t WriteText(void* cookie, const char* buf, size_t size) {
  FILE* f = static_cast<FILE*>(cookie);
  size_t start = 0;
  for (size_t i = 0; i < size; ++i) {
    if (buf[i] == '\n') {
      if (i > start && std::fwrite(buf + start, 1, i - start, f) != i - start) return -1;
      if (std::fwrite("\r\n", 1, 2, f) != 2) return -1;
      start = i + 1;
    }
  }
  if (size > start && std::fwrite(buf + start, 1, size - start, f) != size - start) return -1;
  return ssize_t(size);
}

int CloseWriter(void* cookie) { return std::fclose(static_cast<FILE*>(cookie)); }

}  // namespace

namespace plat {

std::string MapPath(std::string_view path) {
  std::string p;
  p.reserve(path.size());
  for (char c : path) {
    char ch = c == '\\' ? '/' : c;
    if (ch == '/' && !p.empty() && p.back() == '/') continue;
    p += ch;
  }
  if (p.empty() || LstatExists(p)) return p;
  // Resolve component by component, ignoring case where the exact name is missing.
  std::string resolved;
  size_t i = 0;
  if (p[0] == '/') {
    resolved = "/";
    i = 1;
  }
  while (i <= p.size()) {
    size_t slash = p.find('/', i);
    if (slash == std::string::npos) slash = p.size();
    std::string part = p.substr(i, slash - i);
    if (!part.empty()) {
      std::string candidate = resolved.empty() || resolved.back() == '/' ? resolved + part : resolved + "/" + part;
      if (!LstatExists(candidate) && part != "." && part != "..") {
        std::string found;
        if (FindIgnoringCase(resolved.empty() ? "." : resolved, part, found))
          candidate = resolved.empty() || resolved.back() == '/' ? resolved + found : resolved + "/" + found;
      }
      resolved = candidate;
    }
    if (slash == p.size()) break;
    i = slash + 1;
  }
  if (!p.empty() && p.back() == '/' && (resolved.empty() || resolved.back() != '/')) resolved += '/';
  return resolved;
}

FILE* fopen_bin(std::string_view path, const char* mode) {
  if (mode[0] != 'r' || std::strchr(mode, '+')) return OpenWriteStream(path, mode);
  std::string mapped = MapPath(path);
  off_t size = 0;
  std::string reason;
  ReadFault fault;
  int fd = OpenRegularFile(mapped, SIZE_MAX, size, reason, fault);
  if (fd < 0) {
    LogRefusal(path, reason);
    return nullptr;
  }
  FILE* f = ::fdopen(fd, "rb");
  if (!f) ::close(fd);
  return f;
}

FILE* fopen_text(std::string_view path, const char* mode) {
  if (mode[0] == 'r') {
    std::string raw;
    if (!ReadWholeFile(path, raw, kTextFileLimit)) return nullptr;
    auto* r = new TextReader;
    r->data = TextModeBytes(raw);
    cookie_io_functions_t io{ReadText, nullptr, nullptr, CloseReader};
    FILE* f = fopencookie(r, "r", io);
    if (!f) delete r;
    return f;
  }
  FILE* raw = OpenWriteStream(path, mode[0] == 'a' ? "ab" : "wb");
  if (!raw) return nullptr;
  cookie_io_functions_t io{nullptr, WriteText, nullptr, CloseWriter};
  FILE* f = fopencookie(raw, mode[0] == 'a' ? "a" : "w", io);
  if (!f) std::fclose(raw);
  return f;
}

std::string TextModeBytes(std::string_view raw) {
  std::string text;
  text.reserve(raw.size());
  for (size_t i = 0; i < raw.size(); ++i) {
    char c = raw[i];
    if (c == '\x1A') break;
    if (c == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n') continue;
    text += c;
  }
  return text;
}

bool ReadWholeFile(std::string_view path, std::string& bytes, size_t limit, ReadFault* fault) {
  bytes.clear();
  off_t size = 0;
  std::string reason;
  ReadFault met;
  int fd = OpenRegularFile(MapPath(path), limit, size, reason, met);
  if (fault) *fault = met;
  if (fd < 0) {
    LogRefusal(path, reason);
    return false;
  }
  bytes.reserve(size_t(size));
  // The file may grow while it is read: no more than the limit is taken.
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      met = ReadFault::kUnreadable;
      LogRefusal(path, std::strerror(errno));
      break;
    }
    if (n == 0) break;
    if (bytes.size() + size_t(n) > limit) {
      met = ReadFault::kTooLarge;
      LogRefusal(path, "larger than " + std::to_string(limit) + " bytes");
      break;
    }
    bytes.append(buf, size_t(n));
  }
  ::close(fd);
  if (fault) *fault = met;
  if (met != ReadFault::kNone) bytes.clear();
  return met == ReadFault::kNone;
}

bool FileExists(std::string_view path) {
  struct stat st {};
  return LstatExists(MapPath(path), &st) && S_ISREG(st.st_mode);
}

bool PathExists(std::string_view path) { return LstatExists(MapPath(path)); }

bool FolderExists(std::string_view path) {
  struct stat st {};
  return LstatExists(MapPath(path), &st) && S_ISDIR(st.st_mode);
}

bool DeleteFile(std::string_view path) {
  std::string p = MapPath(path);
  struct stat st {};
  if (!LstatExists(p, &st) || S_ISDIR(st.st_mode)) return false;
  if (S_ISREG(st.st_mode) && !(st.st_mode & S_IWUSR)) ::chmod(p.c_str(), st.st_mode | S_IWUSR);
  return ::unlink(p.c_str()) == 0;
}

bool MakeDirectory(std::string_view path) {
  std::string p = MapPath(path);
  if (p.empty()) return false;
  for (size_t i = 1; i <= p.size(); ++i) {
    if (i == p.size() || p[i] == '/') {
      std::string part = p.substr(0, i);
      if (::mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) return false;
    }
  }
  struct stat st {};
  return ::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::vector<std::string> ListDirectory(std::string_view path) {
  std::vector<std::string> names;
  std::string dir = MapPath(path);
  DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return names;
  while (dirent* e = ::readdir(d)) {
    std::string full = (dir.empty() ? std::string(".") : dir) + "/" + e->d_name;
    struct stat st {};
    if (::lstat(full.c_str(), &st) == 0 && S_ISREG(st.st_mode)) names.push_back(e->d_name);
  }
  ::closedir(d);
  return names;
}

std::string ProgramFolder() {
  char buf[4096];
  ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return ".";
  buf[n] = 0;
  std::string exe(buf);
  size_t slash = exe.rfind('/');
  return slash == std::string::npos ? "." : exe.substr(0, slash);
}

}  // namespace plat
