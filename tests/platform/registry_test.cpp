// Numbered registries: a number exists from its creation to its erasure, whether it lies in
// the range the quick miss test covers or far beyond it.
#include <gtest/gtest.h>

#include "platform/engine/registry.h"

namespace {

using Registry = plat::Registry<int>;

}  // namespace

TEST(RegistryTest, NumbersExistFromCreationToErasureInAndBeyondTheQuickRange) {
  Registry r;
  const int numbers[] = {0, 1, 63, 64, 4095, 4096, 9133, Registry::kQuickRange - 4097, Registry::kQuickRange - 1,
                         Registry::kQuickRange, 22000000, -5};
  for (int n : numbers) {
    EXPECT_FALSE(r.Exists(n)) << n;
    EXPECT_EQ(r.Find(n), nullptr) << n;
  }
  for (int n : numbers) r.Create(n, n * 2);
  for (int n : numbers) {
    ASSERT_TRUE(r.Exists(n)) << n;
    ASSERT_NE(r.Find(n), nullptr) << n;
    EXPECT_EQ(*r.Find(n), n * 2) << n;
  }
  EXPECT_EQ(r.Size(), std::size(numbers));
  // Numbers never created beside those that were, within their pages of the table and between.
  for (int n : {2, 4094, 4097, 8191, Registry::kQuickRange - 2}) EXPECT_FALSE(r.Exists(n)) << n;
  // Erasing one leaves its neighbours in the same 64-number word.
  EXPECT_TRUE(r.Erase(64));
  EXPECT_FALSE(r.Exists(64));
  EXPECT_TRUE(r.Exists(63));
  EXPECT_FALSE(r.Erase(64));
  // Creating over a number keeps it existing.
  r.Create(63, 7);
  EXPECT_EQ(*r.Find(63), 7);
  r.Clear();
  for (int n : numbers) EXPECT_FALSE(r.Exists(n)) << n;
  r.Create(5);
  EXPECT_TRUE(r.Exists(5));
}

TEST(RegistryTest, ErasingANumberNeverCreatedChangesNothing) {
  Registry r;
  EXPECT_FALSE(r.Erase(123456));
  EXPECT_FALSE(r.Exists(123456));
  r.Create(10);
  EXPECT_FALSE(r.Erase(999999));
  EXPECT_TRUE(r.Exists(10));
}
