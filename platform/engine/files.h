// Engine files by number: several open at once, one pack per number.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace eng {

// Opens for binary reading; a missing file records the error and leaves the number closed.
void OpenToRead(int file, const char* path);
// Creates or truncates.
void OpenToWrite(int file, const char* path);
void CloseFile(int file);  // closing a closed number is harmless
int FileOpen(int file);
// 1 once a read found no more bytes.
int FileEnd(int file);
// Reads one block (a 4-byte little-endian length N, then N bytes) and writes the N bytes to
// the target file. N is checked against the bytes left: on a short read nothing is written,
// the result is false and the end mark is set.
bool ReadFileBlock(int file, const char* targetPath);
// Bytes left to read in an open file (0 when closed).
int64_t FileBytesLeft(int file);
// Plain reads and writes of an open file.
int ReadByte(int file);
int32_t ReadLong(int file);
float ReadFloat(int file);
void WriteByte(int file, int value);
void WriteLong(int file, int32_t value);
void WriteFloat(int file, float value);
// Writes the bytes to an open file.
bool WriteBytes(int file, const void* data, size_t size);

int FileExist(const char* path);
int PathExist(const char* path);
bool DeleteFile(const char* path);
bool MakeDirectory(const char* path);

}  // namespace eng

namespace plat {
// The same into memory; false (and the end mark) on a short read. A zero-length member
// gives true with no bytes.
bool ReadFileBlockToMemory(int file, std::vector<uint8_t>& bytes);

// Where a block's bytes lie, to be read on any thread: a descriptor of the file of its own
// (closed with the place), the bytes' offset and their number; or, without a descriptor, the
// bytes themselves.
struct FilePlace {
  int descriptor = -1;
  int64_t offset = 0;
  size_t size = 0;
  std::vector<uint8_t> bytes;
  FilePlace() = default;
  FilePlace(FilePlace&& other) noexcept { *this = std::move(other); }
  FilePlace& operator=(FilePlace&& other) noexcept;
  ~FilePlace();
};
// Steps over the next block with the checks and results of ReadFileBlockToMemory, handing out
// where its bytes are instead.
bool SkipFileBlockToPlace(int file, FilePlace& place);
// The place's bytes; false when they cannot all be read (the file cut since).
bool ReadFilePlace(FilePlace& place, std::vector<uint8_t>& bytes);
}  // namespace plat
