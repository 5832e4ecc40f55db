// Pack members loaded straight into engine resources. They are loaded from memory rather
// than through a temporary file: the member names are fixed names inside the data folder,
// and a file left there by a failed load would be picked up by the next run.
#include <cstdint>
#include <vector>

#include "core/services/services.h"
#include "core/services/state.h"
#include "platform/engine/images.h"
#include "platform/engine/objects.h"

namespace {

// Images are loaded at half size, without the caller's flag, when memory is short: the first
// reading of the run below 300 MB or the latest below 30 MB.
bool FullSizeImages() { return MemoryReadings[0] >= 300 && MemoryReadings[1] >= 30; }

}  // namespace

void PackLoadImageFrom(const char*, int fileNumber, int image, int imageFlag) {
  std::vector<uint8_t> bytes;
  if (!TakePackMember(fileNumber, bytes)) return;
  if (FullSizeImages())
    eng::LoadImageFromMemory(bytes.data(), bytes.size(), image, imageFlag, 0);
  else
    eng::LoadImageFromMemory(bytes.data(), bytes.size(), image, 0, 2);
}

void PackLoadImage(const char* fileName, int image, int imageFlag) { PackLoadImageFrom(fileName, 1, image, imageFlag); }

void PackImageBatch::Take(int fileNumber, int image, int imageFlag) {
  plat::FilePlace place;
  if (!TakePackMemberPlace(fileNumber, place)) return;
  if (FullSizeImages())
    images_.Add(std::move(place), image, imageFlag, 0);
  else
    images_.Add(std::move(place), image, 0, 2);
}

void PackLoadObjectFrom(const char* fileName, int object, int fileNumber) {
  std::vector<uint8_t> bytes;
  if (!TakePackMember(fileNumber, bytes)) return;
  // The name tells the loader where the model's own texture files would be.
  eng::LoadObjectFromMemory(bytes.data(), bytes.size(), object, DataPath(fileName).c_str());
}

void PackLoadObject(const char* fileName, int object) { PackLoadObjectFrom(fileName, object, 1); }

void ReadRawPackMember(const char* name, int fileNumber, void* destination, size_t elementSize, size_t elementCount) {
  std::vector<uint8_t> bytes;
  if (!TakePackMember(fileNumber, bytes)) return;
  const size_t want = elementSize * elementCount, got = bytes.size() < want ? bytes.size() : want;
  TakeRawBytes(name, bytes.data(), got, bytes.size() > want, destination, want);
}
