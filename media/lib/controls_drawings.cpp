/*
 * Draws the help pages as 800 x 600 pictures, with one layout for the keyboard topics and another
 * for the mice. For a keyboard topic the texts are wrapped, sorted by the position of their first
 * key and put into free boxes; then the keys, the leader lines and the lettering are painted in
 * that order. One table in keyboard units feeds both the placing and the painting, and keys are
 * looked up by name, so a label has to use a name from that table. Text is measured and drawn
 * through one cache of opened fonts, which fills on first use.
 */
#include "media/lib/controls_drawings.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <sstream>

#include "media/lib/media_error.h"

namespace media {

namespace {

// ---- Lettering ----

struct FontCloser {
  // Lets the font cache own its entries through unique_ptr, which calls this when an entry is
  // destroyed or replaced.
  void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
};

// Opens the word font once for each point size and keeps it for later calls. The pointer still
// belongs to the map, so callers must not close it. A failed open leaves a null entry, which the
// next call for that size tries again.
TTF_Font* Font(int points) {
  static std::map<int, std::unique_ptr<TTF_Font, FontCloser>> fonts;
  auto& font = fonts[points];
  if (!font) {
    // SDL_ttf has to be running before a font can be opened; if a caller has started it already,
    // the second start is skipped.
    Check(TTF_WasInit() || TTF_Init() == 0, std::string("SDL_ttf: ") + TTF_GetError());
    font.reset(TTF_OpenFont(kWordFont.c_str(), points));
    Check(font != nullptr, "cannot open the font " + kWordFont.string());
  }
  return font.get();
}

// Width in pixels of one unwrapped line. TTF_SizeText reads the bytes as Latin-1, which agrees
// with Windows-1252 for the accented codes in the tables here (0xA1 to 0xFA).
int TextWidth(const std::string& text, int points) {
  int w = 0, h = 0;
  TTF_SizeText(Font(points), text.c_str(), &w, &h);
  return w;
}

// The text's lettering blended over the canvas in the colour, its top left at (x, y).
void DrawText(WordPicture& canvas, const std::string& text, int points, Lettering colour, int x, int y) {
  // The arrow keys have empty captions, and SDL_ttf gives no surface for text of zero width, which
  // the check below would turn into an error.
  if (text.empty()) return;
  // Rendered in white because just the coverage in the alpha channel is used; the colour is mixed
  // in by hand further down.
  SDL_Surface* drawn = TTF_RenderText_Blended(Font(points), text.c_str(), SDL_Color{255, 255, 255, 255});
  Check(drawn != nullptr, "cannot draw \"" + text + "\"");
  // A fixed 32-bit layout puts the alpha in the top byte, whatever format the renderer chose. The
  // first surface is freed before the result is checked, so a throw there does not leak it.
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(drawn);
  Check(argb != nullptr, "cannot convert the lettering of \"" + text + "\"");
  for (int row = 0; row < argb->h; ++row)
    for (int col = 0; col < argb->w; ++col) {
      int tx = x + col, ty = y + row;
      // Lettering that runs past the canvas is clipped here, since the index computed below would
      // otherwise fall outside the pixels or land in a neighbouring row.
      if (tx < 0 || ty < 0 || tx >= canvas.width || ty >= canvas.height) continue;
      // The pitch is the row length in bytes and may include padding, so rows are stepped by pitch
      // / 4 pixels and not by the width.
      uint32_t pixel = static_cast<const uint32_t*>(argb->pixels)[size_t(row) * size_t(argb->pitch / 4) + size_t(col)];
      uint32_t alpha = pixel >> 24;
      uint8_t* out = &canvas.rgba[(size_t(ty) * size_t(canvas.width) + size_t(tx)) * 4];
      const uint8_t rgb[3] = {colour.r, colour.g, colour.b};
      // Adding 127 rounds the division to the nearest value: over black, a component of 235 at
      // alpha 128 gives (235 * 128 + 127) / 255 = 118. The canvas's own alpha byte is left as it
      // was.
      for (int i = 0; i < 3; ++i) out[i] = uint8_t((out[i] * (255 - alpha) + rgb[i] * alpha + 127) / 255);
    }
  SDL_FreeSurface(argb);
}

// Centred in the box, at the largest size up to `points` that fits its width.
void DrawCentred(WordPicture& canvas, const std::string& text, int points, Lettering colour, float left, float top,
                 float width, float height) {
  while (points > 6 && TextWidth(text, points) > width - 3) --points;
  // The size is settled now: either the text fits with 3 pixels to spare, or it has come down to 6
  // points and may still stick out equally on both sides. The height is the font's, not the
  // letters', so captions of one size line up across a row.
  int h = TTF_FontHeight(Font(points));
  DrawText(canvas, text, points, colour, int(std::lround(left + (width - float(TextWidth(text, points))) / 2)),
           int(std::lround(top + (height - float(h)) / 2)));
}

// ---- The keyboard ----

constexpr float kUnit = 33, kKeyboardLeft = 21, kKeyboardTop = 205;
// Lines are set a fixed 14 pixels apart, so a label's height follows from its line count alone:
// two lines take 28. Placing and drawing both rely on this.
constexpr int kLabelPoints = 11, kLabelLine = 14;
constexpr float kLabelWrap = 150;

// A key's cell, measured from the keyboard's top left corner, one unit being 33 pixels. The name
// identifies the key for the label tables and for DesignOf, so renaming one means changing the
// labels that use it.
struct KeyDesign {
  const char* key;
  float x, y, w, h;  // keyboard units
  KeyGroup group;
  const char* english;  // the cap's lettering; "" none (the arrows are drawn)
  const char* spanish;
};

using G = KeyGroup;
// clang-format off
const KeyDesign kKeys[] = {
    {"Esc", 0, 0, 1, 1, G::Special, "Esc", "Esc"},
    {"F1", 2, 0, 1, 1, G::Camera, "F1", "F1"}, {"F2", 3, 0, 1, 1, G::Camera, "F2", "F2"},
    {"F3", 4, 0, 1, 1, G::Camera, "F3", "F3"}, {"F4", 5, 0, 1, 1, G::Camera, "F4", "F4"},
    {"F5", 6.5, 0, 1, 1, G::Camera, "F5", "F5"}, {"F6", 7.5, 0, 1, 1, G::Camera, "F6", "F6"},
    {"F7", 8.5, 0, 1, 1, G::Camera, "F7", "F7"}, {"F8", 9.5, 0, 1, 1, G::Camera, "F8", "F8"},
    {"F9", 11, 0, 1, 1, G::Camera, "F9", "F9"}, {"F10", 12, 0, 1, 1, G::Camera, "F10", "F10"},
    {"F11", 13, 0, 1, 1, G::Camera, "F11", "F11"}, {"F12", 14, 0, 1, 1, G::Camera, "F12", "F12"},
    {"PrintScreen", 15.5, 0, 1, 1, G::None, "PrtSc", "Impr"}, {"ScrollLock", 16.5, 0, 1, 1, G::None, "ScrLk", "Bloq"},
    {"Pause", 17.5, 0, 1, 1, G::None, "Pause", "Pausa"},
    // The number row; the key left of 1 shows its two characters.
    {"Grave", 0, 1.5, 1, 1, G::Special, "` ~", "\xBA \xAA"},
    {"1", 1, 1.5, 1, 1, G::None, "1", "1"}, {"2", 2, 1.5, 1, 1, G::None, "2", "2"},
    {"3", 3, 1.5, 1, 1, G::None, "3", "3"}, {"4", 4, 1.5, 1, 1, G::None, "4", "4"},
    {"5", 5, 1.5, 1, 1, G::None, "5", "5"}, {"6", 6, 1.5, 1, 1, G::None, "6", "6"},
    {"7", 7, 1.5, 1, 1, G::None, "7", "7"}, {"8", 8, 1.5, 1, 1, G::None, "8", "8"},
    {"9", 9, 1.5, 1, 1, G::None, "9", "9"}, {"0", 10, 1.5, 1, 1, G::None, "0", "0"},
    {"Minus", 11, 1.5, 1, 1, G::None, "-", "'"}, {"Equals", 12, 1.5, 1, 1, G::None, "=", "\xA1"},
    {"Backspace", 13, 1.5, 2, 1, G::None, "Backspace", "Retroceso"},
    {"Tab", 0, 2.5, 1.5, 1, G::Data, "Tab", "Tab"},
    {"Q", 1.5, 2.5, 1, 1, G::None, "Q", "Q"}, {"W", 2.5, 2.5, 1, 1, G::Special, "W", "W"},
    {"E", 3.5, 2.5, 1, 1, G::Time, "E", "E"}, {"R", 4.5, 2.5, 1, 1, G::Special, "R", "R"},
    {"T", 5.5, 2.5, 1, 1, G::None, "T", "T"}, {"Y", 6.5, 2.5, 1, 1, G::None, "Y", "Y"},
    {"U", 7.5, 2.5, 1, 1, G::Camera, "U", "U"}, {"I", 8.5, 2.5, 1, 1, G::Camera, "I", "I"},
    {"O", 9.5, 2.5, 1, 1, G::Data, "O", "O"}, {"P", 10.5, 2.5, 1, 1, G::Special, "P", "P"},
    {"LeftBracket", 11.5, 2.5, 1, 1, G::None, "[", "`"}, {"RightBracket", 12.5, 2.5, 1, 1, G::None, "]", "+"},
    {"Backslash", 13.5, 2.5, 1.5, 1, G::None, "\\", "\xE7"},
    {"CapsLock", 0, 3.5, 1.75, 1, G::None, "Caps", "Bloq May"},
    {"A", 1.75, 3.5, 1, 1, G::Special, "A", "A"}, {"S", 2.75, 3.5, 1, 1, G::Special, "S", "S"},
    {"D", 3.75, 3.5, 1, 1, G::Data, "D", "D"}, {"F", 4.75, 3.5, 1, 1, G::Camera, "F", "F"},
    {"G", 5.75, 3.5, 1, 1, G::Special, "G", "G"}, {"H", 6.75, 3.5, 1, 1, G::None, "H", "H"},
    {"J", 7.75, 3.5, 1, 1, G::Camera, "J", "J"}, {"K", 8.75, 3.5, 1, 1, G::Camera, "K", "K"},
    {"L", 9.75, 3.5, 1, 1, G::None, "L", "L"}, {"Semicolon", 10.75, 3.5, 1, 1, G::None, ";", "\xD1"},
    {"Quote", 11.75, 3.5, 1, 1, G::None, "'", "\xB4"},
    {"Enter", 12.75, 3.5, 2.25, 1, G::Camera, "Enter", "Intro"},
    {"LeftShift", 0, 4.5, 2.25, 1, G::Camera, "Shift", "May\xFAs"},
    {"Z", 2.25, 4.5, 1, 1, G::Camera, "Z", "Z"}, {"X", 3.25, 4.5, 1, 1, G::None, "X", "X"},
    {"C", 4.25, 4.5, 1, 1, G::Data, "C", "C"}, {"V", 5.25, 4.5, 1, 1, G::None, "V", "V"},
    {"B", 6.25, 4.5, 1, 1, G::None, "B", "B"}, {"N", 7.25, 4.5, 1, 1, G::Data, "N", "N"},
    {"M", 8.25, 4.5, 1, 1, G::Special, "M", "M"}, {"Comma", 9.25, 4.5, 1, 1, G::Camera, ",", ","},
    {"Period", 10.25, 4.5, 1, 1, G::Camera, ".", "."}, {"Slash", 11.25, 4.5, 1, 1, G::None, "/", "-"},
    {"RightShift", 12.25, 4.5, 2.75, 1, G::Camera, "Shift", "May\xFAs"},
    {"LeftControl", 0, 5.5, 1.25, 1, G::Special, "Left Control", "Control Izq."},
    {"LeftWindows", 1.25, 5.5, 1.25, 1, G::None, "Win", "Win"}, {"Alt", 2.5, 5.5, 1.25, 1, G::None, "Alt", "Alt"},
    {"Space", 3.75, 5.5, 6.25, 1, G::Special, "Spacebar", "Barra de espacios"},
    {"AltGr", 10, 5.5, 1.25, 1, G::None, "AltGr", "AltGr"},
    {"RightWindows", 11.25, 5.5, 1.25, 1, G::None, "Win", "Win"},
    {"Menu", 12.5, 5.5, 1.25, 1, G::None, "Menu", "Men\xFA"},
    {"RightControl", 13.75, 5.5, 1.25, 1, G::Camera, "Ctrl", "Ctrl"},
    // The navigation block and the arrows.
    {"Insert", 15.5, 1.5, 1, 1, G::Camera, "Insert", "Insert"}, {"Home", 16.5, 1.5, 1, 1, G::Camera, "Home", "Inicio"},
    {"PageUp", 17.5, 1.5, 1, 1, G::Camera, "Pr pag", "Re pag"}, {"Delete", 15.5, 2.5, 1, 1, G::Camera, "Del", "Supr"},
    {"End", 16.5, 2.5, 1, 1, G::Camera, "End", "Fin"}, {"PageDown", 17.5, 2.5, 1, 1, G::Camera, "Next pag", "Av pag"},
    {"Up", 16.5, 4.5, 1, 1, G::Camera, "", ""}, {"Left", 15.5, 5.5, 1, 1, G::Camera, "", ""},
    {"Down", 16.5, 5.5, 1, 1, G::Camera, "", ""}, {"Right", 17.5, 5.5, 1, 1, G::Camera, "", ""},
    // The numeric pad.
    {"NumLock", 19, 1.5, 1, 1, G::None, "Num", "Bloq Num"}, {"NumDivide", 20, 1.5, 1, 1, G::None, "/", "/"},
    {"NumMultiply", 21, 1.5, 1, 1, G::Time, "*", "*"}, {"NumMinus", 22, 1.5, 1, 1, G::Time, "-", "-"},
    {"Num7", 19, 2.5, 1, 1, G::None, "7", "7"}, {"Num8", 20, 2.5, 1, 1, G::None, "8", "8"},
    {"Num9", 21, 2.5, 1, 1, G::None, "9", "9"}, {"NumPlus", 22, 2.5, 1, 2, G::Time, "+", "+"},
    {"Num4", 19, 3.5, 1, 1, G::None, "4", "4"}, {"Num5", 20, 3.5, 1, 1, G::None, "5", "5"},
    {"Num6", 21, 3.5, 1, 1, G::None, "6", "6"}, {"Num1", 19, 4.5, 1, 1, G::None, "1", "1"},
    {"Num2", 20, 4.5, 1, 1, G::None, "2", "2"}, {"Num3", 21, 4.5, 1, 1, G::None, "3", "3"},
    {"NumEnter", 22, 4.5, 1, 2, G::None, "Enter", "Intro"}, {"Num0", 19, 5.5, 2, 1, G::Time, "0", "0"},
    {"NumPoint", 21, 5.5, 1, 1, G::None, ".", "."},
};
// clang-format on

// Each key's box is its cell less a gap on every side.
constexpr float kKeyGap = 2;

// The first key decides where the label goes, above or below the keyboard and how far across;
// further keys just receive leader lines. Both texts are Windows-1252 bytes.
struct LabelText {
  std::vector<std::string> keys;
  const char* english;
  const char* spanish;
};

// clang-format off
const LabelText kCameraLabels[] = {
    {{"F1"}, "Orbit Sun", "Orbitar Sol"},
    {{"F2", "F12"}, "Orbit planet of system", "Orbitar planeta de sistema"},
    {{"F"}, "Free camera", "C\xE1mara libre"},
    {{"Enter"}, "Orbital camera", "C\xE1mara orbital"},
    {{"Insert"}, "Closer small", "Acercar peque\xF1o"},
    {{"Home"}, "Closer medium", "Acercar mediano"},
    {{"PageUp"}, "Closer large", "Acercar grande"},
    {{"Delete"}, "Further small", "Alejar peque\xF1o"},
    {{"End"}, "Further medium", "Alejar mediano"},
    {{"PageDown"}, "Further large", "Alejar grande"},
    {{"Up", "Left", "Down", "Right"}, "Move camera", "Mover camara"},
    {{"U"}, "Turn up", "Girar arriba"},
    {{"J"}, "Turn down", "Girar abajo"},
    {{"I"}, "Up", "Subir"},
    {{"K"}, "Down", "Bajar"},
    {{"Comma"}, "Turn left", "Girar izquierda"},
    {{"Period"}, "Turn right", "Girar derecha"},
    {{"Z"}, "Autozoom On/Off", "Autozoom On/Off"},
    {{"LeftShift"}, "Increase speed", "Aumentar velocidad"},
    {{"RightControl"}, "Decrease speed", "Disminuir velocidad"},
};
// A literal is split after \xED where the next letter is a hex digit, because the escape would
// otherwise swallow the "f" of "ficos" as part of the number.
const LabelText kDataLabels[] = {
    {{"Tab"}, "Show/Hide time data", "Mostrar/Ocultar datos horarios"},
    {{"O"}, "Show/Hide orbits", "Mostrar/Ocultar \xF3rbitas"},
    {{"D"}, "Scientific data On/Off", "Activar/Desactivar datos cient\xED" "ficos"},
    {{"C"}, "Cycle show constellations / constellation borders / hide constellations",
     "Ciclo mostrar constelaciones / fronteras de constelaci\xF3n / ocultar constelaciones"},
    {{"N"}, "Cycle show names / names and data / hide names",
     "Ciclo mostrar nombres / nombres y datos / ocultar nombres"},
};
// The two RightControl entries share their first key and so want the same place; the table order
// decides which of them chooses first.
const LabelText kTimeLabels[] = {
    {{"E"}, "Enter date/time", "Introducir fecha/hora"},
    {{"NumMultiply"}, "Normal speed", "Velocidad normal"},
    {{"NumMinus"}, "Decrease time speed", "Decrementar velocidad tiempo"},
    {{"NumPlus"}, "Increase time speed", "Incrementar velocidad tiempo"},
    {{"Num0"}, "Current date/Normal speed", "Fecha actual/Velocidad normal"},
    {{"RightControl", "NumPlus"}, "Small time speed increase", "Incremento peque\xF1o velocidad tiempo"},
    {{"RightControl", "NumMinus"}, "Small time speed decrease", "Decremento peque\xF1o velocidad tiempo"},
};
const LabelText kSpecialLabels[] = {
    {{"Grave"}, "Show/Hide statistics", "Mostrar/Ocultar estad\xEDsticas"},
    {{"Esc"}, "Quit", "Salir"},
    {{"W"}, "Sequential travel On/Off", "Activar/Desactivar viaje secuencial"},
    {{"R"}, "Random travel On/Off", "Activar/Desactivar viaje aleatorio"},
    {{"G"}, "Planet gallery On/Off", "Activar/Desactivar galer\xED" "a de planetas"},
    {{"P"}, "Save image to disk", "Grabar imagen a disco"},
    {{"M"}, "Mark/Unmark selected objects", "Marcar/Desmarcar objetos seleccionados"},
    {{"Space"}, "Main menu", "Men\xFA principal"},
    {{"S"}, "Cycle orbit size", "Ciclo tama\xF1o de \xF3rbitas"},
    {{"A"}, "Auto-orbit On/Off", "Activar/Desactivar auto-orbitar"},
    {{"LeftControl"}, "Next type of object", "Siguiente tipo de objeto"},
};
// clang-format on

std::vector<LabelText> LabelsOf(HelpTopic topic) {
  switch (topic) {
    case HelpTopic::Camera: return {std::begin(kCameraLabels), std::end(kCameraLabels)};
    case HelpTopic::Data: return {std::begin(kDataLabels), std::end(kDataLabels)};
    case HelpTopic::Time: return {std::begin(kTimeLabels), std::end(kTimeLabels)};
    case HelpTopic::Special: return {std::begin(kSpecialLabels), std::end(kSpecialLabels)};
    // The mouse page writes its texts itself, so this topic falls through to the empty list.
    case HelpTopic::Mouse: break;
  }
  return {};
}

// Returns the key's box from the static list, so the reference stays valid after the call. An
// unknown name raises an error that quotes it, which exposes a misspelt key in the label tables
// when the page is drawn.
const KeyPlace& KeyNamed(const std::string& name) {
  for (const KeyPlace& k : KeyboardPlaces())
    if (k.key == name) return k;
  Check(false, "no key " + name + " in the keyboard drawing");
  return KeyboardPlaces().front();
}

// Finds the captions belonging to a key. DrawKey passes names from KeyboardPlaces, which is built
// from this same table, so the fallback to the first entry is not reached from there.
const KeyDesign& DesignOf(const std::string& name) {
  for (const KeyDesign& k : kKeys)
    if (name == k.key) return k;
  return kKeys[0];
}

// The words in lines no wider than `wrap` pixels.
std::vector<std::string> Wrap(const std::string& text, float wrap, int points) {
  // Greedy filling: words are added to the current line until the next one would make it too wide.
  // Splitting on whitespace collapses runs of spaces, and an empty text gives no lines.
  std::vector<std::string> lines;
  std::istringstream words(text);
  std::string word, line;
  while (words >> word) {
    std::string longer = line.empty() ? word : line + " " + word;
    // A single word wider than the limit still gets a line of its own; without the test for an
    // empty line, a blank line would be pushed ahead of it.
    if (!line.empty() && float(TextWidth(longer, points)) > wrap) {
      lines.push_back(line);
      line = word;
    } else {
      line = longer;
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

struct Box {
  float left, top, right, bottom;
  // Boxes closer than the margin count as overlapping. With a margin of 5 and a right edge at 100,
  // a neighbour starting at 104 overlaps, while one starting at 105 does not.
  bool Overlaps(const Box& o, float margin) const {
    return left < o.right + margin && o.left < right + margin && top < o.bottom + margin && o.top < bottom + margin;
  }
};

// The labels above the keyboard for the keys of its upper rows, below it for the others, each
// as near its key as the labels placed before it leave room for.
std::vector<PlacedLabel> PlaceLabels(const std::vector<LabelText>& texts, bool spanish) {
  // The two strips open to labels run from 92 to 199 pixels above the keyboard and from 425.5 to
  // 596 below it. The 6.5 units are the keyboard's full depth, so moving the keyboard moves both
  // strips' inner edges.
  constexpr float kAboveTop = 92, kAboveBottom = kKeyboardTop - 6;
  constexpr float kBelowTop = kKeyboardTop + 6.5f * kUnit + 6, kBelowBottom = kHelpPageHeight - 4;
  // The back button's corner.
  const Box backButton{0, 500, 96, float(kHelpPageHeight)};
  std::vector<PlacedLabel> placed;
  // Entering the corner as a box already taken makes the search go round it without a special
  // case.
  std::vector<Box> taken{backButton};
  std::vector<const LabelText*> order;
  for (const LabelText& t : texts) order.push_back(&t);
  auto centreOf = [](const LabelText* t) {
    const KeyPlace& k = KeyNamed(t->keys.front());
    return k.left + k.width / 2;
  };
  // Labels are placed from left to right, so neighbours compete in the order of their keys and
  // leader lines cross less. The sort is stable to keep the table order for equal centres; the
  // result comes back in this sorted order, not in the table's.
  std::stable_sort(order.begin(), order.end(), [&](auto* a, auto* b) { return centreOf(a) < centreOf(b); });
  for (const LabelText* t : order) {
    PlacedLabel label;
    label.keys = t->keys;
    label.lines = Wrap(spanish ? t->spanish : t->english, kLabelWrap, kLabelPoints);
    float width = 0;
    for (const std::string& line : label.lines) width = std::max(width, float(TextWidth(line, kLabelPoints)));
    float height = float(label.lines.size() * kLabelLine);
    const KeyPlace& key = KeyNamed(t->keys.front());
    // The gap is part of key.top, so the limit of 320.5 falls cleanly between rows: the row at 2.5
    // units starts at 289.5 and is labelled above, the one at 3.5 starts at 322.5 and is labelled
    // below.
    bool above = key.top < kKeyboardTop + 3.5f * kUnit;
    float centre = key.left + key.width / 2;
    bool found = false;
    Box box{};
    // Nearest the key first: outwards from the keyboard, then sideways.
    for (float shift = 0; shift <= 400 && !found; shift += 10)
      for (int side : {1, -1}) {
        // At shift 0 both sides mean the same position, so the second is skipped. The test of
        // found is needed here too, because the loop over the sides goes on after a place has been
        // taken on the right.
        if (found || (shift == 0 && side < 0)) continue;
        // Keeps 14 pixels free at both page edges. A label 150 wide for the key at 37.5 would
        // start at -37.5 and is moved to 14. The width must stay within 772, or the limits of the
        // clamp would change places.
        float left = std::clamp(centre - width / 2 + side * shift, 14.0f, kHelpPageWidth - 14 - width);
        // Moves away from the keyboard 2 pixels at a time and ends when the box leaves its strip.
        // A label 28 high above the keyboard starts with its top at 171 and is tried as far up as
        // 93.
        for (float step = 0;; step += 2) {
          float top = above ? kAboveBottom - height - step : kBelowTop + step;
          if (top < (above ? kAboveTop : kBelowTop) || top + height > (above ? kAboveBottom : kBelowBottom)) break;
          Box candidate{left, top, left + width, top + height};
          bool free = std::none_of(taken.begin(), taken.end(), [&](const Box& b) { return b.Overlaps(candidate, 5); });
          if (free) {
            box = candidate;
            found = true;
            break;
          }
        }
      }
    // A label that fits nowhere within 400 pixels to either side stops the page with an error
    // instead of being drawn over another, so longer texts or more labels can make this fail.
    Check(found, std::string("no room for the label \"") + (spanish ? t->spanish : t->english) + "\"");
    taken.push_back(box);
    label.left = box.left, label.top = box.top, label.width = width, label.height = height;
    placed.push_back(label);
  }
  return placed;
}

// Paints the box in its group's colour, then an arrow or a caption in black. Arrow keys have an
// empty caption and other keys match none of the four arrow names, so the two do not meet on one
// key.
void DrawKey(WordPicture& canvas, const KeyPlace& key, bool spanish) {
  Lettering colour = KeyColour(key);
  float l = key.left, t = key.top, r = key.left + key.width, b = key.top + key.height;
  FillPolygon(canvas, {{l, t}, {r, t}, {r, b}, {l, b}}, colour);
  const KeyDesign& design = DesignOf(key.key);
  const Lettering ink{0, 0, 0};
  // The arrow's tip lies 8 pixels from the key's centre and its base 4.8 pixels (0.6 * 8) on the
  // other side.
  float cx = l + key.width / 2, cy = t + key.height / 2, a = 8;
  if (key.key == "Up") FillPolygon(canvas, {{cx, cy - a}, {cx + a, cy + a * 0.6f}, {cx - a, cy + a * 0.6f}}, ink);
  if (key.key == "Down") FillPolygon(canvas, {{cx, cy + a}, {cx - a, cy - a * 0.6f}, {cx + a, cy - a * 0.6f}}, ink);
  if (key.key == "Left") FillPolygon(canvas, {{cx - a, cy}, {cx + a * 0.6f, cy - a}, {cx + a * 0.6f, cy + a}}, ink);
  if (key.key == "Right") FillPolygon(canvas, {{cx + a, cy}, {cx - a * 0.6f, cy + a}, {cx - a * 0.6f, cy - a}}, ink);
  std::string caption = spanish ? design.spanish : design.english;
  // The captions hold one byte per character, so size() counts letters: "Esc" gets 12 points and
  // "Pausa" 9.
  int points = caption.size() <= 3 ? 12 : 9;
  // Long names go over two lines on a small key.
  std::vector<std::string> lines{caption};
  // The split is at the first space; a long name without one is left for DrawCentred to shrink.
  // The space bar is 202.25 pixels wide, over the limit of 99, and so keeps "Barra de espacios" on
  // one line.
  if (TextWidth(caption, points) > key.width - 3 && caption.find(' ') != std::string::npos && key.width < 3 * kUnit)
    lines = {caption.substr(0, caption.find(' ')), caption.substr(caption.find(' ') + 1)};
  // Dividing by one more than the line count leaves half a line free above and below. On a key 29
  // high, one line takes 7.25 to 21.75, and two lines run from 4.83 to 24.17.
  float lineHeight = key.height / float(lines.size() + 1);
  for (size_t i = 0; i < lines.size(); ++i)
    DrawCentred(canvas, lines[i], points, ink, l, t + lineHeight * (float(i) + 0.5f), key.width, lineHeight);
}

// A leader line from the label's edge facing the key to the key's facing edge.
void DrawLeaders(WordPicture& canvas, const PlacedLabel& label) {
  for (const std::string& name : label.keys) {
    const KeyPlace& key = KeyNamed(name);
    float keyX = key.left + key.width / 2;
    bool above = label.top < key.top;
    // The line starts straight above or below the key where the label reaches that far, otherwise
    // 2 pixels inside the label's nearer end: for a label from 100 to 200 and a key centred at
    // 250, it starts at 198.
    float fromX = std::clamp(keyX, label.left + 2, label.left + label.width - 2);
    Point2 from{fromX, above ? label.top + label.height + 1 : label.top - 1};
    // Ends 3 pixels inside the key, so that the end mark sits on the key's colour and shows which
    // key is meant.
    Point2 to{keyX, above ? key.top + 3 : key.top + key.height - 3};
    FillStroke(canvas, from, to, 1.2f, kLeaderLine);
    FillRing(canvas, to, 2.2f, 0, kLeaderLine);
  }
}

// Centres the lines within the box, which is as wide as the longest of them. The position must
// come from PlaceLabels, since nothing here tests for overlaps.
void DrawLabel(WordPicture& canvas, const PlacedLabel& label) {
  for (size_t i = 0; i < label.lines.size(); ++i) {
    float w = float(TextWidth(label.lines[i], kLabelPoints));
    DrawText(canvas, label.lines[i], kLabelPoints, kLabelLettering,
             int(std::lround(label.left + (label.width - w) / 2)), int(std::lround(label.top)) + int(i) * kLabelLine - 1);
  }
}

// The order of painting matters: leader lines go over the keys they end on, and the lettering goes
// last so that a line passing through a label does not strike out its text.
WordPicture KeyboardPage(HelpTopic topic, bool spanish) {
  WordPicture canvas = SolidPicture(kHelpPageWidth, kHelpPageHeight);
  std::vector<PlacedLabel> labels = HelpPageLabels(topic, spanish);
  for (const KeyPlace& key : KeyboardPlaces()) DrawKey(canvas, key, spanish);
  for (const PlacedLabel& label : labels) DrawLeaders(canvas, label);
  for (const PlacedLabel& label : labels) DrawLabel(canvas, label);
  return canvas;
}

// ---- The mice ----

// A mouse seen from above: a rounded body, its two buttons split by a groove and the wheel
// between them.
struct MouseParts {
  // The points where the leader lines from the texts end, in page pixels.
  Point2 wheel, leftButton, rightButton;
};
// Paints from the back to the front, each shape covering part of the one before, and returns the
// targets for the leader lines. cx is the middle of the body and top its upper edge.
MouseParts DrawMouse(WordPicture& canvas, float cx, float top) {
  constexpr float kHalfWidth = 62, kHeight = 210, kButtons = 88;
  std::vector<Point2> body;
  // The outline starts at the top centre and goes down the right side first; the last of the 65
  // points meets the first again.
  for (int i = 0; i <= 64; ++i) {
    float a = float(i) / 64 * 6.2831853f;
    // The powers below work on absolute values because a negative base with a fractional exponent
    // gives NaN; copysign puts the sign back. Exponents under 1 push the outline outwards: a sine
    // of -0.5 becomes about -0.66, so x is near -41 instead of -31.
    float s = std::sin(a), c = std::cos(a);
    // A superellipse, fuller at the bottom.
    float x = std::copysign(std::pow(std::abs(s), 0.6f), s) * kHalfWidth;
    float y = -std::copysign(std::pow(std::abs(c), 0.7f), c) * kHeight / 2;
    body.push_back({cx + x, top + kHeight / 2 + y});
  }
  FillPolygon(canvas, body, Lettering{200, 200, 205});
  std::vector<Point2> inner;
  // Shrinking towards the centre leaves a lighter rim of about 3 pixels: 62 * 0.05 = 3.1 at the
  // sides and 105 * 0.03 = 3.15 at the top and bottom.
  for (const Point2& p : body) inner.push_back({cx + (p.x - cx) * 0.95f, top + kHeight / 2 + (p.y - top - kHeight / 2) * 0.97f});
  FillPolygon(canvas, inner, kOtherKey);
  // The buttons: the body's top part, lighter, split in the middle.
  std::vector<Point2> buttons;
  // The points keep their order, down the right side and then up the left, so the polygon's edge
  // between the two sides forms the straight lower end of the buttons.
  for (const Point2& p : inner)
    if (p.y <= top + kButtons) buttons.push_back(p);
  if (buttons.size() >= 3) FillPolygon(canvas, buttons, Lettering{150, 150, 155});
  FillStroke(canvas, {cx - kHalfWidth, top + kButtons}, {cx + kHalfWidth, top + kButtons}, 3, Lettering{40, 40, 40});
  FillStroke(canvas, {cx, top + 2}, {cx, top + kButtons}, 3, Lettering{40, 40, 40});
  // The wheel, over the groove.
  FillPolygon(canvas, {{cx - 9, top + 22}, {cx + 9, top + 22}, {cx + 9, top + 62}, {cx - 9, top + 62}}, Lettering{40, 40, 40});
  // The inner part in the camera group's green is 3 pixels smaller on each side, which leaves the
  // dark rectangle as a frame.
  FillPolygon(canvas, {{cx - 6, top + 25}, {cx + 6, top + 25}, {cx + 6, top + 59}, {cx - 6, top + 59}}, kCameraKey);
  for (float y = top + 29; y < top + 58; y += 6) FillStroke(canvas, {cx - 6, y}, {cx + 6, y}, 1, Lettering{30, 110, 45});
  // The wheel's middle is (22 + 62) / 2 = 42 below the top, so these offsets must follow if the
  // wheel is moved.
  return {{cx, top + 42}, {cx - kHalfWidth / 2, top + kButtons / 2}, {cx + kHalfWidth / 2, top + kButtons / 2}};
}

// One text in both languages; "; " inside it starts a new line when DrawLines sets it.
struct MouseLabel {
  const char* english;
  const char* spanish;
};

// The label's lines (each part of the text after "; " on a line of its own, wrapped) centred at
// x, from y down; returns its box.
Box DrawLines(WordPicture& canvas, const std::string& text, float cx, float top) {
  std::vector<std::string> lines;
  size_t start = 0;
  // Cuts the text at each "; " and drops the separator. "Click: Free Camera; Wheel: ..." has it at
  // 18, so the next part starts at 20. The last part finds none and ends the loop.
  while (start <= text.size()) {
    size_t end = text.find("; ", start);
    std::string part = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // The texts under a mouse are centred 190 pixels apart, so a limit of 170 keeps at least 20
    // between them.
    for (const std::string& line : Wrap(part, 170, kLabelPoints)) lines.push_back(line);
    if (end == std::string::npos) break;
    start = end + 2;
  }
  float width = 0;
  for (const std::string& line : lines) width = std::max(width, float(TextWidth(line, kLabelPoints)));
  for (size_t i = 0; i < lines.size(); ++i)
    DrawText(canvas, lines[i], kLabelPoints, kLabelLettering,
             int(std::lround(cx - float(TextWidth(lines[i], kLabelPoints)) / 2)), int(top) + int(i) * kLabelLine);
  // The caller starts its leader lines from this box, so it has to match the lines as drawn.
  return {cx - width / 2, top, cx + width / 2, top + float(lines.size() * kLabelLine)};
}

WordPicture MousePage(bool spanish) {
  WordPicture canvas = SolidPicture(kHelpPageWidth, kHelpPageHeight);
  struct Camera {
    float cx;
    const char* english;
    const char* spanish;
    MouseLabel wheel, left, right;
  } cameras[] = {
      {205, "ORBITAL CAMERA", "CAMARA ORBITAL",
       {"Click: Free Camera; Wheel: Forward/Backward slow", "Click: C\xE1mara libre; Rueda: Avance/retroceso fino"},
       {"Next celestial body", "Siguiente cuerpo celeste"},
       {"Previous celestial body", "Cuerpo celeste anterior"}},
      {595, "FREE CAMERA", "CAMARA LIBRE",
       {"Click: Orbital camera; Wheel: Increase/decrease zoom", "Click: C\xE1mara orbital; Rueda: Aumentar/disminuir zoom"},
       {"Hold: Roll camera Z; Click: Select target", "Mantener: Girar camara Z; Click: Seleccionar objetivo"},
       {"Select target request", "Solicitud seleccionar objetivo"}},
  };
  // The texts have room for four lines: from 136 the wheel's would end at 192, above the mouse at
  // 200, and from 436 the buttons' at 492, above the back button's corner at 500. A fifth line
  // would run into either.
  constexpr float kMouseTop = 200;
  for (const Camera& c : cameras) {
    // The title's box is 360 wide, so the two titles keep to 25 to 385 and 415 to 775.
    DrawCentred(canvas, spanish ? c.spanish : c.english, 20, kTitleLettering, c.cx - 180, 96, 360, 30);
    MouseParts parts = DrawMouse(canvas, c.cx, kMouseTop);
    Box wheel = DrawLines(canvas, spanish ? c.wheel.spanish : c.wheel.english, c.cx, 136);
    Box left = DrawLines(canvas, spanish ? c.left.spanish : c.left.english, c.cx - 95, kMouseTop + 236);
    Box right = DrawLines(canvas, spanish ? c.right.spanish : c.right.english, c.cx + 95, kMouseTop + 236);
    // Drawn after the mouse, since the lines end on top of it and would be covered otherwise.
    FillStroke(canvas, {c.cx, wheel.bottom + 1}, parts.wheel, 1.2f, kLeaderLine);
    FillStroke(canvas, {(left.left + left.right) / 2, left.top - 1}, parts.leftButton, 1.2f, kLeaderLine);
    FillStroke(canvas, {(right.left + right.right) / 2, right.top - 1}, parts.rightButton, 1.2f, kLeaderLine);
    for (Point2 end : {parts.wheel, parts.leftButton, parts.rightButton}) FillRing(canvas, end, 2.5f, 0, kLeaderLine);
  }
  return canvas;
}

}  // namespace

// Built from the table on the first call and then shared. A cell is turned into pixels and loses 2
// on every side: Backspace at 13 units, 2 wide, starts at 21 + 13 * 33 + 2 = 452 and is 2 * 33 - 4
// = 62 wide.
const std::vector<KeyPlace>& KeyboardPlaces() {
  static const std::vector<KeyPlace> places = [] {
    std::vector<KeyPlace> keys;
    for (const KeyDesign& k : kKeys)
      keys.push_back({k.key, kKeyboardLeft + k.x * kUnit + kKeyGap, kKeyboardTop + k.y * kUnit + kKeyGap,
                      k.w * kUnit - 2 * kKeyGap, k.h * kUnit - 2 * kKeyGap, k.group});
    return keys;
  }();
  return places;
}

Lettering KeyColour(const KeyPlace& key) {
  switch (key.group) {
    case KeyGroup::Camera: return kCameraKey;
    case KeyGroup::Data: return kDataKey;
    case KeyGroup::Time: return kTimeKey;
    // Escape belongs to the special group for its label, but is told apart by name for its colour.
    case KeyGroup::Special: return key.key == "Esc" ? kEscapeKey : kSpecialKey;
    case KeyGroup::None: break;
  }
  return kOtherKey;
}

// KeyboardPage takes its labels from here too, so a caller gets the same boxes that are drawn.
std::vector<PlacedLabel> HelpPageLabels(HelpTopic topic, bool spanish) { return PlaceLabels(LabelsOf(topic), spanish); }

WordPicture HelpPagePicture(HelpTopic topic, bool spanish) {
  return topic == HelpTopic::Mouse ? MousePage(spanish) : KeyboardPage(topic, spanish);
}

}  // namespace media
