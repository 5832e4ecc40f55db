// Scripted input drives the callers' wait loops to their end.
#include <gtest/gtest.h>
#include <SDL2/SDL_scancode.h>

#include "platform/engine/engine.h"
#include "platform/os/winproc.h"

using plat::test::ScriptEvent;

TEST(InputTest, WaitForReleaseLoopEndsWhenTheButtonIsReleased) {
  plat::Init({plat::Renderer::Null});
  plat::test::ScriptInput({{{ScriptEvent::MouseDown, 1}}, {}, {}, {{ScriptEvent::MouseUp, 1}}});
  EXPECT_EQ(eng::MouseClick(), 1);
  int polls = 0;
  while (eng::MouseClick() == 1) ++polls;
  EXPECT_EQ(polls, 2);
  EXPECT_EQ(eng::MouseClick(), 0);
}

TEST(InputTest, ScanCodeIsTheLowestHeldDirectInputCode) {
  plat::Init({plat::Renderer::Null});
  plat::test::ScriptInput({{{ScriptEvent::KeyDown, SDL_SCANCODE_UP}, {ScriptEvent::KeyDown, SDL_SCANCODE_ESCAPE}}});
  EXPECT_EQ(eng::ScanCode(), 0x01);
  EXPECT_EQ(eng::UpKey(), 1);
  EXPECT_EQ(eng::EscapeKey(), 1);
  plat::test::ScriptInput({{{ScriptEvent::KeyUp, SDL_SCANCODE_ESCAPE}}});
  EXPECT_EQ(eng::ScanCode(), 0xC8);
}

TEST(InputTest, MouseMovesAreReadPerAxisAndTheWheelNotchIsSixty) {
  plat::Init({plat::Renderer::Null});
  plat::test::ScriptInput({{{ScriptEvent::MouseMove, 10, 20}, {ScriptEvent::Wheel, 1}}});
  EXPECT_EQ(eng::MouseMoveX(), 10);
  EXPECT_EQ(eng::MouseMoveX(), 0);
  EXPECT_EQ(eng::MouseMoveY(), 20);
  EXPECT_EQ(eng::MouseZ(), 60);
  EXPECT_EQ(eng::MouseMoveZ(), 60);
  EXPECT_EQ(eng::MouseX(), 10);
}

TEST(InputTest, TypedTextIsTheLastCharacterInWindows1252) {
  plat::Init({plat::Renderer::Null});
  plat::test::ScriptInput({{{ScriptEvent::Text, 0, 0, "a\xC3\xB1"}}});  // "añ" in UTF-8
  EXPECT_EQ(eng::InkeyString(), "\xF1");
  eng::ClearEntryBuffer();
  EXPECT_EQ(eng::InkeyString(), "");
}

// A key or button pressed and released between two reads is seen down by the next read of
// each kind, and up from the read after it; one kind seeing it hides it from no other.
TEST(InputTest, ATapIsSeenDownOnceByEachWayOfReading) {
  plat::Init({plat::Renderer::Null});
  plat::test::ScriptInput({{{ScriptEvent::KeyDown, SDL_SCANCODE_ESCAPE}, {ScriptEvent::KeyUp, SDL_SCANCODE_ESCAPE},
                            {ScriptEvent::MouseDown, 1}, {ScriptEvent::MouseUp, 1}},
                           {}, {}, {}, {}});
  EXPECT_EQ(eng::ScanCode(), 0x01);
  EXPECT_EQ(eng::EscapeKey(), 1) << "the scan code read did not take it";
  EXPECT_EQ(eng::MouseClick(), 1);
  EXPECT_EQ(eng::EscapeKey(), 0);
  EXPECT_EQ(eng::ScanCode(), 0);
  EXPECT_EQ(eng::MouseClick(), 0);
  // A held key is unchanged: down while held, up once let go.
  plat::test::ScriptInput({{{ScriptEvent::KeyDown, SDL_SCANCODE_UP}}, {}, {{ScriptEvent::KeyUp, SDL_SCANCODE_UP}}, {}});
  EXPECT_EQ(eng::UpKey(), 1);
  EXPECT_EQ(eng::UpKey(), 1);
  EXPECT_EQ(eng::UpKey(), 0);
  EXPECT_EQ(eng::UpKey(), 0);
}

TEST(InputTest, AnUnreadTapLastsOneWholeFrameAtMost) {
  plat::Init({plat::Renderer::Null});
  plat::test::ScriptInput({{{ScriptEvent::KeyDown, SDL_SCANCODE_RETURN}, {ScriptEvent::KeyUp, SDL_SCANCODE_RETURN}}});
  plat::PumpEvents();
  plat::EndFrameInput();  // the frame of the tap
  plat::EndFrameInput();  // one whole frame more
  EXPECT_EQ(eng::ReturnKey(), 0);
}

namespace {
int g_closes = 0;
intptr_t CountingProc(uint32_t message, uintptr_t w, intptr_t l) {
  if (message == win::WM_CLOSE) ++g_closes;
  return win::DefaultWindowProc(message, w, l);
}
}  // namespace

TEST(WindowProcTest, CloseReachesTheProcedureAndEndsTheRun) {
  plat::Init({plat::Renderer::Null});
  g_closes = 0;
  win::SetWindowProc(&CountingProc);
  plat::test::ScriptInput({{{ScriptEvent::Close}}});
  plat::PumpEvents();
  EXPECT_EQ(g_closes, 1);
  EXPECT_FALSE(eng::Running());
}

TEST(WindowProcTest, PostedCommandsArriveAtTheNextPump) {
  plat::Init({plat::Renderer::Null});
  static int lastCommand;
  lastCommand = 0;
  win::SetWindowProc([](uint32_t m, uintptr_t w, intptr_t) -> intptr_t {
    if (m == win::WM_COMMAND) lastCommand = int(w & 0xFFFF);
    return 0;
  });
  win::PostCommand(40101);
  EXPECT_EQ(lastCommand, 0);
  plat::PumpEvents();
  EXPECT_EQ(lastCommand, 40101);
}

// A character typed while a frame is presented and paced is not lost: it waits for the next
// frame's read, and goes with the Sync after that read.
TEST(InputTest, TextTypedDuringTheFramesPresentWaitsForTheNextFrame) {
  plat::Init({plat::Renderer::Null});
  plat::test::ScriptInput({{{ScriptEvent::Text, 0, 0, "f"}}});
  eng::Sync();  // its pump takes the character
  EXPECT_EQ(eng::InkeyString(), "f");
  EXPECT_EQ(eng::InkeyString(), "f") << "the same frame reads it as often as it likes";
  eng::Sync();
  EXPECT_EQ(eng::InkeyString(), "");
}
