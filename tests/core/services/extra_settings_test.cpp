// config/ConfigV13.sol: values by line position, clamped on reading, written whole.
#include <gtest/gtest.h>

#include <string>

#include "core/core.h"
#include "core/services/state.h"
#include "support/temp_workdir.h"

namespace {

// The value each line sets, read back as a plain number.
int32_t ExtraValue(int line) {
  // Lines are counted from 0 here, while the failure messages add 1 to match the file as an editor
  // shows it.
  switch (line) {
    case 0: return DataLabelMode;
    case 1: return DateReadoutShown;
    case 2: return CurrentDateShown;
    case 3: return UniversalDateShown;
    case 4: return SimulationDateShown;
    case 5: return TimeSpeedShown;
    case 6: return HeatHazeOn;
    case 7: return BloomOn;
    case 8: return AdaptiveExposureOn;
    case 9: return AdaptiveBloomOn;
    case 10: return AdaptiveExposureTechnique;
    case 11: return AdaptiveBloomTechnique;
    case 12: return WarningMessagesOn;
    case 13: return SoftShaderShadowsOn;
  }
  // No setting can be read as this value, so a wrong line number fails the comparison instead of
  // passing by chance.
  return -999;
}

// Fourteen lines of "1" except the given one.
std::string FileWithLine(int line, const std::string& text) {
  // "1" is valid for all fourteen settings, so only the line under test can be clamped.
  std::string file;
  for (int n = 0; n < 14; ++n) file += (n == line ? text : std::string("1\t//comment")) + "\r\n";
  return file;
}

// text is the whole line without its line end, and value is what the setting must hold after the
// read.
struct ClampCase {
  int line;
  const char* text;
  int32_t value;
};

class ExtraSettingsClampTest : public ::testing::TestWithParam<ClampCase> {
 protected:
  testing_support::TempWorkdir dir_;
};

TEST_P(ExtraSettingsClampTest, ValueIsClampedOnReading) {
  const ClampCase& c = GetParam();
  dir_.Write("config/ConfigV13.sol", FileWithLine(c.line, c.text));
  ReadConfigV13(kExtraSettingsPath);
  EXPECT_EQ(ExtraValue(c.line), c.value) << "line " << c.line + 1 << " \"" << c.text << "\"";
}

// The texts also cover how a number is read: leading spaces are skipped, a minus sign counts, and
// the number ends at the tab or the line's end. 99999999999 is beyond 32 bits and must still come
// out as above 0, giving 1.
INSTANTIATE_TEST_SUITE_P(
    Table, ExtraSettingsClampTest,
    ::testing::Values(
        // DataLabelMode: 0, 1 or 2, anything else 0.
        ClampCase{0, "2\t//OUTPUT_DATA_NAMES (0,1,2)", 2}, ClampCase{0, "7\t//OUTPUT_DATA_NAMES (0,1,2)", 0},
        ClampCase{0, "-1\t//OUTPUT_DATA_NAMES (0,1,2)", 0}, ClampCase{0, "  1\t//x", 1},
        // DateReadoutShown and the on/off bytes: above 0 gives 1.
        ClampCase{1, "3\t//PRINT_DATE main switch (0,1)", 1}, ClampCase{1, "0", 0},
        ClampCase{6, "5\t//STAR_HEAT_HAZE (0,1)", 1}, ClampCase{6, "-2\t//STAR_HEAT_HAZE (0,1)", 0},
        ClampCase{12, "0\t//WARNING_MESSAGES (0,1)", 0}, ClampCase{13, "99999999999\t//x", 1},
        // The techniques: 1, 2 or 3, anything else 1.
        ClampCase{10, "0\t//ADAPTATIVE_HDR_TECHNIQUE (1,2,3)", 1}, ClampCase{10, "4", 1},
        ClampCase{10, "3\t//ADAPTATIVE_HDR_TECHNIQUE (1,2,3)", 3}, ClampCase{11, "2", 2},
        ClampCase{11, "-3", 1},
        // No digits read as 0; a wrong key name changes nothing.
        ClampCase{7, "\t//HDR main switch (0,1)", 0}, ClampCase{7, "1\t//SOMETHING_ELSE (0,1)", 1},
        ClampCase{8, "1", 1}));

class ExtraSettingsFileTest : public ::testing::Test {
 protected:
  testing_support::TempWorkdir dir_;
};

TEST_F(ExtraSettingsFileTest, ShortFileSetsOnlyItsLines) {
  // Plain line feeds are used here, so the reader has to accept them as well as CR LF.
  dir_.Write("config/ConfigV13.sol", "2\n1\n1\n");
  ReadConfigV13(kExtraSettingsPath);
  EXPECT_EQ(DataLabelMode, 2);
  EXPECT_EQ(DateReadoutShown, 1);
  EXPECT_EQ(CurrentDateShown, 1);
  // Of the eleven settings without a line, the two techniques at indexes 10 and 11 are expected at
  // 1, their lowest valid value, and the others at 0.
  for (int line = 3; line < 14; ++line)
    EXPECT_EQ(ExtraValue(line), line == 10 || line == 11 ? 1 : 0) << "line " << line + 1;
}

TEST_F(ExtraSettingsFileTest, MissingFileKeepsTheValues) {
  // Neither value is what an empty line would give (0 and 1), so a read that reset the settings
  // would be noticed.
  BloomOn = 1;
  AdaptiveBloomTechnique = 3;
  ReadConfigV13(kExtraSettingsPath);
  EXPECT_EQ(BloomOn, 1);
  EXPECT_EQ(AdaptiveBloomTechnique, 3);
}

TEST_F(ExtraSettingsFileTest, LinesBeyondTheFourteenthAndLongLinesDoNotShiftValues) {
  std::string file = std::string(300, ' ') + "junk\n";  // one long line is still line 1
  for (int n = 1; n < 14; ++n) file += "1\n";
  file += "9\n0\n";
  dir_.Write("config/ConfigV13.sol", file);
  ReadConfigV13(kExtraSettingsPath);
  EXPECT_EQ(DataLabelMode, 0);
  EXPECT_EQ(DateReadoutShown, 1);
  EXPECT_EQ(SoftShaderShadowsOn, 1);
}

TEST_F(ExtraSettingsFileTest, WrittenWithCommentsAndCrLfAndReadBack) {
  // Writing an empty file first puts the config folder in place; WriteConfigV13 then replaces the
  // contents.
  dir_.Write("config/ConfigV13.sol", "");
  DataLabelMode = 2;
  DateReadoutShown = 1;
  CurrentDateShown = 0;
  UniversalDateShown = 1;
  SimulationDateShown = 0;
  TimeSpeedShown = 1;
  HeatHazeOn = 0;
  BloomOn = 1;
  AdaptiveExposureOn = 1;
  AdaptiveBloomOn = 0;
  AdaptiveExposureTechnique = 3;
  AdaptiveBloomTechnique = 2;
  WarningMessagesOn = 7;  // any non-zero byte is written as 1
  SoftShaderShadowsOn = 0;
  WriteConfigV13();
  EXPECT_EQ(dir_.Read("config/ConfigV13.sol"),
            "2\t//OUTPUT_DATA_NAMES (0,1,2)\r\n"
            "1\t//PRINT_DATE main switch (0,1)\r\n"
            "0\t//PRINT_CURRENT_DATE (0,1)\r\n"
            "1\t//PRINT_UNIVERSAL_DATE (0,1)\r\n"
            "0\t//PRINT_SIMULATION_DATE (0,1)\r\n"
            "1\t//PRINT_TIME_SPEED (0,1)\r\n"
            "0\t//STAR_HEAT_HAZE (0,1)\r\n"
            "1\t//HDR main switch (0,1)\r\n"
            "1\t//ADAPTATIVE_HDR (0,1)\r\n"
            "0\t//ADAPTATIVE_BLOOM_HDR (0,1)\r\n"
            "3\t//ADAPTATIVE_HDR_TECHNIQUE (1,2,3)\r\n"
            "2\t//ADAPTATIVE_BLOOM_HDR_TECHNIQUE (1,2,3)\r\n"
            "1\t//WARNING_MESSAGES (0,1)\r\n"
            "0\t//SOFT_SHADER_SHADOWS (0,1)\r\n");

  int32_t written[14];
  for (int n = 0; n < 14; ++n) written[n] = ExtraValue(n);
  // Memory still holds 7 for the warning messages, but the file holds 1, and that is what the read
  // must bring back.
  written[12] = 1;
  // Four settings are moved away from what was written, so the comparison below passes for them
  // only if the read really restores them. The technique, for instance, goes from 3 to 1 and must
  // return to 3.
  DataLabelMode = 0;
  DateReadoutShown = 0;
  BloomOn = 0;
  AdaptiveExposureTechnique = 1;
  ReadConfigV13(kExtraSettingsPath);
  for (int n = 0; n < 14; ++n) EXPECT_EQ(ExtraValue(n), written[n]) << "line " << n + 1;

  // Nothing is clamped on writing; the next read clamps.
  DataLabelMode = 7;
  WriteConfigV13();
  // The 7 reaches the file as it is, and the read after it turns it into 0, since only 0, 1 and 2
  // are accepted.
  EXPECT_EQ(dir_.Read("config/ConfigV13.sol").substr(0, 2), "7\t");
  ReadConfigV13(kExtraSettingsPath);
  EXPECT_EQ(DataLabelMode, 0);
}

}  // namespace
