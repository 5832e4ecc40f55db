// One repaint of the launcher's credits on the software GL: Form4b, colour-keyed with its
// 86-line roll, drawn over Form4's star field, and Form4's own window, at 800 x 600.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "launcher/launcher.h"
#include "menu/configuration.h"
#include "menu/state.h"
#include "platform/forms/forms.h"
#include "platform/forms/host.h"
#include "platform/forms/testing.h"
#include "platform/os/hooks.h"

namespace {

int64_t g_now = 1000;

bool OpenCredits() {
  static bool open = false;
  if (open) return true;
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  if (!forms::host::Start()) return false;
  plat::hooks::clock = [] { return g_now; };
  for (auto& record : ConfigLines) record = "    ";
  ConfigLines[14] = "0   ";
  DefineLauncherConfigurationPages();
  DefineLauncherCredits();
  forms::test::Start("Form4");
  // A star field of the picture's size: scattered points on black.
  std::vector<uint8_t> rgba(size_t(778) * 577 * 4, 0);
  uint32_t seed = 7;
  for (size_t i = 0; i < rgba.size(); i += 4) {
    seed = seed * 1664525u + 1013904223u;
    uint8_t v = (seed >> 24) > 250 ? 255 : uint8_t((seed >> 26) & 15);
    rgba[i] = rgba[i + 1] = rgba[i + 2] = v;
    rgba[i + 3] = 255;
  }
  forms::GetForm("Form4").Get<forms::PictureBox>("Picture14").SetPicture(forms::PictureFromPixels(778, 577, rgba));
  g_now += 1;
  forms::test::Tick();  // the text window up in front
  open = true;
  return true;
}

void LauncherCreditsRepaint(benchmark::State& state) {
  if (!OpenCredits()) {
    state.SkipWithError("no video driver");
    return;
  }
  for (auto _ : state) {
    // A roll step between repaints, as the roll's timer makes one.
    g_now += 750;
    forms::test::Tick();
    forms::host::Paint(true);
  }
}
BENCHMARK(LauncherCreditsRepaint)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
