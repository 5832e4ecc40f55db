// The star clusters' generated media: layer models within the unit sphere, both faces wound,
// seeded and crowded to the centre when dense; the star atlas one star a cell, its alpha the
// brightness, the same stars at every size; and the distance estimate of the rows without a
// study.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "media/lib/cluster_media.h"
#include "media/lib/cluster_tables.h"

namespace {

double MeanRadius(const media::ModelMesh& m) {
  double sum = 0;
  for (const media::ModelVertex& v : m.vertices) sum += std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  return sum / double(m.vertices.size());
}

TEST(ClusterMediaTest, LayerModelsAreSeededTwoSidedStarQuadsWithinTheUnitSphere) {
  for (bool dense : {false, true}) {
    SCOPED_TRACE(dense);
    const media::ModelMesh m = media::ClusterCloudMesh(50, 7, dense);
    ASSERT_EQ(m.vertices.size(), 4u * 50);
    ASSERT_EQ(m.indices.size(), 12u * 50) << "both faces of every quad";
    for (const media::ModelVertex& v : m.vertices) {
      EXPECT_LE(std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z), 1.0 + 1e-6);
      EXPECT_GT(v.nz, 0.9f) << "facing the model's z";
    }
    // The second face winds the first's triangles the other way.
    EXPECT_EQ(m.indices[6], m.indices[0]);
    EXPECT_EQ(m.indices[7], m.indices[2]);
    EXPECT_EQ(m.indices[8], m.indices[1]);
    const media::ModelMesh again = media::ClusterCloudMesh(50, 7, dense);
    EXPECT_EQ(again.vertices[17].x, m.vertices[17].x);
  }
  EXPECT_LT(MeanRadius(media::ClusterCloudMesh(150, 9, true)), 0.75 * MeanRadius(media::ClusterCloudMesh(150, 9, false)));
}

TEST(ClusterMediaTest, TheStarAtlasHoldsOneBrightStarACellAtEverySize) {
  for (int size : {256, 1024}) {
    SCOPED_TRACE(size);
    const media::Picture p = media::ClusterSpecklePicture(size, {255, 230, 140}, 3);
    ASSERT_EQ(p.width, size);
    const int cell = size / 4;
    for (int cy = 0; cy < 4; ++cy)
      for (int cx = 0; cx < 4; ++cx) {
        int brightest = 0;
        for (int y = cy * cell + cell / 3; y < cy * cell + 2 * cell / 3; ++y)
          for (int x = cx * cell + cell / 3; x < cx * cell + 2 * cell / 3; ++x)
            brightest = std::max(brightest, int(p.rgba[(size_t(y) * size_t(size) + size_t(x)) * 4 + 3]));
        EXPECT_GT(brightest, 200) << "cell " << cx << ", " << cy;
      }
    // Alpha is the brightness; the cells' edges are dark.
    for (size_t i = 0; i < p.rgba.size(); i += 4)
      ASSERT_EQ(p.rgba[i + 3], std::max({p.rgba[i], p.rgba[i + 1], p.rgba[i + 2]}));
    EXPECT_EQ(p.rgba[3], 0);
  }
  EXPECT_EQ(media::ClusterSpecklePicture(256, {1, 2, 3}, 5).rgba, media::ClusterSpecklePicture(256, {1, 2, 3}, 5).rgba);
}

TEST(ClusterMediaTest, TheDistanceEstimateIsTheDistanceModulusOfTheType) {
  // m - M = 5 log10(d / 10 pc): at m = M + 5 the cluster is 100 pc away.
  EXPECT_EQ(media::PhotometricDistanceLy(0.5, false), 326);
  EXPECT_EQ(media::PhotometricDistanceLy(-2.5, true), 326);
  EXPECT_GT(media::PhotometricDistanceLy(8, false), media::PhotometricDistanceLy(7, false));
}

}  // namespace
