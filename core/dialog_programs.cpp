// The round trips to the dialog programs: each is started from the program folder, awaited,
// and answers only through files in the working folder.
//
// Contents
//   Answer files and the start
//   The menu program's name lists
//   The five starting operations and RunMenuProgram
#include <cstring>
#include <string>

#include "core/core.h"
#include "core/services/state.h"
#include "core/state.h"
#include "overlay/state.h"
#include "platform/engine/files.h"
#include "platform/engine/input.h"
#include "platform/os/files.h"
#include "platform/os/messagebox.h"
#include "platform/os/process.h"
#include "platform/os/safe_writer.h"

namespace {

// ---- Answer files and the start ----

// The files a program answers with, removed before it starts so that a stale answer never
// passes for the user's. config.bin answers in config\config.sol and clockset.bin in
// config\fecha.sol, which hold the user's settings and the date the simulator has just
// written: those stay, and a program that did not run leaves them as they were.
struct ProgramAnswers {
  const char* program;
  const char* files[4];
};
constexpr const char* kSelectionMarkers[4] = {"config\\ssel.tmp", "config\\nsel.tmp", "config\\csel.tmp",
                                              "config\\gsel.tmp"};
constexpr ProgramAnswers kAnswers[] = {
    {"exit.bin", {"config\\salir.sol"}},
    {"brightpick.bin", {"config\\ssel.tmp"}},
    {"cloudpick.bin", {"config\\nsel.tmp"}},
    {"swarmpick.bin", {"config\\csel.tmp"}},
    {"spiralpick.bin", {"config\\gsel.tmp"}},
    {"Main.bin", {kSelectionMarkers[0], kSelectionMarkers[1], kSelectionMarkers[2], kSelectionMarkers[3]}},
};

void DeleteAnswerFiles(const char* program) {
  for (const ProgramAnswers& a : kAnswers) {
    if (std::strcmp(a.program, program) != 0) continue;
    for (const char* file : a.files)
      if (file) DeleteDataFile(file);
  }
}

// Starts the program and waits for it. A program that cannot be started is reported and
// counts as closed without an answer.
void StartDialogProgram(const char* program) {
  DeleteAnswerFiles(program);
  if (win::RunProgramWait(program) >= 0) return;
  std::string text = LanguageFlag == 0 ? std::string("Cannot start ") + program + "."
                                       : std::string("No se puede iniciar ") + program + ".";
  win::MessageBox("Error:", text);
}

// ---- The name lists ----

// Each pack's members are taken in order: the ones before the lists are stepped over, then
// the lists are written to the lists' own folder dat0001\lists\ (never beside the packs,
// where a list's name may be a pack's).
struct ListPack {
  const char* pack;
  const char* skipped[10];
  const char* lists[4];
};
enum ListPackIndex { kStarNamePack, kNebulaNamePack, kClusterNamePack, kGalaxyNamePack, kSpanishGalaxyPack, kConstellationPack };
constexpr ListPack kListPacks[] = {
    {"dat0001\\dat00701.orv",
     {"dat0001\\music1.wav", "dat0001\\star-x.txt", "dat0001\\star-y.txt", "dat0001\\star-z.txt",
      "dat0001\\star-dist.txt", "dat0001\\star-size.txt", "dat0001\\star-colr.txt", "dat0001\\star-colg.txt",
      "dat0001\\star-colb.txt", "dat0001\\star-color.txt"},
     {"dat00700.orv"}},
    {"dat0001\\dat00723.orv",
     {"dat0001\\media3.png", "dat0001\\nebula-x.txt", "dat0001\\nebula-y.txt", "dat0001\\nebula-z.txt",
      "dat0001\\nebula-dist.txt", "dat0001\\nebula-size.txt", "dat0001\\nebula-color.txt"},
     {"dat12935.orv"}},
    {"dat0001\\dat0073.orv",
     {"dat0001\\image1.jpg", "dat0001\\cluster-x.txt", "dat0001\\cluster-y.txt", "dat0001\\cluster-z.txt",
      "dat0001\\cluster-dist.txt", "dat0001\\cluster-size.txt"},
     {"dat12937.orv"}},
    {"dat0001\\dat00688.orv",
     {"dat0001\\media3.png", "dat0001\\galaxy-x.txt", "dat0001\\galaxy-y.txt", "dat0001\\galaxy-z.txt",
      "dat0001\\galaxy-dist.txt", "dat0001\\galaxy-size.txt"},
     {"dat12939.orv"}},
    {"dat0001\\dat12941.orv", {"dat0001\\music17.wav"}, {"dat12942.orv"}},
    {"dat0001\\dat00704.orv",
     {"dat0001\\music7.wav"},
     {"dat12934.orv", "dat12936.orv", "dat12938.orv", "dat12940.orv"}},
};
constexpr const char* kListFolder = "dat0001\\lists";

// The packs each program takes its lists from; -1 ends a row.
struct ProgramLists {
  const char* program;
  int packs[7];
};
constexpr ProgramLists kProgramLists[] = {
    {"Main.bin", {kStarNamePack, kNebulaNamePack, kClusterNamePack, kGalaxyNamePack, kSpanishGalaxyPack, kConstellationPack, -1}},
    {"brightpick.bin", {kStarNamePack, kConstellationPack, -1}},
    {"cloudpick.bin", {kNebulaNamePack, kConstellationPack, -1}},
    {"swarmpick.bin", {kClusterNamePack, kConstellationPack, -1}},
    {"spiralpick.bin", {kGalaxyNamePack, kSpanishGalaxyPack, kConstellationPack, -1}},
};

std::string ListPath(const char* list) { return std::string(kListFolder) + "\\" + list; }

// The lists' folder, made fresh for each run so that no entry planted in it is written
// through; a link or a file in its place is refused (reported) and nothing is written.
bool PrepareListFolder() {
  std::string why;
  if (plat::MakeFreshFolder(DataPath(kListFolder), &why)) return true;
  ReportDataFault("dat0001\\lists cannot be used (" + why + "): the selectors get no name lists",
                  "dat0001\\lists no se puede usar (" + why + "): los selectores no reciben listas de nombres");
  return false;
}

}  // namespace

