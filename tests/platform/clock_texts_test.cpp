// The computer's clock as the engine's texts give it: local time of the zone in force, two
// digits a field, the date month first with a two-digit year.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>

#include "platform/engine/timing.h"
#include "platform/os/hooks.h"

TEST(ClockTextsTest, LocalTimeAndDateOfTheZone) {
  struct {
    const char* tz;
    int64_t at;
    const char* time;
    const char* date;
  } cases[] = {
      {"UTC0", 1798365600, "10:00:00", "12/27/26"},  // 2026-12-27 10:00 UTC
      {"CET-1", 1798365600, "11:00:00", "12/27/26"},
      {"EST5", 1798333200, "20:00:00", "12/26/26"},  // 01:00 UTC, the day before in New York
      {"UTC0", 946684799, "23:59:59", "12/31/99"},  // a century's last second
      {"UTC0", 946684800, "00:00:00", "01/01/00"},
      {"<+0530>-5:30", 1772676000, "07:30:00", "03/05/26"},  // 2026-03-05 02:00 UTC
  };
  for (const auto& c : cases) {
    setenv("TZ", c.tz, 1);
    const int64_t at = c.at;
    plat::hooks::wallClock = [at] { return at; };
    EXPECT_EQ(eng::TimeString(), c.time) << c.tz << " " << c.at;
    EXPECT_EQ(eng::DateString(), c.date) << c.tz << " " << c.at;
  }
}
