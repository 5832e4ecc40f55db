// Picking against a fixture sphere of radius 10 at (0, 0, 100), the camera at the origin
// looking along +z: the ray through a pixel within the camera's range, and a segment.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/objects.h"
#include "platform/engine/pick_tree.h"

namespace {

// Each test starts with the engine set up anew and object 7 as the one target; other objects are
// added by the tests that need them.
class PickingTest : public ::testing::Test {
 protected:
  // The view is 640 x 480, so pixel (320, 240) is its centre and the ray through it runs straight
  // along +z. The Null renderer is enough, as a pick needs no drawn picture.
  void SetUp() override {
    plat::Init({plat::Renderer::Null, 640, 480, 32});
    // The 20 is a diameter: seen from the origin the near side lies at 100 - 10 = 90 and the far
    // side at 110, the distances the tests expect.
    eng::MakeObjectSphere(7, 20, 24, 24);
    eng::PositionObject(7, 0, 0, 100);
    eng::SetCameraRangeCur(1, 10000);
  }
  void TearDown() override { plat::Shutdown(); }
};

}  // namespace

TEST_F(PickingTest, TheRayHitsTheNearestShownObjectWithinTheRange) {
  struct Case {
    float nearRange, farRange;
    int x, y, first, last;
    // The number of the object hit, or 0 for none; the distance is compared only when this is not
    // 0.
    int found;
    float distance;  // of a hit
  };
  const Case cases[] = {
      {1, 10000, 320, 240, 1, 100, 7, 90},
      {1, 10000, 320, 240, 7, 7, 7, 90},
      {1, 10000, 320, 240, 8, 100, 0, 0},   // outside the numbers
      {1, 50, 320, 240, 1, 100, 0, 0},      // nearer than the sphere
      {95, 10000, 320, 240, 1, 100, 7, 110},  // inside the near range: its far side
      {1, 10000, 10, 10, 1, 100, 0, 0},     // a pixel beside it
  };
  for (const Case& c : cases) {
    // The range stays set from one pick to the next, so each case sets its own.
    eng::SetCameraRangeCur(c.nearRange, c.farRange);
    EXPECT_EQ(eng::PickObject(c.x, c.y, c.first, c.last), c.found) << c.nearRange << " " << c.first;
    if (c.found) {
      EXPECT_NEAR(eng::GetPickDistance(), c.distance, 0.2f);
      // The centre ray has no x or y part, so its whole length shows up in z. The 0.2 leaves room
      // for the flat facets, which lie inside the true sphere between their vertices.
      EXPECT_NEAR(eng::GetPickVectorZ(), c.distance, 0.2f) << "the vector reaches the hit";
    }
  }
}

// Object 3 would win if the lowest number or the first hit found were taken; 7 must win because 90
// is less than 190.
TEST_F(PickingTest, TheNearerOfTwoWinsAndHiddenOnesAreSkipped) {
  eng::MakeObjectSphere(3, 20, 24, 24);
  eng::PositionObject(3, 0, 0, 200);  // behind the first, and numbered lower
  EXPECT_EQ(eng::PickObject(320, 240, 1, 100), 7);
  eng::HideObject(7);
  EXPECT_EQ(eng::PickObject(320, 240, 1, 100), 3);
  EXPECT_NEAR(eng::GetPickDistance(), 190, 0.2f);
  // Object 7 is still hidden here, so leaving out 3 as well must leave nothing to hit.
  eng::ExcludeObject(3);
  EXPECT_EQ(eng::PickObject(320, 240, 0, 22000000), 0) << "a wide range walks the objects that exist";
}

