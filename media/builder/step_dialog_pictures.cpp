// The pictures of exit.bin: the question in both languages, and the Cancel and Accept faces
// with their lit faces. The form toolkit loads them from forms/res/<program>/ beside the
// programs.
#include <cstdio>
#include <filesystem>
#include <string>

#include "media/builder/steps.h"
#include "media/lib/files.h"
#include "media/lib/word_pictures.h"

namespace media {

namespace {

struct Face {
  int index;         // the picture box Picture1(index)
  const char* word;  // Windows-1252
  int width, height; // pixels: the title boxes' sizes, the faces fit their 133 x 29 buttons
  int points;
  Lettering colour;
};

const Face kExitFaces[] = {
    {0, "\xBFSalir?", 134, 33, 22, kTitleLettering},
    {5, "Quit?", 99, 36, 22, kTitleLettering},
    {1, "Cancelar", 128, 26, 16, kFaceLettering},
    {2, "Cancelar", 128, 26, 16, kLitLettering},
    {3, "Aceptar", 128, 26, 16, kFaceLettering},
    {4, "Aceptar", 128, 26, 16, kLitLettering},
    {6, "Cancel", 128, 26, 16, kFaceLettering},
    {7, "Cancel", 128, 26, 16, kLitLettering},
    {8, "Accept", 128, 26, 16, kFaceLettering},
    {9, "Accept", 128, 26, 16, kLitLettering},
};

}  // namespace

void WriteDialogPictures(BuildContext& context) {
  if (!std::filesystem::exists(kWordFont)) {
    std::printf("orvex_media: dialog pictures: %s is missing (fonts-liberation); the dialogs show no words\n",
                kWordFont.c_str());
    return;
  }
  std::filesystem::path folder = context.runFolder / "forms/res/exit";
  for (const Face& f : kExitFaces)
    WriteFileAtomically(folder / ("Picture1_" + std::to_string(f.index) + ".png"),
                        PngBytes(RenderWord(kWordFont, f.word, f.points, f.colour, f.width, f.height)));
}

}  // namespace media
