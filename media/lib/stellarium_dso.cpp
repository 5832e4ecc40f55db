#include "media/lib/stellarium_dso.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>

#include "media/lib/files.h"
#include "media/lib/media_error.h"

namespace media {

namespace {

// Big-endian fields of a Qt data stream, every read checked against the end.
class Stream {
 public:
  explicit Stream(const std::string& bytes) : bytes_(bytes) {}
  bool AtEnd() const { return at_ == bytes_.size(); }
  uint32_t Word() {
    Need(4);
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v = v << 8 | uint8_t(bytes_[at_++]);
    return v;
  }
  double Real() {
    uint64_t v = uint64_t(Word()) << 32;
    v |= Word();
    return std::bit_cast<double>(v);
  }
  // A QString: its byte length (0xFFFFFFFF for a null one), then UTF-16; only ASCII is kept.
  std::string Text() {
    const uint32_t n = Word();
    if (n == 0xFFFFFFFFu) return {};
    Check(n % 2 == 0, "the deep-sky catalogue holds a text of odd length");
    Need(n);
    std::string out;
    for (uint32_t i = 0; i < n; i += 2)
      if (bytes_[at_ + i] == 0) out += bytes_[at_ + i + 1];
    at_ += n;
    return out;
  }

 private:
  void Need(size_t n) const { Check(bytes_.size() - at_ >= n, "the deep-sky catalogue ends inside a record"); }
  const std::string& bytes_;
  size_t at_ = 0;
};

// Stellarium's object types kept here: star cluster, open cluster, globular cluster and
// cluster with nebulosity.
constexpr uint32_t kStarCluster = 5, kOpenCluster = 6, kGlobularCluster = 7, kClusterInNebula = 16;
constexpr double kDegrees = 180 / std::numbers::pi;
// The catalogue's "no magnitude".
constexpr double kNoMagnitude = 90;

}  // namespace

std::string OtherDesignation(const StellariumCluster& c) {
  const std::pair<const char*, int> names[] = {{"Trumpler", c.trumpler}, {"Melotte", c.melotte}, {"Stock", c.stock},
                                               {"Ruprecht", c.ruprecht}, {"Collinder", c.collinder}};
  for (auto [name, number] : names)
    if (number > 0) return std::string(name) + " " + std::to_string(number);
  return {};
}

std::vector<StellariumCluster> ParseStellariumClusters(const std::string& catalogue) {
  Stream in(catalogue);
  const std::string version = in.Text();
  in.Text();  // the edition
  Check(version.rfind("3.", 0) == 0, "the deep-sky catalogue is of version \"" + version + "\", not 3.x");
  std::vector<StellariumCluster> clusters;
  while (!in.AtEnd()) {
    StellariumCluster c;
    in.Word();  // the catalogue's own number
    const double ra = in.Real(), dec = in.Real();
    in.Real();  // the blue magnitude
    const double visual = in.Real();
    const uint32_t type = in.Word();
    in.Text();  // the morphological type
    const double major = in.Real();
    in.Real();  // the minor axis
    in.Word();  // the orientation
    for (int k = 0; k < 6; ++k) in.Real();  // redshift, parallax and distance with their errors
    uint32_t numbers[14];  // NGC IC M C B Sh2 VdB RCW LDN LBN Cr Mel PGC UGC
    for (uint32_t& n : numbers) n = in.Word();
    in.Text();  // Ced
    in.Word();  // Arp
    in.Word();  // VV
    for (int k = 0; k < 7; ++k) in.Text();  // PK, PN G, SNR G, ACO, HCG, ESO, VdBH
    in.Word();  // DWB
    const uint32_t tr = in.Word(), st = in.Word(), ru = in.Word();
    in.Word();  // VdB-Ha
    const bool cluster = type == kStarCluster || type == kOpenCluster || type == kGlobularCluster || type == kClusterInNebula;
    // Radians so large that their degrees overflow are no place on the sky either.
    const double raDegrees = ra * kDegrees;
    const bool placed = std::isfinite(raDegrees) && std::fabs(dec) <= std::numbers::pi / 2;
    if (!cluster || !(visual < kNoMagnitude) || !placed) continue;
    auto number = [](uint32_t n) { return n < 100000 ? int(n) : 0; };
    c.ngc = number(numbers[0]);
    c.ic = number(numbers[1]);
    c.messier = number(numbers[2]);
    c.collinder = number(numbers[10]);
    c.melotte = number(numbers[11]);
    c.trumpler = number(tr);
    c.stock = number(st);
    c.ruprecht = number(ru);
    c.raDegrees = std::fmod(std::fmod(raDegrees, 360) + 360, 360);
    c.decDegrees = dec * kDegrees;
    c.visualMagnitude = visual;
    // A size so large that its minutes overflow is no size either.
    const double arcmin = major * 60;
    c.majorArcmin = std::isfinite(arcmin) && arcmin > 0 ? arcmin : 0;
    c.globular = type == kGlobularCluster;
    clusters.push_back(c);
  }
  return clusters;
}

std::vector<StellariumCluster> ReadStellariumClusters(const std::filesystem::path& file) {
  return ParseStellariumClusters(Gunzipped(ReadWholeFile(file), file.string(), std::size_t(1) << 28));
}

}  // namespace media
