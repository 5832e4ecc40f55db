// The star catalogue (dat0001\dat00701.orv, with the run folder's other sky packs beside it):
// whatever the pack holds, start-up's loader comes to its end in bounded time; every star's
// planet rows lie inside the planet catalogue, at most twenty of them; every position and
// distance is a number, every distance but the Sun's above zero, every owner a star of the
// catalogue; a pack of the wrong shape or a damaged row is reported in the boot log, and a
// sound pack is not; the pack is left as it was.
#include <cmath>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue/state.h"
#include "core/core.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "planets/state.h"
#include "platform/engine/engine.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

constexpr const char* kPack = "dat0001/dat00701.orv";

// Bytes per entry of the 26 columns, in pack order (the name list ends before the galactic
// centre).
constexpr size_t kColumnWidths[26] = {8, 8, 8, 8, 4, 4, 4, 4, 4, 60, 20, 15, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 20, 16};
enum Column { kX = 0, kY = 1, kZ = 2, kDistance = 3, kFirstPlanet = 15, kPlanetCount = 16, kOwner = 23 };

size_t Entries(int column) { return column == 9 ? size_t(kGalacticCentre) : size_t(kStarCount); }

// The members of the pack, whole ones only, and whether they are the 27 of the right sizes.
bool ShapedRight(const std::string& pack, std::vector<std::string>& members) {
  size_t at = 0;
  while (at + 4 <= pack.size() && members.size() < 27) {
    uint32_t n;
    std::memcpy(&n, pack.data() + at, 4);
    if (n > pack.size() - at - 4) break;
    members.push_back(pack.substr(at + 4, n));
    at += 4 + n;
  }
  if (members.size() != 27) return false;
  for (int c = 0; c < 26; ++c)
    if (members[size_t(c) + 1].size() != kColumnWidths[c] * Entries(c)) return false;
  return true;
}

template <class T>
T Entry(const std::vector<std::string>& members, int column, int star) {
  T v;
  std::memcpy(&v, members[size_t(column) + 1].data() + sizeof(T) * size_t(star), sizeof v);
  return v;
}

// A row the loader must mend, read from the pack's own columns.
bool RowDamaged(const std::vector<std::string>& m, int s) {
  for (int c : {kX, kY, kZ})
    if (!(std::fabs(Entry<double>(m, c, s)) <= 1 + 1e-9)) return true;
  double d = Entry<double>(m, kDistance, s);
  if (!std::isfinite(d * 63240) || (s != 0 && !(d > 0))) return true;
  int32_t owner = Entry<int32_t>(m, kOwner, s);
  if (owner < 0 || owner >= kStarCount) return true;
  int64_t first = Entry<int32_t>(m, kFirstPlanet, s), count = Entry<int32_t>(m, kPlanetCount, s);
  if (s == 0) count += AsteroidsOn != 0 ? 2 : 1;  // the comet and the belt join the Sun's rows
  return first < 0 || first >= kCataloguePlanetRows || count < 0 || count > kSystemPlanetLimit ||
         first + count > kCataloguePlanetRows;
}

// A boot-log line that is not a start-up step.
bool FaultLogged() {
  std::istringstream lines(fuzzing::BootLog());
  for (std::string line; std::getline(lines, line);)
    if (line.find("...Ok") == std::string::npos) return true;
  return false;
}

// The run folder's pack cut to its first few stars, each column kept in its place: small
// enough that the fuzzer takes thousands of inputs a second (the whole pack took seconds).
std::string FewStars() {
  constexpr size_t kStars = 4;
  std::vector<std::string> members;
  ShapedRight(fuzzing::ReadFile(fuzzing::RunFolder() + "/" + kPack), members);
  std::string pack;
  for (size_t m = 0; m < members.size(); ++m) {
    std::string member = m == 0 ? std::string() : members[m].substr(0, kColumnWidths[m - 1] * kStars);
    uint32_t n = uint32_t(member.size());
    pack.append(reinterpret_cast<const char*>(&n), 4);
    pack += member;
  }
  return pack;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::StartFuzzTarget("star_catalogue", {{}, {{"few_stars", FewStars()}}});
  namespace fs = std::filesystem;
  fs::create_directories("dat0001");
  for (const char* pack : {"dat00702.orv", "dat00703.orv", "dat00704.orv"}) {
    std::error_code ec;
    fs::copy_file(fs::path(fuzzing::RunFolder()) / "dat0001" / pack, fs::path("dat0001") / pack, ec);
  }
  CreateEngineRegisters();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  fuzzing::ClearReports();
  fuzzing::WriteFile(kPack, input);
  // The tables as a fresh process has them: a column the pack lacks stays as it was.
  std::memset(&StarCatalog, 0, sizeof StarCatalog);
  StartupPhase = 1;
  LoadStartupData();

  const StarColumns& c = StarCatalog;
  for (int s = 0; s < kStarCount; ++s) {
    const std::string star = "star " + std::to_string(s);
    int first = c.firstPlanet[s], count = c.planetCount[s];
    FUZZ_CHECK(first >= 0 && first < kCataloguePlanetRows, star + ": first planet row");
    FUZZ_CHECK(count >= 0 && count <= kSystemPlanetLimit && first + count <= kCataloguePlanetRows,
               star + ": planet count");
    FUZZ_CHECK(std::isfinite(c.x[s]) && std::isfinite(c.y[s]) && std::isfinite(c.z[s]), star + ": position");
    FUZZ_CHECK(std::isfinite(c.distance[s]) && (s == 0 || c.distance[s] > 0), star + ": distance");
    FUZZ_CHECK(c.systemOwner[s] >= 0 && c.systemOwner[s] < kStarCount, star + ": owner");
    FUZZ_CHECK(CompanionFlag[s] == (c.systemOwner[s] > 0 ? 1 : 0), star + ": companion flag");
  }
  for (int r = 0; r < kCataloguePlanetRows; ++r)
    FUZZ_CHECK(PlanetHostStar[r] >= 0 && PlanetHostStar[r] < kStarCount, "host of row " + std::to_string(r));

  std::vector<std::string> members;
  bool shapedRight = ShapedRight(input, members);
  bool damaged = !shapedRight;
  for (int s = 0; s < kStarCount && !damaged; ++s) damaged = RowDamaged(members, s);
  FUZZ_CHECK(damaged == FaultLogged(), damaged ? "a damaged pack is reported" : "a sound pack is not reported");
  FUZZ_CHECK(fuzzing::ReadFile(kPack) == input, "the pack is left as it was");
  return 0;
}
