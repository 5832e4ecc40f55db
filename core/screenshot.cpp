// Saving the view as a picture: Screenshots/ + the target's name + the gallery suffix + the
// simulated date and time + a counter, a 24-bit bitmap of the view without the menu bar.
//
// Contents
//   The name
//   SaveScreenshot
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "catalogue/state.h"
#include "core/core.h"
#include "core/services/resource_plan.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "deepsky/state.h"
#include "navigation/navigation.h"
#include "navigation/state.h"
#include "overlay/overlay.h"
#include "overlay/state.h"
#include "planets/state.h"
#include "stars/state.h"
#include "platform/engine/engine.h"

namespace {

constexpr int kGalacticCentreStar = 9132;
constexpr int kMessageImageSaved = 106, kMessageImageNotSaved = 212;
constexpr const char* kFolder = "Screenshots";

template <int N, int C, int W, typename S, int T>
std::string DeepSkyName(const DeepSkyColumns<N, C, W, S, T>& table, int index) {
  return index >= 0 && index < N ? std::string(table.name[index], strnlen(table.name[index], W)) : std::string();
}

// The entered system's planet row of the selection, -1 outside the table.
int SelectedPlanetRow() {
  int star = EnteredSystemStar, ordinal = SelectedObject.planetOrdinal;
  if (star < 0 || star >= kStarCount || ordinal < 1 || ordinal > StarCatalog.planetCount[star]) return -1;
  int row = StarCatalog.firstPlanet[star] + ordinal - 1;
  return row >= 0 && row < kPlanetRows ? row : -1;
}

int SelectedMoonRow() {
  int planet = SelectedPlanetRow(), ordinal = SelectedObject.moonOrdinal;
  if (planet < 0 || ordinal < 1 || ordinal > PlanetCatalog.moonCount[planet]) return -1;
  int row = PlanetCatalog.firstMoon[planet] + ordinal - 1;
  return row >= 0 && row < kMoonRows ? row : -1;
}

template <size_t N>
std::string Text(const char (&field)[N]) {
  return std::string(field, strnlen(field, N));
}

}  // namespace

// ---- The name ----

std::string ScreenshotObjectName() {
  // The free camera names the object by the kind saved when it left the orbit.
  int kind = CameraMode != 0 ? SelectedObject.kind : SavedSelectedObject.kind;
  int index = SelectedObject.index;
  switch (kind) {
    case kTargetStar:
      if (index == kGalacticCentreStar) return "Saggitarius A";
      return index >= 0 && index < kStarCount ? Text(StarCatalog.name[index]) : std::string();
    case kTargetPlanet: {
      int row = SelectedPlanetRow();
      return row >= 0 ? Text(PlanetCatalog.name[row]) : std::string();
    }
    case kTargetNebula: return DeepSkyName(NebulaCatalog, index);
    case kTargetCluster: return DeepSkyName(ClusterCatalog, index);
    case kTargetGalaxy: return DeepSkyName(GalaxyCatalog, index);
    case kTargetMoon: {
      int row = SelectedMoonRow();
      return row >= 0 ? Text(MoonCatalog.name[row]) : std::string();
    }
    default: return std::string();
  }
}

std::string SafeFileNamePart(const std::string& name) {
  std::string out;
  for (unsigned char c : name) {
    bool bad = c < 32 || c == 127 || std::strchr("/\\:*?\"<>|", c) != nullptr;
    out += bad ? '_' : char(c);
  }
  size_t dots = out.find_first_not_of('.');
  return dots == std::string::npos ? std::string() : out.substr(dots);
}

std::string ScreenshotBaseName() {
  std::string name = SafeFileNamePart(ScreenshotObjectName());
  if (SystemGalleryOn) name += LanguageFlag == 0 ? "_System gallery" : "_Galeria de sistema";
  char date[96];
  const CalendarTime& t = SimCalendar;
  std::snprintf(date, sizeof date, "_%d-%d-%d_%d-%d-%d", int(t.year), int(t.month), int(t.day), int(t.hour),
                int(t.minute), int(t.second));
  return name + date;
}

// ---- SaveScreenshot ----

namespace {

// The first name of the series that is free: the plain one, then _1, _2, ...
std::string FreeName(const std::string& folder, const std::string& base) {
  std::string name = folder + "/" + base + ".bmp";
  for (int n = 1; eng::FileExist(name.c_str()) && n < 1000000; ++n)
    name = folder + "/" + base + "_" + std::to_string(n) + ".bmp";
  return name;
}

// The file lies in the folder itself: no part of the name leaves it.
bool DirectlyUnder(const std::string& folder, const std::string& file) {
  if (file.compare(0, folder.size() + 1, folder + "/") != 0) return false;
  std::string rest = file.substr(folder.size() + 1);
  return !rest.empty() && rest[0] != '.' && rest.find_first_of("/\\") == std::string::npos;
}

void PostStatus(int message, const std::string& file) {
  std::string shown = file;
  // Shown as the system names its folders.
  for (char& c : shown)
    if (c == '/') c = '\\';
  std::snprintf(StatusMessage.text, sizeof StatusMessage.text, "%s: %s", MessageTexts[message], shown.c_str());
}

}  // namespace

void SaveScreenshot() {
  bool barWasShown = MenuBarShown != 0;
  if (barWasShown) {
    HideMenuBar();
    GuiSpriteAlpha = 0;
    FadeMoveArrows();
    FadeDistanceArrows();
    FadeObjectStepButtons();
    FadeTargetCameraButtons();
    // The frame so far, then its overlays again over the view without the bar.
    eng::FastSync();
    DrawFrameOverlays();
  }
  // The engine shows what was drawn at the next present: present it before the grab.
  eng::FastSync();

  std::string folder = DataPath(kFolder);
  if (!eng::PathExist(folder.c_str())) eng::MakeDirectory(folder.c_str());
  std::string file = FreeName(folder, ScreenshotBaseName());
  bool saved = false;
  if (DirectlyUnder(folder, file) && eng::PathExist(folder.c_str()) && !eng::FileExist(folder.c_str())) {
    eng::GetImage(ScreenshotImage, 0, 0, ViewWidth, ViewHeight, 1);
    saved = eng::SaveImage(file.c_str(), ScreenshotImage);
    eng::DeleteImage(ScreenshotImage);
  }
  PostStatus(saved ? kMessageImageSaved : kMessageImageNotSaved, file);
  CommandRequest(kMenuTakePicture) = 0;
  if (barWasShown) ShowMenuBar();
}
