// Which ship folders are read and which files a ship may name: one real folder inside
// User\Spaceships\, and files inside it with an extension of their kind.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/engine/engine.h"
#include "spaceship/spaceship.h"
#include "spaceship/state.h"
#include "ship_fixture.h"
#include "support/temp_workdir.h"

namespace {

namespace fs = std::filesystem;
using namespace ship_fixture;

class ShipPathsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::Init({plat::Renderer::Null});
    // "Good" reads 3 main engines; every refused name below has a Data folder saying 5.
    WriteBasic("User/Spaceships/Good", "3");
    NameShip(dir_, "Good");
    ReadSpaceshipDefinition();
    ASSERT_EQ(SpaceshipDefinition.MainEngineCount, 3);
  }
  void TearDown() override { plat::Shutdown(); }
  void WriteBasic(const std::string& folder, const std::string& engines) const {
    dir_.Write(folder + "/Data/spaceship_basic_info.txt", engines + "\r\n");
  }
  std::string At(const std::string& relative) const { return dir_.path() + "/" + relative; }
  testing_support::TempWorkdir dir_;
};

TEST_F(ShipPathsTest, ANameThatIsNotOneRealFolderInsideTheShipsFolderKeepsTheWholeDefinition) {
  WriteBasic("User/Spaceships/a/b", "5");
  WriteBasic("User", "5");  // what ".." would read
  WriteBasic("User/Spaceships", "5");
  WriteBasic("outside", "5");
  fs::create_directory_symlink(At("outside"), At("User/Spaceships/Linked"));
  dir_.Write("User/Spaceships/Plain", "a file");
  const std::string names[] = {"..", ".", "a/b", "a\\b", "", At("outside"), "Linked", "Plain", "Nowhere"};
  for (const std::string& name : names) {
    SCOPED_TRACE("\"" + name + "\"");
    dir_.Write("User/Spaceships/Spaceship_list.txt", "Other\r\n");
    NameShip(dir_, name);
    ReadSpaceshipDefinition();
    EXPECT_EQ(SpaceshipDefinition.MainEngineCount, 3);
    EXPECT_STREQ(SpaceshipDefinition.CurrentSpaceshipName, "Good");
    EXPECT_STREQ(SpaceshipDefinition.SpaceshipNames[0], "");
    EXPECT_EQ(ShipFolder, "User/Spaceships/Good");
  }
  // The name's case need not match the folder's.
  NameShip(dir_, "good");
  ReadSpaceshipDefinition();
  EXPECT_EQ(ShipFolder, "User/Spaceships/Good");
  EXPECT_STREQ(SpaceshipDefinition.SpaceshipNames[0], "Other");
}

