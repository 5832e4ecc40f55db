// The star-cluster packs of the real build (skipped where they are not built): the
// catalogue's widths, types, classes and the rows that stand in nebulae, a table of rows with
// the real clusters they hold near their magnitudes, the globular clusters' photographs, the
// selector's constellation list taken from the catalogue, the own pictures of every row not of
// type "O" at their three sizes, the ten layer models inside the unit sphere, and a load of the
// whole set without a single fault.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "core/core.h"
#include "core/services/default_settings.h"
#include "core/services/resource_plan.h"
#include "core/services/state.h"
#include "deepsky/deepsky.h"
#include "deepsky/state.h"
#include "media/lib/cluster_media.h"
#include "platform/engine/engine.h"
#include "support/built_members.h"
#include "support/pack_member.h"
#include "support/required.h"
#include "support/run_packs.h"
#include "support/temp_workdir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::Column;
using testing_support::RunFolder;
using testing_support::Texts;

std::string ReadAll(const fs::path& path) {
  std::string bytes;
  if (FILE* f = std::fopen(path.c_str(), "rb")) {
    char buffer[65536];
    for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, f)) > 0;) bytes.append(buffer, got);
    std::fclose(f);
  }
  return bytes;
}

struct Decoded {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
};

// Row n's own picture of size class k (256, 512, 1024) as its pack holds it.
Decoded OwnPicture(int n, int k) {
  const std::string pack = ReadAll(RunFolder() / "dat0001" / ("dat" + std::to_string(61000 + 1000 * k + n) + ".orv"));
  const std::string png = testing_support::ReadPackMember(pack, 2);
  Decoded d;
  int channels = 0;
  unsigned char* pixels = stbi_load_from_memory(reinterpret_cast<const unsigned char*>(png.data()), int(png.size()),
                                                &d.width, &d.height, &channels, 4);
  if (!pixels) return {};
  d.rgba.assign(pixels, pixels + size_t(d.width) * size_t(d.height) * 4);
  stbi_image_free(pixels);
  return d;
}

// The stars of a picture: bright pixels brighter than their eight neighbours.
int StarsIn(const Decoded& p) {
  int stars = 0;
  auto at = [&](int x, int y) { return int(p.rgba[(size_t(y) * size_t(p.width) + size_t(x)) * 4 + 3]); };
  for (int y = 1; y + 1 < p.height; ++y)
    for (int x = 1; x + 1 < p.width; ++x) {
      const int v = at(x, y);
      if (v < 80) continue;
      bool peak = true;
      for (int dy = -1; dy <= 1 && peak; ++dy)
        for (int dx = -1; dx <= 1 && peak; ++dx)
          if (dx || dy) peak = dy < 0 || (dy == 0 && dx < 0) ? v > at(x + dx, y + dy) : v >= at(x + dx, y + dy);
      stars += peak;
    }
  return stars;
}

std::string Trim(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

class BuiltClusterPacks : public ::testing::Test {
 protected:
  void SetUp() override {
    ORVEX_SKIP_UNLESS(fs::exists(RunFolder() / "dat0001/dat0073.orv"), "the star-cluster packs are not built");
    catalogue_ = ReadAll(RunFolder() / "dat0001/dat0073.orv");
  }
  std::string Member(int n) const { return testing_support::ReadPackMember(catalogue_, n); }
  std::string catalogue_;
};

TEST_F(BuiltClusterPacks, TheCatalogueHolds201RowsOfTheLoadersWidths) {
  const size_t widths[10] = {0, 8, 8, 8, 4, 4, 40, 20, 3, 4};
  for (int m = 1; m <= 10; ++m) EXPECT_EQ(Member(m).size(), widths[m - 1] * 201) << "member " << m;
  std::vector<double> x = Column<double>(Member(2)), y = Column<double>(Member(3)), z = Column<double>(Member(4));
  std::vector<int32_t> distance = Column<int32_t>(Member(5)), stars = Column<int32_t>(Member(10));
  std::vector<float> size = Column<float>(Member(6));
  std::vector<std::string> names = Texts(Member(7), 40), types = Texts(Member(9), 3);
  std::set<std::string> seen;
  for (int n = 0; n < 201; ++n) {
    SCOPED_TRACE(names[size_t(n)]);
    EXPECT_NEAR(std::sqrt(x[n] * x[n] + y[n] * y[n] + z[n] * z[n]), 1.0, 1e-12);
    EXPECT_GT(distance[size_t(n)], 0);
    EXPECT_GT(size[size_t(n)], 0);
    EXPECT_TRUE(types[size_t(n)] == "O" || types[size_t(n)] == "GA" || types[size_t(n)] == "GB");
    // Open clusters take the classes up to 300, globular ones from 10000.
    EXPECT_EQ(types[size_t(n)] == "O", stars[size_t(n)] <= 300);
    EXPECT_TRUE(seen.insert(names[size_t(n)]).second) << "every cluster once";
  }
  EXPECT_EQ(Member(7).substr(0, 4), std::string("M 5") + '\0') << "the name list the selector reads";
  EXPECT_EQ(names[159], "Pleiades (M45)");
  EXPECT_EQ(distance[159], 410);
  EXPECT_EQ(names[105], "Collinder 228");
  EXPECT_EQ(names[147], "Melotte 15");
  EXPECT_EQ(names[37], "NGC 6530");
}

// Rows and the clusters they hold, with the cluster's visual magnitude (stellarium's catalogue):
// each lies within half a magnitude of its row's built-in one, and each globular cluster's own
// picture is its photograph, with more than twice the stars of the generated atlas.
TEST_F(BuiltClusterPacks, RowsHoldRealClustersNearTheirMagnitudesAndGlobularsTheirPhotographs) {
  struct Row {
    int row;
    const char* name;
    const char* type;
    float visual;
  } table[] = {
      {0, "M 5", "GA", 5.7f},
      {59, "NGC 2362", "O", 4.1f},  // the loader's own place of row 59 is NGC 2362's
      {63, "Coma Star Cluster (Melotte 111)", "O", 1.8f},
      {103, "Ursa Major Moving Group (Collinder 285)", "O", 0.4f},
      {107, "M 92", "GA", 6.5f},
      {119, "Collinder 70", "O", 0.6f},
      {162, "Omega Centauri (NGC5139)", "GA", 5.33f},
      {163, "Hyades (Melotte 25)", "O", 0.5f},
      {195, "Hercules Globular Cluster (M13)", "GA", 5.8f},
      {198, "47 Tuc Cluster (NGC104)", "GA", 4.09f},
  };
  const std::vector<std::string> names = Texts(Member(7), 40), types = Texts(Member(9), 3);
  plat::Init({plat::Renderer::Null, 320, 240, 32});
  SetClusterMagnitudes();
  for (const Row& r : table) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(names[size_t(r.row)], r.name);
    EXPECT_EQ(types[size_t(r.row)], r.type);
    EXPECT_LE(std::fabs(ClusterWork.apparentMagnitude[r.row] - r.visual), 0.5f + 1e-5f);
  }
  plat::Shutdown();
  int globulars = 0;
  for (int n = 0; n < 201; ++n) {
    if (types[size_t(n)] == "O") continue;
    SCOPED_TRACE(names[size_t(n)]);
    ++globulars;
    const Decoded photo = OwnPicture(n, 2);
    const media::Picture atlas = media::ClusterOwnPicture(photo.width, {255, 230, 140}, uint32_t(7500 + n));
    EXPECT_GT(StarsIn(photo), 2 * StarsIn({atlas.width, atlas.height, atlas.rgba}));
  }
  EXPECT_GE(globulars, 20);
}

