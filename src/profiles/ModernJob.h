// The assembly of the modern profiles (H.264, HEVC, VP9, AV1, Opus, FLAC, fit to a file size):
// the encoder's settings, a quality step or a bit rate; then, per file, a size limit and a
// file-size target applied to the source.
#pragma once

#include "component/SourceFacts.h"
#include "component/TaskOptions.h"
#include "profiles/Catalogue.h"
#include "profiles/ConversionRequest.h"

namespace mf {

// The pictures a second "Auto" keeps at most on the modern video profiles.
inline constexpr double HighestModernFrameRate = 60.0;

// The size a source of width x height (shown at displayAspect, width over height) gets under a
// limit of lines: unchanged when it fits, else scaled down to fit keeping its display aspect,
// even in both directions. The limit is a 16:9 frame of that many lines in either orientation,
// so a portrait phone video is held to the same frame turned. False when it fits as it is.
bool ScaleWithinLimit(int limitLines, int width, int height, double displayAspect, int& scaledWidth, int& scaledHeight);

// Fills the job from the request: the encoders with their settings, the quality setting or
// the fixed bit rate (a file-size target waits for the file), the audio bit rate, the sample
// rate (kept for 0) and the channels. Raises EConversionRefused for a codec the modern
// profiles have no encoder for.
void AssembleModernJob(const TProfileRow& profile, const TConversionRequest& request, TOutputOptions& job);

// The profiles that keep the source's streams copy every one their container takes
// (StreamCopy.h); the job holds what the others are encoded into: pictures into H.264 at the
// "Good" quality step, sound into AAC at KeptStreamsAudioBitRate with the source's channels and
// sample rate.
inline constexpr int32_t KeptStreamsAudioBitRate = 192000;
void AssembleKeptStreamsJob(const TProfileRow& profile, TOutputOptions& job);

// The per-file part, after CompleteJob: a size limit against the source's size, and for a
// file-size target the video bit rate from the source's duration and the two passes. Raises
// EFileSizeTarget when the target cannot be met.
void FitJobToSource(const TConversionRequest& request, const TSourceFacts& facts, TOutputOptions& job);

}  // namespace mf
