// The data colour of config\color.sol and the interface palette derived from it: the label,
// frame, highlight, contrast, dark and light colours of labels, sky lines, frames and buttons.
//
// Contents
//   The file: three fields of four bytes
//   The palette
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/services/services.h"
#include "core/services/state.h"
#include "navigation/state.h"
#include "overlay/overlay.h"
#include "overlay/state.h"
#include "platform/os/files.h"
#include "platform/os/log.h"

namespace {

// ---- The file: three fields of four bytes ----

constexpr const char* kDataColourPath = "config\\color.sol";
constexpr int kFieldBytes = 4;

// A field holds a number when atoi would find a digit in it: blanks, a sign, then a digit.
bool FieldHoldsNumber(const char* field) {
  int i = 0;
  while (i < kFieldBytes && std::isspace((unsigned char)field[i])) ++i;
  if (i < kFieldBytes && (field[i] == '+' || field[i] == '-')) ++i;
  return i < kFieldBytes && std::isdigit((unsigned char)field[i]);
}

int Clamped(int v) { return v < 0 ? 0 : v > 255 ? 255 : v; }

// ---- The palette ----

enum class Dominant { kGreen, kBlue, kRed, kGrey };

Dominant DominantChannel(int r, int g, int b) {
  if (r == g && g == b) return Dominant::kGrey;
  if (g >= r && g >= b) return Dominant::kGreen;
  if (b > r && b > g) return Dominant::kBlue;
  return Dominant::kRed;
}

// A shift per channel: lowered components stop at 0, raised ones at 255; when all three end
// below 1 the colour becomes the floor grey.
struct Shift {
  int r, g, b;
};

PaletteColour Shifted(const PaletteColour& c, Shift s, int floor) {
  auto one = [](int v, int d) {
    int out = v + d;
    if (d < 0 && out < 0) out = 0;
    if (d > 0 && out > 255) out = 255;
    return out;
  };
  PaletteColour out{one(c.r, s.r), one(c.g, s.g), one(c.b, s.b)};
  if (out.r < 1 && out.g < 1 && out.b < 1) out = {floor, floor, floor};
  return out;
}

struct PaletteRow {
  PaletteColour* colour;
  Shift green, blue, red, grey;
  int floor;
};

void DerivePalette() {
  static const PaletteRow rows[] = {
      {&LabelColour, {-100, -130, -100}, {-100, -100, -130}, {-130, -100, -100}, {-130, -130, -130}, 25},
      {&FrameColour, {-25, 0, -25}, {-25, -25, 0}, {0, -25, -25}, {-75, -75, -75}, 50},
      {&HighlightColour, {75, 0, 75}, {75, 75, 0}, {0, 75, 75}, {75, 75, 75}, 75},
      {&ContrastColour, {-70, -95, 30}, {30, -70, -95}, {-95, 30, -70}, {-100, -100, -100}, 25},
      {&DarkColour, {-50, 0, -50}, {-50, -50, 0}, {0, -50, -50}, {-50, -50, -50}, 40},
      {&LightColour, {25, 0, 25}, {25, 25, 0}, {0, 25, 25}, {25, 25, 25}, 60},
  };
  const PaletteColour c = DataTextColour;
  Dominant d = DominantChannel(c.r, c.g, c.b);
  for (const PaletteRow& row : rows) {
    Shift s = d == Dominant::kGreen ? row.green : d == Dominant::kBlue ? row.blue : d == Dominant::kRed ? row.red : row.grey;
    *row.colour = Shifted(c, s, row.floor);
  }
}

}  // namespace

void ReadDataColorFile(const char* path) {
  FILE* f = plat::fopen_text(DataPath(path), "r");
  size_t got[3] = {0, 0, 0};
  if (f) {
    for (int i = 0; i < 3; ++i) got[i] = std::fread(DataColourTexts[i], 1, kFieldBytes, f);
    std::fclose(f);
  }
  bool whole = f && got[0] == kFieldBytes && got[1] == kFieldBytes && got[2] == kFieldBytes;
  for (int i = 0; i < 3 && whole; ++i) whole = FieldHoldsNumber(DataColourTexts[i]);
  if (!whole) {
    // The data colour stays as it was (the start value until a file was read).
    std::string name = path;
    ReportDataFault(name + ": not three colour components; the data colour stays as it was.",
                    name + ": no son tres componentes de color; el color de datos no cambia.");
    return;
  }
  // A component of 256 or more would pack into the next channel: each is kept within 0 ... 255.
  DataTextColour = {Clamped(std::atoi(DataColourTexts[0])), Clamped(std::atoi(DataColourTexts[1])),
                    Clamped(std::atoi(DataColourTexts[2]))};
}

void WriteDataColorFile(const char* path) {
  std::string bytes;
  for (int i = 0; i < 3; ++i) bytes.append(DataColourTexts[i], kFieldBytes);
  // Replaced whole: a failed write keeps the old file, and the colour holds for the run.
  SaveDataFile(path, bytes);
}

void LoadDataColor() {
  if (StartupPhase == 1) ReadDataColorFile(kDataColourPath);
  DerivePalette();
  // The pick boxes: the hovered one as hovered buttons, marked objects as the grid, the rest
  // in the data colour itself.
  PickHighlightColour = HighlightColour;
  MarkedBoxColour = ContrastColour;
  PickBoxColour = DataTextColour;
}