TEST_F(BuiltClusterPacks, TheSelectorsConstellationListIsTheCataloguesOwn) {
  std::set<std::string> held;
  for (const std::string& c : Texts(Member(8), 20)) {
    std::string recased = c;
    for (size_t i = 1; i < recased.size(); ++i) recased[i] = char(std::tolower(static_cast<unsigned char>(recased[i])));
    held.insert(recased == "Serpens caput" || recased == "Serpens cauda" ? "Serpens" : recased);
  }
  const std::string lists = ReadAll(RunFolder() / "dat0001/dat00704.orv");
  std::set<std::string> listed;
  for (const std::string& r : Texts(testing_support::ReadPackMember(lists, 4), 20)) listed.insert(Trim(r));
  EXPECT_EQ(listed.size(), 45u);
  EXPECT_EQ(listed, held);
}

TEST_F(BuiltClusterPacks, TheWholeSetLoadsWithoutAFault) {
  testing_support::TempWorkdir dir;
  ASSERT_TRUE(testing_support::LinkRunPacks());
  plat::Init({plat::Renderer::Null, 320, 240, 32});
  CreateEngineRegisters();
  for (int r = 0; r < kSettingsRecordCount; ++r) std::snprintf(SettingsRecords[r], 6, "%s\n", DefaultSettingsRecords[r]);
  EngineStatistic = 3.0f;
  ObjectSteps[1] = 1;
  StartupPhase = 0;
  LoadClusters();
  const std::string log = dir.Exists("bootlog.txt") ? dir.Read("bootlog.txt") : "";
  EXPECT_EQ(log, "") << "no fault line";
  int own = 0;
  for (int n = 0; n < 201; ++n) {
    SCOPED_TRACE(n);
    EXPECT_TRUE(eng::ObjectExists(400000 + n));
    // The layer models fill the unit sphere (the engine measures them by their box).
    EXPECT_GT(ClusterModelExtent[n], 0.8f);
    EXPECT_LT(ClusterModelExtent[n], 1.75f);
    if (!ClusterDraw.ownTexture[n]) continue;
    ++own;
    // The own pictures at 256, 512 and 1024 pixels, none above the picture they are cut from.
    int widest = 0;
    for (int k = 2; k >= 0; --k) {
      const Decoded p = OwnPicture(n, k);
      ASSERT_GT(p.width, 0);
      EXPECT_EQ(p.width, p.height);
      if (k == 2) widest = p.width;
      EXPECT_EQ(p.width, std::min(widest, 256 << k)) << "pack " << 61000 + 1000 * k + n;
    }
    EXPECT_TRUE(eng::ImageExists(401000 + n));
  }
  EXPECT_GT(own, 10);
  for (int image = 400000; image <= 400004; ++image) EXPECT_TRUE(eng::ImageExists(image));
  EXPECT_TRUE(eng::ImageExists(400007));
  plat::Shutdown();
}

}  // namespace
