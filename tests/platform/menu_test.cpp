// The menu model behind the Win32 menu calls, and the menu bar's keys and mouse on it.
#include <gtest/gtest.h>
#include <SDL2/SDL.h>

#include <vector>

#include "platform/engine/engine.h"
#include "platform/os/hooks.h"
#include "platform/os/menu.h"
#include "platform/os/menu_bar.h"
#include "platform/os/window.h"
#include "platform/os/winproc.h"

using plat::test::ScriptEvent;
using Row = win::MenuTemplateRow;

namespace {

const Row kRows[] = {
    {1, Row::kPopup, 0, "&File"},
    {2, Row::kItem, 101, "&Open\tCtrl+O"},
    {2, Row::kSeparator, 0, ""},
    {2, Row::kPopup, 0, "&Recent"},
    {3, Row::kItem, 111, "&One"},
    {3, Row::kItem, 112, "&Two"},
    {2, Row::kItem, 102, "E&xit"},
    {1, Row::kPopup, 0, "&Edit"},
    {2, Row::kItem, 201, "&Undo"},
    {2, Row::kItem, 202, "&Cut"},
    {2, Row::kSeparator, 0, ""},
    {2, Row::kItem, 203, "C&opy"},
};

win::HMENU Load() { return win::LoadMenuA(kRows, int(std::size(kRows))); }

std::vector<int> g_commands;
intptr_t RecordCommands(uint32_t message, uintptr_t wParam, intptr_t) {
  if (message == win::WM_COMMAND) g_commands.push_back(int(wParam & 0xFFFF));
  return 0;
}

SDL_Event Key(bool down, SDL_Scancode code, SDL_Keycode sym = 0) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.scancode = code;
  e.key.keysym.sym = sym;
  return e;
}
SDL_Event Mouse(uint32_t type, int x, int y) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x;
    e.motion.y = y;
  } else {
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
  }
  return e;
}
bool Press(SDL_Scancode code) {
  bool taken = win::MenuBarTakesEvent(Key(true, code));
  EXPECT_FALSE(win::MenuBarTakesEvent(Key(false, code))) << "releases always pass";
  return taken;
}
bool Click(int x, int y) {
  bool taken = win::MenuBarTakesEvent(Mouse(SDL_MOUSEBUTTONDOWN, x, y));
  EXPECT_FALSE(win::MenuBarTakesEvent(Mouse(SDL_MOUSEBUTTONUP, x, y))) << "releases always pass";
  return taken;
}
int CentreX(const win::MenuBarBox& b) { return (b.left + b.right) / 2; }
int CentreY(const win::MenuBarBox& b) { return (b.top + b.bottom) / 2; }

class MenuBarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::Init({plat::Renderer::Null});
    win::SetWindowProc(&RecordCommands);
    g_commands.clear();
    menu_ = Load();
    ASSERT_NE(menu_, nullptr);
    win::EnableMenuItem(menu_, 201, win::MF_GRAYED);
    win::SetMenu(nullptr, menu_);
  }
  void TearDown() override {
    win::ResetMenus();
    plat::Shutdown();
  }
  static std::vector<int> Delivered() {
    win::DeliverPostedCommands();
    return g_commands;
  }
  win::HMENU menu_ = nullptr;
};

}  // namespace

TEST(MenuModelTest, LoadsTheRowsAndRefusesRowsThatDoNotNest) {
  win::HMENU menu = Load();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(win::GetMenuItemCount(menu), 2);
  win::HMENU file = win::GetSubMenu(menu, 0);
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(win::GetMenuItemCount(file), 4);
  EXPECT_EQ(win::GetMenuItemID(file, 0), 101u);
  EXPECT_EQ(win::GetMenuItemID(file, 1), 0u) << "a separator";
  EXPECT_EQ(win::GetMenuItemID(file, 2), win::kMenuCallFailed) << "a popup";
  EXPECT_EQ(win::GetMenuItemID(file, 9), win::kMenuCallFailed);
  EXPECT_EQ(win::GetSubMenu(file, 0), nullptr);
  EXPECT_EQ(win::GetMenuItemCount(win::GetSubMenu(file, 2)), 2);
  EXPECT_EQ(win::GetMenuState(menu, 112, win::MF_BYCOMMAND), 0u) << "found inside the nested popup";
  win::DestroyMenu(menu);

  const Row deep[] = {{1, Row::kPopup, 0, "&A"}, {3, Row::kItem, 1, "x"}};
  EXPECT_EQ(win::LoadMenuA(deep, 2), nullptr);
  EXPECT_EQ(win::LoadMenuA(kRows, 0), nullptr);
  plat::hooks::menuLoadFails = [] { return true; };
  EXPECT_EQ(Load(), nullptr);
  plat::hooks::menuLoadFails = nullptr;
}

