// The Win32 menu calls on the layer's menu model: a menu is a list of items (command items,
// separators and popups with their own menu), each with its Windows-1252 text, its check mark
// and its grey state. The menu bar (menu_bar.h) draws the attached menu from this model.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace win {

struct MenuModel;
using HMENU = MenuModel*;

struct MenuItemRecord {
  unsigned id = 0;  // the command id; 0 for separators and popups
  std::string text;  // Windows-1252; "&" marks the access letter, a tab the key hint
  bool separator = false;
  bool checked = false;
  bool grayed = false;
  std::unique_ptr<MenuModel> submenu;  // a popup's own menu
};

struct MenuModel {
  std::vector<MenuItemRecord> items;
  MenuModel* root = nullptr;  // the menu LoadMenuA made, which the by-command calls search
};

// One row of a menu resource: a popup opens the rows of the next depth that follow it.
struct MenuTemplateRow {
  enum Kind : uint8_t { kPopup, kItem, kSeparator };
  int depth = 1;  // 1 = the menu bar
  Kind kind = kSeparator;
  unsigned id = 0;
  const char* text = "";
};

inline constexpr unsigned MF_BYCOMMAND = 0;
inline constexpr unsigned MF_BYPOSITION = 0x400;
inline constexpr unsigned MF_STRING = 0;
inline constexpr unsigned MF_ENABLED = 0;
inline constexpr unsigned MF_GRAYED = 1;
inline constexpr unsigned MF_DISABLED = 2;
inline constexpr unsigned MF_UNCHECKED = 0;
inline constexpr unsigned MF_CHECKED = 8;
inline constexpr unsigned MF_POPUP = 0x10;
inline constexpr unsigned MF_SEPARATOR = 0x800;
inline constexpr unsigned kMenuCallFailed = 0xFFFFFFFFu;

// The menu of a resource, every item enabled and unchecked; null when the rows do not make a
// menu (a row deeper than its popup allows) or when the test hook refuses the load. The menu
// lives until DestroyMenu.
HMENU LoadMenuA(const MenuTemplateRow* rows, int count);
void DestroyMenu(HMENU menu);
// A new text for the item of that command id (searched through the whole menu) or at that
// position; the command item takes newId as its id. A popup keeps its menu, and every item
// keeps its check mark and grey state: the text alone changes. False when there is no such
// item.
bool ModifyMenuA(HMENU menu, unsigned position, unsigned flags, uintptr_t newId, const char* text);
// The popup's menu at that position, null for a command item, a separator or no item.
HMENU GetSubMenu(HMENU menu, int position);
// The command id at that position: kMenuCallFailed for a popup or no item, 0 for a separator.
unsigned GetMenuItemID(HMENU menu, int position);
int GetMenuItemCount(HMENU menu);
// Greys (MF_GRAYED) or enables the item; returns its previous state (MF_ENABLED or MF_GRAYED),
// kMenuCallFailed when there is no such item.
unsigned EnableMenuItem(HMENU menu, unsigned item, unsigned flags);
// Checks (MF_CHECKED) or unchecks the item; returns its previous state, kMenuCallFailed when
// there is no such item.
unsigned CheckMenuItem(HMENU menu, unsigned item, unsigned flags);
// MF_CHECKED, MF_GRAYED, MF_POPUP and MF_SEPARATOR of the item; kMenuCallFailed when none.
unsigned GetMenuState(HMENU menu, unsigned item, unsigned flags);
inline bool MenuItemChecked(HMENU menu, unsigned id) {
  unsigned s = GetMenuState(menu, id, MF_BYCOMMAND);
  return s != kMenuCallFailed && (s & MF_CHECKED);
}
inline bool MenuItemGrayed(HMENU menu, unsigned id) {
  unsigned s = GetMenuState(menu, id, MF_BYCOMMAND);
  return s != kMenuCallFailed && (s & MF_GRAYED);
}
// The item of the command id or position (MF_BYPOSITION in flags), null when none.
MenuItemRecord* FindMenuItem(HMENU menu, unsigned item, unsigned flags);

// Counts every change of any menu's texts, marks or grey states, so the bar lays out again
// only when something changed.
uint64_t MenuRevision();
// Destroys every menu LoadMenuA made and detaches the bar (a fresh start of the layer).
void ResetMenus();

}  // namespace win
