// Each nebula's and star cluster's type letters name the message entry of its type word.
#include <gtest/gtest.h>

#include <cstring>

#include "deepsky/deepsky.h"
#include "deepsky/state.h"

TEST(DeepSkyTypeMessagesTest, TypeLettersNameTheirWord) {
  struct Case {
    const char* letters;
    int nebula, cluster;
  };
  const Case cases[] = {
      {"P", 49, 55}, {"E", 50, 55}, {"R", 51, 55}, {"RE", 52, 55}, {"S", 53, 55},
      {"O", -1, 54}, {"GB", -1, 55}, {"GA", -1, 55}, {"", -1, 55}, {"ER", -1, 55}, {"r", -1, 55},
  };
  int n = 0;
  for (const Case& c : cases) {
    std::strcpy(NebulaCatalog.type[n], c.letters);
    std::strcpy(ClusterCatalog.type[n], c.letters);
    ++n;
  }
  // A full field without its terminating zero is no type of the table.
  std::memcpy(NebulaCatalog.type[n], "RE\0\0", 4);
  std::memcpy(NebulaCatalog.type[n + 1], "REEE", 4);
  std::memcpy(ClusterCatalog.type[n + 1], "OOOO", 4);
  FillDeepSkyTypeMessages();
  for (int i = 0; i < n; ++i) {
    EXPECT_EQ(NebulaTypeMessage[i], cases[i].nebula) << cases[i].letters;
    EXPECT_EQ(ClusterTypeMessage[i], cases[i].cluster) << cases[i].letters;
  }
  EXPECT_EQ(NebulaTypeMessage[n], 52);
  EXPECT_EQ(NebulaTypeMessage[n + 1], -1);
  EXPECT_EQ(ClusterTypeMessage[n + 1], 55);
  EXPECT_EQ(ClusterTypeMessage[kClusterCount - 1], 55) << "every row is filled";
  EXPECT_EQ(NebulaTypeMessage[kNebulaCount - 1], -1);
}
