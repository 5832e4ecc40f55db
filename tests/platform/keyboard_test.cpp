// The Windows key-state table: virtual-key codes from SDL keys and buttons, the held bit and
// the toggle bit.
#include <gtest/gtest.h>
#include <SDL2/SDL_keycode.h>
#include <SDL2/SDL_scancode.h>

#include "platform/engine/engine.h"
#include "platform/os/keyboard.h"

using plat::test::ScriptEvent;

namespace {

// Wrapping the 256 bytes in a struct lets a whole table be returned by value, so a test can keep
// one snapshot while it takes the next.
struct KeyTable {
  uint8_t b[256];
};

// Each call pumps first, and the pump takes one scripted batch, so the number of State calls
// decides how far a script has run. If the read is refused, the expectation fails and the table
// comes back all zero.
KeyTable State() {
  plat::PumpEvents();
  KeyTable t{};
  EXPECT_TRUE(win::GetKeyboardState(t.b));
  return t;
}

}  // namespace

// Letters and digits follow the layout's keycode; every other key is known by position.
TEST(KeyboardStateTest, KeysMapToTheirVirtualKeyCodes) {
  // Keycode 0 stands for no layout information, and the letter then comes from the scancode. A
  // keycode that is neither a letter nor a digit, such as & or 0xF1, also leaves the choice to the
  // position. Modifiers are left out because one press of them sets more than one code.
  struct Case {
    const char* name;
    int scancode, keycode, vk;
  } cases[] = {
      {"A without a layout", SDL_SCANCODE_A, 0, 'A'},
      {"A in the US layout", SDL_SCANCODE_A, SDLK_a, 'A'},
      {"the A key of an AZERTY layout", SDL_SCANCODE_Q, SDLK_a, 'A'},
      {"M on the semicolon key (AZERTY)", SDL_SCANCODE_SEMICOLON, SDLK_m, 'M'},
      {"the top-row 1 whose character is &", SDL_SCANCODE_1, SDLK_AMPERSAND, '1'},
      {"0", SDL_SCANCODE_0, SDLK_0, '0'},
      {"semicolon by position", SDL_SCANCODE_SEMICOLON, SDLK_SEMICOLON, 0xBA},
      {"n tilde key by position", SDL_SCANCODE_SEMICOLON, 0xF1, 0xBA},
      {"minus", SDL_SCANCODE_MINUS, SDLK_MINUS, 0xBD},
      {"grave", SDL_SCANCODE_GRAVE, SDLK_BACKQUOTE, 0xC0},
      {"right bracket", SDL_SCANCODE_RIGHTBRACKET, SDLK_RIGHTBRACKET, 0xDD},
      {"apostrophe", SDL_SCANCODE_APOSTROPHE, SDLK_QUOTE, 0xDE},
      {"escape", SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, 0x1B},
      {"return", SDL_SCANCODE_RETURN, SDLK_RETURN, 0x0D},
      {"space", SDL_SCANCODE_SPACE, SDLK_SPACE, 0x20},
      {"page up", SDL_SCANCODE_PAGEUP, SDLK_PAGEUP, 0x21},
      {"down", SDL_SCANCODE_DOWN, SDLK_DOWN, 0x28},
      {"delete", SDL_SCANCODE_DELETE, SDLK_DELETE, 0x2E},
      {"keypad multiply", SDL_SCANCODE_KP_MULTIPLY, SDLK_KP_MULTIPLY, 0x6A},
      {"keypad plus", SDL_SCANCODE_KP_PLUS, SDLK_KP_PLUS, 0x6B},
      {"keypad minus", SDL_SCANCODE_KP_MINUS, SDLK_KP_MINUS, 0x6D},
      {"F1", SDL_SCANCODE_F1, SDLK_F1, 0x70},
      {"F12", SDL_SCANCODE_F12, SDLK_F12, 0x7B},
  };
  // One Init serves all the cases, so key state carries over from case to case. Each case must
  // release its key, or the next one would count two codes held.
  plat::Init({plat::Renderer::Null});
  for (const Case& c : cases) {
    plat::test::ScriptInput({{{ScriptEvent::KeyDown, c.scancode, c.keycode}}});
    KeyTable down = State();
    EXPECT_EQ(down.b[c.vk] & 0x80, 0x80) << c.name;
    int held = 0;
    for (int vk = 0; vk < 256; ++vk) held += (down.b[vk] & 0x80) != 0;
    EXPECT_EQ(held, 1) << c.name << ": one code only";
    plat::test::ScriptInput({{{ScriptEvent::KeyUp, c.scancode, c.keycode}}});
    // Only the held bit is checked, since the toggle bit outlives the release: after its first
    // press 'A' reads 0x01, not 0.
    EXPECT_EQ(State().b[c.vk] & 0x80, 0) << c.name;
  }
}

// A key is released under the code it was pressed as, even when the layout changed between.
TEST(KeyboardStateTest, ReleaseUsesTheCodeOfThePress) {
  plat::Init({plat::Renderer::Null});
  // Both events carry the same scancode but different keycodes. If the release were looked up by
  // its own keycode, 'Q' would be let go and 'A' would stay held.
  plat::test::ScriptInput({{{ScriptEvent::KeyDown, SDL_SCANCODE_Q, SDLK_a}}, {{ScriptEvent::KeyUp, SDL_SCANCODE_Q, SDLK_q}}});
  EXPECT_EQ(State().b['A'] & 0x80, 0x80);
  KeyTable up = State();
  EXPECT_EQ(up.b['A'] & 0x80, 0);
  // The whole byte is compared here: 'Q' was never pressed, so its toggle bit must be clear as
  // well.
  EXPECT_EQ(up.b['Q'], 0);
}

