// Evening out loudness as people choose it and read of it: the window's targets, the command
// line's numbers, and the words a done file's result says of what was measured and done.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/LoudnessMeter.h"

namespace mf {

struct TLoudnessTarget {
  const char* Label;  // the window's item
  double Lufs;        // 0: unchanged
};

// The window's choices, in its order; the first is the default.
inline constexpr std::array<TLoudnessTarget, 4> LoudnessTargets = {{
    {"Unchanged", 0},
    {"Broadcast \u221223 LUFS", -23},
    {"Podcast \u221216 LUFS", -16},
    {"Streaming \u221214 LUFS", -14},
}};

// The targets a user may ask for on the command line, in LUFS.
inline constexpr double QuietestTargetLufs = -70, LoudestTargetLufs = -5;

// "off" (or "0") as 0, a number of LUFS between the two limits as itself ("-16", "-16.5");
// false for anything else.
bool ParseLoudnessTarget(std::string_view text, double& lufs);

// A figure in tenths with a true minus sign, as the results show them: "\u221217.2".
std::string TenthsText(double value);
// A loudness with its unit, as the result says it: "\u221217.2 LUFS".
std::string LufsText(double lufs);

// What a done file's result says of its loudness: "evened out to \u221216.0 LUFS from \u221230.2",
// "reached \u221217.2 LUFS: the peak allowed no more", "\u221211.5 LUFS, tagged"; empty when
// nothing was measured.
std::string LoudnessNote(bool measured, const TLoudness& loudness, bool evened, double gainDb, bool peakLimited);

}  // namespace mf
