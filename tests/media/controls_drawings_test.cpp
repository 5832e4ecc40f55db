// The controls help's pictures as the build wrote them: every key of each keyboard page in its
// group's colour (or grey) and no other group's, the page's own labels on the page, apart, each
// pointing at a key of its group, the languages differing in the lettering alone, the two mice,
// and every picture at the size of the box or button that shows it.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "media/lib/controls_drawings.h"
#include "media/lib/files.h"
#include "support/required.h"

namespace {

using media::HelpTopic;
using media::KeyGroup;
using media::Lettering;
using media::WordPicture;

// Without ORVEX_RUN_DIR the pictures are looked for under the working directory, so the tests that
// read built files skip there instead of building a path from a null pointer.
std::filesystem::path Res() {
  const char* run = std::getenv("ORVEX_RUN_DIR");
  return std::filesystem::path(run ? run : ".") / "forms/res";
}

// Asks the decoder for four channels whatever the file holds, so the pixels can be compared byte
// for byte with a drawn picture's rgba. A file that does not decode comes back with rgba empty;
// check the size or the pixels before indexing into it.
WordPicture ReadBack(const std::filesystem::path& path) {
  std::string bytes = media::ReadWholeFile(path);
  int w = 0, h = 0, n = 0;
  stbi_uc* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), int(bytes.size()), &w, &h, &n, 4);
  WordPicture p{w, h, {}};
  if (pixels) p.rgba.assign(pixels, pixels + size_t(w) * size_t(h) * 4);
  stbi_image_free(pixels);
  return p;
}

// Exact match of red, green and blue, with alpha ignored. The point must lie inside the picture,
// as nothing here checks it.
bool Is(const WordPicture& p, int x, int y, Lettering c) {
  const uint8_t* px = &p.rgba[(size_t(y) * size_t(p.width) + size_t(x)) * 4];
  return px[0] == c.r && px[1] == c.g && px[2] == c.b;
}
// Leaves out a border of one pixel on each side, so that a box's outline does not count: a box at
// left 10 and 20 wide is scanned from x = 11 to 28, 18 pixels. The box is not clipped to the
// picture, so it must lie within it.
int CountIn(const WordPicture& p, float left, float top, float width, float height, auto test) {
  int n = 0;
  for (int y = int(top) + 1; y < int(top + height) - 1; ++y)
    for (int x = int(left) + 1; x < int(left + width) - 1; ++x) n += test(&p.rgba[(size_t(y) * size_t(p.width) + size_t(x)) * 4]);
  return n;
}

// Every colour a key is tested against: its own must fill it and the others must be absent, so a
// new group's colour belongs here too.
const Lettering kKeyColours[] = {media::kOtherKey, media::kCameraKey, media::kDataKey,
                                 media::kTimeKey,  media::kSpecialKey, media::kEscapeKey};

// What a page must show: labels is the exact number of labels expected in either language, and
// each label must name at least one key of group.
struct Page {
  const char* folder;
  HelpTopic topic;
  KeyGroup group;
  size_t labels;
};
const Page kKeyboardPages[] = {{"Form6", HelpTopic::Camera, KeyGroup::Camera, 20},
                               {"Form7", HelpTopic::Data, KeyGroup::Data, 5},
                               {"Form8", HelpTopic::Time, KeyGroup::Time, 7},
                               {"Form9", HelpTopic::Special, KeyGroup::Special, 11}};

