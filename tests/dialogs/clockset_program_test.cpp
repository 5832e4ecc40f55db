// clockset.bin run as its own process in a fixture working folder, driven by the toolkit's
// script mode: Cancel and OK on config\fecha.sol, typed and spun fields, a failing field
// holding the click, Cancel and a closed window leaving over every bad date file, OK staying
// with a field's message, and screenshots of the window under X.
#include <gtest/gtest.h>
#include <stb_image.h>
#include <unistd.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "media/lib/word_pictures.h"
#include "support/dialog_program.h"
#include "support/required.h"
#include "support/temp_workdir.h"
#include "support/x_session.h"

namespace {

using testing_support::CallIndex;

class ClocksetProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    program_ = testing_support::CopyProgram("clockset.bin", dir_.path());
    ASSERT_TRUE(testing_support::CopyProgramPictures("clockset", dir_.path()));
    ASSERT_TRUE(testing_support::CopyProgramPictures("selectors", dir_.path()));
    dir_.Write("config/dspmod.sol", "wind\r\n");
    dir_.Write("config/config.sol", testing_support::SettingsFile({{14, "0   "}, {41, "CSOD"}}));
  }

  int Run(const std::string& script, std::vector<std::string> settings = {}) {
    dir_.Write("script.txt", script);
    settings.push_back("ORVEX_FORMS_SCRIPT=" + dir_.path() + "/script.txt");
    settings.push_back("ORVEX_FORMS_LOG=" + dir_.path() + "/calls.log");
    settings.push_back("ORVEX_SIMULATOR_PID=" + std::to_string(getpid()));
    int code = testing_support::RunProcess(program_, settings, 30000, runAs_);
    calls_ = testing_support::ReadLogLines(dir_.path() + "/calls.log");
    return code;
  }
  int Count(const std::string& prefix) {
    int n = 0;
    for (const std::string& c : calls_) n += c.rfind(prefix, 0) == 0;
    return n;
  }

  // As root, read-only files and folders are written anyway: the program then runs as an
  // unprivileged user, in a folder given to it.
  void RunUnprivileged() {
    if (geteuid() != 0) return;
    ORVEX_SKIP_UNLESS(testing_support::UnprivilegedAccount(runAs_), "no unprivileged account to run as");
    ASSERT_TRUE(testing_support::HandOver(dir_.path(), runAs_));
  }

  testing_support::TempWorkdir dir_;
  std::string program_;
  std::vector<std::string> calls_;
  testing_support::RunAs runAs_;
};

TEST_F(ClocksetProgramTest, CancelLeavesTheFileByteForByte) {
  // Line ends of both kinds and a field the dialog would not accept: nothing is rewritten.
  const std::string offered = "0\n2024\r\n2\n29\r\n12\r\n5\r\n9";
  dir_.Write("config/fecha.sol", offered);
  EXPECT_EQ(Run("type 1999\nclick Command1\n"), 0);
  EXPECT_EQ(dir_.Read("config/fecha.sol"), offered);
  EXPECT_EQ(CallIndex(calls_, "Open config\\fecha.sol For Output"), -1);
  EXPECT_GE(CallIndex(calls_, "AppActivate Orvex Solar System found"), 0);
  EXPECT_GE(CallIndex(calls_, "End 0"), 0);
}

TEST_F(ClocksetProgramTest, OkWritesTheFieldsAsTypedAndTheLanguageLineBack) {
  dir_.Write("config/fecha.sol", "1\r\n2024\r\n2\r\n29\r\n12\r\n5\r\n9\r\n");
  EXPECT_EQ(Run("type 2000\nkey Tab\ntype 02\nkey Tab\ntype 29\nkey Tab\ntype 05\nclick Command2\n"), 0);
  EXPECT_EQ(dir_.Read("config/fecha.sol"), "1\r\n2000\r\n02\r\n29\r\n05\r\n5\r\n9\r\n");
  EXPECT_LT(CallIndex(calls_, "Open config\\fecha.sol For Output"), CallIndex(calls_, "AppActivate"));
}

