/*
 * Formats millisecond durations as clock text, either with whole seconds cut off or rounded to the
 * nearest tenth. The padded form adds a leading zero to ClockText's result when its hours have one
 * digit.
 */
#include "binding/ClockText.h"

#include <algorithm>
#include <cstdio>

namespace mf {

std::string ClockText(int64_t durationMs) {
  // Negative durations clamp to zero. For example, 3725999 ms gives 3725 seconds, shown as
  // 1:02:05.
  const int64_t seconds = std::max<int64_t>(durationMs, 0) / 1000;
  char text[32];
  std::snprintf(text, sizeof text, "%lld:%02d:%02d", static_cast<long long>(seconds / 3600),
                static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
  return text;
}

std::string PaddedClockText(int64_t durationMs) {
  const std::string text = ClockText(durationMs);
  // ClockText's hours have one digit at least; the cells want two.
  return text.find(':') == 1 ? "0" + text : text;
}

std::string ClockTenthsText(int64_t durationMs) {
  // Adding 50 rounds to the nearest tenth: 1949 ms gives 19 tenths ("0:00:01.9"), and 1950 ms
  // gives 20 ("0:00:02.0").
  const int64_t tenths = (std::max<int64_t>(durationMs, 0) + 50) / 100;
  const int64_t seconds = tenths / 10;
  char text[40];
  std::snprintf(text, sizeof text, "%lld:%02d:%02d.%d", static_cast<long long>(seconds / 3600),
                static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60), static_cast<int>(tenths % 10));
  return text;
}

}  // namespace mf
