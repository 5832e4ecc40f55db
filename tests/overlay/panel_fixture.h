// What the panel tests share: a window-less engine with the English texts and separators and
// names and data on, fixture texts put into catalogue fields, and a panel read back as its
// (label, value) lines.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue/state.h"
#include "core/core.h"
#include "core/services/services.h"
#include "core/services/state.h"
#include "navigation/state.h"
#include "overlay/state.h"
#include "platform/engine/engine.h"
#include "platform/os/hooks.h"
#include "stars/state.h"

namespace testing_support {

using PanelLines = std::vector<std::pair<std::string, std::string>>;

template <size_t N>
void Put(char (&field)[N], const char* text) {
  std::snprintf(field, N, "%s", text);
}

class PanelTest : public ::testing::Test {
 protected:
  using Drawer = void (*)(int r, int g, int b, int slot, int lineHeight);

  void SetUp() override {
    plat::Init({plat::Renderer::Null, 1024, 768, 32});
    CreateEngineRegisters();
    // "1,234.5", whatever the machine's locale.
    plat::hooks::numberSeparators = [] { return plat::hooks::NumberSeparators{".", ","}; };
    StartupPhase = 0;
    ReadLocaleFormat();
    Language(0);
    DataLabelMode = 2;
    LabelAlpha = 254;
    LabelLineHeight = 14;
    SceneScale = 1;
    ViewWidth = 1024, ViewHeight = 768, ViewCentreX = 512, ViewCentreY = 384;
  }
  void TearDown() override { plat::Shutdown(); }

  static void Language(int flag) {
    LanguageFlag = flag;
    BuildCatalogueTexts();
    BuildMessageTexts();
  }
  // Fonts for the panels that are drawn, not only built.
  static void UseScreenFont() {
    Direct3DDevice = eng::GetDirect3DDevice();
    CreateScreenFont(1, 10, 1);
  }
  static PanelLines BufferLines() {
    PanelLines lines;
    for (int i = 0; i < PanelLineCount && i < kPanelLines; ++i) lines.emplace_back(PanelLabels[i], PanelValues[i]);
    return lines;
  }
  // The red panel of object n anchored at (500, 300), 14 pixels a line.
  static PanelLines Panel(Drawer draw, int n) {
    ItemCursor = n;
    ProjectedX = 500, ProjectedY = 300;
    draw(255, 0, 0, 1, 14);
    return BufferLines();
  }
  static std::string Value(Drawer draw, int n, const std::string& label) {
    for (const auto& [l, v] : Panel(draw, n))
      if (l == label) return v;
    return "(no line)";
  }
};

}  // namespace testing_support