TEST(MenuModelTest, MarksAndGreyStatesByCommandOrPosition) {
  win::HMENU menu = Load();
  EXPECT_EQ(win::CheckMenuItem(menu, 111, win::MF_CHECKED), win::MF_UNCHECKED);
  EXPECT_EQ(win::CheckMenuItem(menu, 111, win::MF_CHECKED), win::MF_CHECKED);
  EXPECT_TRUE(win::MenuItemChecked(menu, 111));
  EXPECT_EQ(win::EnableMenuItem(menu, 202, win::MF_GRAYED), win::MF_ENABLED);
  EXPECT_TRUE(win::MenuItemGrayed(menu, 202));
  EXPECT_EQ(win::EnableMenuItem(menu, 1, win::MF_BYPOSITION | win::MF_GRAYED), win::MF_ENABLED) << "the Edit title";
  EXPECT_EQ(win::GetMenuState(menu, 1, win::MF_BYPOSITION), win::MF_GRAYED | win::MF_POPUP);
  // Ids without an item change nothing.
  uint64_t revision = win::MenuRevision();
  for (unsigned id : {40061u, 40120u, 40132u}) {
    EXPECT_EQ(win::CheckMenuItem(menu, id, win::MF_CHECKED), win::kMenuCallFailed);
    EXPECT_EQ(win::EnableMenuItem(menu, id, win::MF_GRAYED), win::kMenuCallFailed);
    EXPECT_FALSE(win::ModifyMenuA(menu, id, win::MF_BYCOMMAND, id, "x"));
  }
  EXPECT_EQ(win::EnableMenuItem(nullptr, 202, win::MF_GRAYED), win::kMenuCallFailed);
  EXPECT_EQ(win::MenuRevision(), revision);
  win::DestroyMenu(menu);
}

// A new text changes the text alone: the popup keeps its menu, every item its mark and grey.
TEST(MenuModelTest, NewTextsKeepMarksGreyStatesAndSubmenus) {
  win::HMENU menu = Load();
  win::HMENU file = win::GetSubMenu(menu, 0);
  win::HMENU recent = win::GetSubMenu(file, 2);
  win::CheckMenuItem(menu, 101, win::MF_CHECKED);
  win::EnableMenuItem(menu, 101, win::MF_GRAYED);
  EXPECT_TRUE(win::ModifyMenuA(menu, 101, win::MF_BYCOMMAND, 101, "&Abrir\tCtrl+O"));
  EXPECT_EQ(win::FindMenuItem(menu, 101, win::MF_BYCOMMAND)->text, "&Abrir\tCtrl+O");
  EXPECT_EQ(win::GetMenuState(menu, 101, win::MF_BYCOMMAND), win::MF_CHECKED | win::MF_GRAYED);
  EXPECT_TRUE(win::ModifyMenuA(file, 2, win::MF_BYPOSITION, win::GetMenuItemID(file, 2), "&Recientes"));
  EXPECT_EQ(win::GetSubMenu(file, 2), recent);
  EXPECT_EQ(file->items[2].text, "&Recientes");
  EXPECT_TRUE(win::ModifyMenuA(menu, 0, win::MF_BYPOSITION, win::kMenuCallFailed, "&Archivo"));
  EXPECT_EQ(win::GetSubMenu(menu, 0), file);
  EXPECT_FALSE(win::ModifyMenuA(file, 1, win::MF_BYPOSITION, 0, "not a separator's"));
  EXPECT_FALSE(win::ModifyMenuA(file, 7, win::MF_BYPOSITION, 0, "no item"));
  win::DestroyMenu(menu);
}

