// The files a ship's definition names (its model, limb maps, colour ramps, engine sound) are
// taken only from inside the ship's own folder: the definition is a user's download, and its
// paths must not reach the rest of the disk.
#include <sys/stat.h>

#include <cctype>
#include <cstdlib>
#include <string>

#include "core/services/services.h"
#include "platform/os/files.h"
#include "spaceship/ship_lines.h"
#include "spaceship/spaceship.h"
#include "spaceship/state.h"

namespace {

const char* const kModelExtensions[] = {"x", "dbo", "obj", "3ds"};
const char* const kPictureExtensions[] = {"png", "jpg", "jpeg", "bmp"};
const char* const kSoundExtensions[] = {"wav", "ogg", "mp3"};

const char* KindName(ShipFileKind kind) {
  switch (kind) {
    case ShipFileKind::kModel: return "3D model (.x, .dbo, .obj, .3ds)";
    case ShipFileKind::kPicture: return "picture (.png, .jpg, .jpeg, .bmp)";
    default: return "sound (.wav, .ogg, .mp3)";
  }
}

// The name's extension, in lower case, is one of its kind.
bool HasExtensionOf(const std::string& path, ShipFileKind kind) {
  size_t dot = path.rfind('.');
  size_t slash = path.find_last_of("/\\");
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return false;
  std::string extension;
  for (char c : path.substr(dot + 1)) extension += char(std::tolower((unsigned char)c));
  auto among = [&](const auto& list) {
    for (const char* e : list)
      if (extension == e) return true;
    return false;
  };
  switch (kind) {
    case ShipFileKind::kModel: return among(kModelExtensions);
    case ShipFileKind::kPicture: return among(kPictureExtensions);
    default: return among(kSoundExtensions);
  }
}

std::string RealPath(const std::string& path) {
  char* real = ::realpath(path.c_str(), nullptr);
  if (!real) return {};
  std::string result = real;
  std::free(real);
  return result;
}

}  // namespace

std::string ResolveShipPath(std::string_view named, ShipFileKind kind) {
  std::string name(named.substr(0, named.find('\0')));
  if (name.empty()) return {};
  auto refuse = [&](const std::string& why) {
    ship_files::LogShipFault("The ship's file \"" + name + "\"", "is not taken: " + why + ".");
    return std::string();
  };
  if (ShipFolder.empty()) return refuse("no ship folder has been read");
  bool drive = name.size() >= 2 && std::isalpha((unsigned char)name[0]) && name[1] == ':';
  if (name[0] == '/' || name[0] == '\\' || drive) return refuse("an absolute path");
  if (!HasExtensionOf(name, kind)) return refuse(std::string("not a ") + KindName(kind));
  std::string real = RealPath(plat::MapPath(DataPath(name.c_str())));
  if (real.empty()) return refuse("there is no such file");
  std::string root = RealPath(ShipFolder);
  if (root.empty() || real.compare(0, root.size() + 1, root + "/") != 0)
    return refuse("it lies outside " + ShipFolder + "/");
  struct stat st {};
  if (::stat(real.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return refuse("not a regular file");
  // A link inside the folder may lead to a file of another kind.
  if (!HasExtensionOf(real, kind)) return refuse(std::string("it leads to a file that is not a ") + KindName(kind));
  return real;
}

ShipModelSource ResolveShipModel() {
  // The packs dat13058 .. dat13066 hold the shipped models.
  int n = SpaceshipDefinition.PackedModelNumber;
  if (n >= 1 && n <= 9)
    return {n, "dat0001\\dat" + std::to_string(13057 + n) + ".orv", "dat0001\\Spaceship" + std::to_string(n) + ".dbo", {}};
  return {0, {}, {}, ResolveShipPath(SpaceshipDefinition.ShipObjectPath, ShipFileKind::kModel)};
}
