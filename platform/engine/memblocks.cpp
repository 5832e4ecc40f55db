/*
 * Holds numbered blocks of bytes, reads and writes typed values at byte positions in them, and
 * copies images in and out. Creation goes through Make, which checks number and size; the typed
 * accessors go through At, which checks the bounds and sets the memblock family error. After a
 * failed check a read gives 0 and a write changes nothing. Values are copied in the machine's own
 * byte order.
 */
#include "platform/engine/memblocks.h"

#include <cstring>
#include <new>
#include <string>

#include "platform/engine/error.h"
#include "platform/engine/images.h"
#include "platform/engine/registry.h"

namespace {

plat::Registry<plat::MemblockState>& Memblocks() {
  static plat::Registry<plat::MemblockState> r;
  return r;
}

void Fail(const std::string& message) { plat::SetError(plat::kErrFamilyBase + plat::kFamilyMemblock, message); }

plat::MemblockState* Find(int n) {
  plat::MemblockState* m = Memblocks().Find(n);
  if (!m) plat::SetFamilyError(plat::kFamilyMemblock);
  return m;
}

// The memblock's bytes at position when `width` bytes fit there, else nullptr (and the error).
uint8_t* At(int n, int position, size_t width) {
  plat::MemblockState* m = Find(n);
  if (!m) return nullptr;
  // The sign is tested first because a negative position would turn into a huge size_t. In a block
  // of 8 bytes a 4-byte value fits at position 4, while 5 is refused (9 > 8).
  if (position < 0 || size_t(position) + width > m->bytes.size()) {
    plat::SetFamilyError(plat::kFamilyMemblock);
    return nullptr;
  }
  return m->bytes.data() + position;
}

// A new memblock of that many zero bytes, or nullptr with the reason logged.
plat::MemblockState* Make(int n, int64_t size) {
  if (n <= 0) {
    Fail("memblock " + std::to_string(n) + ": not a memblock number");
    return nullptr;
  }
  // An existing block is not overwritten; the caller has to delete it before using its number
  // again.
  if (Memblocks().Exists(n)) {
    Fail("memblock " + std::to_string(n) + " already exists");
    return nullptr;
  }
  // Tested on the 64-bit value, before the cast to size_t below.
  if (size <= 0 || size > plat::kMaxMemblockSize) {
    Fail("memblock " + std::to_string(n) + ": size " + std::to_string(size) + " refused");
    return nullptr;
  }
  try {
    plat::MemblockState block;
    // The bytes are allocated before the block is registered, so running out of memory here leaves
    // the number free.
    block.bytes.assign(size_t(size), 0);
    return &Memblocks().Create(n, std::move(block));
  } catch (const std::bad_alloc&) {
    Fail("memblock " + std::to_string(n) + ": out of memory");
    return nullptr;
  }
}

// Copied with memcpy because a position may be any byte offset, aligned or not.
void PutU32(uint8_t* p, uint32_t v) { std::memcpy(p, &v, 4); }
uint32_t GetU32(const uint8_t* p) {
  uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}

}  // namespace

namespace plat {
MemblockState* Memblock(int n) { return Memblocks().Find(n); }
int MemblockCount() { return int(Memblocks().Size()); }
void ResetMemblocks() { Memblocks().Clear(); }
}  // namespace plat

