#include "platform/engine/files.h"

#include <cstdio>
#include <cstring>

#include "platform/engine/error.h"
#include "platform/engine/module_resets.h"
#include "platform/engine/registry.h"
#include "platform/os/files.h"

namespace {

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
  if (!plat::ReadFileBlockToMemory(file, bytes)) return false;
  FILE* out = plat::fopen_bin(targetPath ? targetPath : "", "wb");
  if (!out) {
    plat::SetError(plat::kErrFamilyBase + plat::kFamilyFile, std::string("cannot write ") + (targetPath ? targetPath : ""));
    return false;
  }
  bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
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

bool ReadFileBlockToMemory(int file, std::vector<uint8_t>& bytes) {
  bytes.clear();
  EngineFile* f = Open(file);
  if (!f || f->writing) return false;
  int64_t left = eng::FileBytesLeft(file);
  unsigned char b[4];
  if (left < 4 || !ReadExact(f, b, 4)) {
    f->atEnd = true;
    return false;
  }
  uint32_t n = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
  if (int64_t(n) > left - 4) {
    // A member running past the end of the file: nothing is taken from it.
    f->atEnd = true;
    std::fseek(f->f, 0, SEEK_END);
    SetFamilyError(kFamilyFile);
    return false;
  }
  bytes.resize(n);
  if (n > 0 && !ReadExact(f, bytes.data(), n)) {
    bytes.clear();
    return false;
  }
  if (n == 0) {
    int c = std::fgetc(f->f);
    if (c == EOF)
      f->atEnd = true;
    else
      std::ungetc(c, f->f);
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
