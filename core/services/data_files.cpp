// The small file helpers every loader uses, and the report of bad data.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/services/resource_plan.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "platform/engine/effects.h"
#include "platform/engine/error.h"
#include "platform/engine/memblocks.h"
#include "platform/engine/sound.h"
#include "platform/os/files.h"
#include "platform/os/messagebox.h"

std::string DataPath(const char* fileName) {
  std::string name = fileName ? fileName : "";
  if (std::strlen(BaseFolder) >= 4) name = std::string(BaseFolder) + name;
  return name;
}

void ReportDataFault(const std::string& english, const std::string& spanish) {
  LogDataFault(english);
  if (WarningMessagesOn)
    win::MessageBox("WARNING:", LanguageFlag == 0 ? english : spanish);
  else if (StartupPhase == 1 && !ExtraSettingsRead)
    HeldStartupWarnings.emplace_back(english, spanish);
}

void LogDataFault(const std::string& english) {
  plat::Log(english);
  // Beside the start-up steps reached so far; a fault before the run's first step starts
  // the run's log, as that step would.
  const std::string line = english + "\n";
  AppendBootLog(line.data(), line.size());
}

void ShowHeldStartupWarnings() {
  if (WarningMessagesOn)
    for (const auto& [english, spanish] : HeldStartupWarnings) win::MessageBox("WARNING:", LanguageFlag == 0 ? english : spanish);
  HeldStartupWarnings.clear();
}

namespace {

bool ReportUnsaved(const char* fileName, const std::string& why) {
  std::string key = std::string(fileName) + '\0' + why;
  for (const std::string& done : UnsavedFilesReported)
    if (done == key) return false;
  UnsavedFilesReported.push_back(key);
  ReportDataFault(std::string("Cannot write ") + fileName + " (" + why +
                      "): the file stays as it was and this run keeps its values in memory.",
                  std::string("No se puede escribir ") + fileName + " (" + why +
                      "): el archivo no cambia y esta sesi\xF3n guarda sus valores en memoria.");
  return false;
}

}  // namespace

bool SaveDataFile(const char* fileName, std::string_view bytes) {
  std::string why;
  return plat::ReplaceFile(DataPath(fileName), bytes, &why) || ReportUnsaved(fileName, why);
}

bool SaveTextDataFile(const char* fileName, std::string_view text) {
  std::string why;
  return plat::ReplaceTextFile(DataPath(fileName), text, &why) || ReportUnsaved(fileName, why);
}

void DeleteDataFile(const char* fileName) {
  // The layer's delete clears a read-only bit first and never removes a folder or a link's target.
  std::string name = DataPath(fileName);
  if (plat::PathExists(name)) plat::DeleteFile(name);
}

int DataFileExists(const char* fileName) {
  FILE* f = plat::fopen_bin(DataPath(fileName), "rb");
  if (!f) return 0;
  // A folder opens for reading here but cannot be read.
  std::fgetc(f);
  bool readable = !std::ferror(f);
  std::fclose(f);
  return readable ? 1 : 0;
}

void ReadRawFile(const char* fileName, void* destination, size_t elementSize, size_t elementCount) {
  FILE* f = plat::fopen_bin(DataPath(fileName), "rb");
  if (!f) return;
  size_t want = elementSize * elementCount;
  std::vector<unsigned char> bytes(want);
  size_t got = want ? std::fread(bytes.data(), 1, want, f) : 0;
  bool longer = got == want && std::fgetc(f) != EOF;
  std::fclose(f);
  TakeRawBytes(fileName, bytes.data(), got, longer, destination, want);
}

void TakeRawBytes(const char* name, const unsigned char* bytes, size_t got, bool longer, void* destination,
                  size_t want) {
  // A short column would leave a table half old, half new: it is not taken at all.
  if (got < want) {
    ReportDataFault(std::string(name) + " holds " + std::to_string(got) + " of " + std::to_string(want) +
                        " bytes: it is not read.",
                    std::string(name) + " tiene " + std::to_string(got) + " de " + std::to_string(want) +
                        " bytes: no se lee.");
    return;
  }
  if (want) std::memcpy(destination, bytes, want);
  // A longer file is read to its expected length: whatever follows is no part of it.
  if (longer)
    ReportDataFault(std::string(name) + " holds more than its " + std::to_string(want) +
                        " bytes: the rest is not read.",
                    std::string(name) + " tiene m\xE1s de sus " + std::to_string(want) +
                        " bytes: el resto no se lee.");
}

void LoadEffectFile(const char* fileName, int effect) { eng::LoadEffect(DataPath(fileName).c_str(), effect, 0); }

// The one camera effect the simulator loads by file (the bloom pass) has this number.
void LoadCameraEffectFile(const char* fileName) { eng::LoadCameraEffect(DataPath(fileName).c_str(), PostProcessEffect, 0); }

void LoadMusicFile(const char* fileName, int music) { eng::LoadMusic(DataPath(fileName).c_str(), music); }

int FindFreeMemblock() {
  for (int n = 1; n < 256; ++n) {
    if (eng::MemblockExists(n)) {
      MemblockInUse[n] = 1;
      continue;
    }
    if (MemblockInUse[n]) continue;
    MemblockInUse[n] = 1;
    return n;
  }
  // Handing out 255 again would only make a later make fail on someone else's memblock.
  if (WarningMessagesOn) win::MessageBox("WARNING:", LanguageFlag == 0 ? "Memory low." : "Memoria baja.");
  return -1;
}

namespace {

// The guard shared by the pool's makes: a refusal (false or an exception) is reported, and a
// memblock that existed before the call belongs to someone else and is left alone.
template <class Make>
bool GuardedMemblockMake(int memblock, Make make, const char* english, const char* spanish, int shown) {
  bool existed = eng::MemblockExists(memblock) != 0;
  bool made = false;
  try {
    made = make();
  } catch (...) {
    made = false;
  }
  bool tracked = memblock > 0 && memblock < 256;
  if (made) {
    if (tracked) MemblockInUse[memblock] = 1;
    return true;
  }
  if (WarningMessagesOn) {
    char text[128];
    std::snprintf(text, sizeof text, LanguageFlag == 0 ? english : spanish, shown);
    win::MessageBox("WARNING:", text);
  }
  if (!existed) {
    eng::DeleteMemblock(memblock);
    if (tracked) MemblockInUse[memblock] = 0;
  }
  return false;
}

}  // namespace

bool TryMakeImageMemblock(int memblock, int image) {
  return GuardedMemblockMake(
      memblock, [&] { return eng::MakeMemblockFromImage(memblock, image); }, "Cannot make memblock for image: %d",
      "No se puede construir memblock para la imagen: %d", image);
}

bool TryMakeMemblock(int memblock, int size) {
  return GuardedMemblockMake(
      memblock, [&] { return eng::MakeMemblock(memblock, size); }, "Cannot make memblock: %d",
      "No se puede construir memblock: %d", memblock);
}

bool TryMakeMemblockFromMesh(int memblock, int mesh) {
  return GuardedMemblockMake(
      memblock, [&] { return eng::MakeMemblockFromMesh(memblock, mesh); }, "Cannot make memblock for mesh: %d",
      "No se puede construir memblock para objeto: %d", mesh);
}
