// config\ConfigV13.sol: whatever the file holds, every extra setting takes a value it can
// hold, the reader leaves the file as it was, and what the writer writes reads back the same.
#include <string>

#include "core/services/services.h"
#include "core/services/state.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

constexpr const char* kFile = "config/ConfigV13.sol";

// The defaulted comparison covers each member, the array element by element, so a setting added
// here joins the round-trip check by itself.
struct Values {
  int32_t labels, date, exposure, bloom;
  uint8_t flags[10];
  bool operator==(const Values&) const = default;
};

// Fills the struct by position, so the order must follow its members. A switch left out of the
// inner list would stand as 0, which passes the range check unnoticed.
Values Current() {
  return {DataLabelMode,
          DateReadoutShown,
          AdaptiveExposureTechnique,
          AdaptiveBloomTechnique,
          {CurrentDateShown, UniversalDateShown, SimulationDateShown, TimeSpeedShown, HeatHazeOn, BloomOn,
           AdaptiveExposureOn, AdaptiveBloomOn, WarningMessagesOn, SoftShaderShadowsOn}};
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::StartFuzzTarget("extra_settings", {{"config/ConfigV13.sol"}, {}});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  fuzzing::WriteFile(kFile, input);
  ReadConfigV13(kExtraSettingsPath);
  Values read = Current();
  FUZZ_CHECK(read.labels >= 0 && read.labels <= 2, "data labels 0, 1 or 2");
  FUZZ_CHECK(read.date == 0 || read.date == 1, "date readout on or off");
  FUZZ_CHECK(read.exposure >= 1 && read.exposure <= 3, "exposure technique 1 to 3");
  FUZZ_CHECK(read.bloom >= 1 && read.bloom <= 3, "bloom technique 1 to 3");
  // A byte of 2 would count as on in a condition, yet fails here.
  for (uint8_t flag : read.flags) FUZZ_CHECK(flag == 0 || flag == 1, "switches on or off");
  // Has to come before the writer runs, since that replaces the input's bytes.
  FUZZ_CHECK(fuzzing::ReadFile(kFile) == input, "the reader leaves the file as it was");

  WriteConfigV13();
  ReadConfigV13(kExtraSettingsPath);
  // Compares settings, not text: labels read as 2 and returning as 1 would still be in range, and
  // only this check catches it.
  FUZZ_CHECK(Current() == read, "the written file reads back the same");
  return 0;
}
