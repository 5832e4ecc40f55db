// The pictures of the dialog programs and the menu program's pages: titles and button faces
// lettered in Liberation Sans Bold, and drawn pictures (arrows, star fields). The form
// toolkit loads them from forms/res/<folder>/ beside the programs.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

#include "media/builder/steps.h"
#include "media/lib/controls_drawings.h"
#include "media/lib/files.h"
#include "media/lib/form_backgrounds.h"
#include "media/lib/pictures.h"
#include "media/lib/raster.h"
#include "media/lib/settings_drawings.h"
#include "media/lib/word_pictures.h"

namespace media {

namespace {

struct Word {
  const char* file;   // under the folder, without ".png"
  const char* word;   // Windows-1252
  int width, height;  // pixels: the size of the box or button that shows it
  int points;         // the largest size; longer words are drawn smaller to fit
  Lettering colour;
};

// The Cancel and Accept faces of the exit and date dialogs' two buttons (1995 x 435 twips).
const Word kDialogButtonFaces[] = {
    {"Picture1_1", "Cancelar", 128, 26, 16, kFaceLettering},
    {"Picture1_2", "Cancelar", 128, 26, 16, kLitLettering},
    {"Picture1_3", "Aceptar", 128, 26, 16, kFaceLettering},
    {"Picture1_4", "Aceptar", 128, 26, 16, kLitLettering},
    {"Picture1_6", "Cancel", 128, 26, 16, kFaceLettering},
    {"Picture1_7", "Cancel", 128, 26, 16, kLitLettering},
    {"Picture1_8", "Accept", 128, 26, 16, kFaceLettering},
    {"Picture1_9", "Accept", 128, 26, 16, kLitLettering},
};

const Word kExitWords[] = {
    {"Picture1_0", "\xBFSalir?", 134, 33, 22, kTitleLettering},
    {"Picture1_5", "Quit?", 99, 36, 22, kTitleLettering},
};

// The date dialog's title and its six labels (90 x 28, beside the fields).
const Word kClocksetWords[] = {
    {"Picture1_0", "Introducir fecha", 235, 36, 22, kTitleLettering},
    {"Picture1_5", "Enter date", 157, 36, 22, kTitleLettering},
    {"Picture2_0", "A\xF1o", 90, 28, 16, kTitleLettering},
    {"Picture2_1", "Year", 90, 28, 16, kTitleLettering},
    {"Picture3_0", "Mes", 90, 28, 16, kTitleLettering},
    {"Picture3_1", "Month", 90, 28, 16, kTitleLettering},
    {"Picture4_0", "D\xED" "a", 90, 28, 16, kTitleLettering},
    {"Picture4_1", "Day", 90, 28, 16, kTitleLettering},
    {"Picture5_0", "Hora", 90, 28, 16, kTitleLettering},
    {"Picture5_1", "Hour", 90, 28, 16, kTitleLettering},
    {"Picture6_0", "Minuto", 90, 28, 16, kTitleLettering},
    {"Picture6_1", "Minute", 90, 28, 16, kTitleLettering},
    {"Picture7_0", "Segundo", 90, 28, 16, kTitleLettering},
    {"Picture7_1", "Second", 90, 28, 16, kTitleLettering},
};

// Form20's catalogue buttons (241 x 74) and titles; disabled faces are grey.
const Word kSubmenuWords[] = {
    {"Picture1_4", "Estrellas", 241, 74, 28, kFaceLettering},
    {"Picture1_5", "Estrellas", 241, 74, 28, kLitLettering},
    {"Picture1_6", "Stars", 241, 74, 28, kFaceLettering},
    {"Picture1_7", "Stars", 241, 74, 28, kLitLettering},
    {"Picture1_8", "N\xE9" "bulas", 241, 74, 28, kFaceLettering},
    {"Picture1_9", "N\xE9" "bulas", 241, 74, 28, kLitLettering},
    {"Picture1_10", "Nebulae", 241, 74, 28, kFaceLettering},
    {"Picture1_11", "Nebulae", 241, 74, 28, kLitLettering},
    {"Picture1_12", "C\xFAmulos", 241, 74, 28, kFaceLettering},
    {"Picture1_13", "C\xFAmulos", 241, 74, 28, kLitLettering},
    {"Picture1_14", "Star clusters", 241, 74, 28, kFaceLettering},
    {"Picture1_15", "Star clusters", 241, 74, 28, kLitLettering},
    {"Picture1_16", "Galaxias", 241, 74, 28, kFaceLettering},
    {"Picture1_17", "Galaxias", 241, 74, 28, kLitLettering},
    {"Picture1_18", "Galaxies", 241, 74, 28, kFaceLettering},
    {"Picture1_19", "Galaxies", 241, 74, 28, kLitLettering},
    {"Picture1_22", "N\xE9" "bulas", 241, 74, 28, kDisabledLettering},
    {"Picture1_23", "C\xFAmulos", 241, 74, 28, kDisabledLettering},
    {"Picture1_24", "Galaxias", 241, 74, 28, kDisabledLettering},
    {"Picture1_25", "Nebulae", 241, 74, 28, kDisabledLettering},
    {"Picture1_26", "Star clusters", 241, 74, 28, kDisabledLettering},
    {"Picture1_27", "Galaxies", 241, 74, 28, kDisabledLettering},
    {"Picture2_0", "Object selectors", 172, 57, 20, kTitleLettering},
    {"Picture2_1", "Selectores de objetos", 193, 57, 20, kTitleLettering},
};

// The accept and cancel faces (155 x 41) of the star selector's first page and of the nebula
// and star-cluster selectors, at the same store indices; the pages' titles (the deep-sky ones
// 2370 x 900 and 3030 x 900 twips).
const Word kSelectorFaces[] = {
    {"Picture1_0", "Aceptar", 155, 41, 20, kFaceLettering},   {"Picture1_1", "Aceptar", 155, 41, 20, kLitLettering},
    {"Picture1_2", "Cancelar", 155, 41, 20, kLitLettering},   {"Picture1_3", "Cancelar", 155, 41, 20, kFaceLettering},
    {"Picture1_4", "Cancel", 155, 41, 20, kFaceLettering},    {"Picture1_5", "Cancel", 155, 41, 20, kLitLettering},
    {"Picture1_6", "Accept", 155, 41, 20, kFaceLettering},    {"Picture1_7", "Accept", 155, 41, 20, kLitLettering},
};
const Word kStarPageTitles[] = {
    {"Picture2_2", "Star selector", 164, 46, 20, kTitleLettering},
    {"Picture2_3", "Selector de estrellas", 214, 46, 20, kTitleLettering},
};
const Word kNebulaPageTitles[] = {
    {"Picture2_2", "Nebula selector", 158, 60, 20, kTitleLettering},
    {"Picture2_3", "Selector de n\xE9" "bulas", 202, 60, 20, kTitleLettering},
};
const Word kClusterPageTitles[] = {
    {"Picture2_2", "Star cluster selector", 158, 60, 20, kTitleLettering},
    {"Picture2_3", "Selector de c\xFA" "mulos", 202, 60, 20, kTitleLettering},
};
const Word kGalaxyPageTitles[] = {
    {"Picture2_2", "Galaxy selector", 158, 60, 20, kTitleLettering},
    {"Picture2_3", "Selector de galaxias", 202, 60, 20, kTitleLettering},
};
const Word kStarPage2Faces[] = {
    {"Picture1_0", "Volver", 155, 41, 20, kFaceLettering},    {"Picture1_1", "Volver", 155, 41, 20, kLitLettering},
    {"Picture1_6", "Back", 155, 41, 20, kFaceLettering},      {"Picture1_7", "Back", 155, 41, 20, kLitLettering},
};

// The configuration pages' titles, and page 1's Cancel and Accept faces (2325 x 750 twips):
// the four Spanish first, then the four English, each normal before lit.
const Word kConfigurationTitles[] = {
    {"Picture2_0", "Configuration", 244, 46, 26, kTitleLettering},
    {"Picture2_1", "Configuraci\xF3n", 244, 46, 26, kTitleLettering},
};
const Word kConfigurationFaces[] = {
    {"Picture1_0", "Cancelar", 155, 50, 22, kFaceLettering}, {"Picture1_1", "Cancelar", 155, 50, 22, kLitLettering},
    {"Picture1_2", "Aceptar", 155, 50, 22, kFaceLettering},  {"Picture1_3", "Aceptar", 155, 50, 22, kLitLettering},
    {"Picture1_4", "Cancel", 155, 50, 22, kFaceLettering},   {"Picture1_5", "Cancel", 155, 50, 22, kLitLettering},
    {"Picture1_6", "Accept", 155, 50, 22, kFaceLettering},   {"Picture1_7", "Accept", 155, 50, 22, kLitLettering},
};

// The drawings beside the configuration pages' settings; the smaller ones share their frame with
// a slider or stand under a column of options.
struct Drawing {
  const char* folder;
  const char* file;
  SettingDrawing drawing;
  int size;
};
const Drawing kSettingDrawings[] = {
    {"Form3", "Picture3", SettingDrawing::ObjectQuality, 32},   {"Form3", "Picture4", SettingDrawing::TextureQuality, 32},
    {"Form3", "Picture5", SettingDrawing::Asteroid, 40},        {"Form3", "Picture6", SettingDrawing::Nebula, 32},
    {"Form3", "Picture7", SettingDrawing::FarGalaxies, 40},     {"Form3", "Picture8", SettingDrawing::Galaxy, 40},
    {"Form3", "Picture9", SettingDrawing::Cluster, 32},         {"Form3", "Picture10", SettingDrawing::Music, 40},
    {"Form3b", "Picture3", SettingDrawing::LensFlare, 40},      {"Form3b", "Picture4", SettingDrawing::NightLights, 40},
    {"Form3b", "Picture5", SettingDrawing::SolarParticles, 40}, {"Form3b", "Picture6", SettingDrawing::Shadows, 40},
    {"Form3b", "Picture7", SettingDrawing::SolarAtmosphere, 32}, {"Form3b", "Picture8", SettingDrawing::SolarFilter, 40},
    {"Form3b", "Picture9", SettingDrawing::Effects, 40},        {"Form3b", "Picture10", SettingDrawing::TvFonts, 40},
};

// The main windows' word buttons (3615 x 1110 twips), faces at their store indices: the
// launcher's first button starts the simulator, the menu's opens the object selectors.
struct MainButton {
  const char* spanish;
  const char* english;
  int spanishNormal, spanishLit, englishNormal, englishLit;
};
const MainButton kMenuButtons[] = {{"Selectores de objetos", "Object selectors", 0, 1, 9, 8},
                                   {"Controles", "Controls", 2, 3, 15, 14},
                                   {"Configuraci\xF3n", "Configuration", 4, 5, 13, 12},
                                   {"Cr\xE9" "ditos", "Credits", 6, 7, 11, 10}};
const MainButton kLauncherButtons[] = {{"Iniciar", "Start", 0, 1, 9, 8},
                                       {"Controles", "Controls", 2, 3, 15, 14},
                                       {"Configuraci\xF3n", "Configuration", 4, 5, 13, 12},
                                       {"Cr\xE9" "ditos", "Credits", 6, 7, 11, 10}};

// The controls help's topic buttons (241 x 74), faces at their store indices, and the page
// each opens, whose title is the button's lit face.
struct HelpButton {
  const char* spanish;
  const char* english;
  int spanishNormal;  // then Spanish lit, English normal, English lit
  const char* page;
  HelpTopic topic;
};
const HelpButton kHelpButtons[] = {{"Especial", "Special", 0, "Form9", HelpTopic::Special},
                                   {"Rat\xF3n", "Mouse", 4, "Form5", HelpTopic::Mouse},
                                   {"C\xE1mara", "Camera", 8, "Form6", HelpTopic::Camera},
                                   {"Datos", "Data", 12, "Form7", HelpTopic::Data},
                                   {"Tiempo", "Time", 16, "Form8", HelpTopic::Time}};
// The credits' title 134 x 33 and 156 x 35, and their Accept faces (2700 x 615 twips).
const Word kCreditsWords[] = {
    {"Picture2_2", "Credits", 134, 33, 26, kTitleLettering},
    {"Picture2_3", "Cr\xE9" "ditos", 156, 35, 26, kTitleLettering},
};
const Word kCreditsFaces[] = {
    {"Picture1_0", "Aceptar", 180, 41, 22, kFaceLettering}, {"Picture1_1", "Aceptar", 180, 41, 22, kLitLettering},
    {"Picture1_6", "Accept", 180, 41, 22, kFaceLettering},  {"Picture1_7", "Accept", 180, 41, 22, kLitLettering},
};
// The credits window lets the pointer through its black: the faces lie on a ground just off
// black, so the whole button takes the click and not only its letters.
constexpr Lettering kOffBlackGround{4, 4, 12};
const Word kHelpTitles[] = {
    {"Picture2_0", "Controls", 166, 34, 26, kTitleLettering},
    {"Picture2_1", "Controles", 181, 31, 26, kTitleLettering},
};

struct WordSet {
  const char* folder;
  const Word* words;
  size_t count;
};
const WordSet kWordSets[] = {
    {"exit", kExitWords, std::size(kExitWords)},
    {"exit", kDialogButtonFaces, std::size(kDialogButtonFaces)},
    {"clockset", kClocksetWords, std::size(kClocksetWords)},
    {"clockset", kDialogButtonFaces, std::size(kDialogButtonFaces)},
    {"Form20", kSubmenuWords, std::size(kSubmenuWords)},
    {"Form10", kSelectorFaces, std::size(kSelectorFaces)},
    {"Form10", kStarPageTitles, std::size(kStarPageTitles)},
    {"Form11", kStarPage2Faces, std::size(kStarPage2Faces)},
    {"Form11", kStarPageTitles, std::size(kStarPageTitles)},
    {"Form30", kSelectorFaces, std::size(kSelectorFaces)},
    {"Form30", kNebulaPageTitles, std::size(kNebulaPageTitles)},
    {"Form40", kSelectorFaces, std::size(kSelectorFaces)},
    {"Form40", kClusterPageTitles, std::size(kClusterPageTitles)},
    {"Form50", kSelectorFaces, std::size(kSelectorFaces)},
    {"Form50", kGalaxyPageTitles, std::size(kGalaxyPageTitles)},
    {"Form3", kConfigurationTitles, std::size(kConfigurationTitles)},
    {"Form3", kConfigurationFaces, std::size(kConfigurationFaces)},
    {"Form3b", kConfigurationTitles, std::size(kConfigurationTitles)},
    {"Form2", kHelpTitles, std::size(kHelpTitles)},
    {"Form4", kCreditsWords, std::size(kCreditsWords)},
};

struct Arrow {
  const char* folder;
  const char* file;
  int width, height;
  Pointing pointing;
  Lettering colour;
};
const Arrow kArrows[] = {
    {"Form1", "Picture1_20", 74, 74, Pointing::Left, kFaceLettering},
    {"Form1", "Picture1_21", 74, 74, Pointing::Left, kLitLettering},
    {"Form20", "Picture1_20", 74, 74, Pointing::Left, kFaceLettering},
    {"Form20", "Picture1_21", 74, 74, Pointing::Left, kLitLettering},
    {"Form10", "Picture1_20", 74, 74, Pointing::Right, kFaceLettering},
    {"Form10", "Picture1_21", 74, 74, Pointing::Right, kLitLettering},
    {"Form11", "Picture1_20", 74, 74, Pointing::Left, kFaceLettering},
    {"Form11", "Picture1_21", 74, 74, Pointing::Left, kLitLettering},
    {"Form3", "Picture1_20", 81, 81, Pointing::Right, kFaceLettering},
    {"Form3", "Picture1_21", 81, 81, Pointing::Right, kLitLettering},
    {"Form3b", "Picture1_20", 81, 81, Pointing::Left, kFaceLettering},
    {"Form3b", "Picture1_21", 81, 81, Pointing::Left, kLitLettering},
    {"Form2", "Picture1_20", 74, 74, Pointing::Left, kFaceLettering},
    {"Form2", "Picture1_21", 74, 74, Pointing::Left, kLitLettering},
    {"Form5", "Picture1_20", 74, 74, Pointing::Left, kFaceLettering},
    {"Form5", "Picture1_21", 74, 74, Pointing::Left, kLitLettering},
    {"Form6", "Picture1_20", 74, 74, Pointing::Left, kFaceLettering},
    {"Form6", "Picture1_21", 74, 74, Pointing::Left, kLitLettering},
    {"Form7", "Picture1_20", 74, 74, Pointing::Left, kFaceLettering},
    {"Form7", "Picture1_21", 74, 74, Pointing::Left, kLitLettering},
    {"Form8", "Picture1_20", 74, 74, Pointing::Left, kFaceLettering},
    {"Form8", "Picture1_21", 74, 74, Pointing::Left, kLitLettering},
    {"Form9", "Picture1_20", 74, 74, Pointing::Left, kFaceLettering},
    {"Form9", "Picture1_21", 74, 74, Pointing::Left, kLitLettering},
    // The date dialog's spin buttons, 255 x 420 twips: down on the left, up on the right.
    {"clockset", "SpinDown", 17, 28, Pointing::Left, kTitleLettering},
    {"clockset", "SpinUp", 17, 28, Pointing::Right, kTitleLettering},
    // The selectors' paging buttons, 435 x 210 twips: previous record above, next below.
    {"selectors", "Previous", 29, 14, Pointing::Up, kTitleLettering},
    {"selectors", "Next", 29, 14, Pointing::Down, kTitleLettering},
};

struct StarField {
  const char* folder;
  const char* file;
  int width, height, stars;
  uint32_t seed;
};
const StarField kStarFields[] = {
    {"Form20", "Picture14", 577, 570, 900, 20},
    {"Form10", "Picture14", 778, 577, 1200, 10},
    {"Form11", "Picture14", 778, 577, 1200, 11},
    {"Form3", "Picture14", 778, 577, 1200, 3},
};

// The selectors' search buttons.
struct Magnifier {
  const char* folder;
  const char* file;
  int size;
};
const Magnifier kMagnifiers[] = {{"selectors", "Search", 28}};

void Write(const BuildContext& context, const char* folder, const char* file, const WordPicture& picture) {
  WriteFileAtomically(context.runFolder / "forms/res" / folder / (std::string(file) + ".png"), PngBytes(picture));
}

void WriteMainButtonFaces(const BuildContext& context, const char* folder, const MainButton (&buttons)[4]) {
  for (const MainButton& b : buttons) {
    struct Face {
      const char* word;
      int index;
      Lettering colour;
    } faces[] = {{b.spanish, b.spanishNormal, kFaceLettering},
                 {b.spanish, b.spanishLit, kLitLettering},
                 {b.english, b.englishNormal, kFaceLettering},
                 {b.english, b.englishLit, kLitLettering}};
    for (const Face& f : faces)
      Write(context, folder, ("Picture1_" + std::to_string(f.index)).c_str(),
            RenderFittedWord(kWordFont, f.word, 28, f.colour, 241, 74));
  }
}

// ---- The main windows' backgrounds ----

// A map of stellarium-data's textures, or the generated stand-in when the package is missing.
Picture MapOr(const BuildContext& context, const char* file, Picture standIn) {
  std::filesystem::path path = context.data.stellariumData / "textures" / file;
  return std::filesystem::exists(path) ? ReadPicture(path) : standIn;
}

// The four word buttons' places, pixels: 3615 twips wide at x 2693, the given tops and heights.
std::vector<PixelBox> ButtonSlots(const float (&tops)[4], const float (&heights)[4]) {
  std::vector<PixelBox> boxes;
  for (int i = 0; i < 4; ++i) boxes.push_back({2693 / 15.0f, tops[i] / 15.0f, 3615 / 15.0f, heights[i] / 15.0f});
  return boxes;
}

void DrawTitle(Picture& canvas, int top) {
  if (!std::filesystem::exists(kWordFont)) return;
  DrawLettering(canvas, RenderFittedWord(kWordFont, "Orvex Solar System", 40, kTitleLettering, 540, 84), 30, top);
}

// The menu program's main menu, 600 x 600: Saturn with its rings low on the right.
Picture MenuBackground(const BuildContext& context) {
  Picture canvas = StarFieldPicture(600, 600, 1100, 30);
  Picture saturn = MapOr(context, "saturn.png", BandedSurfacePicture(512, 256, {210, 185, 130}, 31));
  std::filesystem::path ringFile = context.data.stellariumData / "textures/saturn_rings_radial.png";
  Picture ring = std::filesystem::exists(ringFile) ? ReadPicture(ringFile, true) : DustyRingProfile(256, 32);
  SphereView view;
  view.map = &saturn;
  view.centre = {505, 455};
  view.radius = 46;
  view.elevation = 24;
  view.tilt = -18;
  view.light[0] = -0.55f, view.light[1] = 0.35f, view.light[2] = 0.76f;
  view.ring = &ring;
  DrawSphere(canvas, view);
  DrawTitle(canvas, 40);
  DrawSlots(canvas, ButtonSlots({2550, 4125, 5670, 7230}, {1110, 1095, 1095, 1095}), 6);
  return canvas;
}

// The launcher's main window, 600 x 544: the Sun low on the left and a planet high on the right.
Picture LauncherBackground(const BuildContext& context) {
  Picture canvas = StarFieldPicture(600, 544, 1000, 40);
  Picture sun = MapOr(context, "sun.png", RockySurfacePicture(512, 256, {255, 190, 90}, 41));
  Picture planet = MapOr(context, "jupiter.png", BandedSurfacePicture(512, 256, {200, 170, 140}, 42));
  DrawGlow(canvas, {92, 452}, 44, 3.2f, Lettering{255, 196, 110});
  SphereView star;
  star.map = &sun;
  star.centre = {92, 452};
  star.radius = 44;
  star.selfLit = true;
  DrawSphere(canvas, star);
  SphereView body;
  body.map = &planet;
  body.centre = {520, 190};
  body.radius = 50;
  body.elevation = 8;
  body.tilt = -6;
  // Lit from the Sun, low on the left.
  body.light[0] = -0.78f, body.light[1] = -0.45f, body.light[2] = 0.43f;
  DrawSphere(canvas, body);
  DrawTitle(canvas, 30);
  DrawSlots(canvas, ButtonSlots({2200, 3740, 5130, 6545}, {1110, 1095, 1095, 1095}), 6);
  return canvas;
}

// The controls-help submenu, 607 x 633: the Sun low on the left, the Earth high on the right
// and Jupiter low on the right, lit from the Sun.
Picture HelpBackground(const BuildContext& context) {
  Picture canvas = StarFieldPicture(607, 633, 1100, 50);
  Picture sun = MapOr(context, "sun.png", RockySurfacePicture(512, 256, {255, 190, 90}, 51));
  Picture earth = MapOr(context, "earthmap.png", BandedSurfacePicture(512, 256, {90, 130, 200}, 52));
  Picture jupiter = MapOr(context, "jupiter.png", BandedSurfacePicture(512, 256, {200, 170, 140}, 53));
  DrawGlow(canvas, {92, 392}, 52, 3.0f, Lettering{255, 196, 110});
  SphereView star;
  star.map = &sun;
  star.centre = {92, 392};
  star.radius = 52;
  star.selfLit = true;
  DrawSphere(canvas, star);
  SphereView planet;
  planet.map = &earth;
  planet.centre = {520, 150};
  planet.radius = 30;
  planet.elevation = 12;
  planet.tilt = -23;
  planet.light[0] = -0.8f, planet.light[1] = -0.3f, planet.light[2] = 0.5f;
  DrawSphere(canvas, planet);
  planet.map = &jupiter;
  planet.centre = {525, 430};
  planet.radius = 44;
  planet.tilt = -3;
  planet.light[0] = -0.9f, planet.light[1] = -0.05f, planet.light[2] = 0.42f;
  DrawSphere(canvas, planet);
  return canvas;
}

// The credits' backdrop, 800 x 600: the middle of stellarium-data's Milky Way panorama, where
// the band crosses it from corner to corner, brightening generated stars; the stars alone
// without the package.
Picture CreditsBackdrop(const BuildContext& context) {
  Picture canvas = StarFieldPicture(800, 600, 1400, 60);
  std::filesystem::path file = context.data.stellariumData / "textures/milkyway.png";
  if (!std::filesystem::exists(file)) return canvas;
  Picture sky = ReadPicture(file);
  int x0 = sky.width * 3 / 10, x1 = sky.width * 7 / 10, y0 = sky.height * 3 / 20, y1 = sky.height * 17 / 20;
  for (int y = 0; y < canvas.height; ++y)
    for (int x = 0; x < canvas.width; ++x) {
      int sx = x0 + x * (x1 - x0) / canvas.width, sy = y0 + y * (y1 - y0) / canvas.height;
      const uint8_t* from = &sky.rgba[(size_t(sy) * size_t(sky.width) + size_t(sx)) * 4];
      uint8_t* to = &canvas.rgba[(size_t(y) * size_t(canvas.width) + size_t(x)) * 4];
      for (int c = 0; c < 3; ++c) to[c] = uint8_t(std::min(255, int(to[c]) + int(from[c]) * int(from[3]) / 255));
    }
  return canvas;
}

// The deep-sky selectors' panel, 778 x 577: generated stars with stellarium-data's marks of
// the page's objects, tinted, in the margins the frames leave; the stars alone without it.
struct SkyMark {
  const char* file;  // under textures/
  Lettering tint;
};
Picture DeepSkyPanel(const BuildContext& context, const std::vector<SkyMark>& marks, uint32_t seed) {
  Picture canvas = StarFieldPicture(778, 577, 1200, seed);
  std::vector<Picture> icons;
  for (const SkyMark& m : marks) {
    std::filesystem::path file = context.data.stellariumData / "textures" / m.file;
    if (!std::filesystem::exists(file)) return canvas;
    icons.push_back(Resampled(ReadPicture(file), 40, 40));
  }
  // Left and right margins, the band under the groups, and beside the title.
  const Point2 places[] = {{8, 70},   {8, 250},  {10, 430}, {730, 90}, {732, 280}, {728, 450},
                           {60, 510}, {560, 515}, {680, 6}, {80, 8}};
  for (size_t k = 0; k < std::size(places); ++k) {
    const Picture& icon = icons[k % icons.size()];
    const Lettering tint = marks[k % marks.size()].tint;
    int x0 = int(places[k].x), y0 = int(places[k].y);
    for (int y = 0; y < icon.height; ++y)
      for (int x = 0; x < icon.width; ++x) {
        int cx = x0 + x, cy = y0 + y;
        if (cx < 0 || cy < 0 || cx >= canvas.width || cy >= canvas.height) continue;
        int cover = icon.rgba[(size_t(y) * size_t(icon.width) + size_t(x)) * 4];
        uint8_t* to = &canvas.rgba[(size_t(cy) * size_t(canvas.width) + size_t(cx)) * 4];
        const int tintRgb[3] = {tint.r, tint.g, tint.b};
        for (int c = 0; c < 3; ++c) to[c] = uint8_t(std::min(255, int(to[c]) + tintRgb[c] * cover / 255));
      }
  }
  return canvas;
}

void WriteControlsHelpPictures(const BuildContext& context) {
  for (const HelpButton& b : kHelpButtons) {
    struct Face {
      const char* word;
      int index;
      Lettering colour;
    } faces[] = {{b.spanish, b.spanishNormal, kFaceLettering},
                 {b.spanish, b.spanishNormal + 1, kLitLettering},
                 {b.english, b.spanishNormal + 2, kFaceLettering},
                 {b.english, b.spanishNormal + 3, kLitLettering}};
    for (const Face& f : faces)
      Write(context, "Form2", ("Picture1_" + std::to_string(f.index)).c_str(),
            RenderFittedWord(kWordFont, f.word, 28, f.colour, 241, 74));
    Write(context, b.page, "Picture2_0", RenderFittedWord(kWordFont, b.english, 28, kLitLettering, 241, 74));
    Write(context, b.page, "Picture2_1", RenderFittedWord(kWordFont, b.spanish, 28, kLitLettering, 241, 74));
    Write(context, b.page, "Picture1_4", HelpPagePicture(b.topic, false));
    Write(context, b.page, "Picture1_5", HelpPagePicture(b.topic, true));
  }
}

}  // namespace

void WriteDialogPictures(BuildContext& context) {
  for (const Arrow& a : kArrows) Write(context, a.folder, a.file, ArrowPicture(a.width, a.height, a.pointing, a.colour));
  Write(context, "selectors", "CheckOff", CheckBoxPicture(67, false, kTitleLettering));
  Write(context, "selectors", "CheckOn", CheckBoxPicture(67, true, kTitleLettering));
  // The date dialog's calendar button, 1035 twips square.
  Write(context, "clockset", "Command3", CalendarPicture(69, kTitleLettering));
  // Its red twin, shown while the year field keeps the calendar closed.
  Write(context, "clockset", "Image1", CalendarPicture(69, Lettering{255, 64, 64}));
  for (const Magnifier& m : kMagnifiers) Write(context, m.folder, m.file, MagnifierPicture(m.size, kTitleLettering));
  for (const StarField& s : kStarFields)
    Write(context, s.folder, s.file, StarFieldPicture(s.width, s.height, s.stars, s.seed));
  for (const Drawing& d : kSettingDrawings) Write(context, d.folder, d.file, SettingDrawingPicture(d.drawing, d.size));
  // Each language's flag beside its option.
  Write(context, "Form3b", "Picture11", SpanishFlagPicture(30, 20));
  Write(context, "Form3b", "Picture12", BritishFlagPicture(30, 20));
  Write(context, "Form1", "Background", MenuBackground(context));
  Write(context, "launcher", "Background", LauncherBackground(context));
  Write(context, "Form2", "Background", HelpBackground(context));
  Write(context, "Form4b", "Picture14", CreditsBackdrop(context));
  Write(context, "Form30", "Picture14",
        DeepSkyPanel(context, {{"neb.png", {230, 90, 110}}, {"neb.png", {110, 150, 255}}, {"neb.png", {90, 220, 170}}}, 30));
  Write(context, "Form40", "Picture14",
        DeepSkyPanel(context, {{"neb_ocl.png", {240, 220, 140}}, {"neb_gcl.png", {255, 190, 120}}}, 40));
  Write(context, "Form50", "Picture14",
        DeepSkyPanel(context, {{"neb_gal.png", {200, 170, 255}}, {"neb_gal.png", {255, 210, 150}}}, 50));
  // The program icon every selector program's window carries.
  WriteFileAtomically(context.runFolder / "forms/res/icon.png", PngBytes(RingedPlanetPicture(32)));
  if (!std::filesystem::exists(kWordFont)) {
    std::printf("orvex_media: dialog pictures: %s is missing (fonts-liberation); the dialogs show no words\n",
                kWordFont.c_str());
    return;
  }
  for (const WordSet& set : kWordSets)
    for (size_t i = 0; i < set.count; ++i) {
      const Word& w = set.words[i];
      Write(context, set.folder, w.file, RenderFittedWord(kWordFont, w.word, w.points, w.colour, w.width, w.height));
    }
  for (const Word& w : kCreditsFaces) {
    WordPicture face = RenderFittedWord(kWordFont, w.word, w.points, w.colour, w.width, w.height);
    for (size_t i = 0; i + 3 < face.rgba.size(); i += 4)
      if (face.rgba[i] == 0 && face.rgba[i + 1] == 0 && face.rgba[i + 2] == 0) {
        face.rgba[i] = kOffBlackGround.r;
        face.rgba[i + 1] = kOffBlackGround.g;
        face.rgba[i + 2] = kOffBlackGround.b;
        face.rgba[i + 3] = 255;
      }
    Write(context, "Form4", w.file, face);
  }
  WriteMainButtonFaces(context, "Form1", kMenuButtons);
  WriteMainButtonFaces(context, "launcher", kLauncherButtons);
  WriteControlsHelpPictures(context);
}

}  // namespace media