namespace eng {

bool MakeMemblock(int n, int size) { return Make(n, size) != nullptr; }
void DeleteMemblock(int n) { Memblocks().Erase(n); }
int MemblockExists(int n) { return Memblocks().Exists(n) ? 1 : 0; }
// A missing block gives 0, a size that Make refuses for a real one.
int MemblockSize(int n) {
  plat::MemblockState* m = Find(n);
  return m ? int(m->bytes.size()) : 0;
}

void WriteMemblockByte(int n, int position, int value) {
  // Only the low byte is kept: 300 is stored as 44.
  if (uint8_t* p = At(n, position, 1)) *p = uint8_t(value);
}
void WriteMemblockWord(int n, int position, int value) {
  if (uint8_t* p = At(n, position, 2)) {
    // Only the low 16 bits are kept. MemblockWord reads them as unsigned, so -1 comes back as
    // 65535.
    uint16_t v = uint16_t(value);
    std::memcpy(p, &v, 2);
  }
}
void WriteMemblockDword(int n, int position, uint32_t value) {
  if (uint8_t* p = At(n, position, 4)) PutU32(p, value);
}
void WriteMemblockFloat(int n, int position, float value) {
  if (uint8_t* p = At(n, position, 4)) std::memcpy(p, &value, 4);
}
int MemblockByte(int n, int position) {
  const uint8_t* p = At(n, position, 1);
  return p ? *p : 0;
}
int MemblockWord(int n, int position) {
  const uint8_t* p = At(n, position, 2);
  if (!p) return 0;
  uint16_t v;
  std::memcpy(&v, p, 2);
  return v;
}
uint32_t MemblockDword(int n, int position) {
  const uint8_t* p = At(n, position, 4);
  return p ? GetU32(p) : 0;
}
float MemblockFloat(int n, int position) {
  const uint8_t* p = At(n, position, 4);
  if (!p) return 0;
  float v;
  std::memcpy(&v, p, 4);
  return v;
}

bool MakeMemblockFromImage(int n, int image) {
  // The shared pointer keeps the pixel data alive while it is copied.
  std::shared_ptr<plat::ImageData> im = plat::ImageShared(image);
  if (!im) {
    Fail("memblock " + std::to_string(n) + ": image " + std::to_string(image) + " does not exist");
    return false;
  }
  // Each pixel takes 4 bytes, so a 2 by 2 image needs 16 besides the header.
  size_t pixelBytes = im->pixels.size() * 4;
  plat::MemblockState* m = Make(n, int64_t(plat::kImageMemblockHeader + pixelBytes));
  if (!m) return false;
  // The header is width, height and bit depth, 4 bytes each; MakeImageFromMemblock reads them at
  // the same offsets.
  PutU32(m->bytes.data(), uint32_t(im->width));
  PutU32(m->bytes.data() + 4, uint32_t(im->height));
  PutU32(m->bytes.data() + 8, 32);
  std::memcpy(m->bytes.data() + plat::kImageMemblockHeader, im->pixels.data(), pixelBytes);
  return true;
}

bool MakeImageFromMemblock(int image, int n) {
  plat::MemblockState* m = Find(n);
  if (!m) return false;
  if (m->bytes.size() < plat::kImageMemblockHeader) {
    Fail("memblock " + std::to_string(n) + " holds no image header");
    return false;
  }
  uint32_t w = GetU32(m->bytes.data()), h = GetU32(m->bytes.data() + 4), depth = GetU32(m->bytes.data() + 8);
  // The header is plain memblock data that callers can write, so it is checked before use. The
  // limit of 16384 a side and the 64-bit product keep the size from wrapping; a block larger than
  // needed is accepted.
  if (depth != 32 || w == 0 || h == 0 || w > 16384 || h > 16384 ||
      uint64_t(w) * h * 4 + plat::kImageMemblockHeader > m->bytes.size()) {
    Fail("memblock " + std::to_string(n) + ": image header does not match its size");
    return false;
  }
  std::shared_ptr<plat::ImageData> im;
  if (const plat::ImageState* s = plat::Image(image);
      s && s->data && s->data->width == int(w) && s->data->height == int(h)) {
    im = s->data;  // same size: the pixels change in place, surfaces stay valid
  } else {
    // A replaced image passes its texture flag on to the new one; without earlier image data the
    // flag is 1.
    im = plat::CreateImage(image, int(w), int(h), s && s->data ? s->data->textureFlag : 1);
  }
  std::memcpy(im->pixels.data(), m->bytes.data() + plat::kImageMemblockHeader, size_t(w) * h * 4);
  // The copy wrote straight into the pixel array, so the whole image has to be marked as changed.
  im->MarkAllDirty();
  return true;
}

}  // namespace eng
