// Removes what pack extraction and the dialog round trips may leave behind. Only plain files
// are deleted; folders are never removed and symbolic links never followed.
#include <string>

#include "core/services/services.h"
#include "platform/os/files.h"

namespace {

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

bool EndsWith(const std::string& s, const std::string& suffix) {
  return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// "." and ".." and any other name of one or two characters are left alone.
bool Considered(const std::string& name) { return name.size() > 2; }

// The data folder's "temp" only when spelt exactly so, and only a real folder: a link to a
// folder elsewhere is not cleaned.
bool IsTempFolder(const std::string& path) {
  return plat::FolderExists(path) && EndsWith(plat::MapPath(path), "/temp");
}

bool SelectionMarker(const std::string& name) {
  return name == "ssel.tmp" || name == "nsel.tmp" || name == "csel.tmp" || name == "gsel.tmp";
}

}  // namespace

void CleanTempFiles(bool keepSelectionMarkers) {
  const std::string data = DataPath("dat0001");
  if (plat::FolderExists(data)) {
    for (const std::string& name : plat::ListDirectory(data)) {
      if (!Considered(name) || name == "temp") continue;
      if (StartsWith(name, "dat") && EndsWith(name, "orv")) continue;  // a pack
      plat::DeleteFile(data + "/" + name);
    }
    const std::string temp = data + "/temp";
    if (IsTempFolder(temp)) {
      for (const std::string& name : plat::ListDirectory(temp))
        if (Considered(name) && !EndsWith(name, "orv")) plat::DeleteFile(temp + "/" + name);
    }
  }

  for (const char* leftover : {"stencilshadow.FX", "config\\temp.sol"}) {
    std::string name = DataPath(leftover);
    if (plat::FileExists(name)) plat::DeleteFile(name);
  }

  const std::string config = DataPath("config");
  if (plat::FolderExists(config)) {
    for (const std::string& name : plat::ListDirectory(config))
      if (Considered(name) && EndsWith(name, "tmp") && !(keepSelectionMarkers && SelectionMarker(name)))
        plat::DeleteFile(config + "/" + name);
  }
}
