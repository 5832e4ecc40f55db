// The star-cluster catalogue (dat0001\dat0073.orv, with the run folder's picture, model and
// effect packs beside it): whatever the pack holds, the loader comes to its end; every
// cluster's place and working size are numbers; a row with objects has a unit direction and a
// distance and size above 0; every text ends inside its field; a pack of the wrong shape or a
// damaged row is reported in the boot log, and a sound pack is not; the pack is left as it was.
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

constexpr const char* kPack = "dat0001/dat0073.orv";
constexpr size_t kWidths[9] = {8, 8, 8, 4, 4, 40, 20, 3, 4};

// The whole members of the pack (at most 10).
std::vector<std::string> MembersOf(const std::string& pack, bool& whole) {
  std::vector<std::string> members;
  size_t at = 0;
  whole = true;
  while (at + 4 <= pack.size() && members.size() < 10) {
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

// A row the loader must leave out and tell, read from the pack's own columns (rows 59, 147
// and 159 as the loader corrects them).
bool RowDamaged(const std::vector<std::string>& m, int n) {
  if (n != 59) {
    double x = Element<double>(m, 0, n), y = Element<double>(m, 1, n), z = Element<double>(m, 2, n);
    if (n == 147) {
      x += double(0.0001f);
      y += double(0.0001f);
      z += double(0.0001f);
    }
    double length = std::sqrt(x * x + y * y + z * z);
    if (!(std::isfinite(length) && std::fabs(length - 1) < 1e-3)) return true;
  }
  int32_t distance = Element<int32_t>(m, 3, n);
  if (n == 59) distance = 3198;
  if (n == 159) distance = 410;
  float size = Element<float>(m, 4, n);
  return !(distance > 0 && size > 0 && std::isfinite(size));
}

bool FaultLogged() {
  std::istringstream lines(fuzzing::BootLog());
  for (std::string line; std::getline(lines, line);)
    if (line.find("...Ok") == std::string::npos) return true;
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::StartFuzzTarget("cluster_catalogue", {{"dat0001/dat0073.orv"}, {}});
  namespace fs = std::filesystem;
  fs::create_directories("dat0001");
  for (const auto& entry : fs::directory_iterator(fs::path(fuzzing::RunFolder()) / "dat0001")) {
    const std::string name = entry.path().filename().string();
    const bool shared = name == "dat0074.orv" || name == "dat0076.orv" || name == "dat0077.orv" || name == "dat0078.orv";
    const bool own = name.rfind("dat61", 0) == 0 && name.size() == 12;
    if (!shared && !own) continue;
    std::error_code ec;
    fs::copy_file(entry.path(), fs::path("dat0001") / name, ec);
  }
  CreateEngineRegisters();
  for (int r = 0; r < kSettingsRecordCount; ++r) std::snprintf(SettingsRecords[r], 6, "%s\n", DefaultSettingsRecords[r]);
  EngineStatistic = 3.0f;
  StartupPhase = 0;
  ObjectSteps[1] = 1;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  fuzzing::ClearReports();
  fuzzing::WriteFile(kPack, input);
  // The tables as a fresh process has them: a column the pack lacks stays as it was.
  std::memset(&ClusterCatalog, 0, sizeof ClusterCatalog);
  std::memset(ClusterStarCount, 0, sizeof ClusterStarCount);
  LoadClusters();

  bool whole = true;
  std::vector<std::string> members = MembersOf(input, whole);
  bool damaged = !whole || members.size() < 10;
  for (int c = 0; c < 9 && !damaged; ++c) damaged = members[size_t(c) + 1].size() < kWidths[c] * 201;
  for (int n = 0; n < 201 && !damaged; ++n) damaged = RowDamaged(members, n);

  for (int n = 0; n < kClusterCount; ++n) {
    const std::string row = "cluster " + std::to_string(n);
    const auto& c = ClusterCatalog;
    FUZZ_CHECK(std::isfinite(c.x[n]) && std::isfinite(c.y[n]) && std::isfinite(c.z[n]), row + ": place");
    FUZZ_CHECK(std::strlen(c.name[n]) < sizeof c.name[n] && std::strlen(c.constellation[n]) < sizeof c.constellation[n] &&
                   std::strlen(c.type[n]) < sizeof c.type[n],
               row + ": a text ends inside its field");
    const int e = ClusterMemberRun[n];
    if (!(e >= 0 && e < ClusterMemberCount && ClusterMemberCluster[e] == n)) continue;
    FUZZ_CHECK(std::isfinite(ClusterWork.sizeScale[n]) && ClusterWork.sizeScale[n] > 0, row + ": working size");
    double length = std::sqrt(c.direction[n][0] * c.direction[n][0] + c.direction[n][1] * c.direction[n][1] +
                              c.direction[n][2] * c.direction[n][2]);
    FUZZ_CHECK(std::fabs(length - 1) < 1e-3, row + ": a drawn row's direction");
    FUZZ_CHECK(c.distance[n] > 0 && c.size[n] > 0, row + ": a drawn row's distance and size");
    const plat::ObjectState* o = plat::Object(ClusterMemberObject[e]);
    FUZZ_CHECK(o && std::isfinite(o->x) && std::isfinite(o->sx), row + ": its main object");
  }
  // An own-texture row whose pack the run folder lacks (the rows of a damaged type column) is
  // the picture pack's report; only a whole, sound catalogue of the run folder's own types
  // must stay silent.
  if (!damaged && input == fuzzing::ReadFile(std::string(fuzzing::RunFolder()) + "/dat0001/dat0073.orv"))
    FUZZ_CHECK(!FaultLogged(), "a sound pack is not reported");
  if (damaged) FUZZ_CHECK(FaultLogged(), "a damaged pack is reported");
  FUZZ_CHECK(fuzzing::ReadFile(kPack) == input, "the pack is left as it was");
  return 0;
}
