/*
 * Checks that FormatMessage fills a printf-style format from a list of int, 64-bit, double and
 * text arguments.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "binding/MessageFormat.h"

namespace {

// Plain %f gives two decimals (1/3 as 0.33). %1.0f rounds 2.5 to 2 and 99.7 to 100. A conversion
// with no argument left writes nothing ("a%sb%d" with one argument gives "axb"), and an unknown
// conversion stays as written.
TEST(MessageFormat, Conversions) {
  const struct {
    const char* Name;
    std::string Actual;
    const char* Expected;
  } cases[] = {
      {"32-bit", mf::FormatMessage("%d frames", {25}), "25 frames"},
      {"64-bit", mf::FormatMessage("%d", {int64_t{1} << 40}), "1099511627776"},
      {"negative", mf::FormatMessage("offset %d", {int64_t{-30000000}}), "offset -30000000"},
      {"text", mf::FormatMessage("%s: Unknown format", {"in.xyz"}), "in.xyz: Unknown format"},
      {"two decimals", mf::FormatMessage("%f", {1.0 / 3}), "0.33"},
      {"no decimals", mf::FormatMessage("%1.0f", {2.5}), "2"},
      {"no decimals up", mf::FormatMessage("%1.0f", {99.7}), "100"},
      {"percent", mf::FormatMessage("%d%%", {50}), "50%"},
      {"several", mf::FormatMessage("Load function %s@%s error: %s", {"f", "lib.so", "gone"}),
       "Load function f@lib.so error: gone"},
      {"missing argument", mf::FormatMessage("a%sb%d", {"x"}), "axb"},
      {"width", mf::FormatMessage("[%5d|%-3s]", {42, "a"}), "[   42|a  ]"},
      {"unknown conversion kept", mf::FormatMessage("%q", {1}), "%q"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(c.Actual, c.Expected);
  }
}

}  // namespace
