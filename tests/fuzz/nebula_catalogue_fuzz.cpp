// The nebula catalogue (dat0001\dat00723.orv, with the run folder's picture, model and effect
// packs beside it): whatever the pack holds, the loader comes to its end; every nebula's place
// and working size are numbers; a row with objects has a unit direction, a distance and a size
// above 0 and a shape of 1 to 3; every text ends inside its field; a pack of the wrong shape or
// a damaged row is reported in the boot log, and a sound pack is not; the pack is left as it was.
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

constexpr const char* kPack = "dat0001/dat00723.orv";
constexpr size_t kWidths[11] = {8, 8, 8, 4, 4, 9, 40, 12, 3, 8, 4};

// The whole members of the pack (at most 12).
std::vector<std::string> MembersOf(const std::string& pack, bool& whole) {
  std::vector<std::string> members;
  size_t at = 0;
  whole = true;
  while (at + 4 <= pack.size() && members.size() < 12) {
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

// A row the loader must leave out and tell, read from the pack's own columns.
bool RowDamaged(const std::vector<std::string>& m, int n) {
  if (n != 25) {
    double x = Element<double>(m, 0, n), y = Element<double>(m, 1, n), z = Element<double>(m, 2, n);
    double length = std::sqrt(x * x + y * y + z * z);
    if (!(std::isfinite(length) && std::fabs(length - 1) < 1e-3)) return true;
  }
  int32_t distance = Element<int32_t>(m, 3, n), size = Element<int32_t>(m, 4, n);
  if (n == 25) size = 52;
  if (n == 27) size = int32_t(double(size) * 0.82);
  return !(distance > 0 && size > 0);
}

bool FaultLogged() {
  std::istringstream lines(fuzzing::BootLog());
  for (std::string line; std::getline(lines, line);)
    if (line.find("...Ok") == std::string::npos) return true;
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::StartFuzzTarget("nebula_catalogue", {{"dat0001/dat00723.orv"}, {}});
  namespace fs = std::filesystem;
  fs::create_directories("dat0001");
  std::vector<std::string> packs = {"dat00925.orv", "dat00927.orv", "dat00928.orv", "dat00929.orv"};
  for (int n = 0; n <= 30; ++n) packs.push_back("dat00" + std::to_string(824 + n) + ".orv");
  for (const std::string& pack : packs) {
    std::error_code ec;
    fs::copy_file(fs::path(fuzzing::RunFolder()) / "dat0001" / pack, fs::path("dat0001") / pack, ec);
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
  // The tables as a fresh process has them: a column the pack lacks stays as it was.
  std::memset(&NebulaCatalog, 0, sizeof NebulaCatalog);
  std::memset(&NebulaDetail, 0, sizeof NebulaDetail);
  LoadNebulae();

  for (int n = 0; n < kNebulaCount; ++n) {
    const std::string row = "nebula " + std::to_string(n);
    const auto& c = NebulaCatalog;
    FUZZ_CHECK(std::isfinite(c.x[n]) && std::isfinite(c.y[n]) && std::isfinite(c.z[n]), row + ": place");
    FUZZ_CHECK(std::isfinite(NebulaWork.sizeScale[n]) && NebulaWork.sizeScale[n] > 0, row + ": working size");
    FUZZ_CHECK(std::strlen(c.name[n]) < sizeof c.name[n] && std::strlen(c.constellation[n]) < sizeof c.constellation[n] &&
                   std::strlen(c.type[n]) < sizeof c.type[n] && std::strlen(NebulaDetail.code[n]) < sizeof NebulaDetail.code[n],
               row + ": a text ends inside its field");
    if (!NebulaDraw.built[n]) continue;
    double length = std::sqrt(c.direction[n][0] * c.direction[n][0] + c.direction[n][1] * c.direction[n][1] +
                              c.direction[n][2] * c.direction[n][2]);
    FUZZ_CHECK(std::fabs(length - 1) < 1e-3, row + ": a drawn row's direction");
    FUZZ_CHECK(c.distance[n] > 0 && c.size[n] > 0, row + ": a drawn row's distance and size");
    FUZZ_CHECK(NebulaDetail.shape[n] >= 1 && NebulaDetail.shape[n] <= 3, row + ": a drawn row's shape");
    const plat::ObjectState* o = plat::Object(NebulaSliceObject(n, 0));
    FUZZ_CHECK(o && std::isfinite(o->x) && std::isfinite(o->sx), row + ": its main object");
  }

  bool whole = true;
  std::vector<std::string> members = MembersOf(input, whole);
  bool damaged = !whole || members.size() < 12;
  for (int c = 0; c < 11 && !damaged; ++c) damaged = members[size_t(c) + 1].size() < kWidths[c] * 30;
  for (int n = 0; n < 30 && !damaged; ++n) damaged = RowDamaged(members, n);
  FUZZ_CHECK(damaged == FaultLogged(), damaged ? "a damaged pack is reported" : "a sound pack is not reported");
  FUZZ_CHECK(fuzzing::ReadFile(kPack) == input, "the pack is left as it was");
  return 0;
}
