// The gauges placed beside the ship in the outside views: bar lengths and their down moves,
// the thrust bar both ways, the outside camera's offset, the two arrows and the anchors.
#include <gtest/gtest.h>

#include <cmath>

#include "catalogue/state.h"
#include "core/services/resource_plan.h"
#include "core/services/state.h"
#include "deepsky/state.h"
#include "flight/state.h"
#include "planets/state.h"
#include "platform/engine/engine.h"
#include "spaceship/spaceship.h"
#include "spaceship/state.h"
#include "stars/state.h"

namespace {

// Drives PlaceCockpitGauges on the null renderer with plain boxes as the gauges, then reads back
// their scale, position, angle and visibility and the constant given to two effects. Input and
// output pass through globals: a test sets the ship's state, calls PlaceCockpitGauges, and reads
// the objects through the fixture's helpers. SetUp puts the main globals back to a known state
// before each test, and the boxes must exist under the gauge numbers before the first call.
int Gauge(int i) { return ShipGaugeObjects.Number(i); }

// The ship stays at the origin and unturned unless a test turns it, which lets the helpers read
// its down axis straight from world y.
class CockpitGaugesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::Init({plat::Renderer::Null});
    eng::MakeObjectBox(ShipObject, 1, 1, 1);
    // The 22 boxes start hidden, so one that is visible later was shown by the call under test.
    for (int i = 0; i <= 21; ++i) {
      eng::MakeObjectBox(Gauge(i), 0.5f, 0.1f, 0.05f);
      eng::HideObject(Gauge(i));
    }
    // The length leaves out the string's closing zero byte. Effects 6 and 7 both get the small
    // shader because it declares look_up_coordinate, the constant that Lookup reads.
    eng::LoadEffectFromMemory(reinterpret_cast<const uint8_t*>(kLookup), sizeof kLookup - 1, ShipGaugeEffects.Number(6));
    eng::LoadEffectFromMemory(reinterpret_cast<const uint8_t*>(kLookup), sizeof kLookup - 1, ShipGaugeEffects.Number(7));
    CockpitGaugeLength = 0.5f;
    CockpitGaugeInset = 0;
    SpaceshipDefinition = {};
    ShipPosition = {};
    ShipFreeViewOffset = {};
    ShipCameraView = 6;
    NearestObject = {};
  }
  void TearDown() override { plat::Shutdown(); }

  // Scale is in per cent, so 100 is the box's full length.
  static float ScaleX(int object) { return plat::Object(object)->sx; }
  // How far the object stands below the ship along the ship's down axis (the ship unturned:
  // down is -y).
  static float Down(int object) { return -eng::ObjectPositionY(object); }
  // Returns -99 when the constant was never set. That lies outside the 0 to 1 the tests expect, so
  // a missing write cannot pass for a real 0.
  static float Lookup(int effect) {
    const plat::EffectState* e = plat::Effect(effect);
    auto it = e->values.find("look_up_coordinate");
    return it == e->values.end() ? -99 : it->second.v[0];
  }
  static constexpr char kLookup[] =
      "//@effect\n//@param float look_up_coordinate 0\n//@technique main\n//@pass\n//@fragment\nuniform float "
      "look_up_coordinate;\nvoid main() { fx_FragColour = vec4(look_up_coordinate); }\n";
};

TEST_F(CockpitGaugesTest, BarsTakeTheirValueAsLengthAndMoveDownByWhatTheyLack) {
  // Half of the CockpitGaugeLength of 0.5 set in SetUp, and the distance an empty bar moves down.
  const float h = 0.25f;
  struct Case {
    const char* what;
    float yaw;
    double speed;
    float wantScale, wantMove;
  } cases[] = {
      {"half a turn rate", -90, 0, 50, h / 2},
      {"no rate", 0, 0, 0, h},
      {"a full rate", 180, 0, 100, 0},
  };
  SpaceshipDefinition.HudPlace[0] = {0, 0, 0};
  SpaceshipDefinition.CameraPlace[0] = {0, 0, 0};
  for (const Case& c : cases) {
    // The sign is dropped and 180 is the full rate: -90 gives 90 / 180, a scale of 50, and the bar
    // moves down by the other half of h, 0.125.
    ShipYawRate = c.yaw;
    PlaceCockpitGauges();
    EXPECT_FLOAT_EQ(ScaleX(Gauge(5)), c.wantScale) << c.what;
    // The bar's frame stands where the bar would without its move.
    EXPECT_NEAR(Down(Gauge(5)) - Down(Gauge(11)), c.wantMove, 1e-5) << c.what;
    EXPECT_TRUE(eng::ObjectVisible(Gauge(5)) && eng::ObjectVisible(Gauge(11))) << c.what;
  }
  // Above its maximum the speed bar is longer than its frame: nothing caps it.
  SpaceshipDefinition.SpeedGaugeMax = 100;
  ShipSpeed = 250;
  PlaceCockpitGauges();
  // 250 against a maximum of 100 is 250 per cent.
  EXPECT_FLOAT_EQ(ScaleX(Gauge(8)), 250);
  // A zero maximum gives the bar nothing.
  SpaceshipDefinition.FuelCapacity = 0;
  ShipFuel = 5;
  PlaceCockpitGauges();
  // With fuel 5 and capacity 0 the scale is 0, not the infinity that a plain division would give.
  EXPECT_FLOAT_EQ(ScaleX(Gauge(10)), 0);
}