TEST(ControlsDrawingsTest, EveryKeyboardPageColoursEachKeyByItsGroupAndLabelsOnlyItsOwn) {
  ORVEX_SKIP_UNLESS(std::filesystem::exists(Res() / "Form6/Picture1_4.png"), "the build wrote no help pages (fonts-liberation)");
  for (const Page& page : kKeyboardPages)
    for (bool spanish : {false, true}) {
      SCOPED_TRACE(std::string(page.folder) + (spanish ? " Spanish" : " English"));
      WordPicture p = ReadBack(Res() / page.folder / (spanish ? "Picture1_5.png" : "Picture1_4.png"));
      ASSERT_EQ(p.width, 800);
      ASSERT_EQ(p.height, 600);
      EXPECT_EQ(p.rgba, media::HelpPagePicture(page.topic, spanish).rgba);  // the same bytes on every build
      for (const media::KeyPlace& key : media::KeyboardPlaces()) {
        SCOPED_TRACE(key.key);
        Lettering own = media::KeyColour(key);
        // The number of pixels CountIn scans once its border is left out. A key of 32 by 32 gives
        // 900, of which more than 315 must be in its own colour; the rest is left for the
        // lettering and its soft edges.
        float area = (key.width - 2) * (key.height - 2);
        for (Lettering c : kKeyColours) {
          int n = CountIn(p, key.left, key.top, key.width, key.height,
                          [&](const uint8_t* px) { return px[0] == c.r && px[1] == c.g && px[2] == c.b; });
          // Compared by value, so two groups that shared a colour would not fail each other. For a
          // colour that is not the key's own, a single pixel is enough to fail.
          bool same = c.r == own.r && c.g == own.g && c.b == own.b;
          if (same)
            EXPECT_GT(n, area * 0.35f);
          else
            EXPECT_EQ(n, 0) << int(c.r) << " " << int(c.g) << " " << int(c.b);
        }
      }
      std::vector<media::PlacedLabel> labels = media::HelpPageLabels(page.topic, spanish);
      ASSERT_EQ(labels.size(), page.labels);
      for (size_t i = 0; i < labels.size(); ++i) {
        const media::PlacedLabel& l = labels[i];
        SCOPED_TRACE(l.lines.front());
        bool ofGroup = false;
        // One key of the page's group is enough, since a label may name several. A name that is
        // not on the keyboard matches nothing, so a label with only such names fails.
        for (const std::string& k : l.keys)
          for (const media::KeyPlace& key : media::KeyboardPlaces()) ofGroup |= key.key == k && key.group == page.group;
        EXPECT_TRUE(ofGroup);
        // Its lettering, inside the page and clear of the keyboard, the back button and the others.
        int lettering = CountIn(p, l.left - 1, l.top - 1, l.width + 2, l.height + 2,
                                [](const uint8_t* px) { return px[0] >= 200 && px[1] >= 200 && px[2] >= 200; });
        // The box was widened by one pixel all round to make up for CountIn's border, so the whole
        // label is scanned. The least amount grows with the text: a label of two lines needs more
        // than 20 light pixels.
        EXPECT_GT(lettering, 10 * int(l.lines.size()));
        // Inside the page's frame lines.
        EXPECT_GE(l.left, 10);
        EXPECT_LE(l.left + l.width, 790);
        EXPECT_GE(l.top, 90);  // under the page's title
        EXPECT_LE(l.top + l.height, 600);
        // The keyboard takes the rows from 205 to 205 + 6.5 * 33 = 419.5. Only the height is
        // compared, so a label beside the keys at that height fails as well.
        bool overKeyboard = l.top + l.height > 205 && l.top < 205 + 6.5f * 33;
        EXPECT_FALSE(overKeyboard);
        EXPECT_FALSE(l.left < 96 && l.top + l.height > 500);
        // Each pair is compared once, with the earlier labels. Boxes that only touch along an edge
        // do not overlap.
        for (size_t j = 0; j < i; ++j) {
          const media::PlacedLabel& o = labels[j];
          EXPECT_FALSE(l.left < o.left + o.width && o.left < l.left + l.width && l.top < o.top + o.height &&
                       o.top < l.top + l.height)
              << o.lines.front();
        }
      }
    }
}

