// The assembly of the modern profiles (H.264, HEVC, VP9, AV1, Opus, FLAC, fit to a file
// size): the boxes read as the encoder choice, a quality step or a bit rate, a size limit and
// a file-size target; then, per file, the limit and the target applied to the source.
#pragma once

#include <cstdint>
#include <string_view>

#include "component/TaskOptions.h"
#include "profiles/JobCompletion.h"
#include "profiles/ProfileControls.h"

namespace mf {

bool IsModernProfile(int profileId);

// The pictures a second "Auto" keeps at most on the modern video profiles.
inline constexpr double HighestModernFrameRate = 60.0;

// Lines of a size-limit caption ("720p at most" -> 720); 0 for "Original" and anything else.
int SizeLimitLines(std::string_view caption);

// The size a source of width x height (shown at displayAspect, width over height) gets under a
// limit of lines: unchanged when it fits, else scaled down to fit keeping its display aspect,
// even in both directions. The limit is a 16:9 frame of that many lines in either orientation,
// so a portrait phone video is held to the same frame turned. False when it fits as it is.
bool ScaleWithinLimit(int limitLines, int width, int height, double displayAspect, int& scaledWidth, int& scaledHeight);

// Fills the job from the boxes: encoders, the quality setting or the fixed bit rate, audio bit
// rate, sample rate (kept for "Original") and channels. Raises std::runtime_error for a codec
// caption no encoder is chosen for, EConvertError for a number that is not one.
void AssembleModernJob(const TProfileControls& controls, TOutputOptions& job);

// The per-file part, after CompleteJob: the volume at 100% left alone, the size limit against
// the source's size, and for a
// file-size target the video bit rate from the source's duration and the two passes. Raises
// EFileSizeTarget when the target cannot be met.
void FitModernJobToSource(const TProfileControls& controls, const TJobChoices& choices, int64_t sourceDurationMs,
                          TOutputOptions& job);

}  // namespace mf
