// The system started as a person starts it, on an X server of its own and driven with
// xdotool: the launcher's window in both languages, then from the built run folder Start, the
// simulator's Classic Menu, the main menu, the catalogue submenu and back, and the arrow that
// hands the simulator its window again; the launcher and the menu program each write the
// daylight-saving table of the test's zone. The launcher's options pages set the window, the
// resolution and the language the simulator then starts with.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <stb_image.h>

#include "media/lib/word_pictures.h"
#include "support/dialog_program.h"
#include "support/required.h"
#include "support/temp_workdir.h"
#include "support/x_session.h"

namespace {

namespace fs = std::filesystem;
using testing_support::OverBlack;
using testing_support::ScreenPicture;

constexpr const char* kLauncherTitle = "Orvex Solar System (Glide) v1.5";
constexpr const char* kZone = "CET-1CEST,M3.5.0,M10.5.0/3";

struct Window {
  int x = 0, y = 0, w = 0, h = 0;
  // The centre of a control given in twips of the window, screen pixels.
  int X(float left, float width) const { return x + int((left + width / 2) / 15); }
  int Y(float top, float height) const { return y + int((top + height / 2) / 15); }
};

// The last "frame N account" line's N in plat.log, -1 when there is none.
long long LastAccountedFrame(const std::string& log) {
  long long last = -1;
  std::istringstream in(log);
  for (std::string line; std::getline(in, line);) {
    long long n = 0;
    if (std::sscanf(line.c_str(), "frame %lld account", &n) == 1) last = n;
  }
  return last;
}

class LauncherScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ORVEX_SKIP_UNLESS(x_.Ready(), "Xvfb or xdotool is missing");
    run_ = std::getenv("ORVEX_RUN_DIR");
    ORVEX_SKIP_UNLESS(fs::exists(run_ / "forms/res/launcher/Picture1_9.png"), "the build wrote no launcher pictures");
    // Orphans of the programs this test starts (the simulator, once the launcher has ended)
    // become its children, so it can end and reap them.
    prctl(PR_SET_CHILD_SUBREAPER, 1);
    fs::copy(run_ / "config", dir_.path() + "/config", fs::copy_options::recursive);
    // A pack folder of its own: the simulator writes the members it takes out beside the packs.
    fs::create_directory(dir_.path() + "/dat0001");
    for (const fs::directory_entry& e : fs::directory_iterator(run_ / "dat0001"))
      if (e.is_regular_file()) fs::create_symlink(e.path(), dir_.path() + "/dat0001/" + e.path().filename().string());
    for (const char* folder : {"media", "Media", "Multimedia", "User", "forms"})
      if (fs::exists(run_ / folder)) fs::create_directory_symlink(run_ / folder, dir_.path() + "/" + folder);
    fs::create_directory(dir_.path() + "/Screenshots");
    dir_.Write("config/dspasp.sol", "   9\r\n");  // 1280 x 720 in a window
    dir_.Write("config/dspmod.sol", "wind\r\n");
    Record(1, "1280");
    Record(41, "CSOD");
  }
  void TearDown() override {
    // The programs of the family still running under this test: the launcher and what it
    // left behind (the X server it also started is the session's own).
    std::vector<pid_t> family = started_;
    for (const auto& entry : fs::directory_iterator("/proc")) {
      pid_t pid = std::atoi(entry.path().filename().c_str());
      std::error_code ec;
      std::string exe = fs::read_symlink(entry.path() / "exe", ec).filename().string();
      if (pid > 0 && !ec && (exe == "Main.exe" || exe == "Main.bin") && ParentOf(pid) == ::getpid()) family.push_back(pid);
    }
    for (pid_t pid : family) {
      ::kill(pid, SIGTERM);
      if (testing_support::WaitProcess(pid, 10000) < 0) ::kill(pid, SIGKILL);
    }
    prctl(PR_SET_CHILD_SUBREAPER, 0);
  }
  static pid_t ParentOf(pid_t pid) {
    std::vector<std::string> lines = testing_support::ReadLogLines("/proc/" + std::to_string(pid) + "/stat");
    if (lines.empty()) return 0;
    const std::string& stat = lines.front();
    // "pid (name) state ppid ...": the name may hold blanks, so read after its last ')'.
    std::istringstream in(stat.substr(stat.rfind(')') + 1));
    std::string state;
    pid_t parent = 0;
    in >> state >> parent;
    return parent;
  }
  void Record(int record, const std::string& value) {
    std::string text = dir_.Read("config/config.sol");
    text.replace(size_t(record) * 6, 4, value);
    dir_.Write("config/config.sol", text);
  }
  void StartLauncher() {
    pid_t pid = testing_support::StartProcess(
        (run_ / "Orvex Solar System").string(),
        {x_.DisplaySetting(), "SDL_VIDEODRIVER=x11", "ORVEX_TEST_MODE=0", "LIBGL_ALWAYS_SOFTWARE=1",
         "ORVEX_MESSAGEBOX_LOG=" + dir_.path() + "/boxes.log", "ORVEX_FORMS_LOG=" + dir_.path() + "/calls.log",
         std::string("TZ=") + kZone, "TZDIR=" + dir_.path() + "/zoneinfo", "ORVEX_FRAME_ACCOUNT=1"});
    ASSERT_GT(pid, 0);
    started_.push_back(pid);
  }
  Window WaitFor(const std::string& title, int w, int h, int limitMs = 15000) {
    Window win;
    EXPECT_TRUE(x_.WaitForWindow(title, win.x, win.y, win.w, win.h, limitMs, w, h))
        << title << "\n" << dir_.Read("calls.log") << dir_.Read("boxes.log");
    return win;
  }
  // Pixels of a face's colour in a box of the window (twips), as a window of that opacity
  // shows it over black.
  static int Count(const ScreenPicture& shot, float left, float top, float width, float height, media::Lettering c,
                   int alpha = 255) {
    return shot.CountTwips(left, top, width, height, OverBlack(c.r, alpha), OverBlack(c.g, alpha), OverBlack(c.b, alpha),
                           1);
  }
  // Moves onto the control and waits until its lit face shows, as a person waits.
  bool HoverUntilLit(const Window& win, float left, float top, float width, float height, int alpha) {
    x_.MovePointer(win.X(left, width), win.Y(top, height));
    for (int i = 0; i < 100; ++i) {
      if (Count(x_.Capture(win.x, win.y, win.w, win.h), left, top, width, height, media::kLitLettering, alpha) > 100)
        return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }
  // Waits until the simulator's boot log says START, then lets it draw a while.
  bool WaitForSimulatorStart() {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (dir_.Read("bootlog.txt").find("START") == std::string::npos && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
    if (dir_.Read("bootlog.txt").find("START") == std::string::npos) return false;
    std::this_thread::sleep_for(std::chrono::seconds(2));
    return true;
  }
  // The table's lines, CR LF ends dropped.
  std::vector<std::string> TableLines() {
    std::vector<std::string> lines;
    std::istringstream in(dir_.Read("config/fecDST.sol"));
    for (std::string line; std::getline(in, line);) lines.push_back(line.substr(0, line.find('\r')));
    return lines;
  }
  // The table the test's zone gives now: its years, and daylight time in force as the C
  // library says.
  void ExpectZoneTable(const char* writer) {
    std::vector<std::string> lines = TableLines();
    ASSERT_EQ(lines.size(), 105u) << writer;
    EXPECT_EQ(lines[0], "1") << writer;
    EXPECT_EQ(lines[35], "2000 03 26 10 2902:0003:00") << writer;
    EXPECT_EQ(lines[59], "2024 03 31 10 2702:0003:00") << writer;
    setenv("TZ", kZone, 1);
    tzset();
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    EXPECT_EQ(lines[102], local.tm_isdst > 0 ? "1" : "0") << writer;
    EXPECT_EQ(lines[103], "1") << writer;
    EXPECT_EQ(lines[104], "-1") << writer;
  }

  testing_support::XSession x_;
  testing_support::TempWorkdir dir_;
  fs::path run_;
  std::vector<pid_t> started_;
};

// The launcher's four buttons, twips.
constexpr float kLauncherTops[4] = {2200, 3740, 5130, 6545};
constexpr float kLauncherHeights[4] = {1110, 1095, 1095, 1095};

TEST_F(LauncherScreenTest, LauncherWindowShowsItsFacesInBothLanguages) {
  struct Case {
    const char* language;
    const char* file;
    bool hover;  // Start under the pointer
  } cases[] = {{"0   ", "launcher_english.png", true}, {"1   ", "launcher_spanish.png", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    Record(14, c.language);
    StartLauncher();
    Window win = WaitFor(kLauncherTitle, 600, 544);
    EXPECT_EQ(win.x, (1280 - 600) / 2);
    EXPECT_EQ(win.y, (1024 - 544) / 2);
    if (c.hover) {
      EXPECT_TRUE(HoverUntilLit(win, 2693, kLauncherTops[0], 3615, kLauncherHeights[0], 255));
    } else {
      x_.MovePointer(win.x + 40, win.y + 300);  // over the sky
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
    // Taken once every face shows as it should, as a loaded machine may paint late.
    auto faces = [&](const ScreenPicture& shot) {
      for (int i = 0; i < 4; ++i) {
        bool lit = c.hover && i == 0;
        if (Count(shot, 2693, kLauncherTops[i], 3615, kLauncherHeights[i], lit ? media::kLitLettering : media::kFaceLettering) <= 100)
          return false;
      }
      return true;
    };
    ScreenPicture shot = x_.Screenshot(win.x, win.y, win.w, win.h, c.file, faces);
    // An ordinary window: its faces at full strength.
    for (int i = 0; i < 4; ++i) {
      bool lit = c.hover && i == 0;
      EXPECT_GT(Count(shot, 2693, kLauncherTops[i], 3615, kLauncherHeights[i], lit ? media::kLitLettering : media::kFaceLettering), 100)
          << i;
      EXPECT_EQ(Count(shot, 2693, kLauncherTops[i], 3615, kLauncherHeights[i], lit ? media::kFaceLettering : media::kLitLettering), 0)
          << i;
    }
    EXPECT_GT(Count(shot, 450, 300, 8100, 1500, media::kTitleLettering), 100);  // "Orvex Solar System"
    ::kill(started_.back(), SIGTERM);
    EXPECT_TRUE(x_.WaitForNoWindow(kLauncherTitle));
  }
  // Both wrote the table before their windows showed.
  ExpectZoneTable("launcher");
}

// The main menu's buttons, twips.
constexpr float kMenuTops[4] = {2550, 4125, 5670, 7230};

TEST_F(LauncherScreenTest, StartOpensTheSimulatorWhoseClassicMenuLeadsRoundTheMenuProgramAndBack) {
  ORVEX_SKIP_UNLESS(fs::exists(run_ / "dat0001/dat00701.orv"), "the build wrote no star packs (kstars-data)");
  Record(14, "0   ");
  StartLauncher();
  Window launcher = WaitFor(kLauncherTitle, 600, 544);
  ExpectZoneTable("launcher");

  // Start: the launcher goes, the simulator's window comes.
  x_.Click(launcher.X(2693, 3615), launcher.Y(kLauncherTops[0], kLauncherHeights[0]));
  EXPECT_TRUE(x_.WaitForNoWindow(kLauncherTitle));
  Window simulator = WaitFor("Orvex Solar System", 1280, 720, 60000);
  ASSERT_TRUE(WaitForSimulatorStart()) << dir_.Read("bootlog.txt");

  // Simulation > Classic Menu... with the menu bar's keys; the menu program writes the table
  // again.
  fs::remove(dir_.path() + "/config/fecDST.sol");
  WaitFor("Orvex Solar System", 1280, 720);
  for (const char* key : {"F10", "s", "l"}) {
    x_.Key(key);
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
  }
  Window menu = WaitFor("MENU Orvex Solar System", 600, 600, 30000);
  EXPECT_EQ(menu.x, simulator.x + (1280 - 600) / 2);  // over the simulator's window
  ExpectZoneTable("menu program");
  EXPECT_TRUE(HoverUntilLit(menu, 2693, kMenuTops[0], 3615, 1110, 200));
  ScreenPicture shot = x_.Screenshot(menu.x, menu.y, menu.w, menu.h, "main_menu_english.png");
  for (int i = 1; i < 4; ++i) {
    EXPECT_GT(Count(shot, 2693, kMenuTops[i], 3615, 1095, media::kFaceLettering, 200), 100) << i;
    EXPECT_EQ(Count(shot, 2693, kMenuTops[i], 3615, 1095, media::kLitLettering, 200), 0) << i;
  }

  // Object selectors, then the submenu's back, then the arrow.
  x_.Click(menu.X(2693, 3615), menu.Y(kMenuTops[0], 1110));
  Window submenu = WaitFor("Orvex Solar System", 606, 600);
  x_.Click(submenu.X(225, 1110), submenu.Y(7695, 1110));
  menu = WaitFor("MENU Orvex Solar System", 600, 600);
  long long framesBefore = LastAccountedFrame(dir_.Read("plat.log"));
  x_.Click(menu.X(180, 1110), menu.Y(7680, 1110));
  EXPECT_TRUE(x_.WaitForNoWindow("MENU Orvex Solar System"));

  // The simulator draws again: new frames, and no trace of the menu's frame on its window.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (LastAccountedFrame(dir_.Read("plat.log")) <= framesBefore && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_GT(LastAccountedFrame(dir_.Read("plat.log")), framesBefore);
  std::this_thread::sleep_for(std::chrono::seconds(1));
  ScreenPicture after = x_.Screenshot(simulator.x, simulator.y, 1280, 720, "simulator_after_menu.png");
  const media::Lettering frame{121, 121, 255};
  EXPECT_LT(after.Count(menu.x - simulator.x, menu.y - simulator.y + 8, 600, 3, OverBlack(frame.r, 200),
                        OverBlack(frame.g, 200), OverBlack(frame.b, 200), 2),
            50);
  EXPECT_EQ(dir_.Read("boxes.log"), "");
}

// Pixels of the face's lettering in a picture of the built run folder.
int LetteringInPicture(const fs::path& file) {
  int w = 0, h = 0, n = 0;
  stbi_uc* pixels = stbi_load(file.c_str(), &w, &h, &n, 4);
  if (!pixels) return -1;
  int found = 0;
  const media::Lettering c = media::kFaceLettering;
  for (int i = 0; i < w * h; ++i) {
    const stbi_uc* p = &pixels[size_t(i) * 4];
    found += std::abs(p[0] - c.r) <= 1 && std::abs(p[1] - c.g) <= 1 && std::abs(p[2] - c.b) <= 1;
  }
  stbi_image_free(pixels);
  return found;
}

// The options pages' controls, twips of the page.
struct Box {
  float left, top, width, height;
};
constexpr Box kOption800{4000 + 150, 885 + 1944, 1900, 375};
constexpr Box kOption1280x720{4000 + 2100, 885 + 1944, 1850, 375};
constexpr Box kWindowed{4000 + 2100, 885 + 2350, 1850, 375};
constexpr Box kPage1Arrow{165 + 10440, 180 + 7425, 1215, 1215};
constexpr Box kPage2Arrow{180, 195 + 7425, 1215, 1215};
constexpr Box kEnglish{8247 + 240, 6840 + 480, 1100, 375};
constexpr Box kSpanish{8247 + 240, 6840 + 975, 1100, 375};
constexpr Box kAccept{6195, 7980, 2325, 750};

TEST_F(LauncherScreenTest, OptionsSetTheWindowAndTheLanguageTheSimulatorStartsWith) {
  ORVEX_SKIP_UNLESS(fs::exists(run_ / "dat0001/dat00701.orv"), "the build wrote no star packs (kstars-data)");
  // Full screen at 800 x 600 in English until the pages change it.
  dir_.Write("config/dspasp.sol", "   3\r\n");
  dir_.Write("config/dspmod.sol", "fscr\r\n");
  Record(1, "800 ");
  Record(14, "0   ");
  StartLauncher();
  Window launcher = WaitFor(kLauncherTitle, 600, 544);
  x_.Click(launcher.X(2693, 3615), launcher.Y(kLauncherTops[2], kLauncherHeights[2]));
  EXPECT_TRUE(x_.WaitForNoWindow(kLauncherTitle));
  Window page = WaitFor("Orvex Solar System", 800, 600);
  EXPECT_EQ(page.x, (1280 - 800) / 2);
  EXPECT_EQ(page.y, (1024 - 600) / 2);
  auto click = [&](const Box& b) { x_.Click(page.X(b.left, b.width), page.Y(b.top, b.height)); };
  // An option's caption in the chosen colour, at full strength: an ordinary window.
  auto lit = [](const Box& b) {
    return [b](const ScreenPicture& s) { return s.CountTwips(b.left, b.top, b.width, b.height, 192, 192, 255, 24) > 3; };
  };
  auto shoot = [&](const char* file, const Box& chosen) {
    ScreenPicture shot = x_.Screenshot(page.x, page.y, page.w, page.h, file, lit(chosen));
    EXPECT_TRUE(lit(chosen)(shot)) << file;
    return shot;
  };
  shoot("launcher_options_page1_english.png", kOption800);

  click(kOption1280x720);
  click(kWindowed);
  shoot("launcher_options_page1_chosen.png", kOption1280x720);
  click(kPage1Arrow);
  shoot("launcher_options_page2_english.png", kEnglish);
  click(kSpanish);
  shoot("launcher_options_page2_spanish.png", kSpanish);
  click(kPage2Arrow);
  x_.MovePointer(page.X(300, 0), page.Y(8500, 0));  // over the sky: the Spanish faces
  ScreenPicture spanish = shoot("launcher_options_page1_spanish.png", kOption1280x720);
  EXPECT_FALSE(lit(kOption800)(spanish));
  click(kAccept);

  // The launcher again, its faces Spanish at the first move over it.
  launcher = WaitFor(kLauncherTitle, 600, 544);
  EXPECT_EQ(dir_.Read("config/dspmod.sol"), "wind\r\n");
  EXPECT_EQ(dir_.Read("config/dspasp.sol"), "   9\r\n");
  std::string settings = dir_.Read("config/config.sol");
  EXPECT_EQ(settings.substr(1 * 6, 4), "1280");
  EXPECT_EQ(settings.substr(14 * 6, 4), "1   ");
  x_.MovePointer(launcher.x + 40, launcher.y + 300);
  int iniciar = LetteringInPicture(run_ / "forms/res/launcher/Picture1_0.png");
  int start = LetteringInPicture(run_ / "forms/res/launcher/Picture1_9.png");
  ASSERT_GT(iniciar, 0);
  ASSERT_NE(iniciar, start);
  auto startFace = [&](const ScreenPicture& s) {
    return Count(s, 2693, kLauncherTops[0], 3615, kLauncherHeights[0], media::kFaceLettering);
  };
  ScreenPicture faces = x_.Screenshot(launcher.x, launcher.y, launcher.w, launcher.h, "launcher_spanish_after_options.png",
                                      [&](const ScreenPicture& s) { return std::abs(startFace(s) - iniciar) < std::abs(startFace(s) - start); });
  EXPECT_LT(std::abs(startFace(faces) - iniciar), std::abs(startFace(faces) - start));

  // Iniciar: the simulator in a 1280 x 720 window with its menu bar in Spanish.
  x_.Click(launcher.X(2693, 3615), launcher.Y(kLauncherTops[0], kLauncherHeights[0]));
  EXPECT_TRUE(x_.WaitForNoWindow(kLauncherTitle));
  Window simulator = WaitFor("Orvex Solar System", 1280, 720, 60000);
  ASSERT_TRUE(WaitForSimulatorStart()) << dir_.Read("bootlog.txt");
  // The bar's dark lettering runs on to about 720 pixels in Spanish ("... Especial Ayuda"),
  // to about 615 in English ("... Special Help").
  auto barEnd = [](const ScreenPicture& bar) {
    int end = -1;
    for (int y = 2; y < 17; ++y)
      for (int x = 0; x < bar.width; ++x) {
        const uint8_t* c = &bar.rgba[(size_t(y) * size_t(bar.width) + size_t(x)) * 4];
        if (c[0] + c[1] + c[2] < 200) end = std::max(end, x);
      }
    return end;
  };
  ScreenPicture shot = x_.Screenshot(simulator.x, simulator.y, 1280, 720, "simulator_after_options.png",
                                     [&](const ScreenPicture& s) { return barEnd(s) > 660; });
  EXPECT_GT(barEnd(shot), 660);
  EXPECT_EQ(dir_.Read("config/dspmod.sol"), "wind\r\n");
  EXPECT_EQ(dir_.Read("boxes.log"), "");
}

}  // namespace
