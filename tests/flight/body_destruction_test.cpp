// The destruction of bodies: a planet or moon shattered as a sphere of its size (a moon's own
// model as it is), dressed plainly or through its effects, marked destroyed with its remnant
// starting; asteroids and fragments broken, the loose fragments pushed; a target exploding
// ends the call at once.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "catalogue/state.h"
#include "core/services/resource_plan.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "effects/state.h"
#include "flight/flight.h"
#include "flight/state.h"
#include "planets/state.h"
#include "platform/engine/engine.h"
#include "platform/engine/mesh.h"
#include "spaceship/state.h"
#include "stars/state.h"

namespace {

constexpr int kEarth = 123;
// A 24 x 24 sphere's triangles, three vertices each once loose.
constexpr int kSphereVertices = 6 * 24 * 23;

void MakeTwoTriangleObject(int object) {
  auto mesh = std::make_shared<plat::Mesh>();
  mesh->SetFormat(plat::kFvfStandard, 6);
  const float v[6][3] = {{0, 0, 0}, {3, 0, 0}, {0, 3, 0}, {0, 0, 6}, {6, 0, 6}, {0, 6, 6}};
  for (int k = 0; k < 6; ++k) mesh->positions[k] = {v[k][0], v[k][1], v[k][2]};
  mesh->Changed();
  plat::StoreMesh(90, mesh);
  eng::MakeObject(object, 90, 0);
  eng::DeleteMesh(90);
}

const ExplosionSlot* SlotOf(int object) {
  for (int i = 0; i < ExplosionSlotsUsed; ++i)
    if (ExplosionSlots[i].object == object) return &ExplosionSlots[i];
  return nullptr;
}

class BodyDestructionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::Init({plat::Renderer::Null});
    ResetFlightState();
    for (auto& flag : MemblockInUse) flag = 0;
    FrameTime = 1000;
    EnteredSystemStar = 0;
    SceneScale = 2;
    BodyScale = 0.5;
    BodyMeshFactor = 2;
    SphereUnitScale = 3;
    AtmosphereShaderOn = ReliefShaderOn = NightLightsOn = 0;
  }
  void TearDown() override { plat::Shutdown(); }

  static void Destroy(int kind, int row, float speed = 100) {
    DestroyTarget = row;
    DestroyTargetKind = kind;
    DestroyBody(speed);
  }
};

TEST_F(BodyDestructionTest, APlanetBurstsAsASphereOfItsSizeAndASecondCallWhileItExplodesReturnsAtOnce) {
  const int o = BodyObjects.Number(kEarth);
  eng::MakeObjectSphere(o, 100, 8, 8);
  PlanetCatalog.radius[kEarth] = 0.25f;
  PlanetCatalog.polarScale[kEarth] = 90;
  Destroy(1, kEarth);

  const ExplosionSlot* slot = SlotOf(o);
  ASSERT_NE(slot, nullptr);
  EXPECT_EQ(slot->vertexCount, kSphereVertices);
  EXPECT_GT(slot->startTime, 0);
  EXPECT_FLOAT_EQ(slot->floor, -200000);
  EXPECT_TRUE(IsMeshExploding(o));
  EXPECT_TRUE(PlanetDestroyed[kEarth] && PlanetRemnantShown[kEarth] && RemnantEffectActive && MeshExplosionsPending);
  // 2 x 0.25 x 0.5 x 11.20891 = 2.8022275 Earth radii a percent, y by the polar scale.
  const plat::ObjectState* s = plat::Object(o);
  EXPECT_NEAR(s->sx, 280.22275, 1e-3);
  EXPECT_NEAR(s->sy, 90 * 2.8022275, 1e-3);
  EXPECT_NEAR(s->sz, 280.22275, 1e-3);
  EXPECT_EQ(ItemCursor, 0);

  // While it explodes nothing else happens, not even the system's update.
  ItemCursor = 42;
  Destroy(1, kEarth);
  EXPECT_EQ(ItemCursor, 42);
  EXPECT_EQ(ExplosionSlotsUsed, 1);

  // Destroyed and no longer exploding: only the system's update and the game's step.
  CancelMeshExplosion(o);
  Destroy(1, kEarth);
  EXPECT_EQ(ItemCursor, 0);
  EXPECT_EQ(ExplosionSlotsUsed, 1);
  EXPECT_FALSE(IsMeshExploding(o));
}