// The result is the distance from the first point to the hit, so swapping the ends measures from
// the other side: from z = 200 to the far side at 110 is again 90. A miss gives 0.
TEST_F(PickingTest, TheSegmentGivesItsFirstHitFromItsFirstPoint) {
  EXPECT_NEAR(eng::IntersectObject(7, 0, 0, 0, 0, 0, 200), 90, 0.2f);
  EXPECT_NEAR(eng::IntersectObject(7, 0, 0, 200, 0, 0, 0), 90, 0.2f) << "from the far side";
  EXPECT_EQ(eng::IntersectObject(7, 0, 0, 0, 0, 0, 50), 0) << "short of it";
  EXPECT_EQ(eng::IntersectObject(7, 0, 50, 0, 0, 50, 200), 0) << "beside it";
  EXPECT_EQ(eng::IntersectObject(7, 0, 0, 0, 0, 0, 0), 0) << "no length";
  EXPECT_EQ(eng::IntersectObject(9, 0, 0, 0, 0, 0, 200), 0) << "no such object";
  eng::HideObject(7);
  // Unlike PickObject, the segment test takes no notice of whether the object is shown.
  EXPECT_NEAR(eng::IntersectObject(7, 0, 0, 0, 0, 0, 200), 90, 0.2f) << "hidden or not";
}

namespace {

// Turned, stretched, mirrored, pivoted, flattened, glued and many-limbed objects before the
// camera, for comparing the picks through the trees and bounds with the walk of every triangle.
void MakeAwkwardScene() {
  eng::MakeObjectSphere(10, 20, 32, 32);  // 2048 triangles
  eng::PositionObject(10, -15, 8, 80);
  eng::RotateObject(10, 30, 45, 10);
  eng::ScaleObject(10, 150, 70, 110);
  eng::MakeObjectBox(11, 12, 6, 18);
  eng::PositionObject(11, 10, -6, 70);
  eng::RotateObject(11, 20, 0, 35);
  // The order counts: the pivot is fixed after the first turn and before the second, so the box is
  // tested with both turns combined.
  eng::FixObjectPivot(11);
  eng::RotateObject(11, 0, 60, 0);
  eng::ScaleObject(11, 80, 140, 100);
  // Limbs moved and stretched, one hidden.
  eng::MakeObjectSphere(12, 10, 16, 16);
  eng::PositionObject(12, 28, -14, 120);
  // Object 90 only lends its shape to mesh 1, which both limbs of object 12 use. It is deleted
  // because its number lies within the 1 to 100 that the grids pick from.
  eng::MakeObjectSphere(90, 6, 8, 8);
  eng::MakeMeshFromObject(1, 90);
  eng::DeleteObject(90);
  for (int limb : {1, 2}) eng::AddLimb(12, limb, 1);
  eng::OffsetLimb(12, 1, 9, 3, 0);
  eng::ScaleLimb(12, 1, 200, 50, 100);
  eng::OffsetLimb(12, 2, -9, 0, 0);
  eng::HideLimb(12, 2);
  eng::MakeObjectCone(13, 12);
  eng::PositionObject(13, 18, 10, 90);
  eng::ScaleObject(13, -100, 100, 100);  // mirrored
  eng::MakeObjectSphere(14, 10, 12, 12);
  eng::PositionObject(14, 0, 0, 60);
  eng::ScaleObject(14, 0, 0, 0);  // a point: never hit
  eng::MakeObjectSphere(15, 24, 12, 12);
  eng::PositionObject(15, -20, -10, 100);
  eng::ScaleObject(15, 100, 0, 100);  // a flat disc: no inverse, every triangle walked
  eng::MakeObjectPlain(16, 10, 10);
  eng::PositionObject(16, 5, 12, 85);
  eng::RotateObject(16, 10, 30, 0);
  eng::MakeObjectSphere(17, 8, 16, 16);
  eng::GlueObjectToLimb(17, 10, 0);
  // Set after the gluing, this is an offset from sphere 10. As a place in the scene, z = -6 would
  // be behind the camera and the sphere could not be met.
  eng::PositionObject(17, 0, -12, -6);
}

// Bits are kept so that the comparison is exact, with no tolerance to hide a last-digit
// difference. The five 4-byte fields leave no padding, which lets two picks be compared with
// memcmp.
struct Pick {
  int found;
  uint32_t distance, vector[3];  // bits
};

// Every `step`th pixel of the 640 x 480 view, picked with the trees on or off.
std::vector<Pick> PickGrid(bool trees, int step) {
  plat::debug::UsePickTrees(trees);
  std::vector<Pick> picks;
  for (int y = 0; y < 480; y += step)
    for (int x = 0; x < 640; x += step) {
      // A miss keeps zeros in the other fields, so two misses compare equal whatever the last hit
      // left in the getters.
      Pick p{eng::PickObject(x, y, 1, 100), 0, {0, 0, 0}};
      if (p.found) {
        p.distance = std::bit_cast<uint32_t>(eng::GetPickDistance());
        p.vector[0] = std::bit_cast<uint32_t>(eng::GetPickVectorX());
        p.vector[1] = std::bit_cast<uint32_t>(eng::GetPickVectorY());
        p.vector[2] = std::bit_cast<uint32_t>(eng::GetPickVectorZ());
      }
      picks.push_back(p);
    }
  // The switch outlives this call, so it is put back on for the picks that follow.
  plat::debug::UsePickTrees(true);
  return picks;
}

// The walk of every triangle is the reference for the quick picks. The objects in mustHit keep the
// comparison from passing on two grids that met nothing.
void ExpectSamePicks(const char* view, int step, const std::set<int>& mustHit) {
  const std::vector<Pick> walked = PickGrid(false, step), quick = PickGrid(true, step);
  ASSERT_EQ(walked.size(), quick.size());
  std::set<int> hit;
  int differences = 0;
  for (size_t i = 0; i < walked.size(); ++i) {
    const Pick &a = walked[i], &b = quick[i];
    // Misses go in as 0, so a 0 in mustHit demands that some pixel meets no object.
    hit.insert(a.found);
    if (a.found != b.found || a.distance != b.distance || a.vector[0] != b.vector[0] ||
        a.vector[1] != b.vector[1] || a.vector[2] != b.vector[2]) {
      // Only the first five differences are printed, but all are counted. The pixel is an index
      // into the grid: at step 4 a row has 160 picks, so 200 is row 1, column 40, which is pixel
      // (160, 4).
      if (++differences <= 5)
        ADD_FAILURE() << view << ": pixel " << i << " walked " << a.found << " at "
                      << std::bit_cast<float>(a.distance) << ", quick " << b.found << " at "
                      << std::bit_cast<float>(b.distance);
    }
  }
  EXPECT_EQ(differences, 0) << view;
  for (int object : mustHit) EXPECT_TRUE(hit.count(object)) << view << ": the grid never meets " << object;
  EXPECT_FALSE(hit.count(14)) << "a point has no triangle to hit";
}

}  // namespace

