// statistics.dat: whatever the file holds, every flag comes out 0 or 1; a file of the right
// length gives each flag from its own four bytes, a shorter one leaves the flags as they were
// and a longer one is read to its length, both reported; the reader leaves the file as it was
// and the panel's shares stay between 0 and 100.
#include <cstring>
#include <string>

#include "catalogue/catalogue.h"
#include "catalogue/state.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

constexpr size_t kFileBytes = sizeof(int32_t) * kExploredFlagCount;  // 38012

std::string SomeExplored() {
  std::string bytes(kFileBytes, '\0');
  for (size_t flag : {0, 5, 9133, 9265, 9296, 9502}) bytes[flag * 4] = 1;
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::StartFuzzTarget("exploration_stats", {{}, {{"none_explored", std::string(kFileBytes, '\0')},
                                                      {"some_explored", SomeExplored()}}});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  fuzzing::ClearReports();
  // Flags in memory before the load: a short file must leave them.
  for (int i = 0; i < kExploredFlagCount; ++i) ExploredFlags[i] = i % 3 == 0 ? 1 : 0;
  fuzzing::WriteFile("statistics.dat", input);
  LoadExplorationStats();

  for (int i = 0; i < kExploredFlagCount; ++i) {
    int32_t expected = i % 3 == 0 ? 1 : 0;
    if (size >= kFileBytes) {
      int32_t stored;
      std::memcpy(&stored, data + size_t(i) * 4, 4);
      expected = stored != 0 ? 1 : 0;
    }
    FUZZ_CHECK(ExploredFlags[i] == expected, "flag " + std::to_string(i));
  }
  FUZZ_CHECK((size == kFileBytes) == !fuzzing::BootLogHolds("statistics.dat"),
             "a file of any other length is reported");
  FUZZ_CHECK(fuzzing::ReadFile("statistics.dat") == input, "the reader leaves the file as it was");

  ExplorationShares s = ComputeExplorationShares();
  for (float share : {s.stars, s.planets, s.nebulae, s.clusters, s.galaxies, s.overall})
    FUZZ_CHECK(share >= 0 && share <= 100, "shares between 0 and 100");
  return 0;
}