TEST_F(ClocksetProgramTest, ClicksPutTheCaretWhereTheKeysThenEdit) {
  dir_.Write("config/fecha.sol", "0\r\n2024\r\n2\r\n29\r\n12\r\n5\r\n9\r\n");
  // At the right end of the year (the field is 49 pixels wide) two back spaces leave "20";
  // the day clicked at its end loses its 9; a double click on the hour selects it whole.
  EXPECT_EQ(Run("click Text1(1) 47 14\nkey Back\nkey Back\ntype 99\n"
                "click Text1(3) 47 14\nkey Back\ntype 8\n"
                "dblclick Text1(4) 24 14\ntype 7\n"
                "click Text1(6) 2 14\nkey Shift+End\ntype 30\nclick Command2\n"),
            0);
  EXPECT_EQ(dir_.Read("config/fecha.sol"), "0\r\n2099\r\n2\r\n28\r\n7\r\n5\r\n30\r\n");
}

TEST_F(ClocksetProgramTest, SpunFieldsAreWrittenPlain) {
  dir_.Write("config/fecha.sol", "0\r\n2024\r\n2\r\n29\r\n0\r\n59\r\n09\r\n");
  EXPECT_EQ(Run("click Command9\nclick Command12\nclick Command14\nclick Command2\n"), 0);
  EXPECT_EQ(dir_.Read("config/fecha.sol"), "0\r\n2024\r\n2\r\n29\r\n23\r\n0\r\n10\r\n");
}

TEST_F(ClocksetProgramTest, AnEmptyFieldMakesOkWriteNothing) {
  const std::string offered = "0\r\n2024\r\n2\r\n29\r\n12\r\n\r\n9\r\n";
  dir_.Write("config/fecha.sol", offered);
  EXPECT_EQ(Run("click Command2\n"), 0);
  EXPECT_EQ(dir_.Read("config/fecha.sol"), offered);
  EXPECT_GE(CallIndex(calls_, "End 0"), 0);
}

TEST_F(ClocksetProgramTest, FailingFieldKeepsTheFocusAndTheFirstOkDoesNothing) {
  dir_.Write("config/fecha.sol", "0\r\n2024\r\n2\r\n29\r\n12\r\n5\r\n9\r\n");
  // Month 0 fails only when left: the first OK is swallowed, the second writes month 2.
  EXPECT_EQ(Run("key Tab\ntype 0\nclick Command2\nwait 100\ntype 3\nclick Command2\n"), 0);
  EXPECT_EQ(Count("Script click Command2"), 2);
  EXPECT_EQ(Count("Open config\\fecha.sol For Output"), 1);
  EXPECT_EQ(dir_.Read("config/fecha.sol"), "0\r\n2024\r\n3\r\n29\r\n12\r\n5\r\n9\r\n");
}

// ---- Bad date files ----

// What stands in config/: each name with its kind and, for a plain file, its bytes.
std::map<std::string, std::string> ConfigFolder(const std::string& folder) {
  std::map<std::string, std::string> found;
  for (const auto& e : std::filesystem::directory_iterator(folder + "/config")) {
    struct stat st {};
    ::lstat(e.path().c_str(), &st);
    std::string what = S_ISREG(st.st_mode) ? "file " : S_ISDIR(st.st_mode) ? "folder" : S_ISFIFO(st.st_mode) ? "pipe" : "other";
    // A large file is compared by its size alone.
    if (S_ISREG(st.st_mode) && st.st_size < 100000 && (st.st_mode & 0444)) {
      std::ifstream in(e.path(), std::ios::binary);
      what += std::string(std::istreambuf_iterator<char>(in), {});
    }
    if (S_ISREG(st.st_mode)) what += " " + std::to_string(st.st_size) + " mode " + std::to_string(st.st_mode & 0777);
    found[e.path().filename().string()] = what;
  }
  return found;
}