TEST_F(BodyDestructionTest, AMoonWithItsOwnModelShattersAsItIsASphericalOneAsASphereOfItsSize) {
  const int model = MoonObjects.Number(1), round = MoonObjects.Number(0);
  MakeTwoTriangleObject(model);
  MoonCatalog.irregularShape[1] = 1;
  eng::MakeObjectSphere(round, 100, 8, 8);
  MoonCatalog.radius[0] = 0.25f;
  MoonCatalog.polarScale[0] = 80;
  MoonCatalog.scalePercent[0] = 120;
  Destroy(5, 1);
  Destroy(5, 0);

  ASSERT_NE(SlotOf(model), nullptr);
  EXPECT_EQ(SlotOf(model)->vertexCount, 6);
  ASSERT_NE(SlotOf(round), nullptr);
  EXPECT_EQ(SlotOf(round)->vertexCount, kSphereVertices);
  EXPECT_TRUE(MoonDestroyed[0] && MoonDestroyed[1] && MoonRemnantShown[0] && MoonRemnantShown[1]);
  // The Sun's moons are catalogued in Earth radii: 2 x 0.25 x 0.5 = 0.25 a percent.
  const plat::ObjectState* s = plat::Object(round);
  EXPECT_NEAR(s->sx, 25, 1e-4);
  EXPECT_NEAR(s->sy, 80 * 0.25, 1e-4);
  EXPECT_NEAR(s->sz, 120 * 0.25, 1e-4);

  // Another star's moon: the catalogue's sphere factor and Jupiter radii.
  EnteredSystemStar = 7;
  const int other = MoonObjects.Number(20);
  eng::MakeObjectSphere(other, 100, 8, 8);
  MoonCatalog.radius[20] = 0.25f;
  MoonCatalog.polarScale[20] = 80;
  Destroy(5, 20);
  s = plat::Object(other);
  const double x = 3 * 0.25 * 0.5 * 11.20891;
  EXPECT_NEAR(s->sx, 100 * x, 1e-3);
  EXPECT_NEAR(s->sy, 80 * x, 1e-3);
  EXPECT_NEAR(s->sz, 100 * x, 1e-3);
}

TEST_F(BodyDestructionTest, TheBurstBodyIsDressedPlainlyUnlessTheShadersItNeedsAreOn) {
  struct Case {
    uint8_t atmosphereShader, reliefShader, atmosphere, relief;
    bool plain;
  } cases[] = {
      {0, 0, 0, 1, true},   // both shaders off
      {0, 0, 1, 1, true},
      {1, 0, 0, 1, true},   // a relief body without the relief shader
      {0, 1, 1, 1, true},   // an atmosphere without its shader
      {0, 1, 0, 1, false},
      {1, 1, 0, 1, false},
      {1, 1, 1, 1, false},
  };
  // A shaded relief body takes its normal map (body number 0's) in stage 1.
  const int normalMap = BodyEffectImages.Number(0);
  plat::CreateImage(normalMap, 4, 4);
  int row = 125;
  for (const Case& c : cases) {
    SCOPED_TRACE(row);
    AtmosphereShaderOn = c.atmosphereShader;
    ReliefShaderOn = c.reliefShader;
    PlanetCatalog.hasAtmosphere[row] = c.atmosphere;
    PlanetCatalog.hasRelief[row] = c.relief;
    PlanetEffectLoaded[row] = 1;
    PlanetCatalog.radius[row] = 0.1f;
    const int o = BodyObjects.Number(row);
    eng::MakeObjectSphere(o, 100, 8, 8);
    plat::CreateImage(o, 4, 4);
    DetailedBody[row] = 1;
    Destroy(1, row);
    const plat::ObjectState* s = plat::Object(o);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->limbs.at(0).stages[0].imageNumber, o);
    EXPECT_EQ(s->limbs.at(0).stages[1].imageNumber == normalMap, !c.plain);
    EXPECT_EQ(DetailedBody[row], 0);
    EXPECT_EQ(s->material.alphaMapping, 180);
    ++row;
  }
}

