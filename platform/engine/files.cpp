/*
 * Keeps C streams in a registry by number and moves little-endian values and length-prefixed
 * blocks through them. Opening a number first closes what it held. Reads go through ReadExact,
 * which looks one byte ahead so that the end mark is set as soon as the last byte is taken.
 * NextBlock checks a block's length, after which the block is either copied into memory or stepped
 * over, leaving a FilePlace that can be read later without the stream.
 */
#include "platform/engine/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include "platform/engine/error.h"
#include "platform/engine/module_resets.h"
#include "platform/engine/registry.h"
#include "platform/os/files.h"

namespace {

// Holds a plain FILE pointer and has no destructor, so whoever erases an entry must close its
// stream first, as CloseFile and ResetFiles do.
struct EngineFile {
  FILE* f = nullptr;
  bool atEnd = false;
  bool writing = false;
};

plat::Registry<EngineFile>& Files() {
  static plat::Registry<EngineFile> files;
  return files;
}

EngineFile* Open(int number) {
  EngineFile* f = Files().Find(number);
  if (!f || !f->f) {
    plat::SetFamilyError(plat::kFamilyFile);
    return nullptr;
  }
  return f;
}

// Peeks one byte after a full read, because C reports the end of a file only once a read has
// failed. After ReadLong on a 4-byte file, FileEnd is therefore already 1.
bool ReadExact(EngineFile* f, void* out, size_t n) {
  if (std::fread(out, 1, n, f->f) != n) {
    f->atEnd = true;
    return false;
  }
  int c = std::fgetc(f->f);
  if (c == EOF)
    f->atEnd = true;
  else
    std::ungetc(c, f->f);
  return true;
}

}  // namespace

namespace eng {

void OpenToRead(int file, const char* path) {
  CloseFile(file);
  FILE* f = plat::fopen_bin(path ? path : "", "rb");
  if (!f) {
    plat::SetError(plat::kErrFamilyBase + plat::kFamilyFile, std::string("cannot open ") + (path ? path : ""));
    return;
  }
  EngineFile& e = Files().Create(file);
  e.f = f;
  int c = std::fgetc(f);
  if (c == EOF)
    e.atEnd = true;
  else
    std::ungetc(c, f);
}

void OpenToWrite(int file, const char* path) {
  CloseFile(file);
  FILE* f = plat::fopen_bin(path ? path : "", "wb");
  if (!f) {
    plat::SetError(plat::kErrFamilyBase + plat::kFamilyFile, std::string("cannot write ") + (path ? path : ""));
    return;
  }
  EngineFile& e = Files().Create(file);
  e.f = f;
  e.writing = true;
}

void CloseFile(int file) {
  if (EngineFile* f = Files().Find(file)) {
    if (f->f) std::fclose(f->f);
    Files().Erase(file);
  }
}

int FileOpen(int file) {
  const EngineFile* f = Files().Find(file);
  return f && f->f ? 1 : 0;
}

int FileEnd(int file) {
  const EngineFile* f = Files().Find(file);
  if (!f || !f->f) return 1;
  return f->atEnd ? 1 : 0;
}

// Measures by seeking to the end and back, so the read position is kept; a stream opened for
// writing counts as having nothing left.
int64_t FileBytesLeft(int file) {
  EngineFile* f = Files().Find(file);
  if (!f || !f->f || f->writing) return 0;
  long here = std::ftell(f->f);
  if (here < 0 || std::fseek(f->f, 0, SEEK_END) != 0) return 0;
  long end = std::ftell(f->f);
  std::fseek(f->f, here, SEEK_SET);
  return end > here ? end - here : 0;
}

bool ReadFileBlock(int file, const char* targetPath) {
  std::vector<uint8_t> bytes;
  // The block is read whole before the target is opened, so a short read leaves an existing target
  // file as it was.
  if (!plat::ReadFileBlockToMemory(file, bytes)) return false;
  FILE* out = plat::fopen_bin(targetPath ? targetPath : "", "wb");
  if (!out) {
    plat::SetError(plat::kErrFamilyBase + plat::kFamilyFile, std::string("cannot write ") + (targetPath ? targetPath : ""));
    return false;
  }
  bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
  // Buffered bytes may fail to reach the disk only at the close, so its result counts; fclose
  // stands first so that it runs even after a failed write.
  ok = std::fclose(out) == 0 && ok;
  return ok;
}

int ReadByte(int file) {
  EngineFile* f = Open(file);
  unsigned char b = 0;
  if (!f || !ReadExact(f, &b, 1)) return 0;
  return b;
}

int32_t ReadLong(int file) {
  EngineFile* f = Open(file);
  unsigned char b[4] = {};
  if (!f || !ReadExact(f, b, 4)) return 0;
  // Unsigned values are shifted, so the top byte cannot overflow a signed int: 01 02 00 00 gives 1
  // + 2 * 256 = 513.
  return int32_t(uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24);
}

float ReadFloat(int file) {
  int32_t bits = ReadLong(file);
  float v;
  std::memcpy(&v, &bits, 4);
  return v;
}

bool WriteBytes(int file, const void* data, size_t size) {
  EngineFile* f = Open(file);
  if (!f || !f->writing) return false;
  return std::fwrite(data, 1, size, f->f) == size;
}

void WriteByte(int file, int value) {
  unsigned char b = (unsigned char)value;
  WriteBytes(file, &b, 1);
}

void WriteLong(int file, int32_t value) {
  uint32_t u = uint32_t(value);
  unsigned char b[4] = {(unsigned char)u, (unsigned char)(u >> 8), (unsigned char)(u >> 16), (unsigned char)(u >> 24)};
  WriteBytes(file, b, 4);
}

void WriteFloat(int file, float value) {
  int32_t bits;
  std::memcpy(&bits, &value, 4);
  WriteLong(file, bits);
}

int FileExist(const char* path) { return path && plat::FileExists(path) ? 1 : 0; }
int PathExist(const char* path) { return path && plat::PathExists(path) ? 1 : 0; }
bool DeleteFile(const char* path) { return path && plat::DeleteFile(path); }
bool MakeDirectory(const char* path) { return path && plat::MakeDirectory(path); }

}  // namespace eng

