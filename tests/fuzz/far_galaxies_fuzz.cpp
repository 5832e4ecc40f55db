// The far galaxies (dat0001\dat00687.orv): whatever the pack holds, the loader comes to its end
// with at most 16569 points, the fewest whole elements of its four columns; a pack short of
// them, or damaged, is reported and a whole one is not; the pass then plots at most one pixel
// a point, each inside the view, never in its first row or column; the pack is left as it was.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

#include "catalogue/state.h"
#include "core/core.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "deepsky/deepsky.h"
#include "deepsky/state.h"
#include "overlay/overlay.h"
#include "planets/state.h"
#include "platform/engine/engine.h"
#include "stars/state.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

constexpr const char* kPack = "dat0001/dat00687.orv";
constexpr int kWidth = 64, kHeight = 48;

// The points whole in every column, and whether the pack holds its five members whole.
int PointsOf(const std::string& pack, bool& whole) {
  size_t at = 0;
  int members = 0, points = kFarGalaxyCount;
  whole = true;
  while (members < 5) {
    if (at + 4 > pack.size()) {
      whole = false;
      break;
    }
    uint32_t n;
    std::memcpy(&n, pack.data() + at, 4);
    if (n > pack.size() - at - 4) {
      whole = false;
      break;
    }
    if (members > 0) {
      const int elements = int(std::min<size_t>(n / (members == 4 ? 4 : 8), kFarGalaxyCount));
      if (elements < points) points = elements;
    }
    at += 4 + n;
    ++members;
  }
  return whole ? points : 0;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::string points(size_t(kFarGalaxyCount) * 8, '\0');
  auto member = [](const std::string& bytes) {
    std::string m(4, '\0');
    const uint32_t n = uint32_t(bytes.size());
    std::memcpy(m.data(), &n, 4);
    return m + bytes;
  };
  const std::string shortPack = member("") + member(points) + member(points) + member(points.substr(0, 800));
  fuzzing::StartFuzzTarget("far_galaxies", {{"dat0001/dat00687.orv"}, {{"short.orv", shortPack}}});
  plat::Init({plat::Renderer::Null, kWidth, kHeight, 32});
  CreateEngineRegisters();
  plat::CreateImage(1, kWidth, kHeight, 1);
  eng::PositionCamera(0, 0, 0, 0);
  eng::GetProjectionMatrix(3);
  eng::GetViewMatrix(4);
  eng::GetWorldMatrix(5);
  eng::SetVector3(8, 0, 0, -1);
  ViewWidth = kWidth;
  ViewHeight = kHeight;
  DegToRad = std::numbers::pi / 180;
  StartupPhase = 0;
  SceneScale = 1;
  // Beyond the last point: every point read is considered.
  StarDistanceSq[0] = (20000.0 * 63240) * (20000.0 * 63240);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  fuzzing::ClearReports();
  fuzzing::WriteFile(kPack, input);
  LoadFarGalaxies();

  bool whole = true;
  const int points = PointsOf(input, whole);
  FUZZ_CHECK(FarGalaxyPointsRead == points, "the points read are the fewest whole ones of the four columns");
  const bool faulty = !whole || points < kFarGalaxyCount;
  FUZZ_CHECK(faulty == !fuzzing::BootLog().empty(), faulty ? "a short or damaged pack is reported" : "a whole pack is not");

  LockMarkerSurface();
  MarkerPixels.count = 0;
  StarPointThreshold = 1;
  DrawFarGalaxies();
  FUZZ_CHECK(MarkerPixels.count <= FarGalaxyPointsRead, "at most one pixel a point");
  for (int k = 0; k < MarkerPixels.count; ++k) {
    const int x = MarkerPixels.x[k], y = MarkerPixels.y[k];
    FUZZ_CHECK(x > 0 && x < kWidth && y > 0 && y < kHeight, "a pixel inside the view, not its first row or column");
  }
  ClearPlottedPixels();
  FUZZ_CHECK(fuzzing::ReadFile(kPack) == input, "the pack is left as it was");
  return 0;
}
