#include <gtest/gtest.h>

#include <string>

#include "binding/ClockText.h"

namespace {

// Tenths are rounded, and a rounding that reaches the next second, minute or hour carries.
TEST(ClockText, WholeSecondsAreCutAndTenthsRounded) {
  const struct {
    long long Ms;
    const char* Whole;
    const char* Tenths;
  } cases[] = {
      {0, "0:00:00", "0:00:00.0"},       {-1500, "0:00:00", "0:00:00.0"}, {600, "0:00:00", "0:00:00.6"},
      {1541, "0:00:01", "0:00:01.5"},    {1960, "0:00:01", "0:00:02.0"},  {59960, "0:00:59", "0:01:00.0"},
      {3599950, "0:59:59", "1:00:00.0"}, {58149, "0:00:58", "0:00:58.1"}, {36000000 + 123456, "10:02:03", "10:02:03.5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Ms);
    EXPECT_EQ(mf::ClockText(c.Ms), c.Whole);
    EXPECT_EQ(mf::ClockTenthsText(c.Ms), c.Tenths);
  }
}

}  // namespace
