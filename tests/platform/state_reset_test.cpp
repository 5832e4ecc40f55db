// The platform layer's reset: every registry emptied (cameras and lights back to their
// defaults), the module state and the OS layer's hooks, records, menu and key table as at
// start, and the layer usable again afterwards.
#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/engine/state_reset.h"
#include "platform/os/hooks.h"
#include "platform/os/keyboard.h"
#include "platform/os/messagebox.h"
#include "platform/os/window.h"
#include "platform/os/winproc.h"
#include "support/temp_workdir.h"

namespace {

intptr_t IgnoringProc(uint32_t, uintptr_t, intptr_t) { return 0; }

}  // namespace

TEST(PlatformResetTest, EveryRegistryAndSettingGoesBackToTheStart) {
  testing_support::TempWorkdir dir;
  ASSERT_TRUE(plat::Init({plat::Renderer::Null}));
  eng::MakeObjectBox(5, 1, 1, 1);
  ASSERT_TRUE(eng::MakeMemblock(9, 12 + 4));
  eng::WriteMemblockDword(9, 0, 1);
  eng::WriteMemblockDword(9, 4, 1);
  eng::WriteMemblockDword(9, 8, 32);
  ASSERT_TRUE(eng::MakeImageFromMemblock(3, 9));
  eng::Sprite(2, 10, 10, 3);
  plat::test::MakeBareSound(4);
  plat::test::MakeBareMusic(4);
  eng::MakeCamera(6);
  eng::MakeLight(7);
  eng::MakeVector3(8);
  eng::MakeMatrix4(8);
  eng::OpenToWrite(1, "file.bin");
  eng::SetSyncRate(25);
  plat::SetError(7008);
  plat::hooks::memoryMb = [] { return 1; };
  win::MessageBox("Title", "Text");
  win::SetMenu(nullptr, reinterpret_cast<win::HMENU>(1));
  win::SetWindowProc(&IgnoringProc);
  win::PostCommand(40001);
  win::KeyStateTable()[65] = 0x80;
  eng::RequestQuit();

  plat::ResetPlatformState();

  EXPECT_FALSE(plat::Initialised());
  EXPECT_EQ(eng::ObjectExists(5), 0);
  EXPECT_EQ(eng::MemblockExists(9), 0);
  EXPECT_EQ(eng::ImageExists(3), 0);
  EXPECT_EQ(eng::SpriteExists(2), 0);
  EXPECT_EQ(eng::SoundExists(4), 0);
  EXPECT_EQ(eng::MusicExists(4), 0);
  EXPECT_EQ(eng::CameraExists(6), 0);
  EXPECT_EQ(eng::CameraExists(0), 1) << "camera 0 is always there";
  EXPECT_EQ(eng::LightExists(7), 0);
  EXPECT_EQ(eng::LightExists(0), 1) << "light 0 is always there";
  EXPECT_EQ(eng::VectorExists(8), 0);
  EXPECT_EQ(eng::MatrixExists(8), 0);
  EXPECT_EQ(eng::FileOpen(1), 0);
  EXPECT_EQ(plat::SyncRate(), 60);
  EXPECT_EQ(eng::ErrorNumber(), 0);
  EXPECT_FALSE(plat::hooks::memoryMb);
  EXPECT_TRUE(plat::test::MessageBoxes().empty());
  EXPECT_EQ(win::AttachedMenu(), nullptr);
  EXPECT_EQ(plat::TopInset(), 0);
  EXPECT_EQ(win::CurrentWindowProc(), &win::DefaultWindowProc);
  EXPECT_EQ(win::KeyStateTable()[65], 0);
  EXPECT_TRUE(eng::Running());

  // The layer starts again from there, and the posted command went with the reset.
  ASSERT_TRUE(plat::Init({plat::Renderer::Null}));
  int commands = 0;
  static int* seen;
  seen = &commands;
  win::SetWindowProc([](uint32_t m, uintptr_t, intptr_t) -> intptr_t {
    if (m == win::WM_COMMAND) ++*seen;
    return 0;
  });
  plat::PumpEvents();
  EXPECT_EQ(commands, 0);
  eng::MakeObjectBox(5, 1, 1, 1);
  EXPECT_EQ(eng::ObjectExists(5), 1);
}
