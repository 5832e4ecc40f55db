// The settings records of config\config.sol as the small programs hold them.
#include <vector>

#include "menu/menu.h"
#include "menu/state.h"

void ReadConfigLines() {
  std::vector<std::string> lines = forms::ReadLines(BasePath + "config\\config.sol", int(ConfigLines.size()));
  for (size_t i = 0; i < ConfigLines.size(); ++i) ConfigLines[i] = lines[i];
}

void WriteConfigLines() {
  forms::WriteLines(BasePath + "config\\config.sol", std::vector<std::string>(ConfigLines.begin(), ConfigLines.end()));
}

bool SpanishLanguage() { return forms::CIntStrict(ConfigLines[14]) != 0; }
