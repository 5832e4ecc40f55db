// Page 1's Accept: the files it writes, in their order, and every file it replaced put back when
// a later one cannot be written, so the simulator never starts from half an Accept.
#include <string>
#include <vector>

#include "menu/configuration_parts.h"
#include "menu/menu.h"
#include "menu/state.h"
#include "platform/os/files.h"
#include "platform/os/log.h"
#include "platform/os/safe_writer.h"

namespace {

constexpr const char* kAspectFile = "config\\dspasp.sol";
constexpr const char* kSettingsFile = "config\\config.sol";
constexpr const char* kDisplayModeFile = "config\\dspmod.sol";

// A file as Accept found it, before replacing it: its bytes, or none when there was no file.
struct FileBefore {
  std::string name;
  bool existed = false, read = false;
  std::string bytes;
};

// The files this Accept has replaced so far, in order.
class ReplacedFiles {
 public:
  // Replaces the file whole. When it cannot be written the runtime's box names it, the files
  // replaced before it are put back, and false is returned.
  bool Write(const char* name, const std::vector<std::string>& lines) {
    std::string path = BasePath + name;
    FileBefore before;
    before.name = name;
    before.existed = plat::PathExists(path);
    before.read = before.existed && plat::ReadWholeFile(path, before.bytes, plat::kTextFileLimit);
    try {
      forms::WriteLines(path, lines);
    } catch (const forms::FormError& e) {
      PutBack();
      plat::Log(std::string("configuration: ") + name + " not written: " + e.description);
      forms::ReportRuntimeError(e.number, e.description + ": " + name);
      return false;
    }
    replaced_.push_back(std::move(before));
    return true;
  }

 private:
  // Latest first; a file whose old bytes could not be read is left as the write made it rather
  // than lost.
  void PutBack() {
    for (auto it = replaced_.rbegin(); it != replaced_.rend(); ++it) {
      std::string path = BasePath + it->name;
      std::string why = "its old bytes could not be read";
      bool restored = !it->existed ? plat::DeleteFile(path) : it->read && plat::ReplaceFile(path, it->bytes, &why);
      if (!restored) plat::Log("configuration: " + it->name + " not put back: " + why);
    }
    replaced_.clear();
  }
  std::vector<FileBefore> replaced_;
};

// With the highest object quality the simulator's automatic level of detail gives way to its
// fixed one, with the model level on automatic.
void ApplyLevelOfDetailRule() {
  if (ConfigLines[3] == "exob" && ConfigLines[49] == "LODA") {
    ConfigLines[49] = "LODD";
    ConfigLines[50] = "MLOA";
  }
}

}  // namespace

bool WriteConfigurationFiles() {
  forms::Form& f = forms::GetForm("Form3");
  ReplacedFiles files;
  // A resolution none of whose options is lit keeps record 1 and the aspect file.
  forms::OptionButton* lit = SelectedOption(f, "Frame1");
  if (const ResolutionChoice* shown = lit ? ResolutionOfOption(lit->Name()) : nullptr) {
    if (!files.Write(kAspectFile, {shown->aspect})) return false;
    ConfigLines[1] = shown->width;
  }
  StoreRecords(f);
  bool launcher = ConfigPagesRunIn == ConfigurationHost::Launcher;
  if (launcher) ApplyLevelOfDetailRule();
  if (!files.Write(kSettingsFile, std::vector<std::string>(ConfigLines.begin(), ConfigLines.end()))) return false;
  if (launcher && !files.Write(kDisplayModeFile, {f.Get<forms::CheckBox>("Check1").Value() == 1 ? "wind" : "fscr"}))
    return false;
  return true;
}
