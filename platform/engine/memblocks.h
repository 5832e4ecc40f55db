// Memblocks by number: byte blocks the program fills and reads. Unlike every other family,
// making a memblock over an existing number fails (the callers' guards rely on the result),
// as does a size of 0 or less. Values are little-endian at byte positions.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace plat {

struct MemblockState {
  std::vector<uint8_t> bytes;
};

MemblockState* Memblock(int number);
int MemblockCount();
void ResetMemblocks();

// Header of an image memblock: three uint32 (width, height, depth 32), then BGRA rows
// top-down.
inline constexpr size_t kImageMemblockHeader = 12;
// Header of a mesh memblock: three uint32 (vertex format 0x112, vertex size 32, vertex
// count), then the vertices unindexed (each triangle's three written out): position,
// normal and UV as float32.
inline constexpr size_t kMeshMemblockHeader = 12;
inline constexpr uint32_t kMeshMemblockFormat = 0x112;
inline constexpr uint32_t kMeshMemblockVertexSize = 32;
// The largest memblock the layer makes (1 GiB); larger sizes fail like an allocation would.
inline constexpr int64_t kMaxMemblockSize = int64_t(1) << 30;

}  // namespace plat

namespace eng {

// Zero-filled. False (and the error number) when the number exists, is not positive, or
// the size is 0 or less (or too large to allocate).
bool MakeMemblock(int memblock, int size);
void DeleteMemblock(int memblock);
int MemblockExists(int memblock);
int MemblockSize(int memblock);

// Out-of-range positions (the whole value must fit) are ignored on writing and read 0;
// both record the error.
void WriteMemblockByte(int memblock, int position, int value);
void WriteMemblockWord(int memblock, int position, int value);
void WriteMemblockDword(int memblock, int position, uint32_t value);
void WriteMemblockFloat(int memblock, int position, float value);
int MemblockByte(int memblock, int position);
int MemblockWord(int memblock, int position);
uint32_t MemblockDword(int memblock, int position);
float MemblockFloat(int memblock, int position);

// The image's pixels with the image header. Fails like MakeMemblock, and when the image is
// missing.
bool MakeMemblockFromImage(int memblock, int image);
// Writes an image memblock back: into the image's own pixels when it exists at that size
// (everything showing it sees the change), else as a new or replaced image. False when the
// memblock is missing or its header does not match its size.
bool MakeImageFromMemblock(int image, int memblock);

// The mesh as loose triangles in the mesh layout. Fails like MakeMemblock, and when the
// mesh is missing or holds no triangle.
bool MakeMemblockFromMesh(int memblock, int mesh);
// Reads the mesh layout back into an unindexed triangle list, replacing the mesh number:
// the round trip that turns an indexed mesh into loose triangles. False when the memblock
// is missing or its header does not describe it (format, vertex size, count, length).
bool MakeMeshFromMemblock(int mesh, int memblock);

}  // namespace eng
