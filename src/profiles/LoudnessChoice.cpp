/*
 * Parses and words loudness targets: figures in tenths with a true minus sign, command-line
 * targets in LUFS, and the note a finished file shows about what was measured and done.
 */
#include "profiles/LoudnessChoice.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace mf {

std::string TenthsText(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", std::fabs(value));
  // Rounded to nothing, a negative figure has no sign to show.
  const bool negative = value < 0 && std::string(text).find_first_not_of("0.") != std::string::npos;
  return (negative ? "\u2212" : "") + std::string(text);
}

bool ParseLoudnessTarget(std::string_view text, double& lufs) {
  // Both texts give 0, the unchanged target.
  if (text == "off" || text == "0") {
    lufs = 0;
    return true;
  }
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be a finite number; from_chars accepts no leading plus sign.
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return false;
  if (value < QuietestTargetLufs || value > LoudestTargetLufs) return false;
  lufs = value;
  return true;
}

std::string LufsText(double lufs) { return TenthsText(lufs) + " LUFS"; }

std::string LoudnessNote(bool measured, const TLoudness& loudness, bool evened, double gainDb, bool peakLimited) {
  if (!measured) return "";
  if (!std::isfinite(loudness.IntegratedLufs)) return "silent, loudness unchanged";
  const double reached = loudness.IntegratedLufs + gainDb;
  // Measured but not evened, so only the measured figure is reported.
  if (!evened) return LufsText(loudness.IntegratedLufs) + ", tagged";
  if (peakLimited) return "reached " + LufsText(reached) + ": the peak allowed no more";
  return "evened out to " + LufsText(reached) + " from " + TenthsText(loudness.IntegratedLufs);
}

}  // namespace mf
