// The user manuals written from the menu table: every item of the language with its key,
// escaped text, the same bytes on every build.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/services/menu_resource.h"
#include "media/lib/files.h"
#include "media/lib/user_manual.h"

namespace {

bool Holds(const std::string& page, const std::string& text) { return page.find(text) != std::string::npos; }

}  // namespace

TEST(UserManualTest, MenuTextsLoseTheirAccessMarksAndKeepTheirKeys) {
  struct Case {
    const char* text;
    const char* label;
    const char* hint;
  };
  const Case cases[] = {
      {"&Quit\tEsc", "Quit", "Esc"},
      {"Names and &Data\t(cycle N)", "Names and Data", "(cycle N)"},
      {"Salt && &Pepper", "Salt & Pepper", ""},
      {"&Solar Filter\t", "Solar Filter", ""},
      {"10", "10", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(media::MenuLabel(c.text), c.label) << c.text;
    EXPECT_EQ(media::MenuKeyHint(c.text), c.hint) << c.text;
  }
  EXPECT_EQ(media::EscapeHtml("<a href=\"x\">R&D's</a>"), "&lt;a href=&quot;x&quot;&gt;R&amp;D&#39;s&lt;/a&gt;");
  EXPECT_EQ(media::EscapeHtml("Simulaci\xF3n \x85"), "Simulaci\xC3\xB3n \xE2\x80\xA6");
}

TEST(UserManualTest, EachManualHoldsEveryItemOfItsLanguageWithItsKey) {
  for (bool spanish : {false, true}) {
    std::string page = media::UserManualHtml(spanish);
    EXPECT_TRUE(Holds(page, spanish ? "<html lang=\"es\">" : "<html lang=\"en\">"));
    EXPECT_TRUE(Holds(page, "<meta charset=\"utf-8\">"));
    int items = 0;
    for (int i = 0; i < kMenuCommandRows; ++i) {
      const MenuCommandRow& row = MenuCommandTable[i];
      if (row.kind == MenuRowKind::kSeparator) continue;
      const char* text = spanish ? row.spanish : row.english;
      std::string label = media::EscapeHtml(media::MenuLabel(text));
      EXPECT_TRUE(Holds(page, ">" + label + "<")) << text;
      std::string hint = media::MenuKeyHint(text);
      if (!hint.empty()) {
        EXPECT_TRUE(Holds(page, "<kbd>" + media::EscapeHtml(hint) + "</kbd>")) << text;
      }
      if (const char* ship = spanish ? row.shipSpanish : row.shipEnglish) {
        EXPECT_TRUE(Holds(page, media::EscapeHtml(media::MenuLabel(ship)))) << ship;
      }
      items += row.kind == MenuRowKind::kItem;
    }
    EXPECT_EQ(items, 219);
    // The key list: one row per key and command.
    EXPECT_TRUE(Holds(page, "<tr><td><kbd>Esc</kbd></td><td>" + std::string(spanish ? "Salir" : "Quit") + "</td></tr>"));
    EXPECT_FALSE(Holds(page, "\t")) << "no tab of a menu text reaches the page";
    EXPECT_EQ(page, media::UserManualHtml(spanish)) << "the same bytes every time";
  }
  EXPECT_TRUE(Holds(media::UserManualHtml(true), "Simulaci\xC3\xB3n"));
  EXPECT_TRUE(Holds(media::UserManualHtml(false), "Decrease Time Speed Large</span> <kbd>CTRL -</kbd>"));
}

TEST(UserManualTest, TheBuildWritesBothManualsIntoTheRunFolder) {
  std::filesystem::path run = std::getenv("ORVEX_RUN_DIR");
  EXPECT_EQ(media::ReadWholeFile(run / media::kEnglishManualName), media::UserManualHtml(false));
  EXPECT_EQ(media::ReadWholeFile(run / media::kSpanishManualName), media::UserManualHtml(true));
}
