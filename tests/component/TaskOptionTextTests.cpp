/*
 * Tests the text parsers behind task options: extra option lines into name/value pairs, hook time
 * ranges in milliseconds into microsecond pairs, and day-count dates into Unix seconds. The date
 * tests set TZ and call tzset before converting, because the conversion reads the process's local
 * time zone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>

#include "component/TaskOptionText.h"

namespace {

using TPairs = std::vector<std::pair<std::string, std::string>>;

// Lines end at \r\n, \r or \n and are trimmed. The first '=' splits name from value, blank lines
// and lines with an empty name are dropped, and a line without '=' gets an empty value.
TEST(ExtOptions, LinesNamesAndValues) {
  const struct {
    const char* Name;
    const char* Text;
    TPairs Expected;
  } cases[] = {
      {"empty", "", {}},
      {"blank", " \t\r\n ", {}},
      {"one line", "vb=800000", {{"vb", "800000"}}},
      {"every line end", "  a=1\r\nb=2\rc=3\nd=4  \r\n", {{"a", "1"}, {"b", "2"}, {"c", "3"}, {"d", "4"}}},
      {"first equals splits", "vhook=/x/hook.so|k=v", {{"vhook", "/x/hook.so|k=v"}}},
      {"no equals", "shortest", {{"shortest", ""}}},
      {"empty name and empty lines", "=5\n\nab=64", {{"ab", "64"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(mf::ParseExtOptions(c.Text), c.Expected);
  }
}

// Milliseconds are multiplied by 1000 and items keep their written order. A reversed range, a bad
// end or an item without '-' is dropped, while an unreadable start is kept as -1000.
TEST(HookTimeRanges, ItemsKeptInOrderFound) {
  using R = std::pair<int64_t, int64_t>;
  const struct {
    const char* Text;
    std::vector<R> Expected;
  } cases[] = {
      {"", {}},
      {"5000-10000,0-2000", {{5000000, 10000000}, {0, 2000000}}},
      {"3000-1000", {}},
      {"abc-5000", {{-1000, 5000000}}},
      {" 1000 - 2000 , 7000", {{1000000, 2000000}}},
      {"0-0", {{0, 0}}},
      {"-5-10", {}},
      {"2000-x", {}},
      // Beyond what microseconds count: held at the far end, not overflowed.
      {"5000-99999999999999999", {{5000000, INT64_MAX}}},
      {"99999999999999999-99999999999999999", {{INT64_MAX, INT64_MAX}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Text);
    std::vector<R> actual;
    for (const mf::THookTimeRange& range : mf::ParseHookTimeRanges(c.Text)) actual.emplace_back(range.Start, range.End);
    EXPECT_EQ(actual, c.Expected);
  }
}

TEST(RecordingDate, LocalDaysToUnixSeconds) {
  setenv("TZ", "UTC", 1);
  tzset();
  // Day 25569 is the Unix epoch, and half a day adds 43200 seconds.
  EXPECT_EQ(mf::LocalDaysToUnixSeconds(25569.0), 0);
  EXPECT_EQ(mf::LocalDaysToUnixSeconds(25569.5), 43200);
  EXPECT_EQ(mf::LocalDaysToUnixSeconds(46204.0), 1782864000);  // 2026-07-01 00:00

  // Berlin: one hour ahead in winter, two in summer.
  setenv("TZ", "Europe/Berlin", 1);
  tzset();
  EXPECT_EQ(mf::LocalDaysToUnixSeconds(46023.5), 1767225600 + 43200 - 3600);  // 2026-01-01 12:00
  EXPECT_EQ(mf::LocalDaysToUnixSeconds(46204.5), 1782864000 + 43200 - 7200);  // 2026-07-01 12:00

  // Converting the current day count back should land within 2 seconds of time().
  const double now = mf::NowLocalDays();
  EXPECT_NEAR(static_cast<double>(mf::LocalDaysToUnixSeconds(now)), static_cast<double>(std::time(nullptr)), 2.0);
}

// The first and the last day of the calendar convert; a value beyond them, however far, is
// refused in words instead of overflowing the conversion to seconds.
TEST(RecordingDate, OnlyDatesOfTheCalendar) {
  setenv("TZ", "UTC", 1);
  tzset();
  EXPECT_EQ(mf::LocalDaysToUnixSeconds(-693593.0), -62135596800);  // 0001-01-01 00:00
  EXPECT_EQ(mf::LocalDaysToUnixSeconds(2958465.5), 253402257600);  // 9999-12-31 12:00
  // One day past each end, huge values, both infinities and NaN must all throw FFMpegException
  // with the range message.
  const double beyond[] = {-693594.0, 2958466.0, 1e300, -1e300, HUGE_VAL, -HUGE_VAL, NAN};
  for (const double days : beyond) {
    SCOPED_TRACE(days);
    try {
      mf::LocalDaysToUnixSeconds(days);
      ADD_FAILURE() << "converted";
    } catch (const mf::FFMpegException& e) {
      EXPECT_NE(std::string(e.what()).find("is not a date between 0001-01-01 and 9999-12-31"), std::string::npos)
          << e.what();
    }
  }
}

}  // namespace