TEST_F(PickingTest, TheTreesAndBoundsPickExactlyAsTheWalkOfEveryTriangle) {
  MakeAwkwardScene();
  const std::set<int> all{0, 10, 11, 12, 13, 15, 16, 17};
  ExpectSamePicks("from the origin", 4, all);
  const plat::ObjectState* sphere = plat::Object(10);
  ASSERT_TRUE(sphere && sphere->model->limbs[0].mesh);
  // Without a tree both grids could have come from the same walk, and their agreement would prove
  // nothing.
  EXPECT_TRUE(sphere->model->limbs[0].mesh->pickTree) << "the sphere was picked through its tree";
  // From inside the near range the far sides are hit.
  eng::SetCameraRangeCur(78, 10000);
  ExpectSamePicks("past the near range", 4, {0, 10, 12, 13, 15, 17});
  eng::SetCameraRangeCur(1, 10000);
  // Moved, turned and far from the origin.
  eng::PositionCamera(0, 400030, -200020, 299960);
  // Object 17 is left out because it is glued to 10 and moves with it.
  for (int n : {10, 11, 12, 13, 14, 15, 16}) {
    eng::PositionObject(n, eng::ObjectPositionX(n) + 400000, eng::ObjectPositionY(n) - 200000,
                        eng::ObjectPositionZ(n) + 300000);
  }
  eng::PointCamera(0, 400000, -200000, 300090);
  ExpectSamePicks("turned, far out", 4, {0, 10, 11, 12, 15});
  // The sphere's vertices moved: its tree is made again from the new ones.
  eng::LockVertexDataForLimb(10, 0);
  // In the mesh's own coordinates the radius of 10 becomes 14 in x and z and 6 in y. Boxes kept
  // from the old vertices would be too narrow and miss the new sides.
  for (int v = 0; v < eng::GetVertexDataVertexCount(); ++v)
    eng::SetVertexDataPosition(v, eng::GetVertexDataPositionX(v) * 1.4f, eng::GetVertexDataPositionY(v) * 0.6f,
                               eng::GetVertexDataPositionZ(v) * 1.4f);
  eng::UnlockVertexData();
  ExpectSamePicks("after the sphere's edit", 4, {0, 10});
}

