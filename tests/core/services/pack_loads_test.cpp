// Pack members loaded into engine resources: images at full or half size by the memory
// readings, and nothing loaded from a damaged member.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "core/core.h"
#include "core/services/state.h"
#include "platform/engine/effects.h"
#include "platform/engine/engine.h"
#include "platform/os/hooks.h"
#include "platform/engine/images.h"
#include "platform/engine/memblocks.h"
#include "platform/engine/objects.h"
#include "platform/os/messagebox.h"
#include "spaceship/spaceship.h"
#include "spaceship/state.h"
#include "support/audio_files.h"
#include "support/pack_member.h"
#include "support/temp_workdir.h"

namespace {

using testing_support::PackMember;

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
  dir_.Write("dat0001/img.orv", PackMember("skipped") + PackMember(Bitmap(8, 4)) + PackMember(Bitmap(8, 4)));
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
  dir_.Write("dat0001/img.orv", PackMember(Bitmap(8, 4)) + PackMember(image.substr(0, 40), uint32_t(image.size())));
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

// A unit triangle in the Wavefront text format.
const std::string kTriangle = "v 0 0 0\nv 2 0 0\nv 0 2 0\nf 1 2 3\n";

TEST_F(PackLoadTest, ObjectsFromFile1AndFromTheirOwnFileNumber) {
  dir_.Write("dat0001/rings.orv", PackMember(kTriangle) + PackMember("not a model") + PackMember(kTriangle));
  OpenPack("dat0001\\rings.orv", 17);
  PackLoadObjectFrom("dat0001\\anillo-sat7.obj", 30006, 17);
  PackLoadObjectFrom("dat0001\\broken.obj", 30007, 17);
  eng::CloseFile(17);
  EXPECT_EQ(eng::ObjectExists(30006), 1);
  EXPECT_FLOAT_EQ(eng::ObjectSizeX(30006), 2.0f);
  EXPECT_EQ(eng::ObjectExists(30007), 0);  // the engine reports a member it cannot load
  EXPECT_FALSE(dir_.Exists("dat0001/anillo-sat7.obj"));

  dir_.Write("dat0001/earth.orv", PackMember("skipped") + PackMember(kTriangle) + PackMember(kTriangle, 500));
  OpenPack("dat0001\\earth.orv", 1);
  PackSkip("dat0001\\object14.3ds");
  PackLoadObject("dat0001\\earth.obj", 40000);
  PackLoadObject("dat0001\\cut.obj", 40001);
  EXPECT_EQ(eng::ObjectExists(40000), 1);
  EXPECT_EQ(eng::ObjectExists(40001), 0);
  EXPECT_NE(dir_.Read("bootlog.txt").find("member 3 runs past its end"), std::string::npos);
}

TEST_F(PackLoadTest, ImageMemblockIsMarkedTaken) {
  plat::CreateImage(600, 4, 2);
  EXPECT_TRUE(TryMakeImageMemblock(7, 600));
  EXPECT_EQ(MemblockInUse[7], 1);
  EXPECT_EQ(eng::MemblockSize(7), 12 + 4 * 2 * 4);
  EXPECT_TRUE(plat::test::MessageBoxes().empty());
}

struct MemblockFailCase {
  const char* name;
  bool warnings;
  int language;
  bool numberTaken;  // another user holds the memblock number
  const char* text;  // "" when no box
};

void PrintTo(const MemblockFailCase& c, std::ostream* os) { *os << c.name; }

class ImageMemblockFailTest : public PackLoadTest, public ::testing::WithParamInterface<MemblockFailCase> {};

TEST_P(ImageMemblockFailTest, WarnedWhenAskedAndNeverFreesAnotherUsersMemblock) {
  const MemblockFailCase& c = GetParam();
  WarningMessagesOn = c.warnings ? 1 : 0;
  LanguageFlag = c.language;
  int image = 601;
  if (c.numberTaken) {
    plat::CreateImage(image, 4, 2);
    ASSERT_TRUE(eng::MakeMemblock(9, 16));
    MemblockInUse[9] = 1;
  }
  EXPECT_FALSE(TryMakeImageMemblock(9, image));  // image missing, or number taken
  EXPECT_EQ(eng::MemblockExists(9), c.numberTaken ? 1 : 0);
  EXPECT_EQ(MemblockInUse[9], c.numberTaken ? 1 : 0);
  if (c.text[0] == 0) {
    EXPECT_TRUE(plat::test::MessageBoxes().empty());
  } else {
    ASSERT_EQ(plat::test::MessageBoxes().size(), 1u);
    EXPECT_EQ(plat::test::MessageBoxes()[0].title, "WARNING:");
    EXPECT_EQ(plat::test::MessageBoxes()[0].text, c.text);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ImageMemblockFailTest,
    ::testing::Values(MemblockFailCase{"WarningsOff", false, 0, false, ""},
                      MemblockFailCase{"English", true, 0, false, "Cannot make memblock for image: 601"},
                      MemblockFailCase{"Spanish", true, 1, false, "No se puede construir memblock para la imagen: 601"},
                      MemblockFailCase{"NumberTaken", true, 0, true, "Cannot make memblock for image: 601"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PackLoadTest, EffectFilesExtractedAndLoaded) {
  const std::string effect =
      "//@effect\n//@param vec4 colour 1 1 1 1\n//@technique main\n//@pass\n//@fragment\n"
      "uniform vec4 colour;\nvoid main() { fx_FragColour = colour; }\n";
  dir_.Write("dat0001/dat13000.orv", PackMember("bitmap") + PackMember(effect));
  OpenPack("dat0001\\dat13000.orv", 1);
  PackSkip("dat0001\\bitmap1.bmp");
  PackExtract("dat0001\\MOD 3d OBJECT Stars.fx", 1);
  LoadEffectFile("dat0001\\MOD 3d OBJECT Stars.fx", 4999);
  DeleteDataFile("dat0001\\MOD 3d OBJECT Stars.fx");
  eng::CloseFile(1);
  EXPECT_EQ(eng::EffectExists(4999), 1);
  EXPECT_FALSE(dir_.Exists("dat0001/MOD 3d OBJECT Stars.fx"));

  dir_.Write("media/bloom_AA_v2.dbs", effect);
  LoadCameraEffectFile("media\\bloom_AA_v2.dbs");
  EXPECT_EQ(eng::CameraEffectExists(61999), 1);
  LoadEffectFile("media\\missing.fx", 4998);
  EXPECT_EQ(eng::EffectExists(4998), 0);
}

TEST_F(PackLoadTest, MusicFromAnExtractedMemberAndTheShipEngineSound) {
  dir_.Write("dat0001/dat00701.orv", PackMember("unwanted") + PackMember(testing_support::WavTone(8000, 2, 0.1)));
  OpenPack("dat0001\\dat00701.orv", 1);
  PackSkip("dat0001\\music1.wav");
  PackExtract("dat0001\\music2.wav", 1);
  LoadMusicFile("dat0001\\music2.wav", 2);
  DeleteDataFile("dat0001\\music2.wav");
  eng::CloseFile(1);
  EXPECT_EQ(eng::MusicExists(2), 1);
  EXPECT_FALSE(dir_.Exists("dat0001/music2.wav"));

  // Only a sound inside the current ship's folder is taken.
  dir_.Write("User/Spaceships/Explorer/engine.wav", testing_support::WavTone(22050, 1, 0.1));
  dir_.Write("User/Spaceships/Other/engine.wav", testing_support::WavTone(22050, 1, 0.1));
  ShipFolder = "User/Spaceships/Explorer";
  std::snprintf(EngineSoundPath, sizeof EngineSoundPath, "%s", "User\\Spaceships\\Other\\engine.wav");
  LoadShipEngineSound();
  EXPECT_EQ(eng::SoundExists(32), 0);
  std::snprintf(EngineSoundPath, sizeof EngineSoundPath, "%s", "User\\Spaceships\\Explorer\\engine.wav");
  LoadShipEngineSound();
  EXPECT_EQ(eng::SoundExists(32), 1);
  EXPECT_EQ(eng::MusicExists(32), 0);
}

}  // namespace