TEST_F(MenuBarTest, AltAndTheAccessLetterOpenTheMenuAndTheArrowsSkipSeparatorsAndGreyedItems) {
  EXPECT_FALSE(win::MenuBarTakesEvent(Key(true, SDL_SCANCODE_LALT))) << "Alt itself reaches the program";
  EXPECT_TRUE(win::MenuBarTakesEvent(Key(true, SDL_SCANCODE_E, 'e')));
  EXPECT_FALSE(win::MenuBarTakesEvent(Key(false, SDL_SCANCODE_E, 'e')));
  EXPECT_FALSE(win::MenuBarTakesEvent(Key(false, SDL_SCANCODE_LALT))) << "not alone: the menu stays";
  win::MenuBarView v = win::CurrentMenuBar();
  ASSERT_EQ(v.open.size(), 1u);
  EXPECT_EQ(v.title, 1);
  EXPECT_EQ(v.highlight[0], 1) << "Undo is greyed: Cut is the first item";
  EXPECT_TRUE(Press(SDL_SCANCODE_DOWN));
  EXPECT_EQ(win::CurrentMenuBar().highlight[0], 3) << "over the separator";
  EXPECT_TRUE(Press(SDL_SCANCODE_DOWN));
  EXPECT_EQ(win::CurrentMenuBar().highlight[0], 1) << "round, past the greyed Undo";
  EXPECT_TRUE(Press(SDL_SCANCODE_UP));
  EXPECT_EQ(win::CurrentMenuBar().highlight[0], 3);
  // Left moves to File with its first item; Down, Down reaches Recent; Right opens it.
  EXPECT_TRUE(Press(SDL_SCANCODE_LEFT));
  EXPECT_EQ(win::CurrentMenuBar().title, 0);
  EXPECT_TRUE(Press(SDL_SCANCODE_DOWN));
  EXPECT_TRUE(Press(SDL_SCANCODE_RIGHT));
  v = win::CurrentMenuBar();
  ASSERT_EQ(v.open.size(), 2u);
  EXPECT_EQ(v.highlight[1], 0);
  // Esc closes one level at a time, then gives the keyboard back.
  // Alt with a title's letter opens that menu, also from an open one.
  win::MenuBarTakesEvent(Key(true, SDL_SCANCODE_LALT));
  EXPECT_TRUE(win::MenuBarTakesEvent(Key(true, SDL_SCANCODE_E, 'e')));
  win::MenuBarTakesEvent(Key(false, SDL_SCANCODE_LALT));
  EXPECT_EQ(win::CurrentMenuBar().title, 1);
  win::MenuBarTakesEvent(Key(true, SDL_SCANCODE_LALT));
  EXPECT_TRUE(win::MenuBarTakesEvent(Key(true, SDL_SCANCODE_F, 'f')));
  win::MenuBarTakesEvent(Key(false, SDL_SCANCODE_LALT));
  EXPECT_TRUE(Press(SDL_SCANCODE_DOWN));
  EXPECT_TRUE(Press(SDL_SCANCODE_RIGHT));
  EXPECT_TRUE(Press(SDL_SCANCODE_ESCAPE));
  EXPECT_EQ(win::CurrentMenuBar().open.size(), 1u);
  EXPECT_TRUE(Press(SDL_SCANCODE_ESCAPE));
  EXPECT_EQ(win::CurrentMenuBar().open.size(), 0u);
  EXPECT_TRUE(win::MenuBarActive()) << "the title stays selected";
  EXPECT_TRUE(Press(SDL_SCANCODE_ESCAPE));
  EXPECT_FALSE(win::MenuBarActive());
  EXPECT_FALSE(Press(SDL_SCANCODE_ESCAPE)) << "an Esc of the program's own";
  EXPECT_TRUE(Delivered().empty());
}

