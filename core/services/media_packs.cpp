// The media-pack reader: packs are members of a 4-byte little-endian length and that many
// bytes, without header or names; every loader takes its pack's members in the order it knows.
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "core/services/services.h"
#include "core/services/state.h"
#include "platform/engine/files.h"
#include "platform/os/files.h"
#include "platform/os/safe_writer.h"

namespace {

PackReadState& PackRead(int fileNumber) {
  static PackReadState other;
  if (fileNumber >= 0 && fileNumber < kPackFileNumbers) return PackReads[fileNumber];
  other = {};
  return other;
}

std::string PackName(int fileNumber) {
  const PackReadState& p = PackRead(fileNumber);
  return p.name[0] ? std::string(p.name) : "file " + std::to_string(fileNumber);
}

// Reports a pack that stopped and marks it, so the loader's remaining members are skipped
// quietly instead of each being reported (or loaded from a stale file).
void StopPack(int fileNumber, const std::string& english, const std::string& spanish) {
  ReportDataFault(english, spanish);
  PackRead(fileNumber).failed = 1;
}

}  // namespace

namespace {

// The next member of the pack open as fileNumber by `take`. False when the pack stopped
// earlier or stops now: a member running past the end gives no bytes at all.
template <class Take>
bool TakeMember(int fileNumber, Take take) {
  PackReadState& p = PackRead(fileNumber);
  if (p.failed) return false;
  int member = p.membersTaken + 1;
  std::string pack = PackName(fileNumber);
  if (!eng::FileOpen(fileNumber)) {
    StopPack(fileNumber, "Media pack " + pack + " is not open (member " + std::to_string(member) + ").",
             "El paquete de datos " + pack + " no est\xE1 abierto (elemento " + std::to_string(member) + ").");
    return false;
  }
  int64_t left = eng::FileBytesLeft(fileNumber);
  if (!take()) {
    if (left == 0)
      StopPack(fileNumber, "Media pack " + pack + " ends before member " + std::to_string(member) + ".",
               "El paquete de datos " + pack + " termina antes del elemento " + std::to_string(member) + ".");
    else
      StopPack(fileNumber, "Media pack " + pack + " is damaged: member " + std::to_string(member) + " runs past its end.",
               "El paquete de datos " + pack + " est\xE1 da\xF1" "ado: el elemento " + std::to_string(member) +
                   " sobrepasa su final.");
    return false;
  }
  ++p.membersTaken;
  return true;
}

}  // namespace

bool TakePackMember(int fileNumber, std::vector<uint8_t>& bytes) {
  bytes.clear();
  return TakeMember(fileNumber, [&] { return plat::ReadFileBlockToMemory(fileNumber, bytes); });
}

bool TakePackMemberPlace(int fileNumber, plat::FilePlace& place) {
  place = plat::FilePlace();
  return TakeMember(fileNumber, [&] { return plat::SkipFileBlockToPlace(fileNumber, place); });
}

void OpenPack(const char* packName, int fileNumber) {
  std::string name = DataPath(packName);
  PackReadState& p = PackRead(fileNumber);
  p = {};
  std::snprintf(p.name, sizeof p.name, "%s", packName ? packName : "");
  eng::OpenToRead(fileNumber, name.c_str());
  if (!eng::FileOpen(fileNumber))
    StopPack(fileNumber, "Media pack " + PackName(fileNumber) + " cannot be opened.",
             "No se puede abrir el paquete de datos " + PackName(fileNumber) + ".");
}

namespace {

// Writes the next member to the named file, replaced or made new; nothing of a member that
// cannot be taken or written is left at the name.
void ExtractMember(const char* fileName, int fileNumber, bool asNewFile) {
  std::string name = DataPath(fileName);
  std::vector<uint8_t> bytes;
  if (!TakePackMember(fileNumber, bytes)) {
    // Nothing of a bad member is written, and no older file of that name is left to be
    // loaded in its place.
    if (plat::FileExists(name)) plat::DeleteFile(name);
    return;
  }
  std::string folder = plat::MapPath(name);
  size_t slash = folder.rfind('/');
  if (slash != std::string::npos && slash > 0) plat::MakeDirectory(folder.substr(0, slash));
  std::string_view member(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  std::string why;
  bool written = asNewFile ? plat::CreateNewFile(name, member, &why) : plat::ReplaceScratchFile(name, member, &why);
  if (written) return;
  ReportDataFault("Cannot write " + std::string(fileName) + " from media pack " + PackName(fileNumber) + " (" + why + ").",
                  "No se puede escribir " + std::string(fileName) + " del paquete de datos " + PackName(fileNumber) + " (" +
                      why + ").");
  // What stands at the name is no member: the load that follows finds nothing there (the
  // layer removes a link itself, never what it leads to, and never a folder).
  if (plat::PathExists(name)) plat::DeleteFile(name);
}

}  // namespace

void PackExtract(const char* fileName, int fileNumber) { ExtractMember(fileName, fileNumber, false); }

void PackExtractNew(const char* fileName, int fileNumber) { ExtractMember(fileName, fileNumber, true); }

// The member is taken and dropped without a file: a throw-away name can be that of a file
// the system keeps, which writing and deleting it would destroy.
void PackSkip(const char*) {
  std::vector<uint8_t> bytes;
  TakePackMember(1, bytes);
}

void PackSkipFile16() {
  std::vector<uint8_t> bytes;
  TakePackMember(16, bytes);
}
