// The builder's reader of stellarium-data's deep-sky catalogue (nebulae/default/catalog.dat
// unpacked): whatever the bytes, it ends either with a MediaError or with clusters whose
// places lie on the sky, whose visual magnitudes are numbers below the catalogue's "none" and
// whose sizes are numbers not below 0, no more of them than the bytes hold records.
#include <bit>
#include <cmath>
#include <cstdint>
#include <string>

#include "media/lib/media_error.h"
#include "media/lib/stellarium_dso.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

// A Qt data-stream catalogue of one open cluster (NGC 2362, Collinder 136, Melotte 65).
std::string OneClusterCatalogue() {
  std::string b;
  auto word = [&](uint32_t v) {
    for (int i = 3; i >= 0; --i) b += char((v >> (8 * i)) & 0xFF);
  };
  auto real = [&](double v) {
    const uint64_t bits = std::bit_cast<uint64_t>(v);
    word(uint32_t(bits >> 32));
    word(uint32_t(bits));
  };
  auto text = [&](const std::string& s) {
    word(uint32_t(s.size() * 2));
    for (char c : s) b += std::string{'\0', c};
  };
  text("3.16");
  text("standard");
  word(1);
  real(1.7715);   // right ascension, radians
  real(-0.3621);  // declination
  real(99);
  real(4.1);
  word(6);  // open cluster
  text("I3p");
  real(0.15);
  real(0.15);
  word(0);
  for (int k = 0; k < 6; ++k) real(0);
  const uint32_t numbers[14] = {2362, 0, 0, 0, 0, 0, 0, 0, 0, 0, 136, 65, 0, 0};
  for (uint32_t n : numbers) word(n);
  word(0xFFFFFFFFu);
  word(0);
  word(0);
  for (int k = 0; k < 7; ++k) text("");
  for (int k = 0; k < 5; ++k) word(0);
  return b;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::StartFuzzTarget("stellarium_clusters", {{}, {{"catalogue.dat", OneClusterCatalogue()}}});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  try {
    const std::vector<media::StellariumCluster> clusters = media::ParseStellariumClusters(input);
    // A record holds at least 33 words and 12 reals.
    FUZZ_CHECK(clusters.size() <= size / (33 * 4 + 12 * 8), "no more clusters than records");
    for (const media::StellariumCluster& c : clusters) {
      FUZZ_CHECK(c.raDegrees >= 0 && c.raDegrees < 360, "right ascension on the sky");
      FUZZ_CHECK(std::fabs(c.decDegrees) <= 90, "declination on the sky");
      FUZZ_CHECK(c.visualMagnitude < 90, "a visual magnitude");
      FUZZ_CHECK(std::isfinite(c.majorArcmin) && c.majorArcmin >= 0, "a size");
    }
  } catch (const media::MediaError&) {
    // A damaged catalogue stops the build with its reason.
  }
  return 0;
}