TEST_F(MenuBarTest, EnterOrTheAccessLetterChoosesAndPostsTheCommand) {
  win::MenuBarTakesEvent(Key(true, SDL_SCANCODE_LALT));
  win::MenuBarTakesEvent(Key(true, SDL_SCANCODE_F, 'f'));
  win::MenuBarTakesEvent(Key(false, SDL_SCANCODE_LALT));
  EXPECT_TRUE(Press(SDL_SCANCODE_RETURN));
  EXPECT_FALSE(win::MenuBarActive());
  EXPECT_TRUE(g_commands.empty()) << "delivered by the next pump";
  EXPECT_EQ(Delivered(), std::vector<int>{101});
  // Left Alt alone selects the first title; Down opens it; R opens Recent, T chooses Two.
  win::MenuBarTakesEvent(Key(true, SDL_SCANCODE_LALT));
  win::MenuBarTakesEvent(Key(false, SDL_SCANCODE_LALT));
  win::MenuBarView v = win::CurrentMenuBar();
  EXPECT_TRUE(v.keyboard);
  EXPECT_EQ(v.title, 0);
  EXPECT_TRUE(v.open.empty());
  EXPECT_TRUE(win::MenuBarTakesEvent(Key(true, SDL_SCANCODE_S, 's'))) << "a key without a title is still the bar's";
  EXPECT_TRUE(Press(SDL_SCANCODE_DOWN));
  EXPECT_TRUE(win::MenuBarTakesEvent(Key(true, SDL_SCANCODE_R, 'r')));
  EXPECT_TRUE(win::MenuBarTakesEvent(Key(true, SDL_SCANCODE_T, 't')));
  EXPECT_EQ(Delivered(), (std::vector<int>{101, 112}));
  // F10 selects and closes; Right Alt is never the bar's; a greyed item cannot be chosen.
  EXPECT_TRUE(Press(SDL_SCANCODE_F10));
  EXPECT_TRUE(win::MenuBarActive());
  EXPECT_TRUE(Press(SDL_SCANCODE_F10));
  EXPECT_FALSE(win::MenuBarActive());
  win::MenuBarTakesEvent(Key(true, SDL_SCANCODE_RALT));
  EXPECT_FALSE(win::MenuBarTakesEvent(Key(true, SDL_SCANCODE_E, 'e')));
  win::MenuBarTakesEvent(Key(false, SDL_SCANCODE_RALT));
  EXPECT_FALSE(win::MenuBarActive());
  win::MenuBarTakesEvent(Key(true, SDL_SCANCODE_LALT));
  win::MenuBarTakesEvent(Key(true, SDL_SCANCODE_E, 'e'));
  win::MenuBarTakesEvent(Key(false, SDL_SCANCODE_LALT));
  EXPECT_TRUE(win::MenuBarTakesEvent(Key(true, SDL_SCANCODE_U, 'u')));
  EXPECT_TRUE(win::MenuBarActive()) << "Undo is greyed";
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  EXPECT_TRUE(win::MenuBarTakesEvent(text)) << "typed text goes to the open menu";
  EXPECT_EQ(Delivered(), (std::vector<int>{101, 112}));
}

TEST_F(MenuBarTest, TheMouseOpensTitlesHoversBetweenThemAndChoosesItems) {
  win::MenuBarView v = win::CurrentMenuBar();
  ASSERT_EQ(v.titles.size(), 2u);
  EXPECT_EQ(v.titles[0].top, 0);
  EXPECT_EQ(v.titles[0].bottom, win::kMenuBarHeight);
  EXPECT_FALSE(Click(300, 200)) << "a click in the view with no menu open is the program's";
  EXPECT_TRUE(Click(CentreX(v.titles[0]), 9));
  v = win::CurrentMenuBar();
  ASSERT_EQ(v.open.size(), 1u);
  EXPECT_EQ(v.menus[0].top, win::kMenuBarHeight);
  EXPECT_EQ(v.menus[0].left, v.titles[0].left);
  // Hovering the other title opens its menu; hovering Recent opens its submenu.
  win::MenuBarTakesEvent(Mouse(SDL_MOUSEMOTION, CentreX(v.titles[1]), 9));
  EXPECT_EQ(win::CurrentMenuBar().title, 1);
  win::MenuBarTakesEvent(Mouse(SDL_MOUSEMOTION, CentreX(v.titles[0]), 9));
  win::MenuBarBox recent = win::MenuBarItemBox(0, 2);
  win::MenuBarTakesEvent(Mouse(SDL_MOUSEMOTION, CentreX(recent), CentreY(recent)));
  ASSERT_EQ(win::CurrentMenuBar().open.size(), 2u);
  win::MenuBarBox two = win::MenuBarItemBox(1, 1);
  EXPECT_GE(two.left, recent.right - 3) << "the submenu opens on the right";
  EXPECT_TRUE(Click(CentreX(two), CentreY(two)));
  EXPECT_FALSE(win::MenuBarActive());
  EXPECT_EQ(Delivered(), std::vector<int>{112});
  // A greyed item does not choose; a click outside closes the menus and goes no further.
  EXPECT_TRUE(Click(CentreX(v.titles[1]), 9));
  win::MenuBarBox undo = win::MenuBarItemBox(0, 0);
  EXPECT_TRUE(Click(CentreX(undo), CentreY(undo)));
  EXPECT_TRUE(win::MenuBarActive());
  EXPECT_TRUE(Click(400, 300));
  EXPECT_FALSE(win::MenuBarActive());
  // A second click on the open title closes it.
  EXPECT_TRUE(Click(CentreX(v.titles[1]), 9));
  EXPECT_TRUE(Click(CentreX(v.titles[1]), 9));
  EXPECT_FALSE(win::MenuBarActive());
  EXPECT_EQ(Delivered(), std::vector<int>{112});
  // A title the pointer moved onto stays open when it is clicked; the next click closes it.
  EXPECT_TRUE(Click(CentreX(v.titles[0]), 9));
  win::MenuBarTakesEvent(Mouse(SDL_MOUSEMOTION, CentreX(v.titles[1]), 9));
  EXPECT_TRUE(Click(CentreX(v.titles[1]), 9));
  EXPECT_EQ(win::CurrentMenuBar().title, 1);
  EXPECT_EQ(win::CurrentMenuBar().open.size(), 1u);
  EXPECT_TRUE(Click(CentreX(v.titles[1]), 9));
  EXPECT_FALSE(win::MenuBarActive());
  // Detached, the bar takes nothing.
  win::SetMenu(nullptr, nullptr);
  EXPECT_FALSE(Click(CentreX(v.titles[1]), 9));
}

