// A loaded picture's CPU words after its texture is made: given up while nothing reads them,
// got back exactly for any reader, and the texture made again from them after a lost context.
#include <epoxy/gl.h>
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/images.h"
#include "platform/engine/textures.h"
#include "support/render_frame.h"

namespace {

void Append(void* context, void* data, int size) {
  static_cast<std::string*>(context)->append(static_cast<const char*>(data), size_t(size));
}

// A 37 x 21 picture (odd sides: the half-size load repeats its last row and column) of
// colours and alphas that all differ, as PNG or JPEG bytes.
std::string Picture(char format) {
  const int w = 37, h = 21;
  std::vector<unsigned char> rgba(size_t(w) * h * 4);
  for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<unsigned char>(i * 7 + i / 5);
  std::string out;
  if (format == 'p') stbi_write_png_to_func(Append, &out, w, h, 4, rgba.data(), w * 4);
  if (format == 'j') stbi_write_jpg_to_func(Append, &out, w, h, 4, rgba.data(), 90);
  return out;
}

// The texture's level 0 as 0xAARRGGBB words, rows as uploaded.
std::vector<uint32_t> TextureWords(unsigned id, int w, int h) {
  std::vector<uint32_t> words(size_t(w) * h);
  glBindTexture(GL_TEXTURE_2D, id);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glGetTexImage(GL_TEXTURE_2D, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, words.data());
  return words;
}

class ImageTextureRenderTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(testing_support::OpenRenderWindow(64, 48)); }
  void TearDown() override { plat::Shutdown(); }
};

}  // namespace

TEST_F(ImageTextureRenderTest, ALoadedPictureLivesInItsTextureUntilAReaderGetsItsExactWordsBack) {
  struct Case {
    char format;
    int flag, divide;
  } cases[] = {{'p', 0, 0}, {'p', 1, 0}, {'j', 0, 0}, {'p', 0, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.format << " flag " << c.flag << " divide " << c.divide);
    const std::string bytes = Picture(c.format);
    const auto* b = reinterpret_cast<const uint8_t*>(bytes.data());
    plat::ImageData decoded;
    std::string reason;
    ASSERT_TRUE(plat::DecodeImage(b, bytes.size(), c.divide, decoded, reason)) << reason;
    const std::vector<uint32_t> want = decoded.pixels.Get();
    const int w = decoded.width, h = decoded.height;

    // Drawn only: the texture holds the picture and the CPU words are gone.
    ASSERT_TRUE(eng::LoadImageFromMemory(b, bytes.size(), 1, c.flag, c.divide));
    auto im = plat::ImageShared(1);
    unsigned id = plat::render::ImageTexture(*im);
    EXPECT_TRUE(im->pixels.GivenUp());
    EXPECT_TRUE(im->pixels.Raw().empty());
    EXPECT_EQ(TextureWords(id, w, h), want);

    // The context lost: the texture is made again from the same words, given up again.
    plat::gpu::Release(im->texture);
    id = plat::render::ImageTexture(*im);
    EXPECT_TRUE(im->pixels.GivenUp());
    EXPECT_EQ(TextureWords(id, w, h), want);

    // A reader gets the words back exactly, and they stay from then on.
    EXPECT_EQ(eng::ImagePixel(1, w - 1, h - 1), want.back());
    EXPECT_TRUE(im->pixels == want);
    plat::render::BeginTextureFrame();
    plat::render::ImageTexture(*im);
    EXPECT_FALSE(im->pixels.GivenUp());
    EXPECT_EQ(im->pixels.Raw(), want);

    // Read before its texture is made: never given up, and a write reaches the texture.
    ASSERT_TRUE(eng::LoadImageFromMemory(b, bytes.size(), 2, c.flag, c.divide));
    auto read = plat::ImageShared(2);
    EXPECT_EQ(eng::ImagePixel(2, 0, 0), want[0]);
    read->pixels[0] = 0x12345678u;
    read->MarkDirty(0, 0);
    id = plat::render::ImageTexture(*read);
    EXPECT_FALSE(read->pixels.GivenUp());
    EXPECT_EQ(TextureWords(id, w, h)[0], 0x12345678u);

    // Images made on the CPU have no bytes to decode again: theirs stay.
    auto made = plat::CreateImage(3, 5, 4, c.flag);
    plat::render::ImageTexture(*made);
    EXPECT_EQ(made->pixels.Raw().size(), 20u);
    eng::DeleteImage(1);
    eng::DeleteImage(2);
    eng::DeleteImage(3);
  }
}