TEST(ControlsDrawingsTest, TheLanguagesDifferInTheLettering) {
  // Kept after the loop ends, so KeyboardPlaces must hand out storage that outlives the call.
  const media::KeyPlace* grave = nullptr;
  for (const media::KeyPlace& key : media::KeyboardPlaces())
    if (key.key == "Grave") grave = &key;
  ASSERT_NE(grave, nullptr);
  for (const Page& page : kKeyboardPages) {
    SCOPED_TRACE(page.folder);
    WordPicture english = media::HelpPagePicture(page.topic, false), spanish = media::HelpPagePicture(page.topic, true);
    EXPECT_NE(english.rgba, spanish.rgba);
    // ` and ~ in English, the ordinal indicators in Spanish.
    int differing = 0;
    // The key is compared on its own because the pages would differ through their labels alone.
    // Alpha is left out, and 800 is the page's width.
    for (int y = int(grave->top); y < int(grave->top + grave->height); ++y)
      for (int x = int(grave->left); x < int(grave->left + grave->width); ++x)
        differing += !std::equal(&english.rgba[(size_t(y) * 800 + size_t(x)) * 4],
                                 &english.rgba[(size_t(y) * 800 + size_t(x)) * 4 + 3],
                                 &spanish.rgba[(size_t(y) * 800 + size_t(x)) * 4]);
    EXPECT_GT(differing, 3);
  }
}

TEST(ControlsDrawingsTest, TheMousePageShowsTwoMiceUnderTheirCameras) {
  for (bool spanish : {false, true}) {
    SCOPED_TRACE(spanish);
    WordPicture p = media::HelpPagePicture(HelpTopic::Mouse, spanish);
    // The two centres lie 195 pixels either side of the middle of the 800 wide page.
    for (float cx : {205.0f, 595.0f}) {
      // The heading's blue lettering above each mouse, the mouse's body below it.
      EXPECT_GT(CountIn(p, cx - 150, 96, 300, 30, [](const uint8_t* px) { return px[2] > 150 && px[2] > px[0] + 60; }), 100);
      EXPECT_TRUE(Is(p, int(cx) - 30, 360, media::kOtherKey));
      EXPECT_TRUE(Is(p, int(cx) + 30, 360, media::kOtherKey));
    }
    // This page has no placed labels, which is why it is not among kKeyboardPages.
    EXPECT_TRUE(media::HelpPageLabels(HelpTopic::Mouse, spanish).empty());
  }
  EXPECT_NE(media::HelpPagePicture(HelpTopic::Mouse, false).rgba, media::HelpPagePicture(HelpTopic::Mouse, true).rgba);
}

TEST(ControlsDrawingsTest, BuiltHelpPicturesHaveTheirBoxesSizes) {
  // This one file stands for the whole set: once it is there, every picture below is expected.
  ORVEX_SKIP_UNLESS(std::filesystem::exists(Res() / "Form2/Picture1_0.png"), "the build wrote no word faces (fonts-liberation)");
  const std::filesystem::path res = Res();
  auto check = [](const std::filesystem::path& path, int width, int height) {
    WordPicture p = ReadBack(path);
    EXPECT_EQ(p.width, width) << path;
    EXPECT_EQ(p.height, height) << path;
  };
  check(Res() / "Form2/Background.png", 607, 633);
  check(Res() / "Form2/Picture2_0.png", 166, 34);
  check(Res() / "Form2/Picture2_1.png", 181, 31);
  for (int i = 0; i <= 19; ++i) check(Res() / ("Form2/Picture1_" + std::to_string(i) + ".png"), 241, 74);
  for (const char* page : {"Form2", "Form5", "Form6", "Form7", "Form8", "Form9"})
    for (const char* arrow : {"Picture1_20.png", "Picture1_21.png"}) check(Res() / page / arrow, 74, 74);
  for (const char* page : {"Form5", "Form6", "Form7", "Form8", "Form9"}) {
    for (const char* picture : {"Picture1_4.png", "Picture1_5.png"}) check(Res() / page / picture, 800, 600);
    for (const char* title : {"Picture2_0.png", "Picture2_1.png"}) check(Res() / page / title, 241, 74);
  }
}

}  // namespace