// Opened by the mouse, one Esc closes the menu and leaves the bar (a submenu first closes
// alone); the next Esc is the program's.
TEST_F(MenuBarTest, OneEscLeavesAMenuTheMouseOpened) {
  win::MenuBarView v = win::CurrentMenuBar();
  EXPECT_TRUE(Click(CentreX(v.titles[0]), 9));
  EXPECT_TRUE(Press(SDL_SCANCODE_ESCAPE));
  EXPECT_FALSE(win::MenuBarActive());
  EXPECT_FALSE(Press(SDL_SCANCODE_ESCAPE));
  EXPECT_TRUE(Click(CentreX(v.titles[1]), 9));
  win::MenuBarTakesEvent(Mouse(SDL_MOUSEMOTION, CentreX(v.titles[0]), 9));  // hovered onto File
  win::MenuBarBox recent = win::MenuBarItemBox(0, 2);
  win::MenuBarTakesEvent(Mouse(SDL_MOUSEMOTION, CentreX(recent), CentreY(recent)));
  ASSERT_EQ(win::CurrentMenuBar().open.size(), 2u);
  EXPECT_TRUE(Press(SDL_SCANCODE_ESCAPE));
  EXPECT_EQ(win::CurrentMenuBar().open.size(), 1u);
  EXPECT_TRUE(Press(SDL_SCANCODE_ESCAPE));
  EXPECT_FALSE(win::MenuBarActive());
  EXPECT_FALSE(Press(SDL_SCANCODE_ESCAPE));
  EXPECT_TRUE(Delivered().empty());
}

// Through the engine's pump: what the bar takes never reaches the key states, the buttons or
// the program's Esc; the release of a key pressed before the menu opened still does.
TEST_F(MenuBarTest, TheProgramNeverSeesThePressesTheBarTakes) {
  plat::test::ScriptInput({{{ScriptEvent::KeyDown, SDL_SCANCODE_LALT}, {ScriptEvent::KeyDown, SDL_SCANCODE_E}}});
  plat::PumpEvents();
  EXPECT_EQ(eng::KeyState(0x12), 0) << "E (DirectInput 0x12) was the bar's";
  EXPECT_EQ(eng::KeyState(0x38), 1) << "Left Alt is the program's too";
  plat::test::ScriptInput({{{ScriptEvent::KeyUp, SDL_SCANCODE_E}, {ScriptEvent::KeyUp, SDL_SCANCODE_LALT},
                            {ScriptEvent::KeyDown, SDL_SCANCODE_ESCAPE}}});
  plat::PumpEvents();
  EXPECT_EQ(eng::EscapeKey(), 0) << "closing a menu is not the program's Esc";
  EXPECT_TRUE(win::MenuBarActive());
  plat::test::ScriptInput({{{ScriptEvent::KeyUp, SDL_SCANCODE_ESCAPE}, {ScriptEvent::MouseMove, 300, 200},
                            {ScriptEvent::MouseDown, 1}}});
  plat::PumpEvents();
  EXPECT_FALSE(win::MenuBarActive());
  EXPECT_EQ(eng::MouseClick(), 0) << "the click that closed the bar";
  plat::test::ScriptInput({{{ScriptEvent::MouseUp, 1}, {ScriptEvent::MouseDown, 1}}});
  plat::PumpEvents();
  EXPECT_EQ(eng::MouseClick(), 1) << "with the bar closed the click is the program's";
  // The button is held when Alt + E opens a menu: its release still reaches the program.
  plat::test::ScriptInput({{{ScriptEvent::KeyDown, SDL_SCANCODE_LALT}, {ScriptEvent::KeyDown, SDL_SCANCODE_E},
                            {ScriptEvent::MouseUp, 1}}});
  plat::PumpEvents();
  EXPECT_TRUE(win::MenuBarActive());
  EXPECT_EQ(eng::MouseClick(), 0);
}
