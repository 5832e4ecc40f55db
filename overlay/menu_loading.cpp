// The simulator's menu: loaded once from its resource table, every text in the language of
// the settings (and the spaceship texts in spaceship mode), the spaceship items greyed or
// enabled.
#include <vector>

#include "core/services/menu_resource.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "overlay/overlay.h"
#include "overlay/state.h"
#include "platform/engine/engine.h"
#include "platform/os/menu.h"
#include "platform/os/messagebox.h"
#include "platform/os/winproc.h"
#include "spaceship/state.h"

namespace {

// The resource holds the English texts.
std::vector<win::MenuTemplateRow> MenuResource() {
  std::vector<win::MenuTemplateRow> rows;
  rows.reserve(size_t(kMenuCommandRows));
  for (int i = 0; i < kMenuCommandRows; ++i) {
    const MenuCommandRow& r = MenuCommandTable[i];
    win::MenuTemplateRow row;
    row.depth = r.depth;
    row.kind = r.kind == MenuRowKind::kPopup  ? win::MenuTemplateRow::kPopup
               : r.kind == MenuRowKind::kItem ? win::MenuTemplateRow::kItem
                                              : win::MenuTemplateRow::kSeparator;
    row.id = r.id;
    row.text = r.english;
    rows.push_back(row);
  }
  return rows;
}

const char* TextOf(const MenuCommandRow& row) {
  bool ship = SpaceshipModeActive == 1 && row.shipEnglish;
  if (LanguageFlag == 0) return ship ? row.shipEnglish : row.english;
  return ship ? row.shipSpanish : row.spanish;
}

// The popups by their path of positions, each given its title through its parent menu.
void NamePopups(win::HMENU menu, int& row, int depth) {
  int position = 0;
  while (row < kMenuCommandRows && MenuCommandTable[row].depth >= depth) {
    const MenuCommandRow& r = MenuCommandTable[row++];
    if (r.kind == MenuRowKind::kPopup) {
      if (!r.keepsText) win::ModifyMenuA(menu, unsigned(position), win::MF_BYPOSITION, win::GetMenuItemID(menu, position), TextOf(r));
      NamePopups(win::GetSubMenu(menu, position), row, depth + 1);
    }
    ++position;
  }
}

constexpr unsigned kSpaceshipItems[] = {
    40261, 40262, 40263, 40264, 40265, 40266, 40267, 40268, 40269, 40289, 40290, 40275, 40276, 40277,
    40278, 40279, 40280, 40281, 40282, 40283, 40251, 40285, 40286, 40287, 40271, 40272, 40273, 40228,
    40229, 40230, 40223, 40224, 40225, 40226, 40231, 40232, 40233, 40234, 40235, 40291, 40242, 40243,
    40244, 40237, 40238, 40257, 40240, 40245, 40259, 40247, 40248, 40249, 40250};
static_assert(std::size(kSpaceshipItems) == 53);

}  // namespace

void LoadMainMenu() {
  LogStartupTag("Wmen");
  static const std::vector<win::MenuTemplateRow> resource = MenuResource();
  MainMenu = win::LoadMenuA(resource.data(), int(resource.size()));
  EngineWindowProc = win::SetWindowProc(MainWindowProc);
  if (!MainMenu) {
    eng::ShowMouse();
    win::MessageBoxA(nullptr, LanguageFlag == 0 ? "Could not load the menu." : "No se pudo cargar el menu.", "Error:", 0);
    eng::HideMouse();
    MenuMissing = 1;
    CameraMouseControl = 1;  // with no menu the mouse steers the camera
    return;
  }
  MenuMissing = 0;
  LoadGuiSprites();
  CameraMouseControl = 0;
  LogStartupTag("Wmld");
  ApplyMenuLanguage();
  LogStartupTag("Wmlg");
  LogStartupTag("Wmlf");
}

void ApplyMenuLanguage() {
  for (int i = 0; i < kMenuCommandRows; ++i) {
    const MenuCommandRow& r = MenuCommandTable[i];
    if (r.kind == MenuRowKind::kItem && !r.keepsText) win::ModifyMenuA(MainMenu, r.id, win::MF_BYCOMMAND, r.id, TextOf(r));
  }
  int row = 0;
  NamePopups(MainMenu, row, 1);
}

void EnableSpaceshipMenu(int enabled) {
  for (unsigned id : kSpaceshipItems)
    win::EnableMenuItem(MainMenu, id, win::MF_BYCOMMAND | (enabled ? win::MF_ENABLED : win::MF_GRAYED));
}
