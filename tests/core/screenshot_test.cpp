// Screenshots: the name from the target's table by the camera's kind, the gallery suffix and
// the simulated date, the counter, the 24-bit bitmap of the view, the failure text, names
// that cannot leave Screenshots/, and the menu bar hidden for the picture and back after.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "catalogue/catalogue.h"
#include "catalogue/state.h"
#include "core/core.h"
#include "core/services/resource_plan.h"
#include "core/services/state.h"
#include "deepsky/state.h"
#include "navigation/state.h"
#include "overlay/overlay.h"
#include "overlay/state.h"
#include "planets/state.h"
#include "stars/state.h"
#include "platform/engine/engine.h"
#include "support/scene_frame_calls.h"
#include "support/temp_workdir.h"

namespace {

// Catalogue rows shared by the fixture and the cases. Star row 40 owns the planets from row 300,
// and its fourth planet owns the moons from row 70, so planet ordinal 4 is row 303 and moon
// ordinal 2 is row 71.
constexpr int kHost = 40, kFirstRow = 300, kMoonRow = 70;

// Taking the array by reference lets N be deduced from the field itself, so each catalogue's own
// name size limits the copy. A longer text is cut and still ends in a zero.
template <size_t N>
void Put(char (&field)[N], const char* text) {
  std::snprintf(field, N, "%s", text);
}

// The fixture fills only the catalogue rows the tests name and leaves Mars selected on a fixed
// date, so a test that changes neither can expect the base name "Mars_2024-3-12_8-5-9".
class ScreenshotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::Init({plat::Renderer::Null, 640, 480, 32});
    ViewWidth = 640, ViewHeight = 480, ViewCentreX = 320, ViewCentreY = 240;
    LanguageFlag = 0;
    // The texts are built for the language set at that moment, so LanguageFlag has to be set
    // first, and each later change of it needs another call.
    BuildMessageTexts();
    SystemGalleryOn = 0;
    MenuBarShown = 0;
    CameraMode = 2;
    // The fields run from seconds up to year. File names drop the fraction and pad nothing: 9.7
    // seconds becomes 9, and 08:05 becomes 8-5.
    SimCalendar = {9.7, 5, 8, 12, 3, 2024};  // 2024-03-12 08:05:09.7
    Put(StarCatalog.name[kHost], "Sol");
    Put(StarCatalog.name[5], "Sirius");
    // Planets and moons are named through the entered system. With -1 here the same Mars selection
    // gives an empty name.
    EnteredSystemStar = kHost;
    StarCatalog.firstPlanet[kHost] = kFirstRow;
    StarCatalog.planetCount[kHost] = 4;
    Put(PlanetCatalog.name[kFirstRow + 3], "Mars");
    PlanetCatalog.firstMoon[kFirstRow + 3] = kMoonRow;
    PlanetCatalog.moonCount[kFirstRow + 3] = 2;
    Put(MoonCatalog.name[kMoonRow + 1], "Deimos");
    Put(NebulaCatalog.name[3], "Orion Nebula");
    Put(ClusterCatalog.name[200], "Pleiades");
    Put(GalaxyCatalog.name[5], "Andromeda");
    Mars();
  }
  void TearDown() override {
    // One test puts recording calls in this global table. Restoring the real ones here keeps them
    // from reaching the next test, even when an assertion ended that test early.
    SceneFrameCalls = RealSceneFrameServices();
    plat::Shutdown();
  }
  // The index comes to 100000 + 40 + 303 = 100343, with host 40, planet ordinal 4 and no moon. The
  // cases below reach Mars with index 0 as well, so the name follows from host and ordinal.
  static void Mars() { SelectedObject = {100000 + kHost + kFirstRow + 3, kTargetPlanet, kHost, 4, 0}; }
  static std::string Status() { return StatusMessage.text; }

  // A member of the fixture exists before SetUp runs and is destroyed after TearDown, so the
  // folder outlasts the engine.
  testing_support::TempWorkdir dir_;
};

}  // namespace

