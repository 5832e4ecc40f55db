// The safe writer: what may stand at a name, the exclusive temporary file and its rename,
// the streams, new files and fresh folders.
//
// Contents
//   What stands at a name
//   Replacing a file
//   Streams
//   New files and fresh folders
#include "platform/os/safe_writer.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/os/files.h"
#include "platform/os/log.h"

namespace {

// ---- What stands at a name ----

std::string KindOf(mode_t mode) {
  if (S_ISLNK(mode)) return "a symbolic link";
  if (S_ISFIFO(mode)) return "a named pipe";
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a plain file";
}

std::string Errno() { return std::strerror(errno); }

// Read-only for this user: no write bit at all counts for every user, root included, since
// the user who took the bits away meant the file to stay as it is.
bool ReadOnly(const std::string& path, const struct stat& st) {
  return (st.st_mode & 0222) == 0 || ::access(path.c_str(), W_OK) != 0;
}

// Why nothing may be written at the name; empty when nothing stands there or a plain file
// this user may write.
std::string NameRefusal(const std::string& path, bool& exists, struct stat& st) {
  exists = ::lstat(path.c_str(), &st) == 0;
  if (!exists) return {};
  if (!S_ISREG(st.st_mode)) return "it is " + KindOf(st.st_mode);
  if (ReadOnly(path, st)) return "it is read-only";
  return {};
}

// A stale temporary file may be removed; any other kind at its name refuses the write.
std::string TempRefusal(const std::string& tmp) {
  struct stat st {};
  if (::lstat(tmp.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return {};
  return "its temporary file " + tmp + " is " + KindOf(st.st_mode);
}

bool Refuse(std::string_view path, const std::string& reason, std::string* why) {
  plat::Log("file " + std::string(path) + " not written: " + reason);
  if (why) *why = reason;
  return false;
}

bool WriteAll(int fd, const char* data, size_t size) {
  size_t done = 0;
  while (done < size) {
    ssize_t n = ::write(fd, data + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    done += size_t(n);
  }
  return true;
}

// A file made new: nothing at the name is followed or reused.
int OpenExclusive(const std::string& path, mode_t mode, std::string& reason) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, mode);
  if (fd >= 0) return fd;
  struct stat st {};
  if (errno == EEXIST && ::lstat(path.c_str(), &st) == 0)
    reason = S_ISREG(st.st_mode) ? path + " is there already" : path + " is " + KindOf(st.st_mode);
  else
    reason = path + " cannot be made: " + Errno();
  return -1;
}

// ---- Replacing a file ----

struct Replacement {
  std::string target, tmp;
  int fd = -1;
};

// The name and its temporary checked, a stale temporary removed and the new one made.
bool BeginReplacement(std::string_view path, Replacement& r, std::string& reason) {
  r.target = plat::MapPath(path);
  r.tmp = r.target + ".tmp";
  bool exists = false;
  struct stat st {};
  reason = NameRefusal(r.target, exists, st);
  if (reason.empty()) reason = TempRefusal(r.tmp);
  if (!reason.empty()) return false;
  if (::unlink(r.tmp.c_str()) != 0 && errno != ENOENT) {
    reason = "its stale temporary file cannot be removed: " + Errno();
    return false;
  }
  r.fd = OpenExclusive(r.tmp, 0644, reason);
  if (r.fd < 0) return false;
  if (exists) ::fchmod(r.fd, st.st_mode & 0777);
  return true;
}

// Flushed when asked, closed and renamed onto the name; the temporary is removed on failure.
bool FinishReplacement(Replacement& r, bool written, bool flush, std::string& reason) {
  bool ok = written;
  if (!ok) reason = "cannot be written: " + Errno();
  if (ok && flush && ::fsync(r.fd) != 0) {
    ok = false;
    reason = "cannot be flushed to disk: " + Errno();
  }
  if (::close(r.fd) != 0 && ok) {
    ok = false;
    reason = "cannot be written: " + Errno();
  }
  r.fd = -1;
  if (ok && ::rename(r.tmp.c_str(), r.target.c_str()) != 0) {
    ok = false;
    reason = "cannot replace the old file: " + Errno();
  }
  if (!ok) ::unlink(r.tmp.c_str());
  return ok;
}

bool Replace(std::string_view path, std::string_view bytes, bool flush, std::string* why) {
  Replacement r;
  std::string reason;
  if (!BeginReplacement(path, r, reason)) return Refuse(path, reason, why);
  if (!FinishReplacement(r, WriteAll(r.fd, bytes.data(), bytes.size()), flush, reason)) return Refuse(path, reason, why);
  return true;
}

std::string ToCrLf(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 8);
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

// ---- Streams ----

struct StreamReplacement {
  Replacement r;
  std::string shown;
  bool failed = false;
};

ssize_t WriteReplacement(void* cookie, const char* buf, size_t size) {
  auto* s = static_cast<StreamReplacement*>(cookie);
  if (s->failed || !WriteAll(s->r.fd, buf, size)) {
    s->failed = true;
    return -1;
  }
  return ssize_t(size);
}

int CloseReplacement(void* cookie) {
  auto* s = static_cast<StreamReplacement*>(cookie);
  std::string reason;
  bool ok = FinishReplacement(s->r, !s->failed, false, reason);
  if (!ok) Refuse(s->shown, reason, nullptr);
  delete s;
  return ok ? 0 : -1;
}

FILE* OpenReplacementStream(std::string_view path) {
  auto* s = new StreamReplacement;
  s->shown = std::string(path);
  std::string reason;
  if (!BeginReplacement(path, s->r, reason)) {
    Refuse(path, reason, nullptr);
    delete s;
    return nullptr;
  }
  cookie_io_functions_t io{nullptr, WriteReplacement, nullptr, CloseReplacement};
  FILE* f = fopencookie(s, "w", io);
  if (!f) {
    ::close(s->r.fd);
    ::unlink(s->r.tmp.c_str());
    delete s;
  }
  return f;
}

// Kinds other than a plain file are refused before anything is opened, so no device or pipe
// is ever opened for writing; the open does not follow a link planted meanwhile, and what it
// opened is checked again.
FILE* OpenAppendStream(std::string_view path) {
  std::string p = plat::MapPath(path);
  bool exists = false;
  struct stat st {};
  std::string reason = NameRefusal(p, exists, st);
  if (!reason.empty()) {
    Refuse(path, reason, nullptr);
    return nullptr;
  }
  int fd = exists ? ::open(p.c_str(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)
                  : OpenExclusive(p, 0644, reason);
  if (fd >= 0 && exists && ::fstat(fd, &st) == 0) {
    if (!S_ISREG(st.st_mode))
      reason = "it is " + KindOf(st.st_mode);
    else if (st.st_nlink > 1)
      reason = "it has other hard links";
  }
  if (fd < 0 || !reason.empty()) {
    if (fd >= 0) ::close(fd);
    Refuse(path, reason.empty() ? "cannot be opened: " + Errno() : reason, nullptr);
    return nullptr;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  FILE* f = ::fdopen(fd, "ab");
  if (!f) ::close(fd);
  return f;
}

}  // namespace

namespace plat {

bool ReplaceFile(std::string_view path, std::string_view bytes, std::string* why) {
  return Replace(path, bytes, true, why);
}

bool ReplaceTextFile(std::string_view path, std::string_view text, std::string* why) {
  return Replace(path, ToCrLf(text), true, why);
}

bool ReplaceScratchFile(std::string_view path, std::string_view bytes, std::string* why) {
  return Replace(path, bytes, false, why);
}

bool KeepAside(std::string_view path, std::string_view asPath, std::string* why) {
  std::string from = MapPath(path), to = MapPath(asPath);
  struct stat st {};
  if (::lstat(from.c_str(), &st) != 0) return Refuse(asPath, std::string(path) + " cannot be found: " + Errno(), why);
  if (!S_ISREG(st.st_mode)) return Refuse(asPath, std::string(path) + " is " + KindOf(st.st_mode), why);
  bool exists = false;
  std::string reason = NameRefusal(to, exists, st);
  if (!reason.empty()) return Refuse(asPath, reason, why);
  if (::rename(from.c_str(), to.c_str()) != 0) return Refuse(asPath, "cannot be renamed: " + Errno(), why);
  return true;
}

bool MayReplace(std::string_view path, std::string* why) {
  std::string target = MapPath(path);
  bool exists = false;
  struct stat st {};
  std::string reason = NameRefusal(target, exists, st);
  if (reason.empty()) reason = TempRefusal(target + ".tmp");
  if (reason.empty() && !exists) {
    size_t slash = target.rfind('/');
    std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : target.substr(0, slash);
    struct stat fs {};
    if (::stat(folder.c_str(), &fs) != 0 || !S_ISDIR(fs.st_mode)) reason = "its folder does not exist";
  }
  if (why) *why = reason;
  return reason.empty();
}

FILE* OpenWriteStream(std::string_view path, const char* mode) {
  if (mode && mode[0] == 'w' && !std::strchr(mode, '+')) return OpenReplacementStream(path);
  if (mode && mode[0] == 'a' && !std::strchr(mode, '+')) return OpenAppendStream(path);
  Refuse(path, std::string("no safe way to open it with mode ") + (mode ? mode : ""), nullptr);
  return nullptr;
}

// ---- New files and fresh folders ----

bool CreateNewFile(std::string_view path, std::string_view bytes, std::string* why) {
  std::string p = MapPath(path);
  std::string reason;
  int fd = OpenExclusive(p, 0644, reason);
  if (fd < 0) return Refuse(path, reason, why);
  bool ok = WriteAll(fd, bytes.data(), bytes.size());
  if (!ok) reason = "cannot be written: " + Errno();
  if (::close(fd) != 0 && ok) {
    ok = false;
    reason = "cannot be written: " + Errno();
  }
  if (!ok) {
    ::unlink(p.c_str());
    return Refuse(path, reason, why);
  }
  return true;
}

bool MakeFreshFolder(std::string_view path, std::string* why) {
  std::string p = MapPath(path);
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  struct stat st {};
  if (::lstat(p.c_str(), &st) == 0) {
    if (!S_ISDIR(st.st_mode)) return Refuse(path, "it is " + KindOf(st.st_mode), why);
    // The entries are removed through the folder that was checked, never through a name that
    // may have become a link meanwhile.
    int dirFd = ::open(p.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    DIR* d = dirFd >= 0 ? ::fdopendir(dirFd) : nullptr;
    if (!d) {
      if (dirFd >= 0) ::close(dirFd);
      return Refuse(path, "it cannot be opened: " + Errno(), why);
    }
    while (dirent* e = ::readdir(d)) {
      std::string name = e->d_name;
      if (name == "." || name == "..") continue;
      struct stat es {};
      if (::fstatat(dirFd, name.c_str(), &es, AT_SYMLINK_NOFOLLOW) != 0) continue;
      if (S_ISDIR(es.st_mode)) {
        Log("folder " + std::string(path) + ": " + name + " is a folder and stays");
        continue;
      }
      if (::unlinkat(dirFd, name.c_str(), 0) == 0 && !S_ISREG(es.st_mode))
        Log("folder " + std::string(path) + ": " + name + " was " + KindOf(es.st_mode) + " and is removed (only itself)");
    }
    ::closedir(d);
    // A folder left inside keeps the old folder, emptied of everything else.
    if (::rmdir(p.c_str()) == 0 && ::mkdir(p.c_str(), 0755) != 0)
      return Refuse(path, "it cannot be made again: " + Errno(), why);
  } else {
    size_t slash = p.rfind('/');
    if (slash != std::string::npos && slash > 0 && !MakeDirectory(p.substr(0, slash)))
      return Refuse(path, "its parent folder cannot be made", why);
    if (::mkdir(p.c_str(), 0755) != 0 && errno != EEXIST) return Refuse(path, "it cannot be made: " + Errno(), why);
  }
  if (::lstat(p.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
    return Refuse(path, "something other than a folder took its place", why);
  return true;
}

}  // namespace plat