TEST_F(CockpitGaugesTest, TheThrustBarShowsTheMainEnginesForwardAndTheRetroEnginesBackward) {
  const float h = 0.25f;
  SpaceshipDefinition.MaxEnginePower = 2;
  SpaceshipDefinition.MaxReversePower = 0.5f;
  struct Case {
    const char* what;
    double thrust;
    float scale, lookup, move;
  } cases[] = {
      {"half the main engines", 1, 50, 0.5f, h / 2},
      {"exactly 0 takes the reverse case", 0, 0, 0, h},
      {"all the retro engines", -0.5, -100, 1, 0},
  };
  for (const Case& c : cases) {
    ShipThrust = c.thrust;
    PlaceCockpitGauges();
    // The scale keeps the sign while the lookup and the move use the size alone. A thrust of -0.5
    // against a reverse maximum of 0.5 gives scale -100, lookup 1 and no move; a thrust of 1
    // against 2 gives 50, 0.5 and half of h.
    EXPECT_FLOAT_EQ(ScaleX(Gauge(9)), c.scale) << c.what;
    EXPECT_FLOAT_EQ(Lookup(ShipGaugeEffects.Number(6)), c.lookup) << c.what;
    EXPECT_NEAR(Down(Gauge(9)) - Down(Gauge(15)), c.move, 1e-5) << c.what;
  }
}

TEST_F(CockpitGaugesTest, AnOutsideCameraMovesEveryGaugeByItsPlaceAndTheOrbitalViewNot) {
  SpaceshipDefinition.CameraPlace[3] = {1, 2, 3};
  ShipCameraView = 6;
  PlaceCockpitGauges();
  // Taken in view 6, which ignores CameraPlace, as the base for the differences measured after the
  // switch to view 3.
  const float x6 = eng::ObjectPositionX(Gauge(18)), y6 = eng::ObjectPositionY(Gauge(18)),
              z6 = eng::ObjectPositionZ(Gauge(18));
  const float ax6 = OverlayAnchorA[0];
  ShipCameraView = 3;
  PlaceCockpitGauges();
  // The ship unturned: down is -y, right +x, forward +z.
  EXPECT_NEAR(eng::ObjectPositionX(Gauge(18)) - x6, -2, 1e-5);
  // Gauges move against the camera's place {1, 2, 3}: down 1 raises y by 1, right 2 lowers x by 2
  // and forward 3 lowers z by 3.
  EXPECT_NEAR(eng::ObjectPositionY(Gauge(18)) - y6, 1, 1e-5);
  EXPECT_NEAR(eng::ObjectPositionZ(Gauge(18)) - z6, -3, 1e-5);
  EXPECT_NEAR(OverlayAnchorA[0] - ax6, -2, 1e-5);
  EXPECT_EQ(ShipCameraView, 3) << "the view is left as it was";
  EXPECT_FALSE(eng::ObjectVisible(Gauge(20)) || eng::ObjectVisible(Gauge(21))) << "the anchors are never shown";
  // The overlay anchors copy the positions of boxes 20 and 21, which are placed like the other
  // gauges though they stay hidden.
  EXPECT_FLOAT_EQ(OverlayAnchorA[0], eng::ObjectPositionX(Gauge(20)));
  EXPECT_FLOAT_EQ(OverlayAnchorB[2], eng::ObjectPositionZ(Gauge(21)));
}

TEST_F(CockpitGaugesTest, TheArrowsPointAtTheNearestObjectAndAtTheEarthOrTheSun) {
  // The three targets lie in different directions from the ship at the origin: the nebula at yaw 0
  // along +z, planet 123 at 90 along +x and star 0 at 270 along -x. A wrong choice of target
  // therefore shows in the angle.
  NebulaCatalog.x[2] = 0, NebulaCatalog.y[2] = 0, NebulaCatalog.z[2] = 1000;
  PlanetPosX[123] = 1000, PlanetPosY[123] = 0, PlanetPosZ[123] = 0;
  StarCatalog.x[0] = -1000, StarCatalog.y[0] = 0, StarCatalog.z[0] = 0;
  // A turn of 45 matches none of the targets, so an arrow that takes the ship's turn can be told
  // from one that was pointed.
  eng::RotateObject(ShipObject, 0, 45, 0);
  struct Case {
    const char* what;
    int kind, star;
    float nearestYaw, homeYaw;
  } cases[] = {
      {"a nebula, the Sun's system", 2, 0, 0, 90},
      {"a kind outside 0 to 5 keeps the ship's turn; another system points home at the Sun", 7, 5, 45, 270},
      {"no system entered", 2, -1, 0, 270},
  };
  for (const Case& c : cases) {
    // The cases run on the same boxes. The second expects 45 after the first left that arrow at 0,
    // so the ship's turn has to be applied anew and not simply left over.
    NearestObject.kind = c.kind;
    NearestObject.index = 2;
    EnteredSystemStar = c.star;
    PlaceCockpitGauges();
    EXPECT_NEAR(eng::ObjectAngleY(Gauge(18)), c.nearestYaw, 0.01) << c.what;
    EXPECT_NEAR(eng::ObjectAngleY(Gauge(19)), c.homeYaw, 0.01) << c.what;
    EXPECT_TRUE(eng::ObjectVisible(Gauge(18)) && eng::ObjectVisible(Gauge(19))) << c.what;
  }
}

}  // namespace