TEST_F(ScreenshotTest, TheObjectIsNamedFromItsOwnTableByTheCamerasKind) {
  struct Case {
    const char* what;
    // In order: index, kind, host star, planet ordinal and moon ordinal. Ordinals count from 1,
    // which is why 0 and one past the count are both tried.
    TargetState target;
    int cameraMode, savedKind;
    const char* name;
  } cases[] = {
      {"star", {5, kTargetStar, 0, 0, 0}, 2, 0, "Sirius"},
      {"galactic centre", {9132, kTargetStar, 0, 0, 0}, 2, 0, "Saggitarius A"},
      {"planet", {0, kTargetPlanet, kHost, 4, 0}, 2, 0, "Mars"},
      {"moon", {0, kTargetMoon, kHost, 4, 2}, 2, 0, "Deimos"},
      {"nebula", {3, kTargetNebula, 0, 0, 0}, 2, 0, "Orion Nebula"},
      {"cluster", {200, kTargetCluster, 0, 0, 0}, 2, 0, "Pleiades"},
      {"galaxy", {5, kTargetGalaxy, 0, 0, 0}, 2, 0, "Andromeda"},
      {"other kind", {5, 9, 0, 0, 0}, 2, 0, ""},
      // The free camera names by the saved kind, the object is still SelectedObject.
      {"free camera, saved star", {5, kTargetGalaxy, 0, 0, 0}, 0, kTargetStar, "Sirius"},
      // A saved kind that disagrees with the selection finds nothing in its table.
      {"free camera, galaxy row 5000", {5000, kTargetStar, 0, 0, 0}, 0, kTargetGalaxy, ""},
      {"star outside the table", {9133, kTargetStar, 0, 0, 0}, 2, 0, ""},
      {"planet ordinal 0", {0, kTargetPlanet, kHost, 0, 0}, 2, 0, ""},
      {"planet past the system", {0, kTargetPlanet, kHost, 5, 0}, 2, 0, ""},
      {"moon past the planet's", {0, kTargetMoon, kHost, 4, 3}, 2, 0, ""},
      {"nebula 31", {31, kTargetNebula, 0, 0, 0}, 2, 0, ""},
      {"cluster -1", {-1, kTargetCluster, 0, 0, 0}, 2, 0, ""},
  };
  for (const Case& c : cases) {
    SelectedObject = c.target;
    CameraMode = c.cameraMode;
    // The saved kind decides only when the camera mode is 0; in the mode 2 cases it stays 0 and
    // the selection's own kind is used.
    SavedSelectedObject.kind = c.savedKind;
    EXPECT_EQ(ScreenshotObjectName(), c.name) << c.what;
  }
  EnteredSystemStar = -1;
  SelectedObject = {0, kTargetPlanet, kHost, 4, 0};
  CameraMode = 2;
  EXPECT_EQ(ScreenshotObjectName(), "") << "no system entered";
}

TEST_F(ScreenshotTest, MarsOnADateGivesItsNameThenTheCounterAndAWholeBitmapOfTheView) {
  SaveScreenshot();
  EXPECT_EQ(Status(), "Image saved: Screenshots\\Mars_2024-3-12_8-5-9.bmp");
  ASSERT_TRUE(dir_.Exists("Screenshots/Mars_2024-3-12_8-5-9.bmp"));
  // The simulated date has not moved, so the base name is taken already. The counter starts at _1
  // for the second picture and goes on to _2 for the third, leaving the earlier files in place.
  SaveScreenshot();
  EXPECT_EQ(Status(), "Image saved: Screenshots\\Mars_2024-3-12_8-5-9_1.bmp");
  EXPECT_TRUE(dir_.Exists("Screenshots/Mars_2024-3-12_8-5-9_1.bmp"));
  SaveScreenshot();
  EXPECT_TRUE(dir_.Exists("Screenshots/Mars_2024-3-12_8-5-9_2.bmp"));
  EXPECT_EQ(eng::ImageExists(ScreenshotImage), 0) << "the grab's image is deleted";
  EXPECT_EQ(CommandRequest(kMenuTakePicture), 0);

  // A 24-bit bitmap of exactly the view: 640 x 480, rows of 1920 bytes with no padding.
  std::string bmp = dir_.Read("Screenshots/Mars_2024-3-12_8-5-9.bmp");
  // A bitmap's file header takes 14 bytes and its info header 40. Stopping here when there are
  // fewer keeps the fixed offsets below inside the string.
  ASSERT_GE(bmp.size(), 54u);
  // Each byte passes through uint8_t first, since a plain char may be signed and a value from 0x80
  // up would then spread ones over the higher bits.
  auto le32 = [&](size_t at) {
    return uint32_t(uint8_t(bmp[at])) | uint32_t(uint8_t(bmp[at + 1])) << 8 | uint32_t(uint8_t(bmp[at + 2])) << 16 |
           uint32_t(uint8_t(bmp[at + 3])) << 24;
  };
  EXPECT_EQ(bmp.substr(0, 2), "BM");
  EXPECT_EQ(le32(18), 640u);
  EXPECT_EQ(le32(22), 480u);
  EXPECT_EQ(uint8_t(bmp[28]), 24);
  // The dword at 10 is where the pixels start. A row of 640 * 3 = 1920 bytes is already a multiple
  // of 4, so exactly 921600 bytes follow.
  EXPECT_EQ(bmp.size(), size_t(le32(10)) + 640 * 480 * 3);
}

