// Splitting a catalogue name into its base and its parenthesised note.
#include <gtest/gtest.h>

#include <cstring>

#include "overlay/overlay.h"

TEST(NameSplittingTest, BaseBeforeTheFirstParenthesisNoteFromTheLast) {
  struct Case {
    const char* name;
    const char* base;
    const char* note;
  };
  const Case cases[] = {
      {"Sirius (HD48915)", "Sirius ", "(HD48915)"},
      {"Mizar (Zeta UMa) (HD116656)", "Mizar ", "(HD116656)"},
      {"Long first (a much longer designation) (b)", "Long first ", "(b)"},
      {"HD 12345", "HD 12345", "kept"},
      {"(M42)", "", "(M42)"},
      {"", "", "kept"},
  };
  for (const Case& c : cases) {
    char base[60] = "", note[60] = "kept";
    SplitNameAtParenthesis(c.name, base, note);
    EXPECT_STREQ(base, c.base) << c.name;
    EXPECT_STREQ(note, c.note) << c.name;
  }
}

TEST(NameSplittingTest, ANameFillingItsFieldStaysInside) {
  char name[60];
  std::memset(name, 'x', 59);
  name[59] = 0;
  name[20] = '(';
  char base[60] = "", note[60] = "";
  SplitNameAtParenthesis(name, base, note);
  EXPECT_EQ(std::strlen(base), 20u);
  EXPECT_EQ(std::strlen(note), 39u);
}