namespace plat {

namespace {

// The next block's length, checked against the bytes left: a block running past the end of
// the file leaves the file at its end and nothing is taken from it.
EngineFile* NextBlock(int file, uint32_t& n) {
  EngineFile* f = Open(file);
  if (!f || f->writing) return nullptr;
  int64_t left = eng::FileBytesLeft(file);
  unsigned char b[4];
  if (left < 4 || !ReadExact(f, b, 4)) {
    f->atEnd = true;
    return nullptr;
  }
  n = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
  // With 10 bytes left, 4 go to the length, so N may be at most 6. Checking here keeps a damaged
  // length from sizing the caller's buffer beyond the file.
  if (int64_t(n) > left - 4) {
    f->atEnd = true;
    std::fseek(f->f, 0, SEEK_END);
    SetFamilyError(kFamilyFile);
    return nullptr;
  }
  return f;
}

void MarkEnd(EngineFile* f) {
  int c = std::fgetc(f->f);
  if (c == EOF)
    f->atEnd = true;
  else
    std::ungetc(c, f->f);
}

}  // namespace

bool ReadFileBlockToMemory(int file, std::vector<uint8_t>& bytes) {
  bytes.clear();
  uint32_t n = 0;
  EngineFile* f = NextBlock(file, n);
  if (!f) return false;
  bytes.resize(n);
  if (n > 0 && !ReadExact(f, bytes.data(), n)) {
    bytes.clear();
    return false;
  }
  if (n == 0) MarkEnd(f);
  return true;
}

FilePlace::~FilePlace() {
  if (descriptor >= 0) ::close(descriptor);
}

FilePlace& FilePlace::operator=(FilePlace&& other) noexcept {
  if (this != &other) {
    if (descriptor >= 0) ::close(descriptor);
    // Taking the descriptor leaves -1 behind, so just one place closes it.
    descriptor = std::exchange(other.descriptor, -1);
    offset = other.offset;
    size = other.size;
    bytes = std::move(other.bytes);
  }
  return *this;
}

bool SkipFileBlockToPlace(int file, FilePlace& place) {
  place = FilePlace();
  EngineFile* open = Open(file);
  // The duplicate stays open after CloseFile, but it shares the stream's file position, which is
  // why ReadFilePlace uses pread with its own offset.
  const int descriptor = open && !open->writing ? ::fcntl(::fileno(open->f), F_DUPFD_CLOEXEC, 0) : -1;
  // Without a descriptor to spare, the bytes are read now.
  if (descriptor < 0) return ReadFileBlockToMemory(file, place.bytes);
  uint32_t n = 0;
  EngineFile* f = NextBlock(file, n);
  const long at = f ? std::ftell(f->f) : -1;
  // A null f gives at = -1, so a rejected block and a failed seek both end here, and the duplicate
  // is closed.
  if (at < 0 || std::fseek(f->f, at + long(n), SEEK_SET) != 0) {
    ::close(descriptor);
    if (f) f->atEnd = true;
    return false;
  }
  MarkEnd(f);
  place.descriptor = descriptor;
  place.offset = at;
  place.size = n;
  return true;
}

bool ReadFilePlace(FilePlace& place, std::vector<uint8_t>& bytes) {
  bytes.clear();
  if (place.descriptor < 0) {
    // The bytes are handed over, not copied, so a place of this kind yields them once.
    bytes.swap(place.bytes);
    return true;
  }
  bytes.resize(place.size);
  size_t done = 0;
  while (done < place.size) {
    // pread may return fewer bytes than asked, so reading goes on from done; 0 means the file ends
    // before the block does.
    const ssize_t got = ::pread(place.descriptor, bytes.data() + done, place.size - done, off_t(place.offset + done));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      bytes.clear();
      return false;
    }
    done += size_t(got);
  }
  return true;
}

}  // namespace plat

namespace plat {
void ResetFiles() {
  for (auto& [number, file] : Files())
    if (file.f) std::fclose(file.f);
  Files().Clear();
}
}  // namespace plat
