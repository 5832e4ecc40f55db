// The lines and numbers of the ship's text files: where a line ends, how a long line splits,
// what counts as a number.
#include <gtest/gtest.h>

#include <cfloat>
#include <string>
#include <vector>

#include "spaceship/ship_lines.h"
#include "support/temp_workdir.h"

namespace {

using namespace ship_files;

std::vector<std::string> Lines(const std::string& bytes, size_t limit) {
  testing_support::TempWorkdir dir;
  dir.Write("f.txt", bytes);
  ShipTextFile file;
  std::string why;
  EXPECT_TRUE(OpenShipFile("f.txt", file, &why)) << why;
  std::vector<std::string> lines;
  std::string line;
  while (NextLine(file, limit, line)) lines.push_back(line);
  return lines;
}

using Strings = std::vector<std::string>;

TEST(ShipLinesTest, LinesEndAtTheLineFeedOrTheEndOfTheFile) {
  EXPECT_EQ(Lines("4\t//x\r\n5\r\n", 256), (Strings{"4\t//x", "5"}));
  EXPECT_EQ(Lines("4\n5\n", 256), (Strings{"4", "5"}));
  EXPECT_EQ(Lines("Scout", 64), (Strings{"Scout"}));
  EXPECT_EQ(Lines("\r\n\r\nx", 64), (Strings{"", "", "x"}));
  EXPECT_EQ(Lines("", 64), Strings{});
}

TEST(ShipLinesTest, ALongerLineGivesItsRestAsTheNextLine) {
  std::string a(256, 'a'), b(44, 'b');
  EXPECT_EQ(Lines(a + b + "\r\n7\r\n", 256), (Strings{a, b, "7"}));
  // Exactly the limit: the line feed still ends it, no empty line follows.
  EXPECT_EQ(Lines(a + "\r\n7\r\n", 256), (Strings{a, "7"}));
  std::string name(64, 'n');
  EXPECT_EQ(Lines(name + "xyz\n", 64), (Strings{name, "xyz"}));
  // The rest of a 300-character line at 64: four lines and a piece.
  EXPECT_EQ(Lines(std::string(300, 'c'), 64).size(), 5u);
}

TEST(ShipLinesTest, AMissingFileOrAFolderIsNotRead) {
  testing_support::TempWorkdir dir;
  dir.Write("folder.txt/inside", "");
  ShipTextFile file;
  std::string why;
  EXPECT_FALSE(OpenShipFile("missing.txt", file, &why));
  EXPECT_EQ(why, "missing");
  EXPECT_FALSE(OpenShipFile("folder.txt", file, &why));
  EXPECT_EQ(why, "not a regular file");
}

struct NumberCase {
  const char* line;
  int32_t integer;
  double real;
};

class ShipNumberTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(ShipNumberTest, DecimalDigitsWithSignPointAndExponentOnly) {
  const NumberCase& c = GetParam();
  EXPECT_EQ(LineInteger(c.line), c.integer) << '"' << c.line << '"';
  EXPECT_DOUBLE_EQ(LineReal(c.line), c.real) << '"' << c.line << '"';
}

INSTANTIATE_TEST_SUITE_P(
    Table, ShipNumberTest,
    ::testing::Values(NumberCase{"4\t//MAIN_ENGINES", 4, 4}, NumberCase{"  -2", -2, -2}, NumberCase{"+7x", 7, 7},
                      NumberCase{"345.5", 345, 345.5}, NumberCase{"1e3", 1, 1000}, NumberCase{"2.5E-1", 2, 0.25},
                      NumberCase{".5", 0, 0.5}, NumberCase{"5.", 5, 5}, NumberCase{"1e", 1, 1},
                      NumberCase{"1e+", 1, 1}, NumberCase{"-", 0, 0}, NumberCase{"+-3", 0, 0},
                      NumberCase{"- 3", 0, 0}, NumberCase{"//3", 0, 0}, NumberCase{"", 0, 0},
                      // Words and hexadecimal are no numbers: only their leading digits count.
                      NumberCase{"inf", 0, 0}, NumberCase{"-infinity", 0, 0}, NumberCase{"nan", 0, 0},
                      NumberCase{"0x10", 0, 0},
                      // Beyond 32 bits or a float32 is none.
                      NumberCase{"2147483647", 2147483647, 2147483647.0},
                      NumberCase{"2147483648", 0, 2147483648.0}, NumberCase{"-2147483648", INT32_MIN, -2147483648.0},
                      NumberCase{"99999999999999999999", 0, 1e20}, NumberCase{"1e999", 1, 0},
                      NumberCase{"3.4e38", 3, 3.4e38}, NumberCase{"3.5e39", 3, 0}, NumberCase{"-1e39", -1, 0}));

TEST(ShipLinesTest, FlagsAreOnAboveZeroAndTextsEndAtANul) {
  EXPECT_EQ(LineFlag("3"), 1);
  EXPECT_EQ(LineFlag("0"), 0);
  EXPECT_EQ(LineFlag("-1"), 0);
  EXPECT_EQ(LineFlag("yes"), 0);
  char field[8];
  CopyLineText(std::string("ab\0cd", 5), field, sizeof field);
  EXPECT_STREQ(field, "ab");
  CopyLineText("abcdefghijk", field, sizeof field);
  EXPECT_STREQ(field, "abcdefg");
}

}  // namespace