struct BadDateCase {
  const char* name;
  std::function<void(const testing_support::TempWorkdir& dir)> plant;
  const char* told;  // the message Load's fault gives, nullptr: none
  bool unprivileged = false;
};

void PrintTo(const BadDateCase& c, std::ostream* os) { *os << c.name; }

class BadDateFileTest : public ClocksetProgramTest, public ::testing::WithParamInterface<BadDateCase> {};

constexpr const char* kUnreadable = "MsgBox The date file config\\fecha.sol cannot be read.";
constexpr const char* kIncomplete = "MsgBox The date file config\\fecha.sol is incomplete.";

// Cancel and closing the window both end the program at once, and nothing in config/ changes.
TEST_P(BadDateFileTest, CancelAndClosingTheWindowLeaveWritingNothing) {
  const BadDateCase& c = GetParam();
  c.plant(dir_);
  if (c.unprivileged) RunUnprivileged();
  if (HasFatalFailure() || IsSkipped()) return;
  const auto before = ConfigFolder(dir_.path());
  for (const char* leave : {"click Command1", "close Form1"}) {
    SCOPED_TRACE(leave);
    EXPECT_EQ(Run(std::string("wait 50\n") + leave + "\nwait 5000\ntype 1999\nclick Command2\n"), 0);
    EXPECT_GE(CallIndex(calls_, "End 0"), 0);
    EXPECT_EQ(CallIndex(calls_, "Script type 1999"), -1) << "the program ran on after " << leave;
    EXPECT_EQ(CallIndex(calls_, "Open config\\fecha.sol For Output"), -1);
    if (c.told) {
      EXPECT_GE(CallIndex(calls_, c.told), 0);
    } else {
      EXPECT_EQ(CallIndex(calls_, "MsgBox"), -1);
    }
    EXPECT_EQ(ConfigFolder(dir_.path()), before);
  }
  // The fixture folder can be removed again.
  ::chmod((dir_.path() + "/config").c_str(), 0755);
  ::chmod((dir_.path() + "/config/fecha.sol").c_str(), 0644);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, BadDateFileTest,
    ::testing::Values(
        BadDateCase{"Missing", [](const testing_support::TempWorkdir&) {}, kUnreadable},
        BadDateCase{"Empty", [](const testing_support::TempWorkdir& d) { d.Write("config/fecha.sol", ""); },
                    kIncomplete},
        BadDateCase{"Unreadable",
                    [](const testing_support::TempWorkdir& d) {
                      d.Write("config/fecha.sol", "0\r\n2024\r\n2\r\n29\r\n12\r\n5\r\n9\r\n");
                      ::chmod((d.path() + "/config/fecha.sol").c_str(), 0);
                    },
                    kUnreadable, true},
        BadDateCase{"Garbage",
                    [](const testing_support::TempWorkdir& d) {
                      d.Write("config/fecha.sol", std::string("\x7F\xFE\xB0\x01zz\n\x02\x03\n\xFF\0\0", 14));
                    },
                    kIncomplete},
        BadDateCase{"FiftyMegabytes",
                    [](const testing_support::TempWorkdir& d) {
                      d.Write("config/fecha.sol", std::string(50u << 20, '7'));
                    },
                    kUnreadable},
        BadDateCase{"Year2500",
                    [](const testing_support::TempWorkdir& d) {
                      d.Write("config/fecha.sol", "0\r\n2500\r\n2\r\n29\r\n12\r\n5\r\n9\r\n");
                    },
                    nullptr},
        BadDateCase{"Folder", [](const testing_support::TempWorkdir& d) { std::filesystem::create_directory(d.path() + "/config/fecha.sol"); },
                    kUnreadable},
        BadDateCase{"NamedPipe", [](const testing_support::TempWorkdir& d) { ::mkfifo((d.path() + "/config/fecha.sol").c_str(), 0644); },
                    kUnreadable},
        BadDateCase{"ReadOnlyConfigFolder", [](const testing_support::TempWorkdir& d) { ::chmod((d.path() + "/config").c_str(), 0555); },
                    kUnreadable, true}),
    [](const auto& info) { return std::string(info.param.name); });

