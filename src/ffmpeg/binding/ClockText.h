// Durations as the engine's messages and both front ends show them: hours, minutes and seconds.
#pragma once

#include <cstdint>
#include <string>

namespace mf {

// "H:MM:SS" of a duration, seconds cut off; a negative duration shows as "0:00:00".
std::string ClockText(int64_t durationMs);

// "HH:MM:SS", hours with two digits at least ("01:02:05", "100:00:00"), seconds cut off; the
// file list's "Duration" cells. A negative duration shows as "00:00:00".
std::string PaddedClockText(int64_t durationMs);

// "H:MM:SS.t", to the nearest tenth of a second: lengths that differ by less than a second
// still read differently.
std::string ClockTenthsText(int64_t durationMs);

}  // namespace mf
