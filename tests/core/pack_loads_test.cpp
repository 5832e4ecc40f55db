// Pack members loaded into engine resources: images at full or half size by the memory
// readings, and nothing loaded from a damaged member.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "core/core.h"
#include "core/state.h"
#include "platform/engine/engine.h"
#include "platform/engine/hooks.h"
#include "platform/engine/images.h"
#include "platform/os/messagebox.h"
#include "spaceship/state.h"
#include "support/audio_files.h"
#include "support/temp_workdir.h"

namespace {

std::string Member(const std::string& bytes, uint32_t claimed) {
  std::string out;
  for (int i = 0; i < 4; ++i) out += char((claimed >> (8 * i)) & 0xFF);
  return out + bytes;
}
std::string Member(const std::string& bytes) { return Member(bytes, uint32_t(bytes.size())); }

void Put32(std::string& s, uint32_t v) {
  for (int i = 0; i < 4; ++i) s += char((v >> (8 * i)) & 0xFF);
}

// A 24-bit Windows bitmap of width x height grey pixels.
std::string Bitmap(int width, int height) {
  int row = (width * 3 + 3) / 4 * 4;
  std::string s = "BM";
  Put32(s, uint32_t(54 + row * height));
  Put32(s, 0);
  Put32(s, 54);
  Put32(s, 40);
  Put32(s, uint32_t(width));
  Put32(s, uint32_t(height));
  s += std::string("\x01\x00\x18\x00", 4);  // one plane, 24 bits
  Put32(s, 0);
  Put32(s, uint32_t(row * height));
  for (int i = 0; i < 4; ++i) Put32(s, 0);
  s += std::string(size_t(row * height), '\x80');
  return s;
}

class PackLoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::Init({plat::Renderer::Null});
    plat::test::ClearMessageBoxes();
  }
  void TearDown() override {
    eng::CloseFile(1);
    eng::CloseFile(16);
    plat::hooks::memoryMb = nullptr;
  }
  // The two readings the start-up takes from the engine: the first of the run and the latest.
  static void TakeMemoryReadings(int first, int latest) {
    plat::hooks::memoryMb = [first] { return first; };
    MemoryReadings[0] = eng::SystemMemoryAvailableMb();
    plat::hooks::memoryMb = [latest] { return latest; };
    MemoryReadings[1] = eng::SystemMemoryAvailableMb();
  }
  testing_support::TempWorkdir dir_;
};

struct MemoryCase {
  int first, latest;  // MB
  int callerFlag;
  int width, height, textureFlag;
};

void PrintTo(const MemoryCase& c, std::ostream* os) {
  *os << c.first << " MB first, " << c.latest << " MB latest, flag " << c.callerFlag;
}

class HalfSizeImageTest : public PackLoadTest, public ::testing::WithParamInterface<MemoryCase> {};

TEST_P(HalfSizeImageTest, ShortMemoryLoadsHalfSizeWithFlagZero) {
  const MemoryCase& c = GetParam();
  TakeMemoryReadings(c.first, c.latest);
  dir_.Write("dat0001/img.orv", Member("skipped") + Member(Bitmap(8, 4)) + Member(Bitmap(8, 4)));
  OpenPack("dat0001\\img.orv", 1);
  PackSkip("dat0001\\bitmap1.bmp");
  PackLoadImage("dat0001\\media3.png", 30008, c.callerFlag);
  ASSERT_EQ(eng::ImageExists(30008), 1);
  EXPECT_EQ(eng::ImageWidth(30008), c.width);
  EXPECT_EQ(eng::ImageHeight(30008), c.height);
  EXPECT_EQ(plat::Image(30008)->data->textureFlag, c.textureFlag);
  // No file is left of the member under its name.
  EXPECT_FALSE(dir_.Exists("dat0001/media3.png"));

  eng::CloseFile(1);
  OpenPack("dat0001\\img.orv", 16);
  PackSkipFile16();
  PackSkipFile16();
  PackLoadImageFrom("dat0001\\other.jpg", 16, 20038, c.callerFlag);
  EXPECT_EQ(eng::ImageWidth(20038), c.width);
}

INSTANTIATE_TEST_SUITE_P(Readings, HalfSizeImageTest,
                         ::testing::Values(MemoryCase{2048, 900, 1, 8, 4, 1}, MemoryCase{300, 30, 1, 8, 4, 1},
                                           MemoryCase{300, 30, 0, 8, 4, 0}, MemoryCase{299, 900, 1, 4, 2, 0},
                                           MemoryCase{2048, 29, 1, 4, 2, 0}, MemoryCase{100, 10, 0, 4, 2, 0}));

TEST_F(PackLoadTest, DamagedImageMemberLoadsNothing) {
  TakeMemoryReadings(2048, 900);
  WarningMessagesOn = 1;
  std::string image = Bitmap(8, 4);
  dir_.Write("dat0001/img.orv", Member(Bitmap(8, 4)) + Member(image.substr(0, 40), uint32_t(image.size())));
  OpenPack("dat0001\\img.orv", 1);
  PackLoadImage("dat0001\\a.bmp", 501, 1);
  PackLoadImage("dat0001\\b.bmp", 502, 1);
  PackLoadImage("dat0001\\c.bmp", 503, 1);
  EXPECT_EQ(eng::ImageExists(501), 1);
  EXPECT_EQ(eng::ImageExists(502), 0);
  EXPECT_EQ(eng::ImageExists(503), 0);
  ASSERT_EQ(plat::test::MessageBoxes().size(), 1u);
  EXPECT_NE(plat::test::MessageBoxes()[0].text.find("member 2 runs past its end"), std::string::npos);
}

TEST_F(PackLoadTest, MusicFromAnExtractedMemberAndTheShipEngineSound) {
  dir_.Write("dat0001/dat00701.orv", Member("unwanted") + Member(testing_support::WavTone(8000, 2, 0.1)));
  OpenPack("dat0001\\dat00701.orv", 1);
  PackSkip("dat0001\\music1.wav");
  PackExtract("dat0001\\music2.wav", 1);
  LoadMusicFile("dat0001\\music2.wav", 2);
  DeleteDataFile("dat0001\\music2.wav");
  eng::CloseFile(1);
  EXPECT_EQ(eng::MusicExists(2), 1);
  EXPECT_FALSE(dir_.Exists("dat0001/music2.wav"));

  dir_.Write("User/Spaceships/Explorer/engine.wav", testing_support::WavTone(22050, 1, 0.1));
  std::snprintf(EngineSoundPath, sizeof EngineSoundPath, "%s", "User\\Spaceships\\Explorer\\engine.wav");
  LoadShipEngineSound();
  EXPECT_EQ(eng::SoundExists(32), 1);
  EXPECT_EQ(eng::MusicExists(32), 0);
}

}  // namespace
