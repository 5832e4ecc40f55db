// Ring-picture packs: whatever the pack holds, its ring picture is loaded from its second member
// (a picture of the size it claims) or the fault is reported, once; the ring type is then never
// read again; the pack is left as it was and no member is left behind as a file.
#include <filesystem>
#include <string>

#include "core/services/state.h"
#include "planets/planets.h"
#include "planets/state.h"
#include "platform/engine/engine.h"
#include "platform/engine/images.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

constexpr int kImage = 150018;  // type 5's picture

bool OnlyThePack() {
  int files = 0;
  for (const auto& e : std::filesystem::directory_iterator("dat0001")) files += e.path().filename() != "dat12934.orv";
  return files == 0;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::StartFuzzTarget("ring_packs", {{"dat0001/dat12927.orv", "dat0001/dat12934.orv"}, {}});
  std::snprintf(SettingsRecords[2], sizeof SettingsRecords[2], "%s\n", "metx");
  WarningMessagesOn = 1;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  fuzzing::ClearReports();
  for (uint8_t& failed : RingPackFailed) failed = 0;
  eng::DeleteImage(kImage);
  fuzzing::WriteFile("dat0001/dat12934.orv", input);

  LoadRingTexture(5, kImage);
  const bool loaded = eng::ImageExists(kImage) != 0;
  const int reports = fuzzing::MessageBoxCount();
  FUZZ_CHECK(loaded != (reports > 0 || fuzzing::BootLogHolds("dat12934")), "a picture, or the fault told");
  FUZZ_CHECK(!loaded || (eng::ImageWidth(kImage) > 0 && eng::ImageHeight(kImage) > 0), "a picture of its size");
  FUZZ_CHECK(reports <= 1, "told once");
  // A pack that failed is not read again, nor told again.
  if (!loaded) {
    LoadRingTexture(10, kImage);
    FUZZ_CHECK(eng::ImageExists(kImage) == 0 && fuzzing::MessageBoxCount() == reports, "not read again");
  }
  FUZZ_CHECK(fuzzing::ReadFile("dat0001/dat12934.orv") == input, "the pack is left as it was");
  FUZZ_CHECK(OnlyThePack(), "no member left behind as a file");
  return 0;
}