// A pack that is missing or damaged is reported once by the pack reader; its lists are not
// written (nor is an older file of theirs left in place) and the round trip goes on.
void ExtractNameLists(const char* program) {
  if (!PrepareListFolder()) return;
  for (const ProgramLists& row : kProgramLists) {
    if (std::strcmp(row.program, program) != 0) continue;
    for (int index : row.packs) {
      if (index < 0) break;
      const ListPack& p = kListPacks[index];
      OpenPack(p.pack, 1);
      for (const char* member : p.skipped)
        if (member) PackSkip(member);
      for (const char* list : p.lists)
        if (list) PackExtractNew(ListPath(list).c_str(), 1);
      eng::CloseFile(1);
    }
  }
}

void DeleteNameLists() {
  if (!plat::FolderExists(DataPath(kListFolder))) return;
  for (const ListPack& p : kListPacks)
    for (const char* list : p.lists)
      if (list) DeleteDataFile(ListPath(list).c_str());
}

namespace {
}  // namespace

// ---- The five starting operations and RunMenuProgram ----

void WaitForMouseRelease() {
  while (eng::MouseClick() == 1) {
  }
  while (eng::MouseMoveX() > 0) {
  }
  while (eng::MouseMoveY() > 0) {
  }
  while (eng::MouseMoveZ() > 0) {
  }
}

void RunDialogProgram(const char* program) { StartDialogProgram(program); }

void RunDateDialog() { StartDialogProgram("clockset.bin"); }

void SpawnMenuProgram() { StartDialogProgram("Main.bin"); }

void RunExitDialog() { StartDialogProgram("exit.bin"); }

void RunMenuProgram() {
  ReadSettingsFile(kSettingsPath);
  // The snapshot against which ApplySettings picks out what the menu program changed.
  if (StartupPhase == 0) std::memcpy(PreviousSettingsRecords, SettingsRecords, sizeof SettingsRecords);
  eng::PositionMouse(ViewCentreX, ViewCentreY);
  eng::ShowMouse();
  ExtractNameLists("Main.bin");
  SpawnMenuProgram();
  DeleteNameLists();
  if (!MenuBarShown) eng::HideMouse();
  WaitForMouseRelease();
  eng::PositionMouse(ViewCentreX, ViewCentreY);
  ApplySettings();
}
