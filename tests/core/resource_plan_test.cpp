// The plan of resource numbers: well-formed ranges, no two ranges of one kind meeting
// unless a deliberate share says why, and every share still needed.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/services/resource_plan.h"

// The share by its name in test names and messages.
void PrintTo(const ResourceShare& share, std::ostream* os) { *os << share.name; }

namespace {

bool InPlan(const ResourceRange* r) {
  for (const ResourceRange* p : ResourcePlan)
    if (p == r) return true;
  return false;
}

// The lowest number both ranges hold, or -1 when they hold none in common.
int FirstCommonNumber(const ResourceRange& a, const ResourceRange& b) {
  if (a.kind != b.kind || a.Highest() < b.Lowest() || b.Highest() < a.Lowest()) return -1;
  const ResourceRange& few = a.Count() <= b.Count() ? a : b;
  const ResourceRange& other = &few == &a ? b : a;
  int best = -1;
  for (int i = few.first; i <= few.last; ++i) {
    int n = few.Number(i);
    if (other.Contains(n) && (best < 0 || n < best)) best = n;
  }
  return best;
}

bool SharedTogether(const ResourceRange* a, const ResourceRange* b) {
  for (const ResourceShare& share : ResourceShares) {
    bool hasA = false, hasB = false;
    for (const ResourceRange* m : share.members) {
      hasA = hasA || m == a;
      hasB = hasB || m == b;
    }
    if (hasA && hasB) return true;
  }
  return false;
}

TEST(ResourcePlan, EveryRangeIsWellFormedAndNamedOnce) {
  const std::set<std::string> owners = {"core",    "catalogue", "stars",     "planets", "navigation",
                                        "overlay", "deepsky",   "effects",   "spaceship", "flight"};
  std::set<std::string> names;
  for (const ResourceRange* r : ResourcePlan) {
    SCOPED_TRACE(r->name);
    EXPECT_TRUE(names.insert(r->name).second) << "named twice";
    EXPECT_GE(r->Count(), 1);
    EXPECT_NE(r->stride, 0);
    EXPECT_EQ(owners.count(r->owner), 1u) << r->owner;
    EXPECT_GE(r->Lowest(), 0);
    switch (r->kind) {
      case ResourceKind::Object:  // the engine accepts objects 1 to 22 000 000
        EXPECT_GE(r->Lowest(), 1);
        EXPECT_LE(r->Highest(), 22000000);
        break;
      case ResourceKind::Memblock:
        EXPECT_GE(r->Lowest(), 1);
        EXPECT_LE(r->Highest(), 255);
        break;
      default:
        break;
    }
  }
}

TEST(ResourcePlan, NoTwoRangesOfOneKindMeetUnlessAShareSaysWhy) {
  int meetings = 0;
  for (size_t i = 0; i < std::size(ResourcePlan); ++i)
    for (size_t j = i + 1; j < std::size(ResourcePlan); ++j) {
      const ResourceRange* a = ResourcePlan[i];
      const ResourceRange* b = ResourcePlan[j];
      int n = FirstCommonNumber(*a, *b);
      if (n < 0 || SharedTogether(a, b)) continue;
      ++meetings;
      ADD_FAILURE() << a->name << " and " << b->name << " both hold " << n;
    }
  EXPECT_EQ(meetings, 0);
}

// The numbers of two indices land in their ranges, and the glow and billboard numbers of
// different bodies and levels never meet.
TEST(ResourcePlan, NumbersOfTwoIndicesStayInTheirRangesAndApart) {
  struct Family {
    const char* name;
    const ResourceRange& range;
    int (*number)(int, int);
    int firstA, lastA, firstB, lastB;
    bool apart = true;  // distinct index pairs give distinct numbers
  };
  const Family families[] = {
      {"FlareElementObject", FlareElementObjects, FlareElementObject, 0, PlanPlanetRows - 1, 0, 14},
      // One star's corona stands at a time, so neighbouring stars' layers may share numbers.
      {"CoronaStarObject", CoronaStarObjects, CoronaStarObject, 0, PlanStars - 1, 1, PlanDetailLevels, false},
      {"CoronaCompanionObject", CoronaCompanionObjects, CoronaCompanionObject, 1, PlanCompanions, 1, PlanDetailLevels},
      {"CoronaMemberObject", CoronaMemberObjects, CoronaMemberObject, 0, PlanCompanionListSlots - 1, 1, PlanDetailLevels},
      {"CoronaCompanionEffect", CoronaCompanionEffects, CoronaCompanionEffect, 1, PlanCompanions, 1, PlanDetailLevels},
      {"CoronaMemberEffect", CoronaMemberEffects, CoronaMemberEffect, 0, PlanCompanionListSlots - 1, 1, PlanDetailLevels},
      {"CoronaFireImage", CoronaFireImages, CoronaFireImage, 1, 7, 1, PlanDetailLevels},
      {"NebulaSliceObject", NebulaSliceObjects, NebulaSliceObject, 0, 30, 0, 9},
      {"GalaxyLayerObject", GalaxyLayerObjects, GalaxyLayerObject, 0, 5, 3, 100},
      {"GlowPoolObject", GlowPoolObjects, GlowPoolObject, 0, 199, 1, 3},
      {"PlanetGlowObject", PlanetGlowObjects, PlanetGlowObject, 0, PlanPlanetRows - 1, 1, 3},
      {"MoonGlowObject", MoonGlowObjects, MoonGlowObject, 0, PlanMoonRows - 1, 1, 3},
      {"FarBodyObject", FarBodyObjects, FarBodyObject, 0, PlanPlanetRows - 1, 0, 31},
  };
  for (const Family& f : families) {
    SCOPED_TRACE(f.name);
    std::set<int> seen;
    for (int a = f.firstA; a <= f.lastA; ++a)
      for (int b = f.firstB; b <= f.lastB; ++b) {
        int n = f.number(a, b);
        EXPECT_TRUE(f.range.Contains(n)) << a << ", " << b << " gives " << n;
        if (f.apart) {
          EXPECT_TRUE(seen.insert(n).second) << a << ", " << b << " gives " << n << " twice";
        }
      }
  }
  EXPECT_EQ(MarkerGlowObject(723), 63030);  // the rogue star's glow billboard
  EXPECT_EQ(CoronaCompanionObject(1, 1), 90861);
  // The stellar wind at its most particles: each pool's top streak, the last below the next
  // pool's masters, and the pools' masters and first sprites.
  for (int pool = 0; pool < 3; ++pool) {
    SCOPED_TRACE(pool);
    const int top = StarWindStreak(pool, 250, 249);
    EXPECT_EQ(top, 601249 + 2000 * pool);
    EXPECT_TRUE(StarWindObjects.Contains(top));
    EXPECT_LT(top, StarWindStreakMaster(pool + 1));
    EXPECT_EQ(StarWindStreakMaster(pool), 599998 + 2000 * pool);
    EXPECT_EQ(StarWindSpriteMaster(pool), 599999 + 2000 * pool);
    EXPECT_EQ(StarWindSprite(pool, 0), 600000 + 2000 * pool);
  }
  EXPECT_EQ(StarWindObjects.Highest(), 605249);
}

// Companions 1 to 10, three pools, 250 particles with streaks: every number in the plan's
// range, no two alike, none in the close star's; the formula's extremes at their numbers.
TEST(ResourcePlan, CompanionWindNumbersStayInTheirRangeApartFromTheCloseStarsWind) {
  std::set<int> seen;
  for (int c = 1; c <= 10; ++c)
    for (int pool = 0; pool < 3; ++pool) {
      const int first = CompanionWindStreakMaster(c, pool);
      std::vector<int> numbers = {first, WindPoolSpriteMaster(first)};
      for (int slot = 0; slot < 250; ++slot) {
        numbers.push_back(CompanionWindSprite(c, pool, slot));
        numbers.push_back(CompanionWindStreak(c, pool, 250, slot));
      }
      for (int n : numbers) {
        ASSERT_TRUE(CompanionWindObjects.Contains(n)) << "companion " << c << " pool " << pool << ": " << n;
        ASSERT_FALSE(StarWindObjects.Contains(n)) << n;
        ASSERT_TRUE(seen.insert(n).second) << n << " twice";
      }
    }
  EXPECT_EQ(CompanionWindStreakMaster(1, 0), 605998);
  EXPECT_EQ(WindPoolSpriteMaster(CompanionWindStreakMaster(1, 0)), 605999);
  EXPECT_EQ(CompanionWindSprite(1, 0, 0), 606000);
  EXPECT_EQ(CompanionWindSprite(10, 0, 249), 624249);
  EXPECT_EQ(CompanionWindStreak(10, 0, 250, 249), 625249);
  EXPECT_LT(CompanionWindStreak(10, 0, 250, 249), CompanionWindStreakMaster(1, 1));
  EXPECT_EQ(CompanionWindStreakMaster(1, 1), 625998);
  EXPECT_EQ(CompanionWindStreakMaster(1, 2), 645998);
  EXPECT_EQ(CompanionWindStreak(10, 2, 250, 249), 665249);
  EXPECT_EQ(CompanionWindObjects.Lowest(), 605998);
  EXPECT_EQ(CompanionWindObjects.Highest(), 665249);
  EXPECT_EQ(StarWindObjects.Highest(), 605249);
}

class DeliberateShare : public testing::TestWithParam<ResourceShare> {};

TEST_P(DeliberateShare, EveryMemberIsPlannedAndStillMeetsAnother) {
  const ResourceShare& share = GetParam();
  EXPECT_GT(std::string(share.why).size(), 20u) << "a share says why";
  int members = 0;
  for (const ResourceRange* m : share.members) {
    if (m == nullptr) continue;
    ++members;
    SCOPED_TRACE(m->name);
    EXPECT_TRUE(InPlan(m));
    EXPECT_EQ(m->kind, share.members[0]->kind) << "a share joins ranges of one kind";
    bool meets = false;
    for (const ResourceRange* o : share.members)
      if (o != nullptr && o != m && FirstCommonNumber(*m, *o) >= 0) meets = true;
    EXPECT_TRUE(meets) << "meets no other member: the share is no longer needed";
  }
  EXPECT_GE(members, 2);
}

INSTANTIATE_TEST_SUITE_P(ResourcePlan, DeliberateShare, testing::ValuesIn(ResourceShares),
                         [](const testing::TestParamInfo<ResourceShare>& info) { return std::string(info.param.name); });

}  // namespace