TEST_F(ShipPathsTest, OnlyFilesInsideTheShipsFolderWithTheirKindsExtensionAreTaken) {
  dir_.Write("User/Spaceships/Good/Textures/hull.png", "p");
  dir_.Write("User/Spaceships/Good/Sounds/engine.wav", "s");
  dir_.Write("User/Spaceships/Good/run.exe", "x");
  dir_.Write("User/Spaceships/Good/dir.png/inside", "");
  dir_.Write("User/Spaceships/Other/Textures/hull.png", "p");
  dir_.Write("User/x.png", "p");
  dir_.Write("outside/x.png", "p");
  fs::create_symlink(At("outside/x.png"), At("User/Spaceships/Good/Textures/out.png"));
  fs::create_symlink("hull.png", At("User/Spaceships/Good/Textures/alias.png"));
  fs::create_symlink("../run.exe", At("User/Spaceships/Good/Textures/fake.png"));
  const std::string hull = fs::canonical(At("User/Spaceships/Good/Textures/hull.png")).string();

  struct Case {
    std::string named;
    ShipFileKind kind;
    std::string taken;
  };
  const Case cases[] = {
      {"User\\Spaceships\\Good\\Textures\\hull.png", ShipFileKind::kPicture, hull},
      {"user\\spaceships\\good\\textures\\HULL.PNG", ShipFileKind::kPicture, hull},
      {"User/Spaceships/Good/Textures/alias.png", ShipFileKind::kPicture, hull},
      {"User\\Spaceships\\Good\\Sounds\\engine.wav", ShipFileKind::kSound, fs::canonical(At("User/Spaceships/Good/Sounds/engine.wav")).string()},
      {"User\\Spaceships\\Good\\Sounds\\engine.wav", ShipFileKind::kPicture, ""},
      {"User\\Spaceships\\Good\\Textures\\hull.png", ShipFileKind::kModel, ""},
      {"User\\Spaceships\\Good\\..\\..\\x.png", ShipFileKind::kPicture, ""},
      {"..\\..\\x.png", ShipFileKind::kPicture, ""},
      {"User\\Spaceships\\Other\\Textures\\hull.png", ShipFileKind::kPicture, ""},
      {At("User/Spaceships/Good/Textures/hull.png"), ShipFileKind::kPicture, ""},
      {"C:\\Ships\\hull.png", ShipFileKind::kPicture, ""},
      {"User\\Spaceships\\Good\\Textures\\out.png", ShipFileKind::kPicture, ""},
      {"User\\Spaceships\\Good\\run.exe", ShipFileKind::kPicture, ""},
      {"User\\Spaceships\\Good\\Textures\\fake.png", ShipFileKind::kPicture, ""},
      {"User\\Spaceships\\Good\\dir.png", ShipFileKind::kPicture, ""},
      {"User\\Spaceships\\Good\\Textures\\missing.png", ShipFileKind::kPicture, ""},
      {"", ShipFileKind::kPicture, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ResolveShipPath(c.named, c.kind), c.taken) << '"' << c.named << '"';

  // Each refusal is logged once a run.
  ResolveShipPath("User\\Spaceships\\Good\\run.exe", ShipFileKind::kPicture);
  std::string log = dir_.Read("bootlog.txt");
  const std::string line = "The ship's file \"User\\Spaceships\\Good\\run.exe\" is not taken";
  size_t at = log.find(line);
  ASSERT_NE(at, std::string::npos) << log;
  EXPECT_EQ(log.find(line, at + 1), std::string::npos);
}

TEST_F(ShipPathsTest, NothingIsTakenBeforeAShipFolderIsRead) {
  dir_.Write("User/Spaceships/Good/Textures/hull.png", "p");
  ResetSpaceshipState();
  EXPECT_EQ(ResolveShipPath("User\\Spaceships\\Good\\Textures\\hull.png", ShipFileKind::kPicture), "");
}

TEST_F(ShipPathsTest, PackedModelsOneToNineAreTakenAnyOtherNumberMeansTheShipsOwnModel) {
  dir_.Write("User/Spaceships/Good/Model/Scout.x", "xof 0303txt 0032");
  std::snprintf(SpaceshipDefinition.ShipObjectPath, sizeof SpaceshipDefinition.ShipObjectPath, "%s",
                "User\\Spaceships\\Good\\Model\\Scout.x");
  const std::string own = fs::canonical(At("User/Spaceships/Good/Model/Scout.x")).string();
  struct Case {
    int number;
    int packed;
    const char* pack;
    const char* member;
  };
  const Case cases[] = {{1, 1, "dat0001\\dat13058.orv", "dat0001\\Spaceship1.dbo"},
                        {9, 9, "dat0001\\dat13066.orv", "dat0001\\Spaceship9.dbo"},
                        {0, 0, "", ""},
                        {10, 0, "", ""},
                        {-1, 0, "", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    SpaceshipDefinition.PackedModelNumber = c.number;
    ShipModelSource source = ResolveShipModel();
    EXPECT_EQ(source.packedModel, c.packed);
    EXPECT_EQ(source.pack, c.pack);
    EXPECT_EQ(source.member, c.member);
    EXPECT_EQ(source.file, c.packed ? "" : own);
  }
}

}  // namespace
