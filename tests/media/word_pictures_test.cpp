// Word pictures for the dialogs: lettering centred on black, blended at its edges, and the
// pictures the build wrote for exit.bin.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdlib>
#include <filesystem>

#include "media/lib/files.h"
#include "media/lib/media_error.h"
#include "media/lib/word_pictures.h"
#include "support/required.h"

namespace {

TEST(WordPicturesTest, LetteringIsCentredOnBlackInItsColour) {
  ORVEX_SKIP_UNLESS(std::filesystem::exists(media::kWordFont), "fonts-liberation is not installed");
  media::WordPicture p = media::RenderWord(media::kWordFont, "Accept", 16, media::kLitLettering, 128, 26);
  ASSERT_EQ(p.rgba.size(), size_t(128 * 26 * 4));
  int exact = 0, minX = 128, maxX = -1, minY = 26, maxY = -1;
  for (int y = 0; y < 26; ++y)
    for (int x = 0; x < 128; ++x) {
      const uint8_t* px = &p.rgba[(size_t(y) * 128 + x) * 4];
      ASSERT_EQ(px[3], 255);
      // Every pixel is the lettering's colour blended into black: no other hue.
      double t = px[2] / 255.0;
      EXPECT_NEAR(px[0], media::kLitLettering.r * t, 1.5);
      EXPECT_NEAR(px[1], media::kLitLettering.g * t, 1.5);
      if (px[2] == 0) continue;
      exact += px[0] == media::kLitLettering.r && px[1] == media::kLitLettering.g && px[2] == media::kLitLettering.b;
      minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
    }
  EXPECT_GT(exact, 40);
  EXPECT_NEAR((minX + maxX) / 2.0, 63.5, 3);
  EXPECT_NEAR((minY + maxY) / 2.0, 12.5, 3);
}

TEST(WordPicturesTest, MissingFontIsAnError) {
  EXPECT_THROW(media::RenderWord("/nonexistent/font.ttf", "Quit?", 22, media::kTitleLettering, 99, 36), media::MediaError);
}

TEST(WordPicturesTest, BuiltExitPicturesHaveTheirBoxesSizes) {
  std::filesystem::path folder = std::filesystem::path(std::getenv("ORVEX_RUN_DIR")) / "forms/res/exit";
  ORVEX_SKIP_UNLESS(std::filesystem::exists(media::kWordFont), "fonts-liberation is not installed");
  struct Size {
    int index, width, height;
  } sizes[] = {{0, 134, 33}, {5, 99, 36}, {1, 128, 26}, {2, 128, 26}, {3, 128, 26},
               {4, 128, 26}, {6, 128, 26}, {7, 128, 26}, {8, 128, 26}, {9, 128, 26}};
  for (const Size& s : sizes) {
    std::string bytes = media::ReadWholeFile(folder / ("Picture1_" + std::to_string(s.index) + ".png"));
    int w = 0, h = 0, n = 0;
    ASSERT_TRUE(stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), int(bytes.size()), &w, &h, &n))
        << s.index;
    EXPECT_EQ(w, s.width) << s.index;
    EXPECT_EQ(h, s.height) << s.index;
  }
}

TEST(WordPicturesTest, LongWordIsDrawnSmallerToFitItsButton) {
  ORVEX_SKIP_UNLESS(std::filesystem::exists(media::kWordFont), "fonts-liberation is not installed");
  media::WordPicture p = media::RenderFittedWord(media::kWordFont, "Selectores de objetos", 20, media::kTitleLettering, 193, 57);
  int minX = 193, maxX = -1;
  for (int y = 0; y < 57; ++y)
    for (int x = 0; x < 193; ++x)
      if (p.rgba[(size_t(y) * 193 + x) * 4 + 2] > 0) minX = std::min(minX, x), maxX = std::max(maxX, x);
  EXPECT_GE(minX, 4);  // the whole word, with its margin
  EXPECT_LE(maxX, 188);
}

}  // namespace
