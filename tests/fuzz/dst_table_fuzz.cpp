// config\fecDST.sol: whatever the file holds, daylight saving is either off or on with every
// field of the table in range; a table that begins "1" and is not taken is reported; and the
// time shown and the time entered are always a real date and time, however the table shifts
// them.
#include <cstdio>
#include <string>

#include "catalogue/catalogue.h"
#include "catalogue/state.h"
#include "core/services/state.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

constexpr const char* kFile = "config/fecDST.sol";

bool InRange(int v, int low, int high) { return v >= low && v <= high; }

// A table as the launcher writes it: every year to daylight time on 27 March at 02:00 and
// back on 30 October at 03:00.
std::string LauncherTable(int inForce, int offset) {
  std::string text = "1\r\n";
  char row[40];
  for (int year = kDstFirstYear; year <= kDstLastYear; ++year) {
    std::snprintf(row, sizeof row, "%04d 03 27 10 3002:0003:00\r\n", year);
    text += row;
  }
  return text + std::to_string(inForce) + "\r\n1\r\n" + std::to_string(offset) + "\r\n";
}

void CheckCalendar(const char* what) {
  const CalendarTime& c = SimCalendar;
  FUZZ_CHECK(c.hour >= 0 && c.hour < 24, what);
  FUZZ_CHECK(c.month >= 1 && c.month <= 12, what);
  FUZZ_CHECK(c.day >= 1 && c.day <= MonthLength(int(c.month), c.year), what);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::StartFuzzTarget("dst_table", {{"config/fecDST.sol"},
                                         {{"northern", LauncherTable(0, -1)},
                                          {"in_force", LauncherTable(1, -1)},
                                          {"no_daylight_saving", "0\r\n"}}});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  fuzzing::ClearReports();
  fuzzing::WriteFile(kFile, input);
  ReadDstTable("config\\fecDST.sol");
  ParseDstTable();
  FUZZ_CHECK(fuzzing::ReadFile(kFile) == input, "the reader leaves the file as it was");

  bool asked = fuzzing::TextModeOf(input).rfind("1\n", 0) == 0;
  FUZZ_CHECK(DstEnabled == 0 || asked, "daylight saving only from a table that asks for it");
  FUZZ_CHECK(!(asked && DstEnabled == 0) || fuzzing::MessageBoxCount() == 1, "a table not taken is reported");
  if (DstEnabled) {
    for (int year = kDstFirstYear; year <= kDstLastYear; ++year) {
      FUZZ_CHECK(InRange(DstStartMonth[year], 1, 12) && InRange(DstEndMonth[year], 1, 12), "months");
      FUZZ_CHECK(InRange(DstStartDay[year], 1, 31) && InRange(DstEndDay[year], 1, 31), "days");
      FUZZ_CHECK(InRange(DstStartHour[year], 0, 23) && InRange(DstEndHour[year], 0, 23), "hours");
    }
    FUZZ_CHECK(InRange(DstInForceAtStart, 0, 1) && InRange(DstPeriodInYear, 0, 1), "flags");
    FUZZ_CHECK(InRange(DstOffsetHours, -12, 12), "offset");
  }

  // The first and last half hours of the year's month ends, and a summer afternoon.
  TimeMode = 11;
  TimeSpeed = 0;
  const double kHours[] = {0, 0.5, 1.5, 12, 22.5, 23.5};
  for (double year : {1966.0, 2000.0, 2024.0, 2066.0})
    for (int month = 1; month <= 12; ++month)
      for (int day : {1, 15, MonthLength(month, year)})
        for (double hour : kHours) {
          SimCalendar = {0, 30, hour, double(day), double(month), year};
          ComputeDstDisplayTime();
          const DisplayTime& t = DstDisplayTime;
          FUZZ_CHECK(t.hour >= 0 && t.hour < 24, "shown hour");
          FUZZ_CHECK(t.month >= 1 && t.month <= 12, "shown month");
          FUZZ_CHECK(t.day >= 1 && t.day <= MonthLength(int(t.month), t.year), "shown day");
          AdjustEnteredTimeForDst();
          CheckCalendar("entered time");
        }
  return 0;
}