TEST_F(PickingTest, TheSegmentsMeetTheSameTrianglesThroughTheTrees) {
  MakeAwkwardScene();
  struct Segment {
    int object;
    float from[3], to[3];
  };
  const Segment segments[] = {
      {10, {-15, 8, 0}, {-15, 8, 200}},    {10, {-15, 8, 80}, {40, 8, 80}},  // from inside
      {10, {-15, 30, 80}, {-15, 31, 80}},  // short of it
      {11, {10, -6, 0}, {10, -6, 200}},    {11, {-20, -6, 70}, {40, -6, 70}},
      {12, {37, -11, 0}, {37, -11, 200}},  // the stretched limb
      {12, {19, -14, 0}, {19, -14, 200}},  // the hidden one
      {13, {18, 10, 0}, {18, 10, 200}},    {15, {-20, 40, 100}, {-20, -40, 100}},
      {15, {-30, -10, 0}, {-10, -10, 200}},  // in the disc's plane
      {16, {5, 12, 0}, {5, 12, 200}},      {17, {0, 0, 0}, {0, 0, 0}},
  };
  // The glued sphere is carried by the first one's turn: through its centre from the origin.
  const plat::DMat4 glued = plat::ObjectWorldMatrix(*plat::Object(17));
  // The matrix's fourth row holds the sphere's centre. Ending at twice that puts the centre
  // halfway along the segment, so it must pass through the sphere.
  Segment through{17, {0, 0, 0}, {float(2 * glued.m[3][0]), float(2 * glued.m[3][1]), float(2 * glued.m[3][2])}};
  int hits = 0;
  // The last row has no length and is dropped; the segment worked out from the glued sphere's
  // matrix takes its place.
  std::vector<Segment> all(std::begin(segments), std::end(segments) - 1);
  all.push_back(through);
  for (const Segment& s : all) {
    float walked = 0, quick = 0;
    for (bool trees : {false, true}) {
      plat::debug::UsePickTrees(trees);
      (trees ? quick : walked) =
          eng::IntersectObject(s.object, s.from[0], s.from[1], s.from[2], s.to[0], s.to[1], s.to[2]);
    }
    plat::debug::UsePickTrees(true);
    EXPECT_EQ(std::bit_cast<uint32_t>(walked), std::bit_cast<uint32_t>(quick))
        << s.object << ": " << walked << " against " << quick;
    hits += walked > 0;
  }
  // Eleven rows and the added segment make twelve. The one short of the sphere, the one at the
  // hidden limb and the one in the disc's plane miss, which leaves nine.
  EXPECT_EQ(hits, 9) << "all but the three misses meet their object";
}

