// Timers on the program's one thread: due by their interval, also while their form is
// hidden, never while switched off.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/os/hooks.h"
#include "platform/forms/forms.h"
#include "platform/forms/testing.h"

namespace {

using forms::EventKind;

class TimersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::hooks::clock = [this] { return now_; };
    form_ = &forms::DefineForm("Form1", [](forms::Form& f) {
      f.Add<forms::Timer>("Timer1").interval = 1;
      f.Add<forms::Timer>("Timer2").interval = 750;
      auto& off = f.Add<forms::Timer>("Timer3");
      off.interval = 1;
      off.DesignEnabled(false);
    });
    for (const char* t : {"Timer1", "Timer2", "Timer3"})
      form_->On(t, EventKind::Timer, [this, t](forms::Event&) { ticks_.push_back(t); });
    form_->EnsureLoaded();
  }
  void TearDown() override { plat::hooks::clock = nullptr; }
  void At(int64_t ms) {
    now_ = ms;
    forms::test::Tick();
  }
  int64_t now_ = 0;
  forms::Form* form_ = nullptr;
  std::vector<std::string> ticks_;
};

TEST_F(TimersTest, EachTimerTicksWhenItsIntervalHasPassed) {
  At(0);
  EXPECT_TRUE(ticks_.empty());
  At(1);
  At(1);  // the same millisecond: not due again
  At(2);
  At(750);
  EXPECT_EQ(ticks_, (std::vector<std::string>{"Timer1", "Timer1", "Timer1", "Timer2"}));
}

TEST_F(TimersTest, EnablingStartsAFreshIntervalAndDisablingStops) {
  auto& slow = form_->Get<forms::Timer>("Timer2");
  At(700);
  slow.SetEnabled(false);
  At(800);
  slow.SetEnabled(true);
  At(1400);
  EXPECT_EQ(std::count(ticks_.begin(), ticks_.end(), "Timer2"), 0);
  At(1550);
  EXPECT_EQ(std::count(ticks_.begin(), ticks_.end(), "Timer2"), 1);
  EXPECT_EQ(std::count(ticks_.begin(), ticks_.end(), "Timer3"), 0);
}

TEST_F(TimersTest, HiddenFormsKeepTicking) {
  forms::test::Start("Form1");
  forms::test::Run([&] { form_->Hide(); });
  At(5);
  EXPECT_EQ(ticks_, std::vector<std::string>{"Timer1"});
}

TEST_F(TimersTest, ATickThatUnloadsItsFormStopsTheOtherTimersOfThePass) {
  form_->On("Timer1", EventKind::Timer, [this](forms::Event&) {
    ticks_.push_back("Timer1");
    form_->Unload();
  });
  At(1000);
  EXPECT_EQ(ticks_, std::vector<std::string>{"Timer1"});
}

}  // namespace
