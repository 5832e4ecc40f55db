// The label queues: bounded additions, the drawers called only for queued names, entries
// outside their catalogue left out, the data flags cleared only for their own kind, and the
// label-text step's trace in the boot log.
#include <gtest/gtest.h>

#include <string>

#include "core/services/state.h"
#include "deepsky/state.h"
#include "navigation/state.h"
#include "overlay/overlay.h"
#include "overlay/state.h"
#include "platform/engine/engine.h"
#include "support/temp_workdir.h"

namespace {

// The queues are global, so each test starts by emptying them. A drawer leaves the number it drew
// in ItemCursor; -77 is no catalogue entry, so finding it unchanged means that nothing was drawn.
class LabelQueuesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::Init({plat::Renderer::Null});
    LabelQueues = {};
    ItemCursor = -77;
  }
  void TearDown() override { plat::Shutdown(); }
};

}  // namespace

TEST_F(LabelQueuesTest, AQueueHoldsTwentyOneEntriesAndDropsTheRest) {
  LabelQueue q;
  // The numbers run from 100 to 121. The first 21 fill slots 0 to 20, so the last slot holds 120
  // and 121 is dropped.
  for (int i = 0; i < 22; ++i) q.Add(100 + i);
  EXPECT_EQ(q.count, 21);
  EXPECT_EQ(q.entries[20], 120);
  q.count = -3;  // a broken count takes nothing
  // Using -3 as an index would write ahead of the array, so both the entry and the count must be
  // left alone.
  q.Add(5);
  EXPECT_EQ(q.count, -3);
}

TEST_F(LabelQueuesTest, OnlyQueuedNamesAreDrawnAndEveryQueueIsEmptied) {
  DrawQueuedLabels();
  EXPECT_EQ(ItemCursor, -77) << "no drawer ran";
  LabelQueues.starNames.Add(12);
  LabelQueues.moonNames.Add(7);
  LabelQueues.planetNames.Add(3);
  LabelQueues.starData.Add(12);
  DrawQueuedLabels();
  // ItemCursor keeps only the last number drawn, so 7 shows that the moon queue came after the
  // star and planet queues.
  EXPECT_EQ(ItemCursor, 7) << "moons come last";
  // An entry left behind would be drawn again on the next call, even if nobody had queued it anew.
  for (const LabelQueue* q : {&LabelQueues.starNames, &LabelQueues.starData, &LabelQueues.nebulaNames,
                              &LabelQueues.clusterNames, &LabelQueues.galaxyNames, &LabelQueues.planetNames,
                              &LabelQueues.moonNames})
    EXPECT_EQ(q->count, 0);
}

TEST_F(LabelQueuesTest, EntriesOutsideTheirCatalogueAreLeftOut) {
  struct Case {
    LabelQueue* queue;
    // The first number past the end: 9133 for stars means that 0 to 9132 are valid.
    int outside;
  };
  const Case cases[] = {{&LabelQueues.starNames, 9133},   {&LabelQueues.nebulaNames, 31},
                        {&LabelQueues.clusterNames, 201}, {&LabelQueues.galaxyNames, 6},
                        {&LabelQueues.planetNames, 724},  {&LabelQueues.moonNames, 595}};
  for (const Case& c : cases) {
    c.queue->Add(-1);
    c.queue->Add(c.outside);
    DrawQueuedLabels();
    EXPECT_EQ(ItemCursor, -77) << c.outside;
    // The highest valid number must be drawn. This pins the limit exactly and shows that the
    // unchanged cursor above was not just a drawer that never runs.
    c.queue->Add(c.outside - 1);
    DrawQueuedLabels();
    EXPECT_EQ(ItemCursor, c.outside - 1) << "the last entry is the catalogue's";
    // Back to the marker, or the next case would start with this one's number.
    ItemCursor = -77;
  }
}

// All three flags are raised together, then the target's kind is changed between draws. Each draw
// clears the flag that matches the target, and the others stay raised for a later one; planetData
// never meets its kind here and stays 1.
TEST_F(LabelQueuesTest, ADataFlagWaitsForATargetOfItsKind) {
  LabelQueues.clusterData = 1;
  LabelQueues.nebulaData = 1;
  LabelQueues.planetData = 1;
  SelectedObject.kind = kTargetNebula;
  DrawQueuedLabels();
  EXPECT_EQ(LabelQueues.nebulaData, 0);
  EXPECT_EQ(LabelQueues.clusterData, 1);
  EXPECT_EQ(LabelQueues.planetData, 1);
  SelectedObject.kind = kTargetCluster;
  DrawQueuedLabels();
  EXPECT_EQ(LabelQueues.clusterData, 0);
  EXPECT_EQ(LabelQueues.planetData, 1);
}

TEST(LabelTextStepTest, LogsItsFiveTagsDuringStartUpOnly) {
  plat::Init({plat::Renderer::Null});
  testing_support::TempWorkdir dir;
  // With all three kinds switched off the five tags are still expected.
  ShowNebulae = ShowClusters = ShowGalaxies = 0;
  StartupPhase = 1;
  // The line count is global, so the test compares it with its earlier value, not with zero.
  int before = BootLogLineCount;
  BuildObjectLabels();
  EXPECT_EQ(BootLogLineCount, before + 5);
  std::string log = dir.Read("bootlog.txt");
  size_t at = 0;
  for (const char* tag : {"Pctx", "Pctf", "Pctn", "Pctc", "Pctg"}) {
    // Each search starts where the previous tag was found, so the tags must appear in this order.
    size_t found = log.find(tag, at);
    ASSERT_NE(found, std::string::npos) << tag;
    at = found;
  }
  StartupPhase = 0;
  // Nebulae are switched on so the step has labels to build, yet outside start-up the log must
  // stay identical.
  ShowNebulae = 1;
  BuildObjectLabels();
  EXPECT_EQ(dir.Read("bootlog.txt"), log);
  plat::Shutdown();
}
