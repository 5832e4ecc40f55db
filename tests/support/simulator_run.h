// The simulator on the built run folder (ORVEX_RUN_DIR), started in a working folder of its
// own and run one frame-loop pass at a time by the caller, who presses keys, clicks and
// chooses menu commands between the passes as a person does: the default settings copied,
// the packs and media linked, 1024 x 768 (the null renderer unless asked) without frame
// pacing. The input goes through the engine's scripted events, so every pass reads it as it
// reads a person's. Header-only so that the benchmarks can use it too.
#pragma once
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "catalogue/state.h"
#include "core/core.h"
#include "core/services/state.h"
#include "navigation/state.h"
#include "platform/engine/engine.h"
#include "platform/os/hooks.h"
#include "platform/os/winproc.h"
#include "stars/state.h"

namespace testing_support {

namespace simulator_run {

namespace fs = std::filesystem;

inline fs::path RunFolder() {
  const char* run = std::getenv("ORVEX_RUN_DIR");
  return run ? fs::path(run) : fs::path();
}

// The catalogue and the Sun's system: what a run needs to be worth starting.
inline bool RunFolderBuilt() {
  const fs::path run = RunFolder();
  return !run.empty() && fs::exists(run / "dat0001/dat00701.orv") && fs::exists(run / "dat0001/dat00933.orv") &&
         fs::exists(run / "dat0001/dat0015.orv");
}

// The run folder's contents in `to`: its settings copied (the run may change them), the
// pack folder made anew with a link per pack (the simulator writes its lists there), every
// other folder and file linked.
inline void FillWorkingFolder(const fs::path& to) {
  const fs::path run = RunFolder();
  fs::copy(run / "config", to / "config", fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  fs::create_directories(to / "dat0001");
  for (const fs::directory_entry& e : fs::directory_iterator(run / "dat0001"))
    if (e.is_regular_file()) fs::create_symlink(e.path(), to / "dat0001" / e.path().filename());
  fs::create_directories(to / "Screenshots");
  for (const fs::directory_entry& e : fs::directory_iterator(run)) {
    const std::string name = e.path().filename().string();
    if (name == "config" || name == "dat0001" || name == "Screenshots" || fs::exists(to / name)) continue;
    if (e.is_directory())
      fs::create_directory_symlink(e.path(), to / name);
    else
      fs::create_symlink(e.path(), to / name);
  }
}

}  // namespace simulator_run

class SimulatorRun {
 public:
  // The program's start-up, in the current folder, which FillWorkingFolder has filled; the GL
  // renderer draws offscreen where the environment asks for it (a window size other than
  // 1024 x 768 wants the settings' first record to match).
  static void StartUp(plat::Renderer renderer = plat::Renderer::Null, int width = 1024, int height = 768) {
    plat::Init({renderer, width, height, 32});
    eng::SetSyncRate(0);
    CreateKeyListener();
    InitKeyPoller();
    CreateEngineRegisters();
    RunStartup();
  }
  ~SimulatorRun() {
    plat::hooks::runProgramWait = nullptr;
    plat::test::ClearScript();
  }

  // One pass of the frame loop; false once the program has ended.
  bool Frame() {
    if (!eng::Running()) return false;
    ++frames_;
    return RunFramePass();
  }
  // Passes until `done` holds or `limit` more passes have run; true when it held.
  template <class Condition>
  bool FramesUntil(Condition done, int limit) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      if (!Frame()) return false;
    }
    return done();
  }
  void Frames(int n) {
    for (int i = 0; i < n && Frame(); ++i) {
    }
  }
  int64_t FramesRun() const { return frames_; }

  // A key pressed and let go again within a few pumps, as a quick tap gives it.
  void TapKey(int sdlScancode) {
    using plat::test::ScriptEvent;
    plat::test::ScriptInput({{{ScriptEvent::KeyDown, sdlScancode}}, {}, {{ScriptEvent::KeyUp, sdlScancode}}});
  }
  // The pointer to (x, y), then a press and release of the button (SDL: 1 left, 3 right)
  // in one pump, as xdotool's click and a touchpad's tap give them.
  void Click(int x, int y, int button) {
    using plat::test::ScriptEvent;
    plat::test::ScriptInput({{{ScriptEvent::MouseMove, x, y}},
                             {},
                             {},
                             {{ScriptEvent::MouseDown, button}, {ScriptEvent::MouseUp, button}}});
  }
  void MovePointer(int x, int y) {
    using plat::test::ScriptEvent;
    plat::test::ScriptInput({{{ScriptEvent::MouseMove, x, y}}});
  }
  // A menu command as a click on its item delivers it.
  void ChooseCommand(int id) { win::PostCommand(id); }

  // The star selector's answer to its next start: one star, by its catalogue name.
  void AnswerStarSelector(int star) {
    plat::hooks::runProgramWait = [star](const std::string& path) {
      if (path.size() < 14 || path.substr(path.size() - 14) != "brightpick.bin") return 0;
      std::string criteria;
      for (int line = 1; line <= 48; ++line) criteria += line == 24 ? "0\r\n" : "1\r\n";
      Write("config/star_selec.sol", criteria);
      const size_t width = sizeof StarCatalog.name[star];
      Write("config/selec_star_name.sol", std::string(StarCatalog.name[star], strnlen(StarCatalog.name[star], width)) +
                                              std::string(1, '\0') + "\r\n");
      Write("config/ssel.tmp", "OK\r\n");
      return 0;
    };
  }
  // The Star Selector command, answered with that star.
  void ChooseStar(int star) {
    AnswerStarSelector(star);
    ChooseCommand(kStarSelectorCommand);
  }

  // The camera orbits the star, arrived, within its system, at its orbit distance.
  static bool OrbitingStar(int star) {
    if (SelectedObject.kind != kTargetStar || SelectedObject.index != star) return false;
    if (ArrivedTarget != star || TravelActive != 0 || CameraMode != 2) return false;
    return EnteredSystemStar == star && std::fabs(StarDistance(star) - OrbitDistance) < 0.01 * OrbitDistance;
  }
  static double StarDistance(int s) {
    const double x = StarCatalog.x[s], y = StarCatalog.y[s], z = StarCatalog.z[s];
    return std::sqrt(x * x + y * y + z * z);
  }
  // The catalogue row of the star named so, or -1.
  static int StarNamed(const char* start) {
    const size_t n = std::strlen(start);
    for (int s = 0; s < kStarCount; ++s)
      if (std::strncmp(StarCatalog.name[s], start, n) == 0) return s;
    return -1;
  }

  static constexpr int kStarSelectorCommand = 40003;

 private:
  static void Write(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }
  int64_t frames_ = 0;
};

}  // namespace testing_support