TEST_F(ScreenshotTest, GalleryAndLanguageSuffixesAndTheGalacticCentre) {
  SystemGalleryOn = 1;
  EXPECT_EQ(ScreenshotBaseName(), "Mars_System gallery_2024-3-12_8-5-9");
  LanguageFlag = 1;
  BuildMessageTexts();
  EXPECT_EQ(ScreenshotBaseName(), "Mars_Galeria de sistema_2024-3-12_8-5-9");
  SaveScreenshot();
  EXPECT_EQ(Status(), "Imagen guardada: Screenshots\\Mars_Galeria de sistema_2024-3-12_8-5-9.bmp");
  SystemGalleryOn = 0;
  SelectedObject = {9132, kTargetStar, 0, 0, 0};
  SimCalendar = {0, 0, 0, 1, 1, 2200};
  EXPECT_EQ(ScreenshotBaseName(), "Saggitarius A_2200-1-1_0-0-0");
}

TEST_F(ScreenshotTest, AFailedSaveSaysSoAndNamesStayInsideTheFolder) {
  // Screenshots/ a plain file: nothing is written and the failure names the file.
  dir_.Write("Screenshots", "not a folder");
  SaveScreenshot();
  EXPECT_EQ(Status(), "Could not save the image: Screenshots\\Mars_2024-3-12_8-5-9.bmp");
  EXPECT_EQ(dir_.Read("Screenshots"), "not a folder");
  LanguageFlag = 1;
  BuildMessageTexts();
  // The second failure is checked by its opening words only: rfind with position 0 can match
  // nowhere but at the start.
  SaveScreenshot();
  EXPECT_EQ(Status().rfind("No se pudo guardar la imagen: ", 0), 0u) << Status();
  LanguageFlag = 0;
  BuildMessageTexts();
  // The plain file has to go before the loop, or no folder of that name could be made and each
  // save would fail again.
  std::filesystem::remove(dir_.path() + "/Screenshots");

  // What a file name cannot hold becomes "_", leading dots go: each picture lies in the folder.
  struct Case {
    const char* name;
    // The underscore before the date is always there. "../x" loses its dots and turns the slash
    // into "_", giving "_x"; "*?:" gives three underscores plus the separator; "..." leaves
    // nothing but the separator.
    const char* file;
  } cases[] = {{"../x", "_x_2024-3-12_8-5-9.bmp"},
               {"a/b\\c", "a_b_c_2024-3-12_8-5-9.bmp"},
               {"*?:", "____2024-3-12_8-5-9.bmp"},
               {"\"<>|\x01\x7F", "_______2024-3-12_8-5-9.bmp"},
               {"...", "_2024-3-12_8-5-9.bmp"}};
  for (const Case& c : cases) {
    Put(StarCatalog.name[5], c.name);
    SelectedObject = {5, kTargetStar, 0, 0, 0};
    SaveScreenshot();
    EXPECT_TRUE(dir_.Exists(std::string("Screenshots/") + c.file)) << c.name << ": " << Status();
    EXPECT_EQ(Status().rfind("Image saved: Screenshots\\", 0), 0u) << Status();
  }
  // Counts regular files whose direct parent is not Screenshots, so a picture in a subfolder of it
  // would count too.
  int outside = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir_.path()))
    if (entry.is_regular_file() && entry.path().parent_path().filename() != "Screenshots") ++outside;
  EXPECT_EQ(outside, 0);
}

TEST_F(ScreenshotTest, TheMenuBarIsHiddenForThePictureWithTheButtonsAndComesBack) {
  LoadMainMenu();
  ShowMenuBar();
  ASSERT_EQ(MenuBarShown, 1);
  // Any value but 0 would do: it makes the change to 0 during the save visible.
  GuiSpriteAlpha = 96;
  SceneFrameCalls = testing_support::RecordingSceneFrameServices();
  // The log is emptied and the present counter noted just before the save, so what is found
  // afterwards comes from the save alone.
  testing_support::SceneFrameLog.clear();
  int64_t presents = plat::FastSyncCalls();
  SaveScreenshot();
  EXPECT_EQ(GuiSpriteAlpha, 0) << "the buttons vanish for the picture";
  EXPECT_EQ(plat::FastSyncCalls() - presents, 2) << "the frame, then its overlays again";
  EXPECT_FALSE(testing_support::SceneFrameLog.empty()) << "the overlays were drawn again";
  EXPECT_EQ(MenuBarShown, 1) << "the bar is back";
  EXPECT_TRUE(dir_.Exists("Screenshots/Mars_2024-3-12_8-5-9.bmp"));
  // Without the bar one present shows what the frame drew.
  HideMenuBar();
  presents = plat::FastSyncCalls();
  SaveScreenshot();
  EXPECT_EQ(plat::FastSyncCalls() - presents, 1);
  EXPECT_EQ(MenuBarShown, 0);
}
