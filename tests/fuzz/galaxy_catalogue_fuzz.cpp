// The galaxy catalogue (dat0001\dat00688.orv, with the run folder's picture, model and effect
// packs beside it): whatever the pack holds, the loader comes to its end; every galaxy's place
// and working size are numbers; a row with objects has a unit direction and a distance and
// size above 0; every text ends inside its field; a pack of the wrong shape or a damaged row
// is reported in the boot log, and the built pack is not; the pack is left as it was; a pass
// after the load keeps every brightness a number.
#include <cmath>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "core/core.h"
#include "core/services/default_settings.h"
#include "core/services/resource_plan.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "deepsky/deepsky.h"
#include "deepsky/state.h"
#include "platform/engine/engine.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

constexpr const char* kPack = "dat0001/dat00688.orv";
constexpr size_t kWidths[8] = {8, 8, 8, 4, 4, 50, 12, 10};

// The whole members of the pack (at most 9).
std::vector<std::string> MembersOf(const std::string& pack, bool& whole) {
  std::vector<std::string> members;
  size_t at = 0;
  whole = true;
  while (at + 4 <= pack.size() && members.size() < 9) {
    uint32_t n;
    std::memcpy(&n, pack.data() + at, 4);
    if (n > pack.size() - at - 4) {
      whole = false;
      break;
    }
    members.push_back(pack.substr(at + 4, n));
    at += 4 + n;
  }
  return members;
}

template <class T>
T Element(const std::vector<std::string>& m, int column, int row) {
  T v;
  std::memcpy(&v, m[size_t(column) + 1].data() + sizeof(T) * size_t(row), sizeof v);
  return v;
}

// A row the loader must leave out and tell (row 5's distance the loader sets itself).
bool RowDamaged(const std::vector<std::string>& m, int g) {
  const double x = Element<double>(m, 0, g), y = Element<double>(m, 1, g), z = Element<double>(m, 2, g);
  const double length = std::sqrt(x * x + y * y + z * z);
  if (!(std::isfinite(length) && std::fabs(length - 1) < 1e-3)) return true;
  const int32_t distance = g == 5 ? 26000 : Element<int32_t>(m, 3, g);
  return !(distance > 0 && Element<int32_t>(m, 4, g) > 0);
}

bool FaultLogged() {
  std::istringstream lines(fuzzing::BootLog());
  for (std::string line; std::getline(lines, line);)
    if (line.find("...Ok") == std::string::npos) return true;
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::StartFuzzTarget("galaxy_catalogue", {{"dat0001/dat00688.orv"}, {}});
  namespace fs = std::filesystem;
  fs::create_directories("dat0001");
  // The picture, model and effect packs the load and a pass may open (the sharp pictures too).
  for (const char* name : {"dat00689.orv", "dat00694.orv", "dat00695.orv", "dat00696.orv", "dat00697.orv", "dat00698.orv",
                           "dat00699.orv", "dat00930.orv", "dat13005.orv", "dat0074.orv", "dat64000.orv", "dat64001.orv",
                           "dat64002.orv", "dat13054.orv", "dat13055.orv", "dat64003.orv", "dat64004.orv", "dat64005.orv",
                           "dat64006.orv", "dat64007.orv", "dat64008.orv", "dat64009.orv", "dat64010.orv", "dat64011.orv",
                           "dat64012.orv"}) {
    std::error_code ec;
    fs::copy_file(fs::path(fuzzing::RunFolder()) / "dat0001" / name, fs::path("dat0001") / name, ec);
  }
  CreateEngineRegisters();
  for (int r = 0; r < kSettingsRecordCount; ++r) std::snprintf(SettingsRecords[r], 6, "%s\n", DefaultSettingsRecords[r]);
  EngineStatistic = 3.0f;
  StartupPhase = 0;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  fuzzing::ClearReports();
  fuzzing::WriteFile(kPack, input);
  // The table as a fresh process has it: a column the pack lacks stays as it was.
  std::memset(&GalaxyCatalog, 0, sizeof GalaxyCatalog);
  LoadGalaxies();
  UpdateGalaxies();

  bool whole = true;
  std::vector<std::string> members = MembersOf(input, whole);
  bool damaged = !whole || members.size() < 9;
  for (int c = 0; c < 8 && !damaged; ++c) damaged = members[size_t(c) + 1].size() < kWidths[c] * 6;
  for (int g = 0; g < 6 && !damaged; ++g) damaged = RowDamaged(members, g);

  for (int g = 0; g < kGalaxyCount; ++g) {
    const std::string row = "galaxy " + std::to_string(g);
    const auto& c = GalaxyCatalog;
    FUZZ_CHECK(std::isfinite(c.x[g]) && std::isfinite(c.y[g]) && std::isfinite(c.z[g]), row + ": place");
    FUZZ_CHECK(std::isfinite(GalaxyWork.sizeScale[g]) && std::isfinite(GalaxyDraw.fade[g]), row + ": size and fade");
    FUZZ_CHECK(std::strlen(c.name[g]) < sizeof c.name[g] && std::strlen(c.constellation[g]) < sizeof c.constellation[g] &&
                   std::strlen(c.type[g]) < sizeof c.type[g],
               row + ": a text ends inside its field");
    if (!GalaxyDraw.built[g]) continue;
    const double length = std::sqrt(c.direction[g][0] * c.direction[g][0] + c.direction[g][1] * c.direction[g][1] +
                                    c.direction[g][2] * c.direction[g][2]);
    FUZZ_CHECK(std::fabs(length - 1) < 1e-3, row + ": a drawn row's direction");
    FUZZ_CHECK(c.distance[g] > 0 && c.size[g] > 0, row + ": a drawn row's distance and size");
    const plat::ObjectState* o = plat::Object(GalaxyObjects.Number(g));
    FUZZ_CHECK(o && std::isfinite(o->x) && std::isfinite(o->sx), row + ": its main object");
  }
  if (input == fuzzing::ReadFile(std::string(fuzzing::RunFolder()) + "/dat0001/dat00688.orv"))
    FUZZ_CHECK(!FaultLogged(), "the built pack is not reported");
  if (damaged) FUZZ_CHECK(FaultLogged(), "a damaged pack is reported");
  FUZZ_CHECK(fuzzing::ReadFile(kPack) == input, "the pack is left as it was");
  return 0;
}
