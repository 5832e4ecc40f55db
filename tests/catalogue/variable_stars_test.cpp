// The built-in variable-star table and the magnitude ranges derived from it.
#include <gtest/gtest.h>

#include <cmath>

#include "catalogue/catalogue.h"
#include "catalogue/state.h"
#include "core/services/state.h"

namespace {

const VariableStarRow* RowOf(int star) {
  for (int k = 0; k < VariableStarTableRows; ++k)
    if (VariableStarTable[k].star == star) return &VariableStarTable[k];
  return nullptr;
}

double DistanceTerm(double distance) { return 5 * std::log10(double(3.2616f) / distance) + 5; }

}  // namespace

TEST(VariableStarTableTest, RowsAscendWithinTheirBounds) {
  ASSERT_GT(VariableStarTableRows, 1000);
  int zeroAmplitudes = 0;
  for (int k = 0; k < VariableStarTableRows; ++k) {
    const VariableStarRow& r = VariableStarTable[k];
    SCOPED_TRACE(r.star);
    if (k > 0) {
      EXPECT_GT(r.star, VariableStarTable[k - 1].star);
    }
    EXPECT_GE(r.star, 1);
    EXPECT_LE(r.star, 9124);
    EXPECT_GE(r.visualMagnitude, -0.02f);
    EXPECT_LE(r.visualMagnitude, 7.9f);
    EXPECT_GE(r.amplitude, 0);
    EXPECT_LE(r.amplitude, 13.39f);
    zeroAmplitudes += r.amplitude == 0;
  }
  EXPECT_LT(zeroAmplitudes, 20);
}

TEST(VariableStarTableTest, KnownRowsHoldTheirValues) {
  struct Case {
    int star;
    float visual, amplitude;
  };
  const Case cases[] = {{1, 2.02f, 0.04f},     {7, 3.92f, 0.22f},     {12, 3.69f, 0.28f},
                        {2060, 3.41f, 13.09f}, {4154, 4.41f, 13.39f}, {5378, -0.02f, 0.09f},
                        {6027, 0.0f, 1.3f},    {6028, 0.12f, 0.1f},   {9124, 6.52f, 0.24f}};
  for (const Case& c : cases) {
    const VariableStarRow* row = RowOf(c.star);
    ASSERT_NE(row, nullptr) << c.star;
    EXPECT_EQ(row->visualMagnitude, c.visual) << c.star;
    EXPECT_EQ(row->amplitude, c.amplitude) << c.star;
  }
}

TEST(VariableStarTableTest, TableOverridesTheCatalogueAndRangesFollowTheType) {
  for (int i = 0; i < kStarCount; ++i) {
    StarCatalog.visualMagnitude[i] = 9.5f;
    StarCatalog.distance[i] = 100;
  }
  StarCatalog.variableType[2060] = 4;
  StarCatalog.variableType[4154] = 0;  // in the table, but not variable in this catalogue
  StarCatalog.variableType[3] = 1;     // variable, but not in the table
  ASSERT_EQ(RowOf(3), nullptr);
  InitVariableStars();
  EXPECT_EQ(StarCatalog.visualMagnitude[2060], 3.41f);
  EXPECT_EQ(StarCatalog.visualMagnitude[4154], 4.41f);
  EXPECT_EQ(StarCatalog.visualMagnitude[3], 9.5f);
  EXPECT_EQ(VariableAmplitude[4154], 13.39f);

  ComputeVariableRanges();
  EXPECT_EQ(ItemCursor, kStarCount);
  double l = DistanceTerm(100);
  double m2060 = double(3.41f) + l;
  EXPECT_NEAR(StarAbsoluteMagnitude[2060], m2060, 1e-12);
  EXPECT_FLOAT_EQ(BrightPhaseMagnitude[2060], float(m2060));
  EXPECT_NEAR(MagnitudeSwing[2060], 13.09, 1e-5);
  EXPECT_EQ(VariableAmplitude[4154], 0);
  EXPECT_EQ(MagnitudeSwing[4154], 0);
  EXPECT_EQ(BrightPhaseMagnitude[4154], 0);
  EXPECT_EQ(StarCatalog.visualMagnitude[4154], 4.41f);
  // A variable star outside the table keeps its catalogue magnitude and has no swing.
  EXPECT_FLOAT_EQ(BrightPhaseMagnitude[3], float(double(9.5f) + l));
  EXPECT_NEAR(MagnitudeSwing[3], 0, 1e-6);
}

TEST(VariableStarTableTest, ZeroAmplitudeGivesNoSwing) {
  const VariableStarRow* still = nullptr;
  for (int k = 0; k < VariableStarTableRows && !still; ++k)
    if (VariableStarTable[k].amplitude == 0) still = &VariableStarTable[k];
  ASSERT_NE(still, nullptr);
  StarCatalog.distance[still->star] = 37;
  StarCatalog.variableType[still->star] = 2;
  InitVariableStars();
  ComputeVariableRanges();
  EXPECT_NEAR(MagnitudeSwing[still->star], 0, 1e-6);
  EXPECT_NEAR(StarAbsoluteMagnitude[still->star], double(still->visualMagnitude) + DistanceTerm(37), 1e-12);
}
