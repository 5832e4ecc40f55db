#include "platform/os/menu.h"

#include <algorithm>
#include <functional>
#include <memory>

#include "platform/os/hooks.h"
#include "platform/os/window.h"

namespace {

uint64_t g_revision = 1;
std::vector<std::unique_ptr<win::MenuModel>> g_loaded;  // the roots LoadMenuA made, owned here

// Builds the rows of depth `depth` from rows[i] on into menu, until a row of a smaller depth.
bool BuildRows(win::MenuModel* root, win::MenuModel& menu, const win::MenuTemplateRow* rows, int count, int& i,
               int depth) {
  while (i < count && rows[i].depth >= depth) {
    const win::MenuTemplateRow& row = rows[i];
    if (row.depth > depth) return false;  // deeper than any open popup
    ++i;
    win::MenuItemRecord item;
    item.text = row.text ? row.text : "";
    if (row.kind == win::MenuTemplateRow::kSeparator) {
      item.separator = true;
      item.text.clear();
    } else if (row.kind == win::MenuTemplateRow::kItem) {
      item.id = row.id;
    } else {
      item.submenu = std::make_unique<win::MenuModel>();
      item.submenu->root = root;
      if (!BuildRows(root, *item.submenu, rows, count, i, depth + 1)) return false;
    }
    menu.items.push_back(std::move(item));
  }
  return true;
}

win::MenuItemRecord* FindById(win::MenuModel& menu, unsigned id) {
  for (win::MenuItemRecord& item : menu.items) {
    if (item.submenu) {
      if (win::MenuItemRecord* found = FindById(*item.submenu, id)) return found;
    } else if (!item.separator && item.id == id) {
      return &item;
    }
  }
  return nullptr;
}

}  // namespace

namespace win {

HMENU LoadMenuA(const MenuTemplateRow* rows, int count) {
  if (plat::hooks::menuLoadFails && plat::hooks::menuLoadFails()) return nullptr;
  if (!rows || count <= 0) return nullptr;
  auto menu = std::make_unique<MenuModel>();
  menu->root = menu.get();
  int i = 0;
  if (!BuildRows(menu.get(), *menu, rows, count, i, 1) || i != count) return nullptr;
  ++g_revision;
  HMENU handle = menu.get();
  g_loaded.push_back(std::move(menu));
  return handle;
}

void DestroyMenu(HMENU menu) {
  auto it = std::find_if(g_loaded.begin(), g_loaded.end(), [menu](const auto& m) { return m.get() == menu; });
  if (it == g_loaded.end()) return;
  if (AttachedMenu() == menu) SetMenu(nullptr, nullptr);
  g_loaded.erase(it);
  ++g_revision;
}

MenuItemRecord* FindMenuItem(HMENU menu, unsigned item, unsigned flags) {
  if (!menu) return nullptr;
  if (flags & MF_BYPOSITION) return item < menu->items.size() ? &menu->items[item] : nullptr;
  return FindById(*menu, item);
}

bool ModifyMenuA(HMENU menu, unsigned position, unsigned flags, uintptr_t newId, const char* text) {
  MenuItemRecord* item = FindMenuItem(menu, position, flags);
  if (!item) return false;
  if (item->separator) return false;
  item->text = text ? text : "";
  if (!item->submenu && !(flags & MF_POPUP) && newId != kMenuCallFailed) item->id = unsigned(newId);
  ++g_revision;
  return true;
}

HMENU GetSubMenu(HMENU menu, int position) {
  if (!menu || position < 0 || size_t(position) >= menu->items.size()) return nullptr;
  return menu->items[size_t(position)].submenu.get();
}

unsigned GetMenuItemID(HMENU menu, int position) {
  if (!menu || position < 0 || size_t(position) >= menu->items.size()) return kMenuCallFailed;
  const MenuItemRecord& item = menu->items[size_t(position)];
  if (item.submenu) return kMenuCallFailed;
  return item.separator ? 0 : item.id;
}

int GetMenuItemCount(HMENU menu) { return menu ? int(menu->items.size()) : -1; }

unsigned EnableMenuItem(HMENU menu, unsigned item, unsigned flags) {
  MenuItemRecord* record = FindMenuItem(menu, item, flags);
  if (!record) return kMenuCallFailed;
  unsigned previous = record->grayed ? MF_GRAYED : MF_ENABLED;
  bool grayed = (flags & (MF_GRAYED | MF_DISABLED)) != 0;
  if (record->grayed != grayed) {
    record->grayed = grayed;
    ++g_revision;
  }
  return previous;
}

unsigned CheckMenuItem(HMENU menu, unsigned item, unsigned flags) {
  MenuItemRecord* record = FindMenuItem(menu, item, flags);
  if (!record) return kMenuCallFailed;
  unsigned previous = record->checked ? MF_CHECKED : MF_UNCHECKED;
  bool checked = (flags & MF_CHECKED) != 0;
  if (record->checked != checked) {
    record->checked = checked;
    ++g_revision;
  }
  return previous;
}

unsigned GetMenuState(HMENU menu, unsigned item, unsigned flags) {
  const MenuItemRecord* record = FindMenuItem(menu, item, flags);
  if (!record) return kMenuCallFailed;
  return (record->checked ? MF_CHECKED : 0) | (record->grayed ? MF_GRAYED : 0) | (record->submenu ? MF_POPUP : 0) |
         (record->separator ? MF_SEPARATOR : 0);
}

uint64_t MenuRevision() { return g_revision; }

void ResetMenus() {
  SetMenu(nullptr, nullptr);
  g_loaded.clear();
  ++g_revision;
}

}  // namespace win
