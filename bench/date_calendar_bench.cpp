// One repaint of the date dialog with its month calendar open, 312 x 337 pixels on the
// software GL. Budget: 1 ms of CPU.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "dialogs/clockset/clockset.h"
#include "platform/forms/forms.h"
#include "platform/forms/host.h"
#include "platform/forms/testing.h"

namespace {

// Needs a path with a folder part, which is created if absent. Binary mode keeps the \r\n line
// ends as given, and an existing file is replaced.
void Write(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// Google Benchmark may call the benchmark function several times, so a successful opening is
// remembered and reused; after a failure the next call tries again.
bool OpenCalendar() {
  static bool open = false;
  if (open) return true;
  // The last argument 0 keeps a driver already set in the environment.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  if (!forms::host::Start()) return false;
  // The dialog reads its files from the working folder.
  std::filesystem::path folder = std::filesystem::temp_directory_path() / ("orvex_calendar_bench_" + std::to_string(getpid()));
  Write(folder / "config/fecha.sol", "1\r\n2024\r\n2\r\n29\r\n12\r\n5\r\n9\r\n");
  Write(folder / "config/dspmod.sol", "wind\r\n");
  std::string settings;
  // Writes 56 lines, all blank-padded zeros but the 42nd (index 41).
  for (int i = 0; i < 56; ++i) settings += i == 41 ? "CSOD\r\n" : "0   \r\n";
  Write(folder / "config/config.sol", settings);
  std::filesystem::current_path(folder);
  DefineClocksetForms();
  forms::test::Start("Form1");
  forms::Form& form = forms::GetForm("Form1");
  forms::test::Run([&] { form.Get<forms::CommandButton>("Command3").RaiseEvent(forms::EventKind::Click); });
  // The files are needed only until here; the process still stands in the deleted folder, so later
  // relative paths find nothing.
  std::filesystem::remove_all(folder);
  open = form.Get<forms::MonthView>("MonthView1").Visible();
  return open;
}

void DateCalendarRepaint(benchmark::State& state) {
  if (!OpenCalendar()) {
    state.SkipWithError("no video driver, or the calendar did not open");
    return;
  }
  // One forced paint per iteration; the opening stays outside the timed loop.
  for (auto _ : state) forms::host::Paint(true);
}
BENCHMARK(DateCalendarRepaint)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