struct BoundsCase {
  const char* name;
  const char* dateFile;
  const char* message;
};

void PrintTo(const BoundsCase& c, std::ostream* os) { *os << c.name; }

class FieldOutOfBoundsTest : public ClocksetProgramTest, public ::testing::WithParamInterface<BoundsCase> {};

// OK names the first field the simulator would not take, stays, and writes nothing; a second
// OK stays too, and Cancel then ends the program.
TEST_P(FieldOutOfBoundsTest, OkStaysWithTheFieldsMessage) {
  const BoundsCase& c = GetParam();
  dir_.Write("config/fecha.sol", c.dateFile);
  EXPECT_EQ(Run("click Command2\nwait 100\nclick Command2\nwait 100\nclick Command1\n"), 0);
  EXPECT_EQ(Count(std::string("MsgBox ") + c.message), 2);
  EXPECT_EQ(CallIndex(calls_, "Open config\\fecha.sol For Output"), -1);
  EXPECT_GT(CallIndex(calls_, "End 0"), CallIndex(calls_, "Script click Command1"));
  EXPECT_EQ(dir_.Read("config/fecha.sol"), c.dateFile);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, FieldOutOfBoundsTest,
    ::testing::Values(BoundsCase{"FocusedYear", "0\r\n2500\r\n2\r\n29\r\n12\r\n5\r\n9\r\n",
                                 "The year must be a number from 1800 to 2200."},
                      BoundsCase{"UnfocusedMonth", "0\r\n2024\r\n13\r\n5\r\n12\r\n5\r\n9\r\n",
                                 "The month must be a number from 1 to 12."},
                      BoundsCase{"UnfocusedSecond", "0\r\n2024\r\n2\r\n29\r\n12\r\n5\r\n60\r\n",
                                 "The second must be a number from 0 to 59."},
                      BoundsCase{"SpanishDay", "1\r\n2024\r\n1\r\n32\r\n12\r\n5\r\n9\r\n",
                                 "El d\u00EDa debe ser un n\u00FAmero de 1 a 31."}),
    [](const auto& info) { return std::string(info.param.name); });

// Under X, on a server of its own (so that no other test moves its pointer): the painted
// window in both languages.
TEST_F(ClocksetProgramTest, ScreenshotsShowTitleLabelsFieldsAndButtons) {
  testing_support::XSession x;
  ORVEX_SKIP_UNLESS(x.Ready(), "Xvfb or xdotool is missing");
  for (const char* language : {"0", "1"}) {
    SCOPED_TRACE(language);
    dir_.Write("config/fecha.sol", std::string(language) + "\r\n2024\r\n2\r\n29\r\n12\r\n5\r\n9\r\n");
    std::string shot = std::string(std::getenv("ORVEX_RUN_DIR")) + "/../clockset_dialog_" + language + ".png";
    std::filesystem::remove(shot);
    ASSERT_EQ(Run("move Command2\nscreenshot " + shot + "\nclick Command1\n", {x.DisplaySetting(), "SDL_VIDEODRIVER=x11"}), 0);
    int w = 0, h = 0, n = 0;
    stbi_uc* pixels = stbi_load(shot.c_str(), &w, &h, &n, 4);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(w, 312);
    EXPECT_EQ(h, 337);
    auto count = [&](int x0, int y0, int x1, int y1, uint8_t r, uint8_t g, uint8_t b) {
      int found = 0;
      for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
          stbi_uc* p = pixels + (size_t(y) * w + x) * 4;
          found += p[0] == r && p[1] == g && p[2] == b;
        }
      return found;
    };
    const media::Lettering title = media::kTitleLettering, face = media::kFaceLettering, lit = media::kLitLettering;
    EXPECT_GT(count(38, 9, 274, 45, title.r, title.g, title.b), 30);   // the title
    EXPECT_GT(count(56, 65, 146, 93, title.r, title.g, title.b), 10);  // the year's label
    EXPECT_GT(count(151, 65, 200, 93, 0x12, 0x01, 0xA7), 300);         // the year field's blue
    EXPECT_GT(count(213, 80, 282, 149, title.r, title.g, title.b), 100);  // the calendar
    EXPECT_GT(count(213, 169, 247, 197, title.r, title.g, title.b), 20);  // the hour's spin arrows
    EXPECT_GT(count(18, 276, 151, 305, face.r, face.g, face.b), 30);   // Cancel
    EXPECT_GT(count(158, 276, 291, 305, lit.r, lit.g, lit.b), 30);     // OK, lit under the pointer
    stbi_image_free(pixels);
  }
}

