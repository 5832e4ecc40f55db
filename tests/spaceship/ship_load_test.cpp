// The ship's load: its model and stand-ins, translucent limbs moved last, lasers, physics and
// the limbs' level of detail (null renderer).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/services/resource_plan.h"
#include "core/services/state.h"
#include "navigation/state.h"
#include "platform/engine/effects.h"
#include "platform/engine/mesh.h"
#include "platform/engine/objects.h"
#include "platform/os/messagebox.h"
#include "ship_load_fixture.h"
#include "spaceship/ship_model.h"
#include "spaceship/spaceship.h"
#include "spaceship/state.h"

namespace {

using namespace ship_load_fixture;

using ShipLoadTest = ShipLoad;

// A moved limb is hidden and a copy of it is added after the model's last limb, which raises
// LimbCount by one. The copy's number goes into a free GhostedLimbs entry. If the cockpit limb was
// moved, ShipViewLimb follows it to the copy, while OriginalCockpitLimb keeps the number from the
// file.
TEST_F(ShipLoadTest, TranslucentLimbsMoveToTheEndWhileThereIsRoom) {
  struct Case {
    const char* label;
    int modelLimbs;  // the definition counts as many, or limbCount when fewer
    std::vector<int> ghosted;
    int cockpit;
    int limbCount;              // after the load
    std::vector<int> listed;    // GhostedLimbs from entry 0
    int cockpitAfter;
    std::vector<int> hidden;    // limbs the move hid
  };
  // With ten limbs and {0, 3}, the empty entry 0 is stepped over, limb 3 is copied as limb 11, and
  // 11 lands in entry 0, giving {11, 3, 0}. With {12, 3} the 12 is above the limb count and ends
  // the walk, so limb 3 behind it stays where it is.
  const Case cases[] = {
      {"limb 3 of 10, the cockpit", 10, {3}, 3, 11, {3, 11, 0}, 11, {3}},
      {"limb 3 of 10, cockpit elsewhere", 10, {3}, 5, 11, {3, 11, 0}, 5, {3}},
      {"an entry past the limb count ends the walk", 10, {12, 3}, 3, 10, {12, 3, 0}, 3, {}},
      {"the copy takes the first free entry", 10, {0, 3}, 0, 11, {11, 3, 0}, 0, {3}},
      {"a list without a free entry leaves the copies unlisted", 2, {1, 2}, 0, 4, {1, 2, 0}, 0, {1, 2}},
      {"a 64-limb model moves none", 64, {3}, 3, 64, {3, 0}, 3, {}},
      {"a model with more limbs than the definition counts moves none", 10, {3}, 3, 8, {3, 0}, 3, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // A load keeps a ship object that already exists, so without the delete a case would test the
    // model and the moved limbs of the case before.
    eng::DeleteObject(ShipObject);
    WritePackedModel(1, BoxModel(c.modelLimbs));
    Basic(std::min(c.modelLimbs, c.limbCount), 1);
    Ghosted(c.ghosted);
    Cockpit(c.cockpit);
    LoadSpaceship();
    const SpaceshipDefinitionRecord& d = SpaceshipDefinition;
    EXPECT_EQ(d.LimbCount, c.limbCount);
    // The engine also counts limb 0, hence the one more: 10 limbs and one copy give 12. In the
    // last case the model's 10 count, not the definition's 8, giving 11.
    EXPECT_EQ(eng::ObjectLimbCount(ShipObject), std::max(c.modelLimbs, c.limbCount) + 1);
    for (size_t j = 0; j < c.listed.size(); ++j) EXPECT_EQ(d.GhostedLimbs[j], c.listed[j]) << "entry " << j;
    EXPECT_EQ(ShipViewLimb, c.cockpitAfter);
    EXPECT_EQ(OriginalCockpitLimb, c.cockpit);
    for (int limb = 1; limb <= c.limbCount; ++limb) {
      bool hidden = false;
      for (int h : c.hidden) hidden = hidden || h == limb;
      EXPECT_EQ(LimbHidden(limb), hidden) << "limb " << limb;
      // LimbShown is the record of the level of detail and stays 1 even for a limb the move hid;
      // the two ways of hiding are kept apart.
      EXPECT_EQ(LimbShown[limb], 1) << limb;
    }
    // Each copy has its limb's size (box k is k / 10 wide).
    for (size_t h = 0; h < c.hidden.size(); ++h) {
      const int copy = c.modelLimbs + 1 + int(h);
      EXPECT_NEAR(LimbSize[copy], LimbSize[c.hidden[h]], 1e-5) << "copy " << copy;
    }
  }
}

// The name of the first limb tells which model was loaded, as each model here has its own prefix.
// A model that can't be loaded costs one warning and is replaced by packed model 1; without that
// one too, a plain box keeps ShipSize above 0.
TEST_F(ShipLoadTest, TheModelComesFromItsPackOrAStandInThatHasASize) {
  // Packed model 2 is the tenth member of dat13059, whatever the first nine hold.
  std::vector<std::string> members(9, BoxModel(1, "Wrong"));
  members.push_back(BoxModel(4, "Second"));
  WritePack(13059, members);
  WritePackedModel(1, BoxModel(3, "First"));
  struct Case {
    const char* label;
    int packed;
    std::string ownModel;  // the own model file's contents ("" none)
    std::string firstLimb;
    int boxes;  // message boxes shown
    int limbs;  // the model's limbs after the load
  };
  const Case cases[] = {
      {"packed model 2", 2, "", "Second1", 0, 4},
      {"the own model", 0, BoxModel(2, "Own"), "Own1", 0, 2},
      {"a missing own model: packed model 1", 0, "", "First1", 1, 3},
      {"a broken own model: packed model 1", 0, "xof 0303txt 0032\nFrame {", "First1", 1, 3},
      {"a missing member: packed model 1", 5, "", "First1", 1, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    eng::DeleteObject(ShipObject);
    plat::test::ClearMessageBoxes();
    std::filesystem::remove("User/Spaceships/T/Model/own.x");
    if (!c.ownModel.empty()) dir_.Write("User/Spaceships/T/Model/own.x", c.ownModel);
    File("spaceship_3d_object_path.txt", {"User\\Spaceships\\T\\Model\\own.x"});
    // Ten limbs are claimed, more than these models have, so LimbCount has to come down to the
    // model's 4, 2 or 3.
    Basic(10, c.packed);
    LoadSpaceship();
    EXPECT_EQ(eng::LimbName(ShipObject, 1), c.firstLimb);
    EXPECT_EQ(SpaceshipDefinition.LimbCount, c.limbs) << "held to the model's limbs";
    int boxes = 0;
    for (const plat::test::RecordedBox& b : plat::test::MessageBoxes())
      if (b.title == "Warning:") {
        EXPECT_EQ(b.text, "Spaceship file not found!");
        ++boxes;
      }
    EXPECT_EQ(boxes, c.boxes);
    EXPECT_GT(ShipSize, 0);
  }
  // With packed model 1 gone too the ship is a box 10 long.
  std::filesystem::remove("dat0001/dat13058.orv");
  eng::DeleteObject(ShipObject);
  Basic(10, 0);
  LoadSpaceship();
  EXPECT_EQ(eng::ObjectExists(ShipObject), 1);
  EXPECT_NEAR(ShipSize, 10, 1e-4);
  EXPECT_NEAR(ShipSizeX, 4, 1e-4);
  EXPECT_EQ(SpaceshipDefinition.LimbCount, 0);
  EXPECT_NEAR(OrbitDistance, 8, 1e-4);
  EXPECT_NEAR(ArrivalDistance, 2, 1e-4);
}

TEST_F(ShipLoadTest, LasersGaugesAndTheShipAreMadeAndTheFlightStateReset) {
  WritePackedModel(1, BoxModel(10));
  Basic(10, 1, 3);
  // These values differ from the ones expected after the load, so a dropped reset shows up below.
  // The target index is there for another reason: its 7 must turn up in AutopilotTarget.
  ShipSpeed = 5;
  ShipYawRate = 3;
  HullIntegrity = 20;
  ShipTargetIndex = 7;
  CameraFov = 40;
  DataLabelMode = 2;
  LoadSpaceship();
  // Beam i and its effect have the numbers 550346 + i and 63246 + i. With three lasers the last
  // three of the six places must stay empty.
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(eng::ObjectExists(550346 + i), i < 3 ? 1 : 0) << "beam " << i;
    EXPECT_EQ(eng::EffectExists(63246 + i), i < 3 ? 1 : 0) << "effect " << i;
  }
  EXPECT_EQ(plat::Object(550347)->effect, 63247);
  // Turned like the ship, the beam runs from its mount ahead along the heading (+z).
  plat::Vec3 lo, hi;
  float radius = 0;
  plat::ObjectBounds(*plat::Object(550346), lo, hi, radius);
  EXPECT_NEAR(lo.z, 0, 1e-3);
  EXPECT_GT(hi.z, 0);
  EXPECT_EQ(plat::Object(550347)->material.alphaMapping, 45);
  EXPECT_EQ(eng::ImageExists(550023), 1);
  for (int g = 550300; g <= 550321; ++g) {
    ASSERT_EQ(eng::ObjectExists(g), 1) << g;
    EXPECT_EQ(eng::ObjectVisible(g), g == 550300 || g == 550301 ? 1 : 0) << g;
  }
  const int effects[][2] = {{550300, 63200}, {550301, 63201}, {550302, 63202}, {550308, 63200},
                            {550309, 63206}, {550316, 63207}, {550317, 63208}, {550318, 0}};
  for (const auto& [object, effect] : effects) EXPECT_EQ(plat::Object(object)->effect, effect) << object;
  EXPECT_EQ(plat::Object(550314)->sx, 102) << "the speed bar's frame";
  EXPECT_EQ(eng::ObjectVisible(ShipObject), 1);
  EXPECT_EQ(ShipSpeed, 0);
  EXPECT_EQ(ShipYawRate, 0);
  EXPECT_EQ(HullIntegrity, 100);
  EXPECT_EQ(AutopilotTarget, 7);
  EXPECT_EQ(ShipFuel, SpaceshipDefinition.FuelCapacity);
  EXPECT_EQ(CameraFov, 55);
  EXPECT_EQ(DataLabelMode, 0);
  EXPECT_EQ(AutoFovOn, 1);
  EXPECT_EQ(GaugeFade, 0.2f);
  // With the camera looking along +z the ship stands CameraDistance along -z.
  const double d = OrbitDistance;
  EXPECT_NEAR(ShipPosition.z, -d, 1e-6);
  EXPECT_NEAR(eng::ObjectPositionZ(ShipObject), -d, 1e-4);
  EXPECT_NEAR(eng::ObjectPositionZ(550300), -d, 1e-4);
  EXPECT_NEAR(OrbitElevation, 180, 1e-9);
  // A second load keeps the ship and its gauges.
  ShipSpeed = 5;
  LoadSpaceship();
  EXPECT_EQ(ShipSpeed, 0);
  EXPECT_EQ(eng::ObjectLimbCount(ShipObject), 11);
}

// Calls ComputeShipPhysics on a definition filled in by hand, with no load. The expected turn
// factors fit 1 + sum / 200 over the groups that have thrusters: yaw sums the size of C for RR and
// LL, pitch the size of C for the other four, roll the size of A for those four.
TEST_F(ShipLoadTest, TheFactorsComeFromTheEnginesThrustersAndMass) {
  eng::MakeObjectBox(ShipObject, 4, 2, 10);
  struct Case {
    const char* label;
    int main, retro;
    int counts[6];    // RU RR RD LU LL LD
    float c[6], a[6];  // each group's first thruster
    float mainFactor, yaw, pitch, roll;
    uint8_t usable[6];
  };
  // In the first case yaw is 1 + (2 + 2) / 200 = 1.02; the 5s count for nothing because their
  // groups have no thrusters. In the second, roll is 1 + 4 * 2 / 200 = 1.04. In the last, LL's -4
  // still gives a yaw of 1.02, though a group needs C above 0 to be usable.
  const Case cases[] = {
      {"only RR and LL", 2, 1, {0, 1, 0, 0, 1, 0}, {5, 2, 5, 5, 2, 5}, {5, 3, 5, 5, 3, 5}, 2, 1.02f, 1, 1,
       {0, 1, 0, 0, 1, 0}},
      {"every group", 1, 0, {1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1}, {-2, 0, -2, -2, 0, -2}, 1, 1.01f, 1.02f,
       1.04f, {1, 1, 1, 1, 1, 1}},
      {"negative counts give nothing", -2, -1, {-1, -3, 0, 0, 0, 0}, {1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1}, 0, 1, 1,
       1, {0, 0, 0, 0, 0, 0}},
      {"C at 0 or below fires nothing, yet turns by its size", 1, 1, {1, 1, 0, 0, 1, 0}, {-1, 0, 0, 0, -4, 0},
       {0, 0, 0, 0, 0, 0}, 1, 1.02f, 1.005f, 1, {0, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    SpaceshipDefinitionRecord& d = SpaceshipDefinition;
    d = {};
    for (uint8_t& u : AuxGroupUsable) u = 0;
    d.MainEngineCount = c.main;
    d.RetroEngineCount = c.retro;
    for (int g = 0; g < 6; ++g) {
      d.AuxEngineCount[g] = c.counts[g];
      d.AuxThrustPercent[g] = 1;
      d.AuxValueC[g][0] = c.c[g];
      d.AuxValueA[g][0] = c.a[g];
    }
    ComputeShipPhysics();
    EXPECT_FLOAT_EQ(MainThrustFactor, c.mainFactor);
    EXPECT_FLOAT_EQ(RetroThrustFactor, float(std::max(c.retro, 0)));
    EXPECT_NEAR(ShipYawFactor, c.yaw, 1e-6);
    EXPECT_NEAR(ShipPitchFactor, c.pitch, 1e-6);
    EXPECT_NEAR(ShipRollFactor, c.roll, 1e-6);
    for (int g = 0; g < 6; ++g) EXPECT_EQ(AuxGroupUsable[g], c.usable[g]) << "group " << g;
  }
  EXPECT_FLOAT_EQ(ShipSizeX, 4);
  EXPECT_FLOAT_EQ(ShipSizeY, 2);
  EXPECT_FLOAT_EQ(ShipSize, 10);
  EXPECT_DOUBLE_EQ(OrbitDistance, 8);
  EXPECT_DOUBLE_EQ(ArrivalDistance, 2);
}

// A limb's size in pixels is LimbSize / ShipSize * ShipApparentSize, and below 1 the limb is
// hidden, unless it is the cockpit or translucent. LimbShown remembers the last decision, and the
// engine is called just when that changes.
TEST_F(ShipLoadTest, LimbsBelowAPixelHideAndComeBackAndTheEngineIsTouchedOnlyOnAChange) {
  WritePackedModel(1, BoxModel(5));
  Basic(5, 1);
  Ghosted({4});
  Cockpit(1);
  LoadSpaceship();
  // Limbs 1 .. 5 are 0.1 .. 0.5 wide; limb 4 moved to limb 6, the cockpit is limb 1.
  ASSERT_EQ(SpaceshipDefinition.LimbCount, 6);
  ShipSize = 10;
  for (int k = 1; k <= 6; ++k) LimbSize[k] = 0.1f * float(k <= 5 ? k : 4);
  // Limb 4 stays hidden by the move; limb 6 (translucent) and limb 1 (cockpit) are kept.
  struct Step {
    float apparent;  // the ship's height in pixels
    bool seen[7];    // limbs 1 .. 6
  };
  // The steps run on one ship, each from the state the last one left. At height 20 limb 5 is 0.5 /
  // 10 * 20 = 1 pixel and stays, as the limit itself still counts as seen. At height 10 limbs 1
  // and 6 are 0.1 and 0.4 pixels and stay because they are exempt.
  const Step steps[] = {
      {100, {false, true, true, true, false, true, true}},
      {40, {false, true, false, true, false, true, true}},    // limb 2: 0.8 px
      {33.4f, {false, true, false, true, false, true, true}},  // limb 3: 1.002 px
      {20, {false, true, false, false, false, true, true}},   // limb 5: exactly 1 px
      {10, {false, true, false, false, false, false, true}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.apparent);
    ShipApparentSize = s.apparent;
    UpdateShipLimbDetail();
    for (int k : {1, 2, 3, 5, 6}) EXPECT_EQ(!LimbHidden(k), s.seen[k]) << "limb " << k;
  }
  EXPECT_EQ(LimbShown[2], 0);
  EXPECT_EQ(LimbShown[5], 0);
  EXPECT_EQ(LimbShown[1], 1);
  EXPECT_EQ(LimbShown[4], 1) << "the moved limb is left to the move";
  // Unchanged states leave the engine alone: a limb shown behind its back stays shown.
  eng::ShowLimb(ShipObject, 2);
  UpdateShipLimbDetail();
  EXPECT_FALSE(LimbHidden(2));
  ShowAllShipLimbs();
  for (int k : {1, 2, 3, 5, 6}) EXPECT_FALSE(LimbHidden(k)) << k;
  // Showing all limbs brings back what the detail hid, but not limb 4, which would otherwise be
  // drawn along with its copy, limb 6.
  EXPECT_TRUE(LimbHidden(4));
  for (int k = 1; k <= 6; ++k) EXPECT_EQ(LimbShown[k], 1) << k;
}

}  // namespace