// The registers a subsystem makes are planned apart from the scratch registers every pass
// shares, kind by kind: the engine keeps 3-vectors, 4-vectors and matrices apart, so nebula
// 14's 4-vector 64 and the ship's 3-vector 64 are two registers.
TEST(ResourcePlan, RegistersOfOneNumberAreApartByKind) {
  EXPECT_TRUE(NebulaLightVectors.Contains(64));
  EXPECT_TRUE(ShipVectors.Contains(64));
  EXPECT_NE(NebulaLightVectors.kind, ShipVectors.kind);
  for (const ResourceRange* r : {&NebulaLightVectors, &NebulaAmbientVectors, &NebulaDiffuseVectors})
    EXPECT_EQ(r->kind, ResourceKind::Vector4) << r->name;
  for (const ResourceRange* r : {&NebulaWorldViewMatrices, &NebulaWorldMatrices, &NebulaProjectionMatrices})
    EXPECT_EQ(r->kind, ResourceKind::Matrix) << r->name;
  EXPECT_EQ(NebulaLightVectors.Count(), 31);
  EXPECT_EQ(NebulaProjectionMatrices.Highest(), 320);
}

// Hiding, showing and deleting the ship walk its blocks: a range of another pass inside one
// would be hidden or deleted with the ship, a ship range outside would outlive it.
TEST(ResourcePlan, TheShipBlocksHoldEveryShipRangeAndNoOther) {
  auto inside = [](const ResourceRange& r, const ResourceRange& block) {
    return block.Contains(r.Lowest()) && block.Contains(r.Highest());
  };
  auto meets = [](const ResourceRange& r, const ResourceRange& block) { return FirstCommonNumber(r, block) >= 0; };
  // Ship ranges that lie elsewhere on purpose: the load's two scratch objects, and the
  // effects of the gap, which the ship's delete leaves.
  const std::set<std::string> apart = {"ShipLimbMeasureObject", "ShipLimbMoveObject"};
  int objects = 0, effects = 0;
  for (const ResourceRange* r : ResourcePlan) {
    const std::string name = r->name;
    const bool ship = name.rfind("Ship", 0) == 0;
    SCOPED_TRACE(name);
    if (r->kind == ResourceKind::Object) {
      if (meets(*r, ShipObjectBlock)) {
        EXPECT_TRUE(ship) << "another pass's objects inside the ship's block";
        EXPECT_TRUE(inside(*r, ShipObjectBlock));
        ++objects;
      } else {
        EXPECT_FALSE(ship && !apart.count(name)) << "a ship range outside its block";
      }
    }
    if (r->kind == ResourceKind::Effect) {
      const bool inGap = inside(*r, ShipEffectGap);
      if (meets(*r, ShipEffectBlock) && !inGap) {
        EXPECT_TRUE(ship) << "another pass's effects inside the ship's block";
        EXPECT_TRUE(inside(*r, ShipEffectBlock));
        EXPECT_FALSE(meets(*r, ShipEffectGap)) << "a range across the gap's edge";
        ++effects;
      } else {
        EXPECT_FALSE(ship && !inGap) << "a ship effect outside its block";
      }
    }
  }
  EXPECT_EQ(objects, 7);  // the ship, the crash shell, engines, gauges, speed shells, lights, lasers
  EXPECT_EQ(effects, 5);  // materials, engines, gauges, speed shells, the exhaust haze
  EXPECT_TRUE(ShipEffectGap.Contains(ShipTranslucentEffect));
}
