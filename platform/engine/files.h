// Engine files by number: several open at once, one pack per number.
#pragma once
#include <cstdint>
#include <string>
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
}  // namespace plat
