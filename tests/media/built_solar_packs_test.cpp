// The Solar System packs of the real build: the member counts their loaders read, pictures
// and models by content, ring models whose vertices lie at exactly two radii, and ring pictures
// whose densest band is opaque. Skipped where the data package is not installed.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "media/lib/files.h"
#include "media/lib/pack_writer.h"
#include "tests/support/built_members.h"
#include "support/required.h"

namespace {

using testing_support::RunFolder;

std::vector<std::string> Members(const std::string& pack) {
  return media::SplitPack(media::ReadWholeFile(RunFolder() / "dat0001" / pack));
}
bool IsPng(const std::string& m) { return m.rfind("\x89PNG", 0) == 0; }
bool IsModel(const std::string& m) { return m.rfind("xof ", 0) == 0; }

class BuiltSolarPacks : public ::testing::Test {
 protected:
  void SetUp() override {
    ORVEX_SKIP_UNLESS(std::filesystem::exists(RunFolder() / "dat0001/dat00936.orv"), "no built Solar System packs");
  }
};

TEST_F(BuiltSolarPacks, EveryPackHoldsTheMembersItsLoaderReads) {
  // Pack, member count, and what each member is: "" a stepped-over member, m a model, p a picture.
  const std::map<std::string, std::string> packs = {
      {"dat13010.orv", "m"}, {"dat13050.orv", "m"}, {"dat00931.orv", "m"}, {"dat00932.orv", "m"},
      {"dat13011.orv", "m"}, {"dat13012.orv", "m"}, {"dat13013.orv", "m"}, {"dat13014.orv", "m"},
      {"dat00935.orv", "-ppppppppp"}, {"dat00936.orv", "-ppppppppp"}, {"dat60116.orv", "-pppppppp"},
      {"dat60117.orv", "-pppppppp"}, {"dat0013.orv", "-pppp"}, {"dat0014.orv", "-pppp"},
      {"dat0011.orv", "-mm"}, {"dat0012.orv", "-mm"}, {"dat0016.orv", "-mpmp"},
      {"dat12926.orv", "-p"}, {"dat12927.orv", "-p"}, {"dat12928.orv", "-p"}, {"dat12929.orv", "-p"},
      {"dat12930.orv", "-p"}, {"dat12931.orv", "-p"}, {"dat12932.orv", "-p"}, {"dat12933.orv", "-p"},
      {"dat12934.orv", "-p"}, {"dat00686.orv", "-ppppp"}};
  for (const auto& [pack, kinds] : packs) {
    SCOPED_TRACE(pack);
    std::vector<std::string> m = Members(pack);
    ASSERT_EQ(m.size(), kinds.size());
    for (std::size_t k = 0; k < m.size(); ++k) {
      bool right = kinds[k] == '-' ? m[k].empty() : kinds[k] == 'm' ? IsModel(m[k]) : IsPng(m[k]);
      EXPECT_TRUE(right) << "member " << k;
    }
  }
  for (int k = 17; k <= 56; ++k) {
    char name[16];
    std::snprintf(name, sizeof name, "dat%04d.orv", k);
    std::vector<std::string> m = Members(name);
    ASSERT_EQ(m.size(), 1u) << name;
    EXPECT_TRUE(IsPng(m[0])) << name;
  }
  // The belt: four rock maps and 120 segments; group 4's segments are group 1's, byte for byte.
  std::vector<std::string> belt = Members("dat0015.orv");
  ASSERT_EQ(belt.size(), 125u);
  for (std::size_t k : {1u, 26u, 51u, 100u}) EXPECT_TRUE(IsPng(belt[k])) << k;
  // Group 1 holds segments 24 down to 1 at members 2 to 25; group 4 segments 1 to 24 at 76 to 99.
  for (int n = 1; n <= 24; ++n) EXPECT_EQ(belt[size_t(76 + n - 1)], belt[size_t(2 + 24 - n)]) << n;
  EXPECT_NE(belt[27], belt[2]);
}

TEST_F(BuiltSolarPacks, RingModelsLieAtExactlyTwoRadiiInLimbOne) {
  for (const char* pack : {"dat13011.orv", "dat13012.orv", "dat13013.orv", "dat13014.orv"}) {
    SCOPED_TRACE(pack);
    std::string model = Members(pack).at(0);
    // An empty root frame, then the mesh's frame: the mesh is limb 1.
    EXPECT_LT(model.find("Frame Root"), model.find("Frame Body"));
    std::istringstream in(model.substr(model.find("Mesh {") + 6));
    int count = 0;
    char semicolon;
    in >> count >> semicolon;
    ASSERT_GT(count, 100);
    std::set<long> radii;
    for (int v = 0; v < count; ++v) {
      double x, y, z;
      char s1, s2, s3, end;
      in >> x >> s1 >> y >> s2 >> z >> s3 >> end;
      EXPECT_EQ(y, 0);
      radii.insert(std::lround(std::sqrt(x * x + z * z) * 1000));
    }
    EXPECT_EQ(radii.size(), 2u);
  }
}

// The plain ring is alpha-tested at 60 percent alpha: every ring picture's densest band is
// opaque, so that Uranus's and Neptune's thin rings pass; the ring packs are 512 wide at low
// texture quality (dat12926 to dat12929) and 1024 at the others (dat12930 to dat12934).
TEST_F(BuiltSolarPacks, EveryRingPicturesDensestBandIsOpaque) {
  struct Picture {
    const char* pack;
    size_t member;
    int width;  // 0: any
  };
  std::vector<Picture> pictures = {{"dat0013.orv", 1, 1024}, {"dat0013.orv", 2, 1024}, {"dat0014.orv", 2, 512}};
  for (size_t k = 6; k <= 9; ++k) pictures.push_back({"dat00935.orv", k, 0});
  for (const char* p : {"dat12926.orv", "dat12927.orv", "dat12928.orv", "dat12929.orv"}) pictures.push_back({p, 1, 512});
  for (const char* p : {"dat12930.orv", "dat12931.orv", "dat12932.orv", "dat12933.orv", "dat12934.orv"})
    pictures.push_back({p, 1, 1024});
  for (const Picture& p : pictures) {
    SCOPED_TRACE(std::string(p.pack) + " member " + std::to_string(p.member));
    const std::string bytes = Members(p.pack).at(p.member);
    int w = 0, h = 0, channels = 0;
    unsigned char* rgba = stbi_load_from_memory(reinterpret_cast<const unsigned char*>(bytes.data()), int(bytes.size()),
                                                &w, &h, &channels, 4);
    ASSERT_NE(rgba, nullptr);
    if (p.width) {
      EXPECT_EQ(w, p.width);
    }
    int densest = 0;
    for (int i = 0; i < w * h; ++i) densest = std::max(densest, int(rgba[4 * i + 3]));
    stbi_image_free(rgba);
    EXPECT_EQ(densest, 255);
  }
}

}  // namespace