TEST_F(BodyDestructionTest, ABrokenAsteroidBreaksItsFragmentsAndABurstFragmentPushesTheLooseOnesOfSplitParents) {
  FragmentCount = 8;
  AsteroidTable[0] = {};
  AsteroidTable[0].scaleX = 40;
  AsteroidTable[0].scaleY = 50;
  AsteroidTable[0].scaleZ = 60;
  AsteroidTable[0].texture = 7;
  for (int j = 0; j < 4; ++j) FragmentTable[j].parent = 0;
  for (int j = 4; j < 8; ++j) FragmentTable[j].parent = 1;
  MakeTwoTriangleObject(AsteroidObjects.Number(0));
  DayNumber = 321.5;
  FrameTime = 5000;
  Destroy(20, 0);
  EXPECT_TRUE(IsMeshExploding(AsteroidObjects.Number(0)));
  EXPECT_TRUE(AsteroidTable[0].broken);
  for (int j = 0; j < 8; ++j) EXPECT_EQ(FragmentTable[j].broken, j < 4) << j;
  EXPECT_EQ(AsteroidTable[0].explosionTime, 5000);
  EXPECT_DOUBLE_EQ(AsteroidTable[0].spinFreezeDay, 321.5);
  // 0.5 x 2 x 0.25 = 0.25 of each of the row's scale factors.
  EXPECT_FLOAT_EQ(plat::Object(AsteroidObjects.Number(0))->sy, 12.5f);
  EXPECT_EQ(plat::Object(AsteroidObjects.Number(0))->effect, AsteroidEffect);

  // Fragment 4 of asteroid 1 bursts; 5 and 6 belong to asteroid 1 too, 0 to the broken,
  // split asteroid 0 (pushed), and asteroid 1 is neither broken nor split (not pushed).
  AsteroidTable[0].split = 1;
  FragmentTable[0].broken = 0;
  FragmentTable[0].x = 1;
  FragmentTable[4].x = 3;
  FragmentTable[0].y = FragmentTable[4].y = 2;
  FragmentTable[0].z = -1;
  FragmentTable[4].z = 1;
  MakeTwoTriangleObject(AsteroidFragmentObjects.Number(4));
  SystemScale[0] = 149597870691.0;  // a metre a scene unit
  Destroy(21, 4);
  EXPECT_TRUE(FragmentTable[4].broken);
  EXPECT_EQ(FragmentTable[4].explosionTime, 5000);
  EXPECT_NEAR(FragmentTable[0].vx, 1 / (2 + 0.1) / 10, 1e-12);
  EXPECT_NEAR(FragmentTable[0].vy, 1 / 0.1 / 10, 1e-12);
  EXPECT_NEAR(FragmentTable[0].vz, 1 / (2 + 0.1) / 10, 1e-12);
  EXPECT_EQ(FragmentTable[5].vx, 0);

  // Outside a system the scene's own scale converts, never a star's.
  EnteredSystemStar = -1;
  SceneScale = 149597870691.0 / 2;  // two metres a unit
  FragmentTable[0].vx = 0;
  DestroyTarget = 4;
  PushLooseFragments();
  EXPECT_NEAR(FragmentTable[0].vx, 1 / (4 + 0.1) / 10, 1e-12);

  // A fragment of a parent that crashed pushes none.
  AsteroidTable[1].crashed = 1;
  FragmentTable[0].vx = 0;
  MakeTwoTriangleObject(AsteroidFragmentObjects.Number(5));
  Destroy(21, 5);
  EXPECT_TRUE(FragmentTable[5].broken);
  EXPECT_EQ(FragmentTable[0].vx, 0);
}

TEST_F(BodyDestructionTest, NoTargetRunsOnlyTheSystemUpdate) {
  ItemCursor = 42;
  Destroy(-1, 0);
  EXPECT_EQ(ItemCursor, 0);
  EXPECT_EQ(ExplosionSlotsUsed, 0);
  EXPECT_FALSE(MeshExplosionsPending || RemnantEffectActive);
  // Outside any system not even that.
  EnteredSystemStar = -1;
  ItemCursor = 42;
  Destroy(-1, 0);
  EXPECT_EQ(ItemCursor, 42);
}

}  // namespace

TEST_F(BodyDestructionTest, ARockIsLeftUnlitWithNoColourOfItsOwnForItsEffectToShade) {
  const int o = AsteroidObjects.Number(3);
  MakeTwoTriangleObject(o);
  plat::ObjectState* s = plat::Object(o);
  s->material = {0xFF808080, 0xFF404040, 0xFF202020, 0xFF101010, 12};
  SetRockUnlit(o);
  EXPECT_FALSE(s->light);
  EXPECT_FALSE(s->ambient);
  EXPECT_FALSE(s->fog);
  const plat::Material& m = s->material;
  EXPECT_EQ(m.diffuse, 0u);
  EXPECT_EQ(m.ambience, 0u);
  EXPECT_EQ(m.emissive, 0u);
  EXPECT_EQ(m.specular, 0u);
  EXPECT_EQ(m.specularPower, 0);
  EXPECT_EQ(m.alpha, 100) << "its alpha is not a colour of its own";
}