// The low bit flips at each press as Windows keeps it; a repeat of a held key is no press.
TEST(KeyboardStateTest, ToggleBitFlipsAtEachPress) {
  plat::Init({plat::Renderer::Null});
  // Caps Lock is code 0x14. Its byte goes 0x00, 0x81 (held and toggled), 0x81 on the repeat, 0x01
  // on release, then 0x80 when the second press flips the toggle back.
  plat::test::ScriptInput({{{ScriptEvent::KeyDown, SDL_SCANCODE_CAPSLOCK}},
                           {{ScriptEvent::KeyDown, SDL_SCANCODE_CAPSLOCK}},
                           {{ScriptEvent::KeyUp, SDL_SCANCODE_CAPSLOCK}},
                           {{ScriptEvent::KeyDown, SDL_SCANCODE_CAPSLOCK}, {ScriptEvent::KeyUp, SDL_SCANCODE_CAPSLOCK}}});
  EXPECT_EQ(State().b[0x14], 0x81);
  EXPECT_EQ(State().b[0x14], 0x81) << "a repeat";
  EXPECT_EQ(State().b[0x14], 0x01) << "released, still toggled";
  // A tap between two reads is seen down once, then up.
  EXPECT_EQ(State().b[0x14], 0x80) << "pressed and released again";
  // The script has no batch left for this fifth read, so the tap's held bit drops without any new
  // event.
  EXPECT_EQ(State().b[0x14], 0x00);
}

// Each side has its own code, 0xA0 for left Shift and 0xA1 for right, and 0x10 stands for either.
// The generic code may only clear when both sides are up.
TEST(KeyboardStateTest, ModifiersAreHeldWhileEitherSideIs) {
  plat::Init({plat::Renderer::Null});
  plat::test::ScriptInput({{{ScriptEvent::KeyDown, SDL_SCANCODE_LSHIFT}},
                           {{ScriptEvent::KeyDown, SDL_SCANCODE_RSHIFT}},
                           {{ScriptEvent::KeyUp, SDL_SCANCODE_LSHIFT}},
                           {{ScriptEvent::KeyUp, SDL_SCANCODE_RSHIFT}}});
  KeyTable t = State();
  EXPECT_EQ(t.b[0xA0] & 0x80, 0x80);
  EXPECT_EQ(t.b[0x10] & 0x80, 0x80);
  t = State();
  EXPECT_EQ(t.b[0xA1] & 0x80, 0x80);
  t = State();
  EXPECT_EQ(t.b[0xA0] & 0x80, 0);
  EXPECT_EQ(t.b[0x10] & 0x80, 0x80) << "Right Shift still holds Shift";
  t = State();
  EXPECT_EQ(t.b[0x10] & 0x80, 0);
}

// One Right Alt event must hold four codes: 0xA5 and 0x12 for right and generic Alt, 0xA2 and 0x11
// for left and generic Control. Right Control, 0xA3, stays up.
TEST(KeyboardStateTest, AltGrIsRightAltWithLeftControl) {
  plat::Init({plat::Renderer::Null});
  plat::test::ScriptInput({{{ScriptEvent::KeyDown, SDL_SCANCODE_RALT}}, {{ScriptEvent::KeyUp, SDL_SCANCODE_RALT}}});
  KeyTable t = State();
  for (int vk : {0xA5, 0x12, 0xA2, 0x11}) EXPECT_EQ(t.b[vk] & 0x80, 0x80) << vk;
  EXPECT_EQ(t.b[0xA3] & 0x80, 0);
  t = State();
  for (int vk : {0xA5, 0x12, 0xA2, 0x11}) EXPECT_EQ(t.b[vk] & 0x80, 0) << vk;
}

TEST(KeyboardStateTest, AltGrLeavesARealLeftControlHeld) {
  plat::Init({plat::Renderer::Null});
  plat::test::ScriptInput({{{ScriptEvent::KeyDown, SDL_SCANCODE_LCTRL}, {ScriptEvent::KeyDown, SDL_SCANCODE_RALT}},
                           {{ScriptEvent::KeyUp, SDL_SCANCODE_RALT}}});
  // The result is dropped, but the call is needed: it takes the batch with both presses, so the
  // next read sees the release of Right Alt alone.
  State();
  KeyTable t = State();
  EXPECT_EQ(t.b[0xA2] & 0x80, 0x80);
  EXPECT_EQ(t.b[0x11] & 0x80, 0x80);
}

// The script numbers buttons as SDL does, with 2 the middle and 3 the right. Windows has right as
// 0x02 and middle as 0x04, so the two are swapped on the way.
TEST(KeyboardStateTest, MouseButtonsAreCodesOneTwoAndFour) {
  plat::Init({plat::Renderer::Null});
  plat::test::ScriptInput({{{ScriptEvent::MouseDown, 1}, {ScriptEvent::MouseDown, 3}, {ScriptEvent::MouseDown, 2}},
                           {{ScriptEvent::MouseUp, 3}}});
  KeyTable t = State();
  EXPECT_EQ(t.b[0x01] & 0x80, 0x80);
  EXPECT_EQ(t.b[0x02] & 0x80, 0x80);
  EXPECT_EQ(t.b[0x04] & 0x80, 0x80);
  t = State();
  EXPECT_EQ(t.b[0x02], 0x01) << "released right button, toggled once";
  EXPECT_EQ(t.b[0x01] & 0x80, 0x80);
}

TEST(KeyboardStateTest, NoBufferIsRefused) { EXPECT_FALSE(win::GetKeyboardState(nullptr)); }