TEST_F(PickingTest, ThePicksAfterAChangeMeetTheObjectsWhereTheyAreNow) {
  // Each change comes after a pick that kept the objects' spheres and transforms, as the picks
  // of one step do; the next picks must see the change.
  struct Change {
    const char* what;
    void (*apply)();
    std::set<int> mustHit, mustMiss;
  };
  // Some rows write straight into the object's record without calling an engine function, so the
  // picks must notice those changes from the record itself.
  const Change changes[] = {
      {"moved", [] { eng::PositionObject(10, -9, 4, 80); }, {10, 17}, {}},
      {"scaled", [] { eng::ScaleObject(11, 130, 60, 100); }, {11}, {}},
      {"scaled to a point", [] { eng::ScaleObject(13, 0, 0, 0); }, {}, {13}},
      {"turned", [] { eng::RotateObject(10, 80, 10, 0); }, {10}, {}},
      {"hidden", [] { eng::HideObject(12); }, {}, {12}},
      {"a limb shown", [] { eng::ShowLimb(12, 2); }, {12}, {}},
      {"a limb moved", [] { eng::OffsetLimb(12, 1, 14, 2, 0); }, {12}, {}},
      {"a limb stretched", [] { eng::ScaleLimb(12, 1, 50, 300, 100); }, {12}, {}},
      {"its pivot fixed", [] { eng::RotateObject(13, 0, 0, 50); eng::FixObjectPivot(13); }, {13}, {}},
      {"written in its record", [] { plat::Object(16)->x += 4; plat::Object(16)->sy = 180; }, {16}, {}},
      {"its turn written in its record", [] { plat::Object(11)->rotation = plat::Mat4{}; }, {11}, {}},
      {"grown from a point", [] { eng::ScaleObject(14, 100, 100, 100); }, {14}, {}},
      {"made again as a box", [] { eng::MakeObjectBox(10, 30, 4, 4); eng::PositionObject(10, -15, 8, 80); }, {10}, {}},
      {"unglued", [] { eng::UnglueObject(17); eng::PositionObject(17, 0, -12, 50); }, {17}, {}},
      {"deleted", [] { eng::DeleteObject(11); }, {}, {11}},
      {"left out of the picks", [] { eng::ExcludeObject(13); }, {}, {13}},
      {"made where none was",
       [] {
         eng::MakeObjectSphere(18, 8, 12, 12);
         eng::PositionObject(18, -5, -28, 100);
       },
       {18},
       {}},
  };
  for (const Change& c : changes) {
    // Objects 10 to 17 are made again for each row, so one change does not carry over into the
    // next.
    MakeAwkwardScene();
    // The result is not needed: this pick is there to fill what is kept between picks, so that the
    // change has something to make stale.
    PickGrid(true, 8);
    c.apply();
    const std::vector<Pick> walked = PickGrid(false, 8), quick = PickGrid(true, 8);
    std::set<int> hit;
    int differences = 0;
    for (size_t i = 0; i < walked.size(); ++i) {
      hit.insert(walked[i].found);
      differences += std::memcmp(&walked[i], &quick[i], sizeof(Pick)) != 0;
    }
    EXPECT_EQ(differences, 0) << c.what;
    for (int object : c.mustHit) EXPECT_TRUE(hit.count(object)) << c.what << ": the grid never meets " << object;
    // Equal grids alone would also pass if both ways still used the old state; these two checks
    // show that the change itself is seen.
    for (int object : c.mustMiss) EXPECT_FALSE(hit.count(object)) << c.what << ": " << object << " is still met";
    // PickGrid has left the trees on, so this is the quick answer, and the walked one is taken
    // after the switch below.
    const float segment = eng::IntersectObject(10, -15, 8, 0, -15, 8, 200);
    plat::debug::UsePickTrees(false);
    EXPECT_EQ(std::bit_cast<uint32_t>(segment), std::bit_cast<uint32_t>(eng::IntersectObject(10, -15, 8, 0, -15, 8, 200)))
        << c.what;
    plat::debug::UsePickTrees(true);
  }
}