// Painted by the software GL: in Spanish the open calendar's today line begins with "Hoy" in
// the dialog's light blue, in English its own word shows there, black on white.
TEST_F(ClocksetProgramTest, OpenCalendarShowsHoyOverItsTodayLineInSpanishOnly) {
  for (const char* language : {"0", "1"}) {
    SCOPED_TRACE(language);
    dir_.Write("config/fecha.sol", std::string(language) + "\r\n2024\r\n2\r\n29\r\n12\r\n5\r\n9\r\n");
    std::string shot = dir_.path() + "/calendar_" + language + ".png";
    ASSERT_EQ(Run("click Command3\nscreenshot " + shot + "\nclick Command1\nclick Command1\n"), 0);
    int w = 0, h = 0, n = 0;
    stbi_uc* pixels = stbi_load(shot.c_str(), &w, &h, &n, 4);
    ASSERT_NE(pixels, nullptr);
    auto count = [&](int x0, int y0, int x1, int y1, auto&& test) {
      int found = 0;
      for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) found += test(pixels + (size_t(y) * size_t(w) + size_t(x)) * 4);
      return found;
    };
    // Picture9's box, 50 x 24 pixels at (64, 243).
    int hoy = count(64, 243, 114, 267, [](const stbi_uc* p) { return p[0] == 0x80 && p[1] == 0x80 && p[2] == 0xFF; });
    int white = count(64, 243, 114, 267, [](const stbi_uc* p) { return p[0] == 0xFF && p[1] == 0xFF && p[2] == 0xFF; });
    if (*language == '1') {
      EXPECT_GT(hoy, 15);
      EXPECT_EQ(white, 0) << "the box covers the calendar's own word";
    } else {
      EXPECT_EQ(hoy, 0);
      EXPECT_GT(white, 500) << "the calendar's today line";
    }
    // The six weeks below the lists' black strip, white.
    EXPECT_GT(count(40, 120, 270, 230, [](const stbi_uc* p) { return p[0] == 0xFF && p[1] == 0xFF && p[2] == 0xFF; }),
              10000);
    stbi_image_free(pixels);
  }
  EXPECT_EQ(dir_.Read("config/fecha.sol"), "1\r\n2024\r\n2\r\n29\r\n12\r\n5\r\n9\r\n");
}

// The script's Page Down reaches the calendar: a click on its middle day (14 February 2024,
// from Sunday 28 January), a month on, and two OKs write 14 March.
TEST_F(ClocksetProgramTest, CalendarDayMovedAMonthByPageDownIsWritten) {
  dir_.Write("config/fecha.sol", "0\r\n2024\r\n2\r\n29\r\n12\r\n5\r\n9\r\n");
  ASSERT_EQ(Run("click Command3\nclick MonthView1\nkey PageDown\nclick Command2\nclick Command2\n"), 0);
  EXPECT_EQ(dir_.Read("config/fecha.sol"), "0\r\n2024\r\n3\r\n14\r\n12\r\n5\r\n9\r\n");
}

}  // namespace
